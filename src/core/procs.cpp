/*
 * Shared helpers for file names, dates, photos, table look-ups, optical forms and record stamps,
 * some of which registerSharedProcedures makes callable from expressions. The look-ups walk tables
 * of the workspace that other code may be using, so two small guards put the selected alias and
 * the row back on every way out. Photo look-ups turn a key into a cleaned file name and test
 * whether that file exists. Some results are also left in globals: the weekday by GUNBUL, the
 * photo by RAPORFOTO. Stamps draw their number from a random source that can be exchanged.
 */
#include "core/procs.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>
#include <algorithm>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs_globals.h"
#include "platform/filecase.h"
#include "platform/clock.h"
#include "platform/expr/expr.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

// Keeps the selected alias (and optionally one table's row) and puts them back on leaving.
class KeepSelection {
public:
    KeepSelection() : alias_(kp::ws().selectedAlias()) {}
    ~KeepSelection() {
        if (!alias_.isEmpty()) kp::ws().select(alias_);
    }

private:
    QString alias_;
};

// Declared after KeepSelection where both are used, so the row goes back first and the alias last.
// Only a bare pointer is held, so the table must stay open as long as the guard lives.
class KeepRow {
public:
    explicit KeepRow(kp::Table* t) : t_(t), rec_(t ? t->recno() : 0) {}
    ~KeepRow() {
        if (!t_) return;
        if (!t_->go(rec_)) t_->goBottom(), t_->skip(1);  // it was at EOF
    }

private:
    kp::Table* t_;
    int rec_;
};

QString fieldText(const kp::Table& t, const QString& field) {
    return t.hasField(field) ? kp::trim(t.c(field)) : QString();
}

bool fileExists(const QString& relative) { return QFileInfo(relative).isFile(); }

}  // namespace

// ---------------------------------------------------------------- text

QString turkceharf(const QString& text) {
    QString r = kp::asciiFold(kp::trim(text));
    for (QChar& c : r)
        if (c == u'.' || c == u'-') c = u'_';
    return r;
}

// Each replaced character becomes one underscore, so the length stays the same. Separators go
// first and dots second: "a/../b" turns into "a_.._b" and then "a____b", while the single dot in
// "M. Ali" stays.
QString safeFileName(const QString& name) {
    QString r = name;
    for (int i = 0; i < r.size(); ++i) {
        const QChar c = r.at(i);
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            r[i] = u'_';
    }
    // Runs of dots ("..", "...") could name a parent folder once joined; single dots are kept.
    for (int i = 0; i < r.size(); ++i) {
        if (r.at(i) != u'.') continue;
        int j = i;
        while (j < r.size() && r.at(j) == u'.') ++j;
        if (j - i >= 2)
            for (int k = i; k < j; ++k) r[k] = u'_';
        i = j - 1;
    }
    return r;
}

// ---------------------------------------------------------------- dates

QString dosyayap() {
    // The clock is read once, so date and time belong to the same moment even around midnight. 5
    // March 2024 at 09:07 gives "5_3_2024_0907": day and month are not padded, hour and minute
    // are.
    const QDateTime now = kp::clock().now();
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("%1_%2_%3_%4%5")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour(), 2, 10, QChar(u'0'))
        .arg(t.minute(), 2, 10, QChar(u'0'));
}

Weekday weekdayOf(const QDate& d) {
    // An invalid date gives number 0 and name "X" instead of a weekday, and GUNBUL stores that
    // pair in the globals as well.
    if (!d.isValid()) return {0, QStringLiteral("X")};
    const int n = kp::weekdayMon1(d);
    return {n, kp::dayNameUpper(n)};
}

QString GUNBUL(const QDate& d) {
    const Weekday w = weekdayOf(d);
    setWeekdayGlobals(w.number, w.name);
    return w.name;
}

// ---------------------------------------------------------------- photos

QString missingPhotoPath() { return kp::existingCase(QStringLiteral("ozl/acik.gif")); }

// The key is cleaned before it is joined to the folder, so a slash in a name becomes an underscore
// and not a subfolder. The file need not exist; callers test for it.
QString photoPath(const QString& key) {
    // A photo copied from Windows may be "FOTOGRAFLAR/AYŞE YILMAZ.JPG": the file that is there.
    return kp::existingCase(QStringLiteral("fotograflar/") + safeFileName(kp::trim(key)) + QStringLiteral(".jpg"));
}

// Order matters: the first key with a file on disk wins, and an empty result means none had one.
QString firstPhoto(const QStringList& keys) {
    for (const QString& k : keys) {
        if (kp::trim(k).isEmpty()) continue;  // "fotograflar/.jpg" is nobody's photo
        const QString p = photoPath(k);
        if (fileExists(p)) return p;
    }
    return {};
}

// Tries a single key, chosen by photoNaming. Without a row, a key or a file the answer is the
// missing-photo picture; unlike RAPORFOTO it does not go on to try the name.
QString RESIMBUL(const kp::Table* row) {
    const kp::Table* t = row ? row : kp::ws().selected();
    QString key;
    if (t && !t->eof()) {
        switch (photoNaming()) {
        case 2: key = fieldText(*t, QStringLiteral("no")); break;
        case 3: key = fieldText(*t, QStringLiteral("ogkimno")); break;
        default: key = fieldText(*t, QStringLiteral("adisoyadi")); break;
        }
    }
    // An empty key names no photo (it would be "fotograflar/.jpg").
    if (!key.isEmpty()) {
        const QString p = photoPath(key);
        if (fileExists(p)) return p;
    }
    return missingPhotoPath();
}

QString RAPORFOTO(const QString& adisoyadi, const kp::Table* row) {
    QString result;
    if (handOver1().startsWith(QStringLiteral("ogrenci"))) {
        QStringList keys;
        const kp::Table* t = row ? row : kp::ws().selected();
        const bool row = t && !t->eof();
        if (row && photoNaming() == 2) {
            // Session rows keep the student number in `ogno` and have no `no`.
            keys << (t->hasField(QStringLiteral("no")) ? fieldText(*t, QStringLiteral("no"))
                                                        : fieldText(*t, QStringLiteral("ogno")));
        } else if (row && photoNaming() == 3) {
            keys << fieldText(*t, QStringLiteral("ogkimno"));
        }
        // The name is the last key in every naming mode, so a student without a photo under the
        // number may still be found by name.
        keys << kp::trim(adisoyadi);
        result = firstPhoto(keys);
    }
    // Set on every call, also with an empty result, so the photo of an earlier row does not
    // linger.
    setCurrentPhoto(result);
    return result;
}

// ---------------------------------------------------------------- look-ups

QString varmi(const kp::Value& /*oge*/, const QString& branchCode) {
    KeepSelection keep;
    kp::Table* t = kp::ws().get(QStringLiteral("sil_okul"));
    if (!t || !t->hasField(QStringLiteral("sube"))) return branchCode;
    KeepRow keepRow(t);
    const QString code = kp::trim(branchCode);
    // Compares the first three characters of sube, trimmed, with the code and returns the whole
    // field as stored. Without a match the code comes back as it was given.
    for (t->goTop(); !t->eof(); t->skip()) {
        const QString sube = t->c(QStringLiteral("sube"));
        if (kp::trim(sube.left(3)) == code) return sube;
    }
    return branchCode;
}

QString okulbak(const QString& code) {
    const QString wanted = kp::trim(code);
    // ak_kurum is the answer for an empty code, and also when the table cannot be opened or holds
    // no such branch.
    if (wanted.isEmpty()) return ctx().ak_kurum;
    KeepSelection keep;
    kp::Table* t = kp::ws().get(QStringLiteral("dershane"));
    if (!t) {
        if (!dosyaac(QStringLiteral("dershane"), DataFolder)) return ctx().ak_kurum;
        t = kp::ws().get(QStringLiteral("dershane"));
        if (!t) return ctx().ak_kurum;
    }
    KeepRow keepRow(t);
    for (t->goTop(); !t->eof(); t->skip()) {
        if (kp::trim(t->c(QStringLiteral("d_kod"))) == wanted)
            return t->c(QStringLiteral("d_kod")) + u' ' + kp::rtrim(t->c(QStringLiteral("d_ad")));
    }
    return ctx().ak_kurum;
}

namespace {

// A place code as the table keeps it: right-aligned in two characters; numbers and texts with
// leading zeros ("06", 6, "6") all read as the same code.
QString placeCode(const kp::Value& v) {
    QString s = v.isNumber() ? QString::number(qRound(v.toNumber())) : kp::trim(v.toText());
    bool digits = !s.isEmpty();
    for (QChar c : s) digits = digits && c.isDigit();
    if (digits) s = QString::number(s.toInt());
    return kp::padLeft(s, 2);
}

}  // namespace

QString il_ilce(const kp::Value& province, const kp::Value& district, int kind) {
    KeepSelection keep;
    kp::Table* t = kp::ws().get(QStringLiteral("ilceler"));
    if (!t) {
        // Built now when missing; another PC may have built it at the same moment, so the open
        // below decides.
        (void)shipIlceler();
        auto opened = kp::ws().use(tablePath(QStringLiteral("ilceler"), DataFolder),
                                   QStringLiteral("ilceler"), kp::OpenMode::Shared);
        if (!opened) return QStringLiteral(" ");
        t = opened.value();
        t->setOrder(QStringLiteral("kodx"));
    }
    QString key = placeCode(province);
    // The key has two characters for the province and two for the district. For a kind other than
    // 2 the district part is "..", matched literally by startsWith, so only a kod with dots in
    // that place is found.
    key += kind == 2 ? placeCode(district) : QStringLiteral("..");
    KeepRow keepRow(t);
    // Looked up row by row, so the caller's order does not matter.
    for (t->goTop(); !t->eof(); t->skip()) {
        if (t->c(QStringLiteral("kod")).startsWith(key)) return t->c(QStringLiteral("ililce"));
    }
    return QStringLiteral(" ");
}

kp::Status yenioptikform(int sistem) {
    kp::Table* t = kp::ws().get(QStringLiteral("txt_dosya"));
    if (!t) {
        if (auto st = dosyaac(QStringLiteral("txt_dosya"), DataFolder); !st) return st;
        t = kp::ws().get(QStringLiteral("txt_dosya"));
        if (!t) return kp::Status::error(QStringLiteral("Optik form tablosu açılamadı."));
    }
    const int active = activeExamType();
    for (t->goTop(); !t->eof(); t->skip()) {
        if (qRound(t->n(QStringLiteral("txt_sistem"))) == active && t->l(QStringLiteral("seciliform"))) {
            if (auto st = t->replace(QStringLiteral("seciliform"), kp::Value(false)); !st) return st;
        }
    }
    std::vector<std::pair<QString, kp::Value>> v = {
        {QStringLiteral("seciliform"), kp::Value(true)},
        {QStringLiteral("formadi"), kp::Value(QStringLiteral(" ..yeni form.. "))},
        {QStringLiteral("txt_sistem"), kp::Value(sistem)},
    };
    // One slot fills three numbered fields: slot 2 sets txt_a2 to "ogno", txt_b2 to its caption
    // and txt_uz2 to 5.
    auto slot = [&v](int n, const QString& code, const QString& caption, int width) {
        v.emplace_back(QStringLiteral("txt_a%1").arg(n), kp::Value(code));
        v.emplace_back(QStringLiteral("txt_b%1").arg(n), kp::Value(caption));
        v.emplace_back(QStringLiteral("txt_uz%1").arg(n), kp::Value(width));
    };
    slot(1, QStringLiteral("isim"), QStringLiteral("Adı soyadı"), 20);
    slot(2, QStringLiteral("ogno"), QStringLiteral("Öğrenci No"), 5);
    slot(3, QStringLiteral("sinif"), QStringLiteral("Sınıfı"), 0);
    slot(4, QStringLiteral("okul"), QStringLiteral("Okul kodu"), 0);
    slot(5, QStringLiteral("bolum"), QStringLiteral("Bölüm"), 0);
    slot(6, QStringLiteral("kimlikno"), QStringLiteral("Kimlik no"), 0);
    slot(7, QStringLiteral("telefon"), QStringLiteral("Telefon no"), 0);
    slot(8, QStringLiteral("ca"), QStringLiteral("Kitapçık"), 0);
    if (sistem == 51) {  // survey answer sheets: one answer string of 200 marks
        slot(9, QStringLiteral("testcev1"), QStringLiteral("Cevaplar"), 200);
    } else {
        // At most twelve tests fit: test 12 lands in slot 20, and a thirteenth would write to slot
        // 21, which holds the surname.
        const int tests = std::clamp(testCount(), 0, 12);  // slots 9..20
        for (int i = 1; i <= tests; ++i)
            slot(8 + i, QStringLiteral("testcev%1").arg(i), testName(i), testQuestions(i));
    }
    slot(21, QStringLiteral("soyadi"), QStringLiteral("Soyadı"), 0);
    slot(22, QStringLiteral("adi"), QStringLiteral("Adı"), 0);
    return t->append(v);
}

kp::Status gecicidosyayap(const QString& table, const QString& field, const QString& alias) {
    kp::Table* t = kp::ws().get(table.toLower());
    if (!t) return kp::Status::error(QStringLiteral("%1 tablosu açık değil.").arg(table));
    const int fi = t->fieldIndex(field);
    if (fi < 0) return kp::Status::error(QStringLiteral("%1 alanı %2 tablosunda yok.").arg(field, table));
    kp::FieldDef def = t->field(fi);
    def.name = QStringLiteral("alanadi");
    auto cur = kp::Table::cursor({def});
    {
        KeepRow keepRow(t);
        QSet<QString> seen;
        for (t->goTop(); !t->eof(); t->skip()) {
            const QString k = t->c(field);
            // Duplicates are judged by the field's text as c() gives it, untrimmed and
            // case-sensitive; the first row of each value is the one copied.
            if (seen.contains(k)) continue;
            seen.insert(k);
            if (auto st = cur->append({{QStringLiteral("alanadi"), t->value(field)}}); !st) return st;
        }
    }
    // The tag is named after the source field in lower case although its key is alanadi, so
    // callers can order by the name they passed in.
    if (auto st = cur->addTag({field.toLower(), QStringLiteral("alanadi")}); !st) return st;
    cur->setOrder(field.toLower());
    cur->goTop();
    kp::ws().put(alias.toLower(), cur);
    return {};
}

// ---------------------------------------------------------------- for report layouts

void registerSharedProcedures() {
    using Args = std::vector<kp::Value>;
    using Env = kp::ExprEnv;
    // A call with too few arguments gets empty values instead of reading past the end. The lambdas
    // hold arg by copy, since they live on in the registry after this function has returned.
    auto arg = [](const Args& a, size_t i) { return i < a.size() ? a[i] : kp::Value(); };
    auto reg = [](const char* name, kp::ExprFunction fn) {
        kp::registerFunction(QString::fromLatin1(name), std::move(fn));
    };
    reg("turkceharf", [arg](const Args& a, const Env&) -> kp::Result<kp::Value> {
        return kp::Value(turkceharf(arg(a, 0).toText()));
    });
    reg("dosyayap", [](const Args&, const Env&) -> kp::Result<kp::Value> { return kp::Value(dosyayap()); });
    reg("gunbul", [arg](const Args& a, const Env&) -> kp::Result<kp::Value> {
        return kp::Value(GUNBUL(arg(a, 0).toDate()));
    });
    reg("resimbul", [](const Args&, const Env& e) -> kp::Result<kp::Value> {
        return kp::Value(RESIMBUL(e.table));
    });
    reg("raporfoto", [arg](const Args& a, const Env& e) -> kp::Result<kp::Value> {
        return kp::Value(RAPORFOTO(arg(a, 0).toText(), e.table));
    });
    reg("varmi", [arg](const Args& a, const Env&) -> kp::Result<kp::Value> {
        return kp::Value(varmi(arg(a, 0), arg(a, 1).toText()));
    });
    reg("okulbak", [arg](const Args& a, const Env&) -> kp::Result<kp::Value> {
        return kp::Value(okulbak(arg(a, 0).toText()));
    });
    reg("il_ilce", [arg](const Args& a, const Env&) -> kp::Result<kp::Value> {
        return kp::Value(il_ilce(arg(a, 0), arg(a, 1), qRound(arg(a, 2).toNumber())));
    });
}

// ---------------------------------------------------------------- record stamp

int SeededRandom::below(int n) {
    // A range of one or less gives 0 without drawing from the generator. Otherwise the result is 0
    // to n - 1, as the distribution includes both its bounds.
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(gen_);
}

namespace {
class SystemRandom final : public RandomSource {
public:
    int below(int n) override { return n <= 1 ? 0 : int(QRandomGenerator::global()->bounded(n)); }
};
SystemRandom gSystemRandom;
RandomSource* gRandom = &gSystemRandom;
}  // namespace

RandomSource& randomSource() { return *gRandom; }
// The caller keeps ownership and must keep the source alive while it is in use; null brings the
// system source back.
void setRandomSource(RandomSource* r) { gRandom = r ? r : &gSystemRandom; }

// The stamp has fifteen characters as long as number has at most three digits: 14 November 2023 at
// 09:07 with 421 gives "141123_09:07421". tutacyap keeps to this by drawing from 0 to 999.
QString recordStamp(const QDateTime& at, int number) {
    const QDate d = at.date();
    const QTime t = at.time();
    return kp::padLeft(QString::number(d.day()), 2) + kp::padLeft(QString::number(d.month()), 2) +
           QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar(u'0')) + u'_' +
           t.toString(QStringLiteral("HH:mm")) + kp::padLeft(QString::number(number), 3);
}

// Stamps the current row of the selected table. No row, no id16 field or an id16 starting with "*"
// is not an error: nothing is written and the status is good. Any other id16 already there is
// overwritten.
kp::Status tutacyap() {
    kp::Table* t = kp::ws().selected();
    if (!t || t->eof() || !t->hasField(QStringLiteral("id16"))) return {};
    if (t->c(QStringLiteral("id16")).startsWith(u'*')) return {};
    return t->replace(QStringLiteral("id16"),
                      kp::Value(recordStamp(kp::clock().now(), randomSource().below(1000))));
}

// A valid QUrl alone is not enough, since a relative address without scheme or host is valid too.
// Upper-case schemes pass, because QUrl lowers them.
bool webAddressOk(const QString& address) {
    const QUrl u(address, QUrl::StrictMode);
    return u.isValid() && (u.scheme() == QLatin1String("http") || u.scheme() == QLatin1String("https")) &&
           !u.host().isEmpty();
}

// Walks the records by number, so the result rises whatever order is active, and stops once limit
// rows are found. An empty pred accepts each undeleted row; otherwise it is called with the table
// standing on the row to judge.
std::vector<int> liveRows(kp::Table& t, const std::function<bool(const kp::Table&)>& pred, int limit) {
    std::vector<int> out;
    // 0 marks a table that stood at end of file. It is put back there by going one past the last
    // row, which also happens when the old row can no longer be reached.
    const int keep = t.eof() ? 0 : t.recno();
    const int n = t.reccount();
    for (int r = 1; r <= n && int(out.size()) < limit; ++r)
        if (t.go(r) && !t.deleted() && (!pred || pred(t))) out.push_back(r);
    if (keep == 0 || !t.go(keep)) {
        t.goBottom();
        t.skip();
    }
    return out;
}

}  // namespace kc
