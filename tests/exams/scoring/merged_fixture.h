/*
 * Prepares the folder and the .dbf tables that the merged exam tests run on. SetUp must finish
 * first: it makes the 2014/sin12 folder that sourceTable and examList write into, and it opens the
 * table that list() returns. The stem ties the two writers together, since examList stores it in
 * the field dosya and sourceTable builds the file name from it, so a merge can go from a listed
 * exam to its results.
 */
#pragma once
// A program folder with level 12 of the year 2014, the merged exam list open, and helpers that
// write source results tables and exam lists.
#include <QDir>

#include "exams/reading/exam_fixture.h"
#include "exams/reading/examtables.h"
#include "platform/table.h"

namespace kt {

class MergedExamTest : public ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        kc::ctx().hyetki.fill(3);
        setType(99, 12);
        ASSERT_TRUE(QDir().mkpath(path("2014/sin12")));
        ASSERT_TRUE(kc::sinavdosyaLYS());
    }
    // Looks the alias up on each call, so the result follows ctx()._sinav when another level's
    // list is opened.
    kp::Table& list() { return kp::ws()[kc::ctx()._sinav]; }

    // A source results table sinav_<stem> with `tests` tests.
    void sourceTable(const QString& stem, int tests, const std::vector<std::vector<kp::Value>>& rows) {
        kp::Schema s = {{"isim", 'C', 25, 0}, {"ogno", 'C', 10, 0}, {"sinif", 'C', 12, 0}, {"bolum", 'C', 5, 0},
                        {"kimlikno", 'C', 11, 0}, {"oobp", 'N', 7, 3}, {"i", 'L', 1, 0}};
        for (int t = 1; t <= tests; ++t) {
            // The trailing 0 is part of the field name: test 2 has its rights in testd20 and its
            // wrongs in testy20.
            s.push_back({QString("testd%1").arg(t) + "0", 'N', 3, 0});
            s.push_back({QString("testy%1").arg(t) + "0", 'N', 3, 0});
        }
        for (int p = 1; p <= 6; ++p) s.push_back({QString("puan%1").arg(p) + "0", 'N', 8, 3});
        auto t = kp::Table::create(path("2014/sin12/sinav_" + stem + ".dbf"), s, kp::OpenMode::Shared);
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        for (const auto& r : rows) {
            // A row starts with name, class, matched flag and diploma points. These four are read
            // without a size check, so each row needs them.
            std::vector<std::pair<QString, kp::Value>> v = {{"isim", r[0]}, {"sinif", r[1]}, {"i", r[2]}, {"oobp", r[3]}, {"bolum", "FEN"}};
            for (size_t k = 4; k < r.size(); ++k) {
                // Values from index 4 on are pairs of rights and wrongs. Index 6 gives (6 - 4) / 2
                // + 1 = 2 and is even, so it goes to testd20; index 7 also gives 2 and goes to
                // testy20. A row must not hold more pairs than `tests`.
                const int t = int(k - 4) / 2 + 1;
                v.push_back({QString(k % 2 == 0 ? "testd%1" : "testy%1").arg(t) + "0", r[k]});
            }
            ASSERT_TRUE(t.value()->append(v));
        }
    }
    // An exam list of `type` holding one exam with booklet-A keys.
    void examList(int type, const QString& stem, const QStringList& keys, const QString& name = "X", int katilim = 0) {
        kp::Schema s = {{"sinavadi", 'C', 12, 0}, {"tarih", 'D', 8, 0}, {"aciklama", 'C', 40, 0},
                        {"katilim", 'N', 5, 0}, {"dosya", 'C', 15, 0}};
        // The number of keys decides how many key fields the table gets, test1a onwards.
        for (int k = 1; k <= keys.size(); ++k) s.push_back({QString("test%1a").arg(k), 'C', 40, 0});
        auto t = kp::Table::create(path(QString("2014/sin12/s_i_n_a_v_%1.dbf").arg(type)), s, kp::OpenMode::Shared);
        ASSERT_TRUE(t.ok());
        std::vector<std::pair<QString, kp::Value>> v = {{"sinavadi", name}, {"dosya", stem},
                                                                   {"tarih", QDate(2016, 3, 1)}, {"katilim", katilim}};
        for (int k = 1; k <= keys.size(); ++k) v.push_back({QString("test%1a").arg(k), keys[k - 1]});
        ASSERT_TRUE(t.value()->append(v));
    }
};

}  // namespace kt
