#include "sessions/kiosk/ticker.h"

#include "core/catalogue.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::display {

int lineTextColour(int stored) { return stored == 0 ? kDefaultTextColour : stored; }
int lineBackColour(int stored) { return stored == 0 ? kDefaultBackColour : stored; }

std::vector<TickerRow> readTickerRows(kp::Table& t) {
    std::vector<TickerRow> rows;
    const int keep = t.recno();
    for (int r = 1; r <= t.reccount(); ++r) {
        if (!t.go(r)) break;
        rows.push_back({int(t.n(QStringLiteral("ay_aktif"))) == 1, t.c(QStringLiteral("altyazi")),
                        int(t.n(QStringLiteral("renky"))), int(t.n(QStringLiteral("renkz")))});
    }
    if (keep >= 1 && keep <= t.reccount()) t.go(keep);
    return rows;
}

std::vector<TickerRow> readTickerFile() {
    auto t = kp::Table::open(tablePath(QStringLiteral("altyazi2"), DataFolder), kp::OpenMode::Shared);
    if (!t) return {};
    std::vector<TickerRow> rows = readTickerRows(*t.value());
    t.value()->close();
    return rows;
}

QString prepareTickerText(const QString& stored) {
    QString out(65, u' ');
    out.reserve(65 + stored.size() * 2);
    for (const QChar c : stored) {
        if (c.unicode() < 32)
            out += QStringLiteral("     ");
        else
            out += c;
    }
    return kp::rtrim(out);
}

std::vector<TickerLine> tickerLines(const std::vector<TickerRow>& rows, const TickerLine& fallback) {
    std::vector<TickerLine> lines;
    for (const TickerRow& r : rows)
        if (r.active) lines.push_back({prepareTickerText(r.text), r.textColour, r.backColour});
    if (lines.empty()) lines.push_back(fallback);
    return lines;
}

TickerLine blankBand() { return {QString(65, u' '), 16777215, 255}; }

Ticker::Ticker(Kind kind, Reader read, TickerLine fallback, FlagTaker takeFlag)
    : kind_(kind), reader_(std::move(read)), fallback_(std::move(fallback)), takeFlag_(std::move(takeFlag)) {
    lines_.push_back(fallback_);
    satirsayac_ = 1;
}

void Ticker::read() {
    copy_ = reader_ ? reader_() : std::vector<TickerRow>{};
    ++reads_;
    lines_ = tickerLines(copy_, fallback_);
}

void Ticker::takeColours() { colours_ = lines_[size_t(satirsayac_ - 1)]; }

void Ticker::open() {
    switch (kind_) {
    case Kind::Corridor:
        // The working copy is read once before the first line change, which counts as the first
        // line end.
        altyazibak_ = 0;
        read();
        satirsayac_ = 0;
        build();
        break;
    case Kind::Video:
        altyazibak_ = 19;
        harfsayac_ = 1;
        satirsayac_ = 1;
        read();
        break;
    case Kind::Board:
        harfsayac_ = 0;
        satirsayac_ = 1;
        suresayac_ = 0;
        read();
        break;
    }
    takeColours();
    shown_.clear();
}

void Ticker::build() {
    harfsayac_ = 0;
    satirsayac_ = satirsayac_ >= lineCount() ? 1 : satirsayac_ + 1;
    if (++altyazibak_ > 20) {
        altyazibak_ = 0;
        read();
        satirsayac_ = 1;
    }
    if (satirsayac_ > lineCount()) satirsayac_ = 1;
}

void Ticker::tick() {
    switch (kind_) {
    case Kind::Corridor: {
        const QString text = current();
        if (++harfsayac_ >= text.size()) build();
        if (harfsayac_ < 2) {
            harfsayac_ = 1;
            takeColours();
        }
        shown_ = text.mid(harfsayac_ - 1, width());
        break;
    }
    case Kind::Video: {
        ++altyazibak_;
        const QString text = current();
        if (++harfsayac_ >= text.size()) {
            harfsayac_ = 0;
            if (++satirsayac_ > lineCount()) {
                satirsayac_ = 1;
                // A whole cycle has gone by: the lines are read again once 500 ticks have passed.
                if (altyazibak_ > 500) {
                    altyazibak_ = 0;
                    harfsayac_ = 1;
                    read();
                }
            }
        }
        if (harfsayac_ < 3) takeColours();
        shown_ = harfsayac_ == 0 ? QString() : text.mid(harfsayac_ - 1, width());
        break;
    }
    case Kind::Board: {
        if (++suresayac_ > 60) {
            suresayac_ = 0;
            // Another PC's editor changed the lines: start again with the new first line.
            if (takeFlag_ && takeFlag_()) {
                harfsayac_ = 0;
                satirsayac_ = 1;
                read();
            }
        }
        const QString text = current();
        if (++harfsayac_ >= text.size()) {
            harfsayac_ = 0;
            satirsayac_ = satirsayac_ >= lineCount() ? 1 : satirsayac_ + 1;
        }
        if (harfsayac_ < 2) {
            harfsayac_ = 1;
            takeColours();
        }
        shown_ = text.mid(harfsayac_ - 1, width());
        break;
    }
    }
}

}  // namespace kc::display
