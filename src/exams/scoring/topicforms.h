#pragma once
// The question-map editors that open beside the results grid or the exam list: the shared frame
// (header lines, help and close images, a handle of the question map of their own) and the two
// smaller editors, the per-question points vok_konu2 and the law-faculty groups vok_konu13. The
// question-topic map vok_konu is in topicmapform.h.
//
// Each editor reads and writes the map through its own handle of the file and finds its exam's
// row of the exam list by the exam's file stem, so whatever the caller does meanwhile (another
// row, a filter, a scoring run) never moves the row an editor writes into.
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

#include "core/context.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "exams/scoring/topicmap.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace kc {

// An editable list over a question-map handle. `writer` stores a typed value into the current
// row of the table (positioned on the cell's record); the row is read again afterwards.
class QuestionMapModel : public TableGridModel {
    Q_OBJECT
public:
    using Writer = std::function<kp::Status(kp::Table&, const QString& field, const QVariant& value)>;
    QuestionMapModel(QObject* parent, std::vector<Column> columns);
    void setWriter(Writer w) { writer_ = std::move(w); }
    void setEditable(const QString& field, bool on);
    void setBlankZero(const QString& field) { blankZero_ << field.toLower(); }
    void setTick(const QString& field) { tick_ = field.toLower(); }
    // A column that shows a "..." button in every row (the form acts on clicks in it).
    void setButton(const QString& field) { button_ = field.toLower(); }
    QString field(int column) const { return fieldOf(column); }

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Writer writer_;
    QStringList editable_, blankZero_;
    QString tick_, button_;
};

class QuestionMapTool : public QDialog {
    Q_OBJECT
public:
    bool opened() const { return opened_; }
    QString stem() const { return stem_; }
    kp::Table& map() const { return *map_; }

protected:
    QuestionMapTool(QWidget* parent, const char* name, const QString& title);
    // Opens the exam's tables (dosyalariac, and sorusayiBUL when `unpackKeys`) and a handle of
    // the question map of this editor's own. False (after a message) when it cannot.
    bool openMap(bool unpackKeys);
    // The three header lines: date, name and question-map file; date, name and note; heading.
    void headerLines(int x, int y, int w);
    QToolButton* helpImage(int x, int y);
    void changeEvent(QEvent* e) override;
    virtual void becameActive() {}

    kp::TablePtr map_;
    QString stem_;
    bool opened_ = false;
};

// vok_konu2: per-question points of booklets A and B, stored as they are left.
class PointsForm : public QuestionMapTool {
    Q_OBJECT
public:
    explicit PointsForm(QWidget* parent = nullptr);
    ~PointsForm() override;
    QTableView* grid() const { return grid_; }
    QuestionMapModel* model() const { return model_; }
    // Leaving a points cell stores its value in the points form (also when nothing was typed).
    void cellLeft(int row, int column);

protected:
    void becameActive() override;

private:
    QTableView* grid_ = nullptr;
    QuestionMapModel* model_ = nullptr;
};

// vok_konu13: the ten law-faculty question groups, stored on "Kaydet".
class LawGroupsForm : public QuestionMapTool {
    Q_OBJECT
public:
    explicit LawGroupsForm(QWidget* parent = nullptr);
    // Line 1..10, box 0 name, 1 first, 2 last, 3 points, 4 wrongs.
    QLineEdit* box(int line, int which) const { return boxes_[size_t(line - 1)][size_t(which)]; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* resetButton() const { return reset_; }
    void load();
    bool save();   // validates, stores and closes; false when refused
    void reset();  // asks first

private:
    LawGroups typed() const;
    std::array<std::array<QLineEdit*, 5>, 10> boxes_{};
    QPushButton *save_ = nullptr, *reset_ = nullptr;
};

// Openers (registered under vok_konu2 and vok_konu13): the exam right at level 2; an editor of the
// same exam already open beside the caller is brought forward instead of a second one.
void vok_konu2(QWidget* parent);
void vok_konu13(QWidget* parent);

// Opens an editor beside `parent` unless one of the same exam is open there already.
template <class Form>
Form* openBeside(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelSave)) return nullptr;
    const QString stem = ctx().aktifdosya.trimmed().toLower();
    if (parent)
        for (Form* open : parent->template findChildren<Form*>(Qt::FindDirectChildrenOnly))
            if (open->stem() == stem && open->isVisible()) {
                open->raise();
                open->activateWindow();
                return open;
            }
    auto* f = new Form(parent);
    if (!f->opened()) {
        delete f;
        return nullptr;
    }
    QObject::connect(f, &QDialog::finished, f, &QObject::deleteLater);
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}

}  // namespace kc
