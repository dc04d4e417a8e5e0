#pragma once
// The question-topic map vok_konu ("SORU SAYILARI VE KONULAR"), opened beside the results grid or
// the exam list: one test at a time, its questions in booklet-A order with their sub-test and
// topic, the real question counts of every test and sub-test, and the booklet-B half: number
// tiles dragged onto the B box of a question, and the booklet-B key derived from them.
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <vector>

#include "exams/scoring/topicforms.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace kc {

class TopicMapForm;

// A number tile: dragged onto the B box while it is available.
class NumberTile : public QLabel {
    Q_OBJECT
public:
    NumberTile(int number, QWidget* parent);
    int number() const { return number_; }
    bool available() const { return available_; }
    void setState(TileState s, const QColor& colour);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    int number_;
    bool available_ = false;
};

// The box "B kit. karşılığı": the drop target of the tiles; a double-click undoes the mapping.
class BookletBBox : public QLineEdit {
    Q_OBJECT
public:
    BookletBBox(TopicMapForm* form, QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TopicMapForm* form_;
};

class TopicMapForm : public QuestionMapTool {
    Q_OBJECT
public:
    explicit TopicMapForm(QWidget* parent = nullptr);
    ~TopicMapForm() override;

    QTableView* grid() const { return grid_; }
    QuestionMapModel* model() const { return model_; }
    int activeTest() const { return active_; }
    const TopicModel& examModel() const { return m_; }
    int panelCount() const;
    QPushButton* testButton(int t) const { return panels_[size_t(t - 1)].button; }
    QLineEdit* subTestCount(int t, int i) const { return panels_[size_t(t - 1)].counts[size_t(i - 1)]; }
    QCheckBox* subTestSwitch() const { return subTestSwitch_; }
    QPushButton* subjectButton() const { return subject_; }
    QPushButton* deriveButton() const { return derive_; }
    NumberTile* tile(int n) const { return tiles_[size_t(n - 1)]; }
    QLineEdit* aBox() const { return aBox_; }
    QLineEdit* bBox() const { return bBox_; }
    QColor bBoxColour() const { return bColour_; }
    int column(const QString& field) const;

    void testec(int t);             // choose test t
    void setRow(int row);           // the grid's row `row` becomes current
    void pickTopic(int row);        // the "..." button of a row
    void chooseSubject();           // "Konu Ders Secimi" (type 5)
    void deriveKey();               // "B kit ce Anahtarı"
    // The booklet-B half, as the tiles and the B box call them.
    enum class DragState { Enter, Over, Leave };
    void dragover1(int tile, DragState state);
    void dragdrop1(int tile);
    void undoMapping();

protected:
    void becameActive() override;

private:
    struct Panel {
        QFrame* frame = nullptr;
        QPushButton* button = nullptr;
        QLineEdit* total = nullptr;
        std::array<QLineEdit*, 5> names{};
        std::array<QLineEdit*, 5> counts{};
    };
    kp::Status write(kp::Table& t, const QString& field, const QVariant& value);
    void build();
    void yesiller();
    void sorusayiyaz(int t);
    void testsorusayi();
    void showBoxes();
    void setBColour(const QColor& c);
    int currentRecord() const;
    void pickFromCatalogue();  // the subject and topic picker, modal
    kp::Table* topics();   // the topic catalogue, opened again when the caller closed it
    kp::Table* examRow();  // the exam's row of the exam list (own handle), or nullptr after a message

    TopicModel m_;
    int active_ = 0;
    kp::TablePtr list_;
    int listRecord_ = 0;
    std::array<Panel, 9> panels_{};
    QTableView* grid_ = nullptr;
    QuestionMapModel* model_ = nullptr;
    QCheckBox* subTestSwitch_ = nullptr;
    QPushButton *subject_ = nullptr, *derive_ = nullptr;
    std::array<NumberTile*, kTiles> tiles_{};
    std::vector<QColor> colours_;
    QLineEdit* aBox_ = nullptr;
    BookletBBox* bBox_ = nullptr;
    QColor bColour_ = Qt::white;
};

// The opener registered under vok_konu.
void vok_konu(QWidget* parent);

}  // namespace kc
