/*
 * Shows rendered report pages on screen and lets a layout be edited beside them. PageView holds a
 * document, a page index and a zoom, and its setters end in refresh() whenever they change
 * something to redraw. PreviewWindow wraps one PageView and prints or saves the document that view
 * holds, without running the layout again. DesignerWindow feeds its editor text through rerender()
 * into another PageView, at once when opened and then after pauses in typing; the file on disk
 * changes only through save().
 */
#include "platform/report/windows.h"

#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/timer.h"

namespace kp::report {

// ---- PageView ----

namespace {
struct ZoomChoice {
    const char* text;
    double zoom;
};
const ZoomChoice kZooms[] = {{"%50", 0.5}, {"%75", 0.75}, {"%100", 1.0}, {"%125", 1.25},
                             {"%150", 1.5}, {"%200", 2.0}, {"%300", 3.0}};
}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto tool = [&](const QString& text, const QString& tip, const QString& name) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        // button() looks the tool buttons up by this object name, so renaming one breaks callers
        // that ask for it.
        b->setObjectName(name);
        bar->addWidget(b);
        return b;
    };
    first_ = tool(QStringLiteral("|<"), QStringLiteral("İlk sayfa"), QStringLiteral("first"));
    prev_ = tool(QStringLiteral("<"), QStringLiteral("Önceki sayfa"), QStringLiteral("prev"));
    label_ = new QLabel(this);
    bar->addWidget(label_);
    next_ = tool(QStringLiteral(">"), QStringLiteral("Sonraki sayfa"), QStringLiteral("next"));
    last_ = tool(QStringLiteral(">|"), QStringLiteral("Son sayfa"), QStringLiteral("last"));
    zoomBox_ = new QComboBox(this);
    for (const auto& z : kZooms) zoomBox_->addItem(QString::fromUtf8(z.text), z.zoom);
    // Index 2 is the %100 entry of kZooms, so inserting a smaller step has to move it. It is set
    // before the signal is connected, which keeps setZoom() from running on a half-built widget.
    zoomBox_->setCurrentIndex(2);
    zoomBox_->setToolTip(QStringLiteral("Yakınlaştır"));
    bar->addWidget(zoomBox_);
    bar->addStretch(1);
    v->addLayout(bar);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    image_ = new QLabel;
    image_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(image_);
    v->addWidget(scroll_, 1);

    // The handlers pass page numbers without checking them; setPage() clamps, so -1 or one past
    // the end is harmless.
    connect(first_, &QToolButton::clicked, this, [this] { setPage(0); });
    connect(prev_, &QToolButton::clicked, this, [this] { setPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { setPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { setPage(pageCount() - 1); });
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toDouble()); });
    refresh();
}

// Keeps the reader's place when the designer renders again: from page index 4 a new document of 3
// pages moves to index 2, and one of 10 pages stays at 4. An empty document gives index 0.
void PageView::setDocument(const Document& doc) {
    doc_ = doc;
    if (page_ >= pageCount()) page_ = std::max(0, pageCount() - 1);
    refresh();
}

void PageView::setPage(int page) {
    // The inner max keeps the upper bound from dropping to -1 for an empty document, since
    // std::clamp needs low <= high.
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    if (page == page_) return;
    page_ = page;
    refresh();
}

void PageView::setZoom(double zoom) {
    // Repeated key steps run into these limits: 3.0 goes to 3.75, and the next step of 4.69 is cut
    // to 4.0. Zooming out from there gives 3.2, so the steps back differ from the steps in.
    zoom = std::clamp(zoom, 0.25, 4.0);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    // The box follows only when the factor is exactly one of its entries. From 1.0 a step of 1.25
    // selects %125; the next gives 1.5625, which matches nothing, and the box stays on %125.
    for (int i = 0; i < zoomBox_->count(); ++i)
        if (zoomBox_->itemData(i).toDouble() == zoom) {
            // Keeps the index change from calling setZoom() again through the connected signal.
            QSignalBlocker b(zoomBox_);
            zoomBox_->setCurrentIndex(i);
        }
    refresh();
}

QString PageView::pageLabel() const {
    // page_ counts from zero and the label from one; without pages it reads "Sayfa 0 / 0".
    return QStringLiteral("Sayfa %1 / %2").arg(pageCount() ? page_ + 1 : 0).arg(pageCount());
}

// Returns null when no tool button has that name.
QToolButton* PageView::button(const QString& name) const {
    return findChild<QToolButton*>(name);
}

void PageView::refresh() {
    label_->setText(pageLabel());
    first_->setEnabled(page_ > 0);
    prev_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    last_->setEnabled(page_ + 1 < pageCount());
    if (pageCount() == 0) {
        image_->setPixmap(QPixmap());
        image_->setText(QStringLiteral("Yazdırılacak sayfa yok."));
    } else {
        // The page is drawn anew for the zoom instead of stretching a finished picture, so text
        // stays sharp: 150% asks for 96 * 1.5 = 144 dpi.
        image_->setPixmap(QPixmap::fromImage(pageImage(doc_, page_, 96.0 * zoom_)));
    }
    // The scroll area does not resize its widget by default, so the label has to take the size of
    // the new picture or text itself.
    image_->adjustSize();
}

// ---- PreviewWindow ----

PreviewWindow::PreviewWindow(const Document& doc, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Baskı Önizleme - %1").arg(doc.name));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* print = new QPushButton(QStringLiteral("Yazdır"), this);
    print->setObjectName(QStringLiteral("print"));
    auto* pdf = new QPushButton(QStringLiteral("PDF Kaydet"), this);
    pdf->setObjectName(QStringLiteral("pdf"));
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("close"));
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addStretch(1);
    bar->addWidget(close);
    v->addLayout(bar);
    view_ = new PageView(this);
    view_->setDocument(doc);
    v->addWidget(view_, 1);
    connect(print, &QPushButton::clicked, this, &PreviewWindow::printPages);
    connect(pdf, &QPushButton::clicked, this, &PreviewWindow::savePdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The window is the parent of each shortcut, so they are freed with it and work whichever of
    // its widgets has the focus.
    auto key = [this](QKeySequence k, auto fn) { connect(new QShortcut(k, this), &QShortcut::activated, this, fn); };
    key(QKeySequence(Qt::Key_PageDown), [this] { view_->setPage(view_->page() + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { view_->setPage(view_->page() - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { view_->setPage(0); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { view_->setPage(view_->pageCount() - 1); });
    key(QKeySequence(QKeySequence::ZoomIn), [this] { view_->setZoom(view_->zoom() * 1.25); });
    key(QKeySequence(QKeySequence::ZoomOut), [this] { view_->setZoom(view_->zoom() / 1.25); });
    key(QKeySequence(QKeySequence::Print), [this] { printPages(); });
    resize(900, 1000);
}

// Sends the whole document of the view to the printer, not just the page on display. An empty name
// means the choice was cancelled, which ends quietly.
void PreviewWindow::printPages() {
    const QString printer = choosePrinter(this, false);
    if (printer.isEmpty()) return;
    Status st = printDocument(view_->document(), printer);
    if (!st) dialogs().message(st.message(), Buttons::Ok, QStringLiteral("Yazdır"), Icon::Warning);
}

// The suggested file name is the document's name plus ".pdf"; an empty path means the dialog was
// cancelled.
void PreviewWindow::savePdf() {
    const QString path = dialogs().saveFile(QStringLiteral("PDF olarak kaydet"),
                                            view_->document().name + QStringLiteral(".pdf"),
                                            QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    Status st = writePdf(view_->document(), path);
    if (!st) dialogs().message(st.message(), Buttons::Ok, QStringLiteral("PDF"), Icon::Warning);
}

// ---- DesignerWindow ----

DesignerWindow::DesignerWindow(const QString& file, const QString& name, Table* table,
                               const ExprEnv* globals, const RenderOptions& options, QWidget* parent)
    : QDialog(parent), file_(file), name_(name), table_(table), globals_(globals), options_(options) {
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(file));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    saveButton->setObjectName(QStringLiteral("save"));
    auto* preview = new QPushButton(QStringLiteral("Önizle"), this);
    preview->setObjectName(QStringLiteral("preview"));
    auto* close = new QPushButton(QStringLiteral("Kapat"), this);
    close->setObjectName(QStringLiteral("close"));
    bar->addWidget(saveButton);
    bar->addWidget(preview);
    bar->addStretch(1);
    bar->addWidget(close);
    v->addLayout(bar);

    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* left = new QSplitter(Qt::Vertical, split);
    editor_ = new QPlainTextEdit(left);
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    problems_ = new QPlainTextEdit(left);
    problems_->setReadOnly(true);
    // Older lines fall off the top beyond this limit, so of 250 problems the last 200 remain, also
    // in problems().
    problems_->setMaximumBlockCount(200);
    left->setStretchFactor(0, 4);
    left->setStretchFactor(1, 1);
    view_ = new PageView(split);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    v->addWidget(split, 1);

    // The text is loaded before textChanged is connected, so loading does not start the timer; the
    // first preview comes from the direct rerender() at the end of the constructor.
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) editor_->setPlainText(QString::fromUtf8(f.readAll()));
    // Loading does not count as an edit: modified() starts out false and closing an untouched
    // layout asks nothing.
    editor_->document()->setModified(false);

    timer_ = new Timer(this, 400);
    connect(timer_, &Timer::timeout, this, [this] {
        // Stops itself so that one pause in typing gives one rendering; the next edit starts it
        // again.
        timer_->stop();
        rerender();
    });
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        // Stopping and starting again at each change puts the rendering off while typing goes on,
        // so half-typed lines are not run at every key.
        timer_->stop();
        timer_->start();
    });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(preview, &QPushButton::clicked, this, [this] {
        // Renders at once because an edit may still be waiting for the timer; the preview then
        // shows the current text, saved or not.
        rerender();
        PreviewWindow w(view_->document(), this);
        w.exec();
    });
    // Goes through reject() like the Escape key and the window's close button, so each way out
    // asks about unsaved changes.
    connect(close, &QPushButton::clicked, this, &DesignerWindow::reject);
    rerender();
    resize(1400, 900);
}

DesignerWindow::~DesignerWindow() = default;

QString DesignerWindow::problems() const { return problems_->toPlainText(); }

bool DesignerWindow::modified() const { return editor_->document()->isModified(); }

void DesignerWindow::rerender() {
    Layout lay = parseLayout(editor_->toPlainText(), name_);
    // parseLayout() receives just the text and the name, so the path of the file is filled in
    // here.
    lay.path = file_;
    // Over copies: procedures of the layout never change the live tables from a preview.
    Document doc = renderOnCopy(lay, table_, globals_, options_);
    problems_->setPlainText(doc.errors.isEmpty() ? QStringLiteral("Hata yok.") : doc.errors.join(u'\n'));
    view_->setDocument(doc);
}

bool DesignerWindow::save() {
    QSaveFile f(file_);
    // The old file stays in place until commit() succeeds, so a failed write does not damage the
    // saved layout.
    if (!f.open(QIODevice::WriteOnly) || f.write(editor_->toPlainText().toUtf8()) < 0 || !f.commit()) {
        dialogs().message(QStringLiteral("Rapor dosyası yazılamadı: %1").arg(file_), Buttons::Ok,
                          QStringLiteral("Rapor Tasarımı"), Icon::Warning);
        return false;
    }
    // Cleared only after a successful commit, so that after a failed save reject() still asks.
    editor_->document()->setModified(false);
    return true;
}

void DesignerWindow::reject() {
    if (modified()) {
        const Answer a = dialogs().message(QStringLiteral("Değişiklikler kaydedilsin mi?"),
                                           Buttons::YesNoCancel, QStringLiteral("Rapor Tasarımı"),
                                           Icon::Question, Answer::Yes);
        if (a == Answer::Cancel) return;
        // A failed save keeps the window open and the edits with it. Answering No falls through
        // and closes without writing.
        if (a == Answer::Yes && !save()) return;
    }
    QDialog::reject();
}

}  // namespace kp::report
