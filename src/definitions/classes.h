#pragma once
// The classes of the school year (table `sinif`, year folder), branch by branch: reading and
// writing one class as the class card shows it, the branch filter of the class list, the delete
// question, and the push of every class's level and stream to the students of that class name.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

struct ClassCard {
    QString name;     // sinifadi, stored without leading and trailing blanks
    int level = 0;    // seviye 0..13
    QString stream;   // bolum, one of bolum_a or empty
    QDate start, end; // s_bastar, s_bittar (invalid: empty)
    QString startTime, endTime;  // s_bassaat, s_bitsaat, free text
    std::array<bool, 7> days{};  // s_gun1 (Monday) .. s_gun7 (Sunday)
    QString teacher;  // s_ogretmen, a teacher's full name
    QDate exam;       // s_sinav
    int totalHours = 0;  // s_toplam
    QString room;     // s_derslik
};

// The current row of `sinif` (an empty card at EOF); text without trailing blanks.
ClassCard readClass(const kp::Table& sinif);
// Writes the card and the branch code in one write, into the current row of `sinif` or (with
// `add`) a new row; the name without leading and trailing blanks. id16, sin_alan1 and sin_alan2
// are never written.
kp::Status writeClass(kp::Table& sinif, const ClassCard& c, const QString& branchCode, bool add = false);
// Shows only the classes whose branch code, trimmed, equals `code` (trimmed), ordered by sinx.
void showBranchClasses(kp::Table& sinif, const QString& code);
// "<d_kod> <sinifadi> Sınıfı silinecek, Emin misiniz ?" with both as stored.
QString classDeleteQuestion(const kp::Table& sinif);

// For every class listed in `sinif` (its filter and order in force), the students of `ogrenci`
// whose trimmed class name equals the class's name get its level and stream, whatever their
// branch; of two listed classes of one name the later wins; a class without a name pushes nothing. Returns the number of students
// written; a row that cannot be written stops the push with its message.
kp::Result<int> pushClassesToStudents(kp::Table& sinif, kp::Table& ogrenci);

// The full names of the teacher table `ogretmen` in Turkish order, blanks left out.
QStringList teacherNames(kp::Table& ogretmen);

}  // namespace kc
