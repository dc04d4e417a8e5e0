#pragma once
// The ticker editor "altyazi" without its window: the 100 lines of `altyazi2` written row by row
// as the user works, the video file of screen 2 (settings row 15) and the change flag the board
// screen watches (row 1's `aydegisti`, raised when the editor closes after a change to the lines).
#include <QColor>
#include <QString>

#include "platform/result.h"
#include "sessions/kiosk/ticker.h"

namespace kp {
class Table;
}

namespace kc::display {

// Settings row of the video file; its sabit_d holds 60 characters.
constexpr int kVideoRow = 15;
constexpr int kVideoPathWidth = 60;

// The refusal of a video path that does not fit the settings row ("" when it fits).
QString videoPathRefusal(const QString& path);
// Characters still free in a line of `text` (trailing blanks not counted).
int charsLeft(const QString& text);
// The preview of the editor: 55 blanks and the text as typed, one character further every 200 ms,
// starting again 55 blank ticks after the text has left the box.
class Preview {
public:
    void restart(const QString& text);
    void tick();
    QString shown() const;  // 55 characters

private:
    QString text_ = QStringLiteral(" ");
    QString prepared_;
    bool again_ = true;
    int position_ = 0;
    int length_ = 0;
};

class TickerEditor {
public:
    // Opens `altyazi2` (created with its 100 rows when missing) and the settings table.
    kp::Status open();

    int rowCount() const;
    TickerRow row(int r) const;
    int current() const { return current_; }
    // Makes row r current. A colour not set yet (0) is stored as the default (white text on
    // blue); that is no change to the lines.
    kp::Status makeCurrent(int r);
    TickerRow currentRow() const { return row(current_); }

    kp::Status setText(const QString& text);
    kp::Status setActive(bool active);
    // A cancelled choice (invalid colour) and black change nothing.
    kp::Status setTextColour(const QColor& c);
    kp::Status setBackColour(const QColor& c);

    QString video() const;
    // Stores the path in settings row 15; a path longer than the row holds is refused with its
    // message and nothing is stored. Not a change to the lines.
    kp::Status setVideo(const QString& path);

    bool changed() const { return dbfdegis_; }
    // Raises the change flag when a line was changed in this opening.
    kp::Status close();

private:
    kp::Table* table() const;
    kp::Status write(const QString& field, int value);

    int current_ = 1;
    bool dbfdegis_ = false;
};

}  // namespace kc::display
