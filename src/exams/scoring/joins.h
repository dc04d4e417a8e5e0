#pragma once
// Joining the answer sheets of one candidate that the reader delivered as several rows (TEOG on
// six 30-question pieces, KPSS on two or three forms) into the first of them. Joined sheets are
// marked deleted and take part in nothing afterwards.
#include <QString>
#include <array>
#include <vector>

namespace kc::scoring {

struct SplitSheet {
    QString isim, kimlikno, ogno, ca;
    std::vector<QString> answers;        // testcev<t> at index t (1..9)
    std::array<QString, 6> booklets;     // TEOG: tur, mat, din, fen, ink, dil (" A")
    bool deleted = false;
};

// TEOG: sheets with the same trimmed name (longer than three characters) are joined when their
// tests complement each other or their student numbers agree where both have one. A test goes to
// the kept row when the later sheet's marked span is longer, with that sheet's booklet letter.
void joinTeogSheets(std::vector<SplitSheet>& sheets);

// KPSS (types 22, 23, 24): first by identity number, then by name (longer than five characters);
// the name pass joins only when one identity number is empty or both agree. A piece of the later
// sheet with more than three marked characters replaces the kept row's.
void joinKpssSheets(std::vector<SplitSheet>& sheets, int examType);

}  // namespace kc::scoring
