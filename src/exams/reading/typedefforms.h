#pragma once
// The exam-type definitions screen `sinav` and the editors it opens for the chosen type and level:
// tests (sinav_d_t), score types and result captions (sinav_p_t), sub-test question counts
// (sinav_s_s), subject links (sinav_k_d) and score coefficients with the trial calculation
// (sinav_puan). Each editor works on an editable copy `tders` of the rows it shows and writes it
// back on its save button; a panel whose shown values differ from the stored ones is pale red and
// its save button is enabled only then.
#include <QDialog>
#include <QFrame>
#include <QHash>
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/tablegrid.h"
#include "exams/reading/typedefs.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QToolButton;

namespace kc {

// The form names the definitions screen opens.
namespace typeforms {
inline const QString kDefinitions = QStringLiteral("sinav");
inline const QString kTests = QStringLiteral("sinav_d_t");
inline const QString kScoreTypes = QStringLiteral("sinav_p_t");
inline const QString kSubTestCounts = QStringLiteral("sinav_s_s");
inline const QString kSubjectLinks = QStringLiteral("sinav_k_d");
inline const QString kCoefficients = QStringLiteral("sinav_puan");
}  // namespace typeforms

class CopyGridModel;

void registerTypeDefinitionForms();

// The pieces every screen here has: the title line, and the help icon opening help topic `topic`.
QLabel* formTitle(const QString& text, QWidget* form, int x, int y, int w);
QToolButton* helpIcon(QWidget* form, int topic, int x, int y);
// An editable copy grid's look: compact rows, cells typed over on a key or a double click.
QTableView* copyGrid(QWidget* parent, const char* name, CopyGridModel* model);

// A framed panel with its save button: pale red (renkkirmizi) with the button enabled while the
// shown values differ from the stored ones, pale grey with it disabled otherwise.
class ChangePanel : public QFrame {
    Q_OBJECT
public:
    ChangePanel(const QString& title, QWidget* parent, const char* name);
    void setChanged(bool on);
    bool changed() const { return changed_; }
    QPushButton* saveButton() const { return save_; }
    void setSaveButton(QPushButton* b);
    QString colour() const;  // the colour expression in force

private:
    bool changed_ = false;
    QPushButton* save_ = nullptr;
};

// A grid over the editable copy `tders`: the chosen columns, those named editable typed over in
// place (numbers checked); `edited` after every stored edit.
class CopyGridModel : public TableGridModel {
    Q_OBJECT
public:
    CopyGridModel(QObject* parent, std::vector<Column> columns, QSet<QString> editable);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;  // captions as tooltips too
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The background of a cell (row 0-based, its record current); invalid: none.
    void setCellColour(std::function<QColor(const kp::Table&, const QString& field)> f) { cellColour_ = std::move(f); }
    // Whole numbers from `min` to `max` only in `field`.
    void setRange(const QString& field, int min, int max) { ranges_[field] = {min, max}; }

signals:
    void edited();

protected:
    QVariant background(int row, int column) const override;

private:
    QSet<QString> editable_;
    QHash<QString, std::pair<int, int>> ranges_;
    std::function<QColor(const kp::Table&, const QString&)> cellColour_;
};

// ---- the definitions screen ----

class TypeDefinitionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TypeDefinitionsForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    QTableWidget* list() const { return list_; }
    QLineEdit* nameBox() const { return name_; }
    QRadioButton* levelOption(int level) const;     // 1..12
    QRadioButton* matchingOption(int n) const;      // 1..3
    QRadioButton* methodOption(int n) const;        // 1..2
    QPushButton* editorButton(int target) const;    // 1 tests, 7 score types, 2 counts, 3 links, 4 coefficients
    const std::vector<TypeListRow>& rows() const { return rows_; }

    // giderken: the editor of `target` for the current row and level.
    void giderken(int target);

private:
    void storeSetting(int row, QButtonGroup* group, int id);

    bool opened_ = false;
    std::vector<TypeListRow> rows_;
    QTableWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QButtonGroup *levels_ = nullptr, *matching_ = nullptr, *method_ = nullptr;
    std::vector<std::pair<int, QPushButton*>> buttons_;
};

// ---- the test definitions ----

class TestDefinitionsEditor : public QDialog {
    Q_OBJECT
public:
    explicit TestDefinitionsEditor(QWidget* parent = nullptr);

    QSpinBox* countSpinner() const { return count_; }
    ChangePanel* countPanel() const { return countPanel_; }
    QPushButton* countSave() const { return countSave_; }
    QPushButton* countCancel() const { return countCancel_; }
    ChangePanel* gridPanel() const { return gridPanel_; }
    QTableView* grid() const { return grid_; }
    CopyGridModel* model() const { return model_; }
    QPushButton* gridSave() const { return gridSave_; }
    kp::Table& tders() const;

    void saveCount();
    void saveGrid();

private:
    void load();
    void evaluateCount();

    ChangePanel *countPanel_ = nullptr, *gridPanel_ = nullptr;
    QSpinBox* count_ = nullptr;
    QPushButton *countSave_ = nullptr, *countCancel_ = nullptr, *gridSave_ = nullptr;
    QTableView* grid_ = nullptr;
    CopyGridModel* model_ = nullptr;
    std::shared_ptr<kp::Table> copy_ = kp::Table::cursor({});  // tders, kept while the editor lives
};

// ---- score types and result captions ----

class ScoreTypesEditor : public QDialog {
    Q_OBJECT
public:
    explicit ScoreTypesEditor(QWidget* parent = nullptr);

    QSpinBox* countSpinner() const { return count_; }
    ChangePanel* namesPanel() const { return namesPanel_; }
    QTableView* grid() const { return grid_; }
    CopyGridModel* model() const { return model_; }
    ChangePanel* wrongsPanel() const { return wrongsPanel_; }
    QCheckBox* wrongsTick() const { return wrongsTick_; }
    QSpinBox* wrongsSpinner() const { return wrongs_; }
    ChangePanel* captionsPanel() const { return captionsPanel_; }
    QLineEdit* captionBox(int g) const { return captions_.at(size_t(g - 1)); }  // 1..3
    QCheckBox* showTick(int g) const { return shows_.at(size_t(g - 1)); }
    kp::Table& tders() const;

    ChangePanel* countPanel() const { return countPanel_; }

    void saveCount();
    void saveNames();
    void saveWrongs();
    void saveCaptions();

private:
    void loadNames();
    void evaluateCount();
    void evaluateNames();
    void evaluateWrongs();
    void evaluateCaptions();
    void showCaptions();

    bool builtin_ = false;
    QSpinBox* count_ = nullptr;
    ChangePanel* countPanel_ = nullptr;
    ChangePanel *namesPanel_ = nullptr, *wrongsPanel_ = nullptr, *captionsPanel_ = nullptr;
    QTableView* grid_ = nullptr;
    CopyGridModel* model_ = nullptr;
    QCheckBox* wrongsTick_ = nullptr;
    QSpinBox* wrongs_ = nullptr;
    QLabel *wrongsText1_ = nullptr, *wrongsText2_ = nullptr;
    std::array<QLineEdit*, 3> captions_{};
    std::array<QCheckBox*, 3> shows_{};
    std::shared_ptr<kp::Table> copy_ = kp::Table::cursor({});  // tders, kept while the editor lives
};

// ---- sub-test question counts ----

class SubTestCountsEditor : public QDialog {
    Q_OBJECT
public:
    explicit SubTestCountsEditor(QWidget* parent = nullptr);
    ChangePanel* panel() const { return panel_; }
    QTableView* grid() const { return grid_; }
    CopyGridModel* model() const { return model_; }
    QPushButton* saveButton() const { return save_; }
    kp::Table& tders() const;
    void save();

private:
    ChangePanel* panel_ = nullptr;
    QTableView* grid_ = nullptr;
    CopyGridModel* model_ = nullptr;
    QPushButton* save_ = nullptr;
    std::shared_ptr<kp::Table> copy_ = kp::Table::cursor({});  // tders, kept while the editor lives
};

// ---- subject links ----

class SubjectLinksEditor : public QDialog {
    Q_OBJECT
public:
    explicit SubjectLinksEditor(QWidget* parent = nullptr);
    ChangePanel* panel() const { return panel_; }
    QTableView* grid() const { return grid_; }
    CopyGridModel* model() const { return model_; }
    QPushButton* linkButton(int n) const { return links_.at(size_t(n - 1)); }  // 1 the test, 2..6 sub-tests
    QLineEdit* nameBox(int n) const { return names_.at(size_t(n - 1)); }
    QPushButton* saveButton() const { return save_; }
    kp::Table& tders() const;
    void save();
    // konu_tur_ata: the subject picker for button n.
    void chooseSubject(int n);

private:
    void showRow();

    ChangePanel* panel_ = nullptr;
    QTableView* grid_ = nullptr;
    CopyGridModel* model_ = nullptr;
    std::array<QPushButton*, 6> links_{};
    std::array<QLineEdit*, 6> names_{};
    QPushButton* save_ = nullptr;
    std::shared_ptr<kp::Table> copy_ = kp::Table::cursor({});  // tders, kept while the editor lives
};

// ---- score coefficients and the trial calculation ----

class CoefficientsEditor : public QDialog {
    Q_OBJECT
public:
    explicit CoefficientsEditor(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    ChangePanel* panel() const { return panel_; }
    QTableView* grid() const { return grid_; }
    CopyGridModel* model() const { return model_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* copyButton() const { return copyAll_; }
    QCheckBox* proportionalTick() const { return proportional_; }
    // Trial boxes of test f (1..maxtest) and score type p (1..maxpuan).
    QSpinBox* trialCount(int f) const { return trial_.at(size_t(f - 1)).count; }
    QSpinBox* rights(int f) const { return trial_.at(size_t(f - 1)).rights; }
    QSpinBox* wrongs(int f) const { return trial_.at(size_t(f - 1)).wrongs; }
    QLineEdit* netBox(int f) const { return trial_.at(size_t(f - 1)).net; }
    QLineEdit* scoreBox(int p) const { return scores_.at(size_t(p - 1)); }
    QLabel* scoreLabel(int p) const { return scoreLabels_.at(size_t(p - 1)); }
    const std::vector<QString>& formulas() const { return formul_; }
    kp::Table& tders() const;

    void save();
    void copyToAllLevels();

private:
    struct TrialBoxes {
        QSpinBox *count = nullptr, *rights = nullptr, *wrongs = nullptr;
        QLineEdit* net = nullptr;
    };
    void formulyap();
    void netler(int test);
    void showNet(int test);  // ee row 4 of the test and its box; a zero trial count told once
    void puanhesapla();
    void proportionalChanged(bool on);
    TrialTest trialOf(int test) const;

    bool opened_ = false;
    int tests_ = 0, scores_n_ = 0;
    ChangePanel* panel_ = nullptr;
    QTableView* grid_ = nullptr;
    CopyGridModel* model_ = nullptr;
    QPushButton *save_ = nullptr, *copyAll_ = nullptr;
    QCheckBox* proportional_ = nullptr;
    std::vector<TrialBoxes> trial_;
    std::vector<QLineEdit*> scores_;
    std::vector<QLabel*> scoreLabels_;
    std::vector<QString> formul_;
    std::vector<std::optional<double>> nets_;  // ee row 4, index = test
    bool warned_ = false;  // the zero trial count was told since it became 0
    std::shared_ptr<kp::Table> copy_ = kp::Table::cursor({});  // tders, kept while the editor lives
};

}  // namespace kc
