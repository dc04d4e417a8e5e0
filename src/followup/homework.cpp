/*
 * Grades homework rows, filters and searches them, and turns them into SMS texts for parents. The
 * message path starts in buildReportList, which copies matching odev5 rows to sil2 with their
 * record number in dbfyer. A builder then makes sill from sil2 and returns a Batch naming the
 * odev5 records behind each message. The caller takes answersOf before the send and passes it to
 * spreadAnswers afterwards, which carries new answers back to odev5. Record numbers are the only
 * link between the tables, so odev5 must not be renumbered in between. The grading functions work
 * on the row the pointer stands on and do nothing at eof.
 */
#include "followup/homework.h"

#include <algorithm>

#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::followup {

namespace {

using kp::Value;

QString u8(const char* s) { return QString::fromUtf8(s); }
QString trimmedField(const kp::Table& r, const char* f) { return kp::trim(r.c(QString::fromLatin1(f))); }

const QString kOdevtar = QStringLiteral("odevtar");
const QString kKontTar = QStringLiteral("kont_tar");
const QString kKontPuan = QStringLiteral("kont_puan");
const QString kKontHoca = QStringLiteral("kont_hoca");
constexpr int kGradeWidth = 10;
// Tested by buildGroupedNotice before it joins another item; it lies below the 254 characters of
// the sms column.
constexpr int kMessageLimit = 250;

kp::TablePtr newSill() {
    return kp::Table::cursor({{QStringLiteral("adisoyadi"), 'C', 25, 0},
                              {QStringLiteral("sms"), 'C', 254, 0},
                              {QStringLiteral("dbfyer"), 'N', 5, 0}});
}

// The skip rules every message shares: left out, already answered in `answerField`, or a
// student name of three characters or fewer.
bool skipped(const kp::Table& r, const QString& answerField) {
    // The name is measured after trimming, so "Ali" is skipped, "Ali K" is not, and a blank name
    // is caught by the same test.
    return r.n(QStringLiteral("secim")) == 1 || answered(r.c(answerField)) ||
           trimmedField(r, "ogrenci").size() <= 3;
}

int dbfyerOf(const kp::Table& r) { return int(r.n(QStringLiteral("dbfyer"))); }

QString topicPart(const kp::Table& r) {
    const QString topic = trimmedField(r, "konu");
    return topic.isEmpty() ? QString() : topic + QStringLiteral(" konulu");
}

// One message per row of sil2 that `skip` does not leave out, made by `text`.
kp::Result<Batch> onePerRow(kp::Table& sil2, const std::function<bool(const kp::Table&)>& skip,
                            const std::function<QString(const kp::Table&)>& text) {
    kp::TablePtr out = newSill();
    Batch batch;
    kp::Status st;
    kp::query::forEachRow(sil2, [&](kp::Table& r) {
        // After a failed append the remaining rows pass through without effect, and the first
        // error is returned before sill reaches the workspace.
        if (!st || skip(r)) return;
        st = out->append({{QStringLiteral("adisoyadi"), Value(r.c(QStringLiteral("ogrenci")))},
                          {QStringLiteral("sms"), Value(text(r))},
                          {QStringLiteral("dbfyer"), Value(dbfyerOf(r))}});
        // One entry per appended row keeps index i of the batch equal to row i of sill, which
        // spreadAnswers depends on.
        batch.covered.push_back({dbfyerOf(r)});
    });
    if (!st) return st;
    handOverSill(out);
    return batch;
}

// A date bound: an empty date lies before every date.
bool onOrAfter(const QDate& d, const QDate& bound) { return !bound.isValid() || (d.isValid() && d >= bound); }
// A row without a date therefore passes an upper bound on its own, while any lower bound drops it.
bool onOrBefore(const QDate& d, const QDate& bound) { return !bound.isValid() || !d.isValid() || d <= bound; }

bool sameTrimmed(const kp::Table& r, const char* field, const QString& chosen) {
    return kp::trim(chosen).isEmpty() || trimmedField(r, field) == kp::trim(chosen);
}

// Only the text of allClasses opens the filter. Unlike in sameTrimmed, a blank choice is a real
// condition and admits just the rows whose class is blank.
bool classAdmits(const kp::Table& r, const QString& sinif) {
    const QString chosen = kp::trim(sinif);
    return chosen == allClasses() || trimmedField(r, "sinif") == chosen;
}

}  // namespace

QString allClasses() { return u8("Tümü"); }
QString absentGrade() { return QStringLiteral("Gelmedi"); }

bool isChecked(const kp::Table& row) {
    const QDate d = row.d(kKontTar);
    // A date in the year 2000 or earlier makes a row neither checked nor unchecked.
    return d.isValid() && d.year() > 2000;
}
bool isUnchecked(const kp::Table& row) { return !row.d(kKontTar).isValid(); }

QDate dueDate(const kp::Table& row) {
    const QDate given = row.d(kOdevtar);
    return given.isValid() ? given.addDays(qint64(row.n(QStringLiteral("sure_gun")))) : QDate();
}

QStringList distinctValues(kp::Table& t, const QString& field) {
    QStringList out;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        const QString v = kp::trim(r.c(field));
        if (!v.isEmpty() && !out.contains(v)) out << v;
    });
    std::sort(out.begin(), out.end(), kp::trLess);
    return out;
}

// The entry for all classes is added after the sorting, so it stays last whatever the class names
// are.
QStringList classList(kp::Table& odev5) { return distinctValues(odev5, QStringLiteral("sinif")) << allClasses(); }

// ---------------------------------------------------------------- checking

kp::Status applyGrade(kp::Table& odev5, const QString& grade, const QDate& today) {
    if (odev5.eof()) return {};
    // The fields to change are collected first and written with a single replace. An existing
    // check date or checking teacher is not added to the list, so grading a row again keeps both.
    std::vector<std::pair<QString, Value>> values = {{kKontPuan, Value(grade.left(kGradeWidth))}};
    if (!odev5.d(kKontTar).isValid()) values.push_back({kKontTar, Value(today)});
    if (kp::trim(odev5.c(kKontHoca)).isEmpty()) values.push_back({kKontHoca, Value(odev5.c(QStringLiteral("ogretmen")))});
    return odev5.replace(values);
}

kp::Status stepCheckDate(kp::Table& odev5, int days, const QDate& today) {
    if (odev5.eof()) return {};
    const QDate d = odev5.d(kKontTar);
    // With today at 5 May, an empty date and days = 1 give 6 May; a stored 10 May and days = -1
    // give 9 May.
    return odev5.replace(kKontTar, Value((d.isValid() ? d : today).addDays(days)));
}

kp::Status setCheckDate(kp::Table& odev5, const QDate& d) {
    if (odev5.eof()) return {};
    return odev5.replace(kKontTar, Value(d));
}

bool CheckFilter::passes(const kp::Table& row) const {
    // With both flags off nothing passes; with both on the check date is not looked at. A row
    // dated 1999 shows only in that second case, because it is neither checked nor unchecked.
    if (!checked && !unchecked) return false;
    if (checked && !unchecked && !isChecked(row)) return false;
    if (unchecked && !checked && !isUnchecked(row)) return false;
    if (byStudent && trimmedField(row, "ogrenci") != kp::trim(student)) return false;
    return classAdmits(row, sinif);
}

bool ReportCriteria::passes(const kp::Table& row) const {
    QDate d;
    // The chosen kind decides which date the from and to bounds are held against; the due date is
    // computed for each row and not stored.
    switch (dateKind) {
    case DateKind::Given: d = row.d(kOdevtar); break;
    case DateKind::Due: d = dueDate(row); break;
    case DateKind::Checked: d = row.d(kKontTar); break;
    }
    if (!onOrAfter(d, from) || !onOrBefore(d, to)) return false;
    if (!sameTrimmed(row, "ogretmen", teacher) || !sameTrimmed(row, "ders", subject) ||
        !sameTrimmed(row, "kont_hoca", checker))
        return false;
    // Both sides are padded to the field width, so a stored "Gelmedi" with trailing blanks equals
    // the plain name from the drop-down. Leading blanks still count.
    if (!kp::trim(grade).isEmpty() &&
        kp::padRight(row.c(kKontPuan), kGradeWidth) != kp::padRight(grade, kGradeWidth))
        return false;
    return classAdmits(row, sinif);
}

// ---------------------------------------------------------------- search

QString shortSearchMessage() { return u8("Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz"); }

// Both the typed text and the names go through trUpper, so the comparison follows Turkish case
// rules. On Found the pointer stays on the match, and calling again continues from there.
FindResult findNextStudent(kp::Table& t, const QString& typed) {
    const QString text = kp::trUpper(kp::trim(typed));
    if (text.size() < 3) return FindResult::TooShort;
    if (t.eof()) return FindResult::NotFound;
    const int start = t.recno();
    const int limit = t.reccount();
    t.skip(1);
    if (t.eof()) {
        t.go(start);
        return FindResult::NotFound;
    }
    // The loop wraps at eof, so only the step count ends it. With five unfiltered rows and a start
    // on row 2 it tests 3, 4, 5, 1 and 2: the start row comes last and is found again if it is the
    // only match.
    for (int steps = 1; steps <= limit; ++steps) {
        if (kp::trUpper(trimmedField(t, "ogrenci")).contains(text)) return FindResult::Found;
        t.skip(1);
        if (t.eof()) t.goTop();
    }
    t.go(start);
    return FindResult::NotFound;
}

// ---------------------------------------------------------------- the list and messages

kp::Status buildReportList(kp::Table& odev5, const ReportCriteria& c) {
    std::vector<kp::query::Column> columns;
    for (const kp::FieldDef& f : odev5.fields()) columns.push_back(kp::query::col(odev5, f.name));
    // Record numbers in sil2 differ from those in odev5 once rows are left out, so the original
    // number is kept as a column of its own.
    columns.push_back(kp::query::computed({QStringLiteral("dbfyer"), 'N', 5, 0},
                                          [](const kp::Table& r) { return Value(r.recno()); }));
    // A filter left on odev5 would hide rows from the report. It is not put back afterwards, so a
    // caller that needs one must set it again.
    odev5.setFilter({});
    auto rows = kp::query::select(odev5, [&](const kp::Table& r) { return c.passes(r); }, columns);
    if (!rows) return rows.status();
    kp::TablePtr out = rows.value();
    out->goTop();
    kp::ws().put(QStringLiteral("sil2"), out);
    kp::ws().select(QStringLiteral("sil2"));
    return {};
}

int handOverSill(const kp::TablePtr& sill) {
    sill->goTop();
    const int n = sill->count();
    kp::ws().put(QStringLiteral("sill"), sill);
    kp::ws().select(QStringLiteral("sill"));
    return n;
}

// Only the first two characters are compared and nothing is trimmed: "ok 12" counts as answered, "
// OK" does not.
bool answered(const QString& answer) { return kp::trUpper(answer.left(2)) == u"OK"; }

kp::Result<Batch> buildDetailedNotice(kp::Table& sil2) {
    // buildGroupedNotice tests the same field, so once sil2 carries the answer to either kind of
    // notice, both skip the row.
    const QString field = QStringLiteral("smsid1");
    return onePerRow(
        sil2, [&](const kp::Table& r) { return skipped(r, field); },
        [](const kp::Table& r) {
            return QStringLiteral("Ogrencimiz ") + trimmedField(r, "ogrenci") + QStringLiteral(" in ") +
                   kp::dmy(dueDate(r)) + QStringLiteral(" tarihinde bitirmesi gereken ") + trimmedField(r, "ders") +
                   QStringLiteral(" dersinden ") + topicPart(r) + u8(" ödevi vardır.");
        });
}

kp::Result<Batch> buildGradeMessages(kp::Table& sil2) {
    // Grade messages keep their answers in a field of their own, so an answered homework notice
    // does not hold them back. Rows without a grade are skipped, as there is no result to report.
    const QString field = QStringLiteral("smsid2");
    return onePerRow(
        sil2, [&](const kp::Table& r) { return skipped(r, field) || kp::trim(r.c(kKontPuan)).isEmpty(); },
        [](const kp::Table& r) {
            return QStringLiteral("Ogrencimiz ") + trimmedField(r, "ogrenci") + QStringLiteral(" in ") +
                   kp::dmy(dueDate(r)) + QStringLiteral(" tarihli ") + trimmedField(r, "ders") +
                   QStringLiteral(" dersi ") + topicPart(r) + u8(" ödev değerlendirme sonucu: ") + r.c(kKontPuan);
        });
}

kp::Result<Batch> buildGroupedNotice(kp::Table& sil2) {
    const QString field = QStringLiteral("smsid1");
    // The loop below compares each student only with the previous one, so the rows of one student
    // must be adjacent.
    auto ordered = kp::query::orderBy(sil2, [](const kp::Table& r) { return r.c(QStringLiteral("ogrenci")); });
    if (!ordered) return ordered.status();
    kp::Table& rows = *ordered.value();

    struct Message {
        QString name, text;
        std::vector<int> covered;
    };
    std::vector<Message> messages;
    QString lastStudent;
    kp::query::forEachRow(rows, [&](kp::Table& r) {
        if (skipped(r, field)) return;
        const QString student = trimmedField(r, "ogrenci");
        const QString item = kp::dmy(dueDate(r)) + u' ' + trimmedField(r, "ders") + QStringLiteral("  ") +
                             trimmedField(r, "aciklama");
        // The joining blank counts: a message never passes the characters the composer sends.
        if (messages.empty() || student != lastStudent ||
            kp::rtrim(messages.back().text).size() + 1 + item.size() > kMessageLimit) {
            // A new message starts for a new student or a full text. With 200 characters so far,
            // an item of 49 makes 200 + 1 + 49 = 250 and still joins; one of 50 opens another
            // message, which repeats the heading for the same student.
            messages.push_back({r.c(QStringLiteral("ogrenci")),
                                QStringLiteral("Ogrencimiz ") + student + u8(" in Ödev bilgisi:"), {}});
            lastStudent = student;
        }
        Message& m = messages.back();
        m.text = kp::rtrim(m.text) + u' ' + item;
        // Each message receives a record in the same step that creates it, so covered is never
        // empty and back() below is valid.
        m.covered.push_back(dbfyerOf(r));
    });

    kp::TablePtr out = newSill();
    Batch batch;
    for (const Message& m : messages) {
        if (kp::Status st = out->append({{QStringLiteral("adisoyadi"), Value(m.name)},
                                         {QStringLiteral("sms"), Value(m.text)},
                                         {QStringLiteral("dbfyer"), Value(m.covered.back())}});
            !st)
            return st;
        batch.covered.push_back(m.covered);
    }
    handOverSill(out);
    return batch;
}

QStringList answersOf(kp::Table& odev5, const QString& field, const Batch& batch) {
    QStringList out;
    // Reading the answers moves the pointer of odev5, so the caller's row is remembered and
    // restored.
    const int keep = odev5.recno();
    // A message whose record cannot be reached gives an empty string instead of being left out,
    // which keeps the answers aligned with the batch.
    for (const std::vector<int>& rows : batch.covered)
        out << (!rows.empty() && odev5.go(rows.back()) ? odev5.c(field) : QString());
    odev5.go(keep);
    return out;
}

// before must come from answersOf with the same field and batch, taken ahead of the send. If a
// message covers records 4, 7 and 9, its own row is 9; when the answer there changes, 4 and 7
// receive it too.
kp::Status spreadAnswers(kp::Table& odev5, const QString& field, const Batch& batch, const QStringList& before) {
    const QStringList now = answersOf(odev5, field, batch);
    const int keep = odev5.recno();
    kp::Status st;
    // The first failed write ends the loop through st; messages handled earlier keep their
    // answers.
    for (int i = 0; i < batch.size() && i < before.size() && st; ++i) {
        // An unchanged answer means nothing new came for this message, so the other rows it covers
        // keep what they hold.
        if (now.at(i) == before.at(i)) continue;
        for (int rec : batch.covered.at(size_t(i)))
            if (odev5.go(rec)) st = odev5.replace(field, Value(now.at(i)));
    }
    odev5.go(keep);
    return st;
}

}  // namespace kc::followup
