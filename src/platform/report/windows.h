#pragma once
// The report windows: the preview and the layout designer.
#include <QDialog>
#include <QWidget>

#include "platform/report/render.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QToolButton;

namespace kp {
class Table;
class ExprEnv;
class Timer;
}  // namespace kp

namespace kp::report {

// Pages of a document with paging and zoom.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    void setDocument(const Document& doc);  // keeps the page when it still exists
    const Document& document() const { return doc_; }
    int page() const { return page_; }       // from 0
    int pageCount() const { return int(doc_.pages.size()); }
    void setPage(int page);
    double zoom() const { return zoom_; }    // 1.0 = 100 %
    void setZoom(double zoom);
    QString pageLabel() const;               // "Sayfa 1 / 3"
    QToolButton* button(const QString& name) const;  // "first", "prev", "next", "last"

private:
    void refresh();
    Document doc_;
    int page_ = 0;
    double zoom_ = 1.0;
    QLabel* image_;
    QLabel* label_;
    QScrollArea* scroll_;
    QComboBox* zoomBox_;
    QToolButton *first_, *prev_, *next_, *last_;
};

// The preview window: the pages, zoom, printing (printer dialog) and saving as PDF.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWindow(const Document& doc, QWidget* parent = nullptr);
    PageView* view() const { return view_; }
    void printPages();  // the printer dialog, then the chosen printer
    void savePdf();     // asks for a file name through kp::dialogs()

private:
    PageView* view_;
};

// The layout designer: the layout file in a text editor beside a live preview over the same
// data, rendered again a moment after each edit; "Kaydet" writes the file.
class DesignerWindow : public QDialog {
    Q_OBJECT
public:
    DesignerWindow(const QString& file, const QString& name, Table* table, const ExprEnv* globals,
                   const RenderOptions& options, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    QPlainTextEdit* editor() const { return editor_; }
    PageView* view() const { return view_; }
    QString problems() const;  // the messages of the last rendering
    void rerender();           // renders the editor's text now
    bool save();               // writes the editor's text to the file
    bool modified() const;
    void reject() override;    // closing: asks about unsaved changes

private:
    QString file_, name_;
    Table* table_;
    const ExprEnv* globals_;
    RenderOptions options_;
    QPlainTextEdit* editor_;
    QPlainTextEdit* problems_;
    PageView* view_;
    Timer* timer_;
};

}  // namespace kp::report
