/*
 * Builds the structure of an exam type and moves it between an ExamModel and the shared context.
 * loadExamModel fills a model from the shipped definitions or from the exam-type table,
 * publishExamModel copies it into the context, and modelFromContext reads it back. r_atama chains
 * opening, loading and publishing for the active type. Publishing clears the real question counts,
 * so sorusayiBUL has to run after it, not before.
 */
#include "exams/reading/model.h"

#include <algorithm>

#include "exams/reading/examtypes.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc {
namespace {

const QString kBlank = QStringLiteral(" ");

QString nameOrBlank(const QString& s) {
    const QString t = kp::trim(s);
    return t.isEmpty() ? kBlank : t;
}

// Reads record `rec` of the exam-type table; a record that is not there reads as blank.
struct RowReader {
    kp::Table* t;
    // Each read moves the table to its own record, so reads may come in any order, but the table
    // is left wherever the last one went. A null table reads as blank throughout, which ends in
    // zero counts and curuk set.
    bool at(int rec) { return t && t->go(rec) && !t->eof(); }
    int n(int rec, const QString& f) { return at(rec) && t->hasField(f) ? int(t->n(f)) : 0; }
    double d(int rec, const QString& f) { return at(rec) && t->hasField(f) ? t->n(f) : 0; }
    QString c(int rec, const QString& f) { return at(rec) && t->hasField(f) ? t->c(f) : QString(); }
};

void loadBuiltin(ExamModel& m, const ShippedType& st) {
    m.maxtest = std::min(st.testCount(), 12);
    m.maxpuan = std::min(st.scoreCount(), 12);
    m.maxders = std::clamp(st.maxders, 0, 5);
    m.dogyan = st.dogyan;
    for (int t = 1; t <= m.maxtest; ++t) {
        // Tests and scores are looked up by level, so m.level must be set before this call. A test
        // without a definition keeps its blank names and zero counts.
        const ShippedTest* s = st.test(t, m.level);
        if (!s) continue;
        m.r_dersler(t, 6) = nameOrBlank(s->name);
        m.r_ssdbf(t, 6) = s->questions;
        m.r_konuno(t, 6) = s->group;
        for (size_t a = 0; a < s->subTests.size() && a < 5; ++a) {
            m.r_dersler(t, int(a) + 1) = nameOrBlank(s->subTests[a].name);
            m.r_ssdbf(t, int(a) + 1) = s->subTests[a].questions;
            m.r_konuno(t, int(a) + 1) = s->subTests[a].group;
        }
    }
    for (int p = 1; p <= m.maxpuan; ++p)
        if (const ShippedScore* s = st.score(p, m.level)) m.r_puanlar(p) = nameOrBlank(s->name);
}

void loadUser(ExamModel& m, kp::Table* table) {
    RowReader r{table};
    // A type uses one record per test from aktifyer for names and totals, and one per test from
    // sinifyer for the level's sub-test counts and groups. Test 3 is thus at top + 2 and sinifyer
    // + 2. Both starts must be set before this runs.
    const int top = m.aktifyer;
    // The counts are trusted as far as the arrays reach: a damaged row cannot address a 13th test.
    m.maxtest = std::clamp(r.n(top, u"testadet"_qs), 0, 12);
    m.maxpuan = std::clamp(r.n(top, u"puanadet"_qs), 0, 12);
    m.dogyan = r.d(top, u"dogyan"_qs);
    m.curuk = m.maxtest < 1 || m.maxpuan < 1;
    m.maxders = 0;
    for (int t = 1; t <= m.maxtest; ++t) {
        const int rec = top + t - 1;
        for (int a = 1; a <= 5; ++a) {
            const QString name = r.c(rec, u"alttest"_qs + QString::number(a));
            m.r_dersler(t, a) = nameOrBlank(name);
            // maxders is the highest column in use, not the number of names: names in columns 1
            // and 3 give 3.
            if (!kp::trim(name).isEmpty()) m.maxders = std::max(m.maxders, a);
        }
        m.r_dersler(t, 6) = nameOrBlank(r.c(rec, u"anatest"_qs));
        m.r_ssdbf(t, 6) = std::clamp(r.n(rec, u"soruadet"_qs), 0, kMaxQuestions);
    }
    for (int p = 1; p <= m.maxpuan; ++p) m.r_puanlar(p) = nameOrBlank(r.c(top + p - 1, u"puanturu"_qs));
    for (int t = 1; t <= m.maxtest; ++t) {
        const int rec = m.sinifyer + t - 1;
        for (int a = 1; a <= 5; ++a) {
            const QString k = QString::number(a);
            m.r_ssdbf(t, a) = std::max(0, r.n(rec, u"dbfss"_qs + k));
            // Only the first two characters carry the group number: "07 x" gives 7, and text that
            // is no number gives 0.
            m.r_konuno(t, a) = kp::trim(r.c(rec, u"dbfkn"_qs + k).left(2)).toInt();
        }
        m.r_konuno(t, 6) = kp::trim(r.c(rec, u"dbfkn0"_qs).left(2)).toInt();
    }
}

}  // namespace

ExamModel::ExamModel() {
    r_dersler.fill(kBlank);
    r_puanlar.fill(kBlank);
}

bool isBuiltinExamType(int type) {
    const ShippedType* st = shippedType(type);
    return st && st->builtin;
}

int ExamModel::subTestOf(int t, int x) const {
    int end = 0;
    for (int a = 1; a <= 5; ++a) {
        // end is the last question of sub-test a. With counts 5 and 3, question 6 is past 5 but
        // within 8 and belongs to sub-test 2. A count of 0 leaves end unchanged, so that sub-test
        // owns nothing.
        end += r_ssdbf.value(t, a);
        if (x <= end) return a;
    }
    return 0;
}

ExamModel loadExamModel(int type, int level, kp::Table* snvtur) {
    ExamModel m;
    m.type = type;
    m.level = level;
    // The block starts are set for built-in types as well, and loadUser depends on them.
    m.aktifyer = typeBlockStart(type);
    m.sinifyer = levelBlockStart(type, level);
    if (const ShippedType* st = shippedType(type); st && st->builtin) loadBuiltin(m, *st);
    else loadUser(m, snvtur);
    return m;
}

ExamModel modelFromContext() {
    const Context& c = ctx();
    ExamModel m;
    m.type = c.ak_sinav;
    m.level = c.ak_sinif;
    // The counts are held to the array sizes again, since the context values can be changed by
    // other code after a load.
    m.maxtest = std::clamp(c.maxtest, 0, 12);
    m.maxders = std::clamp(c.maxders, 0, 5);
    m.maxpuan = std::clamp(c.maxpuan, 0, 12);
    m.dogyan = c._dogyan;
    m.curuk = c.curuk;
    m.aktifyer = c.aktifyer;
    m.sinifyer = c.sinifyer;
    m.r_dersler = c.r_dersler;
    m.r_konuno = c.r_konuno;
    m.r_ssdbf = c.r_ssdbf;
    m.r_puanlar = c.r_puanlar;
    return m;
}

void publishExamModel(const ExamModel& m) {
    Context& c = ctx();
    c.maxtest = m.maxtest;
    c.maxders = m.maxders;
    c.maxpuan = m.maxpuan;
    c._dogyan = m.dogyan;
    c.curuk = m.curuk;
    c.aktifyer = m.aktifyer;
    c.sinifyer = m.sinifyer;
    c.r_dersler = m.r_dersler;
    c.r_konuno = m.r_konuno;
    c.r_ssdbf = m.r_ssdbf;
    c.r_ssgercek.fill(0);
    c.r_puanlar = m.r_puanlar;
    c.ifadeo = QStringLiteral("Şube");
    c.ifadeb = QStringLiteral("Alan");
    c.ifades = QStringLiteral("Sınıf");
    c.varyoko = c.varyokb = c.varyoks = false;
}

kp::Status r_atama() {
    auto table = openSnvtur();
    // Returning here leaves the previously published model in the context untouched.
    if (!table) return table.status();
    publishExamModel(loadExamModel(ctx().ak_sinav, ctx().ak_sinif, table.value()));
    return {};
}

}  // namespace kc
