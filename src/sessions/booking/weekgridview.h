#pragma once
// One week grid on the screen (`ogt_kutu` or `ogr_kutu`): a header row with the seven day
// headers, the hour numbers down the left and the cells of the week model in their state's
// colour with their count; the hover text of a cell as its tool tip, a frame around the selected
// cell. Rows above the last lesson hour in use are not shown. A left click on a cell reports it
// as clicked, a right click as the cell menu's.
#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPainter;

#include "sessions/booking/week.h"

namespace kc::booking {

// The colour of a state (rgb values of the booking grid).
QColor stateColour(CellState s);

// The widget's background and the seven day headers of a week grid from x0, each cellWidth wide
// and `height` high, in a smaller font; text(d) is the header of weekday d.
void paintDayHeaders(QPainter& p, const QWidget& w, int x0, int cellWidth, int height,
                     const std::function<QString(int)>& text);

class WeekGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHourWidth = 20;   // the hour numbers' column
    static constexpr int kCellWidth = 46;
    static constexpr int kHeaderHeight = 32;  // date over the weekday's name
    static constexpr int kRowsHeight = 372;   // the rows share this height (17 to 28 points each)

    explicit WeekGridView(QWidget* parent = nullptr);

    void setGrid(const WeekGrid* grid) {
        grid_ = grid;
        update();
    }
    // The colour of each state (stateColour unless told otherwise; the kiosk shows both kinds of
    // timetable rows as blocked).
    void setColours(QColor (*colour)(CellState)) {
        colour_ = colour;
        update();
    }
    void setHeaders(const QStringList& headers) {
        headers_ = headers;
        update();
    }
    // Rows 1..hours are shown (_maxsaat), as high as the room allows; the widget's height follows.
    void setVisibleHours(int hours);
    int visibleHours() const { return hours_; }
    int rowHeight() const { return rowHeight_; }
    // The selection frame at (day, hour); 0 hides it.
    void setSelection(int day, int hour) {
        selDay_ = day;
        selHour_ = hour;
        update();
    }
    int selectedDay() const { return selDay_; }
    int selectedHour() const { return selHour_; }

    // Where a cell is drawn (tests click there) and which cell a point is in (0, 0 outside).
    QRect cellRect(int day, int hour) const;
    QPoint cellAt(const QPoint& p) const;

signals:
    void cellClicked(int day, int hour);
    void cellRightClicked(int day, int hour);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    const WeekGrid* grid_ = nullptr;
    QColor (*colour_)(CellState) = &stateColour;
    QStringList headers_;
    int hours_ = kHours;
    int rowHeight_ = 18;
    int selDay_ = 0, selHour_ = 0;
};

}  // namespace kc::booking
