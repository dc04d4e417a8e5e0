#pragma once
// The year folder of 2014 with the register's tables open on the registered students, a branch
// "001 MERKEZ", and helpers that add students and accounting rows.
#include <QTest>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/register.h"

namespace kt {

// Typed key by key; letters outside ASCII (ş, ö) come as the text of an unnamed key.
inline void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) QTest::keyClick(w, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

using Fields = std::vector<std::pair<QString, kp::Value>>;

class StudentsTest : public YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        kc::ctx().ogrdosya = QStringLiteral("ogrenci");
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("dershane"), kc::DataFolder).ok());
        kp::Table& d = kp::ws()[QStringLiteral("dershane")];
        d.goTop();
        ASSERT_TRUE(d.replace({{"d_kod", kp::Value("001")}, {"d_ad", kp::Value("MERKEZ")},
                               {"bilgi2", kp::Value(QStringLiteral("Ayşe Müdür"))}})
                        .ok());
        ASSERT_TRUE(d.append({{"d_kod", kp::Value("002")}, {"d_ad", kp::Value(QStringLiteral("ŞİŞLİ"))}}).ok());
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("sinif"), kc::YearFolder).ok());
        kp::Table& s = kp::ws()[QStringLiteral("sinif")];
        s.goTop();
        ASSERT_TRUE(s.replace(classRow("9-A", "001", "SAY", 9)).ok());
        for (const auto& r : {classRow("9-AB", "001", "SAY", 9), classRow("9-B", "002", "EA", 9),
                              classRow("10-A", "001", "SAY", 10)})
            ASSERT_TRUE(s.append(r).ok());
        ASSERT_TRUE(kc::students::openRegister().ok());
        // The seeded blank row of the new table is not a student of these tests.
        kp::Table& o = table();
        o.goTop();
        if (!o.eof() && kp::trim(o.c("adisoyadi")).isEmpty()) {
            ASSERT_TRUE(o.deleteRecord().ok());
        }
        o.goTop();
    }
    static Fields classRow(const char* name, const char* branch, const char* stream, int level) {
        return {{"sinifadi", kp::Value(name)}, {"d_kod", kp::Value(branch)},
                {"bolum", kp::Value(stream)}, {"seviye", kp::Value(level)}};
    }
    kp::Table& table(const QString& alias = QStringLiteral("ogrenci")) { return kp::ws()[alias]; }
    // Appends a student named `name` (split into first name and surname at the last blank).
    int addStudent(const QString& name, Fields more = {}, const QString& alias = QStringLiteral("ogrenci")) {
        kp::Table& t = table(alias);
        const int blank = name.lastIndexOf(u' ');
        Fields f = {{"adisoyadi", kp::Value(name)}, {"ograd", kp::Value(name.left(blank))},
                    {"ogrsoy", kp::Value(name.mid(blank + 1))}};
        f.insert(f.end(), more.begin(), more.end());
        EXPECT_TRUE(t.append(f).ok());
        return t.recno();
    }
    // The trimmed names of the rows the table shows, in its order.
    QStringList shown(const QString& alias = QStringLiteral("ogrenci")) {
        QStringList out;
        kp::Table& t = table(alias);
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c("adisoyadi"));
        return out;
    }
};

}  // namespace kt
