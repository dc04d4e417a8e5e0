#pragma once
// The question editor "bilgisetup": the question list, the boxes of the current question (stored
// into its row as each box is left), the correct option, points and seconds with their "to all
// questions" buttons, the fonts and colours of the question text and of the options, and moving
// a question up or down. The rules are in quiz/quiz.h.
#include <QDialog>
#include <array>
#include <functional>

#include "quiz/quiz.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace kc::quiz {

class QuestionEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit QuestionEditorForm(QWidget* parent = nullptr);

    // One of the two attribute panels: "s" the question text, "c" the options.
    struct Panel {
        QString prefix;
        QGroupBox* box = nullptr;
        QPushButton* font = nullptr;
        QPushButton* textColour = nullptr;
        QPushButton* backColour = nullptr;
        std::array<QCheckBox*, 6> marks{};  // font, size, Kalın, İtalik, yazı rengi, zemin rengi
        QPushButton* applyAll = nullptr;
    };
    const Panel& panel(int i) const { return panels_[size_t(i)]; }  // 0 question text, 1 options

    QTableWidget* list() const { return list_; }
    QSpinBox* numberBox() const { return number_; }
    QLineEdit* categoryBox() const { return category_; }
    QPlainTextEdit* questionBox() const { return text_; }
    QLineEdit* optionBox(int n) const { return options_[size_t(n - 1)]; }
    QCheckBox* correctTick() const { return correctTick_; }
    QRadioButton* correctOption(int n) const { return correct_[size_t(n - 1)]; }
    QSpinBox* pointsBox() const { return points_; }
    QSpinBox* secondsBox() const { return seconds_; }
    QPushButton* pointsToAll() const { return pointsAll_; }
    QPushButton* secondsToAll() const { return secondsAll_; }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    QLineEdit* tableBox(int k) const { return tables_[size_t(k - 1)]; }
    // Shows question n as the spinner does.
    void showQuestion(int n);
    // Runs the large text editor over the question text; tests replace it.
    std::function<int(QDialog&)> runDialog = [](QDialog& d) { return d.exec(); };

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;

private:
    void fillList();
    void store();  // the boxes into the current row
    void storeCorrect();
    void chooseFont(Panel& p);
    void chooseColour(Panel& p, bool back);
    void applyAll(Panel& p);
    void toAll(const char* field, QSpinBox* box, const char* unit);
    void moveCurrent(bool up);
    void editLongText();
    void fail(const kp::Status& s);

    QTableWidget* list_ = nullptr;
    QSpinBox* number_ = nullptr;
    QLineEdit* category_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    std::array<QLabel*, 5> letters_{};
    std::array<QLineEdit*, 5> options_{};
    QCheckBox* correctTick_ = nullptr;
    std::array<QRadioButton*, 5> correct_{};
    QSpinBox* points_ = nullptr;
    QSpinBox* seconds_ = nullptr;
    QPushButton* pointsAll_ = nullptr;
    QPushButton* secondsAll_ = nullptr;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    std::array<QLineEdit*, kTables> tables_{};
    std::array<Panel, 2> panels_;
    bool loading_ = false;
    int shown_ = 0;  // the row the boxes show (0: none yet)
};

// Opens the editor on the prepared competition and returns when it has closed.
void runQuestionEditor(QWidget* parent);

}  // namespace kc::quiz
