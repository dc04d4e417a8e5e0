#pragma once
// The year folder of 2014 with the session tables open, the clock on Sunday 13/03/2016 (the week
// shown is that of Monday 14/03/2016), and helpers that add session and timetable rows.
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sessions/booking/week.h"

namespace kt {

using Fields = std::vector<std::pair<QString, kp::Value>>;

class BookingTest : public YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 3, 13), QTime(10, 0));
        for (const char* name : {"birebir", "birebir_s", "ogrenci"})
            ASSERT_TRUE(kc::dosyaac(QString::fromUtf8(name), kc::YearFolder).ok()) << name;
        kp::Table& o = table("ogrenci");
        o.goTop();
        if (!o.eof() && kp::trim(o.c("adisoyadi")).isEmpty()) {
            ASSERT_TRUE(o.deleteRecord().ok());
        }
    }
    static kp::Table& table(const char* alias) { return kp::ws()[QString::fromUtf8(alias)]; }
    static QDate monday() { return QDate(2016, 3, 14); }
    static QDate day(int d) { return monday().addDays(d - 1); }

    // A session row of `teacher` with `student` on weekday d of the week shown, hour h.
    static int session(const QString& teacher, const QString& student, int d, int h, Fields more = {}) {
        Fields f = {{"derstar", kp::Value(day(d))}, {"ogretmen", kp::Value(teacher)},
                    {"ogrenci", kp::Value(student)}, {"saat1", kp::Value(h)}, {"derstur", kp::Value(1)}};
        f.insert(f.end(), more.begin(), more.end());
        EXPECT_TRUE(table("birebir").append(f).ok());
        return table("birebir").recno();
    }
    // A timetable row of cell N (teacher, class).
    static void timetable(const QString& teacher, const QString& cls, int n) {
        EXPECT_TRUE(table("birebir_s")
                        .append({{"ogretmen", kp::Value(teacher)}, {"sinif", kp::Value(cls)},
                                 {"rezerv1", kp::Value(QStringLiteral("Command%1").arg(n))}})
                        .ok());
    }
    static int student(const QString& name, Fields more = {}) {
        Fields f = {{"adisoyadi", kp::Value(name)}, {"sinif", kp::Value("10-A")}, {"seviye", kp::Value(10)},
                    {"no", kp::Value("101")}};
        f.insert(f.end(), more.begin(), more.end());
        EXPECT_TRUE(table("ogrenci").append(f).ok());
        return table("ogrenci").recno();
    }
    // The week of `teacher` and `student` as the grid paints it from the tables.
    static kc::booking::BookingWeek week(const QString& teacher, const QString& student,
                                         const kc::booking::PenaltyWindow& penalty = {},
                                         const QString& cls = QStringLiteral("10-A")) {
        return kc::booking::weekFor(table("birebir"), table("birebir_s"), monday(), teacher, student, cls, penalty);
    }
};

}  // namespace kt
