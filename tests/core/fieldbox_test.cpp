// Boxes and grid cells bound to a table field: what they take while typed, and what a refusal
// leaves (the message, the focus and the typed text in the box, the table untouched).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "common/fixture.h"
#include "core/editgrid.h"
#include "core/fieldbox.h"
#include "platform/table.h"

using namespace kc;

namespace {

class FieldBoxes : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        auto r = kp::Table::create(path("kayit.dbf"), {{"adi", 'C', 10}, {"tutar", 'N', 8, 2}, {"adet", 'N', 5}, {"tarih", 'D', 8}},
                                   kp::OpenMode::Shared);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        t_ = r.value();
        ASSERT_TRUE(t_->append({{"adi", QStringLiteral("Ali")}, {"tutar", 12.5}, {"adet", 3}, {"tarih", QDate(2026, 3, 1)}}));
    }
    QByteArray bytes() const {
        QFile f(path("kayit.dbf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    kp::TablePtr t_;
};

// Types each character as a key press carrying it (QTest's key clicks know only ASCII).
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

}  // namespace

TEST_F(FieldBoxes, BoxTakesWhatTheFieldHoldsWhileTyped) {
    QDialog form;
    QLineEdit* name = fieldBox(&form, "adi", *t_, "adi", 10, 10, 100);
    QLineEdit* amount = fieldBox(&form, "tutar", *t_, "tutar", 10, 40, 100);
    QLineEdit* count = fieldBox(&form, "adet", *t_, "adet", 10, 70, 100, {false, false});
    QLineEdit* date = fieldBox(&form, "tarih", *t_, "tarih", 10, 100, 100);
    form.show();

    typeText(name, QString::fromUtf8("ŞĞÜİÖÇışğüxyz"));
    EXPECT_EQ(name->text(), QString::fromUtf8("ŞĞÜİÖÇışğü"));  // ten letters, then no more
    QTest::keyClicks(amount, QStringLiteral("12a3456,789"));
    EXPECT_EQ(amount->text(), QStringLiteral("12345,78"));
    QTest::keyClicks(count, QStringLiteral("-12x345678"));
    EXPECT_EQ(count->text(), QStringLiteral("12345"));
    QTest::keyClicks(date, QStringLiteral("31022026"));
    EXPECT_EQ(date->text(), QStringLiteral("31/02/2026"));

    showValue(amount, t_->value("tutar"));
    EXPECT_EQ(amount->text(), QStringLiteral("12.50"));
    showValue(date, t_->value("tarih"));
    EXPECT_EQ(date->text(), QStringLiteral("01/03/2026"));
    date->clear();
    auto blank = readBox(date);
    ASSERT_TRUE(blank.ok());
    EXPECT_TRUE(blank.value().blank);
    EXPECT_FALSE(blank.value().value.toDate().isValid());
}

TEST_F(FieldBoxes, RefusalShowsTheMessageKeepsTheTextAndGathersNothing) {
    QDialog form;
    QLineEdit* name = fieldBox(&form, "adi", *t_, "adi", 10, 10, 100);
    QLineEdit* date = fieldBox(&form, "tarih", *t_, "tarih", 10, 40, 100);
    QLineEdit* count = fieldBox(&form, "adet", *t_, "adet", 10, 70, 100);
    form.show();
    QApplication::setActiveWindow(&form);
    name->setText(QStringLiteral("Veli"));
    QTest::keyClicks(date, QStringLiteral("29022025"));
    count->setText(QStringLiteral("7"));
    name->setFocus();

    EXPECT_FALSE(gatherBoxes({name, date, count}).has_value());
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{QString::fromUtf8("Tarih hatalı: 29/02/2025 (gün/ay/yıl olarak giriniz)")});
    EXPECT_EQ(date->text(), QStringLiteral("29/02/2025"));
    EXPECT_TRUE(date->hasFocus());

    date->setText(QStringLiteral("28022025"));
    auto values = gatherBoxes({name, date, count});
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 3u);
    EXPECT_EQ((*values)[0].first, QStringLiteral("ADI"));
    EXPECT_TRUE((*values)[1].second == kp::Value(QDate(2025, 2, 28)));
    EXPECT_DOUBLE_EQ((*values)[2].second.toNumber(), 7);
}

// The shared edit grid reads its cells as the boxes do: a refused cell writes nothing (the file
// byte for byte as it was, and as python3-dbf reads it), the message is shown and the cell opens
// again with what was typed.
TEST_F(FieldBoxes, EditGridRefusesWhatTheFieldCannotHold) {
    QDialog form;
    auto* model = new EditGridModel(&form, {{"adi", "Adı"}, {"tutar", "Tutar"}, {"adet", "Adet"}, {"tarih", "Tarih"}});
    QStringList refusals;
    QObject::connect(model, &EditGridModel::refused, &form, [&](const QString& m) { refusals << m; });
    model->bind(t_.get());
    auto* view = new QTableView(&form);
    view->setModel(model);
    useFieldEditors(view);
    view->resize(500, 200);
    form.resize(520, 220);
    form.show();
    QApplication::setActiveWindow(&form);
    const QByteArray before = bytes();

    struct Cell { int column; const char* typed; const char* refusal; };
    for (const Cell c : {Cell{3, "31/02/2026", "Tarih hatalı: 31/02/2026 (gün/ay/yıl olarak giriniz)"},
                         Cell{3, "00/00/0000", "Tarih hatalı: 00/00/0000 (gün/ay/yıl olarak giriniz)"},
                         Cell{2, "abc", "Sayı hatalı: abc (-9999 ile 99999 arasında bir sayı giriniz)"},
                         Cell{2, "12x", "Sayı hatalı: 12x (-9999 ile 99999 arasında bir sayı giriniz)"},
                         Cell{2, "123456", "Sayı hatalı: 123456 (-9999 ile 99999 arasında bir sayı giriniz)"},
                         Cell{1, "100000.00", "Sayı hatalı: 100000.00 (-9999.99 ile 99999.99 arasında bir sayı giriniz)"},
                         Cell{0, "Abdurrahman Can", "Metin çok uzun: Abdurrahman Can (en çok 10 harf yazılabilir)"}}) {
        refusals.clear();
        EXPECT_FALSE(model->setData(model->index(0, c.column), QString::fromUtf8(c.typed), Qt::EditRole)) << c.typed;
        EXPECT_EQ(refusals, QStringList{QString::fromUtf8(c.refusal)});
    }
    EXPECT_EQ(bytes(), before);

    // Typed into the cell: refused, and the editor is open again with the typed date.
    refusals.clear();
    const QModelIndex dateCell = model->index(0, 3);
    view->setCurrentIndex(dateCell);
    view->edit(dateCell);
    const auto openEditor = [view] {
        for (QLineEdit* e : view->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return static_cast<QLineEdit*>(nullptr);
    };
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("31042026"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(refusals, QStringList{QString::fromUtf8("Tarih hatalı: 31/04/2026 (gün/ay/yıl olarak giriniz)")});
    QTest::qWait(20);
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("31/04/2026"));
    EXPECT_EQ(bytes(), before);

    // A day that exists is stored.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("30042026"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(openEditor(), nullptr);
    t_->go(1);
    EXPECT_EQ(t_->d("tarih"), QDate(2026, 4, 30));
    EXPECT_TRUE(model->setData(model->index(0, 2), QStringLiteral("99999"), Qt::EditRole));
    EXPECT_TRUE(model->setData(model->index(0, 1), QStringLiteral("-9999,99"), Qt::EditRole));
    t_->close();

    const QStringList out = kt::runPython(QStringLiteral(R"PY(
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
for rec in t:
    print(rec.adi.rstrip(), rec.tutar, rec.adet, rec.tarih)
)PY"),
                                          {path("kayit.dbf")});
    EXPECT_EQ(out, QStringList{QStringLiteral("Ali -9999.99 99999 2026-04-30")});
}

// A cell left by a click elsewhere (its editor losing the focus rather than taking Enter) is read
// as Enter reads it: what the field cannot hold, a date or a sign typed only in part included, is
// refused with the shared message, the cell opens again with what was typed and the table stays
// byte for byte. What the field holds is stored, a blanked date as the empty date.
TEST_F(FieldBoxes, EditGridCellLeftByAClickIsReadAsEnterReadsIt) {
    QDialog form;
    auto* model = new EditGridModel(&form, {{"adi", "Adı"}, {"tutar", "Tutar"}, {"adet", "Adet"}, {"tarih", "Tarih"}});
    QStringList refusals;
    QObject::connect(model, &EditGridModel::refused, &form, [&](const QString& m) { refusals << m; });
    model->bind(t_.get());
    auto* view = new QTableView(&form);
    view->setModel(model);
    useFieldEditors(view);
    view->setGeometry(0, 0, 500, 160);
    auto* elsewhere = new QLineEdit(&form);
    elsewhere->setGeometry(0, 170, 200, 24);
    form.resize(520, 220);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const QByteArray before = bytes();
    const auto openEditor = [view] {
        for (QLineEdit* e : view->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return static_cast<QLineEdit*>(nullptr);
    };

    struct Cell { int column; const char* typed; const char* refusal; };
    for (const Cell c : {Cell{3, "31042026", "Tarih hatalı: 31/04/2026 (gün/ay/yıl olarak giriniz)"},
                         Cell{3, "3104", "Tarih hatalı: 31/04/ (gün/ay/yıl olarak giriniz)"},
                         Cell{2, "-", "Sayı hatalı: - (-9999 ile 99999 arasında bir sayı giriniz)"},
                         Cell{3, "", nullptr},  // a blanked date is the empty date
                         Cell{0, "", nullptr}}) {
        SCOPED_TRACE(c.typed);
        refusals.clear();
        const QModelIndex cell = model->index(0, c.column);
        view->setCurrentIndex(cell);
        view->edit(cell);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
        const QString typed = editor->text();
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QTest::qWait(20);
        if (!c.refusal) {
            EXPECT_TRUE(refusals.isEmpty()) << refusals.join(u'\n').toStdString();
            EXPECT_EQ(openEditor(), nullptr);
            continue;
        }
        EXPECT_EQ(refusals, QStringList{QString::fromUtf8(c.refusal)});
        editor = openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), typed);
        EXPECT_TRUE(editor->hasFocus());
        EXPECT_EQ(bytes(), before);
        // Escape gives the cell up; nothing is written.
        QTest::keyClick(editor, Qt::Key_Escape);
        QTest::qWait(20);
        EXPECT_EQ(openEditor(), nullptr);
        EXPECT_EQ(bytes(), before);
    }
    t_->go(1);
    EXPECT_EQ(t_->s("adi"), QString());
    EXPECT_FALSE(t_->d("tarih").isValid());
}
