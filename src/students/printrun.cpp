/*
 * Runs a layout over a workspace cursor, either as a preview or in the layout editor. Both calls
 * go through prepare(), which rewinds the cursor and gives the run its table, globals and date
 * form.
 */
#include "students/printrun.h"

#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kc::students {

PrintGlobals& PrintGlobals::set(const QString& name, const kp::Value& v) {
    own_.insert(name.toLower(), v);
    return *this;
}

// Names are lower-cased here and in set(), so KESINYER finds kesinyer. A value of this print wins
// over the program's.
std::optional<kp::Value> PrintGlobals::variable(const QString& name) const {
    auto it = own_.constFind(name.toLower());
    if (it != own_.constEnd()) return *it;
    return ProgramEnv::variable(name);
}

namespace {

kp::report::ReportRun& prepare(kp::report::ReportRun& run, const QString& alias, const PrintOptions& o,
                               const PrintGlobals& fallback) {
    if (kp::Table* t = kp::ws().get(alias.toLower())) t->goTop();
    run.setTable(alias).setGlobals(o.globals ? o.globals : &fallback).setLongDates(o.longDates);
    return run;
}

}  // namespace

kp::Status previewLayout(const QString& layout, const QString& alias, const PrintOptions& o) {
    // The run receives a pointer to this object, so it must live until the preview ends.
    const PrintGlobals fallback;
    kp::report::ReportRun run(layout);
    return prepare(run, alias, o, fallback).preview();
}

kp::Status designLayout(const QString& layout, const QString& alias, const PrintOptions& o) {
    const PrintGlobals fallback;
    kp::report::ReportRun run(layout);
    return prepare(run, alias, o, fallback).design();
}

}  // namespace kc::students
