/*
 * Declares three modal dialogs and the functions that run them; the two that open tables
 * themselves report success through opened(), which has to be tested before exec.
 */
#pragma once
// The school-bus forms: the vehicles form servis, the vehicle card servisyeni and the picker sersec.
#include <QDialog>
#include <QList>
#include <map>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kc::students {

class CursorListModel;
class TickListView;

class BusForm : public QDialog {
    Q_OBJECT
public:
    explicit BusForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    void showVehicle();

protected:
    void changeEvent(QEvent* e) override;

private:
    void openCard(bool isNew);
    bool opened_ = false;
    // Children of the form, deleted by Qt along with it; they stay null when the tables could not
    // be opened.
    TickListView *vehicles_ = nullptr, *students_ = nullptr;
    CursorListModel *vehicleModel_ = nullptr, *studentModel_ = nullptr;
    std::map<QString, QLineEdit*> boxes_;
};

class VehicleCard : public QDialog {
    Q_OBJECT
public:
    VehicleCard(bool isNew, QWidget* parent = nullptr);
    void save();

private:
    // Fixed at construction; it tells saveVehicle whether to add a vehicle or change one.
    bool new_;
    std::map<QString, QLineEdit*> boxes_;
    // Position i belongs to field guz(i + 1), so the order must not change.
    QList<QComboBox*> routes_;
};

class BusPicker : public QDialog {
    Q_OBJECT
public:
    explicit BusPicker(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

private:
    void showVehicle();
    bool opened_ = false;
    TickListView* list_ = nullptr;
    CursorListModel* model_ = nullptr;
    std::map<QString, QLineEdit*> boxes_;
    QList<QPushButton*> routes_;
};

void servis(QWidget* parent);      // menu code 010701
void servisyeni(QWidget* parent);  // islem "Y" or "D"
void sersec(QWidget* parent);      // from the student card

}  // namespace kc::students
