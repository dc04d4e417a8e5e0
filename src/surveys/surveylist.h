#pragma once
// The survey list "anket0" (grid of the year's surveys with the "Git" button that opens the survey
// screen "anket2", new / change / delete and the topic pool) and the survey header editor
// "yenianket" (mode from `gelen`: "Y" new, "D" the current row). The rules are in surveys.h.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kc::surveys {

class SurveyListForm : public QDialog {
    Q_OBJECT
public:
    explicit SurveyListForm(QWidget* parent = nullptr);
    QTableWidget* grid() const { return grid_; }
    QPushButton* goButton(int row) const;
    QPushButton* newButton() const { return new_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* poolButton() const { return pool_; }
    void refresh();
    // Opens "yenianket", "anket2" or the card editor; tests replace it.
    std::function<void(const QString& name, QWidget* parent)> openChild;

protected:
    void changeEvent(QEvent* e) override;

private:
    void fillGrid();
    void select(int row);
    void go(int row);
    void newSurvey();
    void changeSurvey();
    void removeSurvey();
    void topicPool();

    QTableWidget* grid_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* pool_ = nullptr;
    bool filling_ = false;
};

class SurveyEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit SurveyEditorForm(QWidget* parent = nullptr);
    QLabel* heading() const { return heading_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* noteBox() const { return note_; }
    QLineEdit* codeBox() const { return code_; }
    QPushButton* saveButton() const { return save_; }

private:
    void save();

    bool isNew_ = true;
    QLabel* heading_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* note_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* save_ = nullptr;
};

// The menu's "anket0": builds the pool, opens the tables and shows the list.
void runSurveyList(QWidget* parent);
// "yenianket" on the current row of the open survey list.
void runSurveyEditor(QWidget* parent);

}  // namespace kc::surveys
