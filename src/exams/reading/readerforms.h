#pragma once
// Forms of the optical reader and the answer keys:
//   txtdosya0  the reader-file import (answer sheets into the results table sele1, or, with
//              cevapanahtar, key sheets into the booklet keys of the exam row of _sinav);
//              its layout list "OPTİK FORMLAR" and layout editor panel;
//   anahtar    the answer-key editor (booklets A-B or C-D, import, printout, ÖABT field keys);
//   anahtar_u  the 200-question key editor of the medical-faculty exam.
// The rules live in opticalreader.h; these forms only show and pass on.
#include <QDialog>
#include <array>
#include <memory>

#include "exams/reading/opticalreader.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace kc {

class ReaderPreviewModel;

class ReaderImportForm : public QDialog {
public:
    explicit ReaderImportForm(QWidget* parent = nullptr);
    ~ReaderImportForm() override;

    bool keyMode() const { return keyMode_; }
    const ReaderPreview& preview() const { return preview_; }
    ReaderPreview& preview() { return preview_; }
    QTableView* grid() const { return grid_; }
    // Reads the file named in the path box through the layout in use (a blank path: no rows).
    void rebuildPreview();
    // The layout list; `choose` the row picked there (0: closed without a choice).
    void takeLayout(int recno);
    void selectSlot(int slot);
    int selectedSlot() const { return selected_; }
    void moveSelected(int step);
    void transfer();
    void storeBooklet(QChar letter);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildEditorPanel();
    void fillEditorPanel();
    void buildTransferPanel();
    void buildKeyPanel();
    void showKeyRow(int row);
    void chooseFile();
    void fieldChoiceChanged(int index);
    void applyValue();
    void placeGrid();

    bool keyMode_ = false;
    int layout_ = 0;
    ReaderPreview preview_;
    std::unique_ptr<ReaderPreviewModel> model_;
    QLineEdit* layoutName_ = nullptr;
    QLineEdit* path_ = nullptr;
    QCheckBox* showEditor_ = nullptr;
    QFrame* editor_ = nullptr;
    std::array<QLabel*, kReaderSlots> captions_{};
    std::array<QSpinBox*, kReaderSlots> widths_{};
    int selected_ = 1;
    bool filling_ = false;
    QTableView* grid_ = nullptr;
    QLabel* summary_ = nullptr;
    QFrame* transferPanel_ = nullptr;
    QComboBox* field_ = nullptr;
    QComboBox* value_ = nullptr;
    QScrollArea* keyPanel_ = nullptr;
    std::array<QLineEdit*, 12> keyBoxes_{};
};

// "OPTİK FORMLAR": the layouts of the active exam type.
class ReaderLayoutList : public QDialog {
public:
    ReaderLayoutList(int inUse, QWidget* parent = nullptr);
    int chosen() const { return chosen_; }
    QTableWidget* grid() const { return grid_; }
    void makeDefault();
    void newLayout();
    void choose();
    int currentRecno() const;  // the table row of the grid's current line (0: none)

private:
    void fill(int current);
    std::vector<int> rows_;
    int chosen_ = 0;
    QTableWidget* grid_ = nullptr;
    QLineEdit* name_ = nullptr;
    QCheckBox* rename_ = nullptr;
};

// anahtar
class KeyEditorForm : public QDialog {
public:
    explicit KeyEditorForm(QWidget* parent = nullptr);
    // true: booklets C and D in the two blocks.
    void showBooklets(bool cd);
    QLineEdit* keyBox(int block, int test) const { return boxes_[size_t(block)][size_t(test - 1)]; }
    void print();
    void importKeys();
    void toggleFieldKeys();

private:
    void load();
    void store(int block, int test);
    QString fieldOf(int block, int test) const;
    bool cd_ = false;
    int maxtest_ = 0;
    std::array<QLabel*, 2> blockCaptions_{};
    std::array<std::array<QLineEdit*, 12>, 2> boxes_{};
    QTableView* fieldKeys_ = nullptr;
};

// anahtar_u
class LongKeyEditorForm : public QDialog {
public:
    explicit LongKeyEditorForm(QWidget* parent = nullptr);
    QLineEdit* box(int booklet, int half) const { return boxes_[size_t(booklet * 2 + half)]; }
    void save();

private:
    std::array<QLineEdit*, 4> boxes_{};
};

void registerReaderForms();

}  // namespace kc
