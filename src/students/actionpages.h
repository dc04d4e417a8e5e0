#pragma once
// The action form's pages for the lists and documents over `maden`: attendance lists ("DEVAM"),
// session lists ("ETUT"), ID cards ("BELGE") and exam-paper names ("YAZILI"). The action form
// shows the page of its mode; each page works on the maden the selector handed over. Every page
// fits 600 x 400 points.
#include <QDate>
#include <QFrame>
#include <QWidget>
#include <array>

#include "students/printpage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kc::students {

// "Tarih aralığı" with "Başlama tarihi", "Bitiş tarihi" (ilktar and sontar at opening) and
// "Tarih değiştir". Typing turns the panel pale red. An empty box leaves that side open.
class DateRangePanel : public QFrame {
    Q_OBJECT
public:
    explicit DateRangePanel(QWidget* parent = nullptr);
    QLineEdit* startBox() const { return start_; }
    QLineEdit* endBox() const { return end_; }
    QPushButton* changeButton() const { return change_; }
    // The two boxes as dates; false (with a message) when a box holds something that is no date.
    bool range(QDate* from, QDate* to) const;
    bool typed() const { return typed_; }

private:
    void show(const QDate& from, const QDate& to);
    QLineEdit *start_ = nullptr, *end_ = nullptr;
    QPushButton* change_ = nullptr;
    bool typed_ = false;
};

// Mode "DEVAM". Showing the page opens devam5 and sets every attendance switch to 1.
class AttendanceListPage : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceListPage(QWidget* parent = nullptr);
    DateRangePanel* dates() const { return dates_; }
    QCheckBox* kindBox(int n) const { return switches_.kinds.at(size_t(n - 1)); }          // 1..4
    QRadioButton* lessonOption(int n) const { return switches_.lessons.at(size_t(n - 1)); }  // 1..3
    QPushButton* listButton() const { return list_; }
    QPushButton* detailedButton() const { return detailed_; }
    QLineEdit* nameBox() const { return name_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void print(bool detailed);
    DateRangePanel* dates_ = nullptr;
    AttendanceSwitches switches_;
    QPushButton *list_ = nullptr, *detailed_ = nullptr;
    QLineEdit* name_ = nullptr;
};

// Mode "ETUT".
class SessionListPage : public QWidget {
    Q_OBJECT
public:
    explicit SessionListPage(QWidget* parent = nullptr);
    DateRangePanel* dates() const { return dates_; }
    QPushButton* listButton() const { return list_; }

private:
    DateRangePanel* dates_ = nullptr;
    QPushButton* list_ = nullptr;
};

// Mode "BELGE".
class IdCardPage : public QWidget {
    Q_OBJECT
public:
    explicit IdCardPage(QWidget* parent = nullptr);
    QLabel* logo() const { return logo_; }
    QPushButton* logoButton() const { return logoButton_; }
    QPushButton* cardButton(int variant) const { return cards_.at(size_t(variant - 1)); }  // 1..4
    QRadioButton* singleSided() const { return single_; }
    QRadioButton* doubleSided() const { return double_; }
    QPushButton* designButton() const { return design_; }

private:
    void showLogo();
    QLabel* logo_ = nullptr;
    QPushButton* logoButton_ = nullptr;
    std::array<QPushButton*, 4> cards_{};
    QRadioButton *single_ = nullptr, *double_ = nullptr;
    QPushButton* design_ = nullptr;
};

// Mode "YAZILI".
class ExamPaperPage : public QWidget {
    Q_OBJECT
public:
    explicit ExamPaperPage(QWidget* parent = nullptr);
    QLineEdit* dateBox() const { return date_; }
    QPushButton* previewButton() const { return preview_; }
    QPushButton* designButton() const { return design_; }

private:
    QLineEdit* date_ = nullptr;
    QPushButton *preview_ = nullptr, *design_ = nullptr;
};

}  // namespace kc::students
