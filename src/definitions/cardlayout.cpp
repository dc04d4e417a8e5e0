/*
 * Keeps the card layouts in one list and does the record work of the card editor around them. A
 * layout found by table name drives the rest: its fields, in order, decide which typed values are
 * checked, written and read back, so value lists run in step with the layout by index. The seat
 * functions turn the ten text fields of a row into a flat array and back. The last part walks the
 * student tables to decide whether a document type may go, since students hold their documents by
 * position and not by name.
 */
#include "definitions/cardlayout.h"

#include <QDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "core/rights.h"
#include "definitions/fieldvalues.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

constexpr CardRule Two = CardRule::AtLeastTwo;
constexpr CardRule Any = CardRule::Always;

// Captions are UTF-8 literals with Turkish letters, so both texts are decoded with fromUtf8.
CardField F(const char* field, const char* caption, int width, char type, CardRule rule) {
    return CardField{QString::fromUtf8(field), QString::fromUtf8(caption), width, type, rule};
}

// The ten rows of the branch and outside-school cards.
QList<CardField> institutionRows(const char* nameCaption, int codeWidth) {
    // Code and name must hold at least two characters; the eight rows after them may stay empty.
    QList<CardField> f = {F("d_kod", "Kod", codeWidth, 'C', Two), F("d_ad", nameCaption, 40, 'C', Two)};
    const char* info[] = {"İl/İlçe",         "Kurucu/Müdür", "Sabit telefonlar", "Cep telefonları",
                          "Fax",             "Web sitesi",   "Mail adresi",      "Sekreter adı"};
    // The caption index is one behind the field number: i = 0 pairs bilgi1 with "İl/İlçe", i = 7
    // pairs bilgi8 with "Sekreter adı". A caption added to info needs the bound of 8 raised too.
    for (int i = 0; i < 8; ++i)
        f.append(F(QStringLiteral("bilgi%1").arg(i + 1).toUtf8().constData(), info[i], 30, 'C', Any));
    return f;
}

// Used on the same two tables as the ten-row card. Here bilgi1 carries the short name, and bilgi2
// to bilgi8 are not in the layout, so a save through it does not name them.
QList<CardField> courseRows() {
    return {F("d_kod", "Kod", 3, 'C', Two), F("d_ad", "Kurs Adı", 30, 'C', Two),
            F("bilgi1", "Kısaltma(6harf)", 6, 'C', Any)};
}

// Four of the tables call their single field kutup and differ only in caption and width.
CardField kutup(const char* caption, int width) { return F("kutup", caption, width, 'C', Two); }

// The card layouts, one line per table the editor keeps.
const QList<CardLayout>& layouts() {
    // Built once, on the first call. Table names must be lower case here, because cardLayout()
    // lowers the requested name before it compares.
    static const QList<CardLayout> l = {
        {"guzergah", "Servis Güzergahları",
         {F("guzsemt", "Güzergah-Semt", 15, 'C', Two), F("guzmah", "Güzergah-Mahalle", 25, 'C', Any)},
         false, RightStudents},
        {"anket", "Anket ....",
         {F("anketdeger", "Anket ....", 25, 'C', Two), F("puan", "Puanı", 3, 'N', Any)}, false, 0},
        {"calismayer", "Derslik ve Mekan Tanımları", {F("yeradi", "Derslik adı", 20, 'C', Two)}, true,
         RightSessionSetup},
        {"s_salon", "Sınav Salonları", {F("yeradi", "Sınav Salonu", 20, 'C', Two)}, true, 0},
        {"kulup", "Eğitsel Kulüp Tanımları", {F("kulupadi", "Kulüp adı", 25, 'C', Two)}, false,
         RightStudents},
        {"banka", "Banka Tanımları", {F("bankaadi", "Banka Adı", 30, 'C', Two)}, false, RightAccounting},
        {"yayinevi", "Yayınevi Tanımları", {kutup("Yayınevi Adı", 25)}, false, 0},
        {"kitaptur", "Kitap Türü Tanımları", {kutup("Kitap Türü", 25)}, false, 0},
        {"yazar", "Yazar Tanımları", {kutup("Yazar Adı", 25)}, false, 0},
        {"raf", "Raf Tanımları", {kutup("Raf Adı", 5)}, false, 0},
        {"evrak", "Evrak Tanımları", {F("evrakadi", "Evrak adı", 30, 'C', Two)}, false, RightStudents},
        {"dershane", "Kurum bünyesindeki Şube Tanımları", institutionRows("Şube Adı", 3), false,
         RightStudents},
        {"okuls", "Okul Tanımları", institutionRows("Okul Adı", 6), false, RightStudents},
    };
    return l;
}

}  // namespace

QStringList cardTables() {
    QStringList names;
    for (const CardLayout& l : layouts()) names << l.table;
    return names;
}

std::optional<CardLayout> cardLayout(const QString& kartDosya, const QString& kurumturu) {
    // Blanks and case of the request do not matter: " Raf " finds the layout "raf".
    const QString name = kartDosya.trimmed().toLower();
    for (const CardLayout& l : layouts()) {
        if (l.table != name) continue;
        // A copy is changed and returned, so the course variant never alters the shared list.
        CardLayout out = l;
        // Only blanks are trimmed from the institution type; the comparison with "KURS" is
        // case-sensitive.
        if ((name == "dershane" || name == "okuls") && kp::trim(kurumturu) == QStringLiteral("KURS")) {
            out.title = QString::fromUtf8("Kurs / Program Tanımları");
            out.fields = courseRows();
        }
        return out;
    }
    return std::nullopt;
}

// Blanks at the ends do not count: " a " trims to one character and fails AtLeastTwo, "ab" holds.
bool ruleHolds(CardRule rule, const QString& value) {
    return rule == CardRule::Always || kp::trim(value).size() > 1;
}

QString cardRefusal(const QString& caption) {
    return caption + QString::fromUtf8(" alanında eksik veya hatalı veri girişi yaptınız");
}

// A list shorter than the layout is no error: value(i) gives an empty text for a missing entry,
// which fails AtLeastTwo and passes Always.
int firstFailingField(const CardLayout& layout, const QStringList& values) {
    for (int i = 0; i < layout.fields.size(); ++i)
        if (!ruleHolds(layout.fields[i].rule, values.value(i))) return i;
    return -1;
}

// The rules are not tested here; firstFailingField() is the check to run before. Number fields go
// through toInt, so " 12 " is stored as 12 and a text that is no whole number as 0.
kp::Status saveCard(kp::Table& t, const CardLayout& layout, const QStringList& values, bool add) {
    FieldValues row;
    for (int i = 0; i < layout.fields.size(); ++i) {
        const CardField& f = layout.fields[i];
        const QString v = values.value(i);
        if (f.type == 'N')
            row.emplace_back(f.field, kp::Value(kp::trim(v).toInt()));
        else
            row.emplace_back(f.field, kp::Value(v));
    }
    if (add) {
        // One append with the values and the record stamp: a refused write leaves no blank row.
        if (t.hasField(QStringLiteral("id16")))
            row.emplace_back(QStringLiteral("id16"), recordStamp(kp::clock().now(), randomSource().below(1000)));
        return t.append(presentFields(t, std::move(row)));
    }
    // A change needs a current row; at the end of the table nothing is written.
    if (t.eof()) return {};
    return t.replace(presentFields(t, std::move(row)));
}

QStringList cardValues(const kp::Table& t, const CardLayout& layout) {
    // One entry is added for each layout field, even when the table lacks it, so that index i
    // stays the same field for the boxes and for saveCard().
    QStringList v;
    for (const CardField& f : layout.fields) {
        if (t.eof() || !t.hasField(f.field))
            v << QString();
        else if (f.type == 'N')
            v << QString::number(qRound64(t.n(f.field)));
        else
            v << t.s(f.field);
    }
    return v;
}

QString cardDeleteQuestion(const kp::Table& t, const CardLayout& layout) {
    const QString first = t.eof() ? QString() : t.c(layout.fields.value(0).field);
    return first + QString::fromUtf8(" kayıt silinecek, Emin misiniz");
}

// ---- seat map ----

Seats readSeats(const kp::Table& t) {
    // Starts with no seats, which is also the answer at the end of the table and for each row
    // field the table does not have.
    Seats s{};
    if (t.eof()) return s;
    for (int r = 1; r <= kSeatRows; ++r) {
        const QString field = QStringLiteral("otur%1").arg(r);
        if (!t.hasField(field)) continue;
        const QString text = t.c(field);
        // Row r, place p lands at (r - 1) * 20 + p - 1: row 2, place 3 is index 22, box 23. The
        // length test comes before at(), so a text shorter than 20 places simply has no seats
        // beyond its end.
        for (int p = 1; p <= kSeatPlaces; ++p)
            s[size_t((r - 1) * kSeatPlaces + p - 1)] = p <= text.size() && text.at(p - 1) == u'1';
    }
    return s;
}

int seatCount(const Seats& s) { return int(std::count(s.begin(), s.end(), true)); }

// The reverse of readSeats() for one row. Empty places are written as "0", so the text has 20
// characters whatever is ticked. The row must be within 1 to 10, as the index is not checked.
QString seatRowText(const Seats& s, int row) {
    QString text;
    for (int p = 1; p <= kSeatPlaces; ++p) text += s[size_t((row - 1) * kSeatPlaces + p - 1)] ? u'1' : u'0';
    return text;
}

kp::Status storeSeats(kp::Table& t, const Seats& s) {
    if (t.eof()) return {};
    FieldValues row;
    for (int r = 1; r <= kSeatRows; ++r) row.emplace_back(QStringLiteral("otur%1").arg(r), seatRowText(s, r));
    // The capacity is counted from the same seats as the row texts and goes into the same write,
    // so the two cannot drift apart.
    row.emplace_back(QStringLiteral("kapasite"), seatCount(s));
    return t.replace(presentFields(t, std::move(row)));
}

// ---- document types ----

namespace {

// Place of the current row among the visible rows in the table's order, and the number of rows.
std::pair<int, int> placeOfCurrent(kp::Table& t) {
    // The walk moves the table, so the record is noted first and restored at the end. With records
    // 5, 2, 9 in table order and 2 current, the result is {2, 3}. The place stays 0 when the
    // current row is not met on the walk.
    const int rec = t.recno();
    int place = 0, n = 0;
    for (t.goTop(); !t.eof(); t.skip()) {
        ++n;
        if (t.recno() == rec) place = n;
    }
    t.go(rec);
    return {place, n};
}

// Counts the students of one table whose flags place..last hold a "1"; the table is the one open
// under its alias, or read from its file when nothing has it open (a missing file has no students).
kp::Result<int> studentsUsingFlags(const QString& name, int place, int last) {
    // Holds the table only when it is opened here; t points either to it or to the table already
    // open in the workspace.
    kp::TablePtr keep;
    kp::Table* t = kp::ws().get(name);
    if (!t) {
        const QString path = QDir::current().filePath(tablePath(name, YearFolder));
        if (!kp::Table::exists(path)) return 0;
        auto opened = kp::Table::open(path, kp::OpenMode::Shared);
        if (!opened) return opened.status();
        keep = opened.value();
        t = keep.get();
    }
    if (!t->hasField(QStringLiteral("evrak"))) return 0;
    const int rec = t->recno();
    int n = 0;
    for (t->goTop(); !t->eof(); t->skip()) {
        const QString flags = t->c(QStringLiteral("evrak"));
        // Places count from 1 and mid() from 0: place 3 with last 5 reads mid(2, 3), the flags 3,
        // 4 and 5. A flag text that ends before the place gives an empty part and is not counted.
        if (flags.mid(place - 1, last - place + 1).contains(u'1')) ++n;
    }
    // A table opened here is closed again; one that others have open is put back on its row.
    if (keep)
        keep->close();
    else
        t->go(rec);
    return n;
}

}  // namespace

QString documentDeleteRefusal(kp::Table& evrak) {
    if (evrak.eof()) return {};
    const auto [place, rows] = placeOfCurrent(evrak);
    // No more than ten places are looked at: with 12 rows last is 10, and with 4 rows it is 4.
    const int last = std::min(rows, 10);
    // Covers a current row that the walk did not meet (place 0) and a row after the tenth place,
    // for which no flag is looked up.
    if (place < 1 || place > last) return {};
    int users = 0;
    for (const char* name : {"ogrenci", "ogrenci_iptal", "ogrenci_aday"}) {
        auto n = studentsUsingFlags(QString::fromLatin1(name), place, last);
        // One unreadable student table is enough to refuse, since the count would otherwise be too
        // low.
        if (!n) return n.status().message();
        users += n.value();
    }
    if (users == 0) return {};
    return QString::fromUtf8("%1 silinemez: %2 öğrencinin evrak bilgisinde bu evrak ya da sonraki "
                             "evraklar işaretli. Silinirse bu işaretler başka evrak adlarına geçer.")
        .arg(kp::trim(evrak.c(QStringLiteral("evrakadi"))))
        .arg(users);
}

}  // namespace kc
