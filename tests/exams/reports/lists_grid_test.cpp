// The results grid reaches the result lists, the nets window, the result SMS and the YGS import
// through its buttons once the report screens are registered.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "exams/reading/resultsgrid.h"
#include "exams/reports/lists_fixture.h"
#include "exams/reports/listsform.h"
#include "exams/reports/netsform.h"
#include "exams/reports/resultsmsform.h"
#include "exams/reports/ygsimportform.h"
#include "core/menuforms.h"
#include "platform/dialogs.h"

namespace {

using kp::Value;

class GridButtonsTest : public kt::ResultReportsTest {};

TEST_F(GridButtonsTest, ReportButtonsOpenTheirScreens) {
    exam(3, "YGS-2014", {{{"isim", Value("AYŞE KARA")}, {"sinif", Value("12-A")}}, {{"isim", Value("CAN ÖZ")}}});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    struct Case {
        const char* caption;
        const char* form;
    };
    for (const Case& k : {Case{"  Raporlar, Listeler", "kc::ListsForm"}, Case{"Net ve puanlar", "kc::NetsForm"},
                          Case{"SMS GÖNDER", "kc::ResultSmsForm"}}) {
        SCOPED_TRACE(k.caption);
        QString opened;
        onModal<QDialog>([&opened](QDialog& w) { opened = w.metaObject()->className(); });
        QPushButton* b = g.button(QString::fromUtf8(k.caption));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(opened, k.form);
        EXPECT_FALSE(dialogs_.texts("wait").contains(kc::notReadyText()));
    }
    // The import opens beside the grid and leaves it usable.
    QTest::mouseClick(g.button(QString::fromUtf8("Excel Dosyasından YGS puanları")), Qt::LeftButton);
    auto* import = g.findChild<kc::YgsImportForm*>();
    ASSERT_NE(import, nullptr);
    EXPECT_TRUE(import->isVisible());
    EXPECT_FALSE(import->isModal());
    import->close();
}

}  // namespace
