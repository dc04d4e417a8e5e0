#pragma once
// The category editor ggid (one kind's headings as a tree with add, rename and delete) and the
// entry program gider that every expense and other-income menu item runs.
#include <QDialog>

#include "accounting/expensecats.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;

namespace kc::accounting {

class CategoryEditor : public QDialog {
    Q_OBJECT
public:
    explicit CategoryEditor(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    QPushButton* newMainButton() const { return newMain_; }
    QPushButton* newSubButton() const { return newSub_; }
    QPushButton* renameButton() const { return rename_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* confirmButton() const { return confirm_; }
    QFrame* panel() const { return panel_; }
    QLabel* titleLine() const { return title_; }
    QLineEdit* input() const { return input_; }
    const QString& currentMain() const { return main_; }
    const QString& currentSub() const { return sub_; }
    int panelMode() const { return mode_; }

    void select(QTreeWidgetItem* item);
    void confirm();

private:
    void rebuild();
    void startMode(int mode);
    void showTitle();
    void mark(QTreeWidgetItem* item, const QColor& colour);
    QTreeWidgetItem* mainNode(const QString& name) const;
    bool refuseWithoutMain();

    Categories cats_;
    QTreeWidget* tree_ = nullptr;
    QPushButton *newMain_ = nullptr, *newSub_ = nullptr, *rename_ = nullptr, *delete_ = nullptr,
                *confirm_ = nullptr;
    QFrame* panel_ = nullptr;
    QLabel* title_ = nullptr;
    QLineEdit* input_ = nullptr;
    QTreeWidgetItem* node_ = nullptr;
    QString main_, sub_;
    int mode_ = 1;
};

// The entry program: fixes the kind from gislem, opens and seeds the tables and opens the screen
// islem names ("hareket" the movements, "tanim" the category editor).
void gider(QWidget* parent);

}  // namespace kc::accounting
