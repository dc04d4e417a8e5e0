#pragma once
// The library's screens: the book list "kitapp" with its loans, the book editor and lending form
// "kitapyeni" and the return form "kitapiade". The mode of the two forms comes in `gelen`.
#include <QDialog>
#include <functional>
#include <vector>

#include "library/library.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kc::library {

class BookListForm : public QDialog {
    Q_OBJECT
public:
    explicit BookListForm(QWidget* parent = nullptr);
    QTableWidget* bookGrid() const { return books_; }
    QTableWidget* loanGrid() const { return loans_; }
    QLineEdit* detailBox(int i) const { return detail_[i]; }
    QLineEdit* searchBox() const { return search_; }
    QPushButton* button(const char* name) const;
    // The loan row's buttons: 0 "Kitabı Geri Al", 1 "Düzenle", 2 "Sil".
    QPushButton* loanButton(int row, int which) const;
    // Refills both lists and the panel from the tables (after a form closes).
    void refresh();
    // Opens the editor or the return form; tests replace it to act on the open form.
    std::function<void(QDialog&)> runForm = [](QDialog& f) { f.exec(); };

private:
    void fillBooks();
    void fillLoans();
    void fillDetail();
    void bookChanged();
    void openEditor(const QString& mode);
    void openReturn(int recno, const QString& mode);
    void search();
    void deleteBook();
    void deleteLoan(int recno);

    QTableWidget* books_ = nullptr;
    QTableWidget* loans_ = nullptr;
    QLineEdit* detail_[16] = {};
    QLineEdit* search_ = nullptr;
    bool filling_ = false;
};

// One panel of the sixteen book boxes, placed from (x, y).
struct BookPanel {
    QLineEdit* boxes[16] = {};
    void build(QWidget* parent, int x, int y);
    void show(const BookEntry& e);
    BookEntry entry() const;
    void setEnabled(bool on);
};

class BookEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit BookEditorForm(QWidget* parent = nullptr);  // mode from gelen: "Y", "D", "V"
    QLineEdit* bookBox(int i) const { return panel_.boxes[i]; }
    QLineEdit* loanBox(const char* name) const;
    QTableWidget* pickList() const { return list_; }
    QPushButton* saveBookButton() const { return saveBook_; }
    QPushButton* saveLoanButton() const { return saveLoan_; }
    QLineEdit* searchBox() const { return search_; }
    QLabel* heading() const { return heading_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showNames(int box);
    void narrowNames(const QString& typed);
    void showReaders(const QString& typed);
    void pick(int row);
    void takeReader(const Reader& r);
    void leaveTaken();
    void saveTheBook();
    void saveTheLoan();
    void search();

    QString mode_;
    BookPanel panel_;
    QLabel* heading_ = nullptr;
    QTableWidget* list_ = nullptr;
    bool filling_ = false;
    QPushButton* saveBook_ = nullptr;
    QPushButton* saveLoan_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* branch_ = nullptr;
    QLineEdit* class_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* taken_ = nullptr;
    QLineEdit* due_ = nullptr;
    QLineEdit* note_ = nullptr;
    int listFor_ = -1;  // the book box the name list serves
    QStringList names_[4];
    std::vector<Reader> readers_;
    std::vector<Reader> shown_;
};

class ReturnForm : public QDialog {
    Q_OBJECT
public:
    explicit ReturnForm(QWidget* parent = nullptr);  // mode from gelen: "I", "D"
    QLineEdit* loanBox(const char* name) const;
    QLineEdit* bookBox(int i) const { return panel_.boxes[i]; }
    QPushButton* saveButton() const { return save_; }
    QLabel* heading() const { return heading_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void save();

    BookPanel panel_;
    QLabel* heading_ = nullptr;
    QPushButton* save_ = nullptr;
    QLineEdit* taken_ = nullptr;
    QLineEdit* due_ = nullptr;
    QLineEdit* note_ = nullptr;
    QLineEdit* returned_ = nullptr;
};

// The book list screen from the menu.
void runBookList(QWidget* parent);

}  // namespace kc::library
