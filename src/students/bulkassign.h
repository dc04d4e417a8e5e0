#pragma once
// Rules of the bulk assignment form `danisman` (no widgets): one attribute of the student table
// (sex, club or adviser, chosen by k_a_r_t) given to students one at a time from the list of its
// allowed values, each with the number of students holding it.
#include <QString>
#include <optional>

#include "platform/result.h"

namespace kc::students {

struct AssignKind {
    QString field;    // the student field written
    QString title;    // baslik1
    QString caption;  // baslik2
};
// The attribute k_a_r_t names ("cins", "kulup", "danisman"); nullopt for another word.
std::optional<AssignKind> assignKind(const QString& kart);

// Opens ogrenci and the source of the values, builds the value list `secilecek` (alan1, adet; tag
// on alan1) with the students' counts merged in, and the student list `ogrenciler` (no,
// adisoyadi, sinif, istanbul, ogryer; tags silln, silla, sills, silld; in name order). Sets
// baslik1 and baslik2.
kp::Status openAssign();

// The current student's value field in ogrenci, as the open form assigns it.
QString assignField();

// Shows only the students whose value (trimmed) equals `value` (trimmed); an empty optional shows
// everyone again.
void filterAssign(const std::optional<QString>& value);

enum class AssignOutcome { NoChoice, Unchanged, Saved };
// "Kaydet" with the name box and the value box as shown: "." in either gives the wait window
// "Seçim yapılmadan kayıt işlemi tamamlanamaz"; otherwise the current student of `ogrenciler`
// takes the value box's value (trimmed), the counts of the new and the old value move by one, and
// the value list stays on the new value's entry.
AssignOutcome saveAssign(const QString& nameBox, const QString& valueBox);

// Previews yazici\danismanyaz over `ogrenciler` as shown.
kp::Status printAssign();

}  // namespace kc::students
