#pragma once
// The action form arapor: one bulk action, chosen by `rapor`, on the persons handed over in
// `maden` (listed at the side with all their fields). The page of the mode is the only one shown:
//   "SMS"       the message with the name placeholder, drafts, and the SMS composer with `sill`
//   "EXCEL"     the field report of every student (the form builds `maden` itself)
//   "SINDEGIS"  the class change
//   "ODEV"      the homework assignment
//   "STS"       the transfer into the exam-seating candidate list held open under aktifdosya
//   "DEVAM", "ETUT", "BELGE", "YAZILI"  the lists and documents (pages of actionpages.h)
// Another mode word says the section is not ready and opens nothing.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace kc::students {

class CursorListModel;
class TickListView;

class ActionForm : public QDialog {
    Q_OBJECT
public:
    explicit ActionForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    // The modes with a page.
    static bool modeBuilt(const QString& rapor);

    QLabel* heading() const { return heading_; }
    TickListView* personList() const { return persons_; }
    CursorListModel* personModel() const { return personModel_; }

    // SMS step
    QPlainTextEdit* messageBox() const { return message_; }
    QLabel* lengthLabel() const { return length_; }
    QPushButton* addNameButton() const { return addName_; }
    QPushButton* saveDraftButton() const { return saveDraft_; }
    QPushButton* smsButton() const { return sms_; }
    QCheckBox* draftsTick() const { return draftsTick_; }
    QFrame* draftsPanel() const { return drafts_; }
    TickListView* draftList() const { return draftList_; }
    QPlainTextEdit* draftPreview() const { return preview_; }
    QPushButton* chooseDraftButton() const { return chooseDraft_; }
    QPushButton* deleteDraftButton() const { return deleteDraft_; }
    // Excel field report
    TickListView* fieldList() const { return fields_; }
    QPushButton* excelButton() const { return excel_; }
    // Class change
    TickListView* classList() const { return classes_; }
    QPushButton* changeButton() const { return change_; }
    // Homework
    QDateEdit* dateBox() const { return date_; }
    QPushButton* nextDayButton() const { return plus_; }
    QPushButton* previousDayButton() const { return minus_; }
    QComboBox* teacherBox() const { return teacher_; }
    QComboBox* subjectBox() const { return subject_; }
    QLineEdit* topicBox() const { return topic_; }
    QPushButton* topicButton() const { return topicPick_; }
    QSpinBox* daysBox() const { return days_; }
    QLineEdit* dueBox() const { return due_; }
    QLineEdit* noteBox() const { return note_; }
    QSpinBox* questionsBox() const { return questions_; }
    QPushButton* saveHomeworkButton() const { return saveHomework_; }
    QPushButton* printHomeworkButton() const { return printHomework_; }
    TickListView* homeworkList() const { return homework_; }
    // Candidates
    QLineEdit* handedBox() const { return handed_; }
    QLineEdit* listedBox() const { return listed_; }
    QLineEdit* transferBox() const { return transfer_; }
    QPushButton* confirmButton() const { return confirm_; }

    void runSms();
    void saveCurrentDraft();
    void chooseDraft();
    void deleteDraft();
    void exportFields();
    void changeClass();
    void chooseTeacher(int index);
    void pickTopic();
    void saveHomeworkRows();
    void printHomework();
    void confirmCandidates();

protected:
    bool event(QEvent* e) override;

private:
    QWidget* buildSms();
    QWidget* buildExcel();
    QWidget* buildClassChange();
    QWidget* buildHomework();
    QWidget* buildCandidates();
    void showDraft();
    void showDue();
    void bindPersons();

    bool opened_ = false;
    QString mode_;
    QLabel* heading_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    TickListView* persons_ = nullptr;
    CursorListModel* personModel_ = nullptr;

    QPlainTextEdit* message_ = nullptr;
    QLabel* length_ = nullptr;
    QPushButton *addName_ = nullptr, *saveDraft_ = nullptr, *sms_ = nullptr;
    QCheckBox* draftsTick_ = nullptr;
    QFrame* drafts_ = nullptr;
    TickListView* draftList_ = nullptr;
    CursorListModel* draftModel_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QPushButton *chooseDraft_ = nullptr, *deleteDraft_ = nullptr;

    TickListView* fields_ = nullptr;
    CursorListModel* fieldModel_ = nullptr;
    QPushButton* excel_ = nullptr;

    TickListView* classes_ = nullptr;
    CursorListModel* classModel_ = nullptr;
    QPushButton* change_ = nullptr;

    QDateEdit* date_ = nullptr;
    QPushButton *plus_ = nullptr, *minus_ = nullptr;
    QComboBox *teacher_ = nullptr, *subject_ = nullptr;
    QLineEdit* topic_ = nullptr;
    QPushButton* topicPick_ = nullptr;
    QSpinBox* days_ = nullptr;
    QLineEdit* due_ = nullptr;
    QLineEdit* note_ = nullptr;
    QSpinBox* questions_ = nullptr;
    QPushButton *saveHomework_ = nullptr, *printHomework_ = nullptr;
    TickListView* homework_ = nullptr;
    CursorListModel* homeworkModel_ = nullptr;

    QLineEdit *handed_ = nullptr, *listed_ = nullptr, *transfer_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

// Opens the action form modally in the mode `rapor` names (menu form "arapor"); an unknown mode
// says "Bu bölüm henüz hazır değil.".
void arapor(QWidget* parent);

}  // namespace kc::students
