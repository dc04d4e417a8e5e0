/*
 * Runs an incremental search: typeAheadPress reduces a key event to one character code,
 * typeAheadKey edits the collected text, and typeAheadSeek looks the whole text up again.
 */
#include "core/typeahead.h"

#include <QKeyEvent>

#include "platform/table.h"

namespace kc {

bool typeAheadKey(QString& ara, int code, const QString& text) {
    if (code != 32 && code <= 64) return false;
    if (code == 127) ara.chop(1);
    else ara += text;
    return true;
}

bool typeAheadSeek(kp::Table& t, QString& ara) {
    if (t.seek(ara)) return true;
    ara.clear();
    t.goTop();
    return false;
}

TypeAhead typeAheadPress(const QKeyEvent* k, QString& ara, kp::Table& t) {
    // Backspace is mapped to 127 because its own text, code 8, would be refused below as a control
    // key.
    const int code = k->key() == Qt::Key_Backspace ? 127 : k->text().isEmpty() ? 0 : k->text().at(0).unicode();
    if (code == 0 || (code < 32 && code != 127)) return TypeAhead::NotMine;
    if (!typeAheadKey(ara, code, k->text())) return TypeAhead::Ignored;
    typeAheadSeek(t, ara);
    return TypeAhead::Sought;
}

}  // namespace kc
