/*
 * Holds the rules for the survey list and for each survey's own tables, without any user
 * interface. The functions work on the current record of the shared survey table, so a caller
 * positions it first. A survey's code, made once when its row is appended, is turned into the two
 * table names wherever those tables are opened or counted. Failures come back as a Status for the
 * caller to show.
 */
#include "surveys/surveys.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/pool.h"
#include "platform/fieldinput.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::surveys {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kList = QStringLiteral("a_n_k_e_t");
constexpr int kTextWidth = 30;      // ankettur1, ankettur2
constexpr int kMostRespondents = 9999;  // katilim N4
}  // namespace

kp::Table& surveyList() { return kp::ws()[kList]; }

kp::Status openSurveyList() {
    if (kp::Status s = OGRENCI2(0); !s) return s;
    if (kp::Status s = dosyaac(QStringLiteral("anket"), DataFolder); !s) return s;
    if (kp::Status s = dosyaac(kList, YearFolder); !s) return s;
    surveyList().goTop();
    return {};
}

// A code made here from a four-digit year has at least seven characters, such as "1120161" for
// 1/1/2016, row 1, so it passes the kMinimumCode check.
QString fileCode(const QDate& stored, int recno) {
    return QString::number(stored.day()) + QString::number(stored.month()) + QString::number(stored.year()) +
           QString::number(recno);
}

QString answersTableName(const QString& code) { return QStringLiteral("a1o_") + kp::trim(code); }
QString questionTableName(const QString& code) { return QStringLiteral("a1k_") + kp::trim(code); }

SurveyHeader currentSurvey() {
    SurveyHeader h;
    const kp::Table& t = surveyList();
    if (t.eof()) return h;
    h.date = t.d("tarih");
    h.name = t.s("ankettur1");
    h.note = t.s("ankettur2");
    h.code = kp::trim(t.c("anketdosya"));
    return h;
}

bool hasCode(const SurveyHeader& s) { return !s.code.isEmpty(); }

void setSurveyContext() {
    Context& x = ctx();
    const kp::Table& t = surveyList();
    if (t.eof()) {
        x.aktifsinyer = 0;
        x.aktifdosya.clear();
        x.aktifsinav.clear();
        x.aktiftar = QDate();
        x.aktifacik.clear();
        return;
    }
    const SurveyHeader h = currentSurvey();
    x.aktifsinyer = t.recno();
    x.aktifdosya = h.code;
    x.aktifsinav = kp::trim(h.name);
    x.aktiftar = h.date;
    x.aktifacik = kp::trim(h.note);
}

kp::Status saveSurvey(bool isNew, const SurveyHeader& e) {
    if (!e.date.isValid())
        return kp::Status::error(u8("Anket Tarihi hatalı; tarihi gg/aa/yyyy biçiminde giriniz."));
    // A name or description is stored as typed or refused, before anything is written.
    for (const QString& text : {e.name, e.note})
        if (kp::rtrim(text).size() > kTextWidth) return kp::Status::error(kp::textRefusal(text, kTextWidth));
    kp::Table& t = surveyList();
    if (isNew) {
        // The row is appended before the code is made because the code contains its record number.
        if (kp::Status s = t.append(); !s) return s;
        const QString code = fileCode(kp::clock().today(), t.recno());
        // When the code cannot be stored the new row is deleted again, to avoid leaving a survey
        // without a code; the first error is the one reported.
        if (kp::Status s = t.replace("anketdosya", code); !s) {
            (void)t.deleteRecord();
            return s;
        }
    } else if (t.eof()) {
        return kp::Status::error(u8("Değiştirilecek anket seçili değil."));
    }
    return t.replace({{"tarih", e.date},
                      {"ankettur1", e.name},
                      {"ankettur2", e.note}});
}

QString deleteQuestion(const SurveyHeader& s) {
    return kp::trim(s.name) + u' ' + (s.date.isValid() ? kp::dmy(s.date) : QString()) + u8(" silinecek,\n\n Emin misiniz ?");
}

kp::Status deleteCurrentSurvey() {
    kp::Table& t = surveyList();
    if (t.eof()) return {};
    if (kp::Status s = t.deleteRecord(); !s) return s;
    // Steps off the deleted row; after the last row the list goes to its first one, and an emptied
    // list stays at EOF.
    t.skip();
    if (t.eof()) t.goTop();
    return {};
}

kp::Status openSurveyTables(const QString& code) {
    const QString c = kp::trim(code);
    if (c.size() < kMinimumCode) return kp::Status::error(u8("Anketin ilgili dosyası tanımlı değil."));
    Context& x = ctx();
    x.aktifdosya = c;
    // The names are lower-cased because the survey screen looks its tables up by lower-case alias.
    x.sele1 = answersTableName(c).toLower();
    x.sele2 = questionTableName(c).toLower();
    if (kp::Status s = dosyaac(x.sele1, YearFolder); !s) return s;
    if (kp::Status s = dosyaac(x.sele2, YearFolder); !s) return s;
    kp::ws()[x.sele2].goTop();
    return {};
}

int respondentCount(const QString& code) {
    const QString c = kp::trim(code);
    if (c.isEmpty()) return 0;
    const QString path = tablePath(answersTableName(c).toLower(), YearFolder);
    if (path.isEmpty() || !kp::Table::exists(path)) return 0;
    // The file is opened on its own, outside the workspace, so counting neither selects a table
    // nor moves the record of one already open.
    auto t = kp::Table::open(path, kp::OpenMode::Shared);
    if (!t) return -1;  // held by another PC's maintenance: not known now
    const int n = t.value()->count();
    t.value()->close();
    return n;
}

kp::Status storeParticipation() {
    kp::Table& t = surveyList();
    if (t.eof()) return {};
    const int counted = respondentCount(t.c("anketdosya"));
    if (counted < 0) return {};
    // A count of 12000 is stored as 9999. The comparison below uses the capped number, so such a
    // row is not written again each time.
    const int n = std::min(counted, kMostRespondents);
    if (qRound(t.n("katilim")) == n) return {};
    return t.replace("katilim", n);
}

}  // namespace kc::surveys
