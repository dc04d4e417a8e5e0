#pragma once
// yenigorus: the editor of one guidance note or parent interview of the register's current
// student. gelyer names the kind ("V" interview, otherwise note), gelen the mode ("Y" new,
// otherwise the current row of the kind's table).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kc::students {

class NoteForm : public QDialog {
    Q_OBJECT
public:
    explicit NoteForm(QWidget* parent = nullptr);

    QLineEdit* dateBox() const { return tarih_; }
    QLineEdit* personBox() const { return gorus_; }
    QLabel* personCaption() const { return gorusCaption_; }
    QLineEdit* relationBox() const { return yakin_; }
    QLabel* relationCaption() const { return yakinCaption_; }
    QPlainTextEdit* textBox() const { return aciklama_; }
    QLineEdit* userBox() const { return user_; }
    QPushButton* saveButton() const { return save_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void save();

    bool interview_ = false;
    bool newNote_ = true;
    QLineEdit* tarih_ = nullptr;
    QLabel* gorusCaption_ = nullptr;
    QLineEdit* gorus_ = nullptr;
    QLabel* yakinCaption_ = nullptr;
    QLineEdit* yakin_ = nullptr;
    QPlainTextEdit* aciklama_ = nullptr;
    QLineEdit* user_ = nullptr;
    QPushButton* save_ = nullptr;
};

void yenigorus(QWidget* parent);

}  // namespace kc::students
