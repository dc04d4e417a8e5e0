/*
 * Ties line edits to table fields by hanging a FieldBinding, a copy of the field and its input
 * rules, on the box as a child object. bindToField sets what can be typed; showValue and readBox
 * later find the binding again to format or parse by the same field. The take functions add the
 * dialogue with the user on top of the silent reads, and gatherBoxes runs takeBox over a whole
 * form.
 */
#include "core/fieldbox.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc {

namespace {

// What a bound box keeps of its field: a child object, so it goes with the box.
class FieldBinding : public QObject {
public:
    // The field is held by value, so the binding does not depend on the table it was read from
    // staying open.
    FieldBinding(QObject* parent, kp::FieldDef f, kp::InputRules r) : QObject(parent), field(std::move(f)), rules(r) {}
    kp::FieldDef field;
    kp::InputRules rules;
};

// FieldBinding has no Q_OBJECT macro, so qobject_cast cannot pick it out and dynamic_cast is used.
FieldBinding* bindingOf(const QLineEdit* box) {
    if (!box) return nullptr;
    for (QObject* c : box->children())
        if (auto* b = dynamic_cast<FieldBinding*>(c)) return b;
    return nullptr;
}

bool isDate(const kp::FieldDef& f) { return f.type == 'D' || f.type == 'T'; }

}  // namespace

void bindToField(QLineEdit* box, const kp::FieldDef& field, const kp::InputRules& rules) {
    if (!box) return;
    // bindingOf returns the first binding among the children, so an old one left in place would
    // hide the new one.
    if (FieldBinding* old = bindingOf(box)) delete old;
    new FieldBinding(box, field, rules);
    // Only a validator that is the box's own child is deleted; one with another parent may be in
    // use elsewhere.
    if (const QValidator* v = box->validator(); v && v->parent() == box) {
        box->setValidator(nullptr);
        delete v;
    }
    if (isDate(field)) {
        box->setInputMask(QStringLiteral("99/99/9999"));
        box->setMaxLength(10);
        return;
    }
    // The mask goes first because QLineEdit takes its length from a mask while one is set, and
    // setMaxLength would have no effect.
    if (!box->inputMask().isEmpty()) box->setInputMask(QString());
    const int length = kp::inputMaxLength(field);
    // 32767 is QLineEdit's own default; setting it lifts a shorter limit left by an earlier
    // binding.
    box->setMaxLength(length > 0 ? length : 32767);
    const QString pattern = kp::numberPattern(field, rules);
    if (!pattern.isEmpty())
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*") + pattern + QStringLiteral("\\s*")), box));
}

// When the field is missing the box is not touched at all.
bool bindToField(QLineEdit* box, const kp::Table& t, const QString& name, const kp::InputRules& rules) {
    const int i = t.fieldIndex(name);
    if (i < 0) return false;
    bindToField(box, t.field(i), rules);
    return true;
}

QLineEdit* fieldBox(QWidget* parent, const char* name, const kp::Table& t, const QString& field, int x, int y, int w,
                    const kp::InputRules& rules) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y, w, 24);
    bindToField(e, t, field, rules);
    return e;
}

// The pointer leads into the binding, so it is good only until the box is bound again or
// destroyed.
const kp::FieldDef* boundField(const QLineEdit* box) {
    const FieldBinding* b = bindingOf(box);
    return b ? &b->field : nullptr;
}

void showValue(QLineEdit* box, const kp::Value& v) {
    if (!box) return;
    const FieldBinding* b = bindingOf(box);
    box->setText(b ? kp::inputText(b->field, v) : kp::rtrim(v.toText()));
}

// An unbound box is never refused, and a null box reads as blank text.
kp::Result<kp::TypedValue> readBox(const QLineEdit* box) {
    const FieldBinding* b = bindingOf(box);
    if (!b) {
        kp::TypedValue t;
        t.value = kp::Value(box ? box->text() : QString());
        t.blank = kp::trim(box ? box->text() : QString()).isEmpty();
        return t;
    }
    return kp::readTyped(b->field, box->text(), b->rules);
}

void refuseInput(QWidget* box, const QString& message) {
    kp::dialogs().wait(message);
    if (box) box->setFocus(Qt::OtherFocusReason);
}

std::optional<kp::TypedValue> takeBox(QLineEdit* box) {
    kp::Result<kp::TypedValue> r = readBox(box);
    if (!r) {
        refuseInput(box, r.message());
        return std::nullopt;
    }
    return r.value();
}

std::optional<kp::TypedValue> takeTyped(const kp::FieldDef& field, const QString& text, QWidget* focus,
                                        const kp::InputRules& rules) {
    kp::Result<kp::TypedValue> r = kp::readTyped(field, text, rules);
    if (!r) {
        refuseInput(focus, r.message());
        return std::nullopt;
    }
    return r.value();
}

std::optional<QDate> takeDate(const QString& text, QWidget* focus) {
    kp::Result<QDate> r = kp::readTypedDate(text);
    if (!r) {
        refuseInput(focus, r.message());
        return std::nullopt;
    }
    return r.value();
}

std::optional<std::vector<std::pair<QString, kp::Value>>> gatherBoxes(std::initializer_list<QLineEdit*> boxes) {
    std::vector<std::pair<QString, kp::Value>> out;
    for (QLineEdit* box : boxes) {
        const FieldBinding* b = bindingOf(box);
        std::optional<kp::TypedValue> v = takeBox(box);
        if (!v) return std::nullopt;
        // Unbound boxes are read but add no pair, as they have no field name. If the second of
        // three boxes is refused, the first value is dropped and the third box is not read.
        if (b) out.emplace_back(b->field.name, v->value);
    }
    return out;
}

}  // namespace kc
