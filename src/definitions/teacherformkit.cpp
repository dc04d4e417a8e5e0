#include "definitions/teacherformkit.h"

#include <QLineEdit>
#include <QPushButton>

namespace kc::defkit {

QPushButton* button(const QString& text, QWidget* parent, const char* name, int x, int y, int w,
                    int h) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setGeometry(x, y, w, h);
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
