#pragma once
// Students in three class groups (and a row without a name), helpers that tick students by name in
// the selector's cursors and hand them over in `maden`, and a QTest click on a list row.
#include <QAbstractItemView>
#include <QTest>

#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/selector.h"
#include "students_fixture.h"

namespace kt {

class SelectionTest : public StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        kc::ctx().hyetki.fill(3);
        using kp::Value;
        ali = addStudent(QStringLiteral("ALİ VELİ"), {{"no", Value("12")}, {"okul", Value("001")}, {"sinif", Value("9-A")},
                                                      {"ogrtel1", Value("2124440000")}, {"ogrtel2", Value("5321112233")},
                                                      {"velitel2", Value("5334445566")}, {"veliadi", Value("HASAN VELİ")},
                                                      {"gelokul2", Value(QStringLiteral("ATATÜRK LİSESİ"))}, {"cins", Value("ERKEK")}});
        addStudent(QStringLiteral("ÇAĞLA ÖZ"), {{"no", Value("5")}, {"okul", Value("001")}, {"sinif", Value("9-A")}});
        addStudent(QStringLiteral("BURAK SU"), {{"no", Value("105")}, {"okul", Value("002")}, {"sinif", Value("9-B")}});
        addStudent(QStringLiteral("DENİZ AK"), {{"no", Value("3")}, {"okul", Value("001")}, {"sinif", Value("10-A")}});
        addStudent(QStringLiteral("EMRE TAŞ"), {{"no", Value("8")}, {"okul", Value("001")}, {"sinif", Value("10-A")}});
        EXPECT_TRUE(table().append({{"okul", Value("001")}, {"sinif", Value("9-A")}}).ok());  // no name
    }
    void TearDown() override {
        kc::students::closeSelector();
        StudentsTest::TearDown();
    }
    static kp::Table& cur(const char* alias) { return kp::ws()[QString::fromLatin1(alias)]; }
    // The ogrencim record of a student.
    static int studentRec(const QString& name) {
        kp::Table& s = cur("ogrencim");
        for (s.goTop(); !s.eof(); s.skip())
            if (kp::trim(s.c("adisoyadi")) == name) return s.recno();
        return 0;
    }
    static void tick(const QStringList& names) {
        for (const QString& n : names) kc::students::setTick(studentRec(n), true);
    }
    // The selector opened, these students ticked and handed over in maden.
    static void handOver(const QStringList& names) {
        ASSERT_TRUE(kc::students::openSelector().ok());
        tick(names);
        kc::students::buildStudentMaden();
    }
    // The per-group ticked counts, "grup=count" in group order.
    static QStringList counts() {
        QStringList out;
        kp::Table& g = cur("sinifm");
        for (g.goTop(); !g.eof(); g.skip())
            out << kp::trim(g.c("grup")) + "=" + QString::number(int(g.n("mesajli")));
        return out;
    }
    static QStringList names(const char* alias, const char* field = "adisoyadi") {
        QStringList out;
        kp::Table& t = cur(alias);
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c(field));
        return out;
    }
    static void clickRow(QAbstractItemView* v, int row, int column) {
        const QRect r = v->visualRect(v->model()->index(row, column));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    int ali = 0;
};

}  // namespace kt
