#pragma once
// The one-line ticker of the corridor screens (no widgets): the lines of the ticker table
// `altyazi2`, how a line is prepared for scrolling, and the three ways the screens step through
// them every 200 ms.
//
//     display::Ticker t(display::Ticker::Kind::Corridor, [] { return display::readTickerFile(); });
//     t.open();             // at opening
//     t.tick();             // every 200 ms
//     box->setText(t.shown()); // colours: t.textColour(), t.backColour()
//
// Colours are stored as red + 256 * green + 65536 * blue; 0 means "not set".
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "core/formkit.h"

namespace kp {
class Table;
}

namespace kc::display {

// The colours a line gets while its stored colour is 0 (the editor writes them too).
constexpr int kDefaultTextColour = 16777215;  // white
constexpr int kDefaultBackColour = 16711680;  // blue RGB(0, 0, 255)
constexpr int kMaxTickerText = 250;
constexpr int kTickerRows = 100;

// The colour a line is drawn in: the stored one, or the default while it is 0.
int lineTextColour(int stored);
int lineBackColour(int stored);

struct TickerRow {
    bool active = false;  // ay_aktif = 1
    QString text;         // altyazi as stored
    int textColour = 0;   // renky
    int backColour = 0;   // renkz
};
// Every row of the ticker table in table order.
std::vector<TickerRow> readTickerRows(kp::Table& altyazi2);
// The rows read from the table file in the data folder (opened for the reading and closed
// again); none when it cannot be read.
std::vector<TickerRow> readTickerFile();

struct TickerLine {
    QString text;
    int textColour = 0;
    int backColour = 0;
};
// 65 blanks and the text with every character below code 32 as five blanks, trailing blanks off.
QString prepareTickerText(const QString& stored);
// The active rows prepared, in table order; `fallback` alone when none is active.
std::vector<TickerLine> tickerLines(const std::vector<TickerRow>& rows, const TickerLine& fallback);
// The band shown when no line is active: 65 blanks, white on red.
TickerLine blankBand();

class Ticker {
public:
    enum class Kind {
        Corridor,  // screen 1: moves on at every line end, reads the table again at the 20th
                   // line end after opening and then at every 21st
        Video,     // screen 2: reads again at the end of a cycle once 500 ticks have passed
        Board,     // screen 3: reads again when the editor has raised the change flag
    };
    using Reader = std::function<std::vector<TickerRow>()>;
    // Screen 3: true when the change flag was raised (and is now taken down).
    using FlagTaker = std::function<bool()>;

    Ticker(Kind kind, Reader read, TickerLine fallback = blankBand(), FlagTaker takeFlag = {});

    void open();
    void tick();

    // What the box shows and in which colours.
    QString shown() const { return shown_; }
    QColor textColour() const { return kc::colourFromNumber(lineTextColour(colours_.textColour)); }
    QColor backColour() const { return kc::colourFromNumber(lineBackColour(colours_.backColour)); }
    int width() const { return kind_ == Kind::Board ? 65 : 64; }

    int line() const { return satirsayac_; }  // 1-based
    int lineCount() const { return int(lines_.size()); }
    int reads() const { return reads_; }       // times the table was read
    int position() const { return harfsayac_; }

private:
    void read();
    void build();  // screen 1's line change
    const QString& current() const { return lines_[size_t(satirsayac_ - 1)].text; }
    void takeColours();

    Kind kind_;
    Reader reader_;
    TickerLine fallback_;
    FlagTaker takeFlag_;
    std::vector<TickerRow> copy_;
    std::vector<TickerLine> lines_;
    TickerLine colours_;
    QString shown_;
    int satirsayac_ = 0;
    int harfsayac_ = 0;
    int altyazibak_ = 0;
    int suresayac_ = 0;
    int reads_ = 0;
};

}  // namespace kc::display
