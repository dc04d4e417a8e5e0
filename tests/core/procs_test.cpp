// Shared procedures: text, dates, photos, branch and place look-ups, the default optical layout and
// the record stamp.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "core/programenv.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

using namespace kc;
using kp::Value;

namespace {

// Adds a fixed institution name, which okulbak() falls back on, and a photo folder to the reset
// context and the 2014 year.
class Procs : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        resetContext();
        kp::vars().clear();
        ctx().ak_yil = 2014;
        ctx().ak_kurum = QStringLiteral("DENEME DERSHANESİ");
        QDir(folder()).mkpath(QStringLiteral("varlodata"));
        QDir(folder()).mkpath(QStringLiteral("2014"));
        QDir(folder()).mkpath(QStringLiteral("fotograflar"));
    }
    // Tests pass the address of a local generator to setRandomSource(). That object is gone once
    // the test body ends, so the pointer is cleared here before anything else can draw from it.
    void TearDown() override {
        setRandomSource(nullptr);
        ProgramFolderTest::TearDown();
    }
    // Creates a one-byte file, enough for procedures that only look for its existence. QFile does
    // not create directories, so the folder in the path must already be there.
    void touch(const QString& relative) {
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // A cursor shaped like the student rows that photo procedures read.
    kp::Table* studentRow(const QString& no, const QString& id, const QString& name) {
        auto t = kp::Table::cursor({{"no", 'C', 10}, {"ogkimno", 'C', 11}, {"adisoyadi", 'C', 25}});
        EXPECT_TRUE(t->append({{"no", Value(no)}, {"ogkimno", Value(id)}, {"adisoyadi", Value(name)}}));
        // put() also selects the cursor, and that is how RESIMBUL(), called without arguments,
        // finds this row.
        return kp::ws().put(QStringLiteral("liste"), t);
    }
};

}  // namespace

// Outer blanks go first, then Turkish letters are folded and each dot or dash becomes an
// underscore, so the final dot of " İç-Güç. " survives as "_". A slash is left alone: this
// function does not make a text fit for a file name, safeFileName() does.
TEST(ProcsText, TurkceharfFoldsTrimsAndReplacesDotsAndDashes) {
    struct Case { const char16_t* in; const char16_t* out; };
    for (auto c : {Case{u" İç-Güç. ", u"Ic_Guc_"}, Case{u"ŞĞÜÖÇİ şğüöçı", u"SGUOCI sguoci"},
                   Case{u"Mat.-Geo", u"Mat__Geo"}, Case{u"  ", u""}, Case{u"A/B", u"A/B"}}) {
        EXPECT_EQ(turkceharf(QString::fromUtf16(c.in)), QString::fromUtf16(c.out))
            << QString::fromUtf16(c.in).toStdString();
    }
}

// Separators, colons and control characters become underscores, and so does each dot in a run of
// two or more. "../../etc/passwd" therefore starts with six of them: two dots and a slash, twice.
// Single dots, as in "A.B. Can", and Turkish letters are kept.
TEST(ProcsText, SafeFileNameCannotLeaveItsFolder) {
    struct Case { const char16_t* in; const char16_t* out; };
    for (auto c : {Case{u"Ayşe Yılmaz", u"Ayşe Yılmaz"}, Case{u"../../etc/passwd", u"______etc_passwd"},
                   Case{u"..\\..\\win", u"______win"}, Case{u"C:evil", u"C_evil"},
                   Case{u"A.B. Can", u"A.B. Can"}, Case{u"x...y", u"x___y"}, Case{u"..", u"__"},
                   Case{u"a\tb", u"a_b"}}) {
        const QString r = safeFileName(QString::fromUtf16(c.in));
        EXPECT_EQ(r, QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
        // Checked apart from the expected text, so that a wrong expectation added to the table
        // later cannot let a path through.
        EXPECT_FALSE(r.contains(u'/') || r.contains(u'\\') || r.contains(QStringLiteral("..")));
    }
    // photoPath() trims before it replaces: "  ../x  " becomes "../x" and then "___x", with no
    // underscores or blanks left from the padding.
    EXPECT_EQ(photoPath(QStringLiteral("  ../x  ")), QStringLiteral("fotograflar/___x.jpg"));
}

// Day and month are written without a leading zero, but the time always has four digits: 5 March
// at 9:30 gives "5_3_2016_0930". setNow() pins the clock that dosyayap() reads.
TEST_F(Procs, DosyayapWritesDateAndTimeForFileNames) {
    setNow(QDate(2016, 12, 25), QTime(14, 5));
    EXPECT_EQ(dosyayap(), QStringLiteral("25_12_2016_1405"));
    setNow(QDate(2016, 3, 5), QTime(9, 30));
    EXPECT_EQ(dosyayap(), QStringLiteral("5_3_2016_0930"));
}

// Days count from Monday as 1 to Sunday as 7. An invalid date gives 0 and the name "X" rather than
// leaving the previous day's values in the globals.
TEST_F(Procs, GunbulNamesTheWeekdayAndSetsTheGlobals) {
    struct Case { QDate d; int n; const char16_t* name; };
    for (auto c : {Case{QDate(2016, 3, 6), 7, u"PAZAR"}, Case{QDate(2016, 3, 7), 1, u"PAZARTESİ"},
                   Case{QDate(2016, 3, 9), 3, u"ÇARŞAMBA"}, Case{QDate(), 0, u"X"}}) {
        EXPECT_EQ(GUNBUL(c.d), QString::fromUtf16(c.name));
        EXPECT_EQ(qRound(ctx().aktifgun.toNumber()), c.n);
        // A global that was not set turns into an empty value here, so the test reports a mismatch
        // instead of reading an empty optional.
        EXPECT_EQ(getGlobal(QStringLiteral("gunlerdenne")).value_or(Value()).toText(), QString::fromUtf16(c.name));
    }
}

// _resimno picks the one field that names the file: 1 the full name, 2 the number, 3 the identity
// number. There is no fallback from one to another; a missing file gives the placeholder picture.
// The files are created one at a time to show this.
TEST_F(Procs, ResimbulNamesThePhotoAsSettingsRow10Says) {
    studentRow(QStringLiteral("123"), QStringLiteral("12345678901"), QStringLiteral("Ali Can"));
    touch(QStringLiteral("fotograflar/Ali Can.jpg"));
    ctx()._resimno = 3;
    // by identity number: the full-name file is not taken instead
    EXPECT_EQ(RESIMBUL(), QStringLiteral("ozl/acik.gif"));
    touch(QStringLiteral("fotograflar/12345678901.jpg"));
    EXPECT_EQ(RESIMBUL(), QStringLiteral("fotograflar/12345678901.jpg"));
    // Photos under the name and the identity number both exist by now, yet setting 2 still gives
    // the placeholder until 123.jpg is there.
    ctx()._resimno = 2;
    EXPECT_EQ(RESIMBUL(), QStringLiteral("ozl/acik.gif"));
    touch(QStringLiteral("fotograflar/123.jpg"));
    EXPECT_EQ(RESIMBUL(), QStringLiteral("fotograflar/123.jpg"));
    ctx()._resimno = 1;
    EXPECT_EQ(RESIMBUL(), QStringLiteral("fotograflar/Ali Can.jpg"));
}

// The file really exists, and the raw name would lead to it as fotograflar/../gizli/x.jpg. Without
// it the placeholder would prove nothing, since any missing photo gives the same result.
TEST_F(Procs, ResimbulNeverLooksOutsideThePhotoFolder) {
    QDir(folder()).mkpath(QStringLiteral("gizli"));
    touch(QStringLiteral("gizli/x.jpg"));
    studentRow(QStringLiteral("1"), QString(), QStringLiteral("../gizli/x"));
    ctx()._resimno = 1;
    EXPECT_EQ(RESIMBUL(), QStringLiteral("ozl/acik.gif"));
}

// Unlike RESIMBUL(), this one falls back from the number to the name passed in, and returns an
// empty text, not the placeholder, when neither file exists. The row has ogno in place of no.
TEST_F(Procs, RaporfotoOnlyForStudentsAndReadsOgnoOnSessionRows) {
    auto s = kp::Table::cursor({{"ogno", 'C', 10}, {"ogrenci", 'C', 25}});
    ASSERT_TRUE(s->append({{"ogno", Value("77")}, {"ogrenci", Value("Ece Su")}}));
    kp::ws().put(QStringLiteral("birebir"), s);
    touch(QStringLiteral("fotograflar/77.jpg"));
    touch(QStringLiteral("fotograflar/Ece Su.jpg"));
    ctx()._resimno = 2;

    // Both photos exist at this point, so the empty result can only come from degisken1 not being
    // "ogrenci".
    ctx().degisken1 = Value("ogretmen");
    EXPECT_EQ(RAPORFOTO(QStringLiteral("Ece Su")), QString());
    EXPECT_EQ(ctx().a_resimyer, QString());

    ctx().degisken1 = Value("ogrenci");
    EXPECT_EQ(RAPORFOTO(QStringLiteral("Ece Su")), QStringLiteral("fotograflar/77.jpg"));
    EXPECT_EQ(ctx().a_resimyer, QStringLiteral("fotograflar/77.jpg"));
    // Removing the files one by one walks through the fallback: first the number, then the name,
    // then nothing.
    QFile::remove(path(QStringLiteral("fotograflar/77.jpg")));
    EXPECT_EQ(RAPORFOTO(QStringLiteral("Ece Su")), QStringLiteral("fotograflar/Ece Su.jpg"));
    QFile::remove(path(QStringLiteral("fotograflar/Ece Su.jpg")));
    EXPECT_EQ(RAPORFOTO(QStringLiteral("Ece Su")), QString());
}

// Day and month take two places each, padded with blanks, then come a two-digit year, an
// underscore, the time and a number padded to three. That is 2+2+2+1+5+3 = 15 characters, the
// width of id16, so 5 March 2016 begins " 5 316".
TEST(ProcsStamp, RecordStampLayout) {
    EXPECT_EQ(recordStamp(QDateTime(QDate(2016, 3, 5), QTime(9, 30)), 7), QStringLiteral(" 5 316_09:30  7"));
    EXPECT_EQ(recordStamp(QDateTime(QDate(2009, 12, 31), QTime(23, 59)), 999), QStringLiteral("311209_23:59999"));
    EXPECT_EQ(recordStamp(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), 0).size(), 15);
}

// tutacyap() works on the current row of the selected table. It overwrites an ordinary stamp such
// as "eski", leaves one that begins with an asterisk, and reports success without a change when
// the table has no id16.
TEST_F(Procs, TutacyapStampsOnlyRowsThatMayBeStamped) {
    setNow(QDate(2016, 3, 5), QTime(9, 30));
    // The generator is handed over by address, so it has to live as long as tutacyap() may draw
    // from it.
    SeededRandom seeded(42);
    setRandomSource(&seeded);

    auto t = kp::Table::cursor({{"ad", 'C', 10}, {"id16", 'C', 15}});
    ASSERT_TRUE(t->append({{"ad", Value("a")}, {"id16", Value("eski")}}));
    ASSERT_TRUE(t->append({{"ad", Value("b")}, {"id16", Value("*elle konmuş")}}));
    kp::ws().put(QStringLiteral("kart"), t);
    t->go(1);
    ASSERT_TRUE(tutacyap());
    // Read at full width, because the checks below cut it by position: the date and time fill the
    // first 12 characters and the number the last three.
    const QString stamp = t->c(QStringLiteral("id16"));
    EXPECT_TRUE(stamp.startsWith(QStringLiteral(" 5 316_09:30"))) << stamp.toStdString();
    ASSERT_EQ(stamp.size(), 15);
    bool ok = false;
    const int n = stamp.mid(12).trimmed().toInt(&ok);
    EXPECT_TRUE(ok && n >= 0 && n < 1000) << stamp.toStdString();
    // The numeric check alone would accept "007" or "7  "; this one insists on padding with blanks
    // on the left.
    EXPECT_EQ(stamp.mid(12), kp::padLeft(QString::number(n), 3));

    t->go(2);
    ASSERT_TRUE(tutacyap());
    EXPECT_EQ(t->s(QStringLiteral("id16")), QStringLiteral("*elle konmuş"));

    // the same seed gives the same number
    SeededRandom again(42);
    // A fresh generator is needed because the first one has already moved on. With the clock still
    // pinned, the whole stamp must repeat, not just the number.
    setRandomSource(&again);
    t->go(1);
    ASSERT_TRUE(tutacyap());
    EXPECT_EQ(t->c(QStringLiteral("id16")), stamp);

    auto plain = kp::Table::cursor({{"ad", 'C', 10}});
    ASSERT_TRUE(plain->append({{"ad", Value("c")}}));
    kp::ws().put(QStringLiteral("duz"), plain);
    EXPECT_TRUE(tutacyap());
    EXPECT_EQ(plain->s(QStringLiteral("ad")), QStringLiteral("c"));
}

// The code is trimmed before the search, so " 02 " finds the row that starts with 02. An unknown
// code comes back as it was given, and so does any code when sil_okul is not open.
TEST_F(Procs, VarmiTurnsABranchCodeIntoItsText) {
    auto s = kp::Table::cursor({{"sube", 'C', 54}});
    ASSERT_TRUE(s->append({{"sube", Value("001 MERKEZ")}}));
    ASSERT_TRUE(s->append({{"sube", Value("02  KADIKÖY")}}));
    kp::ws().put(QStringLiteral("sil_okul"), s);
    // Putting another table last makes it the selected one, so the check on the alias shows that
    // the look-up does not leave sil_okul selected.
    auto other = kp::Table::cursor({{"x", 'C', 1}});
    kp::ws().put(QStringLiteral("baska"), other);

    EXPECT_EQ(kp::rtrim(varmi(Value(0), QStringLiteral("001"))), QStringLiteral("001 MERKEZ"));
    EXPECT_EQ(kp::rtrim(varmi(Value(0), QStringLiteral(" 02 "))), QStringLiteral("02  KADIKÖY"));
    EXPECT_EQ(varmi(Value(0), QStringLiteral("999")), QStringLiteral("999"));
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("baska"));
    kp::ws().close(QStringLiteral("sil_okul"));
    EXPECT_EQ(varmi(Value(0), QStringLiteral("001")), QStringLiteral("001"));
}

// The code is trimmed and joined with the branch name. Where varmi() returns an unknown code
// itself, this one returns the institution's name, for an empty code as well.
TEST_F(Procs, OkulbakNamesTheBranchOrTheInstitution) {
    ASSERT_TRUE(dosyaac(QStringLiteral("dershane"), DataFolder));
    kp::Table& d = kp::ws()[QStringLiteral("dershane")];
    ASSERT_TRUE(d.append({{"d_kod", Value("002")}, {"d_ad", Value("Kadıköy Şubesi")}}));
    auto other = kp::Table::cursor({{"x", 'C', 1}});
    kp::ws().put(QStringLiteral("baska"), other);

    EXPECT_EQ(okulbak(QStringLiteral(" 002")), QStringLiteral("002 Kadıköy Şubesi"));
    EXPECT_EQ(okulbak(QString()), ctx().ak_kurum);
    EXPECT_EQ(okulbak(QStringLiteral("777")), ctx().ak_kurum);
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("baska"));
}

// Numbers and texts both work, with a leading zero, a leading blank or neither: 6 and "06" are the
// same province. The last argument chooses between the province's name (1) and the district's (2).
TEST_F(Procs, IlIlceFindsProvincesAndDistrictsOfTheShippedTable) {
    ASSERT_TRUE(shipIlceler());
    ASSERT_TRUE(kp::Table::exists(tablePath(QStringLiteral("ilceler"), DataFolder)));
    EXPECT_EQ(kp::rtrim(il_ilce(Value(6), Value(0), 1)), QStringLiteral("Ankara"));
    EXPECT_EQ(kp::rtrim(il_ilce(Value("06"), Value(""), 1)), QStringLiteral("Ankara"));
    EXPECT_EQ(kp::rtrim(il_ilce(Value(" 34"), Value(0), 1)), QStringLiteral("İstanbul"));
    EXPECT_EQ(kp::rtrim(il_ilce(Value(1), Value(1), 2)), QStringLiteral("Aladağ"));
    EXPECT_EQ(kp::rtrim(il_ilce(Value("1"), Value("01"), 2)), QStringLiteral("Aladağ"));
    // Not found is a single blank, not an empty text. It is compared without rtrim(), which would
    // hide the difference.
    EXPECT_EQ(il_ilce(Value(99), Value(0), 1), QStringLiteral(" "));
    EXPECT_EQ(il_ilce(Value(1), Value(98), 2), QStringLiteral(" "));
    // a second call leaves the existing table alone
    ASSERT_TRUE(shipIlceler());
}

// A code has four characters: two for the province, padded with a blank, and two for the district,
// or ".." on the province's own row. " 6.." thus counts as province 6, and each of the 81 must
// also have at least one district.
TEST_F(Procs, ShippedPlacesCoverEveryProvinceOnce) {
    ASSERT_TRUE(shipIlceler());
    auto t = kp::Table::open(tablePath(QStringLiteral("ilceler"), DataFolder));
    ASSERT_TRUE(t) << t.message().toStdString();
    QSet<QString> codes;
    QSet<int> provinces, withDistricts;
    for (t.value()->goTop(); !t.value()->eof(); t.value()->skip()) {
        const QString code = t.value()->c(QStringLiteral("kod"));
        // The sets below would swallow a repeated row without a trace, so duplicates have to be
        // caught here by the full code.
        EXPECT_FALSE(codes.contains(code)) << code.toStdString();
        codes.insert(code);
        EXPECT_FALSE(kp::trim(t.value()->c(QStringLiteral("ililce"))).isEmpty());
        const int il = code.left(2).trimmed().toInt();
        if (code.mid(2) == QLatin1String("..")) provinces.insert(il);
        else withDistricts.insert(il);
    }
    EXPECT_EQ(provinces.size(), 81);
    for (int il = 1; il <= 81; ++il) {
        EXPECT_TRUE(provinces.contains(il)) << il;
        EXPECT_TRUE(withDistricts.contains(il)) << il;
    }
}

// The fixed slots come first and the exam's tests follow from slot 9, with caption and width taken
// from r_dersler and r_ssdbf. With maxtest at 2 they fill 9 and 10, and slot 11 must stay empty.
TEST_F(Procs, YenioptikformAddsTheDefaultLayout) {
    ctx().ak_sinav = 3;
    ctx().maxtest = 2;
    ctx().r_dersler(1, 6) = QStringLiteral("TÜRKÇE");
    ctx().r_dersler(2, 6) = QStringLiteral("MATEMATİK");
    ctx().r_ssdbf(1, 6) = 40;
    ctx().r_ssdbf(2, 6) = 30;

    ASSERT_TRUE(dosyaac(QStringLiteral("txt_dosya"), DataFolder));
    kp::Table& t = kp::ws()[QStringLiteral("txt_dosya")];
    // Both old layouts start as the default, one for exam type 3 and one for type 4, so the test
    // can see which of them loses the mark.
    ASSERT_TRUE(t.append({{"seciliform", Value(true)}, {"formadi", Value("eski3")}, {"txt_sistem", Value(3)}}));
    ASSERT_TRUE(t.append({{"seciliform", Value(true)}, {"formadi", Value("eski4")}, {"txt_sistem", Value(4)}}));

    ASSERT_TRUE(yenioptikform(3));
    // The table is left on the new row, and the checks that follow rely on that, as they read the
    // current row.
    EXPECT_EQ(t.recno(), 3);
    EXPECT_TRUE(t.l(QStringLiteral("seciliform")));
    EXPECT_EQ(t.c(QStringLiteral("formadi")), QStringLiteral(" ..yeni form.. "));
    EXPECT_EQ(qRound(t.n(QStringLiteral("txt_sistem"))), 3);
    struct Slot { int n; const char16_t* code; const char16_t* caption; int width; };
    for (auto s : {Slot{1, u"isim", u"Adı soyadı", 20}, Slot{2, u"ogno", u"Öğrenci No", 5},
                   Slot{8, u"ca", u"Kitapçık", 0}, Slot{9, u"testcev1", u"TÜRKÇE", 40},
                   Slot{10, u"testcev2", u"MATEMATİK", 30}, Slot{11, u"", u"", 0},
                   Slot{21, u"soyadi", u"Soyadı", 0}, Slot{22, u"adi", u"Adı", 0}}) {
        EXPECT_EQ(t.s(QStringLiteral("txt_a%1").arg(s.n)), QString::fromUtf16(s.code)) << s.n;
        EXPECT_EQ(t.s(QStringLiteral("txt_b%1").arg(s.n)), QString::fromUtf16(s.caption)) << s.n;
        EXPECT_EQ(qRound(t.n(QStringLiteral("txt_uz%1").arg(s.n))), s.width) << s.n;
    }
    t.go(1);
    EXPECT_FALSE(t.l(QStringLiteral("seciliform")));  // the active exam type's old default
    t.go(2);
    EXPECT_TRUE(t.l(QStringLiteral("seciliform")));   // another exam type keeps its own
}

// FİZİK occurs twice in the source but once in the result. The values land in a field called
// alanadi whatever the source field was, while the order keeps the source field's name. A source
// table that is not open gives false.
TEST_F(Procs, GecicidosyayapListsDistinctValues) {
    auto t = kp::Table::cursor({{"brans", 'C', 15}});
    for (const char* b : {"FİZİK", "KİMYA", "FİZİK", "BİYOLOJİ"}) ASSERT_TRUE(t->append({{"brans", Value(b)}}));
    kp::ws().put(QStringLiteral("ogretmen"), t);
    ASSERT_TRUE(gecicidosyayap(QStringLiteral("ogretmen"), QStringLiteral("brans"), QStringLiteral("gecici1")));
    kp::Table* g = kp::ws().selected();
    ASSERT_EQ(kp::ws().selectedAlias(), QStringLiteral("gecici1"));
    EXPECT_EQ(g->order(), QStringLiteral("brans"));
    QStringList got;
    for (g->goTop(); !g->eof(); g->skip()) got << g->s(QStringLiteral("alanadi"));
    EXPECT_EQ(got, (QStringList{u"BİYOLOJİ"_qs, u"FİZİK"_qs, u"KİMYA"_qs}));
    EXPECT_FALSE(gecicidosyayap(QStringLiteral("yok"), QStringLiteral("brans"), QStringLiteral("g2")));
}

// Reads the table with an independent library, so a mistake shared by this program's own reader
// and writer cannot pass unnoticed. If python3 or its dbf module is absent the test fails rather
// than being skipped.
TEST_F(Procs, ShippedPlaceTableOpensInAnotherXBaseProgram) {
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import dbf")});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0) FAIL() << "python3-dbf yok: bash scripts/setup.sh kurar";
    ASSERT_TRUE(shipIlceler());
    QProcess p;
    // With -c the table's path arrives as sys.argv[1]. Output goes to the byte buffer as UTF-8, so
    // the result does not depend on the locale, and the keys are full four-character codes, hence
    // the blank in ' 6..'.
    p.start(python, {QStringLiteral("-c"), QStringLiteral(R"PY(
import dbf, sys
t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)
names = dict((r.kod, r.ililce.rstrip()) for r in t)
sys.stdout.buffer.write(("%d|%s|%s\n" % (len(t), names[' 6..'], names['34..'])).encode('utf-8'))
)PY"),
                     path(tablePath(QStringLiteral("ilceler"), DataFolder))});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("1054|Ankara|İstanbul"));
}

// Registration makes the procedures callable by name from an expression. Inside one, RESIMBUL()
// must read the cursor given to the environment: taking the selected table's row would look for
// Başkası.jpg, which does not exist, and give the placeholder.
TEST_F(Procs, ReportLayoutsCallTheProceduresOnTheirCursor) {
    registerSharedProcedures();
    auto row = kp::Table::cursor({{"no", 'C', 10}, {"ogkimno", 'C', 11}, {"adisoyadi", 'C', 25}});
    ASSERT_TRUE(row->append({{"no", Value("9")}, {"adisoyadi", Value("Ece Su")}}));
    studentRow(QStringLiteral("1"), QString(), QStringLiteral("Başkası"));  // the selected table
    touch(QStringLiteral("fotograflar/Ece Su.jpg"));
    ctx()._resimno = 1;
    // The environment gets a bare pointer, so row must outlive it; being declared earlier, it is
    // destroyed later.
    ProgramEnv env(row.get());
    struct Case { const char* expr; QString want; };
    for (const Case& c : {Case{"turkceharf(' İç-Güç. ')", QStringLiteral("Ic_Guc_")},
                          Case{"RESIMBUL()", QStringLiteral("fotograflar/Ece Su.jpg")},
                          Case{"gunbul({^2016-03-06})", QStringLiteral("PAZAR")},
                          Case{"il_ilce(6, 0, 1)", QStringLiteral("Ankara")}}) {
        auto v = kp::evaluate(QString::fromUtf8(c.expr), env);
        ASSERT_TRUE(v) << c.expr << ": " << v.message().toStdString();
        // Trailing blanks are dropped because a looked-up name can come back padded to its field
        // width.
        EXPECT_EQ(kp::rtrim(v.value().toText()), c.want) << c.expr;
    }
}
