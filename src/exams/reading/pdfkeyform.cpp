/*
 * Shows a window where pasted text is turned into answer-key rows and copied out again.
 * pdf_anahtar() opens the window or brings the open one forward; the button runs convert(), which
 * refills the one-column grid from the paste box, and the copy shortcut sends selectedText() to
 * the clipboard. The paste box and the grid hold all the data, so nothing outlives the window.
 */
#include "exams/reading/pdfkeyform.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/formkit.h"
#include "exams/reading/pdfkey.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

PdfKeyForm::PdfKeyForm(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName(u8("pdf_anahtar"));
    setWindowTitle(u8("PDF cevap anahtarı dönüştür"));
    // Closing deletes the form, so no pointer to it may be kept; pdf_anahtar() looks it up among
    // the parent's children each time.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 640);
    auto* v = new QVBoxLayout(this);
    const char* lines[] = {"1. PDF dosyayı açarak CTRL+A ile tüm datayı seçiniz ve CTRL+C ile kopyalayın",
                           "2. Aşağıdaki yeşil pencereye tıklayarak CTRL+V ile yapıştırınız.",
                           "3. Yandaki \"Dönüştür\" butonu ile işleminiz tamamlanmış olacaktır.",
                           "Not: Yukarıdaki cevap şıklarının üstündeki test adını silmeyiniz"};
    for (const char* l : lines) {
        auto* label = new QLabel(u8(l), this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        v->addWidget(label);
    }
    auto* g = new QGridLayout;
    paste_ = new QPlainTextEdit(this);
    paste_->setObjectName(u8("yapistir"));
    paste_->setStyleSheet(u8("QPlainTextEdit { background: rgb(170, 235, 170); color: black; }"));
    paste_->setLineWrapMode(QPlainTextEdit::NoWrap);
    convert_ = formButton(u8("Dönüştür"), this, "donustur", 0, 0, 120, 60);
    auto* txt = formButton(u8("TXT olarak kaydet"), this, "txtkaydet", 0, 0, 150);
    auto* xls = formButton(u8("Excel olarak kaydet"), this, "excelkaydet", 0, 0, 150);
    // the two save buttons have no action in this system
    grid_ = new QTableWidget(0, 1, this);
    grid_->setObjectName(u8("sonuc"));
    grid_->setHorizontalHeaderLabels({u8("Dönüştürülmüş Cevap Anahtarı")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    QFont mono(u8("DejaVu Sans Mono"));
    grid_->setFont(mono);
    g->addWidget(paste_, 0, 0, 3, 1);
    g->addWidget(convert_, 0, 1, Qt::AlignTop);
    g->addWidget(grid_, 0, 2, 3, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(txt);
    buttons->addWidget(xls);
    buttons->addStretch();
    g->addLayout(buttons, 0, 3, 3, 1);
    g->setColumnStretch(0, 3);
    g->setColumnStretch(2, 4);
    v->addLayout(g, 1);
    connect(convert_, &QPushButton::clicked, this, &PdfKeyForm::convert);
    // the cells are copied as the result grid shows them
    auto* copy = new QShortcut(QKeySequence::Copy, grid_);
    // Limits the shortcut to the grid's own focus, so Ctrl+C in the paste box still copies from
    // there.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this] { QApplication::clipboard()->setText(selectedText()); });
}

// Replaces the previous result completely; empty or blank input leaves a grid without rows.
void PdfKeyForm::convert() {
    const QStringList rows = pdfkey::convert(paste_->toPlainText());
    grid_->clearContents();
    // The rows must exist before the loop, since setItem() does nothing for a row outside the
    // table. The grid takes ownership of the items.
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) grid_->setItem(r, 0, new QTableWidgetItem(rows[r]));
    if (!rows.isEmpty()) grid_->setCurrentCell(0, 0);
    grid_->scrollToTop();
    // With the focus here the copy shortcut works at once, on the first cell until the user
    // selects more.
    grid_->setFocus();
}

QString PdfKeyForm::selectedText() const {
    QList<QTableWidgetItem*> items = grid_->selectedItems();
    // selectedItems() promises no row order. Clicking row 5 and then row 2 must still copy row 2
    // first, and with a single column the row alone settles the order.
    std::sort(items.begin(), items.end(), [](QTableWidgetItem* a, QTableWidgetItem* b) { return a->row() < b->row(); });
    QStringList out;
    for (QTableWidgetItem* i : items) out.append(i->text());
    return out.join(u'\n');
}

void pdf_anahtar(QWidget* parent) {
    // Without a parent there is nothing to search, so every such call opens another window.
    if (parent)
        for (PdfKeyForm* open : parent->findChildren<PdfKeyForm*>(Qt::FindDirectChildrenOnly))
            if (open->isVisible()) {
                open->raise();
                open->activateWindow();
                return;
            }
    auto* f = new PdfKeyForm(parent);
    f->show();
    f->raise();
    f->activateWindow();
}

}  // namespace kc
