#pragma once
// Moving a student between the year's three student tables and into the next school year, and
// copying a student row (no widgets; the questions go through the platform dialogs). Each
// operation acts on the current row of the table in use (the register's, alias ogrdosya) and
// leaves that table selected; the current row afterwards is the one the register should show.
#include <QString>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::students {

enum class Transfer { Done, Declined, Refused };  // Refused: a message was shown, nothing changed

// "Öğrenci Sil" in the registered mode: the row goes to ogrenci_iptal with today's leaving date,
// with its activity-log row. The fee account stays.
Transfer archiveStudent(kp::Table& t);

// "Öğrenci Sil" in the withdrawn mode. Refused while the same name stands in another row of the
// year's student tables (its accounts could not be told apart). With an open debt and Yes to the
// second question only the row goes; without debt the student's accounts and payments go too.
Transfer deleteForGood(kp::Table& t);
// The refusal above, for a name standing in `table`.
QString namesakeText(const QString& table);

// "Kayıtlı Öğrencilere Gönder": the row goes to the registered students' table. A kiosk code that
// another registered student or a teacher holds now (or the exit code) stays behind, with a
// message beginning with kioskCodeDroppedText().
Transfer bringToRegistered(kp::Table& t);
QString kioskCodeDroppedText();

// "Bir Sonraki Sezona gönder": the row is added to ogrenci of the folder of ak_yil + 1 with today's
// registration date and "KAYIT YENİLEME", unless that table is missing or holds the name.
Transfer sendToNextSeason(kp::Table& t);
// The path of the next year's student table, relative to the program folder.
QString nextSeasonTable();

// "Kopya Oluştur": the row again, with "." after its surname and full name (each cut to its
// width) and no kiosk code; the copy is current.
Transfer copyStudent(kp::Table& t);

}  // namespace kc::students
