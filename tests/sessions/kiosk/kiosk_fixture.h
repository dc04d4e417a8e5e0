/*
 * Builds the state a kiosk test starts from: SetUp opens the student, teacher and class tables of
 * the year folder and the settings table of the data folder, and the add helpers append rows to
 * the first three. These helpers, codeOf and the tests work on the same workspace tables, so an
 * append or go moves the record pointer for all of them. Settings rows take another path: each row
 * helper opens SettingsTable anew. TearDown resets the random source, so that a ScriptedRandom
 * installed by one test is not left for the next.
 */
#pragma once
// A year folder with students and teachers holding kiosk codes, and a random source that gives
// the numbers it is told.
#include <QDir>
#include <QTest>
#include <QWidget>
#include <deque>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "core/settings.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kt {

// Gives the queued numbers in order, then counts up from the last one.
class ScriptedRandom final : public kc::RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> next) : next_(std::move(next)) {}
    // last_ keeps the number before the modulo, and counting goes on from there: with 7 queued,
    // below(5) gives 2 and the next call gives 8 % 5 = 3. n must not be 0.
    int below(int n) override {
        ++calls;
        if (!next_.empty()) {
            last_ = next_.front();
            next_.pop_front();
        } else {
            ++last_;
        }
        return last_ % n;
    }
    int calls = 0;

private:
    std::deque<int> next_;
    int last_ = 0;
};

class KioskTest : public YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        kc::ctx().superyetki = true;
        kc::ctx().cikissifre = 555000;
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        ASSERT_TRUE(kc::dosyaac("ogretmen", kc::YearFolder));
        ASSERT_TRUE(kc::dosyaac("sinif", kc::YearFolder));
        ASSERT_TRUE(kc::dosyaac("sabitler", kc::DataFolder));
    }
    void TearDown() override {
        kc::setRandomSource(nullptr);
        YearFolderTest::TearDown();
    }
    kp::Table& students() { return kp::ws()["ogrenci"]; }
    kp::Table& teachers() { return kp::ws()["ogretmen"]; }
    // The row number is read straight after the append, before anything else can move the pointer.
    int addStudent(const QString& name, const QString& code = {}, const QString& sinif = {},
                   const QString& no = {}, const QString& card = {}) {
        EXPECT_TRUE(students().append({{"adisoyadi", name}, {"ogrpk", code}, {"sinif", sinif}, {"no", no},
                                       {"resimyer", card}}));
        return students().recno();
    }
    int addTeacher(const QString& name, const QString& gorev, const QString& brans = {}) {
        EXPECT_TRUE(teachers().append({{"adisoyadi", name}, {"gorev", gorev}, {"brans", brans}}));
        return teachers().recno();
    }
    void addClass(const QString& name) {
        kp::Table& s = kp::ws()["sinif"];
        EXPECT_TRUE(s.append({{"sinifadi", name}}));
    }
    // Leaves the student table on recno.
    QString codeOf(int recno) {
        students().go(recno);
        return kp::trim(students().c("ogrpk"));
    }
    // The settings row as stored.
    int rowN(int n) {
        auto s = kc::SettingsTable::open();
        EXPECT_TRUE(s);
        return s ? s->whole(n) : -1;
    }
    QString rowD(int n) {
        auto s = kc::SettingsTable::open();
        EXPECT_TRUE(s);
        return s ? s->d(n) : QString();
    }
    void setRow(int n, const QString& d) {
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->setD(n, d));
    }
    void setRowN(int n, double v) {
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->setN(n, v));
    }
    // A picture of a form at 1024x768, kept by kt::saveScreenshot.
    void picture(QWidget& f, const QString& name) {
        f.show();
        EXPECT_LE(f.width(), 1024);
        EXPECT_LE(f.height(), 768);
        EXPECT_TRUE(kt::saveScreenshot(f.grab(), QStringLiteral("kurum_%1").arg(name)));
    }
};

}  // namespace kt
