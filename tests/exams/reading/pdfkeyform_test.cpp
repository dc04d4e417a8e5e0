// The PDF answer-key window: pasted text converted through its button, beside its parent.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "core/menuforms.h"
#include "exams/reading/pdfkeyform.h"
#include "exams/reading/plugin.h"

// Types a three-part key into the form, converts it through the button and reads the result grid
// row by row. The form is opened through its registered name, and `menu` owns it, so looking among
// the children of `menu` shows whether a second call opened another window.
TEST(PdfKeyForm, ConvertsPastedTextBesideItsParent) {
    kc::registerExamReadingPlugin();
    QWidget menu;
    ASSERT_TRUE(kc::openForm("pdf_anahtar", &menu));
    auto forms = menu.findChildren<kc::PdfKeyForm*>();
    ASSERT_EQ(forms.size(), 1);
    kc::PdfKeyForm& f = *forms.first();
    EXPECT_FALSE(f.isModal());
    ASSERT_TRUE(kc::openForm("pdf_anahtar", &menu));  // the open window is raised, not a second one
    EXPECT_EQ(menu.findChildren<kc::PdfKeyForm*>().size(), 1);

    f.pasteBox()->setFocus();
    QTest::keyClicks(f.pasteBox(), QString::fromUtf8("1. DENEME SINAVI"));
    QTest::keyClick(f.pasteBox(), Qt::Key_Return);
    QTest::keyClicks(f.pasteBox(), QString::fromUtf8("TÜRKÇE"));
    QTest::keyClick(f.pasteBox(), Qt::Key_Return);
    // appendPlainText starts a new block, so the empty line left by the last Return stays in the
    // text and has to be dropped by the conversion. The blank line between 5.E and 6.E must not
    // break the run either: both lines become the one row ACBDEEXABC, until MATEMATİK ends it.
    f.pasteBox()->appendPlainText(QString::fromUtf8("1.A 2.C 3.B 4.D 5.E\r\n\r\n6.E 7.X 8.A 9.B 10.C\rMATEMATİK\n1. B 2. E 3. X"));
    QTest::mouseClick(f.convertButton(), Qt::LeftButton);
    QTableWidget* g = f.resultGrid();
    QStringList rows;
    for (int r = 0; r < g->rowCount(); ++r) rows << g->item(r, 0)->text();
    EXPECT_EQ(rows, (QStringList{"DEEEA", QString::fromUtf8("TÜRKÇE"), "ACBDEEXABC", QString::fromUtf8("MATEMATİK"), "BEX"}));
    EXPECT_EQ(g->currentRow(), 0);
    f.show();
    QApplication::processEvents();
    kt::saveScreenshot(f.grab(), "kurum_pdf_anahtar");
    // the cells can be edited and copied
    g->item(4, 0)->setText("BEXA");
    // Drops any selection left from before, so that the text holds rows 2 and 4 alone.
    g->clearSelection();
    g->item(2, 0)->setSelected(true);
    g->item(4, 0)->setSelected(true);
    EXPECT_EQ(f.selectedText(), "ACBDEEXABC\nBEXA");
    // converting again replaces the whole result
    f.pasteBox()->clear();
    QTest::mouseClick(f.convertButton(), Qt::LeftButton);
    EXPECT_EQ(g->rowCount(), 0);
    kc::unregisterForm("pdf_anahtar");
}
