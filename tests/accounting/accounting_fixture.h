#pragma once
// The year folder of 2014 with the student register open, one student "Ali Veli" and the
// accounting entry program's tables open; helpers for account and payment rows.
#include <QProcess>

#include "accounting/account.h"
#include "core/activitylog.h"
#include "core/context.h"
#include "students/students_fixture.h"

namespace kt {

class AccountingTest : public StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        kc::Context& c = kc::ctx();
        c.hyetki.fill(3);
        c.logdosya = kc::todayLogName();
        addStudent(QStringLiteral("Ali Veli"),
                   {{"no", kp::Value("1024")}, {"okul", kp::Value("001")}, {"sinif", kp::Value("9-A")},
                    {"veliadi", kp::Value(QStringLiteral("Hasan Veli"))}, {"velitc", kp::Value("12345678901")},
                    {"veliadr1", kp::Value(QStringLiteral("Gül Sok. 3"))}, {"ogrtel1", kp::Value("3121112233")},
                    {"velitel2", kp::Value("5321112233")}, {"ogkimno", kp::Value("98765432109")}});
        c.a_ogrenci = QStringLiteral("Ali Veli");
        c.a_no = QStringLiteral("1024");
        c.a_okul = QStringLiteral("001");
        c.a_sinif = QStringLiteral("9-A");
        c.a_veli = QStringLiteral("Hasan Veli");
        c.muhislem = 1;
        ASSERT_TRUE(kc::accounting::prepareEntry(1).ok());
    }
    kp::Table& accounts() { return kp::ws()[QStringLiteral("muhogrenci2")]; }
    kp::Table& payments() { return kp::ws()[QStringLiteral("muhodeme2")]; }
    void pay(double amount, const QString& name = QStringLiteral("Ali Veli")) {
        ASSERT_TRUE(payments().append({{"ogrenci", kp::Value(name)}, {"miktar", kp::Value(amount)},
                                       {"odemetar", kp::Value(QDate(2013, 10, 1))}})
                        .ok());
    }
    // The paid parts of slots 0 .. 18 of the account row at ogrenci_yer, blank as -1.
    std::vector<int> paidParts() {
        accounts().go(kc::ctx().ogrenci_yer);
        std::vector<int> out;
        for (const auto& s : kc::accounting::readSlots(accounts())) out.push_back(s.paid.value_or(-1));
        return out;
    }
    // Runs a python3-dbf script with `args` and gives its output lines.
    QStringList python(const QString& script, const QStringList& args) {
        if (QProcess::execute("/usr/bin/python3", {"-c", "import dbf"}) != 0) {
            ADD_FAILURE() << "python3-dbf yok: bash scripts/setup.sh kurar";
            return {};
        }
        QProcess p;
        p.start("/usr/bin/python3", QStringList{"-c", "import dbf,sys\n" + script} + args);
        p.waitForFinished(60000);
        EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

}  // namespace kt
