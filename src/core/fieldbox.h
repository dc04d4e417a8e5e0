#pragma once
// Boxes bound to a table field. Binding gives a line edit what the field takes (a C field's width
// as its length, an N field's digits, decimals and sign as its validator, a D field the
// day/month/year mask), and reading it gives the typed value or refuses it with the shared message
// (kp::readTyped): the message is shown, the focus goes back to the box and the typed text stays.
// A form gathers every box it writes before its first write, so a refused box writes nothing.
#include <QLineEdit>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fieldinput.h"

namespace kp { class Table; }

namespace kc {

// Binds `box` to `field`: its length, validator or mask, as above. A box bound again takes the
// new field's rules.
void bindToField(QLineEdit* box, const kp::FieldDef& field, const kp::InputRules& rules = {});
// The same for field `name` of `t`; a field the table lacks leaves the box unbound (false).
bool bindToField(QLineEdit* box, const kp::Table& t, const QString& name, const kp::InputRules& rules = {});
// A text box named `name` at (x, y), 24 points high, bound to field `field` of `t`.
QLineEdit* fieldBox(QWidget* parent, const char* name, const kp::Table& t, const QString& field, int x, int y, int w,
                    const kp::InputRules& rules = {});
// The field a box is bound to (nullptr when unbound).
const kp::FieldDef* boundField(const QLineEdit* box);

// Shows `v` in a bound box as the field shows it (kp::inputText).
void showValue(QLineEdit* box, const kp::Value& v);

// What the bound box holds, without a word (unbound boxes read as their text).
kp::Result<kp::TypedValue> readBox(const QLineEdit* box);
// Reads the bound box; a refusal is shown (kp::dialogs().wait), the focus put back on the box
// with its text kept, and nothing comes back.
std::optional<kp::TypedValue> takeBox(QLineEdit* box);
// Reads `text` as `field` would take it, for a box that is not a line edit (a combo box, a cell):
// a refusal is shown, the focus put back on `focus`, and nothing comes back.
std::optional<kp::TypedValue> takeTyped(const kp::FieldDef& field, const QString& text, QWidget* focus,
                                        const kp::InputRules& rules = {});
// A typed date (kp::readTypedDate) for a box that is bound to no field: the date (invalid when
// blank) or, after the shared message with the focus back on `focus`, nothing.
std::optional<QDate> takeDate(const QString& text, QWidget* focus);
// Shows a refusal and puts the focus back on `box`.
void refuseInput(QWidget* box, const QString& message);

// The values of several bound boxes as (field name, value) pairs, read in order before anything
// is written: the first refusal is shown (as takeBox does) and nothing comes back.
std::optional<std::vector<std::pair<QString, kp::Value>>> gatherBoxes(std::initializer_list<QLineEdit*> boxes);

}  // namespace kc
