#pragma once
// The pages a test printed, copied into the folder named by the environment variable `env` when
// it is set (to look at them), one PDF per layout.
#include <QDir>
#include <QFile>

#include "platform/report/report.h"

namespace kt {

inline void keepPrintedPdfs(const char* env) {
    const QString keep = qEnvironmentVariable(env);
    if (keep.isEmpty()) return;
    QDir().mkpath(keep);
    for (const auto& o : kp::report::testOutputs())
        if (!o.pdfPath.isEmpty()) {
            const QString to = QDir(keep).filePath(o.layout + ".pdf");
            QFile::remove(to);
            QFile::copy(o.pdfPath, to);
        }
}

}  // namespace kt
