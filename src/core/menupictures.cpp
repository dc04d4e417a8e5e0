/*
 * Paints the menu's pictures with QPainter at run time, so no image files are loaded. A tile or
 * icon number selects a glyph and a colour; a background is painted on a new pixmap, the white
 * glyph is laid over it and the pixmap is returned by value. Tiles, icons and the logo share one
 * glyph routine that works in fractions of a square, so one shape serves every size. That routine
 * leaves the painter's pen, brush and sometimes font changed, so a caller sets its own again
 * before it draws on. Nothing is cached: each call paints anew.
 */
#include "core/menupictures.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kc {
namespace {

// The glyphs are looked up by name in the tables of tileGlyph and iconPicture, so their order here
// carries no meaning. A new one needs its own case in drawGlyph: the switch there has no default,
// and a glyph without a case would draw nothing.
enum Glyph {
    Person, People, Paper, Clock, Notebook, Checklist, Coins, Bubble, Finger, Gear, Database, Bell,
    Trophy, Books, Abacus, Desks, Chart, Magnifier, Receipt, Pin, Card, Tag, Pencil, Calendar,
    Clipboard, Pdf, Printer, Globe, School, Disk
};

Glyph tileGlyph(int tile) {
    // Indexed directly by tile number, so the entry at index 0 is only a filler that keeps tile 1
    // at g[1]: tile 1 gives People, tile 9 Gear, tile 26 Pdf. Adding a tile means extending the
    // array size, the list and the range test below together.
    static const Glyph g[27] = {Person,   People,  Paper,    Clock,    Notebook, Checklist, Coins,
                                Bubble,   Finger,  Gear,     Database, Bell,      Trophy,   Books,
                                Abacus,   Desks,   Chart,    Magnifier, Receipt,  Pin,      Card,
                                Tag,      Pencil,  Calendar, Calendar, Clipboard, Pdf};
    // The range test also keeps the index inside the array; tile 0, a negative tile or one above
    // 26 gets the gear.
    return (tile >= 1 && tile <= 26) ? g[tile] : Gear;
}

// Draws `g` in white inside the square `r`.
void drawGlyph(QPainter& p, Glyph g, const QRectF& r) {
    // Only the width sets the scale, for both directions; the height of `r` is not read, so `r`
    // has to be square for the glyph to fill it.
    const qreal s = r.width();
    // X and Y turn a fraction of the square into a painter position, W into a length. With
    // r.left() 10 and s 40, X(0.5) is 30 while W(0.5) is 20; using W for a position would lose the
    // offset of the square.
    auto X = [&](qreal f) { return r.left() + f * s; };
    auto Y = [&](qreal f) { return r.top() + f * s; };
    auto W = [&](qreal f) { return f * s; };
    // The line width grows with the glyph but stays at least 1.6: the floor holds up to a side of
    // 25.6, and a side of 48 gives 3.
    QPen pen(Qt::white, qMax<qreal>(1.6, s / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QBrush white(Qt::white);
    // Each case starts with the white pen and no brush, so shapes are outlines until a case sets
    // the white brush. Cases that need outlines again after a filled part put NoBrush back
    // themselves.
    switch (g) {
    case Person:
        p.setBrush(white);
        p.drawEllipse(QRectF(X(0.35), Y(0.1), W(0.3), W(0.3)));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
        // 0 to 180 * 16 is the upper half of the ellipse. The box runs from 0.46 to 1.16, but only
        // its half down to 0.81 is drawn: the shoulders.
        p.drawChord(QRectF(X(0.18), Y(0.46), W(0.64), W(0.7)), 0, 180 * 16);
        break;
    case People:
    case School:
        // School shares this label with People but leaves the case here; the lines after the block
        // draw People only.
        if (g == School) {
            QPolygonF roof{{X(0.1), Y(0.42)}, {X(0.5), Y(0.12)}, {X(0.9), Y(0.42)}};
            p.drawPolygon(roof);
            p.drawRect(QRectF(X(0.18), Y(0.42), W(0.64), W(0.46)));
            p.setBrush(white);
            p.drawRect(QRectF(X(0.42), Y(0.62), W(0.16), W(0.26)));
            break;
        }
        p.setBrush(white);
        p.drawEllipse(QRectF(X(0.14), Y(0.18), W(0.24), W(0.24)));
        p.drawEllipse(QRectF(X(0.62), Y(0.18), W(0.24), W(0.24)));
        p.drawChord(QRectF(X(0.02), Y(0.48), W(0.48), W(0.56)), 0, 180 * 16);
        p.drawChord(QRectF(X(0.5), Y(0.48), W(0.48), W(0.56)), 0, 180 * 16);
        break;
    case Paper:
    case Pencil:
    case Pdf:
    case Magnifier: {
        // The page outline with its upper right corner cut off, common to the four glyphs of this
        // case; what follows tells them apart.
        QPolygonF page{{X(0.22), Y(0.08)}, {X(0.62), Y(0.08)}, {X(0.78), Y(0.24)},
                       {X(0.78), Y(0.92)}, {X(0.22), Y(0.92)}};
        p.drawPolygon(page);
        // Pdf leaves before the text lines are drawn, because its label takes their place. The
        // bold font stays set on the painter afterwards.
        if (g == Pdf) {
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(int(W(0.24)));
            p.setFont(f);
            p.drawText(QRectF(X(0.2), Y(0.4), W(0.6), W(0.3)), Qt::AlignCenter, "PDF");
            break;
        }
        // Four text lines at heights 0.34, 0.48, 0.62 and 0.76.
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(X(0.32), Y(0.34 + 0.14 * i)), QPointF(X(0.66), Y(0.34 + 0.14 * i)));
        // The mark is drawn after the text lines so that it lies on top of them: a tick for Paper,
        // a thick slanted stroke for Pencil, and a lens with its handle in the remaining case,
        // Magnifier.
        if (g == Paper) {
            p.drawLine(QPointF(X(0.52), Y(0.78)), QPointF(X(0.62), Y(0.88)));
            p.drawLine(QPointF(X(0.62), Y(0.88)), QPointF(X(0.9), Y(0.56)));
        } else if (g == Pencil) {
            QPen thick = pen;
            thick.setWidthF(pen.widthF() * 2.2);
            p.setPen(thick);
            p.drawLine(QPointF(X(0.55), Y(0.85)), QPointF(X(0.95), Y(0.45)));
        } else {
            // Alpha 90 of 255 is about 35 percent, so the text lines still show through the lens.
            p.setBrush(QColor(255, 255, 255, 90));
            p.drawEllipse(QRectF(X(0.46), Y(0.46), W(0.34), W(0.34)));
            p.drawLine(QPointF(X(0.76), Y(0.76)), QPointF(X(0.96), Y(0.96)));
        }
        break;
    }
    case Clock:
        p.drawEllipse(QRectF(X(0.12), Y(0.12), W(0.76), W(0.76)));
        p.drawLine(QPointF(X(0.5), Y(0.5)), QPointF(X(0.5), Y(0.24)));
        p.drawLine(QPointF(X(0.5), Y(0.5)), QPointF(X(0.7), Y(0.6)));
        break;
    case Notebook:
        p.drawRoundedRect(QRectF(X(0.2), Y(0.1), W(0.56), W(0.8)), 3, 3);
        for (int i = 0; i < 5; ++i) p.drawPoint(QPointF(X(0.26), Y(0.2 + 0.15 * i)));
        p.drawLine(QPointF(X(0.38), Y(0.35)), QPointF(X(0.66), Y(0.35)));
        p.drawLine(QPointF(X(0.38), Y(0.5)), QPointF(X(0.66), Y(0.5)));
        break;
    case Checklist:
    // Both glyphs are a board with a clip and three rows; only the mark in the middle row differs.
    case Clipboard:
        p.drawRoundedRect(QRectF(X(0.18), Y(0.14), W(0.64), W(0.78)), 3, 3);
        p.setBrush(white);
        p.drawRect(QRectF(X(0.38), Y(0.08), W(0.24), W(0.1)));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const qreal y = 0.34 + 0.18 * i;
            // The middle row of Checklist gets a cross; its other rows, and all three of
            // Clipboard, get a tick.
            if (g == Checklist && i == 1) {
                p.drawLine(QPointF(X(0.28), Y(y - 0.05)), QPointF(X(0.38), Y(y + 0.05)));
                p.drawLine(QPointF(X(0.38), Y(y - 0.05)), QPointF(X(0.28), Y(y + 0.05)));
            } else {
                p.drawLine(QPointF(X(0.27), Y(y)), QPointF(X(0.32), Y(y + 0.05)));
                p.drawLine(QPointF(X(0.32), Y(y + 0.05)), QPointF(X(0.39), Y(y - 0.05)));
            }
            p.drawLine(QPointF(X(0.46), Y(y)), QPointF(X(0.72), Y(y)));
        }
        break;
    case Coins:
        // Three flat ellipses from the bottom up, at 0.56, 0.42 and 0.28. Each is 0.2 high but
        // only 0.14 above the last, so they overlap like a pile.
        for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(X(0.14), Y(0.56 - 0.14 * i), W(0.44), W(0.2)));
        p.drawEllipse(QRectF(X(0.46), Y(0.3), W(0.42), W(0.42)));
        {
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(int(W(0.2)));
            p.setFont(f);
            p.drawText(QRectF(X(0.46), Y(0.3), W(0.42), W(0.42)), Qt::AlignCenter, "TL");
        }
        break;
    case Bubble: {
        p.drawRoundedRect(QRectF(X(0.1), Y(0.16), W(0.8), W(0.52)), 8, 8);
        // The tail starts and ends at 0.68, the lower edge of the bubble (0.16 + 0.52). It is an
        // open line, so no second stroke is laid along that edge.
        QPolygonF tail{{X(0.3), Y(0.68)}, {X(0.24), Y(0.88)}, {X(0.46), Y(0.68)}};
        p.drawPolyline(tail);
        p.setBrush(white);
        for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(X(0.32 + 0.18 * i), Y(0.42)), W(0.04), W(0.04));
        break;
    }
    case Finger:
        for (int i = 0; i < 4; ++i) {
            // The ridges have widths 0.16, 0.32, 0.48 and 0.64 around one centre. Each is a
            // quarter taller than wide and runs from 20 to 320 degrees, which leaves a gap of 60
            // degrees on the right.
            const qreal d = 0.16 + 0.16 * i;
            p.drawArc(QRectF(X(0.5 - d / 2), Y(0.5 - d / 2 + 0.05), W(d), W(d * 1.25)), 20 * 16, 300 * 16);
        }
        break;
    case Gear: {
        p.setBrush(white);
        QPainterPath path;
        const QPointF c(X(0.5), Y(0.5));
        for (int i = 0; i < 8; ++i) {
            // Each tooth is the same rectangle above the origin, turned by a further 45 degrees.
            // Save and restore are needed inside the loop, since translate and rotate add to the
            // current transform and the turns would otherwise pile up.
            p.save();
            p.translate(c);
            p.rotate(45 * i);
            p.drawRect(QRectF(-W(0.07), -W(0.42), W(0.14), W(0.2)));
            p.restore();
        }
        // The hub is drawn after the teeth and covers their inner ends: they reach in to 0.22, the
        // hub out to 0.28.
        p.drawEllipse(c, W(0.28), W(0.28));
        // The hole is no real opening but a disc in the colour of tile 9, whatever the background
        // is; tiles that fall back to the gear get the same colour.
        p.setBrush(tileColour(9));
        p.drawEllipse(c, W(0.1), W(0.1));
        break;
    }
    case Database:
    case Disk:
        // Disk leaves the case inside this block; the cylinder below belongs to Database alone.
        if (g == Disk) {
            p.drawRoundedRect(QRectF(X(0.14), Y(0.14), W(0.72), W(0.72)), 4, 4);
            p.setBrush(white);
            p.drawRect(QRectF(X(0.3), Y(0.14), W(0.4), W(0.24)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(X(0.26), Y(0.54), W(0.48), W(0.32)));
            break;
        }
        p.drawEllipse(QRectF(X(0.18), Y(0.1), W(0.64), W(0.2)));
        p.drawLine(QPointF(X(0.18), Y(0.2)), QPointF(X(0.18), Y(0.8)));
        p.drawLine(QPointF(X(0.82), Y(0.2)), QPointF(X(0.82), Y(0.8)));
        // Start 180 degrees with a span of 180 is the lower half of the ellipse, the visible front
        // edge of a layer. The second arc has its middle at 0.8, where the two side lines end, and
        // so closes the cylinder.
        p.drawArc(QRectF(X(0.18), Y(0.4), W(0.64), W(0.2)), 180 * 16, 180 * 16);
        p.drawArc(QRectF(X(0.18), Y(0.7), W(0.64), W(0.2)), 180 * 16, 180 * 16);
        break;
    case Bell: {
        QPainterPath b;
        b.moveTo(X(0.2), Y(0.72));
        b.cubicTo(X(0.3), Y(0.62), X(0.26), Y(0.2), X(0.5), Y(0.18));
        b.cubicTo(X(0.74), Y(0.2), X(0.7), Y(0.62), X(0.8), Y(0.72));
        b.closeSubpath();
        p.setBrush(white);
        p.drawPath(b);
        p.drawEllipse(QPointF(X(0.5), Y(0.8)), W(0.07), W(0.07));
        p.drawLine(QPointF(X(0.5), Y(0.08)), QPointF(X(0.5), Y(0.18)));
        break;
    }
    case Trophy:
        // The lower half of an ellipse centred at 0.3 forms the cup; its lowest point is 0.6,
        // where the stem begins.
        p.drawChord(QRectF(X(0.26), Y(0.0), W(0.48), W(0.6)), 180 * 16, 180 * 16);
        p.drawArc(QRectF(X(0.12), Y(0.14), W(0.2), W(0.22)), 90 * 16, 180 * 16);
        p.drawArc(QRectF(X(0.68), Y(0.14), W(0.2), W(0.22)), 270 * 16, 180 * 16);
        p.drawLine(QPointF(X(0.5), Y(0.6)), QPointF(X(0.5), Y(0.76)));
        p.setBrush(white);
        p.drawRect(QRectF(X(0.32), Y(0.76), W(0.36), W(0.1)));
        break;
    case Books:
        p.setBrush(white);
        p.drawRect(QRectF(X(0.14), Y(0.2), W(0.16), W(0.66)));
        p.drawRect(QRectF(X(0.36), Y(0.12), W(0.16), W(0.74)));
        p.save();
        // The third book leans. The origin goes to its upper left corner first and the turn
        // follows, so that corner stays at (0.62, 0.26); its foot swings right and ends near 0.86,
        // level with the two upright books.
        p.translate(X(0.62), Y(0.26));
        p.rotate(-14);
        p.drawRect(QRectF(0, 0, W(0.16), W(0.62)));
        p.restore();
        break;
    case Abacus:
        p.drawRect(QRectF(X(0.12), Y(0.14), W(0.76), W(0.72)));
        p.setBrush(white);
        for (int row = 0; row < 3; ++row) {
            const qreal y = 0.32 + 0.2 * row;
            p.drawLine(QPointF(X(0.12), Y(y)), QPointF(X(0.88), Y(y)));
            // Each row shifts its three beads by a further 0.1: they start at 0.26, 0.36 and 0.46.
            for (int b = 0; b < 3; ++b) p.drawEllipse(QPointF(X(0.26 + 0.12 * b + 0.1 * row), Y(y)), W(0.05), W(0.05));
        }
        break;
    case Desks:
        p.setBrush(white);
        for (int r2 = 0; r2 < 3; ++r2)
            for (int c2 = 0; c2 < 3; ++c2)
                p.drawRect(QRectF(X(0.12 + 0.28 * c2), Y(0.16 + 0.26 * r2), W(0.2), W(0.14)));
        break;
    case Chart:
        p.setBrush(white);
        p.drawRect(QRectF(X(0.16), Y(0.5), W(0.14), W(0.36)));
        p.drawRect(QRectF(X(0.42), Y(0.28), W(0.14), W(0.58)));
        p.drawRect(QRectF(X(0.68), Y(0.4), W(0.14), W(0.46)));
        p.drawLine(QPointF(X(0.08), Y(0.9)), QPointF(X(0.92), Y(0.9)));
        break;
    case Receipt: {
        QPolygonF r2{{X(0.24), Y(0.08)}, {X(0.76), Y(0.08)}, {X(0.76), Y(0.92)}, {X(0.67), Y(0.86)},
                     {X(0.58), Y(0.92)}, {X(0.5), Y(0.86)}, {X(0.42), Y(0.92)}, {X(0.33), Y(0.86)},
                     {X(0.24), Y(0.92)}};
        p.drawPolygon(r2);
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(X(0.34), Y(0.24 + 0.14 * i)), QPointF(X(0.66), Y(0.24 + 0.14 * i)));
        break;
    }
    case Pin:
        p.drawRect(QRectF(X(0.16), Y(0.2), W(0.68), W(0.66)));
        p.setBrush(white);
        p.drawEllipse(QPointF(X(0.5), Y(0.2)), W(0.08), W(0.08));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(X(0.28), Y(0.46)), QPointF(X(0.72), Y(0.46)));
        p.drawLine(QPointF(X(0.28), Y(0.62)), QPointF(X(0.6), Y(0.62)));
        break;
    case Card:
        p.drawRoundedRect(QRectF(X(0.08), Y(0.22), W(0.84), W(0.56)), 5, 5);
        p.setBrush(white);
        p.drawEllipse(QRectF(X(0.16), Y(0.32), W(0.2), W(0.2)));
        p.drawChord(QRectF(X(0.12), Y(0.52), W(0.28), W(0.3)), 0, 180 * 16);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(X(0.48), Y(0.4)), QPointF(X(0.82), Y(0.4)));
        p.drawLine(QPointF(X(0.48), Y(0.56)), QPointF(X(0.76), Y(0.56)));
        break;
    case Tag: {
        QPolygonF t{{X(0.12), Y(0.3)}, {X(0.62), Y(0.3)}, {X(0.9), Y(0.5)}, {X(0.62), Y(0.7)}, {X(0.12), Y(0.7)}};
        p.drawPolygon(t);
        p.drawEllipse(QPointF(X(0.64), Y(0.5)), W(0.05), W(0.05));
        break;
    }
    case Calendar:
        p.drawRoundedRect(QRectF(X(0.12), Y(0.18), W(0.76), W(0.7)), 4, 4);
        p.setBrush(white);
        p.drawRect(QRectF(X(0.12), Y(0.18), W(0.76), W(0.16)));
        for (int r2 = 0; r2 < 3; ++r2)
            for (int c2 = 0; c2 < 4; ++c2)
                p.drawRect(QRectF(X(0.2 + 0.17 * c2), Y(0.42 + 0.14 * r2), W(0.08), W(0.07)));
        // The rings are drawn after the filled header. White on white, only the part above the
        // header, from 0.1 to 0.18, stands out.
        p.drawLine(QPointF(X(0.3), Y(0.1)), QPointF(X(0.3), Y(0.24)));
        p.drawLine(QPointF(X(0.7), Y(0.1)), QPointF(X(0.7), Y(0.24)));
        break;
    case Printer:
        p.drawRect(QRectF(X(0.28), Y(0.12), W(0.44), W(0.22)));
        p.drawRoundedRect(QRectF(X(0.1), Y(0.34), W(0.8), W(0.34)), 4, 4);
        p.setBrush(white);
        p.drawRect(QRectF(X(0.28), Y(0.6), W(0.44), W(0.28)));
        break;
    case Globe:
        p.drawEllipse(QRectF(X(0.12), Y(0.12), W(0.76), W(0.76)));
        p.drawEllipse(QRectF(X(0.34), Y(0.12), W(0.32), W(0.76)));
        p.drawLine(QPointF(X(0.12), Y(0.5)), QPointF(X(0.88), Y(0.5)));
        // These lines end at 0.2 and 0.8, just inside the circle: with radius 0.38 it is about
        // 0.18 to 0.82 wide at that height.
        p.drawLine(QPointF(X(0.2), Y(0.3)), QPointF(X(0.8), Y(0.3)));
        p.drawLine(QPointF(X(0.2), Y(0.7)), QPointF(X(0.8), Y(0.7)));
        break;
    }
}

}  // namespace

QColor tileColour(int tile) {
    static const QColor colours[] = {
        QColor(0, 120, 200),  QColor(200, 70, 40),  QColor(30, 150, 110), QColor(130, 80, 170),
        QColor(220, 130, 0),  QColor(40, 140, 60),  QColor(0, 150, 170),  QColor(90, 90, 110),
        QColor(60, 100, 160), QColor(120, 120, 40), QColor(190, 60, 110), QColor(210, 160, 0),
        QColor(150, 90, 50),  QColor(70, 130, 180)};
    // The 14 colours repeat: tile 1 takes the first, tile 14 the last, tile 15 the first again and
    // tile 26 the twelfth. The qMax keeps the index from going negative for tile 0 and below.
    return colours[(qMax(1, tile) - 1) % 14];
}

QPixmap tilePicture(int tile, const QString& caption, const QSize& size, bool hover) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free on each side so that the border line is not cut off at the edge of
    // the pixmap.
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    const QColor base = tileColour(tile);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(hover ? 150 : 130));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(150), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 9, 9);
    // The glyph square takes half the width or 42 percent of the height, whichever is less, which
    // leaves the rest for the caption. A 100 x 80 tile has r of 98 x 78, so gs is 32.76 and the
    // caption starts at 41.76.
    const qreal gs = qMin(r.width() * 0.5, r.height() * 0.42);
    drawGlyph(p, tileGlyph(tile), QRectF(r.center().x() - gs / 2, r.top() + 7, gs, gs));
    // Read after drawGlyph, which may have set a font of its own; weight and pixel size are both
    // set again below, so no glyph affects the caption's size.
    QFont f = p.font();
    f.setBold(true);
    // The largest size at which every word of the caption fits the tile's width.
    const qreal room = r.width() - 4;
    for (int px : {10, 9, 8}) {
        // A caption of more than 24 characters starts at 9, so it tries 9, 9 and 8. Only the width
        // of single words is tested, not the number of lines; if no size fits, 8 remains.
        f.setPixelSize(caption.size() > 24 ? qMin(px, 9) : px);
        const QFontMetricsF fm(f);
        bool fits = true;
        for (const QString& w : caption.split(u' ', Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(w) > room) fits = false;
        if (fits) break;
    }
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(r.left() + 1, r.top() + gs + 8, r.width() - 2, r.height() - gs - 9),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    return pm;
}

QPixmap iconPicture(int icon, const QSize& size) {
    static const Glyph g[8] = {Disk, Printer, Bubble, Globe, Globe, Globe, School, Person};
    static const QColor c[8] = {QColor(40, 110, 180), QColor(90, 90, 90),   QColor(0, 150, 170),
                                QColor(220, 120, 0),  QColor(150, 60, 160), QColor(40, 140, 60),
                                QColor(180, 60, 60),  QColor(0, 120, 200)};
    // Maps 81 to 88 onto 0 to 7; a number outside that range gets the nearest end, so 80 gives the
    // disk and 90 the person. The three globes, 84 to 86, differ only in colour.
    const int i = qBound(0, icon - 81, 7);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    // The radius is about 0.71 of the width while the rim lies at 0.5, so the gradient is only 70
    // percent of the way to the full colour at the left and right edges.
    QRadialGradient rg(r.center(), r.width() / 1.4);
    rg.setColorAt(0, c[i].lighter(140));
    rg.setColorAt(1, c[i]);
    p.setPen(QPen(c[i].darker(140), 1));
    p.setBrush(rg);
    p.drawEllipse(r);
    // Cutting 20 percent off each side leaves the glyph the middle 60 percent of the disc.
    drawGlyph(p, g[i], r.adjusted(r.width() * 0.2, r.height() * 0.2, -r.width() * 0.2, -r.height() * 0.2));
    return pm;
}

QPixmap closePicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(210, 40, 40));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // Integer division: sizes below 27 keep a stroke of 2, and 27 gives 3.
    p.setPen(QPen(Qt::white, qMax(2, size / 9), Qt::SolidLine, Qt::RoundCap));
    const qreal a = size * 0.32, b = size * 0.68;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(a, b), QPointF(b, a));
    return pm;
}

QPixmap logoPlaceholder(const QSize& size) {
    QPixmap pm(size);
    pm.fill(QColor(250, 250, 245));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath shield;
    shield.moveTo(w * 0.5, h * 0.08);
    shield.lineTo(w * 0.8, h * 0.2);
    shield.cubicTo(w * 0.8, h * 0.6, w * 0.65, h * 0.8, w * 0.5, h * 0.92);
    shield.cubicTo(w * 0.35, h * 0.8, w * 0.2, h * 0.6, w * 0.2, h * 0.2);
    shield.closeSubpath();
    p.setPen(QPen(QColor(20, 60, 120), 2));
    p.setBrush(QColor(40, 100, 170));
    p.drawPath(shield);
    // The glyph square is sized by the height alone, 0.4 of it, and centred by taking half of that
    // from the middle of the width.
    drawGlyph(p, Books, QRectF(w * 0.5 - h * 0.2, h * 0.26, h * 0.4, h * 0.4));
    return pm;
}

}  // namespace kc
