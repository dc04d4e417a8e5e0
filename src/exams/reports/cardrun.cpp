/*
 * Runs the printing of report cards and of the topic chart over the table sinav1. printCards calls
 * prepareCards, which publishes globals, stores footers, filters the rows and builds topic data,
 * and then run opens the chosen layout. printChart follows a similar path with a topic restriction
 * and the arrays BASLIKLAR and SORULAR. The steps communicate through shared state, namely program
 * variables, the filter of sinav1 and the restriction in topics, so this state has to be set
 * before run is called.
 */
#include "exams/reports/cardrun.h"

#include <cmath>
#include <set>

#include "core/context.h"
#include "core/settings.h"
#include "exams/reports/cardfuncs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc::cards {
namespace {

const QString kSinav1 = QStringLiteral("sinav1");

bool among(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }

void setVar(const char* name, const kp::Value& v) { setGlobal(QString::fromLatin1(name), v); }

kp::Status run(const QString& layout, bool design, CardOutput out, QWidget* parent, const QString& pdf) {
    kp::ws().select(kSinav1);
    kp::report::ReportRun r(u"yazici\\"_qs + layout);
    // setGlobals receives only an address, so this object has to stay alive while the run uses it.
    const CardEnv globals;
    r.setTable(kSinav1).setGlobals(&globals);
    // PDF output is decided first, so a request for the designer has no effect on it.
    if (out == CardOutput::Pdf) return r.toPdf(pdf);
    return design ? r.design(parent) : r.preview(parent);
}

}  // namespace

// Chooses by kind group, then by exam type, with an empty name meaning nothing to print. For
// example, kind 5 on type 2 gives karne2konu with dilso set, while kind 2 on type 21 gives no
// layout.
CardLayout cardLayout(int kind, int type) {
    if (type == 99) return kind == 1 ? CardLayout{u"karne_birlesik"_qs} : CardLayout{};
    if (kind >= 1 && kind <= 3) {
        if (among(type, {2, 3, 4, 6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 22, 23, 25, 26, 27, 28, 29, 30}))
            return {u"karnesbs"_qs, true, true};
        if (type == 5) return {u"karne5"_qs};
        if (among(type, {1, 12, 13, 24})) return {u"karne111213"_qs, false, true};
        if (among(type, {10, 11})) return {u"karne_12ders"_qs};
        return {};
    }
    if (kind >= 4 && kind <= 6) {
        if (type == 2) return {u"karne2konu"_qs, true};
        if (among(type, {3, 4})) return {u"karne3konu"_qs};
        if (type == 5) return {u"karne5konu"_qs};
        if (among(type, {1, 12, 13})) return {u"karne111213konu"_qs};
        if (type == 14) return {u"karne_lys_1konu"_qs};
        if (type == 17) return {u"karne_lys_4konu"_qs};
        if (among(type, {15, 16, 18})) return {u"karne_lyskonu"_qs};
        return {};
    }
    // Must stand before the general branch for kinds 7 to 9: type 1 prints this layout for kinds 8
    // and 9, but karne111213konu3 for kind 7.
    if ((kind == 8 || kind == 9) && type == 1) return {u"karne2konu2eb"_qs};
    if (kind >= 7 && kind <= 9) {
        if (among(type, {2, 3, 4, 6, 8, 14, 15, 16, 17, 18, 19, 30})) return {u"karnesbskonu"_qs, true};
        if (type == 5) return {u"karne5konu2"_qs};
        if ((kind == 7 && type == 1) || among(type, {12, 13})) return {u"karne111213konu3"_qs};
        if (among(type, {10, 11})) return {u"karne_12konu"_qs};
    }
    return {};
}

std::optional<kp::Value> CardEnv::variable(const QString& name) const {
    if (auto v = ProgramEnv::variable(name)) return v;
    // Reached only when the program environment has no value, so a real variable wins. The lookup
    // ignores case, and names outside the list stay undefined.
    if (reportCardZeros().contains(name, Qt::CaseInsensitive)) return kp::Value(0.0);
    return std::nullopt;
}

void filterCards(const CardChoice& c) {
    kp::Table* t = kp::ws().get(kSinav1);
    if (!t) return;
    // Looked up once here, as the filter runs per record. Without the column, a current-only run
    // passes no row, and a range run treats sira as 0.
    const int sira = t->fieldIndex(u"sira"_qs);
    if (c.currentOnly) {
        // The filter stays on the table after this function returns, so it captures copies and not
        // the CardChoice.
        const int wanted = c.current;
        t->setFilter([wanted, sira](const kp::Table& r) { return sira >= 0 && std::lround(r.n(u"sira"_qs)) == wanted; });
    } else {
        const int from = c.first, to = c.last;
        t->setFilter([from, to, sira](const kp::Table& r) {
            const long s = sira >= 0 ? std::lround(r.n(u"sira"_qs)) : 0;
            return s >= from && s <= to;
        });
    }
    // Moves to the first row that passes the new filter, since the old position may lie outside
    // it.
    t->goTop();
}

kp::Result<CardLayout> prepareCards(const CardChoice& c) {
    Context& x = ctx();
    // The sense is inverted: degisken6 is true when the card shows more than the nets.
    setVar("degisken6", !c.netsOnly);
    // The footers are kept in settings rows 30-33 and handed over with one blank after them.
    auto settings = SettingsTable::open();
    for (int i = 0; i < 4; ++i) {
        // A footer the caller left out is stored as empty text, which overwrites what its settings
        // row held before.
        const QString text = i < c.footers.size() ? c.footers[i] : QString();
        if (settings) {
            // A failed write stops the preparation at once, before the filter or the topic rows
            // are touched.
            if (kp::Status s = settings.value().setD(30 + i, text); !s) return s;
        }
        setVar(QStringLiteral("altbilgi%1").arg(i + 1).toLatin1().constData(), kp::rtrim(text) + u' ');
    }
    // Checked only after the loop, so the four footer globals are set even when the settings table
    // could not be opened.
    if (!settings) return settings.status();
    setVar("ilkp", c.first);
    setVar("sonp", c.last);
    setVar("gecp", c.current);
    // The same condition as a text for layouts; the rows themselves are limited by filterCards.
    setVar("kkosul", c.currentOnly ? u"sira=gecp"_qs : u"sira>=ilkp and sira<=sonp"_qs);
    setVar("mersin", false);
    setVar("_karne", c.kind);
    setVar("matbu", 0);
    setVar("matbuform", 0);
    const CardLayout layout = cardLayout(c.kind, x.ak_sinav);
    setVar("dilso", layout.dilso ? x.r_ssgercek(5, 6) : 0);
    filterCards(c);
    // Lifts a restriction left by a chart, and must come before the topic builders so that cards
    // cover all topics.
    topics::setRestriction(false, {});
    if (!layout.name.isEmpty()) {
        if (c.kind >= 4 && c.kind <= 6) topics::buildGrid();
        if (c.kind >= 7) topics::buildRun();
    }
    // Makes sinav1 the selected table again, whatever the builders left selected.
    kp::ws().select(kSinav1);
    return layout;
}

kp::Status printCards(const CardChoice& c, CardOutput out, QWidget* parent, const QString& pdf) {
    auto layout = prepareCards(c);
    if (!layout) return layout.status();
    // A kind without a layout counts as success, though the globals, footers and filter have been
    // set by then.
    if (layout.value().name.isEmpty()) return {};
    return run(layout.value().name, c.design && layout.value().designer, out, parent, pdf);
}

std::vector<ChartItem> chartItems() {
    const Context& x = ctx();
    std::vector<ChartItem> items;
    for (int t = 1; t <= std::min(x.maxtest, 12); ++t) {
        // The whole test sits at index 6 of the model but is listed with sub 0, the value
        // chartConditions tests for. Its row is listed even when its name is blank, unlike the
        // sub-tests below.
        items.push_back({x.r_dersler(t, 6), x.r_ssgercek(t, 6), t, 0, false});
        for (int s = 1; s <= std::min(x.maxders, 5); ++s)
            if (!kp::trim(x.r_dersler(t, s)).isEmpty()) items.push_back({x.r_dersler(t, s), x.r_ssgercek(t, s), t, s, false});
    }
    return items;
}

std::vector<topics::Condition> chartConditions(const std::vector<ChartItem>& items) {
    std::vector<topics::Condition> out;
    for (const ChartItem& i : items)
        if (i.ticked) out.push_back({i.test, i.sub == 0 ? QString() : kp::trim(i.ders)});
    return out;
}

kp::Status printChart(const std::vector<ChartItem>& items, CardOutput out, QWidget* parent, const QString& pdf) {
    const auto conditions = chartConditions(items);
    if (conditions.empty()) return {};
    setVar("maxkosul", int(conditions.size()));
    // The restriction has to be in force before buildRun, and stays so until the layout has run.
    topics::setRestriction(true, conditions);
    topics::buildRun();
    kp::Table* t = kp::ws().get(kSinav1);
    if (!t) return {};
    // The chart covers the whole table, so a range left by an earlier card run is removed.
    t->setFilter({});
    t->goTop();
    {
        const CardEnv env(t);
        topics::studentLines(env);
    }
    kp::vars().dimension(u"BASLIKLAR"_qs, 20);
    kp::vars().dimension(u"SORULAR"_qs, 20);
    const auto& lines = topics::currentLines();
    // All 20 elements are written, so places beyond the available lines get an empty heading and 0
    // instead of values from an earlier chart. Elements count from 1, lines from 0.
    for (int i = 1; i <= 20; ++i) {
        QString head;
        int questions = 0;
        if (i <= int(lines.size())) {
            const topics::TopicLine& l = lines[size_t(i - 1)];
            // The sub-test name is preferred, and the test name stands in when it is blank.
            head = (kp::trim(l.wders).isEmpty() ? kp::trim(l.wtest) : kp::trim(l.wders)) + u' ' + kp::trim(l.konu);
            questions = l.questions();
        }
        kp::vars().setElement(u"BASLIKLAR"_qs, i, kp::Value(head));
        kp::vars().setElement(u"SORULAR"_qs, i, kp::Value(questions));
    }
    t->goTop();
    // The status is kept so that the restriction is lifted whether or not the run succeeded.
    const kp::Status s = run(u"konuanaliz1"_qs, false, out, parent, pdf);
    topics::setRestriction(false, {});
    return s;
}

}  // namespace kc::cards
