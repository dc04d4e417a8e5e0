/*
 * Holds the rules for storing a remedial programme, apart from any window. saveProgram makes its
 * own checks before the single replace or append, and takes the code from programCode only for a
 * new row. The editor compares a refusal with emptyNameText to recognise a blank name, so both
 * must keep using the same text.
 */
#include "exams/reports/remedial.h"

#include <QRegularExpression>

#include "exams/reading/examlist.h"
#include "platform/fieldinput.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::remedial {

// 5 March, 14:07:09 gives "prog_53_0709".
QString programCode(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("prog_") + QString::number(d.day()) + QString::number(d.month()) + u'_' +
           QString::asprintf("%02d%02d", t.minute(), t.second());
}

kp::Result<QDate> programDate(const QString& text) { return kp::readTypedDate(text); }

QString emptyNameText() { return QString::fromUtf8("Program Adını boş geçemezsiniz !"); }

kp::Status saveProgram(kp::Table& programs, bool isNew, const Program& p, const QDateTime& now) {
    if (kp::trim(p.name).isEmpty()) return kp::Status::error(emptyNameText());
    if (!isNew && programs.eof()) return kp::Status::error(QString::fromUtf8("Değiştirilecek program yok."));
    std::vector<std::pair<QString, kp::Value>> values{{QStringLiteral("progadi"), kp::Value(p.name)},
                                                      {QStringLiteral("tarih"), kp::Value(p.date)},
                                                      {QStringLiteral("aciklama"), kp::Value(p.note)}};
    // The name and the note as their fields take them: wider is refused, never cut.
    for (auto& [name, value] : values) {
        // A value whose field is absent or not of character type skips the width check and is
        // passed on as it is.
        const int i = programs.fieldIndex(name);
        if (i < 0 || programs.field(i).type != 'C') continue;
        const kp::Result<kp::TypedValue> typed = kp::readTyped(programs.field(i), value.toText());
        if (!typed) return typed.status();
        value = typed.value().value;
    }
    if (!isNew) return programs.replace(values);
    auto all = values;
    all.emplace_back(QStringLiteral("dosya"), kp::Value(programCode(now)));
    return programs.append(all);
}

QString deleteQuestion(const QString& name, const QDate& date) {
    // Padded and then cut, so the name fills exactly 25 characters: a shorter one gains blanks, a
    // longer one loses its end.
    return examDeleteQuestion(kp::padRight(name, 25).left(25), date);
}

}  // namespace kc::remedial
