#pragma once
// Two screening exams (type 5: one test of 100 questions, one score) of level 12 with results, ticked in their exam list, and a register of three
// students of level 12 and one of level 11, for the multi-exam reports.
#include <QDir>

#include "core/catalogue.h"
#include "core/pool.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kt {

class MultiExamTest : public ExamFolderTest {
protected:
    using Row = std::vector<std::pair<QString, kp::Value>>;

    void SetUp() override {
        ExamFolderTest::SetUp();
        kc::ctx().hyetki.fill(3);
        setType(5, 12);
        ASSERT_TRUE(QDir().mkpath(path("2014/sin12")));
        ASSERT_TRUE(kc::dosyaac("ogrenci", 1));
        kp::Table& reg = kp::ws()["ogrenci"];
        const struct { const char *no, *name, *okul, *sinif; int level; } students[] = {
            {"12", "ZEYNEP ÖZ", "01", "12-A", 12},
            {"7", "AHMET YILMAZ", "01", "12-AB", 12},
            {"30", "ÇAĞLA DEMİR", "02", "12-A", 13},
            {"5", "BURAK ŞEN", "01", "11-C", 11},
        };
        for (const auto& s : students)
            ASSERT_TRUE(reg.append({{"no", s.no}, {"adisoyadi", QString::fromUtf8(s.name)}, {"okul", s.okul},
                                    {"sinif", s.sinif}, {"seviye", s.level}}));
        // The exam list's own pool, as the exam list builds it when it opens.
        ASSERT_TRUE(kc::OGRENCI2(1));
        ASSERT_TRUE(kc::sinavdosyaac());
        // The older exam first in the file: the list's date order puts the newer one first.
        exam("5_11_0101", "MART", QDate(2014, 3, 1), QString(100, 'A'), {
            {{"isim", "ZEYNEP ÖZ"}, {"sinif", "12-A"}, {"testd10", 20}, {"testy10", 8}, {"puan10", 250.5}},
            {{"isim", "AHMET YILMAZ"}, {"sinif", "12-AB"}, {"testd10", 30}, {"testy10", 4}, {"puan10", 320}},
        });
        exam("5_14_0202", "NİSAN \"A\"", QDate(2014, 4, 1), QString(30, 'B') + QString(70, '-'), {
            {{"isim", "ZEYNEP ÖZ"}, {"sinif", "12-A-SAYISAL-2"}, {"testd10", 25}, {"testy10", 2}, {"puan10", 300},
             {"resimyer", QString("fotograflar/") + QString(40, 'x') + ".jpg"}},
            {{"isim", "YABANCI KİŞİ"}, {"sinif", "12-Z"}, {"testd10", 5}, {"testy10", 5}, {"puan10", 90}},
        });
        ASSERT_TRUE(kp::ws().select(kc::ctx()._sinav));
        list().goTop();
    }
    kp::Table& list() { return kp::ws()[kc::ctx()._sinav]; }

    // An exam of the list with its booklet-A key of test 1 and its results rows, ticked.
    void exam(const QString& stem, const QString& name, const QDate& date, const QString& key, const std::vector<Row>& rows) {
        kp::Table& l = list();
        ASSERT_TRUE(l.append({{"secim", 1}, {"sinavadi", name}, {"dosya", stem}, {"tarih", date}, {"katilim", int(rows.size())},
                              {"aciklama", "deneme"}, {"test1a", key}}));
        kc::publishCurrentExam(l);
        ASSERT_TRUE(kc::dosyalariac());
        kp::Table& results = kp::ws()[kc::ctx().sele1];
        for (const Row& r : rows) ASSERT_TRUE(results.append(r));
        kp::ws().close(kc::ctx().sele1);
        kp::ws().close(kc::ctx().sele2);
    }
};

}  // namespace kt
