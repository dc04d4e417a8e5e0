/*
 * Moves, copies, restores and deletes the current student row of the table it is given. Each
 * operation takes the same course: a rights check, an end-of-file check, a question to the user,
 * then the writes, with the outcome returned as a Transfer. rowFor builds each appended row, and
 * moveRow adds the delete in the source for archiving and restoring. Writes to several tables are
 * undone by hand when a later one fails, so their order matters. The selected alias is shared
 * workspace state, so it is noted before other tables are opened and selected again afterwards.
 */
#include "students/transfers.h"

#include <QFileInfo>
#include <algorithm>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/kioskcode.h"
#include "core/procs.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/register.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

using Values = std::vector<std::pair<QString, kp::Value>>;

const QString kName = QStringLiteral("adisoyadi");

QString storedName(const kp::Table& t) { return t.c(kName); }
QString trimmedName(const kp::Table& t) { return kp::trim(t.c(kName)); }

// Anything but an explicit Yes, Cancel included, stops the operation.
bool yes(const QString& question, const kp::Table& t) {
    return kp::dialogs().message(question, kp::Buttons::YesNoCancel, storedName(t), kp::Icon::Question,
                                 kp::Answer::Yes) == kp::Answer::Yes;
}

// Returning the outcome lets a caller show the failure and leave in one statement, so the alias
// has to be selected again before this is called.
Transfer refuse(const QString& text) {
    kp::dialogs().wait(text);
    return Transfer::Refused;
}

// The current row's values, changed by `set`, keeping only fields the target has (a table of an
// older layout lacks some).
Values rowFor(const kp::Table& from, const kp::Table& to, const Values& set = {}) {
    Values out;
    // Only fields of `from` are walked, so `set` can replace a value but cannot add a field that
    // `from` lacks.
    for (auto& [f, v] : kp::query::rowValues(from)) {
        if (!to.hasField(f)) continue;
        // The init-capture is there because a structured binding cannot be captured by its plain
        // name before C++20.
        auto it = std::find_if(set.begin(), set.end(), [&f = f](const auto& p) { return p.first.compare(f, Qt::CaseInsensitive) == 0; });
        out.emplace_back(f, it == set.end() ? v : it->second);
    }
    return out;
}

// After the current row was deleted: the next row of the list, or the last one.
void leaveDeletedRow(kp::Table& t) {
    t.skip(1);
    if (t.eof()) {
        t.goBottom();
    }
}

// Appends the current row of `t` to `target` (with `set` applied) and deletes it in `t`. A delete
// that fails takes the copy back, so the student stands in exactly one table.
kp::Status moveRow(kp::Table& t, const QString& target, const Values& set = {}) {
    const QString alias = kp::ws().selectedAlias();
    if (kp::Status st = dosyaac(target, YearFolder); !st) return st;
    kp::Table& to = kp::ws()[target];
    // The caller's table must be the selected one afterwards, whatever opening the target did to
    // the selection.
    kp::ws().select(alias);
    // The append comes before the delete: if it fails, `t` is still untouched and the student is
    // not lost.
    if (kp::Status st = to.append(rowFor(t, to, set)); !st) return st;
    if (kp::Status st = t.deleteRecord(); !st) {
        // `to` still stands on the row just appended, so this removes the copy.
        to.deleteRecord();
        return st;
    }
    leaveDeletedRow(t);
    return {};
}

// Deletes the rows `recnos` of `t`; when one cannot be deleted the ones already deleted are
// recalled and the failure comes back.
kp::Status deleteRows(kp::Table& t, const std::vector<int>& recnos) {
    // Holds what is already deleted: a failure at the third row recalls the first two. An empty
    // list deletes nothing and succeeds.
    std::vector<int> done;
    for (int r : recnos) {
        // A row that cannot be reached counts as a failed delete and starts the same undo.
        kp::Status st = t.go(r) ? t.deleteRecord() : kp::Status::error(u8("Kayıt bulunamadı."));
        if (!st) {
            for (int d : done)
                if (t.go(d)) t.recall();
            return st;
        }
        done.push_back(r);
    }
    return {};
}

// `name` has to come in trimmed, because only the field's side is trimmed here.
std::vector<int> rowsNamed(kp::Table& t, const QString& field, const QString& name) {
    return liveRows(t, [&](const kp::Table& r) { return kp::trim(r.c(field)) == name; });
}

}  // namespace

// ---------------------------------------------------------------- archive

Transfer archiveStudent(kp::Table& t) {
    if (!yetkiKontrol(RightStudents, LevelDelete)) return Transfer::Refused;
    if (t.eof()) return Transfer::Declined;
    if (!yes(u8("Kayıt SİLİNENLER-ARŞİV dosyasına aktarılacak, Emin misiniz ?"), t)) return Transfer::Declined;
    // Taken before the move, since moveRow leaves `t` on another row and the log would name the
    // wrong student.
    const QString name = trimmedName(t);
    if (kp::Status st = moveRow(t, QStringLiteral("ogrenci_iptal"), {{"aytar", kp::clock().today()}}); !st)
        return refuse(st.message());
    logOgrenciArsiv(name);
    return Transfer::Done;
}

// ---------------------------------------------------------------- delete for good

QString namesakeText(const QString& table) {
    return u8("BU İSİMLE %1 ARASINDA BAŞKA BİR ÖĞRENCİ VAR; MUHASEBE KAYITLARI AYIRT EDİLEMEDİĞİ İÇİN KAYIT SİLİNMEDİ.")
        .arg(studentTableCaption(table));
}

Transfer deleteForGood(kp::Table& t) {
    if (!yetkiKontrol(RightStudents, LevelDelete)) return Transfer::Refused;
    if (t.eof()) return Transfer::Declined;
    if (!yes(u8("Kayıt tamamen silinsin mi?"), t)) return Transfer::Declined;
    const QString alias = kp::ws().selectedAlias();
    const QString name = trimmedName(t);
    // Serves twice: to leave the student's own row out of the namesake search, and to return to it
    // before the delete.
    const int own = t.recno();
    // The accounts know the student by the name only: with a namesake in the year's tables they
    // cannot be told apart.
    for (const QString& other : studentTables()) {
        // A table that cannot be opened refuses the delete, as a namesake in it would go
        // unnoticed.
        if (kp::Status st = dosyaac(other, YearFolder); !st) {
            kp::ws().select(alias);
            return refuse(st.message());
        }
        kp::Table& o = kp::ws()[other];
        // Record numbers mean something only within one table, so the student's own row is left
        // out just when the searched table is the selected one.
        const bool same = other == alias;
        const auto hit = liveRows(o, [&](const kp::Table& r) {
            return !(same && r.recno() == own) && kp::trim(r.c(kName)) == name;
        }, 1);
        if (!hit.empty()) {
            kp::ws().select(alias);
            return refuse(namesakeText(other));
        }
    }
    // Both tables are opened before anything is deleted, so a failed open leaves no half-done
    // delete.
    for (const char* acc : {"muhogrenci2", "muhodeme2"})
        if (kp::Status st = dosyaac(QString::fromLatin1(acc), YearFolder); !st) {
            kp::ws().select(alias);
            return refuse(st.message());
        }
    kp::Table& accounts = kp::ws()[QStringLiteral("muhogrenci2")];
    kp::Table& payments = kp::ws()[QStringLiteral("muhodeme2")];
    kp::ws().select(alias);
    const std::vector<int> own_accounts = rowsNamed(accounts, QStringLiteral("ogrenci"), name);
    bool debt = false;
    for (int r : own_accounts) {
        accounts.go(r);
        // A total of 1000 with 800 paid leaves 200, a debt; 1000 with 1000 paid leaves none. One
        // open account is enough, and an overpaid one does not offset it.
        if (accounts.dec(QStringLiteral("toplam")) - accounts.dec(QStringLiteral("odenen")) > kp::Decimal())
            debt = true;
    }
    // In this branch the accounts and payments stay untouched, so it returns before the accounting
    // right is checked.
    if (debt) {
        if (kp::dialogs().message(u8("Öğrencinin muhasebe borçları kalacak, yalnızca ismi silinecek, Devam edilsin mi"),
                                  kp::Buttons::YesNoCancel, QString(), kp::Icon::Question,
                                  kp::Answer::Yes) != kp::Answer::Yes)
            return Transfer::Declined;
        // The searches above may have moved the pointer of this table, so it is set on the
        // student's row again before the delete.
        t.go(own);
        if (kp::Status st = t.deleteRecord(); !st) return refuse(st.message());
        leaveDeletedRow(t);
        logOgrenciSilBorcDuruyor(name);
        return Transfer::Done;
    }
    const std::vector<int> own_payments = rowsNamed(payments, QStringLiteral("ogrenci"), name);
    // The accounts and payments are accounting records: their delete needs that right too.
    if ((!own_accounts.empty() || !own_payments.empty()) && !yetkiKontrol(RightAccounting, LevelDelete))
        return Transfer::Refused;
    // Payments go first, then accounts, then the student's row, and each failure recalls the
    // batches finished before it. deleteRows has already undone its own partial batch, so only the
    // earlier ones are left to recall.
    if (kp::Status st = deleteRows(payments, own_payments); !st) return refuse(st.message());
    if (kp::Status st = deleteRows(accounts, own_accounts); !st) {
        for (int r : own_payments)
            if (payments.go(r)) payments.recall();
        return refuse(st.message());
    }
    t.go(own);
    if (kp::Status st = t.deleteRecord(); !st) {
        // Both batches are complete at this point, so the full lists are recalled.
        for (int r : own_payments)
            if (payments.go(r)) payments.recall();
        for (int r : own_accounts)
            if (accounts.go(r)) accounts.recall();
        return refuse(st.message());
    }
    leaveDeletedRow(t);
    // Logged only once all the deletes have succeeded, so a refused delete leaves no log row.
    logOgrenciTamamenSil(name);
    return Transfer::Done;
}

// ---------------------------------------------------------------- restore

QString kioskCodeDroppedText() { return u8("Öğrencinin dokunmatik ekran giriş şifresi silindi: "); }

Transfer bringToRegistered(kp::Table& t) {
    if (!yetkiKontrol(RightStudents, LevelSave)) return Transfer::Refused;
    if (t.eof()) return Transfer::Declined;
    if (!yes(u8("Kayıt Aktif Sezon Öğrenciler dosyasına aktarılacak, Emin misiniz ?"), t)) return Transfer::Declined;
    // A kiosk code given meanwhile to a registered student or a teacher is not brought back.
    const QString code = t.hasField(QStringLiteral("ogrpk")) ? kp::trim(t.c(QStringLiteral("ogrpk"))) : QString();
    // Empty text means the code may come along; otherwise it holds the reason, which is shown
    // after the move.
    const QString clash = code.isEmpty() ? QString() : kioskCodeRefusal(code, {});
    Values set;
    // Blanking through `set` changes the appended row itself, so the clashing code is never
    // written to ogrenci.
    if (!clash.isEmpty()) set.emplace_back(QStringLiteral("ogrpk"), QString());
    if (kp::Status st = moveRow(t, QStringLiteral("ogrenci"), set); !st) return refuse(st.message());
    // Waits for the move to succeed, because a refused move leaves the code where it was.
    if (!clash.isEmpty()) kp::dialogs().wait(kioskCodeDroppedText() + clash);
    return Transfer::Done;
}

// ---------------------------------------------------------------- next season

QString nextSeasonTable() {
    // With ak_yil 2024 the path is built from 2025/ogrenci.dbf.
    return kp::existingCase(QString::number(ctx().ak_yil + 1) + QStringLiteral("/ogrenci.dbf"));
}

Transfer sendToNextSeason(kp::Table& t) {
    if (!yetkiKontrol(RightStudents, LevelSave)) return Transfer::Refused;
    if (t.eof()) return Transfer::Declined;
    const int year = ctx().ak_yil + 1;
    const QString path = nextSeasonTable();
    // Checked before the question, so the user is not asked about a season that has no table.
    if (!QFileInfo(path).isFile()) return refuse(kp::padLeft(QString::number(year), 10) + u8(" Sezonu oluşturulmamış"));
    if (kp::dialogs().message(storedName(t) + u8(" isimli öğrenciyi sonraki sezona eklemek istediğinizden emin misiniz ?"),
                              kp::Buttons::OkCancel, QString(), kp::Icon::Question, kp::Answer::Ok) != kp::Answer::Ok)
        return Transfer::Declined;
    const QString alias = kp::ws().selectedAlias();
    // An alias of its own keeps the next year's table apart from this year's ogrenci; whatever
    // still holds it is closed first.
    const QString g = QStringLiteral("ogrenci_g");
    kp::ws().close(g);
    auto opened = kp::ws().use(path, g, kp::OpenMode::Shared);
    kp::ws().select(alias);
    if (!opened) return refuse(opened.status().message());
    kp::Table& next = kp::ws()[g];
    // Once the table is open, each way out goes through `done`, which closes it and selects the
    // caller's table again. `next` refers to that table, so nothing may read it after this call.
    auto done = [&](Transfer r) {
        kp::ws().close(g);
        kp::ws().select(alias);
        return r;
    };
    const QString stored = storedName(t);
    // One equal name is enough to refuse, so sending the same student twice adds no second row.
    if (!liveRows(next, [&](const kp::Table& r) { return r.c(kName) == stored; }, 1).empty()) {
        kp::dialogs().wait(path + u8(" dosyasında ") + trimmedName(t) + u8(" isimli öğrenci zaten var"));
        return done(Transfer::Refused);
    }
    // One append carries the whole row with its new registration date and type, so the next
    // year's table never holds a half-made student.
    const QDate today = kp::clock().today();
    const QString kind = u8("KAYIT YENİLEME");
    if (kp::Status st = next.append(rowFor(t, next, {{"kayittar", today}, {"kayittur", kind}})); !st) {
        kp::dialogs().wait(st.message());
        return done(Transfer::Refused);
    }
    // Read back from the new row, so the message shows the type as the table holds it; without
    // that field the full text is used.
    const QString storedKind = next.hasField(QStringLiteral("kayittur")) ? next.c(QStringLiteral("kayittur")) : kind;
    kp::dialogs().wait(trimmedName(t) + kp::dmy(today) + u' ' + storedKind + u8(" İŞLEMİ TAMAMLANDI."));
    return done(Transfer::Done);
}

// ---------------------------------------------------------------- copy

Transfer copyStudent(kp::Table& t) {
    if (!yetkiKontrol(RightStudents, LevelSave)) return Transfer::Refused;
    if (t.eof()) return Transfer::Declined;
    if (!yes(u8("Aynı isimle yeni bir kayıt oluşturulacak, Emin misiniz ?"), t)) return Transfer::Declined;
    auto widthOf = [&](const QString& f) { return t.field(t.fieldIndex(f)).width; };
    // The dot is added before the cut. In a field of 10, "KAYA" becomes "KAYA.", while a surname
    // of ten letters loses the dot again and stays as it was.
    const QString surname = (kp::trim(t.c(QStringLiteral("ogrsoy"))) + u'.').left(widthOf(QStringLiteral("ogrsoy")));
    const QString full = (trimmedName(t) + u'.').left(widthOf(kName));
    // The copy has no kiosk code: two students of one code could not be told apart at the kiosk.
    if (kp::Status st = t.append(rowFor(t, t, {{"ogrsoy", surname}, {"adisoyadi", full}, {"ogrpk", QString()}})); !st)
        return refuse(st.message());
    return Transfer::Done;
}

}  // namespace kc::students
