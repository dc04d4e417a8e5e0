// Tables written here must open in python3-dbf (a real, independent xBase implementation) with the
// same values, and its Visual FoxPro tables with memos must open here.
#include <gtest/gtest.h>

#include <QProcess>

#include "common/fixture.h"
#include "platform/table.h"
#include "platform/text.h"

using namespace kp;

namespace {

// An absolute path, so the PATH of the shell that starts the tests does not decide which
// interpreter runs.
const char* kPython = "/usr/bin/python3";

// Tries the import in a real interpreter. A missing interpreter or more than 20 seconds makes
// waitForFinished() return false, a crash shows in exitStatus(), and a failed import ends python
// with exit code 1, so each of these counts as not available.
bool havePythonDbf() {
    QProcess p;
    p.start(QString::fromLatin1(kPython), {"-c", "import dbf"});
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs a python script; returns its standard output (UTF-8), failing the test on an error.
QString runPython(const QString& script, const QStringList& args = {}) {
    QProcess p;
    // Python puts what follows the -c script into sys.argv from index 1, which is why the scripts
    // below take the table's path from sys.argv[1].
    p.start(QString::fromLatin1(kPython), QStringList{"-c", script} + args);
    // EXPECT and not ASSERT: a fatal assertion returns without a value and so cannot stand in a
    // function that returns a QString. The caller therefore goes on after a failure, with whatever
    // output there was.
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Standard error carries python's traceback, so a script that raises shows its reason in the
    // test's message.
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class DbfPython : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so a machine without the
        // module reports a failed test and not a skipped or passing one.
        if (!havePythonDbf()) FAIL() << "python3-dbf yok: bash scripts/setup.sh kurar";
    }
};

}  // namespace

TEST_F(DbfPython, TableWrittenHereReadsTheSameInPythonDbf) {
    auto r = Table::create(path("ogr.dbf"),
                           {{"adisoyadi", 'C', 25}, {"tutar", 'N', 10, 2}, {"adet", 'N', 4}, {"tarih", 'D'},
                            {"aktif", 'L'}, {"notlar", 'M'}});
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    auto t = r.value();
    ASSERT_TRUE(t->append({{"adisoyadi", u"Şule Çağlayan İğdır"_qs}, {"tutar", 950.5}, {"adet", 12},
                           {"tarih", QDate(2013, 12, 21)}, {"aktif", true},
                           {"notlar", u"Öğrenci görüşmesi: ılık, İyi.\nİkinci satır ĞÜŞİÖÇ"_qs}}));
    // The column keeps two decimals, so -3.125 is stored as -3.13, the half going away from zero.
    // adet and tarih are left out and stay blank, which python reports as None.
    ASSERT_TRUE(t->append({{"adisoyadi", u"Ali"_qs}, {"tutar", -3.125}, {"aktif", false}}));
    ASSERT_TRUE(t->append({{"adisoyadi", u"Silinen"_qs}}));
    // append() leaves the new record current, so this marks "Silinen". The record stays in the
    // file with its mark: python still counts three records and sees this one as deleted.
    ASSERT_TRUE(t->deleteRecord());
    // Record numbers start at 1, so this is the record of "Ali".
    t->go(2);
    ASSERT_TRUE(t->replace("notlar", QString(3000, u'ş')));  // a memo of many blocks
    t->close();

    // The first line printed describes the table and each record adds one more. repr() writes the
    // newline inside the first memo as \n, which keeps that record on a single line, and the
    // 3000-character memo is cut down to its length and first two letters.
    const QString out = runPython(QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
print(t.codepage.name, t.field_names, len(t), t.last_update)
for rec in t:
    print(repr((dbf.is_deleted(rec), rec.adisoyadi.rstrip(), rec.tutar, rec.adet, rec.tarih, rec.aktif,
                rec.notlar if len(rec.notlar) < 100 else ('long', len(rec.notlar), rec.notlar[:2]))))
)PY"),
                                  {path("ogr.dbf")});
    const QStringList lines = out.trimmed().split(u'\n');
    // Fatal, because the checks below index the four lines directly.
    ASSERT_EQ(lines.size(), 4) << out.toStdString();
    // The last update is the day of the fixture's fixed clock, 21 December 2013, and not the day
    // the test runs.
    EXPECT_EQ(lines[0].toStdString(), "cp1254 ['adisoyadi', 'tutar', 'adet', 'tarih', 'aktif', 'notlar'] 3 2013-12-21");
    EXPECT_EQ(lines[1].toStdString(), u"(False, 'Şule Çağlayan İğdır', 950.5, 12, datetime.date(2013, 12, 21), True, "
                        u"'Öğrenci görüşmesi: ılık, İyi.\\nİkinci satır ĞÜŞİÖÇ')"_qs.toStdString());
    // aktif was written as false here and reads as False, while in the next record it was never
    // given and reads as None: a blank logical is told apart from a false one.
    EXPECT_EQ(lines[2].toStdString(), u"(False, 'Ali', -3.13, None, None, False, ('long', 3000, 'şş'))"_qs.toStdString());
    EXPECT_EQ(lines[3].toStdString(), u"(True, 'Silinen', None, None, None, None, '')"_qs.toStdString());
}

TEST_F(DbfPython, VfpTableWrittenByPythonDbfReadsTheSameHere) {
    runPython(QStringLiteral(R"PY(
import dbf, sys, datetime
t = dbf.Table(sys.argv[1], 'ad C(20); tutar N(12,3); tarih D; evet L; aciklama M',
              dbf_type='vfp', codepage='cp1254')
t.open(dbf.READ_WRITE)
t.append(('Ümit Işık', 1234.567, datetime.date(2016, 3, 5), True, 'Çalışkan öğrenci; İzmir'))
t.append(('Oya', -0.5, None, False, None))
t.append(('Büyük not', 0, None, None, 'x' * 5000))
t.close()
)PY"),
              {path("py.dbf")});
    auto r = Table::open(path("py.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    Table& t = *r.value();
    ASSERT_EQ(t.reccount(), 3);
    ASSERT_EQ(t.fieldCount(), 5);
    // Fields are counted from 0, unlike records, so field(1) is tutar, the second column.
    EXPECT_EQ(t.field(1).type, 'N');
    EXPECT_EQ(t.field(1).width, 12);
    EXPECT_EQ(t.field(1).decimals, 3);
    EXPECT_EQ(t.s("ad"), u"Ümit Işık"_qs);
    // Compared as a Decimal, so the three decimals must match exactly and not just to within a
    // double's error.
    EXPECT_EQ(t.dec("tutar"), Decimal::parse("1234.567"));
    EXPECT_EQ(t.d("tarih"), QDate(2016, 3, 5));
    EXPECT_TRUE(t.l("evet"));
    EXPECT_EQ(t.memo("aciklama"), u"Çalışkan öğrenci; İzmir"_qs);
    t.skip();
    EXPECT_EQ(t.s("ad"), u"Oya"_qs);
    EXPECT_EQ(t.n("tutar"), -0.5);
    // The None given by python for the date arrives as an invalid QDate, and the None memo below
    // as an empty text.
    EXPECT_FALSE(t.d("tarih").isValid());
    EXPECT_FALSE(t.l("evet"));
    EXPECT_EQ(t.memo("aciklama"), QString());
    t.skip();
    EXPECT_EQ(t.memo("aciklama"), QString(5000, u'x'));

    // Writing into python's table (its 128-byte memo blocks) keeps it readable there.
    ASSERT_TRUE(t.replace("aciklama", u"Değişti ğ"_qs));
    // tutar, tarih and evet are left out; only the name and the memo are read back.
    ASSERT_TRUE(t.append({{"ad", u"Yeni Şeyma"_qs}, {"aciklama", u"yeni memo"_qs}}));
    t.close();
    const QString out = runPython(QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
for rec in t:
    print(rec.ad.strip() + '|' + rec.aciklama[:20])
)PY"),
                                  {path("py.dbf")});
    // The script prints the first 20 characters of a memo, so "Çalışkan öğrenci; İzmir" ends at
    // "İz". The output is not trimmed here, hence the final newline.
    EXPECT_EQ(out.toStdString(), u"Ümit Işık|Çalışkan öğrenci; İz\nOya|\nBüyük not|Değişti ğ\nYeni Şeyma|yeni memo\n"_qs.toStdString());
}

TEST_F(DbfPython, PackedAndZappedTablesStayReadableThere) {
    auto r = Table::create(path("paket.dbf"), {{"ad", 'C', 10}, {"notu", 'M'}});
    ASSERT_TRUE(r.ok());
    Table& t = *r.value();
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(t.append({{"ad", QStringLiteral("satır%1").arg(i)}, {"notu", QStringLiteral("not %1 ğ").arg(i)}}));
    // Deleting only marks a record and moves nothing, so 4 still names "satır4" after record 2 is
    // marked.
    for (int rec : {2, 4}) {
        t.go(rec);
        ASSERT_TRUE(t.deleteRecord());
    }
    // Packing drops records 2 and 4 and closes the gaps. Each remaining record must keep its own
    // memo, which is why the memo texts carry the record's number.
    ASSERT_TRUE(t.pack());
    // Run twice below while the table is still open here, so the results of pack(), zap() and
    // append() must already be in the files when python reads them.
    const QString script = QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
print(len(t), [(r.ad.strip(), r.notu) for r in t])
)PY");
    EXPECT_EQ(runPython(script, {path("paket.dbf")}).trimmed().toStdString(),
              u"3 [('satır1', 'not 1 ğ'), ('satır3', 'not 3 ğ'), ('satır5', 'not 5 ğ')]"_qs.toStdString());
    ASSERT_TRUE(t.zap());
    ASSERT_TRUE(t.append({{"ad", "yeni"}, {"notu", "yeni not"}}));
    EXPECT_EQ(runPython(script, {path("paket.dbf")}).trimmed().toStdString(), "1 [('yeni', 'yeni not')]");
}

TEST_F(DbfPython, VfpTableWithNullableFieldsKeepsItsHiddenNullFlags) {
    runPython(QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1], 'ad C(10) null; puan N(5,1) null; notu M null', dbf_type='vfp', codepage='cp1254')
t.open(dbf.READ_WRITE)
t.append(('Işıl', None, None))
t.append(('Gül', 2.5, 'not ğ'))
t.close()
)PY"),
              {path("bos.dbf")});
    auto r = Table::open(path("bos.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    Table& t = *r.value();
    ASSERT_EQ(t.fieldCount(), 3);  // the _NullFlags system field is not a column
    EXPECT_EQ(t.s("ad"), u"Işıl"_qs);
    t.skip();
    EXPECT_EQ(t.n("puan"), 2.5);
    EXPECT_EQ(t.memo("notu"), u"not ğ"_qs);
    // The column has one decimal, so 3.25 is stored as 3.3.
    ASSERT_TRUE(t.replace("puan", 3.25));
    ASSERT_TRUE(t.append({{"ad", u"Şen"_qs}, {"puan", 1}, {"notu", u"yeni"_qs}}));
    t.close();
    // The null puan of "Işıl" must still read as None after the other records were changed, while
    // its null memo reads as an empty text.
    EXPECT_EQ(runPython(QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
print([(r.ad.strip(), r.puan, r.notu) for r in t])
)PY"),
                        {path("bos.dbf")})
                  .trimmed()
                  .toStdString(),
              u"[('Işıl', None, ''), ('Gül', 3.3, 'not ğ'), ('Şen', 1.0, 'yeni')]"_qs.toStdString());
}

// Visual FoxPro's binary fields (I, Y, B, T) written by python3-dbf read the same here, and what
// is written here reads the same there; a value written over a null clears its null flag.
TEST_F(DbfPython, VfpBinaryFieldsAndNullFlagsRoundTrip) {
    runPython(QStringLiteral(R"PY(
import dbf, sys, datetime
t = dbf.Table(sys.argv[1], 'i I; y Y; b B; t T; puan N(5,1) null', dbf_type='vfp', codepage='cp1254')
t.open(dbf.READ_WRITE)
t.append((-5, 12.5, 2.5, datetime.datetime(2013, 12, 21, 9, 5, 30), None))
t.append((7, 0, -1.25, None, 2.5))
t.close()
)PY"),
              {path("ikili.dbf")});
    auto r = Table::open(path("ikili.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    Table& t = *r.value();
    EXPECT_EQ(t.n("i"), -5);
    EXPECT_EQ(t.dec("y"), Decimal::parse("12.5"));
    EXPECT_EQ(t.n("b"), 2.5);
    // A date with time is given as text in day/month/year order, with a 24-hour clock.
    EXPECT_EQ(t.c("t"), u"21/12/2013 09:05:30"_qs);
    // The amount is the largest that a signed 64-bit count of ten-thousandths can hold. It is
    // passed as text because a double cannot carry its 19 digits.
    ASSERT_TRUE(t.replace({{"puan", 3.5}, {"y", "922337203685477.5807"}}));  // over a null
    t.skip();
    EXPECT_EQ(t.n("i"), 7);
    EXPECT_EQ(t.c("t"), QString());
    // "01/02/2014" is read with the day first and comes back as 1 February. The empty Value() puts
    // a null into puan, which held 2.5, so python prints None for it.
    ASSERT_TRUE(t.replace({{"i", -2147483647}, {"b", 1e300}, {"t", "01/02/2014 23:59:58"}, {"puan", Value()}}));
    // A plain date stored in the date-time field gets the time 00:00:00.
    ASSERT_TRUE(t.append({{"i", 1}, {"y", "-0.0001"}, {"t", QDate(2014, 3, 4)}}));
    t.close();
    EXPECT_EQ(runPython(QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
for r in t:
    print(r.i, r.y, r.b, r.t, r.puan)
)PY"),
                        {path("ikili.dbf")})
                  .trimmed()
                  .toStdString(),
              "-5 922337203685477.5807 2.5 2013-12-21 09:05:30 3.5\n"
              "-2147483647 0.0000 1e+300 2014-02-01 23:59:58 None\n"
              "1 -0.0001 0.0 2014-03-04 00:00:00 None");  // a blank number reads as None there
}
