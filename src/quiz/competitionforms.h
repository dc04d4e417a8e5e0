#pragma once
// The competition list "bilgi0" with its panel and key legend, and the definition form "byyeni"
// (mode from `gelen`: "Y" new, "D" change the current row).
#include <QDialog>
#include <array>
#include <functional>

#include "quiz/quiz.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace kc::quiz {

class CompetitionListForm : public QDialog {
    Q_OBJECT
public:
    explicit CompetitionListForm(QWidget* parent = nullptr);
    ~CompetitionListForm() override;
    QTableWidget* grid() const { return grid_; }
    QLineEdit* panelBox(const char* name) const;
    QLineEdit* groupBox(int k) const { return groups_[size_t(k - 1)]; }  // k 1..8
    QLineEdit* pointsBox(int k) const { return points_[size_t(k - 1)]; }
    QRadioButton* scoringOption(int type) const { return scoring_[size_t(type - 1)]; }
    QPushButton* button(const char* name) const;
    // Selects yarisma, refills the grid and the panel from the current row.
    void refresh();
    // Opens a child form by name ("byyeni", "bilgisetup", "bilgi"); tests replace it.
    std::function<void(const QString& name, QWidget* parent)> openChild;

private:
    void fillGrid();
    void fillPanel();
    void define(const QString& mode);
    void remove();
    void prepareAndOpen(const QString& form);

    QTableWidget* grid_ = nullptr;
    std::array<QLineEdit*, kTables> groups_{};
    std::array<QLineEdit*, kTables> points_{};
    std::array<QRadioButton*, 2> scoring_{};
    bool filling_ = false;
};

class DefinitionForm : public QDialog {
    Q_OBJECT
public:
    explicit DefinitionForm(QWidget* parent = nullptr);
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* nameBox() const { return name_; }
    QSpinBox* questionsBox() const { return questions_; }
    QRadioButton* scoringOption(int type) const { return scoring_[size_t(type - 1)]; }
    QRadioButton* tablesOption(int n) const { return tables_[size_t(n - 1)]; }
    QRadioButton* optionsOption(int n) const { return options_[size_t(n - 1)]; }
    QLineEdit* groupBox(int k) const { return groups_[size_t(k - 1)]; }
    QLabel* letterBox(int n) const { return letters_[size_t(n - 1)]; }
    QPushButton* saveButton() const { return save_; }

private:
    void showCounts();
    void save();

    bool isNew_ = true;
    QLineEdit* date_ = nullptr;
    QLineEdit* name_ = nullptr;
    QSpinBox* questions_ = nullptr;
    std::array<QRadioButton*, 2> scoring_{};
    std::array<QRadioButton*, kTables> tables_{};
    std::array<QRadioButton*, 5> options_{};
    std::array<QLineEdit*, kTables> groups_{};
    std::array<QLabel*, 5> letters_{};
    QButtonGroup* tableGroup_ = nullptr;
    QButtonGroup* optionGroup_ = nullptr;
    QPushButton* save_ = nullptr;
};

// The competition list from the menu.
void runCompetitionList(QWidget* parent);

}  // namespace kc::quiz
