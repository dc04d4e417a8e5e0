#pragma once
// The settings table `sabitler` (data folder, 500 rows, one setting per row number) and the
// installation file: reading and writing settings rows, and the start-up's reading and repair of
// the rows that become globals.
#include <QDate>
#include <QString>
#include <functional>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

// ---- settings rows ----

// One view of the open settings table. Every call moves the table to the row it names (rows are
// permanent addresses 1..500) and leaves it there.
class SettingsTable {
public:
    explicit SettingsTable(kp::Table& t) : t_(&t) {}
    // Opens the settings table through the catalogue (creating it with its seed when missing) and
    // selects it. A damaged file comes back with its message naming the file.
    static kp::Result<SettingsTable> open();
    // The same, opened shared whatever the workspace's mode (forms that work exclusively write
    // their closing rows through it, while other PCs have the table open).
    static kp::Result<SettingsTable> openShared();

    kp::Table& table() const { return *t_; }
    bool hasRow(int row) const;

    QString a(int row) const;  // sabit_a as stored (50 characters)
    QString d(int row) const;  // sabit_d as stored (60 characters)
    double n(int row) const;   // sabit_n
    int whole(int row) const;  // sabit_n as a whole number
    QString text(int row) const;  // sabit_d trimmed
    // A yes/no row: reads as false ("HAYIR") only when the trimmed sabit_d is exactly "HAYIR";
    // anything else, blank included, reads as true ("EVET").
    bool yes(int row) const;

    kp::Status setA(int row, const QString& v);
    kp::Status setD(int row, const QString& v);
    kp::Status setN(int row, double v);

    // SMS prefix/suffix texts of rows 120..139: up to 100 characters, the first 50 in sabit_a and
    // the rest in the first 50 positions of sabit_d.
    QString longText(int row) const;
    kp::Status setLongText(int row, const QString& v);

private:
    bool go(int row) const;
    kp::Table* t_;
};

// The settings table has this many rows; row numbers are permanent addresses.
constexpr int kSettingsRows = 500;

// A settings table with fewer rows (a first start killed while it was made by an older version, a
// copy cut short) gets the seed rows it lacks appended, every row it has kept as it is, and a row
// in the day's log. Returns the number of rows added (0 for a complete table). Padding needs the
// table alone for a moment: while another PC has it open, a short table is refused with a message
// naming the file. The table is closed afterwards.
kp::Result<int> completeSettingsTable();

// ---- installation file ----

// The installation's own values live in kurulum.ini of the program folder (never in the data
// tables, so a copy of the data carries none of them). `fallback` while the file has no value.
QString installationValue(const QString& key, const QString& fallback = QString());
// Writes one value; a read-only or unwritable installation file is reported, never ignored.
kp::Status setInstallationValue(const QString& key, const QString& value);

// ---- start-up reading and repair ----

// The school year containing `today`, named by the calendar year in which it ends (September
// onwards counts as the next year).
int currentSchoolYear(const QDate& today);
// A stored school year is kept when it lies from 2008 to the current calendar year + 1.
bool validSchoolYear(int year, const QDate& today);

// The repair rules of the settings rows that start-up reads (values as stored -> value in force).
// `written` says whether the repaired value goes back into the row.
struct Repaired {
    int value = 0;
    bool written = false;
};
Repaired repairSchoolYear(int stored, const QDate& today);  // row 5
Repaired repairPhotoNaming(int stored);                    // row 10: 1..3, else 1 in memory
Repaired repairExitCode(int stored);                       // row 16: 100000..999999, else 0 (none)
Repaired repairTeacherMax(int stored);                     // row 21: 1..20, else 20
Repaired repairPenaltyDays(int stored);                    // row 23: 0..99, else 0
Repaired repairPoolMatching(int stored);                   // row 52: 2, 3, 4, else 1 in memory
// Row 8: a trimmed value beginning with "zil" is the bell-only start.
bool isBellStart(const QString& row8);
// The factory names of homework grades 1..5 (rows 141..145).
QString defaultGradeName(int grade);

// Reads the settings rows of start-up into the globals, in the order 1, 2, 10, 5, then 24, 8, 16,
// 21, 23, 141..145, 52, writing repaired values back where the rules say. `yearKnown` runs as
// soon as the school year is known (start-up makes the year folder there); its failure stops the
// reading. The settings table must be open (SettingsTable::open).
kp::Status readStartSettings(SettingsTable& s, const QDate& today,
                             const std::function<kp::Status(int year)>& yearKnown = {});

}  // namespace kc
