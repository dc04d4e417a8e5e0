#pragma once
// The shared procedure library: small procedures that forms and report layouts of every subsystem
// call - text for file and column names, dates and weekdays, photo paths, branch and place-name
// look-ups, the default optical-reader layout and the record stamp of new rows.
//
// The student pool OGRENCI2 and the branch/class tree AGAC are in core/pool.h.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/result.h"
#include "platform/value.h"

namespace kp {
class Table;
}

namespace kc {

// ---- text ----

// The text trimmed, Turkish letters folded to ASCII, every "." and "-" turned into "_"
// (" İç-Güç. " gives "Ic_Guc_"). Used for column and file names.
QString turkceharf(const QString& text);

// A name or number made safe as one file name inside a folder: path separators ("/", "\"),
// drive colons, control characters and every run of two or more dots become "_", so the result
// can never leave the folder it is put in. Everything else is kept.
QString safeFileName(const QString& name);

// ---- dates ----

// Today's date and time for file names: day_month_year_hhmm, day and month without leading zeros
// (25/12/2016 14:05 gives "25_12_2016_1405"). Reads kp::clock().
QString dosyayap();

// Weekday of a date: 1 Monday .. 7 Sunday with its upper-case name ("PAZARTESİ" .. "PAZAR");
// an empty date gives 0 and "X".
struct Weekday {
    int number = 0;
    QString name;
};
Weekday weekdayOf(const QDate& d);
// The same, also setting the globals aktifgun (the number) and gunlerdenne (the name); returns
// the name.
QString GUNBUL(const QDate& d);

// ---- photos ----

// The picture shown for a missing photo.
QString missingPhotoPath();  // "ozl/acik.gif"
// "fotograflar/<key>.jpg" for a trimmed name or number, made safe with safeFileName. This is the
// one place photo file names are made: the student card saves photos under the same name.
QString photoPath(const QString& key);

// The photo file of the first key (name or number) whose file exists; "" when none does. Empty
// keys are skipped.
QString firstPhoto(const QStringList& keys);

// Photo of the student on the current row of `row` (a report's cursor; by default the selected
// table), fields no, ogkimno and adisoyadi, named as settings row 10 says (_resimno: 2 number,
// 3 identity number, otherwise full name); the missing-photo picture when that file does not exist.
QString RESIMBUL(const kp::Table* row = nullptr);
// Photo path for list rows (also stored in a_resimyer). Only when degisken1 begins with
// "ogrenci": by number (_resimno 2; the number is read from `no`, or from `ogno` on session rows),
// by identity number (_resimno 3, when the row carries `ogkimno`), then by the full name. The first
// existing file, else "". `row` as for RESIMBUL.
QString RAPORFOTO(const QString& adisoyadi, const kp::Table* row = nullptr);

// ---- look-ups ----

// Display text of a branch code through cursor SIL_OKUL (field `sube`: code, blank, name); the
// code unchanged when no row matches or the cursor is not open. `oge` is ignored.
QString varmi(const kp::Value& oge, const QString& branchCode);
// Code, blank and name of the branch `code` in `dershane`; ak_kurum when the code is empty or
// unknown.
QString okulbak(const QString& code);
// Place name from the shipped table `ilceler`: kind 1 the province, kind 2 a district of it. The
// codes may be numbers or texts ("6", "06", 6). " " when nothing is found. Opens the table when
// the caller has not; the selected table and its row are kept.
QString il_ilce(const kp::Value& province, const kp::Value& district, int kind);
// Builds varlodata/ilceler.dbf (provinces and districts of Turkey) from the shipped data when it is
// missing. Start-up calls it once; il_ilce calls it too when it finds no table.
kp::Status shipIlceler();

// Appends the default optical-reader layout for exam type `sistem` to `txt_dosya` (opened when
// the caller has not) after clearing `seciliform` of every layout of the active exam type; the
// new row is left current. The slots: isim 20, ogno 5, the other student fields at width 0, one
// testcev<n> per test of the active exam (maxtest, r_dersler, r_ssdbf), soyadi and adi at 0.
// Survey answer sheets (type 51) always get one test "Cevaplar" of 200 questions, whatever exam
// the globals last described.
kp::Status yenioptikform(int sistem);

// Builds cursor `alias` with one field `alanadi` (of the field's type) holding each distinct
// value of `field` in the open table `table`, with a tag named like the field; selects it.
kp::Status gecicidosyayap(const QString& table, const QString& field, const QString& alias);

// Makes turkceharf, dosyayap, GUNBUL, RESIMBUL, RAPORFOTO, varmi, okulbak and il_ilce callable
// from report layouts and other evaluated texts (on the layout's cursor). Start-up calls it once.
void registerSharedProcedures();

// ---- rows of a table ----

// The record numbers of the live rows of `t` (deleted rows skipped, the table's filter ignored:
// what a list of the form hides still counts) for which `pred` holds, in record order, at most
// `limit`. The record pointer is put back.
std::vector<int> liveRows(kp::Table& t, const std::function<bool(const kp::Table&)>& pred,
                          int limit = 1 << 30);

// ---- record stamp ----

// Random whole numbers for the record stamp. The program uses the system's generator; tests
// install a seeded one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int below(int n) = 0;  // 0 .. n-1
};
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : gen_(seed) {}
    int below(int n) override;

private:
    std::mt19937 gen_;
};
RandomSource& randomSource();
void setRandomSource(RandomSource* r);  // nullptr restores the system generator; caller owns it

// The record stamp for a moment and a number 0..999: day and month right-aligned in two
// characters, the two-digit year, "_", hh:mm and the number right-aligned in three characters
// (5 March 2016 09:30 and 7 give " 5 316_09:30  7").
QString recordStamp(const QDateTime& at, int number);
// Stamps the current row of the selected table: a table with an `id16` field gets a new stamp
// unless its stamp begins with "*"; a table without it, or with no current row, is left alone.
kp::Status tutacyap();

// ---- web addresses ----

// An address the program may hand to the browser: http or https with a host, so that a settings
// row or an installation line can never make the shell open a local program or file.
bool webAddressOk(const QString& address);

}  // namespace kc
