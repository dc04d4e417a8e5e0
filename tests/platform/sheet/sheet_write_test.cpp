// Writing .xlsx workbooks: values and types survive our own reader and openpyxl.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/sheet/sheet.h"
#include "value_print.h"

using kp::Value;

namespace {

kp::Sheet sampleSheet() {
    kp::Sheet s;
    s.name = u"Öğrenci Listesi"_qs;
    // The cells are chosen for what a writer can get wrong: a text that looks like a formula, a
    // line break with quotes, a null between values and a row without cells. In the last row,
    // _x0041_ is how the format escapes a character, so as plain text it has to be escaped itself
    // or it would read back as "A"; \x01 may not stand in XML as it is.
    s.rows = {
        {u"no", u"adisoyadi", u"kayittar", u"borc", u"aktif", u"not"},
        {Value(101), u"Şükrü Çağlayan", QDate(2013, 9, 16), Value(1250.5), Value(true), u"=1+2"},
        {Value(102), u"İlknur Öztürk", QDate(2014, 1, 3), Value(0), Value(false), Value()},
        {Value(-3), u"ığüşöç ĞÜŞİÖÇ", Value(), Value(-7.25), Value(true), u"iki\nsatır; \"tırnak\""},
        {},  // an empty row
        {Value(), Value(), Value(), Value(), Value(), u"alt_x0041_çizgi \x01"},
    };
    return s;
}

}  // namespace

TEST(SheetWrite, ReadsBackWithTheSameValuesAndTypes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"liste.xlsx"_qs);
    kp::Sheet second;
    second.name = u"Öğrenci Listesi"_qs;  // a second sheet of the same name gets another one
    // Only D3 is set, so the cells before it have to be skipped without moving it.
    second.set(2, 3, Value(u"Ç"));
    ASSERT_TRUE(kp::writeXlsx(path, {sampleSheet(), second}).ok());

    auto wb = kp::readWorkbook(path);
    ASSERT_TRUE(wb.ok()) << wb.message().toStdString();
    ASSERT_EQ(wb->sheetCount(), 2);
    EXPECT_EQ(wb->sheets[0].name, u"Öğrenci Listesi"_qs);
    // Two sheets of one workbook may not share a name. Only the difference is checked, not how the
    // new name is formed.
    EXPECT_NE(wb->sheets[1].name, wb->sheets[0].name);
    const kp::Sheet expected = sampleSheet();
    const kp::Sheet& got = wb->sheets[0];
    // Six rows: the empty one in the middle has to keep its place, or the last row would move up.
    ASSERT_EQ(got.rowCount(), expected.rowCount());
    // cell() is also asked for columns past the end of short rows, such as those of the empty row.
    // The type is compared apart from the value, so a failure tells which of them changed.
    for (int r = 0; r < expected.rowCount(); ++r)
        for (int c = 0; c < expected.columnCount(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            EXPECT_EQ(got.cell(r, c).type(), expected.cell(r, c).type());
            EXPECT_EQ(got.cell(r, c), expected.cell(r, c));
        }
    EXPECT_EQ(wb->sheets[1].cell(2, 3), Value(u"Ç"));
    // Sheet names are found without regard to case, Turkish letters included.
    EXPECT_EQ(kp::readSheet(path, u"öğrenci listesi"_qs)->cell(1, 1), Value(u"Şükrü Çağlayan"));
    EXPECT_FALSE(kp::readSheet(path, 5).ok());
    // The message gives the sheet asked for and the bare file name, not the whole path.
    EXPECT_EQ(kp::readSheet(path, u"Yok"_qs).message(), u"Sayfa bulunamadı: Yok (liste.xlsx)"_qs);
}

TEST(SheetWrite, OpenpyxlSeesTypesDateFormatAndBoldHeader) {
    // A missing Python or openpyxl fails this test and does not skip it, unlike the LibreOffice
    // test below.
    const QString python = u"/usr/bin/python3"_qs;
    if (!QFile::exists(python)) FAIL() << "/usr/bin/python3 yok: bash scripts/setup.sh kurar";
    QProcess probe;
    // The import is tried on its own first, so a missing module is not mistaken for an error in
    // the script.
    probe.start(python, {u"-c"_qs, u"import openpyxl"_qs});
    probe.waitForFinished(30000);
    if (probe.exitCode() != 0) FAIL() << "openpyxl yok: bash scripts/setup.sh kurar";

    QTemporaryDir dir;
    const QString path = dir.filePath(u"liste.xlsx"_qs);
    kp::SheetWriteOptions options;
    // One entry for each column from the left: none for no, two for borc, and -1 for the text and
    // date columns, which get no fixed number of decimals.
    options.decimals = {0, -1, -1, 2};
    ASSERT_TRUE(kp::writeXlsx(path, sampleSheet(), options).ok());

    // The script prints every cell of the first four rows as a pair of kind and value. It asks for
    // bool before int because a Python bool is also an int, and True would otherwise come out as a
    // number.
    const char* script = R"(
import json, sys, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = []
for row in ws.iter_rows(min_row=1, max_row=4, max_col=6):
    out = []
    for c in row:
        v = c.value
        if isinstance(v, datetime.datetime): v = ["date", v.date().isoformat()]
        elif isinstance(v, bool): v = ["bool", v]
        elif isinstance(v, (int, float)): v = ["number", v]
        elif v is None: v = ["null", None]
        else: v = ["text", v]
        out.append(v)
    cells.append(out)
print(json.dumps({"title": ws.title, "cells": cells, "bold": ws["A1"].font.b,
                  "bodyBold": bool(ws["A2"].font.b), "dateFormat": ws["C2"].number_format,
                  "moneyFormat": ws["D2"].number_format,
                  "width": ws.column_dimensions["B"].width, "freeze": ws.freeze_panes}))
)";
    QProcess p;
    // With -c the first argument after the script is sys.argv[1], here the path of the workbook.
    p.start(python, {u"-c"_qs, QString::fromUtf8(script), path});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_EQ(o[u"title"].toString(), u"Öğrenci Listesi"_qs);
    EXPECT_TRUE(o[u"bold"].toBool());
    EXPECT_FALSE(o[u"bodyBold"].toBool());
    EXPECT_EQ(o[u"dateFormat"].toString(), u"dd/mm/yyyy"_qs);
    EXPECT_EQ(o[u"moneyFormat"].toString(), u"0.00"_qs);
    EXPECT_GE(o[u"width"].toDouble(), 14.0);  // "ığüşöç ĞÜŞİÖÇ" fits
    // Freezing at A2 keeps the row above it, the header, in view.
    EXPECT_EQ(o[u"freeze"].toString(), u"A2"_qs);
    const QJsonArray rows = o[u"cells"].toArray();
    // Indexes count from 0 with the header as row 0, so cell(1, 0) is A2. Element 0 of a cell is
    // its kind, element 1 its value.
    auto cell = [&](int r, int c) { return rows[r].toArray()[c].toArray(); };
    auto kind = [&](int r, int c) { return cell(r, c)[0].toString(); };
    EXPECT_EQ(cell(1, 1)[1].toString(), u"Şükrü Çağlayan"_qs);
    EXPECT_EQ(kind(1, 0), u"number"_qs);
    EXPECT_EQ(cell(1, 0)[1].toDouble(), 101);
    EXPECT_EQ(kind(1, 2), u"date"_qs);
    EXPECT_EQ(cell(1, 2)[1].toString(), u"2013-09-16"_qs);
    EXPECT_EQ(cell(1, 3)[1].toDouble(), 1250.5);
    EXPECT_EQ(kind(1, 4), u"bool"_qs);
    EXPECT_TRUE(cell(1, 4)[1].toBool());
    EXPECT_EQ(kind(1, 5), u"text"_qs) << "a text starting with = is no formula";
    EXPECT_EQ(cell(1, 5)[1].toString(), u"=1+2"_qs);
    EXPECT_EQ(kind(2, 5), u"null"_qs);
    EXPECT_EQ(kind(3, 2), u"null"_qs);
    EXPECT_EQ(cell(3, 5)[1].toString(), u"iki\nsatır; \"tırnak\""_qs);
}

TEST(SheetWrite, FailureKeepsTheOldFileAndNamesTheFile) {
    QTemporaryDir dir;
    // Neither folder in this path exists, and the writer does not create them.
    const QString path = dir.filePath(u"yok/klasör/liste.xlsx"_qs);
    const kp::Status st = kp::writeXlsx(path, sampleSheet());
    EXPECT_FALSE(st.ok());
    EXPECT_TRUE(st.message().startsWith(u"Dosya yazılamadı: liste.xlsx"_qs)) << st.message().toStdString();

    // Replacing a file: the new content, no temporary files left behind.
    const QString target = dir.filePath(u"liste.xlsx"_qs);
    // The old content is no workbook, so a successful read afterwards proves that it was replaced.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    ASSERT_TRUE(kp::writeXlsx(target, sampleSheet()).ok());
    EXPECT_TRUE(kp::readWorkbook(target).ok());
    // Hidden files are listed too, since a temporary file may have a name starting with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"liste.xlsx"_qs});
}

TEST(SheetWrite, LongTextIsCutToTheCellLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"uzun.xlsx"_qs);
    kp::Sheet s;
    s.set(0, 0, Value(QString(40000, u'ş')));
    ASSERT_TRUE(kp::writeXlsx(path, s).ok());
    auto back = kp::readSheet(path);
    ASSERT_TRUE(back.ok());
    const QString text = back->cell(0, 0).toText();
    // A cell holds at most 32767 characters. The lower bound also allows a cut counted in UTF-8
    // bytes: ş takes two, which gives 32767 / 2 = 16383 letters.
    EXPECT_GT(text.size(), 16000);
    EXPECT_LE(text.size(), 32767);
    // The text that is left must be whole letters, with nothing broken or added at the cut.
    EXPECT_EQ(text, QString(text.size(), u'ş'));
}

TEST(SheetWrite, XlsxName) {
    // An .xls ending is replaced in any case and .xlsx is left alone. Another ending is taken as
    // part of the name, so 10.A becomes 10.A.xlsx, and a dot at the end is not doubled.
    const std::pair<const char*, const char*> cases[] = {
        {"Öğrenciler.xls", "Öğrenciler.xlsx"}, {"/tmp/a/liste.XLS", "/tmp/a/liste.xlsx"},
        {"liste.xlsx", "liste.xlsx"},          {"kitap1", "kitap1.xlsx"},
        {"10.A", "10.A.xlsx"},                 {"liste.", "liste.xlsx"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(kp::xlsxName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// An export asked for as ".xls" is written as ".xlsx": the dialog offers that name from the
// start, hands back the name written, and the message after writing names the file.
TEST(SheetWrite, SaveDialogOffersAndTellsTheXlsxName) {
    kp::ScriptedDialogs d;
    kp::setDialogs(&d);
    // The scripted answers are used up in order: the first call gets a name, the second an empty
    // one, which stands for cancelling.
    d.files = {u"/tmp/a/bb.xls"_qs, QString()};
    // Both sides are changed: the suggested bb.xls is offered as bb.xlsx, and the .xls name
    // answered comes back as .xlsx.
    EXPECT_EQ(kp::askXlsxFile(u"Excel dosya adı"_qs, u"bb.xls"_qs), u"/tmp/a/bb.xlsx"_qs);
    ASSERT_EQ(d.calls.size(), 1);
    EXPECT_EQ(d.calls[0].kind, u"saveFile"_qs);
    EXPECT_EQ(d.calls[0].suggested, u"bb.xlsx"_qs);
    EXPECT_TRUE(kp::askXlsxFile(u"Excel dosya adı"_qs).isEmpty());  // cancelled
    // Without a suggested name nothing is offered, not a bare ".xlsx".
    EXPECT_TRUE(d.calls[1].suggested.isEmpty());

    QTemporaryDir dir;
    const QString file = dir.filePath(u"bb.xlsx"_qs);
    kp::Sheet s;
    s.set(0, 0, kp::Value(u"ad"_qs));
    // The result tells the caller whether the file was written, so one call both reports and
    // decides.
    EXPECT_TRUE(kp::tellXlsxWritten(kp::writeXlsx(file, s), file));
    EXPECT_EQ(d.lastText(), u"Excel dosyası kaydedildi: "_qs + QDir::toNativeSeparators(file));
    EXPECT_EQ(d.calls.last().timeout, 3);
    // A failure is the caller's to show: nothing is said here.
    const int before = int(d.calls.size());
    EXPECT_FALSE(kp::tellXlsxWritten(kp::Status::error(u"yazılamadı"_qs), file));
    EXPECT_EQ(int(d.calls.size()), before);
    // d is a local object, so the global pointer to it has to be taken back before it goes out of
    // scope.
    kp::setDialogs(nullptr);
}

TEST(SheetWrite, ColumnLetters) {
    // The letters count in base 26 without a zero: 25 is Z, 26 starts again at AA, and 51 = 26 +
    // 25 is AZ. 16383 is the last column an .xlsx sheet can have.
    EXPECT_EQ(kp::columnLetters(0), u"A"_qs);
    EXPECT_EQ(kp::columnLetters(25), u"Z"_qs);
    EXPECT_EQ(kp::columnLetters(26), u"AA"_qs);
    EXPECT_EQ(kp::columnLetters(51), u"AZ"_qs);
    EXPECT_EQ(kp::columnLetters(16383), u"XFD"_qs);
}

TEST(SheetWrite, FarCellsBeyondTheOldSheetSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"genis.xlsx"_qs);
    kp::Sheet s;
    // An .xls sheet ends at 65536 rows and 256 columns; this cell lies past both. The counts below
    // are the highest index plus one, though only one cell is filled.
    s.set(70000, 300, Value(u"uzak"));
    ASSERT_TRUE(kp::writeXlsx(path, s, {0, {}}).ok());
    auto back = kp::readSheet(path);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->rowCount(), 70001);
    EXPECT_EQ(back->cell(70000, 300), Value(u"uzak"));
    EXPECT_EQ(back->columnCount(), 301);
}

// LibreOffice, where it is installed, opens the workbook and shows the values as an office would.
TEST(SheetWrite, LibreOfficeShowsTheValues) {
    const QString soffice = u"/usr/bin/soffice"_qs;
    if (!QFile::exists(soffice)) GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(u"liste.xlsx"_qs);
    kp::SheetWriteOptions options;
    options.decimals = {0, -1, -1, 2};
    ASSERT_TRUE(kp::writeXlsx(path, sampleSheet(), options).ok());
    QProcess p;
    // The profile is put in the temporary folder, so the run neither touches the user's own
    // settings nor meets an office that is already open. In the filter options 59 and 34 are the
    // character codes of the semicolon and the quote.
    p.start(soffice, {u"-env:UserInstallation=file://"_qs + dir.filePath(u"profil"_qs), u"--headless"_qs,
                      u"--convert-to"_qs, u"csv:Text - txt - csv (StarCalc):59,34,76,1"_qs, u"--outdir"_qs,
                      dir.path(), path});
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(dir.filePath(u"liste.csv"_qs));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(u'\n');
    // Only the first three lines are compared: the fourth row has a text with a line break, which
    // the plain split at line ends would tear apart.
    ASSERT_GE(lines.size(), 4);
    // Texts come quoted, numbers, dates and logicals as their cells show them.
    EXPECT_EQ(lines[0].trimmed(), u"\"no\";\"adisoyadi\";\"kayittar\";\"borc\";\"aktif\";\"not\""_qs);
    // 1250.5 shows as 1250.50 because of the two decimals asked for above, and the date in the
    // day-first format of its cell.
    EXPECT_EQ(lines[1].trimmed(), u"101;\"Şükrü Çağlayan\";16/09/2013;1250.50;TRUE;\"=1+2\""_qs);
    EXPECT_EQ(lines[2].trimmed(), u"102;\"İlknur Öztürk\";03/01/2014;0.00;FALSE;"_qs);
}

// Dates Excel cannot hold are not dropped: they are written as their text, and the success says
// how many were; other dates stay date cells.
TEST(SheetWrite, DatesBefore1900AreWrittenAsTextWithAMessage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tarihler.xlsx"_qs);
    kp::Sheet s;
    // 31 December 1899 is the last day outside the range, one day before the first date that can
    // be a date cell.
    s.rows = {{u"ad", u"dtarih"},
              {u"Dede", QDate(1899, 12, 31)},
              {u"Ata", QDate(1881, 5, 19)},
              {u"Torun", QDate(2005, 3, 1)}};
    const kp::Status st = kp::writeXlsx(path, s);
    ASSERT_TRUE(st.ok());
    // The status is a success and still carries a message, so a caller that looks only at ok()
    // would not learn of the two dates.
    EXPECT_EQ(st.message(), u"tarihler.xlsx: 2 tarih Excel'in gösterebildiği aralıkta (1900-9999) olmadığı için metin olarak yazıldı."_qs);
    auto back = kp::readSheet(path);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_EQ(back->cell(1, 1), Value(u"31/12/1899"_qs));
    EXPECT_EQ(back->cell(2, 1), Value(u"19/05/1881"_qs));
    EXPECT_EQ(back->cell(3, 1), Value(QDate(2005, 3, 1)));

    // Only the header is kept and one date within the range added: with nothing turned into text,
    // the success has no message.
    s.rows.resize(1);
    s.rows.push_back({u"Torun", QDate(2005, 3, 1)});
    const kp::Status plain = kp::writeXlsx(path, s);
    EXPECT_TRUE(plain.ok());
    EXPECT_TRUE(plain.message().isEmpty());
}
