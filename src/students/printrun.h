#pragma once
// Printing the student records' layouts of the `yazici` folder: a cursor of the workspace, the
// program's globals with the few values one print sets on top of them, the preview and the
// layout editor.
#include <QHash>
#include <QString>
#include <optional>

#include "core/programenv.h"
#include "platform/result.h"
#include "platform/value.h"

namespace kc::students {

// The program's globals, with values of this print shadowing globals of the same name (the
// certificate date in `kesinyer`, the sheet date in `aktar`, ...).
class PrintGlobals : public ProgramEnv {
public:
    PrintGlobals& set(const QString& name, const kp::Value& v);
    std::optional<kp::Value> variable(const QString& name) const override;

private:
    QHash<QString, kp::Value> own_;
};

struct PrintOptions {
    const PrintGlobals* globals = nullptr;  // the program's globals when null
    bool longDates = false;                 // dates without a format in the long form
};

// Previews `layout` ("yazici\\sinifliste") over the cursor or table `alias`, from its first row.
kp::Status previewLayout(const QString& layout, const QString& alias, const PrintOptions& o = {});
// Opens `layout` in the layout editor over the same data.
kp::Status designLayout(const QString& layout, const QString& alias, const PrintOptions& o = {});

}  // namespace kc::students
