#pragma once
// Rules of the student register (no widgets): the three student tables of the year, the tables
// the register opens with its hand-over cursors, the class and field filters, the find-next and
// type-ahead searches, the photo of a student row and the current-student globals.
//
// The filters are predicates over the row. The register also leaves the condition texts kosul1
// and kosul2 for forms that evaluate them; those texts are fixed and name the globals that hold
// the chosen values (aktifsinif, aktifokul, kosul2s), so no typed or stored value ever becomes
// part of an expression.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/typeahead.h"
#include "platform/query.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc::students {

// ---- the three student tables ----

enum class RegisterMode { Registered, Withdrawn, Candidates };
// By the exact value of ogrdosya; anything else is the registered students.
RegisterMode modeOf(const QString& ogrdosya);
// "ogrenci", "ogrenci_iptal", "ogrenci_aday".
const QStringList& studentTables();
// The table's name for messages ("KAYITLI ÖĞRENCİLER", ...).
QString studentTableCaption(const QString& table);

// Opens everything the register needs through the catalogue, builds SIL_OKUL, SIL_SINIF, d_okul,
// the club list `kulupler` and `mudur`, resets the filters and the new-student defaults, and
// leaves the table named by ogrdosya selected in the order adsoyadx, unfiltered.
kp::Status openRegister();

// ---- filters ----

using Pred = kp::query::Pred;

// A row passes when its trimmed class begins with `prefix` ("9-A" also passes "9-AB").
Pred classFilter(const QString& prefix);

// The field filter's choices, 1-based as the chooser lists them.
struct FieldChoice {
    QString caption;  // "Şube Kodu", "Sınıf Seviyesi", ...
    QString field;    // the student field tested; empty for the choices without a filter
};
const std::vector<FieldChoice>& fieldChoices();  // 13 entries, index 0 = choice 1
inline constexpr int kBursChoice = 8;            // "Burs %"
inline constexpr int kBursAll = 999;             // its entry for every scholarship holder

// The value list of `choice` drawn from the whole of `t` (its filter is ignored): choice 1 the
// SIL_OKUL entries, the others the distinct values (trimmed) of their field; "Burs %" ends with
// 999. Choices 4-6 give nullopt: the value combo keeps the list it has.
std::optional<QStringList> fieldValues(kp::Table& t, int choice);

// The distinct trimmed values of a text field over the whole of `t` (the register's filter
// lifted), in Turkish order.
QStringList distinctValues(kp::Table& t, const QString& field);

// The test for `value` chosen under `choice`: choice 1 compares the branch code (the first three
// characters of the entry), 2 and 8 compare numbers (8 with 999: any rate above 0), the others the
// trimmed text exactly. Choices 4-6 give no test (empty).
Pred fieldFilter(int choice, const QString& value);

// The register's filter state: the class filter in aktifsinif (with aktifbolum, akseviye and
// kosul1), the field filter in `fieldPred` (with aktifokul, kosul2s and kosul2).
struct RegisterFilter {
    Pred classPred;
    Pred fieldPred;
    // Rows without a name (the blank row a new table starts with) left out: set by the register
    // while the table holds a named student.
    bool hideNameless = false;
    Pred combined() const;  // all that are set (empty when none is)
};
RegisterFilter& registerFilter();
// Whether `t` holds a row with a name, whatever the filter; the pointer stays where it was.
bool hasNamedStudent(kp::Table& t);

// The class combo's choice: a class row of SIL_SINIF.
void chooseClass(const QString& className, const QString& stream, int level);
void clearClass();  // "Tümü" beside the class combo
// The value combo's choice under `choice`.
void chooseFieldValue(int choice, const QString& value);
void clearField();  // "Tümü" beside the value combo (also when the chooser changes)

// ---- searches ----

// The find-next choices ("ADI SOYADI" first) and the text a row offers to each.
const QStringList& searchChoices();
QString searchText(const kp::Table& row, const QString& choice);
// "Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz", shown for 3 seconds.
QString shortSearchText();

enum class FindResult { TooShort, Found, NotFound };
// Find-next from the row after the current one in the table's order and filter, wrapping at the
// end, over at most reccount() rows. Found: the pointer is on the match; otherwise it is back on
// the row it was on. The text is trimmed and upper-cased (Turkish) first.
FindResult findNext(kp::Table& t, const QString& choice, const QString& typed);

// Type-ahead: the lists' shared search (core/typeahead.h).
using kc::typeAheadKey;
using kc::typeAheadSeek;

// ---- current student ----

// The photo of a student row ("" when no file exists), as settings row 10 names photos.
QString studentPhoto(const kp::Table& row);
// Copies the current row into the current-student globals (a_ogrenci ... a_vadr, a_resimyer).
void publishCurrentStudent(const kp::Table& row);
// What the "Muhasebe" button adds just before the accounting card opens.
void publishAccountingHandOver(const kp::Table& row);

}  // namespace kc::students
