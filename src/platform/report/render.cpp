#include "platform/report/render.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/decimal.h"
#include "platform/expr/expr.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kp::report {

namespace {

const QString kPagesMark = QStringLiteral("\x01PAGES\x01");
const QString kPageMark = QStringLiteral("\x01PAGE\x01");

QFont qfont(const FontSpec& f) {
    QFont font(f.family);
    font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

// Texts are measured at 300 dpi, the resolution of the PDF files.
const QImage& measureDevice() {
    static const QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(300 / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
        return i;
    }();
    return device;
}

// The metrics of the fonts a run measures with, built once per font and size, with the widths
// measured in each: a card measures hundreds of texts in a few fonts, most of them the same
// captions on every card. Emptied when a run starts, so a font installed since is seen.
struct FontKey {
    QString family;
    double size;
    bool bold, italic, underline;
    bool operator==(const FontKey&) const = default;
};

struct FontKeyHash {
    size_t operator()(const FontKey& k) const {
        return qHashMulti(0, k.family, k.size, k.bold, k.italic, k.underline);
    }
};

struct Measured {
    QFontMetricsF fm;
    QHash<QString, double> widths;  // pixels at 300 dpi
};

std::unordered_map<FontKey, Measured, FontKeyHash>& metricsCache() {
    thread_local std::unordered_map<FontKey, Measured, FontKeyHash> cache;
    return cache;
}

Measured& measured(const FontSpec& f) {
    auto& cache = metricsCache();
    FontKey key{f.family, f.size, f.bold, f.italic, f.underline};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 512) cache.clear();
    return cache.emplace(std::move(key), Measured{QFontMetricsF(qfont(f), &measureDevice()), {}}).first->second;
}

// The width in millimetres of `text` on one line.
double textWidthMm(const FontSpec& f, const QString& text) {
    Measured& m = measured(f);
    auto it = m.widths.constFind(text);
    if (it == m.widths.constEnd()) {
        if (m.widths.size() >= 20000) m.widths.clear();
        it = m.widths.insert(text, m.fm.horizontalAdvance(text));
    }
    return *it / (300 / 25.4);
}

// Whether `text` on one line prints inside a box of `boxMm` whatever its alignment, so that a
// clip to the box cuts nothing: the line is no wider and no taller than the box, and its ink lies
// within its advance and the font's ascent and descent. An underline, and a page number that is
// put in later, are left to the clip.
bool printsInside(const FontSpec& f, const QString& text, const QSizeF& boxMm) {
    if (f.underline || text.contains(u'\x01')) return false;
    const QString shown = rtrim(text);  // trailing blanks print nothing
    if (shown.isEmpty()) return true;
    const double k = 300 / 25.4;
    const double width = textWidthMm(f, shown) * k;
    const QFontMetricsF& fm = measured(f).fm;
    if (width > boxMm.width() * k || fm.ascent() + fm.descent() > boxMm.height() * k) return false;
    const QRectF ink = fm.boundingRect(shown);
    const double e = 0.5;  // pixels; the clip is a pixel wider than the box on every side
    return ink.left() >= -e && ink.right() <= width + e && ink.top() >= -fm.ascent() - e &&
           ink.bottom() <= fm.descent() + e;
}

// The height in millimetres that `text` takes wrapped to `widthMm`.
double wrappedHeightMm(const FontSpec& f, double widthMm, int align, const QString& text) {
    const double k = 300 / 25.4;
    const QFontMetricsF& fm = measured(f).fm;
    const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, widthMm * k), 1e7),
                                     (align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap, text);
    return r.height() / k + 0.5;
}

// Fields from the report's table, globals from the program, and the page number as `_pageno`.
class RunEnv final : public ExprEnv {
public:
    std::optional<Value> field(const QString& alias, const QString& name) const override {
        return ExprEnv::field(alias, name);
    }
    std::optional<Value> variable(const QString& name) const override {
        if (name.compare(u"_pageno", Qt::CaseInsensitive) == 0) return Value(page);
        return globals ? globals->variable(name) : ExprEnv::variable(name);
    }
    std::optional<Value> arrayElement(const QString& name, int i, int j) const override {
        return globals ? globals->arrayElement(name, i, j) : ExprEnv::arrayElement(name, i, j);
    }
    const ExprEnv* globals = nullptr;
    int page = 0;
};

struct Acc {
    Decimal sum;      // exact while every value and the sum stay within the decimal's range,
    double big = 0;   // then the sum goes on in floating point
    bool floating = false;
    int count = 0;   // rows counted (count) or values summed (avg)
    Value best;      // min / max
    bool has = false;
};

int compareValues(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.toNumber() < b.toNumber() ? -1 : a.toNumber() > b.toNumber();
    if (a.isDate() && b.isDate()) return a.toDate() < b.toDate() ? -1 : a.toDate() > b.toDate();
    return trCompare(a.toText(), b.toText());
}

class Renderer {
public:
    Renderer(const Layout& lay, Table* table, const ExprEnv* globals, const RenderOptions& opt)
        : lay_(lay), table_(table), opt_(opt) {
        metricsCache().clear();
        env_.table = table;
        env_.globals = globals;
        doc_.name = lay.name;
        doc_.pageMm = lay.pageMm;
        doc_.landscape = lay.landscape;
        doc_.errors = lay.problems;
        bottom_ = lay.pageMm.height() - lay.marginBottom -
                  (lay.pageFooter.present ? lay.pageFooter.height : 0);
    }

    Document run() {
        const int n = int(lay_.groups.size());
        int saved = 0;
        bool savedEof = false;
        if (table_) {
            saved = table_->recno();
            savedEof = table_->eof();
            if (!opt_.currentRowOnly) table_->goTop();
        }
        firstPage();
        std::vector<Value> keys(static_cast<size_t>(n));
        bool first = true;
        int prevRec = 0;
        while (table_ && !table_->eof()) {
            const int rec = table_->recno();
            std::vector<Value> now(static_cast<size_t>(n));
            for (int g = 0; g < n; ++g) now[size_t(g)] = groupKey(g);
            int level = first ? 0 : -1;
            if (!first)
                for (int g = 0; g < n; ++g)
                    if (!(now[size_t(g)] == keys[size_t(g)])) {
                        level = g;
                        break;
                    }
            if (!first && level >= 0 && level < n) {
                table_->go(prevRec);
                for (int g = n - 1; g >= level; --g) groupFooter(g);
                table_->go(rec);
            }
            if (level >= 0 && level < n) groupHeaders(level, first);
            keys = now;
            detail();
            prevRec = rec;
            first = false;
            if (opt_.currentRowOnly) break;
            table_->skip(1);
        }
        if (!first) {
            table_->go(prevRec);
            for (int g = n - 1; g >= 0; --g) groupFooter(g);
        }
        if (lay_.summary.present) {
            breakColumns();
            placeFlowBand(lay_.summary, false);
        }
        finishPage();
        if (table_) {
            if (savedEof || !table_->go(saved)) {
                table_->goBottom();
                if (!table_->eof()) table_->skip(1);
            }
        }
        if (boxCuts_ > 1)
            doc_.errors[boxCutMessage_] += QStringLiteral(" (bu raporda %1 yerde)").arg(boxCuts_);
        const QString pages = QString::number(doc_.pages.size());
        for (auto& p : doc_.pages)
            for (auto& it : p.items)
                if (it.kind == PlacedItem::Kind::Text && it.text.contains(kPagesMark))
                    it.text.replace(kPagesMark, pages);
        return std::move(doc_);
    }

private:
    // ---- pages ----
    void firstPage() {
        startPage(!lay_.title.present || lay_.pageHeaderOnTitle || lay_.titleOwnPage, true);
    }

    void startPage(bool withHeader, bool first) {
        doc_.pages.emplace_back();
        env_.page = int(doc_.pages.size());
        y_ = lay_.marginTop;
        col_ = 0;
        for (auto& [e, acc] : acc_)
            if (e->scope == TotalScope::Page) acc = Acc();
        if (first && lay_.title.present) {
            y_ += place(lay_.title, lay_.marginLeft, y_);
            if (lay_.titleOwnPage) {
                finishPage();
                startPage(true, false);
                return;
            }
        }
        if (withHeader && lay_.pageHeader.present) {
            y_ += place(lay_.pageHeader, lay_.marginLeft, y_);
        }
        topY_ = y_;
    }

    void finishPage() {
        if (lay_.pageFooter.present)
            place(lay_.pageFooter, lay_.marginLeft, lay_.pageMm.height() - lay_.marginBottom - lay_.pageFooter.height);
    }

    void newPage() {
        finishPage();
        startPage(true, false);
    }

    bool fits(double h) const { return y_ + h <= bottom_ + 1e-6 || y_ <= topY_ + 1e-6; }

    void breakColumns() {
        if (col_ > 0) {
            y_ += lay_.detail.height;
            col_ = 0;
        }
    }

    // ---- bands ----
    void groupHeaders(int level, bool first) {
        breakColumns();
        const int n = int(lay_.groups.size());
        for (int g = level; g < n; ++g)
            for (auto& [e, acc] : acc_)
                if (e->scope == TotalScope::Group && groupOf_.value(e, -1) == g) acc = Acc();
        if (!first && lay_.groups[size_t(level)].newPage && y_ > topY_ + 1e-6) newPage();
        double h = lay_.detail.present ? lay_.detail.height : 0;
        for (int g = level; g < n; ++g) {
            const Band& b = lay_.groups[size_t(g)].header;
            if (b.present) h += b.height;
        }
        if (!fits(h)) newPage();
        for (int g = level; g < n; ++g) {
            const Band& b = lay_.groups[size_t(g)].header;
            if (b.present) placeFlowBand(b, false);
        }
    }

    void groupFooter(int g) {
        const Band& b = lay_.groups[size_t(g)].footer;
        if (!b.present) return;
        breakColumns();
        placeFlowBand(b, false);
    }

    // Places a band of one column where it prints. A band that does not fit starts the next page
    // before anything of it is evaluated, so its expressions (`_pageno` among them) see the page
    // it prints on. A band whose text grows past the page is built again on the next page from
    // the values already found, so nothing of it runs twice (only `_pageno` is read anew); with
    // `counts` (the detail band) its row is counted again there, after the totals of the failed
    // try were put back.
    void placeFlowBand(const Band& b, bool counts) {
        if (!fits(b.height)) newPage();
        std::map<const Element*, Acc> before;
        if (counts) before = acc_;
        RowValues row;
        rowValues_ = &row;
        if (counts) accumulate();
        Built built = build(b);
        rowValues_ = nullptr;
        if (!fits(built.height)) {
            if (counts) acc_ = before;
            newPage();
            row.replay = true;
            rowValues_ = &row;
            if (counts) accumulate();
            built = build(b);
            rowValues_ = nullptr;
        }
        cutToPage(built, b);
        commit(built, lay_.marginLeft, y_);
        y_ += built.height;
    }

    void detail() {
        const Band& b = lay_.detail;
        if (!b.present) {
            accumulate();
            return;
        }
        // The row is counted before its band is built, so a total in the detail band itself shows
        // the count or sum up to this row. Each expression of the row runs once: when the band
        // does not fit, the totals go back to before the row, the new page starts (page totals
        // then count the row on the page it is printed on), and the row is counted and built
        // again from the values already found.
        registerTotals();
        if (lay_.columns <= 1) {  // one column: the band grows with its text
            placeFlowBand(b, true);
        } else {  // labels: fixed cells across, then down
            if (col_ == 0 && !fits(b.height)) newPage();
            accumulate();
            Built built = build(b);
            commit(built, lay_.marginLeft + col_ * (lay_.detailColumnWidth() + lay_.columnGap), y_);
            if (++col_ >= lay_.columns) {
                col_ = 0;
                y_ += b.height;
            }
        }
    }

    // ---- totals ----
    void registerTotals() {
        if (totalsRegistered_) return;
        totalsRegistered_ = true;
        auto add = [&](const Band& b, int group) {
            for (const Element& e : b.elements)
                if (e.isTotal()) {
                    acc_[&e] = Acc();
                    groupOf_[&e] = group;
                }
        };
        add(lay_.title, -1);
        add(lay_.pageHeader, -1);
        add(lay_.pageFooter, -1);
        add(lay_.summary, -1);
        add(lay_.detail, -1);
        for (size_t g = 0; g < lay_.groups.size(); ++g) {
            add(lay_.groups[g].header, int(g));
            add(lay_.groups[g].footer, int(g));
        }
    }

    void accumulate() {
        registerTotals();
        for (auto& [e, acc] : acc_) {
            if (e->kind == ElementKind::Count) {
                if (!e->expr) {
                    if (e->content.isEmpty()) ++acc.count;
                    continue;
                }
                auto v = eval(*e);
                if (!v) continue;
                const bool counts = v->isLogical() ? v->toBool() : !v->isNull();
                if (counts) ++acc.count;
                continue;
            }
            auto v = eval(*e);
            if (!v || v->isNull()) continue;
            if (e->kind == ElementKind::Sum || e->kind == ElementKind::Avg) {
                const double n = v->toNumber();
                constexpr double kExactRange = 4.5e14;  // two such values still add up within the decimal
                if (!acc.floating && std::fabs(n) < kExactRange && std::fabs(acc.sum.toDouble()) < kExactRange) {
                    acc.sum += Decimal::fromDouble(n);
                } else {
                    if (!acc.floating) acc.big = acc.sum.toDouble();
                    acc.floating = true;
                    acc.big += n;
                }
                ++acc.count;
            } else {
                const int c = acc.has ? compareValues(*v, acc.best) : 0;
                if (!acc.has || (e->kind == ElementKind::Min ? c < 0 : c > 0)) acc.best = *v;
                acc.has = true;
            }
        }
    }

    Value totalValue(const Element& e) {
        registerTotals();
        const Acc& a = acc_[&e];
        switch (e.kind) {
        case ElementKind::Sum: return Value(a.floating ? a.big : a.sum.toDouble());
        case ElementKind::Count: return Value(a.count);
        case ElementKind::Avg:
            if (!a.count) return Value(0);
            return Value(a.floating ? a.big / a.count : a.sum.div(Decimal::fromInt(a.count)).toDouble());
        default: return a.has ? a.best : Value();
        }
    }

    // ---- evaluation ----
    // The values one detail row's expressions gave, kept so that building the row again after a
    // page break does not run them (and any side effects) a second time.
    struct RowValues {
        QHash<const Element*, std::optional<Value>> values;
        QHash<const Element*, bool> shown;
        bool replay = false;
    };

    // Whether an element reads the page number (its value is then read anew on a replay).
    bool readsPage(const Element& e) {
        auto it = readsPage_.constFind(&e);
        if (it != readsPage_.constEnd()) return *it;
        const bool r = e.content.contains(QStringLiteral("_pageno"), Qt::CaseInsensitive) ||
                       e.when.contains(QStringLiteral("_pageno"), Qt::CaseInsensitive);
        readsPage_.insert(&e, r);
        return r;
    }

    std::optional<Value> eval(const Element& e) {
        if (rowValues_ && rowValues_->replay && !readsPage(e)) {
            auto it = rowValues_->values.constFind(&e);
            if (it != rowValues_->values.constEnd()) return *it;
        }
        std::optional<Value> v = evalNow(e);
        if (rowValues_ && !rowValues_->replay) rowValues_->values.insert(&e, v);
        return v;
    }

    std::optional<Value> evalNow(const Element& e) {
        if (!e.expr) return std::nullopt;  // the parse error is already among the problems
        auto r = e.expr->eval(env_);
        if (!r) {
            if (!failed_.contains(&e))
                doc_.errors << elementPlace(lay_, bandOf(e), e) + QStringLiteral(": ") + r.message();
            failed_.insert(&e, true);
            return std::nullopt;
        }
        return r.value();
    }

    Value groupKey(int g) {
        const Group& grp = lay_.groups[size_t(g)];
        if (!grp.expr) return Value();
        auto r = grp.expr->eval(env_);
        if (!r) {
            if (!groupFailed_.contains(g))
                doc_.errors << QStringLiteral("Rapor \"%1\", satır %2, \"%3\" grubu \"%4\": %5")
                                   .arg(lay_.name).arg(grp.line).arg(grp.name, grp.on, r.message());
            groupFailed_.insert(g, true);
            return Value();
        }
        return r.value();
    }

    const Band& bandOf(const Element& e) const {
        auto in = [&](const Band& b) {
            return !b.elements.empty() && &e >= &b.elements.front() && &e <= &b.elements.back();
        };
        for (const Band* b : {&lay_.title, &lay_.pageHeader, &lay_.detail, &lay_.pageFooter, &lay_.summary})
            if (in(*b)) return *b;
        for (const Group& g : lay_.groups) {
            if (in(g.header)) return g.header;
            if (in(g.footer)) return g.footer;
        }
        return lay_.detail;
    }

    FontSpec resolved(const FontSpec& f) const {
        FontSpec r = f.set ? f : lay_.font;
        if (r.family.isEmpty()) r.family = lay_.font.family;
        if (r.size <= 0) r.size = lay_.font.size > 0 ? lay_.font.size : 10;
        return r;
    }

    struct Built {
        std::vector<PlacedItem> items;  // relative to the band's top-left corner
        double height = 0;
        std::vector<std::pair<size_t, const Element*>> grown;  // texts taller than their element
    };

    // A band taller than what is left of the page body (it starts a page and still does not fit)
    // has its growing texts cut to what the page holds: what is placed is what is printed.
    void cutToPage(Built& built, const Band& b) {
        const double room = bottom_ - y_;
        if (built.height <= room + 1e-6) return;
        bool dropped = false;
        double height = b.height;
        for (const auto& [index, e] : built.grown) {
            PlacedItem& it = built.items[index];
            if (it.rect.bottom() > room + 1e-6) {
                const double avail = room - it.rect.y();
                const qsizetype keep = avail > 0 ? fittingLength(it, avail) : 0;
                it.text = it.text.left(keep);
                it.rect.setHeight(std::max(0.0, avail));
                dropped = dropped || keep == 0;
                if (!cutReported_.contains(e))
                    doc_.errors << elementPlace(lay_, b, *e) + QStringLiteral(": metin sayfaya sığmadı, sonu kesildi.");
                cutReported_.insert(e, true);
            }
            if (!it.text.isEmpty()) height = std::max(height, it.rect.bottom());
        }
        if (dropped)
            built.items.erase(std::remove_if(built.items.begin(), built.items.end(),
                                             [](const PlacedItem& it) {
                                                 return it.kind == PlacedItem::Kind::Text && it.text.isEmpty();
                                             }),
                              built.items.end());
        built.grown.clear();
        built.height = height;
    }

    // The longest start of the item's text, ending at a word where there is one, that wraps
    // within `heightMm`.
    static qsizetype fittingLength(const PlacedItem& it, double heightMm) {
        const QString& t = it.text;
        auto fitsIn = [&](qsizetype n) { return wrappedHeightMm(it.font, it.rect.width(), it.align, t.left(n)) <= heightMm; };
        qsizetype lo = 0, hi = t.size();  // lo fits, hi does not
        while (hi - lo > 1) {
            const qsizetype mid = lo + (hi - lo) / 2;
            (fitsIn(mid) ? lo : hi) = mid;
        }
        if (lo < t.size() && !t[lo].isSpace()) {
            qsizetype w = lo;
            while (w > 0 && !t[w - 1].isSpace()) --w;
            if (w > 0) lo = w;
        }
        while (lo > 0 && t[lo - 1].isSpace()) --lo;
        if (lo > 0 && t[lo - 1].isHighSurrogate()) --lo;
        return lo;
    }

    // A word wider than the box shrinks the font until it fits (down to half, not under 3.5 pt),
    // and a word still too wide is cut at its end; so nothing is cut off at both sides.
    void fitWords(PlacedItem& it) {
        const double room = it.rect.width() * 0.98;  // printers measure a little wider
        static const QRegularExpression word(QStringLiteral("\\S+"));
        auto widest = [&] {
            double m = 0;
            for (auto w = word.globalMatch(it.text); w.hasNext();) m = std::max(m, textWidthMm(it.font, w.next().captured()));
            return m;
        };
        double m = widest();
        if (m <= room || room <= 0) return;
        const double smallest = std::min(it.font.size, std::max(3.5, it.font.size * 0.5));
        it.font.size = std::max(smallest, std::floor(it.font.size * room / m * 10) / 10);
        while ((m = widest()) > room && it.font.size > smallest) it.font.size = std::max(smallest, it.font.size - 0.1);
        if (m <= room) return;
        QString text;
        qsizetype from = 0;
        for (auto w = word.globalMatch(it.text); w.hasNext();) {
            const auto match = w.next();
            QString part = match.captured();
            while (part.size() > 1 && textWidthMm(it.font, part) > room) part.chop(1);
            if (part.size() > 1 && part.back().isHighSurrogate()) part.chop(1);
            text += it.text.mid(from, match.capturedStart() - from) + part;
            from = match.capturedEnd();
        }
        it.text = text + it.text.mid(from);
    }

    // A wrapped text taller than its box prints in a smaller size; one still too tall keeps its
    // first lines, top-aligned; the first cut of a run is reported, with the number of places at
    // the end of the run.
    void fitLines(PlacedItem& it, const Element& e) {
        double h = wrappedHeightMm(it.font, it.rect.width(), it.align, it.text);
        if (h <= it.rect.height() + 1e-6) return;
        // First a smaller size (down to half, at least 3.5 pt), so that a long institution name
        // or address prints whole in its box.
        const double smallest = std::min(it.font.size, std::max(3.5, it.font.size * 0.5));
        while (h > it.rect.height() + 1e-6 && it.font.size > smallest) {
            it.font.size = std::max(smallest, it.font.size - 0.25);
            h = wrappedHeightMm(it.font, it.rect.width(), it.align, it.text);
        }
        if (h <= it.rect.height() + 1e-6) return;
        const double line = wrappedHeightMm(it.font, it.rect.width(), it.align, it.text.left(1));
        const qsizetype keep = fittingLength(it, std::max(it.rect.height(), line));
        it.text = keep > 0 ? it.text.left(keep) : it.text.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
        it.align = (it.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        if (++boxCuts_ == 1) {
            boxCutMessage_ = doc_.errors.size();
            doc_.errors << elementPlace(lay_, bandOf(e), e) + QStringLiteral(": metin kutusuna sığmadı, sonu kesildi.");
        }
    }

    // A single-line text wider than its box prints in a smaller size (down to half, at least
    // 3.5 pt); one still too wide keeps its beginning, cut where it leaves the box, and the cut is
    // reported as a wrapped text's is.
    void fitLine(PlacedItem& it, const Element& e) {
        const double room = it.rect.width() * 0.98;  // printers measure a little wider
        double w = textWidthMm(it.font, rtrim(it.text));  // trailing blanks print nothing
        if (w <= room || room <= 0) return;
        it.text = rtrim(it.text);
        const double smallest = std::min(it.font.size, std::max(3.5, it.font.size * 0.5));
        it.font.size = std::max(smallest, std::floor(it.font.size * room / w * 10) / 10);
        while ((w = textWidthMm(it.font, it.text)) > room && it.font.size > smallest)
            it.font.size = std::max(smallest, it.font.size - 0.1);
        if (w <= room) return;
        qsizetype lo = 0, hi = it.text.size();  // lo fits, hi does not
        while (hi - lo > 1) {
            const qsizetype mid = lo + (hi - lo) / 2;
            (textWidthMm(it.font, it.text.left(mid)) <= room ? lo : hi) = mid;
        }
        if (lo > 0 && it.text[lo - 1].isHighSurrogate()) --lo;
        it.text = it.text.left(lo);
        if (++boxCuts_ == 1) {
            boxCutMessage_ = doc_.errors.size();
            doc_.errors << elementPlace(lay_, bandOf(e), e) + QStringLiteral(": metin kutusuna sığmadı, sonu kesildi.");
        }
    }

    void addText(Built& out, const Element& e, const QString& text) {
        if (text.isEmpty()) return;
        PlacedItem it;
        it.kind = PlacedItem::Kind::Text;
        it.rect = QRectF(e.x, e.y, e.w, e.h);
        it.text = text;
        it.font = resolved(e.font);
        it.align = e.align;
        it.wrap = e.wrap || e.grow;
        it.color = e.color;
        if (it.wrap) fitWords(it);
        else fitLine(it, e);
        if (e.wrap && !e.grow) fitLines(it, e);
        if (!it.wrap) it.clip = !printsInside(it.font, it.text, it.rect.size());
        if (e.grow) {
            const double h = wrappedHeightMm(it.font, e.w, e.align, text);
            if (h > e.h) {
                out.grown.emplace_back(out.items.size(), &e);
                it.rect.setHeight(h);
                it.align = (it.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                out.height = std::max(out.height, e.y + h);
            }
        }
        out.items.push_back(std::move(it));
    }

    double place(const Band& b, double x, double y) {
        Built built = build(b);
        commit(built, x, y);
        return built.height;
    }

    void commit(Built& built, double x, double y) {
        for (auto& it : built.items) {
            it.rect.translate(x, y);
            it.line.translate(x, y);
            if (it.kind == PlacedItem::Kind::Text && it.text.contains(kPageMark))
                it.text.replace(kPageMark, QString::number(doc_.pages.size()));
            doc_.pages.back().items.push_back(std::move(it));
        }
        built.items.clear();
    }

    QString valueText(const Element& e, const Value& v) const {
        if (opt_.longDates && v.isDate() && e.format.isEmpty())
            return longDate(v.toDate());
        return formatValue(v, e.format, e.blankZero);
    }

    QImage picture(const QString& rawPath) {
        QString p = trim(rawPath);
        if (p.isEmpty()) return QImage();
        p.replace(u'\\', u'/');
        const QDir base = opt_.programFolder.isEmpty() ? QDir::current() : QDir(opt_.programFolder);
        const QString file = QFileInfo(p).isAbsolute() ? p : base.filePath(p);
        auto it = images_.find(file);
        if (it != images_.end()) return *it;
        QImage img;
        if (QFileInfo(file).isFile()) img.load(file);
        images_.insert(file, img);
        return img;
    }

    // The element's `when=` condition; a failing one is reported once and hides the element.
    bool shown(const Element& e) {
        if (e.when.trimmed().isEmpty()) return true;
        if (rowValues_ && rowValues_->replay && !readsPage(e)) {
            auto it = rowValues_->shown.constFind(&e);
            if (it != rowValues_->shown.constEnd()) return *it;
        }
        const bool v = shownNow(e);
        if (rowValues_ && !rowValues_->replay) rowValues_->shown.insert(&e, v);
        return v;
    }

    bool shownNow(const Element& e) {
        if (!e.whenExpr) return false;
        auto r = e.whenExpr->eval(env_);
        if (!r) {
            if (!whenFailed_.contains(&e))
                doc_.errors << elementPlace(lay_, bandOf(e), e) + QStringLiteral(", when=\"%1\": %2").arg(e.when, r.message());
            whenFailed_.insert(&e, true);
            return false;
        }
        return r->isLogical() ? r->toBool() : !r->isNull() && !r->toText().trimmed().isEmpty();
    }

    Built build(const Band& b) {
        Built out;
        out.height = b.height;
        for (const Element& e : b.elements) {
            if (!shown(e)) continue;
            switch (e.kind) {
            case ElementKind::Text: addText(out, e, e.content); break;
            case ElementKind::Field: {
                auto v = eval(e);
                if (v) addText(out, e, valueText(e, *v));
                break;
            }
            case ElementKind::PageNo: {
                QString t = e.content.isEmpty() ? QStringLiteral("{page}") : e.content;
                t.replace(QStringLiteral("{page}"), kPageMark);
                t.replace(QStringLiteral("{pages}"), kPagesMark);
                addText(out, e, t);
                break;
            }
            case ElementKind::Line: {
                PlacedItem it;
                it.kind = PlacedItem::Kind::Line;
                it.line = QLineF(e.x, e.y, e.x + e.w, e.y + e.h);
                it.pen = e.penWidth;
                it.color = e.color;
                out.items.push_back(std::move(it));
                break;
            }
            case ElementKind::Box: {
                PlacedItem it;
                it.kind = PlacedItem::Kind::Box;
                it.rect = QRectF(e.x, e.y, e.w, e.h);
                it.pen = e.penWidth;
                it.color = e.color;
                it.fill = e.fill;
                out.items.push_back(std::move(it));
                break;
            }
            case ElementKind::Picture: {
                auto v = eval(e);
                if (!v) break;
                QImage img = picture(v->toText());
                if (img.isNull()) break;
                PlacedItem it;
                it.kind = PlacedItem::Kind::Picture;
                it.rect = QRectF(e.x, e.y, e.w, e.h);
                it.image = img;
                it.keepAspect = e.keepAspect;
                out.items.push_back(std::move(it));
                break;
            }
            case ElementKind::Chart: {
                auto v = eval(e);
                if (!v) break;
                PlacedItem it;
                it.kind = PlacedItem::Kind::Chart;
                it.rect = QRectF(e.x, e.y, e.w, e.h);
                it.chart = chart::parse(v->toText());
                const FontSpec f = e.font.set ? e.font : lay_.font;
                it.chartStyle.fontFamily = f.family;
                it.chartStyle.fontPoints = f.size > 0 ? f.size : 8;
                it.chartStyle.text = e.color;
                if (e.fill.isValid()) it.chartStyle.bars.front() = e.fill;
                it.chartStyle.axisMax = e.chartMax;
                it.chartStyle.valueLabels = e.chartLabels;
                out.items.push_back(std::move(it));
                break;
            }
            default:  // totals
                addText(out, e, valueText(e, totalValue(e)));
                break;
            }
        }
        return out;
    }

    const Layout& lay_;
    Table* table_;
    RenderOptions opt_;
    RunEnv env_;
    Document doc_;
    double y_ = 0, topY_ = 0, bottom_ = 0;
    int col_ = 0;
    std::map<const Element*, Acc> acc_;
    QHash<const Element*, int> groupOf_;
    bool totalsRegistered_ = false;
    QHash<const Element*, bool> failed_;
    QHash<int, bool> groupFailed_;
    QHash<const Element*, bool> whenFailed_;
    QHash<QString, QImage> images_;
    RowValues* rowValues_ = nullptr;
    QHash<const Element*, bool> cutReported_;
    QHash<const Element*, bool> readsPage_;
    int boxCuts_ = 0;            // texts cut to their box, this run
    qsizetype boxCutMessage_ = -1;  // where the one message about them is in doc_.errors
};

}  // namespace

Document render(const Layout& layout, Table* table, const ExprEnv* globals, const RenderOptions& options) {
    return Renderer(layout, table, globals, options).run();
}

namespace {

// A cursor holding the rows `src` shows, in its order, with its tags, on the row it is on. The
// source's order and record pointer are put back.
TablePtr copyOf(Table& src) {
    TablePtr copy = Table::cursorLike(src);
    const int saved = src.recno();
    const bool savedEof = src.eof();
    int current = 0;
    for (src.goTop(); !src.eof(); src.skip(1)) {
        if (!copy->append().ok() || !copy->gatherFrom(src).ok()) break;
        if (src.recno() == saved) current = copy->recno();
    }
    if (savedEof || !src.go(saved)) {
        src.goBottom();
        if (!src.eof()) src.skip(1);
    }
    for (const TagDef& t : src.tags()) (void)copy->addTag(t);
    copy->setOrder(src.order());
    if (current > 0) copy->go(current);
    else {
        copy->goBottom();
        if (!copy->eof()) copy->skip(1);
    }
    return copy;
}

}  // namespace

Document renderOnCopy(const Layout& layout, Table* table, const ExprEnv* globals, const RenderOptions& options) {
    Workspace& w = ws();
    const QString selected = w.selectedAlias();
    std::vector<std::pair<QString, TablePtr>> live;
    for (const QString& alias : w.aliases()) live.emplace_back(alias, w.shared(alias));
    Table* runOn = nullptr;
    TablePtr own;  // a table that is not in the workspace
    for (const auto& [alias, t] : live) {
        Table* c = w.put(alias, copyOf(*t));
        if (t.get() == table) runOn = c;
    }
    if (table && !runOn) {
        own = copyOf(*table);
        runOn = own.get();
    }
    if (!selected.isEmpty()) w.select(selected);
    Document doc = render(layout, runOn, globals, options);
    // What the run opened is closed; the live tables come back under their aliases.
    QSet<QString> had;
    for (const auto& [alias, t] : live) had.insert(alias);
    for (const QString& alias : w.aliases())
        if (!had.contains(alias)) w.close(alias);
    for (const auto& [alias, t] : live) w.put(alias, t);
    if (!selected.isEmpty()) w.select(selected);
    return doc;
}

std::vector<PlacedText> placedTexts(const Document& doc) {
    std::vector<PlacedText> out;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const auto& it : doc.pages[p].items)
            if (it.kind == PlacedItem::Kind::Text) out.push_back({int(p) + 1, it.rect.x(), it.rect.y(), it.text});
    return out;
}

QString pageText(const Document& doc, int page) {
    std::vector<PlacedText> t;
    for (const auto& x : placedTexts(doc))
        if (x.page == page) t.push_back(x);
    std::stable_sort(t.begin(), t.end(), [](const PlacedText& a, const PlacedText& b) {
        if (std::abs(a.y - b.y) > 0.01) return a.y < b.y;
        return a.x < b.x;
    });
    QStringList lines;
    for (const auto& x : t) lines << x.text;
    return lines.join(u'\n');
}

void paintPage(QPainter& p, const Document& doc, int pageIndex, double k) {
    if (pageIndex < 0 || pageIndex >= int(doc.pages.size())) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    auto r = [k](const QRectF& mm) { return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k); };
    for (const auto& it : doc.pages[size_t(pageIndex)].items) {
        switch (it.kind) {
        case PlacedItem::Kind::Text: {
            p.setFont(qfont(it.font));
            p.setPen(it.color);
            int flags = it.align;
            if (it.wrap) flags |= Qt::TextWordWrap;
            else flags |= Qt::TextSingleLine;
            if (it.clip) {
                p.save();
                p.setClipRect(r(it.rect).adjusted(-1, -1, 1, 1));
                p.drawText(r(it.rect), flags, it.text);
                p.restore();
            } else {
                p.drawText(r(it.rect), flags, it.text);
            }
            break;
        }
        case PlacedItem::Kind::Line: {
            QPen pen(it.color);
            pen.setWidthF(std::max(0.05, it.pen) * k);
            p.setPen(pen);
            p.drawLine(QLineF(it.line.p1() * k, it.line.p2() * k));
            break;
        }
        case PlacedItem::Kind::Box: {
            QPen pen(it.color);
            pen.setWidthF(it.pen * k);
            p.setPen(it.pen > 0 ? pen : QPen(Qt::NoPen));
            p.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            p.drawRect(r(it.rect));
            p.setBrush(Qt::NoBrush);
            break;
        }
        case PlacedItem::Kind::Picture: {
            QRectF target = r(it.rect);
            if (it.keepAspect && !it.image.isNull()) {
                QSizeF s = QSizeF(it.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                target = QRectF(target.x() + (target.width() - s.width()) / 2,
                                target.y() + (target.height() - s.height()) / 2, s.width(), s.height());
            }
            p.drawImage(target, it.image);
            break;
        }
        case PlacedItem::Kind::Chart: chart::paint(p, r(it.rect), it.chart, it.chartStyle); break;
        }
    }
    p.restore();
}

QImage pageImage(const Document& doc, int pageIndex, double dpi) {
    const double k = dpi / 25.4;
    QImage img(QSize(int(doc.pageMm.width() * k + 0.5), int(doc.pageMm.height() * k + 0.5)),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, doc, pageIndex, k);
    return img;
}

}  // namespace kp::report
