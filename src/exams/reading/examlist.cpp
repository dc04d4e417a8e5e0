/*
 * Holds the rules behind the exam list and its dialog: the levels a type offers, how the
 * wrong-answer rule is stored and shown, and how an exam gets its stem and its row.
 * publishCurrentExam copies the current row into the shared context for other code to read.
 * saveExam works on the list named by _sinav; for a new exam it builds a stem, moves it to a free
 * one and only then appends.
 */
#include "exams/reading/examlist.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

#include "core/activitylog.h"
#include "core/context.h"
#include "exams/reading/examtables.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

bool examTypeHasLevels(int type) {
    switch (type) {
    case 6: case 7: case 8: case 9: case 13: case 20: case 21: case 22: case 23: case 24: return false;
    default: return true;
    }
}

// The range test comes first, so the later lines see only 1 to 12. Types 3, 4, 10 and from 14 up
// get levels 9 to 12, types 1 and 2 get 1 to 8, the rest all twelve.
bool examLevelEnabled(int type, int level) {
    if (level < 1 || level > 12) return false;
    if (type == 3 || type == 4 || type == 10 || type >= 14) return level > 8;
    if (type == 1 || type == 2) return level < 9;
    return true;
}

int examListLevel(int type, double stored) {
    if (!examTypeHasLevels(type)) return 1;
    // The stored number must be whole and in range: 9 stays 9, while 9.5, 0 and 13 fall back to 1.
    const int level = int(stored);
    return double(level) == stored && level >= 1 && level <= 12 ? level : 1;
}

bool levelHeadingAtOpening(int type) { return (type >= 1 && type <= 5) || (type >= 14 && type <= 30); }

// -1 means that wrongs cost nothing and gives 0. A stored 0, like any other value outside 1 to 4,
// leaves the choice to the type's default.
double wrongsDivisor(int lazimolur, double typeDefault) {
    if (lazimolur == -1) return 0;
    if (lazimolur >= 1 && lazimolur <= 4) return lazimolur;
    return typeDefault;
}

QString examHeading(int type, int level) {
    const Context& c = ctx();
    return sinavListeBasligi(type, c.r_sinavlar.value(type), c.r_siniflar.value(level));
}

bool stemOpens(const QString& stem) { return kp::trim(stem).size() > 3; }

void publishCurrentExam(const kp::Table& list) {
    Context& c = ctx();
    // At the end of the list each field is emptied and the row number becomes 0, so no data of the
    // previously current exam stays behind.
    const bool on = !list.eof();
    c.aktifdosya = on ? kp::trim(list.c(u"dosya"_qs)) : QString();
    c.aktifsinav = on ? list.c(u"sinavadi"_qs) : QString();
    c.aktiftar = on ? list.d(u"tarih"_qs) : QDate();
    c.aktifacik = on ? list.c(u"aciklama"_qs) : QString();
    c.aktifsinyer = on ? list.recno() : 0;
    c.sinsinbaslik = examHeading(c.ak_sinav, c.ak_sinif);
    c._dogyandbf = wrongsDivisor(on ? qRound(columnNumber(list, u"lazimolur"_qs)) : 0, c._dogyan);
}

// Type 5 on 3 December at 14:07:09 gives "5_312_0709". Day and month are not padded and the hour
// is left out, so 1 November and 11 January both give "111"; freeExamStem settles such clashes.
QString examStem(int type, const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::number(type) + u'_' + QString::number(d.day()) + QString::number(d.month()) + u'_' +
           QString::asprintf("%02d%02d", t.minute(), t.second());
}

namespace {

// Whether an exam already carries `stem`: a row of the list (deleted ones too, their tables stay)
// or a table of the level folder named by it.
bool stemTaken(const QString& stem, kp::Table& list, const QString& folder) {
    const QString want = stem.toLower();
    // The scan moves the list, so the caller's row is remembered; 0 stands for the end of the
    // list.
    const int here = list.eof() ? 0 : list.recno();
    bool taken = false;
    list.setShowDeleted(true);
    for (int r = 1; r <= list.reccount() && !taken; ++r)
        if (list.go(r) && kp::trim(list.c(u"dosya"_qs)).toLower() == want) taken = true;
    list.setShowDeleted(false);
    // Skipping past the last row puts the list back at its end, as the caller had it, or when the
    // old row cannot be reached.
    if (here == 0 || !list.go(here)) {
        list.goBottom();
        list.skip();
    }
    if (taken) return true;
    const QDir dir(folder);
    for (const char* prefix : {"sinav_", "konu_", "kpss_", "a21_", "b21_", "p21_", "lys_"})
        if (dir.exists(QLatin1String(prefix) + want + u".dbf"_qs)) return true;
    return false;
}

}  // namespace

// Tries stems of the same length. For a taken "5_312_0709" the last digit runs on as 0, 1, 2 and
// so on up to 8; then the last two digits vary together. If none of them is free, the stem comes
// back unchanged.
QString freeExamStem(const QString& stem, kp::Table& list, const QString& folder) {
    if (!stemTaken(stem, list, folder)) return stem;
    const int n = int(stem.size());
    // The last digit first, then the one before it together with the last.
    for (int pos : {n - 1, n - 2}) {
        if (pos < 0 || !stem.at(pos).isDigit()) break;
        for (int a = 0; a < 10; ++a) {
            // While only the last digit varies, one pass is enough, since b is used only together
            // with the digit before it.
            for (int b = 0; b < (pos == n - 1 ? 1 : 10); ++b) {
                QString s = stem;
                s[pos] = QChar(u'0' + (stem.at(pos).digitValue() + a) % 10);
                if (pos == n - 2) s[n - 1] = QChar(u'0' + (stem.at(n - 1).digitValue() + b) % 10);
                if (s != stem && !stemTaken(s, list, folder)) return s;
            }
        }
    }
    return stem;
}

// The stored form of a dialog option, read back by initialWrongsOption: 5 becomes -1, the others
// stay within 1 to 4.
int lazimolurOfOption(int option) { return option == 5 ? -1 : std::clamp(option, 1, 4); }

int initialWrongsOption(bool change, int lazimolur, double typeDefault) {
    if (change && lazimolur == -1) return 5;
    if (change && lazimolur >= 1 && lazimolur <= 4) return lazimolur;
    // A default of 4 selects option 4; 0 or 2.5 matches no button from 1 to 4 and selects 5, where
    // wrongs take nothing.
    const int d = int(typeDefault);
    return double(d) == typeDefault && d >= 1 && d <= 4 ? d : 5;
}

int initialSubject(bool change, const QString& saat4) {
    // An empty or non-positive field gives 24, as does a new exam.
    const int s = int(kp::val(saat4));
    return change && s > 0 ? s : 24;
}

QString emptyExamNameText() { return QString::fromUtf8("Sınav Adını boş geçemezsiniz !"); }

kp::Status saveExam(bool isNew, const ExamEntry& e) {
    Context& c = ctx();
    // Checked before the list is looked up, so an empty name changes neither table nor context.
    if (kp::trim(e.name).isEmpty()) return kp::Status::error(emptyExamNameText());
    kp::Table* list = kp::ws().get(c._sinav);
    if (!list) return kp::Status::error(QString::fromUtf8("Sınav listesi açık değil."));
    std::vector<std::pair<QString, kp::Value>> values = {
        {u"lazimolur"_qs, kp::Value(lazimolurOfOption(e.option))},
        {u"sinavadi"_qs, kp::Value(e.name)},
        {u"tarih"_qs, kp::Value(e.date)},
        {u"aciklama"_qs, kp::Value(e.note)}};
    if (c.ak_sinav == 5) values.push_back({u"saat_4"_qs, kp::Value(kp::padLeft(QString::number(e.subject), 2))});
    if (isNew) {
        // The stem is tested against the folder of the list table itself, where stemTaken looks
        // for tables already named by it.
        const QString folder = QFileInfo(list->path()).path();
        const QString stem = freeExamStem(examStem(c.ak_sinav, kp::clock().now()), *list, folder);
        values.insert(values.begin(), {u"dosya"_qs, kp::Value(stem)});
        if (kp::Status s = list->append(values); !s) return s;
        // Set only after the append succeeded, so the context does not name an exam without a row.
        c.aktifdosya = stem;
    } else {
        // With no current row there is nothing to change: this counts as success, and no log entry
        // is made.
        if (list->eof()) return {};
        if (kp::Status s = list->replace(values); !s) return s;
    }
    const QString heading = c.sinsinbaslik;
    kp::Status log = isNew ? logSinavYeni(heading, e.name) : logSinavDegisiklik(heading, e.name);
    // Makes the exam list the selected table again, whatever the logging left selected.
    kp::ws().select(c._sinav);
    return log;
}

QString examDeleteQuestion(const QString& name, const QDate& date) {
    return name + u' ' + kp::dmy(date) + QString::fromUtf8(" silinecek,\n\n Emin misiniz ?");
}

QString undefinedTypeMessage(const QString& typeName, int tests, int scores) {
    // Names only what is missing: 0 tests and 3 score types mention the tests alone, and two gaps
    // are joined by " ve ".
    QStringList lacks;
    if (tests < 1) lacks << QStringLiteral("testleri (\"Test - Altders \")");
    if (scores < 1) lacks << QStringLiteral("puan türleri (\"Puan türleri ve ifadeler\")");
    return QStringLiteral("%1 sınav türü henüz tanımlanmamış: %2 yok. Sınav türü tanımlarından tanımlandıktan sonra "
                          "sınav listesi açılır.")
        .arg(typeName, lacks.join(QStringLiteral(" ve ")));
}

}  // namespace kc
