#pragma once
// The office's session tool forms: the session list `birebir` over `silbirebir`, the students
// without sessions `birebirsiz2`, the teachers' day table `birebirsec` over `silay`, and the daily
// sheet run `bbcarsaf`.
#include <QDialog>

#include "platform/table.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kc {
class TableGridModel;
}

namespace kc::booking {

class SessionListForm : public QDialog {
    Q_OBJECT
public:
    explicit SessionListForm(QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    QLineEdit* noteBox() const { return note_; }
    QComboBox* classBox() const { return class_; }
    QCheckBox* heldTick() const { return held_; }
    QCheckBox* notHeldTick() const { return notHeld_; }
    QRadioButton* byDate() const { return byDate_; }
    QPushButton* button(const QString& caption) const;
    kp::Table& list() const;
    void applyBounds();
    void orderBy(int order);  // 1 date, 2 teacher, 3 student
    void changeRange();       // "Tarih değiştir"
    void printList();         // "Öğretmen - Öğrenci Etüt listesi"
    void printTeacherList();  // "Öğretmenler için Etüt listesi"
    void slip(bool all);      // "Birebir fişi (Seçili kayıt)" / "(Tüm kayıtlar)"
    void exportSheet();       // "Excel e   gönder"
    void exportText();        // "İnternet için CSV dosya oluştur"
    void penalised();         // "Cezlı Öğrenciler Listesi"

protected:
    bool event(QEvent* e) override;

private:
    void showDetails();
    void preview(const QString& layout, const kp::TablePtr& rows, const QString& alias, bool longDates);
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit *from_ = nullptr, *to_ = nullptr, *note_ = nullptr;
    QComboBox* class_ = nullptr;
    QCheckBox *held_ = nullptr, *notHeld_ = nullptr, *plain_ = nullptr;
    QRadioButton *byName_ = nullptr, *byDate_ = nullptr;
};

class WithoutSessionsForm : public QDialog {
    Q_OBJECT
public:
    explicit WithoutSessionsForm(QWidget* parent = nullptr);
    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QPushButton* button(const QString& caption) const;
    QRadioButton* option(int i) const { return options_[i]; }
    void show_();  // "Göster"

private:
    QLineEdit *from_ = nullptr, *to_ = nullptr;
    QRadioButton* options_[3] = {};
};

class DayTableForm : public QDialog {
    Q_OBJECT
public:
    explicit DayTableForm(QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    QPushButton* pickButton() const { return pick_; }
    void pick();

private:
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* pick_ = nullptr;
};

// The daily sheet of `ilktar` previewed through `tabloGUNLUK`.
kp::Status runDailySheet(QWidget* parent);

void registerSessionToolForms();

}  // namespace kc::booking
