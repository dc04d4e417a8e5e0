#include "entry/daytable.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <optional>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/context.h"
#include "entry/templates.h"
#include "entry/terminal.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/table_create.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/account.h"

namespace kc::entry {

const QString kPending;
const QString kSent = QStringLiteral("GÖNDERME İŞLEMİ YAPILDI");
const QString kBadPhone = QStringLiteral("HATALI TELEFON NO");
const QString kWithheld = QStringLiteral("IPTAL EDILDI");
const QString kSendFailed = QStringLiteral("GÖNDERİLEMEDİ");

namespace {

const QString kGiris = QStringLiteral("GIRIS");
const QString kCikis = QStringLiteral("CIKIS");
const QString kCardSource = QStringLiteral("KART");
const QString kTerminalSource = QStringLiteral("CIHAZ");
constexpr int kMaxRows = 9999;  // sirano has four digits

QString isoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

bool pending(const kp::Table& day) { return kp::trim(day.c(QStringLiteral("mesajbilgi"))).isEmpty(); }
bool terminalRow(const kp::Table& day) { return day.c(QStringLiteral("yakinlik")).startsWith(kTerminalSource); }

// The last action of each date and person of the day table (mode "SIRALI": a new row takes the
// opposite of the latest earlier row of its date and person, "GIRIS" when there is none).
class LastActions {
public:
    explicit LastActions(kp::Table& day) {
        kp::query::forEachRow(day, [&](kp::Table& r) {
            last_[keyOf(r.c(QStringLiteral("tarih")), r.c(QStringLiteral("no")))] = kp::trim(r.c(QStringLiteral("eylem")));
        });
    }
    QString next(const QString& date, const QString& person) const {
        return last_.value(keyOf(date, person)) == kGiris ? kCikis : kGiris;
    }
    void took(const QString& date, const QString& person, const QString& action) { last_[keyOf(date, person)] = action; }

private:
    static QString keyOf(const QString& date, const QString& person) { return kp::trim(date) + u'\t' + kp::trim(person); }
    QHash<QString, QString> last_;
};

}  // namespace

// ---- the day ----

EntryDay entryDay(const QDate& date) {
    EntryDay d;
    d.date = date;
    const QString part = date.toString(QStringLiteral("ddMMyyyy"));
    d.alias = QStringLiteral("p") + part;
    d.tablePath = QStringLiteral("pi/p") + part + QStringLiteral(".dbf");
    d.filePath = QStringLiteral("pi/prog/transfer/") + part + QStringLiteral(".txt");
    return d;
}

kp::Schema dayTableSchema() {
    return catalogue::parseFields(QStringLiteral(
        "sirano N4; saat C10; adisoyadi C25; eylem C15; sinif C12; no C15; mesajbilgi C25; telno C15;"
        "mesajid C30; yakinlik C10; tarih C11; mesaj C254"));
}

kp::Result<kp::Table*> openDayTable(const EntryDay& day) {
    const QString folder = kp::existingCase(QStringLiteral("pi"));
    if (!QDir().mkpath(folder))
        return kp::Status::error(QStringLiteral("Giriş-çıkış klasörü oluşturulamadı: ") + folder);
    const QString path = kp::existingCase(day.tablePath);
    if (!kp::Table::exists(path))
        if (kp::Status st = kp::createComplete(path, dayTableSchema(), {}); !st) return st;
    kp::Result<kp::Table*> t = kp::ws().use(path, day.alias, kp::OpenMode::Shared);
    if (!t) return t.status();
    (*t)->setOrder(QString());
    ctx().pdosyas = day.alias;
    return t;
}

// ---- device and modes ----

Device deviceOf(const QString& kartparmak) { return kartparmak == u"KART" ? Device::Card : Device::Fingerprint; }

QStringList entryModeNames() {
    return {QStringLiteral("GİRİŞ"), QStringLiteral("ÇIKIŞ"), QStringLiteral("CİHAZ"), QStringLiteral("SIRALI")};
}

// ---- the person pool ----

kp::Result<std::vector<PoolStudent>> buildPool(Device device) {
    if (kp::Status st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Table& t = kp::ws()[QStringLiteral("ogrenci")];
    std::vector<PoolStudent> pool;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        // The blank row a new register starts with is nobody.
        if (kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty()) return;
        pool.push_back({r.c(device == Device::Card ? QStringLiteral("resimyer") : QStringLiteral("no")),
                        r.c(QStringLiteral("adisoyadi")), r.c(QStringLiteral("sinif")), r.c(QStringLiteral("okul")),
                        r.c(QStringLiteral("ogrtel2")), r.c(QStringLiteral("velitel2")), {}});
        pool.back().key = numberKey(pool.back().no);
    });
    std::stable_sort(pool.begin(), pool.end(),
                     [](const PoolStudent& a, const PoolStudent& b) { return kp::trLess(a.adisoyadi, b.adisoyadi); });
    return pool;
}

QString numberKey(const QString& text) {
    const QString t = kp::ltrim(text);
    qsizetype end = 0;
    while (end < t.size() && t[end] >= u'0' && t[end] <= u'9') ++end;
    qsizetype start = 0;
    while (start < end && t[start] == u'0') ++start;
    return t.mid(start, end - start);
}

const PoolStudent* matchPerson(const std::vector<PoolStudent>& pool, const QString& person) {
    const QString key = numberKey(person);
    if (key.isEmpty()) return nullptr;
    for (const PoolStudent& s : pool)
        if (s.key == key) return &s;
    return nullptr;
}

kp::Status matchRow(kp::Table& day, const std::vector<PoolStudent>& pool, const Templates& t) {
    const PoolStudent* s = matchPerson(pool, day.c(QStringLiteral("no")));
    if (!s) return {};
    const QString message = pmesaj(day.c(QStringLiteral("eylem")), s->adisoyadi, day.c(QStringLiteral("saat")),
                                   t.entry, t.exit);
    return day.replace({{QStringLiteral("adisoyadi"), s->adisoyadi},
                        {QStringLiteral("telno"), s->velitel2},
                        {QStringLiteral("sinif"), s->sinif},
                        {QStringLiteral("MESAJ"), message}});
}

// ---- terminal import ----

int lastTerminalLine(kp::Table& day) {
    int last = 0;
    kp::query::forEachRow(day, [&](kp::Table& r) {
        if (terminalRow(r)) last = std::max(last, int(r.n(QStringLiteral("sirano"))));
    });
    return last;
}

ImportResult importTerminal(kp::Table& day, const EntryDay& d, const std::vector<PoolStudent>& pool,
                            const Templates& t, EntryMode mode, int judged) {
    ImportResult out;
    day.refresh();
    const int after = std::max(lastTerminalLine(day), judged);
    const TerminalFile file = readTerminalFile(d.filePath, d.date, after, kMaxRows);
    out.problem = file.problem;
    out.notes = file.notes;
    out.judged = file.judged;
    // The lines the day table cannot number are told once, in one note.
    if (file.beyond > 0)
        out.notes << QStringLiteral("Satır %1-%2 alınmadı (%3 satır): günlük tablo en çok %4 okuma alır")
                         .arg(file.judged - file.beyond + 1)
                         .arg(file.judged)
                         .arg(file.beyond)
                         .arg(kMaxRows);
    if (file.lines.isEmpty()) return out;

    const int keep = day.recno();
    kp::Status st;
    std::optional<LastActions> last;
    if (mode == EntryMode::Sirali) last.emplace(day);
    for (const TerminalLine& line : file.lines) {
        QString action;
        switch (mode) {
        case EntryMode::Giris: action = kGiris; break;
        case EntryMode::Cikis: action = kCikis; break;
        case EntryMode::Cihaz: action = line.terminal == 1 ? kGiris : kCikis; break;
        case EntryMode::Sirali: action = last->next(line.date, line.person); break;
        }
        if (last) last->took(line.date, line.person, action);
        st = day.append({{QStringLiteral("sirano"), line.number},
                         {QStringLiteral("saat"), line.time},
                         {QStringLiteral("eylem"), action},
                         {QStringLiteral("no"), line.person},
                         {QStringLiteral("yakinlik"), kTerminalSource + u' ' + QString::number(line.terminal)},
                         {QStringLiteral("tarih"), line.date}});
        if (!st) break;
        ++out.added;
        if (numberKey(line.person).isEmpty()) continue;
        if (st = matchRow(day, pool, t); !st) break;
    }
    // Rows still waiting for a student are tried again whenever new lines come in.
    if (st)
        kp::query::forEachRow(day, [&](kp::Table& r) {
            if (st && terminalRow(r) && pending(r) && kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty())
                st = matchRow(r, pool, t);
        });
    if (!st) out.problem = st.message();
    day.go(keep);
    return out;
}

namespace {

QHash<QString, int>& judgedByFile() {
    static QHash<QString, int> judged;
    return judged;
}

}  // namespace

// By the file's whole path: another program folder has days of its own.
int judgedLines(const QString& filePath) { return judgedByFile().value(QFileInfo(filePath).absoluteFilePath(), 0); }
void keepJudgedLines(const QString& filePath, int judged) {
    judgedByFile()[QFileInfo(filePath).absoluteFilePath()] = judged;
}

// ---- card reading ----

kp::Result<int> recordCard(kp::Table& day, const std::vector<PoolStudent>& pool, const Templates& t,
                           EntryMode mode, const QString& text, const QDateTime& now) {
    const QString card = kp::trim(text);
    if (numberKey(card).isEmpty()) return 0;
    day.refresh();
    if (day.reccount() >= kMaxRows)
        return kp::Status::error(QStringLiteral("Günlük tablo dolu: en çok %1 okuma alır").arg(kMaxRows));
    kp::Status st = day.append({{QStringLiteral("saat"), now.time().toString(QStringLiteral("HH:mm:ss"))},
                                {QStringLiteral("eylem"), mode == EntryMode::Cikis ? kCikis : kGiris},
                                {QStringLiteral("no"), card},
                                {QStringLiteral("yakinlik"), kCardSource},
                                {QStringLiteral("tarih"), isoDate(now.date())}});
    if (!st) return st;
    const int recno = day.recno();
    if (st = day.replace(QStringLiteral("sirano"), recno); !st) return st;
    if (st = matchRow(day, pool, t); !st) return st;
    return recno;
}

// ---- the send tick ----

QString parentMobile(const QString& telno) {
    // TELNOYAP's range, as the composer reads the register's numbers.
    return mobileDigits(telno, 5050000000ULL, 5590000000ULL);
}

kp::Result<SendTickResult> sendTick(kp::Table& day, const EntryDay& d, const QDate& today, const Sender& send) {
    SendTickResult out;
    day.refresh();
    const QString todayText = isoDate(today);
    const kp::TablePtr queue = kp::Table::cursor(sendQueueSchema(30, 4));
    kp::Status st;
    kp::query::forEachRow(day, [&](kp::Table& r) {
        if (!st || !pending(r) || kp::trim(r.c(QStringLiteral("tarih"))) != todayText) return;
        const QString mobile = parentMobile(r.c(QStringLiteral("telno")));
        if (mobile.isEmpty()) {
            st = r.replace(QStringLiteral("mesajbilgi"), kBadPhone);
            ++out.badPhone;
            return;
        }
        // Marked before the request: a row is never queued twice, whatever the gateway answers.
        if (st = r.replace(QStringLiteral("mesajbilgi"), kSent); !st) return;
        const bool entry = kp::trim(r.c(QStringLiteral("eylem"))).startsWith(kGiris);
        st = queue->append({{QStringLiteral("m_telefon"), mobile},
                            {QStringLiteral("gonderilen"), r.c(QStringLiteral("adisoyadi"))},
                            {QStringLiteral("mesajtur"), entry ? QStringLiteral("PARMAK1") : QStringLiteral("PARMAK2")},
                            {QStringLiteral("dbfyer"), r.recno()},
                            {QStringLiteral("m_mesaj1"), r.c(QStringLiteral("MESAJ")).left(250)}});
        if (st) out.queued << r.recno();
    });
    if (!st) return st;
    if (out.queued.isEmpty()) return out;

    ctx().pdosyas = d.alias;
    out.outcome = send(*queue, QStringLiteral("PARMAK"));
    if (out.outcome.delivered || out.outcome.test) return out;
    const int keep = day.recno();
    for (int recno : out.queued)
        if (day.go(recno) && kp::trim(day.c(QStringLiteral("mesajbilgi"))) == kSent)
            if (st = day.replace(QStringLiteral("mesajbilgi"), kSendFailed); !st) break;
    day.go(keep);
    if (!st) return st;
    return out;
}

// ---- rows the operator changes ----

kp::Status setRowAction(kp::Table& day, const QString& action, const Templates& t) {
    if (day.eof()) return {};
    const QString message = pmesaj(action, day.c(QStringLiteral("adisoyadi")), day.c(QStringLiteral("saat")), t.entry,
                                   t.exit);
    return day.replace({{QStringLiteral("eylem"), action}, {QStringLiteral("MESAJ"), message}});
}

kp::Status setWithheld(kp::Table& day, bool on) {
    if (day.eof()) return {};
    const QString state = kp::trim(day.c(QStringLiteral("mesajbilgi")));
    if (on && state.isEmpty()) return day.replace(QStringLiteral("mesajbilgi"), kWithheld);
    if (!on && state.startsWith(u"IPTAL")) return day.replace(QStringLiteral("mesajbilgi"), kPending);
    return {};
}

kp::Status sendAgain(kp::Table& day) {
    if (day.eof()) return {};
    return day.replace(QStringLiteral("mesajbilgi"), kPending);
}

// ---- absentees ----

kp::Status buildAbsentees(kp::Table& day, const std::vector<PoolStudent>& pool, const QDate& today) {
    std::vector<bool> present(pool.size(), false);
    const QString todayText = isoDate(today);
    day.refresh();
    kp::query::forEachRow(day, [&](kp::Table& r) {
        const QString name = kp::trim(r.c(QStringLiteral("adisoyadi")));
        if (name.isEmpty() || kp::trim(r.c(QStringLiteral("tarih"))) != todayText) return;
        for (size_t i = 0; i < pool.size(); ++i)
            if (kp::trim(pool[i].adisoyadi) == name) {
                present[i] = true;
                break;
            }
    });
    kp::Table* sill = kp::ws().put(QStringLiteral("sill"), kp::Table::cursor(catalogue::parseFields(QStringLiteral(
                                                               "secim N1; adisoyadi C25; no C10; sinif C12; okul C3"))));
    for (size_t i = 0; i < pool.size(); ++i) {
        if (present[i]) continue;
        const PoolStudent& s = pool[i];
        if (kp::Status st = sill->append({{QStringLiteral("secim"), 1},
                                          {QStringLiteral("adisoyadi"), s.adisoyadi},
                                          {QStringLiteral("no"), kp::trim(s.no)},
                                          {QStringLiteral("sinif"), s.sinif},
                                          {QStringLiteral("okul"), s.okul}});
            !st)
            return st;
    }
    sill->goTop();
    return {};
}

}  // namespace kc::entry
