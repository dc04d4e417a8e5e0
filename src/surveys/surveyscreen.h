#pragma once
// The survey screen anket2: the workspace of one survey, opened by the survey list with the
// survey's answers table (sele1) and question table (sele2) open. The question grid assigns
// topics from the topic pool, the respondents grid lists the answer sheets read, the respondent
// panel shows the current respondent's percentages and answers; import, computation, cards,
// lists, the Excel export, school and class choices and the name search. The rules live in
// surveys/scoring.h.
#include <QDialog>
#include <array>

#include "core/editgrid.h"
#include "surveys/scoring.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace kp {
class Table;
}

namespace kc::surveys {

// The respondents: every field; editable only in edit mode, which paints the cells yellow.
class RespondentModel : public EditGridModel {
    Q_OBJECT
public:
    explicit RespondentModel(QObject* parent = nullptr);
    void setEditMode(bool on);
    bool editMode() const { return edit_; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

protected:
    QVariant background(int row, int column) const override;

private:
    bool edit_ = false;
};

// The questions: "Soru" and the topic "BÖLÜM - 1" (a drop-down of the pool).
class QuestionModel : public EditGridModel {
    Q_OBJECT
public:
    explicit QuestionModel(QObject* parent = nullptr);
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
};

class SurveyScreen : public QDialog {
    Q_OBJECT
public:
    explicit SurveyScreen(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    kp::Table& answers() const;
    kp::Table& questions() const;
    QTableView* questionGrid() const { return questionGrid_; }
    QuestionModel* questionModel() const { return questionModel_; }
    QTableView* respondentGrid() const { return grid_; }
    RespondentModel* respondentModel() const { return model_; }
    QLineEdit* topicBox(int k) const { return topicBoxes_[size_t(k - 1)]; }
    QLineEdit* percentBox(int k) const { return percentBoxes_[size_t(k - 1)]; }
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* originBox() const { return origin_; }
    QPlainTextEdit* answersBox() const { return answers_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* surveyBox() const { return survey_; }
    QLineEdit* noteBox() const { return note_; }
    QComboBox* schoolChoice() const { return school_; }
    QComboBox* classChoice() const { return class_; }
    QLineEdit* searchBox() const { return search_; }
    QCheckBox* editSwitch() const { return edit_; }
    const QStringList& topicEntries() const { return topicEntries_; }
    const TopicList& topicList() const { return topics_; }
    QString chosenSchool() const { return chosenSchool_; }
    QString chosenClass() const { return chosenClass_; }
    // A button by its caption or tip.
    QPushButton* button(const QString& caption) const;

    void importSheets();
    void compute();
    void allCards();
    void oneCard();
    void generalReports();
    void exportExcel();
    void findNext();
    void changeFromPool();
    void removeRespondent();
    void chooseSchool(int index);
    void chooseClass(int index);
    void allClasses();
    void allRespondents();
    void setEdit(bool on);

private:
    void build();
    void buildTopicList();
    void rebuildChoices();
    void applyChoice();
    void rebind();
    void showCurrent();
    void showRespondent();
    bool hasRespondent() const;
    void preview(const QString& layout, bool currentOnly);

    bool opened_ = false;
    bool moving_ = false;
    QString answersAlias_, questionsAlias_;
    QuestionTopics questionTopics_;
    TopicList topics_;
    QStringList topicEntries_;
    QString chosenSchool_, chosenClass_;

    QLineEdit *date_ = nullptr, *survey_ = nullptr, *note_ = nullptr;
    QuestionModel* questionModel_ = nullptr;
    QTableView* questionGrid_ = nullptr;
    std::array<QLineEdit*, kTopics> topicBoxes_{};
    std::array<QLineEdit*, kTopics> percentBoxes_{};
    QLineEdit *name_ = nullptr, *origin_ = nullptr;
    QPlainTextEdit* answers_ = nullptr;
    RespondentModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox *school_ = nullptr, *class_ = nullptr;
    QLineEdit* search_ = nullptr;
    QCheckBox* edit_ = nullptr;
};

// Opens anket2 (modal) on the tables named in sele1 and sele2, opening them through the
// catalogue when they are not open yet.
void runSurveyScreen(QWidget* parent);

}  // namespace kc::surveys
