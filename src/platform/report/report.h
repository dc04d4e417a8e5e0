#pragma once
// The report writer: runs a layout of the `yazici` folder over a table or cursor of the
// workspace and previews it, prints it (to the current or a named printer, or through the
// printer dialog), writes it as a PDF file or opens it in the designer.
//
//     kp::report::ReportRun run("yazici\\ogretmenlisgte");
//     run.setTable("ogretmen").setGlobals(&programGlobals);
//     run.preview();                 // or run.print(), run.print("Kiosk"), run.toPdf(path)
//
// Messages (a missing layout file, a bad element) go through kp::dialogs(); a bad element prints
// empty and the rest of the layout prints as usual.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/result.h"

class QWidget;

namespace kp {
class Table;
class ExprEnv;
}  // namespace kp

namespace kp::report {

class ReportRun {
public:
    // `layoutName` as the program names it: "bbfis", "yazici\\bbfis" or "yazici/bbfis.kly".
    explicit ReportRun(const QString& layoutName);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    // The table or cursor the detail band runs over, by workspace alias (default: the selected
    // alias at the time of the run). An alias that is not open runs with no rows.
    ReportRun& setTable(const QString& alias);
    ReportRun& setTable(Table* table);
    // Where globals and global arrays are read (default: those of setDefaultGlobals(), else
    // ExprEnv's own lookup). Kept by pointer; null goes back to the default.
    ReportRun& setGlobals(const ExprEnv* globals);
    // Dates without a format print in the system's long date form (the slips).
    ReportRun& setLongDates(bool on);
    // Nobody from the office is at the screen (a kiosk): print() and preview() show nothing, neither
    // the layout's problems nor a missing layout nor a printer failure; the caller finds them in
    // errors() and the Status, and logs them.
    ReportRun& setUnattended(bool on);
    // Only the table's current row is printed (nothing at EOF).
    ReportRun& setCurrentRowOnly(bool on);
    // The program folder holding `yazici` (default: the working folder).
    ReportRun& setProgramFolder(const QString& folder);

    // Reads the layout and runs it. Fails only when the layout file is missing; shows nothing.
    Status render();
    bool rendered() const;
    const Document& document() const;
    const Layout& layout() const;
    QString layoutName() const;
    QString layoutFile() const;  // the file found, or the one expected
    // The layout's problems and the element errors of the last run.
    QStringList errors() const;
    std::vector<PlacedText> texts() const;
    int pageCount() const;

    // The preview window (modal): pages, zoom, printing from it.
    Status preview(QWidget* parent = nullptr);
    // Straight to a printer, no dialog: `printer` empty means the current printer.
    Status print(const QString& printer = QString());
    // Through the system printer dialog, for this print only.
    Status printWithDialog(QWidget* parent = nullptr);
    // A PDF file; shows nothing (see errors()).
    Status toPdf(const QString& path);
    // The designer: the layout file in a text editor beside a live preview over the same data.
    // A missing layout file is offered to be created.
    Status design(QWidget* parent = nullptr);

    // The table resolved for a run (for the designer).
    Table* table() const;
    const ExprEnv* globals() const;  // those set, else the default ones
    RenderOptions options() const;

private:
    Status load();
    void showErrors() const;
    Status missing() const;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The globals of every run that is given none of its own: the program sets its globals here once,
// so that no print can lose them. Null (the start) means ExprEnv's own lookup. Kept by pointer.
void setDefaultGlobals(const ExprEnv* globals);

// One-step forms.
Status previewReport(const QString& layout, const QString& alias, const ExprEnv* globals = nullptr);
Status printReport(const QString& layout, const QString& alias, const ExprEnv* globals = nullptr,
                   const QString& printer = QString());

// ---- printers ----
// The printer every later print goes to; empty means the system's default printer.
QString currentPrinter();
void setCurrentPrinter(const QString& name);
// The system printer dialog, opened on the current printer: the name of the printer chosen, ""
// when cancelled. With `makeCurrent` (the program's printer choice) the chosen printer becomes
// the current printer of every later print; printing from the preview or printWithDialog() does
// not change it.
QString choosePrinter(QWidget* parent = nullptr, bool makeCurrent = true);
// Printer names known to the system.
QStringList printerNames();

// Paints a document on a printer / into a PDF file (used by the preview and the designer too).
Status printDocument(const Document& doc, const QString& printerName);
Status writePdf(const Document& doc, const QString& path);

// ---- test mode ----
// In test mode nothing is shown or printed: every preview, print, printer dialog and designer
// call renders to a PDF file in `pdfFolder` (default: "rapor_cikti" in the working folder) and is
// recorded here, so tests assert what was printed. Message boxes still go through kp::dialogs().
// On the offscreen platform (every test program, headless runs) the test mode is always on, so a
// form test that presses a print button never blocks in a window; setTestMode() clears the list.
struct Output {
    QString layout;    // the layout's plain name
    QString kind;      // "preview", "print", "dialog", "pdf", "design"
    QString printer;   // print: the printer it went to ("" = the default printer)
    QString pdfPath;
    int pages = 0;
    std::vector<PlacedText> texts;
    QStringList errors;
    Document document;
};
// Only the latest kMaxTestOutputs outputs are kept; toPdf() records the file it wrote and writes
// no second one.
inline constexpr size_t kMaxTestOutputs = 50;
void setTestMode(bool on, const QString& pdfFolder = QString());
bool testMode();
std::vector<Output>& testOutputs();
// The problems of every output recorded since the last clear, one line each: "<layout> (<kind>):
// <problem>". Neither clearing testOutputs() nor setTestMode() clears it, so a test that prints
// several times still sees the problems of its first prints.
QStringList& testProblems();
// Answers of the printer dialog in test mode, in order; an empty queue cancels.
QStringList& testPrinterChoices();

}  // namespace kp::report
