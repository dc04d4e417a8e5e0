// Tables and cursors to sheets and semicolon-separated text, and sheets to cursors.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "value_print.h"

using kp::Value;

namespace {

// Builds the four-row cursor that the two export tests read. Record 3 has no date and an empty
// topic, record 1 has a semicolon inside its text and record 2 has quotes. Record 4 is there to be
// filtered out by its sira.
kp::TablePtr sessions() {
    kp::TablePtr t = kp::Table::cursor({{u"derstar"_qs, 'D', 8, 0},
                                        {u"ogrenci"_qs, 'C', 30, 0},
                                        {u"ucret"_qs, 'N', 10, 2},
                                        {u"sira"_qs, 'N', 5, 0},
                                        {u"sonuc"_qs, 'L', 1, 0},
                                        {u"konu"_qs, 'C', 40, 0}});
    // An invalid QDate goes in as a null Value, so the exports meet an empty date and not an odd
    // one.
    auto add = [&](QDate d, const char* who, double fee, int no, bool held, const char* topic) {
        EXPECT_TRUE(t->append({{u"derstar"_qs, d.isValid() ? Value(d) : Value()},
                               {u"ogrenci"_qs, QString::fromUtf8(who)},
                               {u"ucret"_qs, fee},
                               {u"sira"_qs, no},
                               {u"sonuc"_qs, held},
                               {u"konu"_qs, QString::fromUtf8(topic)}})
                        .ok());
    };
    add(QDate(2013, 12, 21), "Şükrü Çağlayan", 45.5, 1, true, "Türev; limit");
    add(QDate(2013, 12, 20), "İlknur Öztürk", 0, 2, false, "\"Kümeler\" konusu");
    // The fee has three decimals in a field with two; the exports expect it as -12.35.
    add(QDate(), "ığüşöç", -12.345, 3, true, "");
    add(QDate(2014, 1, 2), "Silinecek", 1, 4, true, "x");
    return t;
}

}  // namespace

TEST(SheetTable, ExportFollowsOrderAndFilterAndKeepsTypes) {
    kp::TablePtr t = sessions();
    ASSERT_TRUE(t->addTag({u"ogrenci"_qs, u"ogrenci"_qs}).ok());
    ASSERT_TRUE(t->setOrder(u"ogrenci"_qs));
    // The filter reads sira, which the export below does not list: a filter may use fields that
    // are not written.
    t->setFilter([](const kp::Table& row) { return row.n(u"sira"_qs) != 4; });
    t->goTop();
    // In tag order the visible records are 3, 2, 1, so one skip from the top lands on record 2.
    // That is neither the first nor the last row the export visits, so a pointer left at either
    // end would show.
    t->skip(1);
    const int recno = t->recno();

    QTemporaryDir dir;
    const QString path = dir.filePath(u"birebir.xlsx"_qs);
    // An empty title makes the header take the field name; ogrenci gets its own title instead.
    ASSERT_TRUE(kp::writeTableXlsx(path, *t,
                                   {{u"derstar"_qs, {}}, {u"ogrenci"_qs, u"Öğrenci"_qs},
                                    {u"ucret"_qs, {}}, {u"sonuc"_qs, {}}, {u"konu"_qs, {}}})
                    .ok());
    EXPECT_EQ(t->recno(), recno) << "the record pointer is put back";

    auto s = kp::readSheet(path);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_EQ(s->name, u"Sayfa1"_qs);
    // One header row and the three records that pass the filter. The row of record 3 reads back
    // with four values and not five, because its empty topic comes last and leaves no cell.
    ASSERT_EQ(s->rowCount(), 4);
    // The header holds the field names as the table gives them, or the given title.
    EXPECT_EQ(s->rows[0], (std::vector<Value>{u"derstar", u"Öğrenci", u"ucret", u"sonuc", u"konu"}));
    // Turkish order: ı before İ before Ş.
    EXPECT_EQ(s->rows[1], (std::vector<Value>{Value(), u"ığüşöç", Value(-12.35), Value(true)}));
    EXPECT_EQ(s->rows[2], (std::vector<Value>{QDate(2013, 12, 20), u"İlknur Öztürk", Value(0),
                                               Value(false), u"\"Kümeler\" konusu"}));
    EXPECT_EQ(s->rows[3], (std::vector<Value>{QDate(2013, 12, 21), u"Şükrü Çağlayan", Value(45.5),
                                               Value(true), u"Türev; limit"}));

    // A field the table does not have makes the whole export fail.
    EXPECT_FALSE(kp::writeTableXlsx(path, *t, {{u"yok"_qs, {}}}).ok());
}

TEST(SheetTable, SemicolonExportGolden) {
    kp::TablePtr t = sessions();
    // No order is set here, so the rows come out in record order 1, 2, 3.
    t->setFilter([](const kp::Table& row) { return row.n(u"sira"_qs) != 4; });
    // Each Turkish letter is one byte, dates are eight digits, numbers show the decimals of their
    // field (0 gives 0.00) and logicals are T or F. Texts are quoted and their inner quotes
    // doubled; an empty text is still written as a pair of quotes, while the missing date leaves
    // nothing before its semicolon. The literal is split after \xC7 because the following "a"
    // would otherwise be read as a hex digit of the escape.
    const QByteArray expected =
        "20131221;\"\xDE\xFCkr\xFC \xC7" "a\xF0layan\";45.50;1;T;\"T\xFCrev; limit\"\r\n"
        "20131220;\"\xDDlknur \xD6zt\xFCrk\";0.00;2;F;\"\"\"K\xFCmeler\"\" konusu\"\r\n"
        ";\"\xFD\xF0\xFC\xFE\xF6\xE7\";-12.35;3;T;\"\"\r\n";
    EXPECT_EQ(kp::delimitedText(*t), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"internet.csv"_qs);
    // The field list picks the columns and their order; without it, as above, every field is
    // written.
    ASSERT_TRUE(kp::writeDelimited(path, *t, {u"ogrenci"_qs, u"sira"_qs}).ok());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"\xDE\xFCkr\xFC \xC7" "a\xF0layan\";1\r\n"
                                      "\"\xDDlknur \xD6zt\xFCrk\";2\r\n"
                                      "\"\xFD\xF0\xFC\xFE\xF6\xE7\";3\r\n"));

    // Reading undoes the quoting but not the types: every field comes back as a string, the number
    // as 45.50 and the date as its eight digits. The semicolon in "Türev; limit" must not split
    // the field.
    const auto rows = kp::readDelimited(expected);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{u"20131221"_qs, u"Şükrü Çağlayan"_qs, u"45.50"_qs, u"1"_qs,
                                    u"T"_qs, u"Türev; limit"_qs}));
    EXPECT_EQ(rows[1][5], u"\"Kümeler\" konusu"_qs);
    EXPECT_EQ(rows[2][0], QString());
    EXPECT_FALSE(kp::writeDelimited(path, *t, {u"yok"_qs}).ok());
}

TEST(SheetTable, CursorFromHeaderRowTakesNamesAndTypes) {
    auto s = kp::readSheet(kt::sourcePath(u"tests/platform/sheet/data/ogrenciler.xlsx"_qs));
    ASSERT_TRUE(s.ok());
    // The headers are changed in memory to try the naming rules. The space in "Sınıf Adı" becomes
    // an underscore, "1. Sınav" starts with a digit and so gets G_ in front, and the second
    // "adisoyadi" gets a 2 because the name is taken.
    s->set(0, 2, Value(u"Sınıf Adı"));
    s->set(0, 6, Value(u"1. Sınav"));
    s->set(0, 7, Value(u"adisoyadi"));
    s->set(1, 7, Value(u"x"));
    auto c = kp::sheetToCursor(*s);
    ASSERT_TRUE(c.ok()) << c.message().toStdString();
    // The first star opens the result, the second the table pointer in it; the reference is good
    // only while c lives.
    kp::Table& t = **c;
    QStringList names;
    QString types;
    for (const kp::FieldDef& f : t.fields()) {
        names << f.name;
        types += QChar::fromLatin1(f.type);
    }
    EXPECT_EQ(names, (QStringList{u"NO"_qs, u"ADISOYADI"_qs, u"SINIF_ADI"_qs, u"KAYITTAR"_qs,
                                  u"BORC"_qs, u"AKTIF"_qs, u"G_1_SINAV"_qs, u"ADISOYADI2"_qs}));
    EXPECT_EQ(types, u"NCCDNLCC"_qs);
    // The width counts characters and not UTF-8 bytes: "Şükrü Çağlayan" is 5 + 1 + 8 = 14.
    EXPECT_EQ(t.field(1).width, 14);
    // The value with the most decimals decides: 1250.5 needs one, -7.25 needs two.
    EXPECT_EQ(t.field(4).decimals, 2);
    ASSERT_EQ(t.reccount(), 3);
    t.goTop();
    EXPECT_EQ(t.n(u"no"_qs), 101);
    EXPECT_EQ(t.s(u"adisoyadi"_qs), u"Şükrü Çağlayan"_qs);
    EXPECT_EQ(t.d(u"kayittar"_qs), QDate(2013, 9, 16));
    EXPECT_DOUBLE_EQ(t.n(u"borc"_qs), 1250.5);
    EXPECT_TRUE(t.l(u"aktif"_qs));
    t.goBottom();
    EXPECT_EQ(t.s(u"sinif_adi"_qs), QString()) << "the empty cell";
    EXPECT_DOUBLE_EQ(t.n(u"borc"_qs), -7.25);
}

TEST(SheetTable, CursorWithSchemaConvertsAndCuts) {
    kp::Sheet s;
    // There is no header row: with a schema the columns are matched by position and the data
    // starts at row 0. The second row holds texts for the number, date and logical columns, and
    // the last one numbers for the text, date and logical columns.
    s.rows = {
        {u"0001", u"Sayılar ve Sayı Kümeleri ile Çok Uzun Bir Konu Adı Örneği"},
        {Value(2), u"Kümeler", Value(u"12,5"), Value(u"05.03.2016"), Value(u"Evet")},
        {},
        {Value(12345), Value(), Value(7), Value(42430), Value(0)},
    };
    const kp::Schema schema = {{u"kod"_qs, 'C', 4, 0}, {u"ad"_qs, 'C', 40, 0}, {u"puan"_qs, 'N', 6, 2},
                               {u"tarih"_qs, 'D', 8, 0}, {u"var"_qs, 'L', 1, 0}};
    auto c = kp::sheetToCursor(s, schema);
    ASSERT_TRUE(c.ok()) << c.message().toStdString();
    kp::Table& t = **c;
    ASSERT_EQ(t.reccount(), 3) << "the empty row is left out";
    t.goTop();
    EXPECT_EQ(t.c(u"kod"_qs), u"0001"_qs);
    // The name is cut at 40 characters, in the middle of "Bir", without an error.
    EXPECT_EQ(t.s(u"ad"_qs), s.cell(0, 1).toText().left(40).trimmed());
    t.skip(1);
    EXPECT_EQ(t.s(u"kod"_qs), u"2"_qs);
    // The text "12,5" is read with a decimal comma, and 05.03.2016 below with the day first.
    EXPECT_DOUBLE_EQ(t.n(u"puan"_qs), 12.5);
    EXPECT_EQ(t.d(u"tarih"_qs), QDate(2016, 3, 5));
    EXPECT_TRUE(t.l(u"var"_qs));
    t.skip(1);
    // A number too long for a text field is cut like any text: 12345 becomes 1234 in width 4.
    EXPECT_EQ(t.s(u"kod"_qs), u"1234"_qs);
    // Day 42370 is 1 January 2016; 60 days on, past the 31 of January and the 29 of February,
    // comes 1 March.
    EXPECT_EQ(t.d(u"tarih"_qs), QDate(2016, 3, 1)) << "a day number in a date column";
    EXPECT_FALSE(t.l(u"var"_qs));

    // The last argument keeps empty rows, so all four count. The one before it is the first row to
    // read: starting at 1 leaves two filled rows.
    EXPECT_EQ(kp::sheetToCursor(s, schema, 0, true).value()->reccount(), 4);
    EXPECT_EQ(kp::sheetToCursor(s, schema, 1).value()->reccount(), 2);

    kp::Sheet big;
    big.set(0, 0, Value(u"x"));
    // Eight digits do not fit a number field of width 4. Unlike a text, a number is not cut: the
    // conversion fails, and the message counts rows from 1, so index 1 is "Satır 2".
    big.set(1, 0, Value(12345678.0));
    auto refused = kp::sheetToCursor(big, {{u"n"_qs, 'N', 4, 0}});
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().startsWith(u"Satır 2 alınamadı"_qs)) << refused.message().toStdString();
}

// Numbers of any magnitude in an imported sheet keep their full text: in a text column, and as the
// type a column of them gets.
TEST(SheetTable, HugeAndTinyImportedNumbersKeepTheirText) {
    kp::Sheet s;
    s.rows = {
        {u"Kod", u"Tutar", u"Oran"},
        {Value(1e64), Value(1e300), Value(1e-70)},
        {Value(u"A-1"), Value(2.5), Value(0.25)},
    };
    auto c = kp::sheetToCursor(s, {{u"kod"_qs, 'C', 80, 0}}, 1);
    ASSERT_TRUE(c.ok()) << c.message().toStdString();
    (*c)->goTop();
    // 1e64 is a 1 and 64 zeros, written out with neither an exponent nor the stray digits of its
    // binary value.
    EXPECT_EQ((*c)->s(u"kod"_qs), u"1"_qs + QString(64, u'0'));

    auto inferred = kp::sheetToCursor(s);
    ASSERT_TRUE(inferred.ok()) << inferred.message().toStdString();
    kp::Table& t = **inferred;
    // One number and one text in the same column make it a text column.
    EXPECT_EQ(t.field(0).type, 'C');
    EXPECT_EQ(t.field(1).type, 'M') << "301 digits do not fit a number field";
    EXPECT_EQ(t.field(2).type, 'N');
    t.goTop();
    EXPECT_EQ(t.s(u"kod"_qs), u"1"_qs + QString(64, u'0'));
    EXPECT_EQ(t.memo(u"tutar"_qs), u"1"_qs + QString(300, u'0'));
    // 1e-70 is far smaller than the decimals of the field can show, so it reads as 0, while 0.25
    // in the next row is kept.
    EXPECT_EQ(t.n(u"oran"_qs), 0);
    t.skip(1);
    EXPECT_EQ(t.memo(u"tutar"_qs), u"2.5"_qs);
    EXPECT_EQ(t.n(u"oran"_qs), 0.25);
}

// The topic import: an Excel 5.0/95 sheet, column A the code and B the name, into a cursor of
// short text fields.
TEST(SheetTable, TopicsFromAnExcel95Sheet) {
    auto s = kp::readSheet(kt::sourcePath(u"tests/platform/sheet/data/ogrenciler_95.xls"_qs), u"Konular"_qs);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    // The schema has more fields than the sheet has columns; those past the last column stay
    // empty.
    auto c = kp::sheetToCursor(*s, {{u"kod"_qs, 'C', 4, 0}, {u"ad"_qs, 'C', 40, 0},
                                    {u"derskod"_qs, 'C', 2, 0}, {u"dersadi"_qs, 'C', 20, 0}});
    ASSERT_TRUE(c.ok());
    kp::Table& t = **c;
    ASSERT_EQ(t.reccount(), 2);
    t.goTop();
    EXPECT_EQ(t.c(u"kod"_qs), u"0001"_qs);
    EXPECT_EQ(t.s(u"ad"_qs), u"Sayılar"_qs);
    t.skip(1);
    EXPECT_EQ(t.s(u"kod"_qs), u"2"_qs);
    EXPECT_EQ(t.s(u"ad"_qs), u"Kümeler ve İşlemler"_qs);
    EXPECT_EQ(t.s(u"derskod"_qs), QString());
}
