/*
 * Builds ready-placed child widgets for dialogs: each helper positions one by pixels and returns a
 * pointer that the parent widget owns and deletes.
 */
#include "definitions/teacherformkit.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/formkit.h"

namespace kc::defkit {

QPushButton* button(const QString& text, QWidget* parent, const char* name, int x, int y, int w,
                    int h) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // QDialog makes its push buttons auto-default, so without this Enter in a text box could click
    // one.
    b->setAutoDefault(false);
    b->setGeometry(x, y, w, h);
    return b;
}

QLabel* formTitle(QDialog* form, const QString& text, int fontPx) {
    form->setWindowTitle(text);
    QLabel* l = placeLabel(text, form, 16, 8, 600, 28);
    l->setObjectName("baslik");
    l->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: bold;").arg(fontPx));
    return l;
}

QToolButton* closeWithoutSaving(QDialog* form, int x, int y) {
    QToolButton* b = closePictureButton(form, x, y);
    // Drops the button's existing connections to the form first, so that the form answers a click
    // with reject() alone.
    QObject::disconnect(b, nullptr, form, nullptr);
    QObject::connect(b, &QToolButton::clicked, form, &QDialog::reject);
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name, int maxLength, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setGeometry(x, y, w, 24);
    return e;
}

}  // namespace kc::defkit
