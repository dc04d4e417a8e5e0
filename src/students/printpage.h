#pragma once
// The register's print page "Yazıcı" and the print controls of its "Evrak Takip", "Devamsızlık"
// and "Ödev Takip" pages, as widgets and functions the card pages place. Every print runs over
// the table in use (ogrdosya) and its current student, and selects that table again afterwards.
#include <QDate>
#include <QWidget>
#include <array>
#include <functional>

#include "students/printouts.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace kc::students {

// Page 4 "Yazıcı": the date box and the certificate, list, count, label and export buttons.
class PrintPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintPage(QWidget* parent = nullptr);

    enum Button {
        Certificate, Envelope, Dormitory, NameList, ClassChart, AddressList, PhotoList1, PhotoList2,
        CountSex, CountType, CountNationality, Labels, Export, Export2, ButtonCount
    };
    QPushButton* button(Button b) const { return buttons_.at(size_t(b)); }
    QDateEdit* dateBox() const { return date_; }

private:
    void run(Button b);
    QDateEdit* date_ = nullptr;
    std::array<QPushButton*, ButtonCount> buttons_{};
};

// "Evrak raporları" of page 7.
void printDocumentReport();

// The attendance controls both attendance reports offer: four kind boxes ("Devamsız", "İzin",
// "Geç", "Hazırlıksız", ticked) and three lesson options ("Dersler ve Birebirler" chosen), placed
// at kindAt(i) and lessonAt(i); `changed` runs after every change.
struct AttendanceSwitches {
    std::array<QCheckBox*, 4> kinds{};
    std::array<QRadioButton*, 3> lessons{};
    AttendanceChoice choice() const;
};
AttendanceSwitches attendanceSwitches(QWidget* parent, const std::function<QRect(int)>& kindAt,
                                      const std::function<QRect(int)>& lessonAt, const std::function<void()>& changed);
// Page 9's report controls: the four kind boxes, the lesson option and "Devamsızlık Raporu".
class AttendanceReportPanel : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceReportPanel(QWidget* parent = nullptr);
    QCheckBox* kindBox(int n) const { return switches_.kinds.at(size_t(n - 1)); }          // 1..4
    QRadioButton* lessonOption(int n) const { return switches_.lessons.at(size_t(n - 1)); }  // 1..3
    QPushButton* reportButton() const { return report_; }

private:
    AttendanceSwitches switches_;
    QPushButton* report_ = nullptr;
};
// "Devamsızlık Raporu": the current student's entries under the switches, in long dates.
void printAttendanceReport();

// "Ödevleri Yazdır" of page 12: the current student's homework in ilktar .. sontar.
void printHomework(bool checked, bool unchecked);

}  // namespace kc::students
