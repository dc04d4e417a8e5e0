#pragma once
// The topic editor `dersyenikonu`: a new topic of the subject chosen in the subject and topic
// form (islem "Y"), or the code and name of the current topic (islem "D"). `konular` is open,
// selected and, for a change, positioned.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kc {

class TopicEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TopicEditorForm(QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    QLabel* currentLine() const { return current_; }
    QLineEdit* subjectCodeBox() const { return dersKod_; }
    QLineEdit* subjectNameBox() const { return dersAd_; }
    QLineEdit* codeBox() const { return kod_; }
    QLineEdit* nameBox() const { return ad_; }
    QPushButton* saveButton() const { return save_; }
    QToolButton* closeButton() const { return close_; }
    bool changeMode() const { return recno_ > 0; }

    void save();

private:
    int recno_ = 0;  // change mode: the row being changed
    QLabel* heading_ = nullptr;
    QLabel* current_ = nullptr;
    QLineEdit* dersKod_ = nullptr;
    QLineEdit* dersAd_ = nullptr;
    QLineEdit* kod_ = nullptr;
    QLineEdit* ad_ = nullptr;
    QPushButton* save_ = nullptr;
    QToolButton* close_ = nullptr;
};

// Opens the editor modally; true when a topic was written.
bool dersyenikonu(QWidget* parent = nullptr);

}  // namespace kc
