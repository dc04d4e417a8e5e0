#pragma once
// Another PC on the same program folder, played by a helper program: it opens a table once, or
// holds one (exclusively, or shared) until it is let go.
#include <QProcess>
#include <QString>

#include "common/fixture.h"

namespace kt {

class OtherPc {
public:
    static bool canOpen(const QString& file) {
        QProcess p;
        p.start(toolPath("catalogue_other_pc_tool"), {"open", file});
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    bool hold(const QString& file) { return keep("hold", file); }
    bool share(const QString& file) { return keep("share", file); }
    ~OtherPc() {
        if (p_.state() != QProcess::NotRunning) {
            p_.closeWriteChannel();
            p_.waitForFinished(20000);
        }
    }

private:
    bool keep(const char* how, const QString& file) {
        p_.start(toolPath("catalogue_other_pc_tool"), {how, file});
        return p_.waitForReadyRead(20000) && p_.readLine().trimmed() == "held";
    }
    QProcess p_;
};

}  // namespace kt
