#pragma once
// What libfreexl leaves out of an .xls workbook: whether it is encrypted, the results of formula
// cells (stored by the spreadsheet beside each formula) and logical cells, per sheet name.
#include <QHash>
#include <QString>
#include <vector>

#include "platform/value.h"

namespace kp::sheetdetail {

struct FormulaCell {
    int row = 0;
    int column = 0;
    Value value;
    bool replaces = false;  // takes the place of what libfreexl gives (booleans it reads as 0/1)
};

struct BiffExtras {
    bool encrypted = false;
    QHash<QString, std::vector<FormulaCell>> formulas;  // by sheet name
};

// Reads the compound file and scans its workbook stream. False when it cannot be scanned; the
// caller then relies on libfreexl alone.
bool scanBiff(const QString& path, BiffExtras& out);

}  // namespace kp::sheetdetail
