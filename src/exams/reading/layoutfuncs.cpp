/*
 * Produces the texts that report layouts request by function name: a picture path, a table value
 * and a grouped answer line. registerExamLayoutFunctions wraps each function so that a missing
 * argument becomes an empty text or 0. anz and kkarsilastir also read the globals rr1, ders and
 * hanahtar, so their results depend on what was set before the layout runs.
 */
#include "exams/reading/layoutfuncs.h"

#include <QFileInfo>
#include <cmath>

#include "core/procs.h"
#include "core/programenv.h"
#include "platform/expr/expr.h"
#include "platform/filecase.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

double globalNumber(const char* name) {
    auto v = getGlobal(QLatin1String(name));
    return v && v->isNumber() ? v->toNumber() : 0;
}

QString globalText(const char* name) {
    auto v = getGlobal(QLatin1String(name));
    return v ? v->toText() : QString();
}

// The four groups of ten of `s`, each followed by a blank.
QString inGroups(const QString& s) {
    // Groups past the end of a short text come out empty but keep their blank, so 12 characters
    // give ten, a blank, two and three more blanks.
    QString out;
    for (int g = 0; g < 4; ++g) out += s.mid(g * 10, 10) + u' ';
    return out;
}

}  // namespace

QString defaultLogoPath() { return QStringLiteral("logo/zubel.jpg"); }

QString logosec(const QString& code) {
    const QString c = kp::trim(code);
    if (c.isEmpty()) return defaultLogoPath();
    // The code comes from the data: it names one file of the logo folder, nothing else.
    const QString p = kp::existingCase(QStringLiteral("logo/") + safeFileName(c) + QStringLiteral(".jpg"));
    return QFileInfo(p).isFile() ? p : defaultLogoPath();
}

QString anz(kp::Table* table, int level, int row) {
    kp::Table* t = table ? table : kp::ws().selected();
    if (!t || row == 0) return {};
    const qint64 rr1 = qint64(std::trunc(globalNumber("rr1")));
    // With rr1 = 4 a level of 2 becomes 7, and field al7 is read.
    if (rr1 % 2 == 0 && level < 5) level += 5;
    // With ders = 3 and row = 2 the record is (3 - 1) * 4 + 2 + 2 = 12; a row of -7 reads record 7
    // directly.
    const int record = row > 0 ? (int(globalNumber("ders")) - 1) * 4 + row + 2 : -row;
    const QString field = u"al"_qs + QString::number(level);
    if (!t->hasField(field)) return {};
    const bool atEnd = t->eof();
    const int keep = t->recno();
    QString value;
    if (t->go(record)) value = t->c(field).left(20);
    // The layout is walking this same table, so its position must come back. A table that stood
    // past its end has no record to return to; going to the bottom and skipping once recreates
    // that state.
    if (atEnd || !t->go(keep)) {
        t->goBottom();
        t->skip();
    }
    return value;
}

QString kkarsilastir(const QString& answers, int row) {
    switch (row) {
    case 0: return QStringLiteral("1234567890 ").repeated(4);
    case 2: return inGroups(answers.left(40));
    case 1: {
        const QString key = globalText("hanahtar");
        QString marked;
        const QString a = answers.left(40);
        for (int i = 0; i < a.size(); ++i) {
            const QChar c = a[i];
            // For key "ABC" and answers "ABDA" the result is "ABdA": the third differs, the fourth
            // lies past the key. An "E" fails the range test and turns to lower case even where
            // the key has "E".
            const bool right = (i >= key.size() || key[i] == c) && c >= u'A' && c <= u'D';
            marked += right ? QString(c) : kp::trLower(QString(c));
        }
        return inGroups(marked);
    }
    default: return {};
    }
}

void registerExamLayoutFunctions() {
    using Args = std::vector<kp::Value>;
    auto text = [](const Args& a, size_t i) { return i < a.size() ? a[i].toText() : QString(); };
    auto number = [](const Args& a, size_t i) { return i < a.size() && a[i].isNumber() ? a[i].toNumber() : 0.0; };
    // The helper lambdas are captured by value because the registered functions outlive this call.
    kp::registerFunction(u"logosec"_qs, [text](const Args& a, const kp::ExprEnv&) -> kp::Result<kp::Value> {
        return kp::Value(logosec(text(a, 0)));
    });
    kp::registerFunction(u"anz"_qs, [number](const Args& a, const kp::ExprEnv& e) -> kp::Result<kp::Value> {
        return kp::Value(anz(e.table, int(number(a, 0)), int(number(a, 1))));
    });
    kp::registerFunction(u"kkarsilastir"_qs, [text, number](const Args& a, const kp::ExprEnv&) -> kp::Result<kp::Value> {
        return kp::Value(kkarsilastir(text(a, 0), int(number(a, 1))));
    });
}

}  // namespace kc
