/*
 * Moves classes between the class table and the ClassCard struct, narrows the table to one branch,
 * and copies level and stream from classes to students. The functions work on the table handed in
 * and on its current row, filter and order. The filter set by showBranchClasses() therefore also
 * limits what a later pushClassesToStudents() on the same table sees. Names and codes are compared
 * trimmed on both sides, because stored text can carry blanks.
 */
#include "definitions/classes.h"

#include <QHash>
#include <algorithm>

#include "definitions/fieldvalues.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc {
namespace {

const QString kName = QStringLiteral("sinifadi");
const QString kCode = QStringLiteral("d_kod");

// Days are numbered from 1 in the field names and from 0 in ClassCard::days, so day d sits at
// index d - 1.
QString day(int d) { return QStringLiteral("s_gun%1").arg(d); }

}  // namespace

ClassCard readClass(const kp::Table& t) {
    ClassCard c;
    if (t.eof()) return c;
    c.name = kp::trim(t.c(kName));
    c.level = qRound(t.n(QStringLiteral("seviye")));
    c.stream = kp::trim(t.c(QStringLiteral("bolum")));
    c.start = t.d(QStringLiteral("s_bastar"));
    c.end = t.d(QStringLiteral("s_bittar"));
    c.startTime = t.s(QStringLiteral("s_bassaat"));
    c.endTime = t.s(QStringLiteral("s_bitsaat"));
    // A day field is a number and only a value that rounds to 1 counts as ticked; 0 or 2 leaves
    // the day off.
    for (int d = 1; d <= 7; ++d) c.days[size_t(d - 1)] = qRound(t.n(day(d))) == 1;
    c.teacher = t.s(QStringLiteral("s_ogretmen"));
    c.exam = t.d(QStringLiteral("s_sinav"));
    c.totalHours = qRound(t.n(QStringLiteral("s_toplam")));
    c.room = t.s(QStringLiteral("s_derslik"));
    return c;
}

kp::Status writeClass(kp::Table& t, const ClassCard& c, const QString& branchCode, bool add) {
    // Only a change needs a current row; an append also works at the end of the table.
    if (!add && t.eof()) return {};
    FieldValues row = {
        {kCode, branchCode},
        {kName, kp::trim(c.name)},
        {QStringLiteral("seviye"), c.level},
        {QStringLiteral("bolum"), c.stream},
        {QStringLiteral("s_bastar"), c.start},
        {QStringLiteral("s_bittar"), c.end},
        {QStringLiteral("s_bassaat"), c.startTime},
        {QStringLiteral("s_bitsaat"), c.endTime},
        {QStringLiteral("s_ogretmen"), c.teacher},
        {QStringLiteral("s_sinav"), c.exam},
        {QStringLiteral("s_toplam"), c.totalHours},
        {QStringLiteral("s_derslik"), c.room},
    };
    for (int d = 1; d <= 7; ++d) row.emplace_back(day(d), c.days[size_t(d - 1)] ? 1 : 0);
    // The fields are matched to the table once, and the same row then serves either write.
    row = presentFields(t, std::move(row));
    return add ? t.append(row) : t.replace(row);
}

void showBranchClasses(kp::Table& t, const QString& code) {
    // The filter captures this copy by value, since it stays on the table after the call returns
    // and code may be gone by then.
    const QString key = kp::trim(code);
    t.setOrder(QStringLiteral("sinx"));
    t.setFilter([key](const kp::Table& row) { return kp::trim(row.c(kCode)) == key; });
    // The former current row may belong to another branch, so the table is put on the first row
    // that passes.
    t.goTop();
}

QString classDeleteQuestion(const kp::Table& t) {
    return t.c(kCode) + u' ' + t.c(kName) + QString::fromUtf8(" Sınıfı silinecek, Emin misiniz ?");
}

kp::Result<int> pushClassesToStudents(kp::Table& sinif, kp::Table& ogrenci) {
    struct LevelStream {
        int level;
        QString stream;
    };
    QHash<QString, LevelStream> byName;  // the later class of a name wins
    // Both tables are walked from the top, so each one's record is noted before its loop and
    // restored after it.
    const int classRec = sinif.recno();
    for (sinif.goTop(); !sinif.eof(); sinif.skip()) {
        const QString name = kp::trim(sinif.c(kName));
        // A class row without a name (the blank row of a new table) is no class of any student.
        if (!name.isEmpty())
            byName.insert(name, {qRound(sinif.n(QStringLiteral("seviye"))), sinif.c(QStringLiteral("bolum"))});
    }
    sinif.go(classRec);

    int written = 0;
    const int studentRec = ogrenci.recno();
    for (ogrenci.goTop(); !ogrenci.eof(); ogrenci.skip()) {
        // The student's class name is trimmed like the hash keys. With "9A" listed at level 9 and
        // again later at level 10, the students of "9A" get 10. Students whose class is not listed
        // are skipped and keep their values.
        auto it = byName.constFind(kp::trim(ogrenci.c(QStringLiteral("sinif"))));
        if (it == byName.constEnd()) continue;
        // A failed write ends the push with its status in place of a count; students written
        // before it keep their new values.
        if (kp::Status s = ogrenci.replace({{QStringLiteral("seviye"), it->level},
                                            {QStringLiteral("bolum"), it->stream}});
            !s)
            return s;
        ++written;
    }
    ogrenci.go(studentRec);
    return written;
}

QStringList teacherNames(kp::Table& t) {
    QStringList names;
    const int rec = t.recno();
    for (t.goTop(); !t.eof(); t.skip()) {
        const QString n = kp::trim(t.c(QStringLiteral("adisoyadi")));
        // A name that occurs twice is listed once.
        if (!n.isEmpty() && !names.contains(n)) names << n;
    }
    t.go(rec);
    // Plain QString comparison goes by character code and would put "Ç" after "Z"; the collation
    // key gives the alphabetical order.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return kp::collationKey(a) < kp::collationKey(b); });
    return names;
}

}  // namespace kc
