#pragma once
// The homework table odev5 (and the teachers) of the year folder, empty, on top of the
// attendance fixture; rows added in the order the tests give them.
#include "followup_fixture.h"

namespace kt {

struct Homework {
    QString student;
    QString teacher = QStringLiteral("Ali Öz");
    QString subject = QStringLiteral("MATEMATİK");
    QString topic;
    QString note;  // aciklama
    QDate given = QDate(2013, 12, 16);
    int days = 7;
    QString sinif = QStringLiteral("9-A");
};

class HomeworkTest : public FollowupTest {
public:
    void SetUp() override {
        FollowupTest::SetUp();
        for (const char* t : {"ogretmen", "odev5"}) {
            ASSERT_TRUE(kc::dosyaac(QString::fromLatin1(t), kc::YearFolder).ok()) << t;
            kp::Table& x = kp::ws()[QString::fromLatin1(t)];
            for (x.goTop(); !x.eof(); x.skip()) ASSERT_TRUE(x.deleteRecord().ok());
        }
    }
    static kp::Table& odev5() { return table("odev5"); }
    static int addHomework(const Homework& h, const Fields& more = {}) {
        Fields f = {{"ogrenci", kp::Value(h.student)}, {"ogretmen", kp::Value(h.teacher)},
                    {"ders", kp::Value(h.subject)},    {"konu", kp::Value(h.topic)},
                    {"aciklama", kp::Value(h.note)},   {"odevtar", kp::Value(h.given)},
                    {"sure_gun", kp::Value(h.days)},   {"sinif", kp::Value(h.sinif)},
                    {"secim", kp::Value(0)}};
        f.insert(f.end(), more.begin(), more.end());
        EXPECT_TRUE(odev5().append(f).ok());
        return odev5().recno();
    }
    static QString field(int rec, const QString& f) {
        EXPECT_TRUE(odev5().go(rec));
        return odev5().c(f);
    }
    // The trimmed `field` of every row of the workspace cursor `alias`.
    static QStringList column(const QString& alias, const QString& f) {
        QStringList out;
        kp::Table& t = table(alias);
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c(f));
        return out;
    }
};

}  // namespace kt
