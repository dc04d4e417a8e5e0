// Entrance certificates: the values each kind takes from the settings, the customer address
// switch of the single A5 certificate, and every layout printed over a candidate (PDF text and
// pictures; $SEATING_PDF_OUT keeps the PDFs for looking at them).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>

#include "common/printed_pdfs.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/layouts.h"
#include "core/reportprocs.h"
#include "core/procs.h"
#include "core/settings.h"
#include "core/year_fixture.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "seating/candidates.h"
#include "seating/certificates.h"
#include "seating/seating.h"

using namespace kc;
using namespace kc::seating;

namespace {

// u8 is an ordinary function here. The parentheses matter: u8 written directly before a quote is
// the language's own prefix for a UTF-8 literal.
QString u8(const char* s) { return QString::fromUtf8(s); }

// One set of values serves two purposes: the CertificateValues tests hand it straight to
// certificateValues, and SetUp writes it into the settings table for the printed tests. A text
// changed here must also change in the expected PDF strings.
CertificateSettings settings() {
    CertificateSettings s;
    s.address1 = "Cumhuriyet Cad. No: 12";
    s.address2 = u8("Merkez / KARABÜK");
    s.web = "www.kurum.example";
    // Three numbers in one string, each 14 characters and a blank, 45 in all. The Type1 print is
    // expected to show the first after "Tel:" and the third after "Faks:".
    s.phones = "0370 111 22 33 0370 111 22 34 0370 111 22 35 ";
    s.facebook = "facebook.com/kurum";
    s.twitter = "@kurum";
    s.footers = {u8("Sınavdan 30 dakika önce salonda olunuz."), u8("Kimliğinizi yanınızda getiriniz."), "www.kurum.example"};
    return s;
}

// The five texts of a block arrive, in this order, in degisken5, degisken6, degisken4, degisken3
// and ak__okul. The initial "K" decides between the blocks: a hall beginning with it gets
// blocks[0], another hall blocks[1].
CustomerAddresses customer() {
    CustomerAddresses c;
    c.blocks[0] = {"Birinci adres 1", "Birinci adres 2", "0312 000 00 01", "www.bir.example", u8("BİRİNCİ ŞUBE")};
    c.blocks[1] = {"İkinci adres 1", "İkinci adres 2", "0312 000 00 02", "www.iki.example", u8("İKİNCİ ŞUBE")};
    c.firstHallInitial = "K";
    return c;
}

// Builds a year folder with one event, one candidate and filled settings rows, then prints in
// report test mode. Each print is recorded in testOutputs(), where the tests find its layout, page
// count, errors and PDF path. The event is saved before its context is set, and the context before
// the candidate list is opened, because later calls find the candidate table under
// ctx().aktifdosya.
class Certificates : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        kp::report::setTestMode(true);
        registerReportProcedures();
        registerSharedProcedures();
        kp::vars().clear();
        ASSERT_TRUE(installLayouts().ok());
        // The name carries trailing blanks up to 60 characters, while the print test looks for it
        // without them.
        ctx().ak_kurum = kp::padRight(u8("ÇAĞDAŞ EĞİTİM KURSU"), 60);
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        ASSERT_TRUE(openEvents());
        EventEntry e;
        e.name = "Deneme";
        e.note = u8("Genel deneme");
        e.level = 8;
        e.dates[0] = QDate(2016, 6, 4);
        e.times[0][0] = "09:30";
        ASSERT_TRUE(saveEvent(true, e));
        setEventContext();
        ASSERT_TRUE(openCandidateList());
        // Date and time are those of the event's one session, and the hall begins with "K" so that
        // the customer block test can use this same row. The seat is right-aligned in four
        // characters, "  12".
        ASSERT_TRUE(candidates().append({{"sira", 7},
                                         {"adisoyadi", u8("ŞEYMA GÜLTEKİN")},
                                         {"okul", u8("ATATÜRK ORTAOKULU")},
                                         {"sinif", "8-A"},
                                         {"sinavtar", QDate(2016, 6, 4)},
                                         {"saat", "09:30"},
                                         {"salon", "KIRMIZI SALON"},
                                         {"okulkod", "  12"}}));
        // previewCertificates is given no CertificateSettings, so what the prints are to show has
        // to lie in the settings table before a test starts.
        auto st = SettingsTable::open();
        ASSERT_TRUE(st.ok());
        const CertificateSettings s = settings();
        ASSERT_TRUE(st->setD(90, s.address1));
        ASSERT_TRUE(st->setD(91, s.address2));
        ASSERT_TRUE(st->setD(92, s.web));
        ASSERT_TRUE(st->setD(93, s.phones));
        ASSERT_TRUE(st->setD(98, s.facebook));
        ASSERT_TRUE(st->setD(99, s.twitter));
        // Footers 0, 1 and 2 go to rows 111, 112 and 113, through setA and not setD like the rows
        // above.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(st->setA(111 + i, s.footers[size_t(i)]));
        // Tests start with the candidate table selected, whatever was opened during the set-up.
        kp::ws().select(ctx().aktifdosya);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the PDFs are kept first, while test mode and the
        // year folder still stand, and the base class comes last.
        kt::keepPrintedPdfs("SEATING_PDF_OUT");
        kp::report::setTestMode(false);
        YearFolderTest::TearDown();
    }
    // Runs pdftotext, with "-" sending the text to standard output. The check inside is an EXPECT
    // because an ASSERT returns without a value and cannot stand in a function returning QString.
    // If the tool fails, the text may be empty, which would satisfy any "does not contain" check,
    // so callers also look for a text that must be there.
    static QString pdfText(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// No fixture is needed: certificateValues receives the settings, title switch, hall and addresses
// as arguments.
TEST(CertificateValues, EachKindTakesItsSettingsRows) {
    const CertificateSettings s = settings();
    const QString dots = "......... ";
    struct Case {
        Certificate kind;
        const char* layout;
        bool longDates;
        // The whole map is compared, so a missing or additional variable fails the test just as a
        // wrong text does.
        QMap<QString, QString> values;
    };
    const QMap<QString, QString> footers = {{"baslik1", dots},          {"degisken5", s.address1}, {"degisken6", s.address2},
                                            {"degisken4", s.phones},    {"degisken1", s.footers[0]},
                                            {"degisken2", s.footers[1]}, {"degisken3", s.footers[2]}};
    // degisken3 changes its role between the two groups: the web address here, the third footer
    // line above. ak__okul is present but empty as long as no customer block applies.
    const QMap<QString, QString> social = {{"degisken5", s.address1}, {"degisken6", s.address2}, {"degisken3", s.web},
                                           {"degisken4", s.phones},   {"gelen", s.facebook},      {"gelyer", s.twitter},
                                           {"ak__okul", ""}};
    // The single pre-printed certificate expects an empty map; its bulk print, checked after the
    // loop, does get values.
    const Case cases[] = {{Certificate::Type1, "sts3", true, footers},    {Certificate::Type2, "sts2", false, social},
                          {Certificate::Type3, "sts5", false, footers},   {Certificate::Type4A5, "sts4", false, social},
                          {Certificate::Printed, "sts_0", false, {}},     {Certificate::Thermal, "sts_termal", true, footers}};
    for (const Case& c : cases) {
        EXPECT_EQ(certificateLayout(c.kind), c.layout);
        EXPECT_EQ(certificateLongDates(c.kind), c.longDates) << c.layout;
        // The hall begins with the first block's initial and the blocks are filled, yet the
        // settings must win because the customer title switch, the fourth argument, is false.
        EXPECT_EQ(certificateValues(c.kind, true, s, false, "KIRMIZI", customer()), c.values) << c.layout;
    }
    // The bulk print of the pre-printed certificate hands over the address lines and the dots.
    const QMap<QString, QString> printed = {{"degisken5", s.address1}, {"degisken6", s.address2}, {"degisken3", s.web},
                                            {"degisken4", s.phones},   {"gelen", s.facebook},      {"gelyer", s.twitter},
                                            {"baslik1", dots}};
    EXPECT_EQ(certificateValues(Certificate::Printed, false, s, false, "", customer()), printed);
}

// A customer block needs four things together: the A5 kind, a single print, the customer title and
// a filled block. The cases below take these away one at a time and expect the settings' address
// again.
TEST(CertificateValues, CustomerAddressSwitchOfTheSingleA5Certificate) {
    const CertificateSettings s = settings();
    const CustomerAddresses c = customer();
    // A hall beginning with the first block's initial: the first block.
    QMap<QString, QString> v = certificateValues(Certificate::Type4A5, true, s, true, " kırmızı salon", c);
    // The hall was passed as " kırmızı salon" and the initial is "K", so neither the leading blank
    // nor the lower case may prevent the match.
    EXPECT_EQ(v["degisken5"], "Birinci adres 1");
    EXPECT_EQ(v["degisken6"], "Birinci adres 2");
    EXPECT_EQ(v["degisken4"], "0312 000 00 01");
    EXPECT_EQ(v["degisken3"], "www.bir.example");
    EXPECT_EQ(v["ak__okul"], u8("BİRİNCİ ŞUBE"));
    EXPECT_EQ(v["gelen"], s.facebook);  // the social lines stay
    EXPECT_EQ(v["gelyer"], s.twitter);
    // Any other hall, an empty one included: the second block.
    for (const char* hall : {"MAVİ SALON", ""}) {
        v = certificateValues(Certificate::Type4A5, true, s, true, hall, c);
        EXPECT_EQ(v["degisken5"], u8("İkinci adres 1")) << hall;
        EXPECT_EQ(v["ak__okul"], u8("İKİNCİ ŞUBE")) << hall;
    }
    // The bulk A5 print, another kind, or another title keep the settings.
    EXPECT_EQ(certificateValues(Certificate::Type4A5, false, s, true, "KIRMIZI", c)["degisken5"], s.address1);
    // Differs from the call that chose a block only in the kind; the next one differs only in the
    // title switch.
    EXPECT_EQ(certificateValues(Certificate::Type2, true, s, true, "KIRMIZI", c)["degisken5"], s.address1);
    EXPECT_EQ(certificateValues(Certificate::Type4A5, true, s, false, "KIRMIZI", c)["degisken5"], s.address1);
    // An installation without customer blocks keeps the settings too.
    v = certificateValues(Certificate::Type4A5, true, s, true, "KIRMIZI", CustomerAddresses{});
    EXPECT_EQ(v["degisken5"], s.address1);
    // QMap's operator[] yields an empty string for an absent key as well, so this line is about
    // the text and not about the key being present.
    EXPECT_EQ(v["ak__okul"], "");
}

TEST_F(Certificates, CustomerTitleAndBlocksAreSettingsOfTheInstallation) {
    EXPECT_FALSE(isCustomerTitle(standardTitle()));
    // No customer title is set yet at this point. An empty title must not count as equal to that
    // empty setting, so this check has to come before setInstallationValue.
    EXPECT_FALSE(isCustomerTitle(""));
    EXPECT_TRUE(customerAddresses().blocks[0].empty());
    EXPECT_TRUE(customerAddresses().blocks[1].empty());
    ASSERT_TRUE(setInstallationValue("sinav_ozel_baslik", u8("Z E T GİRİŞ BELGESİ")));
    // Trailing blanks in the title do not count.
    EXPECT_TRUE(isCustomerTitle(u8("Z E T GİRİŞ BELGESİ  ")));
    EXPECT_FALSE(isCustomerTitle(standardTitle()));
    // The setting names count the blocks from 1 and the array from 0: adres1_1 becomes
    // blocks[0].address1 and adres2_sube becomes blocks[1].branch.
    ASSERT_TRUE(setInstallationValue("sinav_ozel_adres1_1", "Birinci adres 1"));
    ASSERT_TRUE(setInstallationValue("sinav_ozel_adres2_sube", u8("İKİNCİ ŞUBE")));
    ASSERT_TRUE(setInstallationValue("sinav_ozel_salon1", "K"));
    const CustomerAddresses c = customerAddresses();
    EXPECT_EQ(c.blocks[0].address1, "Birinci adres 1");
    EXPECT_EQ(c.blocks[1].branch, u8("İKİNCİ ŞUBE"));
    EXPECT_EQ(c.firstHallInitial, "K");

    // The single A5 certificate of a candidate in a hall beginning with "K" carries the first block.
    ctx().sin_ifade = u8("Z E T GİRİŞ BELGESİ");
    // The title is taken from ctx().sin_ifade, which now equals the customer title, and the
    // candidate sits in KIRMIZI SALON. Just one line of the first block was set, and that is
    // enough for it to replace the settings' address.
    ASSERT_TRUE(previewCertificates(Certificate::Type4A5, ctx().aktifdosya, true, nullptr));
    const auto& o = kp::report::testOutputs().back();
    EXPECT_EQ(o.layout, "sts4");
    const QString text = pdfText(o.pdfPath);
    EXPECT_TRUE(text.contains("Birinci adres 1")) << text.toStdString();
    EXPECT_FALSE(text.contains("Cumhuriyet Cad.")) << text.toStdString();
}

TEST_F(Certificates, EveryLayoutPrintsTheCandidate) {
    ctx().sin_ifade = standardTitle();
    struct Case {
        Certificate kind;
        const char* layout;
        QStringList expected;
    };
    // The seat is stored as "  12" but looked for as "12".
    const QStringList candidate = {u8("ŞEYMA GÜLTEKİN"), u8("ATATÜRK ORTAOKULU"), "8-A", "09:30", "KIRMIZI SALON", "12"};
    const QStringList common = candidate + QStringList{u8("SINAV GİRİŞ BELGESİ"), "Deneme Genel deneme", u8("ÇAĞDAŞ EĞİTİM KURSU"),
                                                       "Cumhuriyet Cad. No: 12"};
    // The long dates with Turkish day and month names, whatever the PC's language (the tests run
    // as on an English one).
    const QString longDate = u8("4 Haziran 2016 Cumartesi");
    const Case cases[] = {
        {Certificate::Type1, "sts3", common + QStringList{longDate, "Tel: 0370 111 22 33", "Faks: 0370 111 22 35",
                                                          u8("Kimliğinizi yanınızda getiriniz."), "........."}},
        {Certificate::Type2, "sts2", common + QStringList{"04/06/2016", "www.kurum.example", "Facebook: facebook.com/kurum", "Twitter: @kurum"}},
        {Certificate::Type3, "sts5", common + QStringList{"04/06/2016", u8("Sınavdan 30 dakika önce salonda olunuz.")}},
        {Certificate::Type4A5, "sts4", common + QStringList{"04/06/2016", "Twitter: @kurum"}},
        {Certificate::Printed, "sts_0", candidate + QStringList{"04/06/2016", "7"}},
        {Certificate::Thermal, "sts_termal", common + QStringList{longDate, u8("Kimliğinizi yanınızda getiriniz.")}},
    };
    for (const Case& c : cases) {
        // A single print takes the current row, and nothing moves the table between the passes.
        // Each print must therefore leave the candidate current, or the next kind would find the
        // end of the table and print nothing.
        ASSERT_TRUE(previewCertificates(c.kind, ctx().aktifdosya, true, nullptr)) << c.layout;
        const auto& o = kp::report::testOutputs().back();
        // This also shows that the record belongs to this pass: had nothing been printed, the last
        // output would still carry the previous kind's layout.
        EXPECT_EQ(o.layout, c.layout);
        EXPECT_EQ(o.pages, 1) << c.layout;
        EXPECT_TRUE(o.errors.isEmpty()) << c.layout << ": " << o.errors.join('\n').toStdString();
        // The -layout option spaces words out as they stand on the page. simplified() turns each
        // run of blanks and line breaks into one blank, so the expected texts are written with
        // single blanks.
        const QString text = pdfText(o.pdfPath).simplified();
        for (const QString& e : c.expected) EXPECT_TRUE(text.contains(e)) << c.layout << " lacks " << e.toStdString() << "\n" << text.toStdString();
        // The pre-printed paper carries the institution's lines itself.
        if (c.kind == Certificate::Printed) {
            EXPECT_FALSE(text.contains("Cumhuriyet")) << text.toStdString();
        }
    }
    // The program's own globals stay as the caller left them.
    EXPECT_EQ(ctx().gelen, "");
    EXPECT_FALSE(ctx().degisken5.toBool());
}

// The longest name, school and event heading stay on the paper and print over no other text.
TEST_F(Certificates, LongestValuesPrintOverNothingElse) {
    ctx().sin_ifade = standardTitle();
    // Changed in the context alone; the saved event keeps its short name and note.
    ctx().aktifsinav = "DENEME SINAVI 1";
    ctx().aktifacik = eventNote(u8("LGS GENEL DENEME SINAVI ŞUBAT DÖNEMİ 2016"), 8);
    ASSERT_TRUE(candidates().replace({{"adisoyadi", u8("ŞEYMANUR GÜLTEKİNOĞLU ÇAĞ")},
                                      {"okul", u8("CUMHURİYET ANADOLU İMAM HATİP ORTAOKULU")},
                                      {"salon", u8("KIRMIZI KONFERANS SAL")}}));
    // Captures 1 to 4 are the box's left, top, right and bottom, and 5 is the word. The raw string
    // needs its own delimiter "re" because the pattern contains )" itself, which would end a plain
    // raw string early.
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)")re");
    for (Certificate kind : {Certificate::Type1, Certificate::Type2, Certificate::Type3, Certificate::Type4A5,
                             Certificate::Printed, Certificate::Thermal}) {
        const QString layout = certificateLayout(kind);
        ASSERT_TRUE(previewCertificates(kind, ctx().aktifdosya, true, nullptr)) << layout.toStdString();
        const auto& o = kp::report::testOutputs().back();
        EXPECT_TRUE(o.errors.isEmpty()) << layout.toStdString() << ": " << o.errors.join('\n').toStdString();
        QProcess p;
        // -bbox writes each word with its box, and "-l 1" stops after the first page. Without that
        // limit, words of different pages would be compared with each other and with the first
        // page's size.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), o.pdfPath,
                                              QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        const auto size = page.match(html);
        ASSERT_TRUE(size.hasMatch()) << layout.toStdString();
        const QRectF paper(0, 0, size.captured(1).toDouble(), size.captured(2).toDouble());
        std::vector<std::pair<QString, QRectF>> words;
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        // With no words the loops below would check nothing and the test would pass.
        ASSERT_FALSE(words.empty()) << layout.toStdString();
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_TRUE(paper.contains(words[i].second)) << layout.toStdString() << ": " << words[i].first.toStdString();
            // Starting at i + 1 compares each pair once and no word with itself.
            for (size_t j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i].second.intersected(words[j].second);
                // Boxes of neighbouring words or lines may touch slightly, so both measures must
                // exceed half a unit. An overlap 20 wide and 0.3 high passes; one 2 wide and 3
                // high fails.
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 0.5)
                    << layout.toStdString() << ": " << words[i].first.toStdString() << " / " << words[j].first.toStdString();
            }
        }
    }
}

TEST_F(Certificates, BulkPrintGoesOverEveryRowAndSingleOverTheCurrentOne) {
    // The bulk print starts with this new last row current, so finding the first candidate in its
    // text shows that it does not begin at the current row.
    ASSERT_TRUE(candidates().append({{"sira", 8}, {"adisoyadi", u8("ALİ VELİ")}, {"salon", "MAVİ"}}));
    ASSERT_TRUE(previewCertificates(Certificate::Type3, ctx().aktifdosya, false, nullptr));
    QString text = pdfText(kp::report::testOutputs().back().pdfPath);
    EXPECT_TRUE(text.contains(u8("ŞEYMA GÜLTEKİN")));
    EXPECT_TRUE(text.contains(u8("ALİ VELİ")));
    // The single print depends on the position, so the first row is made current again.
    candidates().goTop();
    ASSERT_TRUE(previewCertificates(Certificate::Type3, ctx().aktifdosya, true, nullptr));
    text = pdfText(kp::report::testOutputs().back().pdfPath);
    EXPECT_TRUE(text.contains(u8("ŞEYMA GÜLTEKİN")));
    EXPECT_FALSE(text.contains(u8("ALİ VELİ")));
    // At the end of the table a single certificate prints nothing.
    const size_t before = kp::report::testOutputs().size();
    // goBottom stops on the last row; one skip more passes it and reaches the end of the table.
    candidates().goBottom();
    candidates().skip();
    // Printing nothing still counts as success; what shows it is the unchanged number of outputs.
    ASSERT_TRUE(previewCertificates(Certificate::Type1, ctx().aktifdosya, true, nullptr));
    EXPECT_EQ(kp::report::testOutputs().size(), before);
}

TEST_F(Certificates, EditOpensThePrintedLayoutInTheDesigner) {
    // No kind is passed: the layout opened is sts_0, that of Certificate::Printed. In test mode
    // the designer call is recorded like a print, with the kind "design".
    ASSERT_TRUE(designCertificate(ctx().aktifdosya, nullptr));
    const auto& o = kp::report::testOutputs().back();
    EXPECT_EQ(o.layout, "sts_0");
    EXPECT_EQ(o.kind, "design");
}

}  // namespace
