#pragma once
// Rights of the logged-in user: ten rights, each at a level 0 none (the area's menu entries are
// hidden), 1 look, 2 save, 3 delete and archive. The administrator (account row 61) has every
// right at 3 and alone may use backup, restore, file maintenance and the account list.
//
// Every form checks through these functions; see docs/rights.md for which right guards what.
#include <QString>

class QWidget;

namespace kc {

enum Right {
    RightStudents = 1,         // "Öğrenci Kayıtları"
    RightTeachers = 2,         // "Öğretmen Kayıtları"
    RightAccounting = 3,       // "Muhasebe Kayıtları"
    RightExams = 4,            // "Sınavlar"
    RightSessions = 5,         // "Birebirler"
    RightAttendance = 6,       // "Devamsızlıklar"
    RightStudentReports = 7,   // "Genel Öğrenci Raporları"
    RightAccountReports = 8,   // "Genel Muhasebe Raporları"
    RightExamReports = 9,      // "Genel Sınav Raporları"
    RightSessionSetup = 10,    // "Birebir Tanımlamaları"
};

enum Level { LevelNone = 0, LevelLook = 1, LevelSave = 2, LevelDelete = 3 };

// The name of right n (1..10) as the account editor shows it.
QString rightName(int right);

// The logged-in user's level of `right` (3 for the administrator).
int yetkiDerece(int right);
// True when the logged-in user holds `right` at `level` or higher.
bool yetkiVar(int right, int level);
// True for the administrator.
bool yonetici();

// The refusal every form shows.
QString yetkiYokMesaji();  // "İşlem yetkiniz dahilinde değildir"

// Form side: true when allowed; otherwise shows the refusal in a wait window and returns false.
//   if (!kc::yetkiKontrol(kc::RightStudents, kc::LevelSave)) return;   // before saving
bool yetkiKontrol(int right, int level);
bool yoneticiKontrol();

}  // namespace kc
