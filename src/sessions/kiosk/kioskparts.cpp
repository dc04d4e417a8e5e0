/*
 * Builds the widgets and the background that the kiosk's full-screen forms have in common. The
 * helpers keep no state: each creates a child of the given parent, which owns and deletes it, and
 * positions are stage pixels. paintStage is meant for a form's paint event, since it opens a
 * painter on the widget itself.
 */
#include "sessions/kiosk/kioskparts.h"

#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "core/context.h"
#include "platform/filecase.h"

namespace kc::kiosk {

QPushButton* touchButton(const QString& text, QWidget* parent, const QString& name, const char* style, int x, int y,
                         int w, int h) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    b->setStyleSheet(QString::fromLatin1(style));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QLabel* stageText(const QString& t, QWidget* parent, int x, int y, int w, int h, int px, bool bold) {
    auto* l = new QLabel(t, parent);
    l->setGeometry(x, y, w, h);
    l->setStyleSheet(QStringLiteral("color: #1a2a4a; font-size: %1px; %2").arg(px).arg(bold ? "font-weight: bold;" : ""));
    return l;
}

QLabel* institutionLogo(QWidget* stage) {
    auto* logo = new QLabel(stage);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setGeometry(20, 14, 130, 75);
    logo->setToolTip(QStringLiteral("ideal bolyut : 75 X 130"));
    logo->setAlignment(Qt::AlignCenter);
    if (const QString p = kp::existingCase(ctx().aklogoyer); QFileInfo::exists(p)) {
        const QPixmap pic(p);
        // The ratio is kept, so a 260 x 300 picture shrinks by 0.25 to 65 x 75 and is centred by
        // the label.
        if (!pic.isNull()) logo->setPixmap(pic.scaled(130, 75, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return logo;
}

void paintStage(QWidget* w, const QPixmap* background, bool dark) {
    QPainter p(w);
    if (background) {
        // The picture fills the whole rectangle whatever its proportions, and `dark` has no effect
        // here.
        p.drawPixmap(w->rect(), *background);
        return;
    }
    QLinearGradient g(0, 0, 0, w->height());
    g.setColorAt(0, dark ? QColor(18, 44, 96) : QColor(236, 242, 250));
    g.setColorAt(1, dark ? QColor(8, 20, 52) : QColor(196, 214, 236));
    p.fillRect(w->rect(), g);
}

}  // namespace kc::kiosk
