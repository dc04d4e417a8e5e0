/*
 * Turns the rows of a hand-over cursor into a message list, adds phone numbers looked up by name,
 * and expands each message into one queue row per recipient. The order is buildMessages,
 * fillPhones, then buildPostQueue or buildGetQueue, since the queues read the numbers that the
 * earlier steps left in the list. The kind string picks the builder, the settings rows of the
 * prefix and suffix, and the batch label. On the POST path the prefix and suffix are part of the
 * queued text; on the GET path they go through the context, and the queue holds the body alone.
 */
#include "sms/composer.h"

#include <QHash>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/context.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/account.h"
#include "sms/gateway.h"

namespace kc {

namespace {

const QString F_ADI = QStringLiteral("adisoyadi");

// These two kinds share the builder, the prefix row and the label of "devam".
bool isDaily(const QString& kind) { return kind == u"devam7" || kind == u"dev16"; }
bool isParmak(const QString& kind) { return kind.compare(u"parmak", Qt::CaseInsensitive) == 0; }

// A date as the program writes it into texts (Turkish regional settings: day.month.year).
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// "05OCA" for 5 January; "" for an empty date.
QString dayMonth(const QDate& d) {
    if (!d.isValid()) return {};
    return QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0')) + kp::trUpper(kp::monthName(d.month())).left(3);
}

// Cursors of different kinds carry different fields. A missing field reads as empty text, so the
// builders need no test of their own for it.
QString fieldText(const kp::Table& t, const char* name) {
    const QString f = QString::fromLatin1(name);
    return t.hasField(f) ? t.c(f) : QString();
}

// Session notices: one message per person and at most six sessions.
kp::Status buildSessions(kp::Table& sill, bool toTeacher, kp::Table& list) {
    // Rows of one person must stand next to each other, because a new message starts whenever
    // adisoyadi changes. The text grows in body and is written only when the next message begins
    // or the walk ends. Eight rows under one name give two messages, with six sessions and two.
    kp::Status st;
    QString lastKey;
    int sessions = 0;
    bool first = true;
    QString body;
    // Writes to the list's current row, so it has to run before the next append moves the list on.
    // While first is set there is no row to write to yet.
    auto flush = [&] {
        if (!first && st) st = list.replace(QStringLiteral("sms"), kp::Value(body));
    };
    kp::query::forEachRow(sill, [&](kp::Table& r) {
        if (!st) return;
        const QString key = kp::rtrim(fieldText(r, "adisoyadi"));
        // The count is tested before it is raised, so the seventh session opens a new message.
        if (first || key != lastKey || sessions >= 6) {
            flush();
            const QString person = kp::trim(fieldText(r, toTeacher ? "ogretmen" : "ogrenci"));
            st = list.append({{F_ADI, person}});
            first = false;
            sessions = 0;
            body.clear();
        }
        lastKey = key;
        ++sessions;
        // With saat2 "14:00" on 5 January a student's item reads " (05OCA-14:00 teacher subject)";
        // a teacher's item names the student and has no subject. Each item starts with a blank,
        // which separates it from the one before.
        QString item = QStringLiteral(" (") + dayMonth(r.hasField(QStringLiteral("derstar")) ? r.d(QStringLiteral("derstar")) : QDate()) +
                       u'-' + fieldText(r, "saat2") + u' ';
        if (toTeacher) {
            item += kp::trim(fieldText(r, "ogrenci"));
        } else {
            item += kp::trim(fieldText(r, "ogretmen"));
            const QString ders = kp::trim(fieldText(r, "ders"));
            if (!ders.isEmpty()) item += u' ' + ders;
        }
        body += item + u')';
    });
    // The last message has no following row to trigger its write.
    flush();
    return st;
}

// Every row (or every ticked row) copied field by field by name.
kp::Status copyRows(kp::Table& sill, kp::Table& list, bool tickedOnly, const std::function<QString(const kp::Table&)>& body) {
    kp::Status st;
    kp::query::forEachRow(sill, [&](kp::Table& r) {
        // The callback returns nothing and so cannot report a failure: after one, the remaining
        // rows are visited but skipped.
        if (!st) return;
        // A cursor without the field secim counts as having no ticked rows, so nothing is copied
        // from it.
        if (tickedOnly && !(r.hasField(QStringLiteral("secim")) && int(r.n(QStringLiteral("secim"))) == 1)) return;
        st = list.append();
        if (st) st = list.gatherFrom(r);
        // Must follow gatherFrom, which would otherwise put the source row's own sms over the
        // composed text.
        if (st && body) st = list.replace(QStringLiteral("sms"), kp::Value(body(r)));
    });
    return st;
}

// One message per row with the given person, body and extra fields.
kp::Status perRow(kp::Table& sill, kp::Table& list,
                  const std::function<std::vector<std::pair<QString, kp::Value>>(const kp::Table&)>& fields) {
    kp::Status st;
    kp::query::forEachRow(sill, [&](kp::Table& r) {
        if (st) st = list.append(fields(r));
    });
    return st;
}

// One person's register values as fillPhones keeps them. The phones are not yet passed through
// TELNOYAP; that happens when a message uses them. The entry is filled by position, so the order
// of the members matters.
struct RegisterEntry {
    QString own, parent, mother, father, sinif, no;
};

}  // namespace

kp::Schema messageListSchema() {
    return catalogue::parseFields(QStringLiteral(
        "harf N3; adisoyadi C25; kendi_gsm C15; veli_gsm C15; baba_gsm C15; anne_gsm C15; sms C250; sms2 C200;"
        "sinif C12; no C10; dbfyer N5; m_id{1..4} C20; secim N1"));
}

kp::Table* newMessageList() {
    return kp::ws().put(QStringLiteral("mesajlar5"), kp::Table::cursor(messageListSchema()));
}

// Every row number here is even and the suffix takes the odd one after it, so the pairs never
// overlap: "genel" uses 120 and 121, "muhasebe" 122 and 123.
int prefixRow(const QString& kind) {
    if (kind == u"genel") return 120;
    if (kind == u"muhasebe") return 122;
    if (kind == u"devam" || isDaily(kind)) return 124;
    if (kind == u"ogrenci" || kind == u"ogretmen") return 126;
    if (kind.startsWith(u"odev")) return 128;
    if (kind == u"sinav") return 132;
    if (kind == u"girmedi") return 134;
    if (kind == u"sts") return 136;
    if (isParmak(kind)) return 138;
    return 0;
}

// "sts" and the parmak kind get the empty label. The GET path keeps only the first ten characters,
// so both one-to-one kinds are stored there as "BİREBİR-ÖĞ".
QString batchLabel(const QString& kind) {
    if (kind == u"ogrenci") return QStringLiteral("BİREBİR-ÖĞRENCİ");
    if (kind == u"ogretmen") return QStringLiteral("BİREBİR-ÖĞRETMEN");
    if (kind == u"devam" || isDaily(kind)) return QStringLiteral("DEVAMSIZLIK");
    if (kind == u"muhasebe") return QStringLiteral("GECİKMİŞ ÖDEME");
    if (kind == u"girmedi") return QStringLiteral("SINAVA GİRMEYEN");
    if (kind.startsWith(u"odev")) return QStringLiteral("ÖDEV BİLGİSİ");
    if (kind == u"sinav") return QStringLiteral("SINAV SONUCU");
    if (kind == u"genel") return QStringLiteral("ÖZEL MESAJ");
    return {};
}

// The kinds are compared with case, except parmak. A new kind needs a branch here, and entries in
// prefixRow and batchLabel if it is to have stored affixes and a label.
kp::Status buildMessages(kp::Table& sill, const QString& kind, kp::Table& list) {
    const Context& c = ctx();
    if (kind == u"ogrenci" || kind == u"ogretmen") return buildSessions(sill, kind == u"ogretmen", list);
    if (kind == u"devam" || isDaily(kind))
        return perRow(sill, list, [](const kp::Table& r) {
            // The text arrives ready in sms. dbfyer is passed on so that buildPostQueue can write
            // it into each queue row; without the field it is 0.
            return std::vector<std::pair<QString, kp::Value>>{
                {F_ADI, kp::trim(fieldText(r, "adisoyadi"))},
                {QStringLiteral("sms"), fieldText(r, "sms")},
                {QStringLiteral("dbfyer"), r.hasField(QStringLiteral("dbfyer")) ? r.n(QStringLiteral("dbfyer")) : 0.0}};
        });
    if (kind == u"muhasebe")
        return perRow(sill, list, [](const kp::Table& r) {
            const QString name = kp::trim(fieldText(r, "ogrenci"));
            // Without the field the sum is zero. 1250.40 becomes " 1250", one blank in front to
            // fill the five positions.
            const kp::Decimal kalan = r.hasField(QStringLiteral("kalan")) ? r.dec(QStringLiteral("kalan")) : kp::Decimal();
            // Five positions; a larger total is written whole rather than cut.
            const QString amount = kp::padLeft(kalan.rounded(0).toString(0), 5);
            return std::vector<std::pair<QString, kp::Value>>{
                {F_ADI, name},
                {QStringLiteral("sms"), QStringLiteral("Ögrencimiz ") + name + QStringLiteral(" in ") + amount +
                                            QStringLiteral(" TL gecikmis ödemesi bulunmaktadir.")}};
        });
    if (kind == u"sts")
        return perRow(sill, list, [](const kp::Table& r) {
            // This kind brings its own numbers, tel1 and tel3, and fillPhones leaves the list
            // untouched for it. A missing exam date leaves a gap in the sentence rather than
            // stopping the batch.
            const QString name = fieldText(r, "adisoyadi");
            const QDate d = r.hasField(QStringLiteral("sinavtar")) ? r.d(QStringLiteral("sinavtar")) : QDate();
            return std::vector<std::pair<QString, kp::Value>>{
                {F_ADI, name},
                {QStringLiteral("kendi_gsm"), fieldText(r, "tel1")},
                {QStringLiteral("veli_gsm"), fieldText(r, "tel3")},
                {QStringLiteral("sinif"), fieldText(r, "sinif")},
                {QStringLiteral("sms"), QStringLiteral("SAYIN ") + kp::trim(name) + u' ' + (d.isValid() ? kp::dmy(d) : QString()) +
                                            QStringLiteral(" SAAT ") + kp::trim(fieldText(r, "saat")) +
                                            QStringLiteral(" DE ") + kp::trim(fieldText(r, "salon")) +
                                            QStringLiteral(" DE SINAVINIZ VARDIR.")}};
        });
    if (kind == u"girmedi") {
        // The exam's date and name come from the context and are the same for all rows, so this
        // part is built once and copied into the callback.
        const QString tail = u' ' + dateText(c.aktiftar) + QStringLiteral(" tarihli ") + kp::trim(c.aktifsinav) +
                             QStringLiteral(" Sinavina katilmamistir.");
        return copyRows(sill, list, true, [tail](const kp::Table& r) {
            return QStringLiteral("Ögrencimiz ") + kp::trim(fieldText(r, "adisoyadi")) + tail;
        });
    }
    // The text is the name alone; the rest of the wording has to come from the prefix and suffix.
    if (isParmak(kind))
        return copyRows(sill, list, true, [](const kp::Table& r) { return kp::trim(fieldText(r, "adisoyadi")); });
    // With an empty body function the rows keep the sms that gatherFrom brought from the source.
    if (kind.startsWith(u"odev") || kind == u"sinav") return copyRows(sill, list, false, {});
    if (kind == u"genel")
        return perRow(sill, list, [](const kp::Table& r) {
            return std::vector<std::pair<QString, kp::Value>>{{F_ADI, kp::trim(fieldText(r, "adisoyadi"))},
                                                              {QStringLiteral("sms"), fieldText(r, "sms")}};
        });
    return {};
}

kp::Status fillPhones(kp::Table& list, const QString& kind) {
    if (kind == u"sts") return {};
    const bool teachers = kind == u"ogretmen";
    const QString table = teachers ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci");
    if (kp::Status st = dosyaac(table, YearFolder); !st) return st;
    kp::Table& reg = kp::ws()[table];
    // The lookup: exact trimmed names, the first person of a name in the register wins.
    QHash<QString, RegisterEntry> lookup;
    kp::query::forEachRow(reg, [&](kp::Table& r) {
        const QString own = kp::trim(fieldText(r, "ogrtel2"));
        // Skipped before the name is looked at, so a teacher without a phone does not block a
        // later namesake who has one.
        if (teachers && own.isEmpty()) return;
        const QString name = kp::trim(fieldText(r, "adisoyadi"));
        if (lookup.contains(name)) return;
        lookup.insert(name, {own, fieldText(r, "velitel2"), fieldText(r, "annetel2"), fieldText(r, "babatel2"),
                             fieldText(r, "sinif"), fieldText(r, "no")});
    });
    kp::Status st;
    kp::query::forEachRow(list, [&](kp::Table& m) {
        if (!st) return;
        const auto it = lookup.constFind(kp::trim(m.c(F_ADI)));
        const bool found = it != lookup.constEnd();
        const QString own = found ? TELNOYAP(it->own) : kNotFound;
        std::vector<std::pair<QString, kp::Value>> values;
        // Two conditions protect the person's own number. The new one must be longer than eight
        // characters, which keeps out the not-found marker (one character once trimmed), and the
        // one in the list must have a value below 9999999, so a full number handed over by the
        // source cursor stays.
        if (kp::trim(own).size() > 8 && kp::val(m.c(QStringLiteral("kendi_gsm"))) < 9999999)
            values.emplace_back(QStringLiteral("kendi_gsm"), own);
        // Unlike the person's own number, these fields are always overwritten, with the marker or
        // "." when the name is not in the register.
        if (!teachers) {
            values.emplace_back(QStringLiteral("veli_gsm"), found ? TELNOYAP(it->parent) : kNotFound);
            values.emplace_back(QStringLiteral("baba_gsm"), found ? TELNOYAP(it->father) : kNotFound);
            values.emplace_back(QStringLiteral("anne_gsm"), found ? TELNOYAP(it->mother) : kNotFound);
            values.emplace_back(QStringLiteral("sinif"), found ? it->sinif : QStringLiteral("."));
            values.emplace_back(QStringLiteral("no"), found ? it->no : QStringLiteral("."));
        }
        // For a teacher the set can be empty, and then the row stays as it is.
        if (!values.empty()) st = m.replace(values);
    });
    return st;
}

// sms and sms2 are joined without a blank, as one running text. The two outer blanks are there
// even when the affixes are empty: "Merhaba" alone becomes " Merhaba ", nine characters.
QString previewText(const QString& prefix, const QString& sms, const QString& sms2, const QString& suffix) {
    return kp::trim(prefix) + u' ' + kp::trim(sms) + kp::trim(sms2) + u' ' + kp::trim(suffix);
}

// The order decides the role when a number repeats: if parent and mother are both ticked with the
// same number, the message goes out once, as "VELI".
QList<Recipient> recipientsOf(const kp::Table& list, const Recipients& ticks) {
    const std::pair<bool, std::pair<const char*, const char*>> order[] = {
        {ticks.own, {"kendi_gsm", "KENDISI"}},
        {ticks.parent, {"veli_gsm", "VELI"}},
        {ticks.mother, {"anne_gsm", "ANNE"}},
        {ticks.father, {"baba_gsm", "BABA"}},
    };
    QList<Recipient> out;
    QStringList tickedNumbers;
    for (const auto& [ticked, what] : order) {
        if (!ticked) continue;
        const QString number = kp::trim(list.c(QString::fromLatin1(what.first)));
        // The not-found marker is not empty and passes here like a number; dropNotFound removes it
        // once the queue is built.
        if (!number.isEmpty() && !tickedNumbers.contains(number)) out.append({number, QString::fromLatin1(what.second)});
        tickedNumbers.append(number);
    }
    return out;
}

namespace {

// Marks deleted every queue row that holds the not-found marker.
kp::Status dropNotFound(kp::Table& queue) {
    kp::Status st;
    kp::query::forEachRow(queue, [&](kp::Table& q) {
        // Both sides are trimmed because recipientsOf has already cut the marker down to its dash.
        if (st && kp::trim(q.c(QStringLiteral("m_telefon"))) == kp::trim(kNotFound)) st = q.deleteRecord();
    });
    queue.goTop();
    return st;
}

}  // namespace

kp::Result<kp::Table*> buildPostQueue(kp::Table& list, const QString& kind, const Recipients& ticks,
                                      const QString& prefix, const QString& suffix, bool currentOnly) {
    kp::Table* queue = newSendQueue(40, 5);
    const QString label = batchLabel(kind);
    // Remembered before the walk moves the list. With currentOnly the caller must have placed the
    // list on the wanted message.
    const int current = list.recno();
    kp::Status st;
    kp::query::forEachRow(list, [&](kp::Table& m) {
        if (!st || (currentOnly && m.recno() != current)) return;
        const QString text = previewText(prefix, m.c(QStringLiteral("sms")), m.c(QStringLiteral("sms2")), suffix);
        for (const Recipient& r : recipientsOf(m, ticks)) {
            if (!st) return;
            // The cut applies to the whole text, so the suffix is lost first: a prefix of 60
            // characters, a blank and a body of 200 make 261, and the last 11 characters of the
            // body go together with the suffix.
            st = queue->append({{QStringLiteral("m_telefon"), r.number},
                                {QStringLiteral("m_mesaj1"), text.left(250)},
                                {QStringLiteral("gonderilen"), kp::trim(m.c(F_ADI))},
                                {QStringLiteral("kime"), r.role},
                                {QStringLiteral("mesajtur"), label},
                                {QStringLiteral("dbfyer"), m.n(QStringLiteral("dbfyer"))}});
        }
    });
    if (st) st = dropNotFound(*queue);
    if (!st) return st;
    return queue;
}

kp::Result<kp::Table*> buildGetQueue(kp::Table& list, const Recipients& ticks) {
    kp::Table* queue = newGetQueue(160);
    kp::Status st;
    kp::query::forEachRow(list, [&](kp::Table& m) {
        for (const Recipient& r : recipientsOf(m, ticks)) {
            if (!st) return;
            // Only sms is taken, not sms2, and only trailing blanks are removed. The 160
            // characters are counted without the affixes.
            st = queue->append({{QStringLiteral("gonderilen"), kp::trim(m.c(F_ADI))},
                                {QStringLiteral("m_telefon"), r.number},
                                {QStringLiteral("m_mes"), kp::rtrim(m.c(QStringLiteral("sms"))).left(160)}});
        }
    });
    if (st) st = dropNotFound(*queue);
    if (!st) return st;
    return queue;
}

// The limit of 100 is the same as the length allowed in the composer's two boxes.
kp::Status saveAffix(int row, const QString& text) {
    auto s = SettingsTable::open();
    if (!s) return s.status();
    return s.value().setLongText(row, kp::trim(text).left(100));
}

// A settings table that cannot be opened reads as an empty affix; no error reaches the caller.
QString storedAffix(int row) {
    auto s = SettingsTable::open();
    return s ? s.value().longText(row) : QString();
}

kp::Result<QString> writeQueueFile(kp::Table& queue, const QString& fileName) {
    const QString path = kp::xlsxName(fileName);
    if (kp::Status st = kp::writeTableXlsx(path, queue); !st) return st;
    return path;
}

kp::Status sendGetQueue(const QString& kind, const QString& prefix, const QString& suffix,
                        const SendProgress& progress) {
    Context& c = ctx();
    // The blanks sit on the inner sides, in the places where previewText puts them, and stay even
    // when a box is empty.
    c.sms_b1 = kp::trim(prefix) + u' ';
    c.sms_b2 = u' ' + kp::trim(suffix);
    return sendGetQueueAs(batchLabel(kind).left(10), progress);
}

kp::Status sendGetQueueAs(const QString& label, const SendProgress& progress) {
    kp::Table* queue = kp::ws().get(QStringLiteral("xmesaj"));
    // Without a queue there is nothing to send, and that counts as success.
    if (!queue) return {};
    // Taken once before the walk, so the whole batch carries one time even if the minute changes
    // meanwhile.
    const QDate today = kp::clock().today();
    const QString now = kp::clock().time().toString(QStringLiteral("HH:mm"));
    kp::Status st;
    kp::query::forEachRow(*queue, [&](kp::Table& q) {
        if (st)
            st = q.replace({{QStringLiteral("m_tarih"), today}, {QStringLiteral("m_saat"), now},
                            {QStringLiteral("mesajtur"), label}});
    });
    if (!st) return st;
    msg(progress);
    // The history is filled after msg has run, so it receives the rows as msg left them.
    if (st = dosyaac(QStringLiteral("mesaj34"), YearFolder); !st) return st;
    kp::Table& history = kp::ws()[QStringLiteral("mesaj34")];
    const int before = history.reccount();
    st = kp::query::appendFrom(history, *queue);
    // The history is shown at the first row of this batch.
    if (st) {
        // With 120 rows before, the batch starts at 121. If nothing was appended that row does not
        // exist, and the last one is shown instead.
        if (!history.go(before + 1)) history.goBottom();
        showQueue(history, QStringLiteral("SMS Raporu"));
    }
    return st;
}

}  // namespace kc
