/*
 * Turns a student row into box values, checks and stores what the user typed, and keeps other
 * tables in step with it. The values start from loadCard or newCard; saveStudent then compares
 * them as opened, as typed and as stored now. When the name, branch or class changes it fills a
 * ChangeOfStudent, and carryOver uses that to rewrite rows tied to the student by name. Scans go
 * through forEveryRow, which moves the row pointer and puts it back. The rest serves the card with
 * numbering, change marks, parent relations and a photo file found by the student's name.
 */
#include "students/card.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/register.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Calls fn on every row of `t` that is not deleted, whatever filter the table has; the pointer
// comes back to where it was.
template <class F>
void forEveryRow(kp::Table& t, F fn) {
    const int here = t.eof() ? 0 : t.recno();
    const int n = t.reccount();
    for (int rec = 1; rec <= n; ++rec) {
        if (!t.go(rec) || t.deleted()) continue;
        // fn returns false to end the walk early.
        if (!fn(t)) break;
    }
    // A walk that began past the end has no record to return to, so that state is rebuilt by
    // stepping one beyond the last row.
    if (here == 0 || !t.go(here)) {
        t.goBottom();
        t.skip(1);
    }
}

QString trimmedName(const kp::Table& t, const char* field = "adisoyadi") {
    return kp::trim(t.c(QString::fromLatin1(field)));
}

// Whether a row other than `exceptRec` carries the trimmed full name `name`.
bool nameIn(kp::Table& t, const QString& name, int exceptRec) {
    // found is overwritten at each row, so the walk must stop at the first hit or a later row
    // would reset it. Record numbers start at 1, so exceptRec 0 leaves out no row.
    bool found = false;
    forEveryRow(t, [&](kp::Table& r) {
        found = r.recno() != exceptRec && trimmedName(r) == name;
        return !found;
    });
    return found;
}

SaveResult refuse(const QString& text, SaveOutcome o = SaveOutcome::Refused) {
    kp::dialogs().wait(text);
    return {o, text};
}

// Opening a table may change the selected alias, so the earlier selection is put back whether or
// not it succeeded. Null means the table could not be opened.
kp::Table* openTable(const QString& name) {
    if (kp::Table* t = kp::ws().get(name)) return t;
    const QString keep = kp::ws().selectedAlias();
    const kp::Status s = dosyaac(name, YearFolder);
    kp::ws().select(keep);
    return s.ok() ? kp::ws().get(name) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- fields

const std::vector<CardField>& cardFields() {
    // Built once, on the first call. loadCard, newCard and saveStudent all run through this list,
    // so a column left out here is neither loaded nor written from the card.
    static const std::vector<CardField> f = [] {
        std::vector<CardField> v;
        for (const char* n :
             {"no", "ograd", "ogrsoy", "okul", "sinif", "bolum", "seviye", "gelokul", "veliyakin",
              "babaadi", "babatc", "babatel1", "babatel2", "babames", "babaegt", "babady", "babadt",
              "babamail", "babaoz", "babasag", "anneadi", "annetc", "annetel1", "annetel2",
              "annemes", "anneegt", "annedy", "annedt", "annemail", "anneoz", "annesag", "evliler",
              "veliadi", "velitc", "velitel1", "velitel2", "velimes", "veliegt", "velidy", "velidt",
              "velimail", "veliadr1", "veliadr2", "veliadr3", "ogrtel1", "ogrtel2", "ogradr1",
              "ogradr2", "ogradr3", "gelokul2", "ogrmail", "kayittar", "kayittur", "ogkimno",
              "dogyer", "dogtar", "nufil", "nufilce", "nufmah", "nufcilt", "nufsayfa", "nufsira",
              "veryer", "vertar", "cins", "ogrkan", "servisplk", "servis"})
            v.push_back({QString::fromLatin1(n), false});
        for (const char* n : {"bursoran", "ulke", "yurtblok", "yurtkat", "yurtoda"})
            v.push_back({QString::fromLatin1(n), true});
        return v;
    }();
    return f;
}

// A column the table lacks is simply absent from the result. servisplk is text in the table but a
// number on the card; saveStudent turns it back.
CardValues loadCard(const kp::Table& row) {
    CardValues v;
    for (const CardField& f : cardFields()) {
        if (!row.hasField(f.name)) continue;
        if (f.name == QLatin1String("servisplk")) v.insert(f.name, kp::Value(kp::val(row.c(f.name))));
        else v.insert(f.name, row.value(f.name));
    }
    return v;
}

CardValues newCard() {
    Context& c = ctx();
    // This sets the default branch in the shared context, not just on the card.
    if (kp::trim(c.aktifokul).isEmpty()) c.aktifokul = QStringLiteral("001");
    CardValues v;
    // Every box starts empty: texts "", numbers and tick boxes 0, dates empty.
    if (const auto schema = catalogueSchema(QStringLiteral("ogrenci"))) {
        for (const CardField& f : cardFields()) {
            for (const kp::FieldDef& d : *schema) {
                if (d.name.compare(f.name, Qt::CaseInsensitive) != 0) continue;
                v.insert(f.name, d.type == 'N' ? kp::Value(0) : d.type == 'D' ? kp::Value(QDate()) : kp::Value(QString()));
            }
        }
    }
    // The inserts from here on replace the blanks set above, so they must follow the loop. If no
    // number is typed, saveStudent trims these ten blanks to an empty text.
    v.insert(QStringLiteral("no"), kp::Value(QString(10, u' ')));
    const QString entry = branchEntry(c.aktifokul);
    v.insert(QStringLiteral("okul"), kp::Value(entryCode(entry)));
    v.insert(QStringLiteral("gelokul"), kp::Value(entryName(entry)));
    v.insert(QStringLiteral("sinif"), kp::Value(c.aktifsinif));
    v.insert(QStringLiteral("bolum"), kp::Value(c.aktifbolum));
    v.insert(QStringLiteral("seviye"), kp::Value(c.akseviye));
    v.insert(QStringLiteral("kayittar"), kp::Value(kp::clock().today()));
    v.insert(QStringLiteral("kayittur"), kp::Value(u8("YENİ KAYIT")));
    v.insert(QStringLiteral("veliyakin"), kp::Value(QStringLiteral("Baba")));
    return v;
}

QString branchEntry(const QString& code) { return kp::rtrim(varmi({}, kp::trim(code))); }
// From "001 MERKEZ" this takes "001", and entryName takes "MERKEZ", because mid(4) skips the
// separator at index 3.
QString entryCode(const QString& entry) { return kp::trim(entry.left(3)); }
QString entryName(const QString& entry) { return kp::trim(entry.mid(4)).left(30); }

// Fills the two name parts from the full name, but only when both are empty. The split is at the
// last blank: "Ayşe Nur Kaya" has it at index 8, giving "Ayşe Nur" and "Kaya". A single word goes
// whole into ogrsoy, and a name of one or two characters is left alone.
kp::Status repairOnOpen(kp::Table& t) {
    if (t.eof()) return {};
    if (kp::trim(t.c(QStringLiteral("ograd"))).isEmpty() && kp::trim(t.c(QStringLiteral("ogrsoy"))).isEmpty()) {
        const QString full = trimmedName(t);
        if (full.size() > 2) {
            const int blank = full.lastIndexOf(u' ');
            const QString first = blank < 0 ? QString() : kp::trim(full.left(blank));
            const QString last = blank < 0 ? QString() : full.mid(blank + 1);
            if (kp::Status s = t.replace({{QStringLiteral("ograd"), kp::Value(first)},
                                          {QStringLiteral("ogrsoy"), kp::Value(last)}});
                !s.ok())
                return s;
        }
    }
    if (t.hasField(QStringLiteral("kayittur")) && kp::trim(t.c(QStringLiteral("kayittur"))).isEmpty())
        return t.replace(QStringLiteral("kayittur"), kp::Value(u8("YENİ KAYIT")));
    return {};
}

// Numbers are compared by value, so "9" and "12" give 13. A level of 0 or less counts all levels,
// deleted rows are passed over, and with no matching row the result is 1.
int nextNumber(kp::Table& t, int level) {
    double highest = 0;
    bool any = false;
    forEveryRow(t, [&](kp::Table& r) {
        if (level > 0 && qRound(r.n(QStringLiteral("seviye"))) != level) return true;
        const double n = kp::val(r.c(QStringLiteral("no")));
        if (!any || n > highest) highest = n;
        any = true;
        return true;
    });
    return any ? int(highest) + 1 : 1;
}

// ---------------------------------------------------------------- saving

QString emptyNameText() { return u8("ADI veya SOYADI hanesi boş geçilemez"); }
QString duplicateText() { return u8("BU İSİMLE ÖĞRENCİ ZATEN VAR, FARKLI BİR İSİM VEREREK KAYDEDİNİZ."); }
QString renameClashText(const QString& table) {
    return u8("BU İSİMLE %1 ARASINDA ÖĞRENCİ VAR, FARKLI BİR İSİM VEREREK KAYDEDİNİZ.")
        .arg(studentTableCaption(table));
}

// The outer trim is needed after the cut: a 24-character first name plus the blank already fills
// the 25 places, and the stored name must not end in that blank.
QString fullNameOf(const QString& first, const QString& last) {
    return kp::trim((kp::trim(first) + u' ' + kp::trim(last)).left(25));
}

namespace {

// Two values of one box are the same as the row would store them: texts trimmed, dates and
// numbers as values.
bool sameValue(const kp::Value& a, const kp::Value& b) {
    // One text value is enough to compare both as text; numbers are compared only when neither
    // side is text or a date.
    if (a.isText() || b.isText()) return kp::trim(a.toText()) == kp::trim(b.toText());
    if (a.isDate() || b.isDate()) return a.toDate() == b.toDate();
    return a.toNumber() == b.toNumber();
}

// Releases the record lock of a change save on every way out.
struct RecordLock {
    // Stays null until the lock is held, so a refusal before that unlocks nothing.
    kp::Table* t = nullptr;
    ~RecordLock() {
        if (t) t->unlockAll();
    }
};

}  // namespace

QString staleCardText(const QStringList& fields) {
    return u8("Bu öğrencinin bilgileri siz kartı açtıktan sonra başka bir bilgisayarda değiştirildi (%1). "
              "Değişiklik kaydedilmedi; kartı kapatıp yeniden açınız.")
        .arg(fields.join(QStringLiteral(", ")));
}

// Everything that can refuse the save on account of the name, a stale box or a table that won't
// open is checked before the first write. Then come the student row, the carry-over and the log
// entry, in that order. `opened` holds the values as the card first showed them and may be null.
SaveResult saveStudent(kp::Table& t, bool newMode, const CardValues& values, const CardValues* opened) {
    if (!yetkiKontrol(RightStudents, LevelSave)) return {SaveOutcome::Refused, yetkiYokMesaji()};
    const QString alias = ctx().ogrdosya;
    // 0 means there is no row of its own, so the duplicate search below compares against all rows;
    // otherwise the student's own row is left out.
    const int own = newMode || t.eof() ? 0 : t.recno();
    if (!newMode && own == 0) return refuse(u8("Değiştirilecek öğrenci seçili değil."));

    // A change card writes only the boxes the user changed, over the row as it is stored now:
    // another PC may have saved this student since the card opened.
    RecordLock lock;
    CardValues stored;
    QStringList changedBoxes;
    if (!newMode) {
        if (!t.go(own)) return refuse(u8("Öğrenci kaydı okunamadı."), SaveOutcome::Failed);
        if (kp::Status s = t.lockRecord(); !s.ok()) return refuse(s.message(), SaveOutcome::Failed);
        lock.t = &t;
        stored = loadCard(t);
        QStringList stale;
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            // Without `opened` there is nothing to compare with, so every box counts as changed
            // and the stale test is skipped.
            const bool mine = !opened || !opened->contains(it.key()) || !sameValue(opened->value(it.key()), it.value());
            if (!mine) continue;
            changedBoxes << it.key();
            // A box is stale when the stored value differs from both the opened and the typed one.
            // Opened "Kaya", typed "Kara", stored "Demir" is refused; if the stored value is
            // already "Kara", both users agree and the save goes on.
            if (opened && stored.contains(it.key()) && opened->contains(it.key()) &&
                !sameValue(stored.value(it.key()), opened->value(it.key())) &&
                !sameValue(stored.value(it.key()), it.value()))
                stale << it.key();
        }
        if (!stale.isEmpty()) return refuse(staleCardText(stale));
    }
    // The value a box will have in the row after the save.
    auto after = [&](const char* field) {
        const QString f = QString::fromLatin1(field);
        return newMode || changedBoxes.contains(f) ? values.value(f) : stored.value(f);
    };
    const QString first = after("ograd").toText();
    const QString last = after("ogrsoy").toText();
    if (kp::trim(first).isEmpty() || kp::trim(last).isEmpty()) return refuse(emptyNameText());
    // The name as it will be stored: a longer one would never equal a stored name.
    const QString name = fullNameOf(first, last);
    if (nameIn(t, name, own)) return refuse(duplicateText());

    ChangeOfStudent change;
    change.newName = name;
    change.branch = kp::trim(after("okul").toText());
    change.className = kp::trim(after("sinif").toText());
    if (!newMode) {
        if (!t.go(own)) return refuse(u8("Öğrenci kaydı okunamadı."), SaveOutcome::Failed);
        // The carry-over starts from the name stored now, whoever wrote it.
        change.oldName = trimmedName(t);
        // An empty old name must not count as a change: carryOver looks for rows whose ogrenci
        // equals it and would rename every row with a blank one.
        change.nameChanged = !change.oldName.isEmpty() && change.oldName != name;
        change.branchChanged = kp::trim(t.c(QStringLiteral("okul"))) != change.branch;
        change.classChanged = kp::trim(t.c(QStringLiteral("sinif"))) != change.className;
        // The name is the key of the fee accounts and sessions: a name that a withdrawn or
        // candidate student (or a registered one, from the other tables) already has would merge
        // that student's rows into this one.
        if (change.nameChanged) {
            for (const QString& other : studentTables()) {
                if (other == alias) continue;
                kp::Table* o = openTable(other);
                if (!o) return refuse(u8("%1 tablosu açılamadı; isim değişikliği yapılmadı.").arg(other),
                                      SaveOutcome::Failed);
                if (nameIn(*o, name, 0)) return refuse(renameClashText(other));
            }
        }
        // The tables of the carry-over open before the row is written, so a table that cannot be
        // opened leaves the student as he was instead of half carried over.
        if (change.nameChanged || change.branchChanged || change.classChanged) {
            for (const char* name : {"muhogrenci2", "muhodeme2", "birebir"})
                if (!openTable(QString::fromLatin1(name)))
                    return refuse(u8("%1 tablosu açılamadı; değişiklik kaydedilmedi.").arg(QString::fromLatin1(name)),
                                  SaveOutcome::Failed);
        }
        if (!t.go(own)) return refuse(u8("Öğrenci kaydı okunamadı."), SaveOutcome::Failed);
    }

    std::vector<std::pair<QString, kp::Value>> row;
    for (const CardField& f : cardFields()) {
        if (!t.hasField(f.name) || !values.contains(f.name)) continue;
        if (!newMode && !changedBoxes.contains(f.name)) continue;
        kp::Value v = values.value(f.name);
        if (f.name == QLatin1String("no") || f.name == QLatin1String("ograd") ||
            f.name == QLatin1String("ogrsoy") || f.name == QLatin1String("okul"))
            v = kp::Value(kp::trim(v.toText()));
        else if (f.name == QLatin1String("servisplk"))
            v = kp::Value(kp::str(qRound(v.toNumber()), 10, 0));
        row.emplace_back(f.name, v);
    }
    // adisoyadi is not among the card fields, so it is added here, rebuilt from both parts even
    // when only one of them changed.
    if (newMode || change.nameChanged || changedBoxes.contains(QStringLiteral("ograd")) ||
        changedBoxes.contains(QStringLiteral("ogrsoy")))
        row.emplace_back(QStringLiteral("adisoyadi"), kp::Value(name));

    kp::ws().select(alias);
    if (newMode) {
        // The row must be appended before replace, which would otherwise write the new student's
        // values over the current row.
        if (kp::Status s = t.append(); !s.ok()) return refuse(s.message(), SaveOutcome::Failed);
        if (kp::Status s = tutacyap(); !s.ok()) return refuse(s.message(), SaveOutcome::Failed);
        row.emplace_back(QStringLiteral("kulup4"), kp::Value(ctx().mf_adsoy));
    }
    // A change card with nothing changed has no columns to write, but the log call below still
    // runs.
    if (!row.empty())
        if (kp::Status s = t.replace(row); !s.ok()) return refuse(s.message(), SaveOutcome::Failed);
    if (!newMode) {
        // By now the row holds the new name, so the old one is known only from `change`, filled
        // before the write.
        if (kp::Status s = carryOver(change); !s.ok()) return refuse(s.message(), SaveOutcome::Failed);
    }
    const kp::Status logged = newMode ? logOgrenciYeniKayit(first, last) : logOgrenciGuncelleme(first, last);
    // Selected before the log result is tested, so both ways out leave the student table selected.
    kp::ws().select(alias);
    if (!logged.ok()) return refuse(logged.message(), SaveOutcome::Failed);
    return {};
}

kp::Status carryOver(const ChangeOfStudent& c) {
    if (!c.nameChanged && !c.branchChanged && !c.classChanged) return {};
    struct Target {
        const char* table;
        bool branchAndClass;
    };
    for (const Target& target : {Target{"muhogrenci2", true}, Target{"muhodeme2", true}, Target{"birebir", false}}) {
        // birebir receives only the name, so it has nothing to update when just the branch or
        // class changed.
        if (!c.nameChanged && !target.branchAndClass) continue;
        kp::Table* t = openTable(QString::fromLatin1(target.table));
        if (!t) return kp::Status::error(u8("%1 tablosu açılamadı.").arg(QString::fromLatin1(target.table)));
        kp::Status failure;
        forEveryRow(*t, [&](kp::Table& r) {
            std::vector<std::pair<QString, kp::Value>> w;
            // With "Ali Kaya" renamed to "Ali Can Kaya", a row of "Ali Kaya" gets the new name and
            // `who` follows it, so the test below also matches and branch and class go out in the
            // same write. Without a rename, newName is the current name and matches directly.
            QString who = trimmedName(r, "ogrenci");
            if (c.nameChanged && who == c.oldName) {
                w.emplace_back(QStringLiteral("ogrenci"), kp::Value(c.newName));
                who = c.newName;
            }
            if (target.branchAndClass && who == c.newName) {
                if (c.branchChanged) w.emplace_back(QStringLiteral("okul"), kp::Value(c.branch));
                if (c.classChanged) w.emplace_back(QStringLiteral("sinif"), kp::Value(c.className));
            }
            // A failed write ends the walk, and the status is passed on before the next table is
            // touched.
            if (!w.empty()) failure = r.replace(w);
            return failure.ok();
        });
        if (!failure.ok()) return failure;
    }
    return {};
}

// ---------------------------------------------------------------- marking

Mark markOf(bool newMode, const kp::Value& stored, const kp::Value& shown) {
    if (newMode) return Mark::Typed;
    bool same = false;
    if (stored.isText() || shown.isText()) {
        // Text counts as the same when the shown part begins the stored one: stored "Ankara
        // Merkez" and shown "Ankara" give Same. A box that shows only the start of a longer text
        // is therefore not marked.
        same = kp::rtrim(stored.toText()).startsWith(kp::rtrim(shown.toText()));
    } else if (stored.isDate() || shown.isDate()) {
        same = stored.toDate() == shown.toDate();
    } else {
        same = stored.toNumber() == shown.toNumber();
    }
    return same ? Mark::Same : Mark::Changed;
}

QColor markColour(Mark m) {
    switch (m) {
    case Mark::Typed: return QColor(0, 0, 160);
    case Mark::Changed: return QColor(255, 0, 0);
    case Mark::Same: break;
    }
    return QColor(0, 0, 0);
}

// ---------------------------------------------------------------- parents

const QStringList& personFields() {
    // Endings that make a card field once a person's prefix is put in front: "baba" + "tel1" is
    // babatel1, and "anne" and "veli" work likewise.
    static const QStringList f = {"adi", "tc", "tel1", "tel2", "mes", "egt", "dy", "dt", "mail"};
    return f;
}

// Gives the field prefix for the two spellings tested; any other relation, "Diğer" included, gives
// an empty string.
QString mirroredParent(const QString& relation) {
    const QString r = kp::trim(relation);
    if (r == QLatin1String("Baba") || r == QLatin1String("BABA")) return QStringLiteral("baba");
    if (r == QLatin1String("Anne") || r == QLatin1String("ANNE")) return QStringLiteral("anne");
    return {};
}

QStringList relationList(const QString& stored) {
    QStringList l = {QStringLiteral("Baba"), QStringLiteral("Anne"), u8("Diğer")};
    const QString s = kp::trim(stored);
    // Adds a stored relation the list lacks, so the card can still show it. The comparison heeds
    // case, so "BABA" becomes a fourth entry, while a text beginning with "Diğer" is not added.
    if (!s.isEmpty() && s != l[0] && s != l[1] && !s.startsWith(l[2])) l << s;
    return l;
}

// ---------------------------------------------------------------- photo

kp::Status saveStudentPhoto(const QString& source, const QString& fullName, bool mayReplace) {
    const QString name = kp::trim(fullName);
    if (name.isEmpty()) return kp::Status::error(u8("Öğrencinin adı olmadan fotoğraf kaydedilemez."));
    const QString target = photoPath(name);
    const QString taken = u8("Bu isimle başka bir öğrencinin fotoğrafı var; fotoğraf kaydedilmedi.");
    // Names that differ only in characters a file name cannot hold share one file.
    for (const QString& table : studentTables()) {
        kp::Table* t = openTable(table);
        if (!t) continue;
        bool clash = false;
        forEveryRow(*t, [&](kp::Table& r) {
            const QString other = trimmedName(r);
            // The same name is no clash, since it leads to the student's own photo; only a
            // different name with the same path is refused.
            clash = !other.isEmpty() && other != name && photoPath(other) == target;
            return !clash;
        });
        if (clash) return kp::Status::error(taken);
    }
    const QFileInfo to(target);
    if (to.exists() && !mayReplace) return kp::Status::error(taken);
    // canonicalFilePath is empty for a file that does not exist, so two missing files would look
    // equal; exists() rules that out. When the source already is the stored photo, nothing needs
    // copying.
    if (QFileInfo(source).canonicalFilePath() == to.canonicalFilePath() && to.exists()) return {};
    QDir().mkpath(to.absolutePath());
    // Copy beside the photo first, so a failing copy keeps the old one.
    const QString part = target + QStringLiteral(".yeni");
    // QFile::copy does not overwrite, so a leftover from an earlier attempt has to go first.
    QFile::remove(part);
    if (!QFile::copy(source, part)) return kp::Status::error(u8("Fotoğraf kopyalanamadı: %1").arg(source));
    // QFile::rename does not overwrite either, so the old photo is removed only once the new copy
    // is complete. If it can't be removed, the copy is deleted and the old photo stays.
    if (to.exists() && !QFile::remove(target)) {
        QFile::remove(part);
        return kp::Status::error(u8("Eski fotoğraf değiştirilemedi: %1").arg(target));
    }
    if (!QFile::rename(part, target)) return kp::Status::error(u8("Fotoğraf kaydedilemedi: %1").arg(target));
    return {};
}

}  // namespace kc::students
