#pragma once
// Averages, group sizes and positions of the scored rows, and the list number in name order.
// Groups are the distinct values of branch (`okul`), stream (`bolum`) and branch-and-class
// (`kolej`) over their full width (trailing blanks do not count); a blank value is a group of its own.
#include <QString>
#include <array>
#include <vector>

namespace kc::scoring {

struct RankRow {
    QString okul, bolum, kolej, isim;
    std::vector<double> scores;  // puan<k>0 at index k-1
    // Outputs. Averages: [0] all rows (puan<k>4), [1] branch, [2] stream, [3] branch-and-class.
    std::array<std::vector<double>, 4> averages;
    // Positions: [0] all rows (sira<k>0), [1] branch, [2] stream, [3] branch-and-class.
    std::array<std::vector<int>, 4> positions;
    std::array<int, 4> groupSizes{};  // [1..3]: kat_1, kat_2, kat_3
    int sira = 0;                     // list number by name
};

// Writes every output of every row for scores 1..maxpuan. Equal scores take consecutive
// positions, the row later in the table first; averages are rounded to three decimals.
void rankRows(std::vector<RankRow>& rows, int maxpuan);

// The number of groups at a level: 1 branch, 2 stream, 3 branch and class.
int groupCount(const std::vector<RankRow>& rows, int level);

}  // namespace kc::scoring
