// Reading workbooks: fixtures written by real spreadsheet programs, and files that must be refused.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/sheet/sheet.h"
#include "value_print.h"

using kp::Value;

namespace {

QString fixture(const QString& name) {
    return kt::sourcePath(QStringLiteral("tests/platform/sheet/data/") + name);
}

// The student sheet of the fixtures, as every reader must give it.
void expectStudentSheet(const kp::Workbook& wb) {
    ASSERT_EQ(wb.sheetNames(), QStringList({u"Öğrenciler"_qs, u"Konular"_qs}));
    const kp::Sheet& s = wb.sheets[0];
    ASSERT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.columnCount(), 6);
    EXPECT_EQ(s.cell(0, 1), Value(u"adisoyadi"));
    EXPECT_EQ(s.cell(1, 0), Value(101));
    EXPECT_EQ(s.cell(1, 1), Value(u"Şükrü Çağlayan"));
    EXPECT_EQ(s.cell(1, 3), Value(QDate(2013, 9, 16)));
    EXPECT_EQ(s.cell(1, 4), Value(1250.5));
    EXPECT_EQ(s.cell(2, 1), Value(u"İlknur Öztürk"));
    EXPECT_EQ(s.cell(2, 4), Value(0));
    EXPECT_EQ(s.cell(3, 1), Value(u"ığüşöç ĞÜŞİÖÇ"));
    EXPECT_TRUE(s.cell(3, 2).isNull()) << "the empty cell";
    EXPECT_EQ(s.cell(3, 3), Value(QDate(2000, 2, 29)));
    EXPECT_EQ(s.cell(3, 4), Value(-7.25));
    EXPECT_TRUE(s.cell(9, 9).isNull());
    const kp::Sheet& k = wb.sheets[1];
    EXPECT_EQ(k.cell(0, 0), Value(u"0001"));
    EXPECT_EQ(k.cell(1, 0), Value(2));
    EXPECT_EQ(k.cell(1, 1), Value(u"Kümeler ve İşlemler"));
}

}  // namespace

TEST(SheetRead, FixturesOfRealSpreadsheetPrograms) {
    for (const char* name : {"ogrenciler_97.xls", "ogrenciler_95.xls", "ogrenciler.xlsx"}) {
        SCOPED_TRACE(name);
        auto wb = kp::readWorkbook(fixture(QString::fromLatin1(name)));
        ASSERT_TRUE(wb.ok()) << wb.message().toStdString();
        expectStudentSheet(*wb);
    }
}
