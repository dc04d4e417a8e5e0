// The shipped report layouts and the tables of the `yazici` folder: every layout reads without
// problems and prints the expected texts over a small cursor; the installer fills a program
// folder and leaves what the office changed alone.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/layouts.h"
#include "core/programenv.h"
#include "core/reportprocs.h"
#include "platform/report/layout.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

using namespace kc;
using kp::Value;

namespace {

// Fixture for reports printed in a temporary program folder. SetUp resets the global variables and
// the context, and each test then puts its data where a layout looks for it: cursors in the
// workspace under an alias, values in kp::vars(), ctx() or setGlobal. run() renders a layout over
// one alias and returns its texts one per line, so a test can check a wording as well as which
// text follows which. Workspace, variables and context are shared by the whole process, so data
// from an earlier test would otherwise reach the next one.
class Layouts : public kt::ProgramFolderTest {
protected:
    // The order matters: the base class sets up the folder that path() points into, and the
    // institution's name goes in after resetContext(), which would otherwise discard it.
    // ctx().aklogoyer is likewise read after the reset, so the picture lands where the context of
    // this test looks for it.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        kp::report::setTestMode(true);
        registerReportProcedures();
        kp::vars().clear();
        resetContext();
        ctx().ak_kurum = kp::padRight(QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU"), 60);
        // The institution's logo where the program keeps it.
        QDir().mkpath(path("ozl"));
        QFile::copy(kt::sourcePath("data/pictures/ozl/varlo.jpg"), path(ctx().aklogoyer));
    }
    // The workspace is emptied before the base class tears down, because the tables in it can
    // still be open on files of the program folder.
    void TearDown() override {
        kp::ws().closeAll();
        kp::report::setTestMode(false);
        ProgramFolderTest::TearDown();
    }

    // Gives an empty string when the file can't be opened, so a missing file shows up as a
    // mismatch against a non-empty expected text and needs no check of its own.
    static QString readFile(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Renders the installed layout over `alias` with the program's globals; writes the PDF too
    // (kept in $LAYOUTS_PDF_OUT when that is set, for looking at the pages).
    QString run(const QString& layout, const QString& alias, int* pages = nullptr) {
        kp::report::ReportRun r(layout);
        r.setTable(alias).setGlobals(&env_);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so can't
        // stand in a function that returns a QString. After a failed render the function goes on
        // and hands back whatever texts there are.
        EXPECT_TRUE(r.render().ok());
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
        const QString out = qEnvironmentVariable("LAYOUTS_PDF_OUT");
        // The file is named after the layout alone, so a second run of the same layout in one test
        // writes over the first PDF. The result is dropped because the copy is for viewing and no
        // test depends on it.
        if (!out.isEmpty()) (void)r.toPdf(QDir(out).filePath(kp::report::layoutBaseName(layout) + ".pdf"));
        if (pages) *pages = r.pageCount();
        QStringList texts;
        for (const auto& t : r.texts()) texts << t.text;
        // Texts keep the order in which the run lists them. Callers split the string at the line
        // breaks again and rely on neighbours, for example a label at index i and its amount at i
        // + 1.
        return texts.join(u'\n');
    }

    // Handed to ReportRun by address, so it must outlive each run; as a member of the fixture it
    // does.
    ProgramEnv env_;
};

}  // namespace

TEST_F(Layouts, EveryShippedLayoutReadsWithoutProblems) {
    const QStringList names = shippedLayouts();
    // Two layouts are asked for by name because the loop below would also pass over an empty list.
    for (const char* must : {"liste_21", "muh_odeplanovra2"}) EXPECT_TRUE(names.contains(must)) << must;
    for (const QString& n : names) {
        const QString text = shippedLayoutText(n);
        // The text must be non-empty before it is compared with the source file below: readFile()
        // returns an empty string for a missing file, and two empty strings would count as equal.
        ASSERT_FALSE(text.isEmpty()) << n.toStdString();
        const kp::report::Layout lay = kp::report::parseLayout(text, n);
        EXPECT_TRUE(lay.problems.isEmpty()) << n.toStdString() << ": " << lay.problems.join(u'\n').toStdString();
        EXPECT_TRUE(lay.detail.present) << n.toStdString();
        // The file in the source tree is what the program ships.
        EXPECT_EQ(readFile(kt::sourcePath("data/yazici/" + n + ".kly")), text) << n.toStdString();
    }
    EXPECT_EQ(shippedLayoutText("yazici\\LISTE_21"), shippedLayoutText("liste_21"));
    EXPECT_TRUE(shippedLayoutText("yok_boyle").isEmpty());
}

TEST_F(Layouts, InstallerFillsTheFolderAndKeepsWhatIsThere) {
    ASSERT_TRUE(installLayouts().ok());
    for (const QString& n : shippedLayouts())
        EXPECT_EQ(readFile(path("yazici/" + n + ".kly")), shippedLayoutText(n)) << n.toStdString();
    ASSERT_TRUE(kp::Table::exists(path(yaztumuPath())));
    ASSERT_TRUE(kp::Table::exists(path(muhsayfa1Path())));
    EXPECT_TRUE(QDir(path("yazici")).entryList({"~*"}, QDir::Files).isEmpty());  // no temporary left

    // The office edits a layout (under another case), removes one, ticks a field of the catalogue.
    QFile::remove(path("yazici/liste_21.kly"));
    {
        QFile f(path("yazici/LISTE_21.KLY"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# bizim listemiz\n[detail]\nheight = 5\nfield 0 0 50 5 : isim\n");
    }
    QFile::remove(path("yazici/muh_odeplanovra2.kly"));
    {
        // The inner block ends the exclusive use of the table before the installer runs again and
        // has to look at the same file.
        auto t = kp::Table::open(path(yaztumuPath()), kp::OpenMode::Exclusive);
        ASSERT_TRUE(t.ok());
        t.value()->goTop();
        ASSERT_TRUE(t.value()->replace("secim", Value(1)).ok());
        ASSERT_TRUE(t.value()->replace("alanbaslik", Value(QStringLiteral("Numarası"))).ok());
        t.value()->close();
    }
    ASSERT_TRUE(installLayouts().ok());
    // The first 16 characters are exactly the office's comment line, so the edited layout was not
    // written over. The next check shows that no lower-case twin was put beside it: the installer
    // has to compare names without regard to case.
    EXPECT_EQ(readFile(path("yazici/LISTE_21.KLY")).left(16), QStringLiteral("# bizim listemiz"));
    EXPECT_FALSE(QFile::exists(path("yazici/liste_21.kly")));
    // A removed layout counts as missing and not as a choice of the office, so the second run
    // brings it back with the shipped text.
    EXPECT_EQ(readFile(path("yazici/muh_odeplanovra2.kly")), shippedLayoutText("muh_odeplanovra2"));
    auto t = kp::Table::open(path(yaztumuPath()));
    ASSERT_TRUE(t.ok());
    t.value()->goTop();
    EXPECT_EQ(t.value()->n("secim"), 1);
    EXPECT_EQ(t.value()->s("alanbaslik"), QStringLiteral("Numarası"));
    // The second run neither replaces the catalogue, which would bring back the caption "Öğrenci
    // No" on row 1, nor appends its rows again, which would change the count of 111.
    EXPECT_EQ(t.value()->reccount(), 111);
}

TEST_F(Layouts, InstallerReportsAFolderItCannotWrite) {
    {
        QFile f(path("yazici"));  // a file where the folder should be
        // Opening for writing creates the file, and the end of the block closes it. With a plain
        // file of that name in place, the folder can't be made and no layout can be written below
        // it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const kp::Status s = installLayouts();
    EXPECT_FALSE(s.ok());
    // The message has to name the folder, so that whoever reads it knows which place could not be
    // written.
    EXPECT_TRUE(s.message().contains("yazici")) << s.message().toStdString();
}

// Checks the catalogue against the student schema in both directions. The counts agree although
// one field is left out: 111 fields less adisoyadi make 110 rows, and row 54, which names no
// field, brings them back to 111.
TEST_F(Layouts, FieldCatalogueHasOneRowPerStudentField) {
    ASSERT_TRUE(shipYaztumu().ok());
    auto opened = kp::Table::open(path(yaztumuPath()));
    ASSERT_TRUE(opened.ok());
    kp::Table& t = *opened.value();
    EXPECT_EQ(t.fieldCount(), 3);
    const auto schema = catalogueSchema("ogrenci");
    ASSERT_TRUE(schema.has_value());
    ASSERT_EQ(schema->size(), 111u);

    QSet<QString> student, offered, captions;
    // Both sides are put in lower case, so the comparison doesn't depend on how the schema or the
    // table spells a field name.
    for (const auto& f : *schema) student.insert(f.name.toLower());
    int row = 0;
    for (t.goTop(); !t.eof(); t.skip()) {
        ++row;
        // The caption checks stand before the exception for row 54, so that row too needs a
        // caption that is filled, at most 20 letters long and used once.
        const QString field = t.s("alanadi").toLower(), caption = t.s("alanbaslik");
        EXPECT_FALSE(caption.isEmpty()) << row;
        EXPECT_LE(caption.size(), 20) << row;  // the import copies it into a 20-letter column
        EXPECT_FALSE(captions.contains(caption)) << caption.toStdString();
        captions.insert(caption);
        if (row == 54) {
            EXPECT_TRUE(field.isEmpty());  // the fee columns
            // Skipping the rest keeps the empty name out of `offered`; it is no student field and
            // would spoil the comparison of the sets after the loop.
            continue;
        }
        EXPECT_TRUE(student.contains(field)) << row << " " << field.toStdString();
        EXPECT_FALSE(offered.contains(field)) << field.toStdString();
        offered.insert(field);
    }
    EXPECT_EQ(row, 111);
    // Every field but the full name, which the report always puts first and the import offers
    // in place of row 54.
    QSet<QString> expected = student;
    expected.remove("adisoyadi");
    // Equal sets mean that no field is missing and none is offered in excess. The check inside the
    // loop covers just the second half.
    EXPECT_EQ(offered, expected);
    // Rows the Excel report addresses by number.
    t.go(53);
    EXPECT_EQ(t.s("alanadi"), QStringLiteral("aciklama"));
    t.go(58);
    EXPECT_EQ(t.s("alanadi"), QStringLiteral("asinif"));
    EXPECT_EQ(t.s("alanbaslik"), QStringLiteral("Kayıt Türü"));
    t.go(1);
    EXPECT_EQ(t.s("alanadi"), QStringLiteral("no"));
    EXPECT_EQ(t.s("alanbaslik"), QStringLiteral("Öğrenci No"));
}

TEST_F(Layouts, FieldCatalogueReadsInAnotherDbfReader) {
    // A missing module fails the test instead of skipping it, and the message names the script
    // that installs it. execute() also returns a non-zero value when python3 itself can't be
    // started.
    if (QProcess::execute("/usr/bin/python3", {"-c", "import dbf"}) != 0) FAIL() << "python3-dbf yok: bash scripts/setup.sh kurar";
    ASSERT_TRUE(shipYaztumu().ok());
    QProcess p;
    // The Python reader counts records from 0, so t[57] is row 58 of the table and t[0] is row 1.
    // The caption of row 58 contains ı and ü, so it matches only if the other reader decodes the
    // Turkish letters of the file as well.
    p.start("/usr/bin/python3",
            {"-c",
             "import dbf,sys\n"
             "t=dbf.Table(sys.argv[1]); t.open()\n"
             "print(len(t)); print(t[57].alanbaslik.strip()); print(t[0].secim)\n",
             path(yaztumuPath())});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // Three prints give four parts after the split, the last one empty behind the final line
    // break; hence at least three. When the script stops early, its error output goes into the
    // failure message.
    ASSERT_GE(out.size(), 3) << p.readAllStandardError().toStdString();
    EXPECT_EQ(out[0], "111");
    EXPECT_EQ(out[1], QStringLiteral("Kayıt Türü"));
    EXPECT_EQ(out[2], "1");
}

TEST_F(Layouts, MedicalTopicListPrintsTheSliceOfSixCourses) {
    ASSERT_TRUE(installLayouts().ok());
    // Four fixed columns and five for each of 40 courses, 204 in all. Only courses 1 to 8 get
    // values below; the others stay blank.
    kp::Schema schema = {{"ogno", 'C', 10}, {"isim", 'C', 25}, {"sinif", 'C', 10}, {"puan", 'N', 3}};
    for (int k = 1; k <= 40; ++k) {
        const QString K = QString::number(k);
        schema.push_back({"sosa" + K, 'N', 3});
        schema.push_back({"dog" + K, 'N', 3});
        schema.push_back({"yan" + K, 'N', 3});
        schema.push_back({"dpuan" + K, 'N', 4, 1});
        schema.push_back({"ipt" + K, 'N', 2});
    }
    auto konuu = kp::Table::cursor(schema);
    const struct { const char* no; const char16_t* name; int puan; } students[] = {
        {"101", u"AYŞE GÜNEŞ", 141}, {"102", u"İSMAİL ÖZTÜRK", 118}, {"103", u"ŞEYMA ÇELİK", 97}};
    int s = 0;
    for (const auto& st : students) {
        ASSERT_TRUE(konuu->append({{"ogno", Value(st.no)}, {"isim", Value(QString::fromUtf16(st.name))},
                                   {"sinif", Value("TIP-1")}, {"puan", Value(st.puan)}}).ok());
        for (int k = 1; k <= 8; ++k) {
            // replace() works on the row just appended, which is still the current one. Blank
            // answers come to 5 throughout: for s = 0 course 7 has 20 - 10 - 4 - 1 and course 8
            // has 20 - 11 - 4 - 0. The cancelled question must therefore be taken off too, or
            // course 7 would show 6.
            const QString K = QString::number(k);
            // 20 questions: 9 + s + k % 3 right, 4 - s wrong, one cancelled in course 7.
            ASSERT_TRUE(konuu->replace({{"sosa" + K, Value(20)}, {"dog" + K, Value(9 + s + k % 3)},
                                        {"yan" + K, Value(4 - s)}, {"ipt" + K, Value(k == 7 ? 1 : 0)},
                                        {"dpuan" + K, Value(10.5 + k + s)}}).ok());
        }
        ++s;
    }
    kp::ws().put("konuu", konuu);
    // maxkonu is the number of courses in the exam, printed after the slash in "Dersler 1 - 6 /
    // 8". It also ends the last slice, which would otherwise run from 7 to 12.
    kp::vars().set("maxkonu", Value(8));
    kp::vars().dimension("degisken1", 40);
    kp::vars().dimension("degisken2", 40);
    const QStringList courses = {"ANATOMİ", "FİZYOLOJİ", "BİYOKİMYA", "HİSTOLOJİ", "MİKROBİYOLOJİ",
                                 "PATOLOJİ", "FARMAKOLOJİ", "HALK SAĞLIĞI"};
    for (int k = 1; k <= 40; ++k) {
        // The arrays have to be dimensioned before their elements are set. Courses past the eighth
        // get an empty name and 0 questions.
        kp::vars().setElement("degisken1", k, Value(k <= 8 ? courses[k - 1] : QString()));
        kp::vars().setElement("degisken2", k, Value(k <= 8 ? 20 : 0));
    }
    ctx().sinsinbaslik = QStringLiteral("TIP FAKÜLTESİ DENEME SINAVI");
    ctx().aktifsinav = QStringLiteral("TIP-3");
    ctx().aktiftar = QDate(2013, 12, 15);

    // First slice: courses 1 to 6.
    ctx().degisken4 = Value(0);
    int pages = 0;
    QString text = run("liste_21", "konuu", &pages);
    EXPECT_EQ(pages, 1);
    for (const char* t : {"ÇAĞDAŞ EĞİTİM KURSU", "TIP FAKÜLTESİ DENEME SINAVI", "15/12/2013", "Dersler 1 - 6 / 8",
                          "ANATOMİ", "PATOLOJİ", "20 soru", "İSMAİL ÖZTÜRK", "ŞEYMA ÇELİK", "Ortalama", "Sayfa 1 / 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    // Course 7 belongs to the next slice, so its heading must not show up here.
    EXPECT_FALSE(text.contains("FARMAKOLOJİ"));

    // Second slice: courses 7 and 8; the four places after them stay empty.
    kp::report::testOutputs().clear();
    ctx().degisken4 = Value(6);
    // A run of its own instead of run(), because the rows are picked out by the position of the
    // texts and run() returns the words alone.
    kp::report::ReportRun r("liste_21");
    r.setTable("konuu").setGlobals(&env_);
    ASSERT_TRUE(r.render().ok());
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
    text.clear();
    for (const auto& t : r.texts()) text += t.text + u'\n';
    EXPECT_TRUE(text.contains("Dersler 7 - 8 / 8"));
    EXPECT_TRUE(text.contains(QStringLiteral("FARMAKOLOJİ")));
    EXPECT_TRUE(text.contains(QStringLiteral("HALK SAĞLIĞI")));
    EXPECT_FALSE(text.contains(QStringLiteral("ANATOMİ")));
    // Collects the texts printed on the same line as `name`: it takes the height of the last text
    // equal to it, then every text less than 0.5 away from that height. A name that was not
    // printed leaves y at -1 and gives an empty list, which fails the comparison.
    auto rowTexts = [&](const QString& name) {
        double y = -1;
        for (const auto& t : r.texts())
            if (t.text == name) y = t.y;
        QStringList row;
        for (const auto& t : r.texts())
            if (y >= 0 && qAbs(t.y - y) < 0.5) row << t.text;
        return row;
    };
    const QStringList ayse = rowTexts(QStringLiteral("AYŞE GÜNEŞ"));
    // Row number, number, name, class, points, then right, wrong, blank and points of course 7
    // (10 4 5 17.5) and of course 8 (11 4 5 18.5).
    EXPECT_EQ(ayse, (QStringList{"1", "101", QStringLiteral("AYŞE GÜNEŞ"), "TIP-1", "141", "10", "4", "5",
                                 "17,5", "11", "4", "5", "18,5"}));
    // The averages: only the two courses of the slice.
    const QStringList avg = rowTexts(QStringLiteral("Ortalama"));
    // Averages over the three students. Points: (141 + 118 + 97) / 3 = 118,67. Course 7: right (10
    // + 11 + 12) / 3 = 11,0, wrong (4 + 3 + 2) / 3 = 3,0, blank 5,0, points (17.5 + 18.5 + 19.5) /
    // 3 = 18,5. Course 8 has one more right answer and one more point for each student, so 12,0
    // and 19,5.
    EXPECT_EQ(avg, (QStringList{"Ortalama", "118,67", "11,0", "3,0", "5,0", "18,5", "12,0", "3,0", "5,0",
                                "19,5"}));
}

TEST_F(Layouts, PaymentPlanPrintsTheContractAndTheInstalments) {
    ASSERT_TRUE(installLayouts().ok());
    // The layout runs over the contract table, while the instalments come from a second table that
    // it finds in the workspace as muhborc. Both aliases must be in place before the run.
    auto opened = kp::ws().use(muhsayfa1Path(), "muhsayfa1", kp::OpenMode::Shared);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    EXPECT_EQ(opened.value()->reccount(), 33);

    auto muhborc = kp::Table::cursor({{"taksit", 'C', 9}, {"vadetar", 'D', 8}, {"miktar", 'N', 5},
                                      {"odenen", 'N', 5}, {"kalan", 'N', 5}});
    ASSERT_TRUE(muhborc->append({{"taksit", Value(QStringLiteral("PEŞİNAT"))}, {"vadetar", Value(QDate(2013, 9, 2))},
                                 {"miktar", Value(1500)}}).ok());
    // The instalments are 1250, 1500 and 1750, together 4500. With the down payment of 1500 they
    // make the 6000 of a_toplam; the dates run from October to December.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(muhborc->append({{"taksit", Value(QString::number(i) + QStringLiteral(".TAKSİT"))},
                                     {"vadetar", Value(QDate(2013, 9 + i, 5))}, {"miktar", Value(1000 + 250 * i)}}).ok());
    muhborc->goTop();  // the account card hands its plan over on the first row
    kp::ws().put("muhborc", muhborc);

    ctx().ak_adres = QStringLiteral("Atatürk Cad. No: 12 Çankaya / ANKARA");
    const std::pair<const char*, Value> globals[] = {
        {"senetkurum", Value(QStringLiteral("ÇAĞDAŞ EĞİTİM HİZMETLERİ LTD. ŞTİ."))},
        {"vkimlik", Value("12345678901")},
        {"vadr1", Value(QStringLiteral("Gül Sok. No: 3"))},
        {"vadr2", Value(QStringLiteral("Kızılay"))},
        {"vadr3", Value(QStringLiteral("Çankaya / ANKARA"))},
        {"a_veli", Value(QStringLiteral("Mehmet Yılmaz"))},
        {"a_ogrenci", Value(QStringLiteral("Zeynep Yılmaz"))},
        {"a_no", Value("1024")},
        {"a_sinif", Value("10-A")},
        {"a_kayittar", Value(QDate(2013, 9, 2))},
        {"a_toplam", Value(6000)},
    };
    // These values reach the layout through env_. The institution's short name and address come
    // from ctx() instead, so a contract needs both sources filled.
    for (const auto& [name, v] : globals) setGlobal(QString::fromLatin1(name), v);

    int pages = 0;
    const QString text = run("muh_odeplanovra2", "muhsayfa1", &pages);
    EXPECT_EQ(pages, 1);
    // In MADDE 2 the amount keeps a fixed width: 6000.00 is preceded by one blank more than
    // 10410.00 in the test with eighteen instalments. The two spaces in the expected text are
    // therefore intended.
    for (const char* t : {"ÇAĞDAŞ EĞİTİM KURSU", "ÖĞRENCİ ÖDEME PLANI SÖZLEŞMESİ", "Öğrenci: Zeynep Yılmaz",
                          "Atatürk Cad. No: 12 Çankaya / ANKARA adresinde kayıtlı",
                          "ÇAĞDAŞ EĞİTİM HİZMETLERİ LTD. ŞTİ. ile diğer tarafta",
                          "12345678901 TC. Nolu Gül Sok. No: 3 Kızılay Çankaya / ANKARA",
                          "adresinde ikamet eden Mehmet Yılmaz (Veli) arasında aşağıdaki şartlarla,",
                          "taraflarca 02/09/2013 tarihinde işbu ödeme planı sözleşmesi imzalanmıştır.",
                          "MADDE 1 - Veli, velisi bulunduğu Zeynep Yılmaz nin (Öğrenci)",
                          "MADDE 2 - Eğitim ücretinin toplamı  6000.00 TL. dir.",
                          "Taksit", "Vade Tarihi", "Tutar (TL)", "VELİ", "KURUM ADINA YETKİLİ",
                          "Kayıt Tarihi : 02/09/2013", "Sayfa 1 / 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    // The down payment above the instalment table, then rows 2 to 4 of the plan in columns; down
    // payment and instalments make the total of the contract.
    const QStringList lines = text.split(u'\n');
    const QStringList expected = {QStringLiteral("Peşinat"), "02/09/2013", "1.500,00",
                                  QStringLiteral("Taksit"), "Vade Tarihi", "Tutar (TL)",
                                  QStringLiteral("1.TAKSİT"), "05/10/2013", "1.250,00",
                                  QStringLiteral("2.TAKSİT"), "05/11/2013", "1.500,00",
                                  QStringLiteral("3.TAKSİT"), "05/12/2013", "1.750,00",
                                  QStringLiteral("Taksitler toplamı"), "4.500,00"};
    const int from = int(lines.indexOf(QStringLiteral("Peşinat")));
    ASSERT_GE(from, 0);
    // Compares an unbroken stretch of the output, so a missing, extra or misplaced line between
    // the down payment and the total fails the test, which single contains() checks would not
    // notice. The total 4.500,00 leaves the down payment out.
    EXPECT_EQ(lines.mid(from, expected.size()), expected);
    // A third occurrence would mean that the down payment was also listed among the instalments.
    EXPECT_EQ(text.count(QStringLiteral("1.500,00")), 2);  // the down payment and the 2nd instalment
    // The signatures: the guardian on the left, the institution on the right.
    const int veli = int(lines.indexOf(QStringLiteral("Mehmet Yılmaz")));
    ASSERT_GE(veli, 0);
    EXPECT_EQ(lines.value(veli + 1), QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU"));
    EXPECT_EQ(lines.value(veli + 2), QStringLiteral("İmza"));
    EXPECT_EQ(lines.value(veli + 3), QStringLiteral("İmza / Kaşe"));
    // ovraplan leaves the contract table selected.
    EXPECT_EQ(kp::ws().selected(), kp::ws().get("muhsayfa1"));

    // The PDF carries the Turkish letters as text.
    kp::report::ReportRun r("muh_odeplanovra2");
    r.setTable("muhsayfa1").setGlobals(&env_);
    // No render() comes before this call, so toPdf() has to lay the pages out by itself.
    ASSERT_TRUE(r.toPdf(path("plan.pdf")).ok());
    QProcess p;
    // The final "-" sends the extracted text to standard output. If pdftotext can't be started,
    // waitForFinished() returns false and the test stops there.
    p.start("pdftotext", {"-layout", path("plan.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString pdf = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"ÖĞRENCİ ÖDEME PLANI SÖZLEŞMESİ", "Zeynep Yılmaz nin (Öğrenci)", "Peşinat", "3.TAKSİT", "1.750,00",
                          "Kayıt silme ve ücret iadesinde Özel Öğretim Kurumları Yönetmeliği uygulanır."})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;

    // A plan without a down payment: no down payment line, every row an instalment.
    auto plain = kp::Table::cursor({{"taksit", 'C', 9}, {"vadetar", 'D', 8}, {"miktar", 'N', 5},
                                    {"odenen", 'N', 5}, {"kalan", 'N', 5}});
    ASSERT_TRUE(plain->append({{"taksit", Value(QStringLiteral("1.TAKSİT"))}, {"vadetar", Value(QDate(2013, 10, 5))},
                               {"miktar", Value(6000)}}).ok());
    plain->goTop();
    // Takes the place of the earlier plan under the same alias; the contract table stays as it is.
    kp::ws().put("muhborc", plain);
    const QStringList plainLines = run("muh_odeplanovra2", "muhsayfa1").split(u'\n');
    EXPECT_FALSE(plainLines.contains(QStringLiteral("Peşinat")));
    const int head = int(plainLines.indexOf(QStringLiteral("Tutar (TL)")));
    ASSERT_GE(head, 0);
    // "Tutar (TL)" is the last of the three column headings, so the next three lines are the first
    // row of the table. Here that is the plan's first row, since no down payment has to be stepped
    // over.
    EXPECT_EQ(plainLines.mid(head + 1, 3), (QStringList{QStringLiteral("1.TAKSİT"), "05/10/2013", "6.000,00"}));
}

TEST_F(Layouts, DailySheetPrintsEveryTeacherWithTheLessonHours) {
    ASSERT_TRUE(installLayouts().ok());
    kp::Schema schema = {{"adsoyad", 'C', 25}, {"adsoyad2", 'C', 25}};
    for (int p = 1; p <= 20; ++p) schema.push_back({"as" + QString::number(p), 'C', 40});
    auto silay = kp::Table::cursor(schema);
    // One line of the sheet. `first` marks the line that carries the teacher's name; `cells` pairs
    // a lesson number from 1 to 20 with its text. Ayşe Kara has two students in lesson 3 and
    // therefore a second line.
    struct Row { const char16_t* teacher; bool first; std::vector<std::pair<int, const char16_t*>> cells; };
    const Row rows[] = {
        {u"AYŞE KARA", true, {{1, u"10-A (Sınıf Dersi)"}, {3, u"ELİF ÖZ 11-B"}}},
        {u"AYŞE KARA", false, {{3, u"CAN ŞAHİN 11-B"}}},
        {u"İBRAHİM UÇAR", true, {{2, u"KAPALI"}, {8, u"X"}}},
        {u"ZEKİ GÜL", true, {{20, u"MERVE ÇİÇEK 12-C"}}},
    };
    for (const Row& r : rows) {
        std::vector<std::pair<QString, Value>> v = {{"adsoyad", Value(QString::fromUtf16(r.teacher))}};
        // adsoyad is filled on each line, but adsoyad2 only on the first line of a teacher. That
        // is the column that keeps the name from being printed twice.
        if (r.first) v.push_back({"adsoyad2", Value(QString::fromUtf16(r.teacher))});
        for (const auto& [p, text] : r.cells) v.push_back({"as" + QString::number(p), Value(QString::fromUtf16(text))});
        ASSERT_TRUE(silay->append(v).ok());
    }
    kp::ws().put("silay", silay);
    ctx().ilktar = QDate(2013, 12, 23);  // a Monday
    // The first index is the lesson and the second the weekday, Monday being 1. The sheet takes
    // the weekday from ilktar.
    ctx()._derssaat(1, 1) = QStringLiteral("09:00");
    ctx()._derssaat(2, 1) = QStringLiteral("09:50");
    ctx()._derssaat(1, 2) = QStringLiteral("13:00");  // Tuesday's times are not this sheet's

    int pages = 0;
    const QString text = run("tabloGUNLUK", "silay", &pages);
    EXPECT_EQ(pages, 1);
    for (const char* t : {"GÜNLÜK ETÜT ÇARŞAF TABLOSU", "23 Aralık 2013 Pazartesi", "Öğretmen", "1. ders", "20. ders",
                          "09:00", "09:50", "10-A (Sınıf Dersi)", "ELİF ÖZ 11-B", "CAN ŞAHİN 11-B", "KAPALI",
                          "MERVE ÇİÇEK 12-C", "Öğretmen sayısı:", "Dolu ders saati:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(text.contains("13:00"));
    const QStringList lines = text.split(u'\n');
    EXPECT_EQ(lines.count(QStringLiteral("AYŞE KARA")), 1);  // the name on the teacher's first row only
    // A label is followed directly by its value. Four lines belong to three teachers, so the count
    // goes by teacher. The filled cells are 2 + 1 + 2 + 1 = 6: both students of lesson 3 count,
    // and so does the cell marked KAPALI.
    EXPECT_EQ(lines.value(int(lines.indexOf(QStringLiteral("Öğretmen sayısı:"))) + 1), "3");
    EXPECT_EQ(lines.value(int(lines.indexOf(QStringLiteral("Dolu ders saati:"))) + 1), "6");
}

// A plan of eighteen instalments after its down payment (the longest the plan editor keeps): the
// contract lines prepared for it print every instalment, and the down payment and the printed
// instalment total make the contract's amount.
TEST_F(Layouts, PaymentPlanOfEighteenInstalmentsPrintsThemAll) {
    ASSERT_TRUE(installLayouts().ok());
    auto muhborc = kp::Table::cursor({{"taksit", 'C', 9}, {"vadetar", 'D', 8}, {"miktar", 'N', 5},
                                      {"odenen", 'N', 5}, {"kalan", 'N', 5}});
    ASSERT_TRUE(muhborc->append({{"taksit", Value(QStringLiteral("PEŞİNAT"))}, {"vadetar", Value(QDate(2013, 9, 2))},
                                 {"miktar", Value(1500)}}).ok());
    // Instalment i is 400 + 10 * i, so no two amounts are equal and a line printed twice or in the
    // wrong place can't pass for another. The due dates run from 05/10/2013 to 05/03/2015.
    for (int i = 1; i <= 18; ++i)
        ASSERT_TRUE(muhborc->append({{"taksit", Value(QString::number(i) + QStringLiteral(".TAKSİT"))},
                                     {"vadetar", Value(QDate(2013, 9, 5).addMonths(i))},
                                     {"miktar", Value(400 + 10 * i)}}).ok());
    muhborc->goTop();  // the account card hands its plan over on the first row
    kp::ws().put("muhborc", muhborc);
    // 1500 + (410 + 420 + ... + 580) = 1500 + 8910
    setGlobal("a_toplam", Value(10410));
    setGlobal("a_ogrenci", Value(QStringLiteral("Zeynep Yılmaz")));

    // This has to come before the run. It opens the contract table itself, which this test has not
    // done, and makes room for the plan: the shipped table holds 15 instalment lines, so 18
    // instalments need 3 more.
    ASSERT_TRUE(paymentPlanLines().ok());
    EXPECT_EQ(kp::ws().selected(), kp::ws().get("muhsayfa1"));
    EXPECT_EQ(kp::ws().get("muhsayfa1")->reccount(), 33 + 3);
    // The plan must be back on its first row after it has been counted, because the report starts
    // reading from there.
    EXPECT_EQ(muhborc->recno(), 1);

    int pages = 0;
    const QString text = run("muh_odeplanovra2", "muhsayfa1", &pages);
    const QStringList lines = text.split(u'\n');
    for (int i = 1; i <= 18; ++i) {
        // Whole lines are compared, so "1.TAKSİT" is not found inside "11.TAKSİT". The due date
        // and the amount have to be the next two lines.
        const int at = int(lines.indexOf(QString::number(i) + QStringLiteral(".TAKSİT")));
        ASSERT_GE(at, 0) << i << "\n" << text.toStdString();
        EXPECT_EQ(lines.value(at + 1), kp::dmy(QDate(2013, 9, 5).addMonths(i))) << i;
        EXPECT_EQ(lines.value(at + 2), kp::report::formatValue(Value(400 + 10 * i), "#,##0.00", false)) << i;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("MADDE 2 - Eğitim ücretinin toplamı 10410.00 TL. dir.")));
    const int total = int(lines.indexOf(QStringLiteral("Taksitler toplamı")));
    ASSERT_GE(total, 0);
    EXPECT_EQ(lines.value(total + 1), QStringLiteral("8.910,00"));
    EXPECT_EQ(lines.count(QStringLiteral("Peşinat")), 1);
    // Two lines below the label, since the date of the down payment stands between them.
    EXPECT_EQ(lines.value(int(lines.indexOf(QStringLiteral("Peşinat"))) + 2), QStringLiteral("1.500,00"));
    EXPECT_TRUE(text.contains(QStringLiteral("Kayıt silme ve ücret iadesinde")));
    EXPECT_GE(pages, 1);
    // Renamed at this point because the short plan below runs the same layout and would write over
    // the file.
    if (const QString out = qEnvironmentVariable("LAYOUTS_PDF_OUT"); !out.isEmpty())  // kept for looking at
        QFile::rename(QDir(out).filePath("muh_odeplanovra2.pdf"), QDir(out).filePath("muh_odeplanovra2_18.pdf"));

    // A short plan keeps the fifteen lines of the shipped table.
    auto shortPlan = kp::Table::cursor({{"taksit", 'C', 9}, {"vadetar", 'D', 8}, {"miktar", 'N', 5}});
    ASSERT_TRUE(shortPlan->append({{"taksit", Value(QStringLiteral("1.TAKSİT"))}, {"vadetar", Value(QDate(2013, 10, 5))},
                                   {"miktar", Value(6000)}}).ok());
    // The pointer needs no goTop(): the single row just appended is the current one. The cursor
    // also has no odenen and kalan columns, so neither the preparation nor the layout may depend
    // on them.
    kp::ws().put("muhborc", shortPlan);
    ASSERT_TRUE(paymentPlanLines().ok());
    // Back from 36 rows to 33: the lines added for the long plan must not remain when a shorter
    // plan follows.
    EXPECT_EQ(kp::ws().get("muhsayfa1")->reccount(), 33);
    EXPECT_TRUE(run("muh_odeplanovra2", "muhsayfa1").contains(QStringLiteral("6.000,00")));
}

// A name wider than its cell of the daily sheet prints whole in a smaller size, and so does a
// course name of three lines in the medical list's heading cell.
TEST_F(Layouts, LongNamesKeepTheirBeginningInTheirCells) {
    ASSERT_TRUE(installLayouts().ok());
    kp::Schema schema = {{"adsoyad", 'C', 25}, {"adsoyad2", 'C', 25}};
    for (int p = 1; p <= 20; ++p) schema.push_back({"as" + QString::number(p), 'C', 40});
    auto silay = kp::Table::cursor(schema);
    ASSERT_TRUE(silay->append({{"adsoyad", Value(QStringLiteral("AYŞE KARA"))}, {"adsoyad2", Value(QStringLiteral("AYŞE KARA"))},
                               {"as4", Value(QStringLiteral("ABDURRAHMAN"))}}).ok());
    kp::ws().put("silay", silay);
    ctx().ilktar = QDate(2013, 12, 23);
    kp::report::ReportRun day("tabloGUNLUK");
    day.setTable("silay").setGlobals(&env_);
    ASSERT_TRUE(day.render().ok());
    EXPECT_TRUE(day.errors().isEmpty()) << day.errors().join(u'\n').toStdString();
    const kp::report::PlacedItem* cell = nullptr;
    for (const auto& it : day.document().pages[0].items)
        if (it.kind == kp::report::PlacedItem::Kind::Text && it.text.contains(QStringLiteral("BDURRAHMA"))) cell = &it;
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, QStringLiteral("ABDURRAHMAN"));
    // The name must fit by a smaller font and not by losing letters; below 6 means that the size
    // was in fact reduced.
    EXPECT_LT(cell->font.size, 6);

    // The cursor has none of the columns for the single courses, and the arrays below have two
    // elements although a slice has six places. The run must still report no errors, so the layout
    // may not reach past maxkonu or stumble over a missing column.
    auto konuu = kp::Table::cursor({{"ogno", 'C', 10}, {"isim", 'C', 25}, {"sinif", 'C', 10}, {"puan", 'N', 3}});
    ASSERT_TRUE(konuu->append({{"ogno", Value("101")}, {"isim", Value(QStringLiteral("AYŞE GÜNEŞ"))}}).ok());
    kp::ws().put("konuu", konuu);
    kp::vars().set("maxkonu", Value(2));
    kp::vars().dimension("degisken1", 2);
    kp::vars().dimension("degisken2", 2);
    kp::vars().setElement("degisken1", 1, Value(QStringLiteral("TEMEL TIP BİLİMLERİ KLİNİK ÖNCESİ UYGULAMALI ANATOMİ VE FİZYOLOJİ")));
    kp::vars().setElement("degisken1", 2, Value(QStringLiteral("BİYOKİMYA")));
    kp::vars().setElement("degisken2", 1, Value(20));
    kp::vars().setElement("degisken2", 2, Value(20));
    ctx().degisken4 = Value(0);
    kp::report::ReportRun list("liste_21");
    list.setTable("konuu").setGlobals(&env_);
    const QString out = qEnvironmentVariable("LAYOUTS_PDF_OUT");  // for looking at the pages
    // toPdf() also does the layout for this run, so errors() and document() are read after it.
    ASSERT_TRUE(list.toPdf(out.isEmpty() ? path("liste.pdf") : QDir(out).filePath("liste_21_uzun.pdf")).ok());
    if (!out.isEmpty()) (void)day.toPdf(QDir(out).filePath("tabloGUNLUK_uzun.pdf"));
    EXPECT_TRUE(list.errors().isEmpty()) << list.errors().join(u'\n').toStdString();
    const kp::report::PlacedItem* course = nullptr;
    for (const auto& it : list.document().pages[0].items)
        if (it.kind == kp::report::PlacedItem::Kind::Text && it.text.startsWith(QStringLiteral("TEMEL"))) course = &it;
    ASSERT_NE(course, nullptr);
    // The wrapped heading stays one item holding the full name; the line breaks are not part of
    // its text.
    EXPECT_EQ(course->text, QStringLiteral("TEMEL TIP BİLİMLERİ KLİNİK ÖNCESİ UYGULAMALI ANATOMİ VE FİZYOLOJİ"));
    EXPECT_LT(course->font.size, 7);
    QProcess p;
    p.start("pdftotext", {out.isEmpty() ? path("liste.pdf") : QDir(out).filePath("liste_21_uzun.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Only the first words are looked for, because pdftotext puts a line break wherever the
    // heading wraps.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("TEMEL TIP")));
}
