/*
 * Keeps an ordered list of named steps for each start point, which subsystems fill and
 * runStartSteps works through until one fails.
 */
#include "core/starthooks.h"

#include <QStringList>
#include <map>
#include <vector>

namespace kc {
namespace {

struct Step {
    QString name;
    StartStep run;
};

// Built at the first call, so a registration during static initialisation does not depend on the
// order in which source files are initialised.
std::map<StartPoint, std::vector<Step>>& steps() {
    static std::map<StartPoint, std::vector<Step>> s;
    return s;
}

}  // namespace

void addStartStep(StartPoint at, const QString& name, StartStep step) {
    std::vector<Step>& list = steps()[at];
    for (Step& s : list)
        if (s.name == name) {
            s.run = std::move(step);
            return;
        }
    list.push_back({name, std::move(step)});
}

void removeStartStep(StartPoint at, const QString& name) {
    std::vector<Step>& list = steps()[at];
    std::erase_if(list, [&](const Step& s) { return s.name == name; });
}

QStringList startSteps(StartPoint at) {
    QStringList names;
    for (const Step& s : steps()[at]) names << s.name;
    return names;
}

kp::Status runStartSteps(StartPoint at) {
    // A copy: a step may register or remove others while it runs.
    const std::vector<Step> list = steps()[at];
    for (const Step& s : list)
        if (kp::Status st = s.run(); !st) return st;
    // A point without steps ends here too and counts as success.
    return {};
}

}  // namespace kc
