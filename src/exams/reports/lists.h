#pragma once
// The result lists of the open exam (no widgets): the sort orders an exam type offers, the list
// cursor sinav1 (the rows of the results table that pass the list's own filters, with topnet,
// in the chosen order), the number column, the layout each exam type prints with the values it
// is given, and the two spreadsheet exports.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/programenv.h"
#include "exams/reading/results.h"
#include "platform/result.h"
#include "platform/sheet/sheet.h"

namespace kp {
class Table;
}

namespace kc::lists {

// One sort order: its caption (the list's title), the sort columns and the direction.
struct SortOrder {
    QString caption;
    QStringList fields;
    bool descending = false;
};
// The five fixed orders, one per score type (puan<p>0), one per test net and the total net, for
// the model in kc::ctx() (maxpuan, maxtest, r_puanlar, r_dersler, ifadeo, ifadeb, ifades).
std::vector<SortOrder> sortOrders();

// Builds sinav1: every field of the rows of `results` (deleted rows left out, whatever filter
// the table has) that pass `filter`, plus topnet (the sum of testnet1..maxtest), in `order`:
// texts in Turkish alphabetical order, numbers by value. Gives the record of the results row
// each sinav1 row was copied from, in sinav1's order. The results table is not changed and stays
// on its row.
kp::Result<std::vector<int>> buildList(kp::Table& results, const ResultsFilter& filter, const SortOrder& order);

// The number column printed as the student's number: option 1 "Öğrenci no", 2 "Kimlik No",
// 3 "Telefon no", 4 "Okul Kodu".
struct NumberColumn {
    QString field, heading;
};
NumberColumn numberColumn(int option);

// What "Önizleme ve yazıcı" prints: the layout (in yazici), the globals it is given, and the
// names that print 0 where sinav1 lacks them. `option` is the choice of the type's option group
// (1 when it has none), `sortRow` the 1-based row of the chosen sort order.
struct ListPrint {
    QString layout;
    std::vector<std::pair<QString, kp::Value>> values;
    QStringList zeros;
};
ListPrint listPrint(int type, int option, int sortRow);

// The layout environment of a list: the row's fields, the program's globals, then 0 for `zeros`.
class ListEnv : public ProgramEnv {
public:
    ListEnv(kp::Table* t, QStringList zeros) : ProgramEnv(t), zeros_(std::move(zeros)) {}
    std::optional<kp::Value> variable(const QString& name) const override;

private:
    QStringList zeros_;
};

// The spreadsheet column of a test: turkceharf of the first three characters of its name; a
// blank inside becomes "_", and a name another test already gave gets the test's number behind.
QStringList testAbbreviations();
// "Excel e Gönder (Net ve Puanlar)": ogno, kimlikno, isim, okul, telefon, sinif, puan_<p>, then
// per test <abbr>_d, <abbr>_y and, for fewer than four tests, <abbr>_NET.
std::vector<kp::SheetColumn> netsExportColumns();
// "Excel e Gönder (tüm bilgiler)": for exam type 5 ogno, kimlikno, isim, bolum, testd10, testy10,
// testnet1, puan10; otherwise every field of sinav1.
std::vector<kp::SheetColumn> fullExportColumns(const kp::Table& list, int type);
// Writes sinav1 in its order with `columns` (only those sinav1 has) as an .xlsx workbook.
kp::Status exportList(const QString& path, const std::vector<kp::SheetColumn>& columns);

}  // namespace kc::lists
