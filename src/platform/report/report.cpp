/*
 * Runs a named layout over a table and sends the resulting pages to a printer, a PDF file, a
 * preview window or the designer. preview(), print(), printWithDialog() and toPdf() first go
 * through render(), which loads the layout and stores a Document in the run; the output step then
 * reads that stored Document. printDocument() and writePdf() share paintAll(), so paper and PDF
 * differ in the device and its resolution, not in how pages are drawn. The current printer, the
 * default globals and the test state are process-wide. In test mode a successful run ends in
 * Impl::record(), which stores an Output for the tests to read.
 */
#include "platform/report/report.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/dialogs.h"
#include "platform/expr/expr.h"
#include "platform/report/windows.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kp::report {

namespace {

QString gCurrentPrinter;
bool gTestMode = false;
QString gTestFolder;
int gOutputNumber = 0;  // numbers the PDF files of the test folder
const ExprEnv* gDefaultGlobals = nullptr;

std::vector<Output>& outputs() {
    static std::vector<Output> v;
    return v;
}

// QPageSize takes the upright size and the orientation turns it, while pageMm is already turned
// for landscape, so its sides are swapped back first. A 297 x 210 mm landscape page becomes a 210
// x 297 size plus Landscape, which yields 297 x 210 again; without the swap the sheet would come
// out upright.
QPageLayout pageLayoutOf(const Document& doc) {
    const QSizeF portrait = doc.landscape ? QSizeF(doc.pageMm.height(), doc.pageMm.width()) : doc.pageMm;
    const QPageSize size(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

Status paintAll(QPagedPaintDevice& device, QPainter& painter, const Document& doc, double dpi) {
    // Dots per millimetre: at 300 dpi this is 300 / 25.4 = 11.8, so a 210 mm width spans about
    // 2480 dots. The dpi passed in must be the device's own, or the pages come out at the wrong
    // size.
    const double k = dpi / 25.4;
    for (int i = 0; i < int(doc.pages.size()); ++i) {
        // Starting the painter has already opened the first page, so newPage() is due from the
        // second page on; calling it for page 0 too would put a blank sheet in front.
        if (i > 0 && !device.newPage()) return Status::error(QStringLiteral("Yeni sayfa açılamadı."));
        paintPage(painter, doc, i, k);
    }
    return {};
}

QString testFolder() {
    return gTestFolder.isEmpty() ? QDir::current().filePath(QStringLiteral("rapor_cikti")) : gTestFolder;
}

}  // namespace

// ---- printers and files ----

QString currentPrinter() { return gCurrentPrinter; }
void setCurrentPrinter(const QString& name) { gCurrentPrinter = name; }

QStringList printerNames() { return QPrinterInfo::availablePrinterNames(); }

// Only the printer's name leaves the dialog; printDocument() later builds its own QPrinter from
// that name.
QString choosePrinter(QWidget* parent, bool makeCurrent) {
    QString chosen;
    if (testMode()) {
        auto& q = testPrinterChoices();
        if (!q.isEmpty()) chosen = q.takeFirst();
    } else {
        QPrinter printer(QPrinter::HighResolution);
        if (!gCurrentPrinter.isEmpty()) printer.setPrinterName(gCurrentPrinter);
        QPrintDialog dlg(&printer, parent);
        dlg.setWindowTitle(QStringLiteral("Yazıcı Seçimi"));
        if (dlg.exec() == QDialog::Accepted) chosen = printer.printerName();
    }
    // A cancelled choice leaves the current printer as it was instead of resetting it to the
    // system default.
    if (makeCurrent && !chosen.isEmpty()) gCurrentPrinter = chosen;
    return chosen;
}

// An empty name here means the system's default printer, not the current one: print() puts in the
// current printer before it calls this.
Status printDocument(const Document& doc, const QString& printerName) {
    if (doc.pages.empty()) return Status::error(QStringLiteral("Yazdırılacak sayfa yok."));
    QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                              : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        return Status::error(printerName.isEmpty()
                                 ? QStringLiteral("Tanımlı bir yazıcı bulunamadı.")
                                 : QStringLiteral("Yazıcı bulunamadı: %1").arg(printerName));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Full page mode puts the painter's origin at the corner of the paper instead of the printable
    // area, in line with the zero margins of pageLayoutOf().
    printer.setFullPage(true);
    printer.setDocName(doc.name);
    printer.setPageLayout(pageLayoutOf(doc));
    QPainter painter;
    if (!painter.begin(&printer))
        return Status::error(QStringLiteral("Yazıcıya yazılamadı: %1").arg(info.printerName()));
    // HighResolution depends on the printer, so the scale comes from what this printer reports and
    // not from a constant.
    Status st = paintAll(printer, painter, doc, printer.resolution());
    painter.end();
    return st;
}

// Unlike printDocument() this does not refuse a document without pages; the painter still opens
// the first page, so the file then holds one blank page.
Status writePdf(const Document& doc, const QString& path) {
    const QString failed = QStringLiteral("PDF dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path));
    QFileInfo fi(path);
    if (!fi.absoluteDir().exists()) return Status::error(failed);
    {
        // The inner block destroys the painter and the writer before the file is checked below;
        // while the writer is alive the file may not be complete on disk.
        QPdfWriter pdf(path);
        // Must stay equal to the dpi given to paintAll() below, which scales millimetres by it.
        pdf.setResolution(300);
        pdf.setTitle(doc.name);
        pdf.setCreator(QStringLiteral("kurum"));
        pdf.setPageLayout(pageLayoutOf(doc));
        QPainter painter;
        if (!painter.begin(&pdf)) return Status::error(failed);
        Status st = paintAll(pdf, painter, doc, 300);
        painter.end();
        if (!st) return st;
    }
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) return Status::error(failed);
    return {};
}

// ---- test mode ----

void setTestMode(bool on, const QString& pdfFolder) {
    gTestMode = on;
    gTestFolder = pdfFolder;
    // Numbering restarts at 1, so a later session in the same folder overwrites PDFs of the same
    // layout, kind and number.
    gOutputNumber = 0;
    outputs().clear();
    testPrinterChoices().clear();
}
bool testMode() {
    // Nobody could see a window or pick a printer on the offscreen platform (tests, headless runs).
    return gTestMode || QGuiApplication::platformName() == QLatin1String("offscreen");
}
std::vector<Output>& testOutputs() { return outputs(); }
QStringList& testProblems() {
    static QStringList p;
    return p;
}
QStringList& testPrinterChoices() {
    static QStringList q;
    return q;
}

// ---- ReportRun ----

struct ReportRun::Impl {
    QString name;
    QString alias;
    // Each setTable() overload sets its own flag and clears the other, so the last call wins. With
    // neither set, table() takes the selected one.
    bool aliasSet = false;
    Table* table = nullptr;
    bool tableSet = false;
    const ExprEnv* globals = nullptr;
    RenderOptions options;
    std::optional<Layout> layout;
    // Replaced only by a run that got its layout. After a failed load it still holds the pages of
    // the run before, which is why errors() checks `rendered` first.
    Document doc;
    bool rendered = false;
    bool unattended = false;
    // Kept from load() so that missing() can report the reason after a caller has tested render()
    // as a plain condition.
    Status loadStatus;

    // Records an output of the test mode; the PDF goes into the test folder unless `written`
    // names the file the caller wrote (empty when that failed).
    void record(const QString& kind, const QString& printer, std::optional<QString> written = std::nullopt) {
        Output o;
        // Without a loaded layout, as when design() could not read it, the name asked for stands
        // in.
        o.layout = layout ? layout->name : layoutBaseName(name);
        o.kind = kind;
        o.printer = printer;
        o.pages = int(doc.pages.size());
        o.texts = placedTexts(doc);
        o.errors = doc.errors;
        for (const QString& e : doc.errors) testProblems() << o.layout + QStringLiteral(" (") + kind + QStringLiteral("): ") + e;
        o.document = doc;
        if (!written) {
            QDir().mkpath(testFolder());
            // The running number keeps repeated prints of one layout apart: a third output might
            // be "bbfis_print_3.pdf". The folder is created first because writePdf() fails when it
            // does not exist.
            o.pdfPath = QDir(testFolder()).filePath(
                QStringLiteral("%1_%2_%3.pdf").arg(o.layout, kind).arg(++gOutputNumber));
            if (!writePdf(doc, o.pdfPath)) o.pdfPath.clear();
        } else {
            o.pdfPath = *written;
        }
        // Only the latest outputs are kept: a long headless run does not grow without end.
        auto& list = outputs();
        // Makes room before the push: at 50 entries 50 - 50 + 1 = 1 is dropped and the push brings
        // the list back to 50. The general form also copes with a list that grew through
        // testOutputs().
        if (list.size() >= kMaxTestOutputs) list.erase(list.begin(), list.begin() + qsizetype(list.size() - kMaxTestOutputs + 1));
        list.push_back(std::move(o));
    }
};

ReportRun::ReportRun(const QString& layoutName) : d_(std::make_unique<Impl>()) { d_->name = layoutName; }
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
ReportRun::~ReportRun() = default;

ReportRun& ReportRun::setTable(const QString& alias) {
    d_->alias = alias;
    d_->aliasSet = true;
    d_->tableSet = false;
    return *this;
}
ReportRun& ReportRun::setTable(Table* table) {
    d_->table = table;
    d_->tableSet = true;
    d_->aliasSet = false;
    return *this;
}
ReportRun& ReportRun::setGlobals(const ExprEnv* globals) {
    d_->globals = globals;
    return *this;
}
ReportRun& ReportRun::setLongDates(bool on) {
    d_->options.longDates = on;
    return *this;
}
ReportRun& ReportRun::setUnattended(bool on) {
    d_->unattended = on;
    return *this;
}
ReportRun& ReportRun::setCurrentRowOnly(bool on) {
    d_->options.currentRowOnly = on;
    return *this;
}
ReportRun& ReportRun::setProgramFolder(const QString& folder) {
    d_->options.programFolder = folder;
    return *this;
}

// Resolved afresh at each call, so an alias may be opened after setTable(). It is trimmed and
// lowercased before the lookup: " Ogretmen " finds "ogretmen". A null table set explicitly is
// returned as null and does not fall back to the selected one.
Table* ReportRun::table() const {
    if (d_->tableSet) return d_->table;
    if (d_->aliasSet) return ws().get(d_->alias.trimmed().toLower());
    return ws().selected();
}
const ExprEnv* ReportRun::globals() const { return d_->globals ? d_->globals : gDefaultGlobals; }

void setDefaultGlobals(const ExprEnv* globals) { gDefaultGlobals = globals; }
RenderOptions ReportRun::options() const { return d_->options; }

Status ReportRun::load() {
    auto r = loadLayout(d_->name, d_->options.programFolder);
    if (!r) {
        // Drops the layout of an earlier run, so layout() and record() do not present it as the
        // one that failed to load.
        d_->layout.reset();
        d_->loadStatus = r.status();
        return r.status();
    }
    d_->layout = std::move(r.value());
    d_->loadStatus = Status();
    return {};
}

// Reads the layout file again each time, so edits on disk show in the next run. Element errors do
// not make it fail; they arrive in the document's errors.
Status ReportRun::render() {
    d_->rendered = false;
    if (Status st = load(); !st) return st;
    // The qualified name is required: inside this member a plain render would find the member and
    // not the free function.
    d_->doc = kp::report::render(*d_->layout, table(), globals(), d_->options);
    d_->rendered = true;
    return {};
}

bool ReportRun::rendered() const { return d_->rendered; }
const Document& ReportRun::document() const { return d_->doc; }
// The static empty layout gives the returned reference something to bind to before a successful
// load.
const Layout& ReportRun::layout() const {
    static const Layout empty;
    return d_->layout ? *d_->layout : empty;
}
QString ReportRun::layoutName() const { return layoutBaseName(d_->name); }
QString ReportRun::layoutFile() const {
    const QString f = findLayoutFile(d_->name, d_->options.programFolder);
    return f.isEmpty() ? expectedLayoutFile(d_->name) : f;
}
QStringList ReportRun::errors() const { return d_->rendered ? d_->doc.errors : QStringList(); }
std::vector<PlacedText> ReportRun::texts() const { return placedTexts(d_->doc); }
int ReportRun::pageCount() const { return int(d_->doc.pages.size()); }

void ReportRun::showErrors() const {
    if (d_->doc.errors.isEmpty() || d_->unattended) return;
    // Caps the message box at ten problems plus a count: 13 problems show ten lines and a last
    // line saying 3 more.
    QStringList shown = d_->doc.errors.mid(0, 10);
    if (d_->doc.errors.size() > 10)
        shown << QStringLiteral("... ve %1 hata daha").arg(d_->doc.errors.size() - 10);
    dialogs().message(QStringLiteral("Raporda sorunlar var (hatalı öğeler boş, sığmayan metinlerin sonu kesik basılır):\n") +
                          shown.join(u'\n'),
                      Buttons::Ok, QStringLiteral("Rapor"), Icon::Warning);
}

// Passes the stored load failure on as the caller's result, showing it first unless the run is
// unattended.
Status ReportRun::missing() const {
    if (d_->unattended) return d_->loadStatus;
    dialogs().message(d_->loadStatus.message(), Buttons::Ok, QStringLiteral("Rapor"), Icon::Warning);
    return d_->loadStatus;
}

Status ReportRun::preview(QWidget* parent) {
    if (!render()) return missing();
    showErrors();
    if (testMode()) {
        d_->record(QStringLiteral("preview"), QString());
        return {};
    }
    PreviewWindow w(d_->doc, parent);
    w.exec();
    return {};
}

Status ReportRun::print(const QString& printer) {
    if (!render()) return missing();
    showErrors();
    // May still be empty when no current printer is set; printDocument() then takes the system
    // default.
    const QString target = printer.isEmpty() ? gCurrentPrinter : printer;
    if (testMode()) {
        d_->record(QStringLiteral("print"), target);
        return {};
    }
    Status st = printDocument(d_->doc, target);
    if (!st && !d_->unattended) dialogs().message(st.message(), Buttons::Ok, QStringLiteral("Yazdır"), Icon::Warning);
    return st;
}

Status ReportRun::printWithDialog(QWidget* parent) {
    if (!render()) return missing();
    showErrors();
    const QString chosen = choosePrinter(parent, false);
    // A cancelled dialog comes back as an error without a message box, so the caller can tell it
    // from a finished print.
    if (chosen.isEmpty()) return Status::error(QStringLiteral("Yazdırma iptal edildi."));
    if (testMode()) {
        d_->record(QStringLiteral("dialog"), chosen);
        return {};
    }
    Status st = printDocument(d_->doc, chosen);
    if (!st) dialogs().message(st.message(), Buttons::Ok, QStringLiteral("Yazdır"), Icon::Warning);
    return st;
}

Status ReportRun::toPdf(const QString& path) {
    if (Status st = render(); !st) return st;
    Status st = writePdf(d_->doc, path);
    // A failed write passes an empty string, not an absent value: record() would answer an absent
    // one by writing a PDF of its own.
    if (testMode()) d_->record(QStringLiteral("pdf"), QString(), st ? path : QString());  // written once
    return st;
}

namespace {
// Goes through QString::arg, which replaces %1 with the layout's base name. The words in braces
// are no placeholders to it and reach the file as written.
const char* kNewLayout =
    "# Yeni rapor düzeni (biçim: docs/layouts.md)\n"
    "[page]\n"
    "size = A4\n"
    "orientation = portrait\n"
    "margins = 15 15 15 15\n"
    "font = DejaVu Sans,10\n"
    "\n"
    "[title]\n"
    "height = 12\n"
    "text 0 0 180 10 font=\"DejaVu Sans,14,bold\" align=center : %1\n"
    "\n"
    "[detail]\n"
    "height = 6\n"
    "\n"
    "[pagefooter]\n"
    "height = 6\n"
    "pageno 0 0 180 5 align=right : Sayfa {page} / {pages}\n";
}  // namespace

// Finds the layout file or, after a yes, creates it from kNewLayout, and only then opens the
// designer on it. Declining ends with an error status.
Status ReportRun::design(QWidget* parent) {
    QString file = findLayoutFile(d_->name, d_->options.programFolder);
    if (file.isEmpty()) {
        const QString expected = expectedLayoutFile(d_->name);
        const Answer a = dialogs().message(
            QStringLiteral("Rapor dosyası bulunamadı: %1\nYeni bir rapor dosyası oluşturulsun mu?").arg(expected),
            Buttons::YesNo, QStringLiteral("Rapor Tasarımı"), Icon::Question, Answer::No);
        if (a != Answer::Yes)
            return Status::error(QStringLiteral("Rapor dosyası bulunamadı: %1").arg(expected));
        const QDir root = d_->options.programFolder.isEmpty() ? QDir::current() : QDir(d_->options.programFolder);
        // QSaveFile does not create folders, so the target folder has to exist before open().
        root.mkpath(QStringLiteral("yazici"));
        file = root.filePath(expected);
        QSaveFile f(file);
        // The file appears under its real name only on commit(), so a failed write leaves no
        // half-written layout behind.
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(QString::fromUtf8(kNewLayout).arg(layoutBaseName(d_->name)).toUtf8()) < 0 || !f.commit()) {
            const QString m = QStringLiteral("Rapor dosyası yazılamadı: %1").arg(expected);
            dialogs().message(m, Buttons::Ok, QStringLiteral("Rapor Tasarımı"), Icon::Warning);
            return Status::error(m);
        }
    }
    if (testMode()) {
        // load() is called here in place of render(), since render() would run over the live
        // table. The output is recorded even when loading fails.
        d_->rendered = false;
        if (load()) {
            d_->doc = renderOnCopy(*d_->layout, table(), globals(), d_->options);  // as the designer previews
            d_->rendered = true;
        }
        d_->record(QStringLiteral("design"), QString());
        return {};
    }
    // The window renders for itself: the run's own document, errors() and pageCount() stay as they
    // were before the call.
    DesignerWindow w(file, layoutBaseName(d_->name), table(), globals(), d_->options, parent);
    w.exec();
    return {};
}

// An empty alias is not the same as leaving setTable() out: it is looked up as a name, and the
// selected table is not used.
Status previewReport(const QString& layout, const QString& alias, const ExprEnv* globals) {
    ReportRun run(layout);
    run.setTable(alias).setGlobals(globals);
    return run.preview();
}

Status printReport(const QString& layout, const QString& alias, const ExprEnv* globals, const QString& printer) {
    ReportRun run(layout);
    run.setTable(alias).setGlobals(globals);
    return run.print(printer);
}

}  // namespace kp::report
