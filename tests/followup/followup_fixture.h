#pragma once
// The year folder of 2014 with the tables of attendance by lesson open: students, the weekly
// timetable, sessions and devam5; the administrator logged in. The clock stands on Saturday
// 21/12/2013, so the week shown begins on Monday 16/12/2013.
#include <QDate>
#include <QTest>
#include <QWidget>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kt {

using Fields = std::vector<std::pair<QString, kp::Value>>;

// Typed key by key; letters outside ASCII come as the text of an unnamed key.
inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) QTest::keyClick(w, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Opens the tables of attendance by lesson, empty (the seeded blank rows of new tables are not
// data of these tests).
inline void openAttendanceTables() {
    for (const char* t : {"ogrenci", "birebir_s", "birebir", "devam5"}) {
        ASSERT_TRUE(kc::dosyaac(QString::fromLatin1(t), kc::YearFolder).ok()) << t;
        kp::Table& x = kp::ws()[QString::fromLatin1(t)];
        for (x.goTop(); !x.eof(); x.skip()) ASSERT_TRUE(x.deleteRecord().ok());
    }
}

class FollowupTest : public YearFolderTest {
public:
    void SetUp() override {
        YearFolderTest::SetUp();
        kc::ctx().superyetki = true;
        openAttendanceTables();
    }

    static kp::Table& table(const QString& alias) { return kp::ws()[alias]; }
    static QDate monday() { return QDate(2013, 12, 16); }

    static int addStudent(const QString& name, const QString& no, const QString& sinif, const Fields& more = {}) {
        Fields f = {{"adisoyadi", kp::Value(name)}, {"no", kp::Value(no)}, {"sinif", kp::Value(sinif)}};
        f.insert(f.end(), more.begin(), more.end());
        kp::Table& o = table("ogrenci");
        EXPECT_TRUE(o.append(f).ok());
        return o.recno();
    }
    // A one-to-one session of `student` on `date` at lesson hour `hour`.
    static int addSession(const QString& student, const QString& teacher, const QDate& date, int hour,
                          const QString& subject, int derstur = 1) {
        kp::Table& b = table("birebir");
        EXPECT_TRUE(b.append({{"derstar", kp::Value(date)}, {"ogrenci", kp::Value(student)},
                              {"ogretmen", kp::Value(teacher)}, {"saat1", kp::Value(hour)},
                              {"ders", kp::Value(subject)}, {"sonuc", kp::Value(derstur < 9)},
                              {"derstur", kp::Value(derstur)}})
                        .ok());
        return b.recno();
    }
    // A standing lesson of the weekly timetable in cell `cell` ("Command" + the cell number).
    static void addLesson(const QString& sinif, const QString& teacher, const QString& subject, const QString& cell) {
        EXPECT_TRUE(table("birebir_s")
                        .append({{"sinif", kp::Value(sinif)}, {"ogretmen", kp::Value(teacher)},
                                 {"ders", kp::Value(subject)}, {"rezerv1", kp::Value(cell)}})
                        .ok());
    }
    // A devam5 row with the given cells ("D1" for hour h, ...).
    static int addMarks(const QString& name, const QString& sinif, const QDate& date,
                        const std::vector<std::pair<int, QString>>& cells, const QString& answer = {}) {
        Fields f = {{"adisoyadi", kp::Value(name)}, {"sinif", kp::Value(sinif)}, {"derstar", kp::Value(date)},
                    {"smsid1", kp::Value(answer)}};
        for (const auto& [h, v] : cells) f.push_back({QStringLiteral("dv%1").arg(h), kp::Value(v)});
        kp::Table& d = table("devam5");
        EXPECT_TRUE(d.append(f).ok());
        return d.recno();
    }
    // The live devam5 rows of `name`.
    static std::vector<int> rowsOf(const QString& name) {
        std::vector<int> out;
        kp::Table& d = table("devam5");
        d.setFilter({});
        for (d.goTop(); !d.eof(); d.skip())
            if (kp::trim(d.c("adisoyadi")) == name) out.push_back(d.recno());
        return out;
    }
    static QString cellOf(int row, const QString& field) {
        kp::Table& d = table("devam5");
        EXPECT_TRUE(d.go(row));
        return d.c(field);
    }
    static bool held(int session) {
        kp::Table& b = table("birebir");
        EXPECT_TRUE(b.go(session));
        return b.l("sonuc");
    }
};

}  // namespace kt
