#include "definitions/formparts.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>

#include "core/formkit.h"
#include "core/helpviewer.h"

namespace kc {

QToolButton* helpButton(QDialog* form, int x, int y, int topic) {
    auto* b = new QToolButton(form);
    b->setObjectName("yardim");
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Yardım"));
    b->setGeometry(x, y, 32, 32);
    QObject::connect(b, &QToolButton::clicked, form, [form, topic] { yargit({topic}, form); });
    return b;
}

QLineEdit* headingBox(QWidget* parent, const QString& text, int x, int y, int w) {
    QLineEdit* e = displayBox(parent, "baslik", x, y, w);
    e->setText(text);
    e->setFixedHeight(28);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet("font-size: 15px; font-weight: bold; background: rgb(240,240,240);");
    return e;
}

QFrame* colourPanel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameShape(QFrame::StyledPanel);
    p->setGeometry(x, y, w, h);
    return p;
}

void setPanelColour(QFrame* panel, const QColor& c) {
    panel->setProperty("renk", c);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: rgb(%2,%3,%4); }")
                             .arg(panel->objectName())
                             .arg(c.red())
                             .arg(c.green())
                             .arg(c.blue()));
}

}  // namespace kc
