#pragma once
// An open exam of one type with its results table (sele1) filled from given rows, for the tests
// of the result lists, the nets window, the YGS import and the result SMS.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <functional>

#include "core/layouts.h"
#include "core/pool.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/plugin.h"
#include "exams/reports/plugin.h"
#include "exams/reports/cardfuncs.h"
#include "exams/reports/statefuncs.h"
#include "exams/reports/topics.h"
#include "exams/scoring/procedures.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/timer.h"

// Texts in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace kt {

using ResultRow = std::vector<std::pair<QString, kp::Value>>;

class ResultReportsTest : public ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        kp::Timer::setManual(true);
        kc::registerExamReadingPlugin();
        kc::registerExamReportsPlugin();
        kc::cards::registerCardFunctions();
        kc::topics::registerTopicFunctions();
        kc::statefuncs::registerStateFunctions();
        kc::registerScoringProcedures();
        ASSERT_TRUE(kc::installLayouts());
        kc::ctx().hyetki.fill(3);
        kc::ctx().ak_kurum = QString::fromUtf8("GÜNEŞ DERSHANESİ");
        kp::report::testOutputs().clear();
    }
    void TearDown() override {
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // An exam of `type` at level 12 named `name`, its results table holding `rows`, the table
    // left on its first row in name order.
    kp::Table& exam(int type, const QString& name, const std::vector<ResultRow>& rows) {
        setType(type, 12);
        EXPECT_TRUE(kc::OGRENCI2(1));
        EXPECT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[kc::ctx()._sinav];
        EXPECT_TRUE(list.append({{"sinavadi", kp::Value(name)}, {"dosya", kp::Value(QString("%1_12_0409").arg(type))},
                                 {"tarih", kp::Value(QDate(2014, 4, 12))}}));
        kc::publishCurrentExam(list);
        EXPECT_TRUE(kc::dosyalariac());
        kc::Context& c = kc::ctx();
        for (int t = 1; t <= c.maxtest; ++t)
            for (int s = 1; s <= 6; ++s) c.r_ssgercek(t, s) = c.r_ssdbf(t, s);
        kp::Table& t = kp::ws()[c.sele1];
        for (const ResultRow& r : rows) EXPECT_TRUE(t.append(r));
        t.setOrder(QStringLiteral("isimx"));
        t.goTop();
        return t;
    }
    // Runs `act` on the modal window of class W as soon as it shows, then closes it.
    template <class W>
    static void onModal(std::function<void(W&)> act) {
        QTimer::singleShot(0, [act] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            act(*w);
            if (w->isVisible()) w->reject();
        });
    }
    // A picture of `w` for looking at (kt::saveScreenshot).
    static void shot(QWidget& w, const QString& name) {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(kt::saveScreenshot(w.grab(), QStringLiteral("%1").arg(name)));
    }
};

}  // namespace kt
