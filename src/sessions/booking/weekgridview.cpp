/*
 * Draws a week of cells from a WeekGrid that it neither owns nor changes, and turns mouse
 * positions back into day and hour. Painting, clicks and tool tips share one geometry:
 * setVisibleHours() fixes the row height, cellRect() maps a cell to pixels and cellAt() is its
 * inverse, so a change to one must be matched in the other. Days and hours count from 1, which
 * leaves (0, 0) free to mean "no cell".
 */
#include "sessions/booking/weekgridview.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace kc::booking {

QColor stateColour(CellState s) {
    switch (s) {
    case CellState::Free: return QColor(255, 255, 255);
    case CellState::Booked: return QColor(255, 255, 6);
    case CellState::Pair: return QColor(0, 255, 128);
    case CellState::ClosedWeek: return QColor(128, 0, 128);
    case CellState::ClosedForGood: return QColor(0, 0, 64);
    case CellState::ClassLesson: return QColor(29, 189, 250);
    case CellState::Penalty: return QColor(192, 192, 192);
    }
    return QColor(255, 255, 255);
}

void paintDayHeaders(QPainter& p, const QWidget& w, int x0, int cellWidth, int height,
                     const std::function<QString(int)>& text) {
    p.fillRect(w.rect(), w.palette().window());
    QFont small = w.font();
    small.setPointSizeF(w.font().pointSizeF() * 0.85);
    p.setFont(small);
    for (int d = 1; d <= kDays; ++d) {
        const QRect r(x0 + (d - 1) * cellWidth, 0, cellWidth, height);
        p.fillRect(r, QColor(230, 230, 230));
        p.setPen(QColor(150, 150, 150));
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size, so the
        // frame is shrunk to stay inside its column.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, text(d));
    }
    p.setFont(w.font());
}

WeekGridView::WeekGridView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setVisibleHours(kHours);
}

void WeekGridView::setVisibleHours(int hours) {
    hours_ = std::clamp(hours, 1, kHours);
    // The shared height is divided among the rows, then limited: 14 hours give 372 / 14 = 26,
    // while 10 hours would give 37 and are held at 28. hours_ is clamped to at least 1 first, so
    // the division cannot be by zero.
    rowHeight_ = std::clamp(kRowsHeight / hours_, 17, 28);
    setFixedSize(kHourWidth + kDays * kCellWidth + 1, kHeaderHeight + hours_ * rowHeight_ + 1);
    update();
}

QRect WeekGridView::cellRect(int day, int hour) const {
    return QRect(kHourWidth + (day - 1) * kCellWidth, kHeaderHeight + (hour - 1) * rowHeight_, kCellWidth, rowHeight_);
}

QPoint WeekGridView::cellAt(const QPoint& p) const {
    // Must come before the divisions, which round towards zero: x = 10 would give -10 / 46 + 1 =
    // day 1. With rows of 18, the point (70, 50) gives day 50 / 46 + 1 = 2 and hour 18 / 18 + 1 =
    // 2.
    if (p.x() < kHourWidth || p.y() < kHeaderHeight) return {};
    const int day = (p.x() - kHourWidth) / kCellWidth + 1;
    const int hour = (p.y() - kHeaderHeight) / rowHeight_ + 1;
    if (day > kDays || hour > hours_) return {};
    return {day, hour};
}

void WeekGridView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor line(150, 150, 150);
    paintDayHeaders(p, *this, kHourWidth, kCellWidth, kHeaderHeight, [this](int d) {
        QString text = headers_.value(d - 1);
        text.replace(text.indexOf(u' '), 1, u'\n');
        return text;
    });
    for (int h = 1; h <= hours_; ++h) {
        const QRect r(0, kHeaderHeight + (h - 1) * rowHeight_, kHourWidth, rowHeight_);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, QString::number(h));
        for (int d = 1; d <= kDays; ++d) {
            const QRect c = cellRect(d, h);
            const Cell* cell = grid_ ? &grid_->at(d, h) : nullptr;
            const QColor bg = colour_(cell ? cell->state : CellState::Free);
            p.fillRect(c, bg);
            p.setPen(line);
            p.drawRect(c.adjusted(0, 0, -1, -1));
            if (cell && cell->count > 0) {
                // Dark cells get a white count: ClosedWeek has lightness 64, Booked about 130.
                p.setPen(bg.lightness() < 100 ? Qt::white : Qt::black);
                p.drawText(c, Qt::AlignCenter, QString::number(cell->count));
            }
        }
    }
    // Drawn after the cells so that no neighbour's fill covers the frame; a selection below the
    // last visible row is left out.
    if (selDay_ >= 1 && selDay_ <= kDays && selHour_ >= 1 && selHour_ <= hours_) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellRect(selDay_, selHour_).adjusted(1, 1, -1, -1));
    }
}

void WeekGridView::mousePressEvent(QMouseEvent* e) {
    const QPoint c = cellAt(e->position().toPoint());
    if (c.isNull()) return QWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) emit cellClicked(c.x(), c.y());
    else if (e->button() == Qt::RightButton) emit cellRightClicked(c.x(), c.y());
}

bool WeekGridView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QPoint c = cellAt(h->pos());
        QString text;
        if (!c.isNull() && grid_) text = grid_->at(c.x(), c.y()).hover.trimmed().replace(u'\r', u'\n');
        if (text.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(h->globalPos(), text, this);
        return true;
    }
    return QWidget::event(e);
}

}  // namespace kc::booking
