#pragma once
// "PDF cevap anahtarı dönüştür": answer-key text pasted from a PDF document becomes one string of
// answer letters per test. A window beside the main menu; it reads and writes no table.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kc {

class PdfKeyForm : public QDialog {
    Q_OBJECT
public:
    explicit PdfKeyForm(QWidget* parent = nullptr);

    QPlainTextEdit* pasteBox() const { return paste_; }
    QTableWidget* resultGrid() const { return grid_; }
    QPushButton* convertButton() const { return convert_; }
    void convert();                 // "Dönüştür"
    QString selectedText() const;   // the selected cells as copied: rows by line, cells by tab

private:
    QPlainTextEdit* paste_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* convert_ = nullptr;
};

// The opener registered under pdf_anahtar: one window, raised when it is open already.
void pdf_anahtar(QWidget* parent);

}  // namespace kc
