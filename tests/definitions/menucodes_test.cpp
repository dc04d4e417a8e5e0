// The menu codes of the definition forms open them with the hand-over values their entries set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "core/context.h"
#include "core/menu.h"
#include "core/year_fixture.h"
#include "definitions/cardeditor.h"
#include "definitions/classesform.h"
#include "definitions/institutionform.h"
#include "definitions/plugin.h"

using namespace kc;

namespace {

// Test bed for the menu: it registers the definitions plugin on a fresh year folder, with full
// rights and the DERSHANE kind set before any code runs.
class DefinitionMenu : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        ctx().kurumturu = QStringLiteral("DERSHANE");
        registerDefinitionsPlugin();
    }
    // Runs `code` and returns the object name and heading of the modal form it opened.
    std::pair<QString, QString> run(const char* code) {
        std::pair<QString, QString> seen;
        // Must be queued before menuRun: a modal form holds that call in its own event loop, where
        // this timer fires. Without the reject() below, the call would not come back.
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // With no modal dialog up, the pair stays empty and the caller's comparison of form
            // names fails instead of a null pointer being used.
            if (!f) return;
            seen.first = f->objectName();
            // A form without a "baslik" box leaves the heading null, which QString compares as
            // equal to "". The two "dershane" cases count on that.
            if (auto* h = f->findChild<QLineEdit*>(QStringLiteral("baslik"))) seen.second = h->text();
            f->reject();
        });
        QWidget menu;
        EXPECT_EQ(menuRun(QString::fromLatin1(code), &menu), MenuRun::Ran) << code;
        return seen;
    }
};

}  // namespace

TEST_F(DefinitionMenu, EveryCodeOpensItsFormOnItsTable) {
    struct Case {
        const char* code;
        const char* form;
        const char* heading;
    };
    // Different codes may open the same form: 090700 and 150300 share one heading, and 090200 and
    // 870000 both open "dershane".
    const Case cases[] = {
        {"010702", "hazir_kart", "Servis Güzergahları"},
        {"010802", "hazir_kart", "Eğitsel Kulüp Tanımları"},
        {"060800", "hazir_kart", "Banka Tanımları"},
        {"090600", "hazir_kart", "Derslik ve Mekan Tanımları"},
        {"090700", "hazir_kart", "Okul Tanımları"},
        {"090800", "hazir_kart", "Evrak Tanımları"},
        {"130300", "hazir_kart", "Kitap Türü Tanımları"},
        {"130400", "hazir_kart", "Raf Tanımları"},
        {"130500", "hazir_kart", "Yayınevi Tanımları"},
        {"130600", "hazir_kart", "Yazar Tanımları"},
        {"150200", "hazir_kart", "Sınav Salonları"},
        {"150300", "hazir_kart", "Okul Tanımları"},
        {"090100", "tanimlar", "GENEL TANIMLAMALAR"},
        {"090200", "dershane", ""},
        {"870000", "dershane", ""},
    };
    ctx().ak_kurum = QString();
    for (const Case& c : cases) {
        const auto [form, heading] = run(c.code);
        EXPECT_EQ(form, QString::fromLatin1(c.form)) << c.code;
        EXPECT_EQ(heading, QString::fromUtf8(c.heading)) << c.code;
    }
}
