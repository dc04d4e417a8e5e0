#pragma once
// The find-next search of the lists with a search box and "Sonrakini bul": the text is trimmed and
// upper-cased (Turkish); a text shorter than the list's minimum is refused with "Aramak
// istediğiniz ifadeyi en az N harfli girmelisiniz" in a wait window for 3 seconds. When the list is
// empty or stands on its last row nothing is searched; otherwise the search starts at the row after
// the current one, goes on from the first row after the last one and stops at the first row that
// matches; after a full pass without a match the current row stays.
#include <QString>
#include <functional>

namespace kp {
class Table;
}

namespace kc {

class TableGridModel;

// The refusal for a text shorter than `minLength` characters.
QString shortSearchMessage(int minLength);

// The row of `model` found from `currentRow`, or -1 (nothing found, nothing searched, or a text too
// short: the message is shown then). `matches` is called with the table on each row's record and
// the upper-cased text.
int findNextRow(const TableGridModel& model, int currentRow, const QString& typed, int minLength,
                const std::function<bool(const kp::Table&, const QString&)>& matches);

}  // namespace kc
