#pragma once
// The student card tekog: one student registered (gelen "Y") or changed (gelen "D") on the
// student table named by ogrdosya, on one screen: the head with number, names, branch, class and
// photo, and the panels of the student, the identity registry, father, mother, guardian,
// dormitory and school bus.
#include <QDialog>
#include <QHash>

#include "students/card.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kp {
class Table;
}

namespace kc::students {

class StudentCard : public QDialog {
    Q_OBJECT
public:
    explicit StudentCard(QWidget* parent = nullptr);

    bool newMode() const { return newMode_; }
    // The box of a field ("ograd", "babatel2", "okul" the branch combo, "sinif" the class combo).
    QWidget* box(const QString& field) const { return boxes_.value(field).widget; }
    QLineEdit* edit(const QString& field) const;
    QComboBox* combo(const QString& field) const;
    QCheckBox* tick(const QString& field) const;
    QLabel* heading() const { return heading_; }
    QLabel* photo() const { return photo_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* nextNumberButton() const { return nextNo_; }
    QPushButton* addressButton() const { return address_; }
    QPushButton* busButton() const { return bus_; }
    QFrame* guardianPanel() const { return guardian_; }

    // What the boxes hold now, by field.
    CardValues values() const;
    // The colour a marked box shows its text in.
    QColor textColour(const QString& field) const;

    // Buttons and choices (also reached through the controls).
    bool save();
    void proposeNumber();
    void copyAddress();
    void chooseRelation();
    void chooseClass(int index);
    void pickBus();
    void pickPhoto();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Text, Number, Date, Tick, List, EditableList };
    struct Box {
        QWidget* widget = nullptr;
        Kind kind = Kind::Text;
        bool marked = false;
    };

    void build();
    void load();
    QWidget* add(QWidget* panel, const QString& field, Kind kind, int x, int y, int w, bool marked, int maxLength = 0);
    kp::Value valueOf(const QString& field) const;
    void setValue(const QString& field, const kp::Value& v);
    void mark(const QString& field);
    void paint(QWidget* w, const QColor& c);
    void edited(const QString& field);
    kp::Table& table() const;

    bool newMode_ = true;
    QHash<QString, Box> boxes_;
    QStringList order_;  // the fields in the order their boxes were placed
    CardValues stored_;  // the row as the card opened it (change mode)
    QString pendingPhoto_;  // a picture chosen for a student not saved yet
    QLabel* heading_ = nullptr;
    QLabel* photo_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* nextNo_ = nullptr;
    QPushButton* address_ = nullptr;
    QPushButton* bus_ = nullptr;
    QFrame* guardian_ = nullptr;
    bool mirroring_ = false;
};

// Opens the card modally in the mode gelen names; true when it saved.
bool tekog(QWidget* parent);

}  // namespace kc::students
