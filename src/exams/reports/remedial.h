#pragma once
// The remedial-lesson programmes of a class level (no widgets): the programme code, saving the
// editor and the delete question. A programme records a name, a date and a note; its hub works
// over the level's screening-exam list.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::remedial {

// The programme table of the level folder.
inline const QString kPrograms = QStringLiteral("ekders0");

// "prog_" + day and month without leading zeros + "_" + minutes and seconds in two digits each.
QString programCode(const QDateTime& when);
// "Program Adını boş geçemezsiniz !"
QString emptyNameText();

// The date typed in the editor: day/month/year, or nothing (a blank date). A text with digits
// that is no date is refused with "Tarih hatalı: <text> (gün/ay/yıl olarak giriniz)".
kp::Result<QDate> programDate(const QString& text);

struct Program {
    QString name;  // "Program Adı"
    QDate date;    // "Düzenlenme Tarihi"
    QString note;  // "Açıklama "
};
// "kaydet": a new programme appends a row with the code of `now`; a change rewrites the current
// row's name, date and note (its code stays). A name or note wider than its field is refused
// with the shared message, a blank name with emptyNameText(); a refusal writes nothing.
kp::Status saveProgram(kp::Table& programs, bool isNew, const Program& p, const QDateTime& now);

// The delete question: the name (25, padded), a blank, the date, " silinecek,", two line
// breaks, " Emin misiniz ?".
QString deleteQuestion(const QString& name, const QDate& date);

}  // namespace kc::remedial
