#pragma once
// Tying the rows of an exam's results to the registered students of the pool: by full name (with
// a second pass on the name written surname first), by national identity number or by student
// number. Plain rows in, plain rows out; the calculator reads and writes the tables.
#include <QString>
#include <vector>

namespace kc::scoring {

// One student of the pool (OGRENCI2).
struct PoolStudent {
    QString adisoyadi, no, okul, sinif, bolum, ogkimno, ogrtel2, velitel2, gelokul2;
    double puandip = 0;
    bool girmedi = true;
};

// The identity part of one results row.
struct SheetRow {
    QString isim, ogno, kimlikno, okul, sinif, bolum, telefon2, telefon3, resimyer, gelokul2, kolej;
    double oobp = 0;
    bool i = false;   // matched in this run
    int kat5 = 0;     // participants
    // The class text the sheet itself held, before a match replaces `sinif` (KPSS sheets keep it
    // there too): the KPSS count reads the candidate's field number from it.
    QString alan;
};

enum class Criterion { Name = 1, IdNumber = 2, StudentNumber = 3 };

// Settings row 52: 2 by identity number, 3 by student number, anything else by name.
Criterion criterionFromSetting(int value);

struct MatchOptions {
    Criterion criterion = Criterion::Name;
    int examType = 0;
    int photoNaming = 1;          // settings row 10: 2 by number, 3 by identity number, else name
    bool idThenNumber = false;    // institution setting: identity number first, then number
};

// The branch code trimmed and right-aligned in three characters ("7" -> "  7", "1234" -> "234").
QString alignBranch(const QString& okul);

// A name written surname first as the register writes it: the first word moves to the end
// ("YILMAZ AHMET CAN" -> "AHMET CAN YILMAZ"); a name without a blank after its first character
// gives an empty text.
QString rotatedName(const QString& isim);

// Branch followed by class as the group key `kolej` (5 + 8 characters).
QString branchClassKey(const QString& okul, const QString& sinif);

// Matches every row; returns the number of matches. Every row gets `alan`, the aligned branch,
// `kolej` and the participant count; matched rows get the student's identity and contact data
// and the student's `girmedi` turns false.
int matchRows(std::vector<SheetRow>& rows, std::vector<PoolStudent>& pool, const MatchOptions& options);

}  // namespace kc::scoring
