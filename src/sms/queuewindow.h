#pragma once
// The browse window of a sent queue: every field of every row in a read-only grid, until the user
// closes it.
#include <QString>

namespace kp {
class Table;
}
class QWidget;

namespace kc {

void showQueueWindow(kp::Table& queue, const QString& title);

}  // namespace kc
