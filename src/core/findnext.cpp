/*
 * Searches a grid by moving its table from record to record and asking the caller's test about
 * each one. A hit leaves the table on the found record, and a miss puts it back where it stood.
 */
#include "core/findnext.h"

#include <algorithm>

#include "core/tablegrid.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc {

QString shortSearchMessage(int minLength) {
    return QString::fromUtf8("Aramak istediğiniz ifadeyi en az %1 harfli girmelisiniz").arg(minLength);
}

int findNextRow(const TableGridModel& model, int currentRow, const QString& typed, int minLength,
                const std::function<bool(const kp::Table&, const QString&)>& matches) {
    const QString text = kp::trUpper(kp::trim(typed));
    if (text.size() < minLength) {
        kp::dialogs().wait(shortSearchMessage(minLength), 3);
        return -1;
    }
    kp::Table* t = model.table();
    const int rows = model.rowCount();
    if (!t || rows == 0 || currentRow >= rows - 1) return -1;
    const int keep = t->eof() ? 0 : t->recno();
    int found = -1;
    for (int step = 1; step <= rows && found < 0; ++step) {
        // With 5 rows and row 2 current, the order is 3, 4, 0, 1, 2, so the current row is tested
        // last. No current row (-1) starts at 0.
        const int row = (std::max(currentRow, -1) + step) % rows;
        if (t->go(model.recordAt(row)) && matches(*t, text)) found = row;
    }
    if (found >= 0) t->go(model.recordAt(found));
    else if (keep > 0) t->go(keep);
    return found;
}

}  // namespace kc
