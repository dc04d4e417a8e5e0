#pragma once
// The year folder with a few registered students, the stand-in gateway, and helpers to write the
// terminal's day file and to read the day table.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <ostream>

#include "core/catalogue.h"
#include "entry/daytable.h"
#include "entry/templates.h"
#include "platform/text.h"
#include "sms/sms_fixture.h"

// Texts in test failures as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kt {

class EntryTest : public SmsGatewayTest {
protected:
    void SetUp() override {
        SmsGatewayTest::SetUp();
        setNow(QDate(2026, 12, 29), QTime(8, 20, 0));
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        student("123", "Zeki Su", "10-B", "05551112233", "777");
        student("123", "Ali Can", "9-A", "05321234567", "0004455");
        student("124", "Berk Er", "9-A", "533 111 22 33", "4456");
        student("130", "Cem Ak", "10-B", "5331112233", "");
        kc::entry::Templates t;
        auto in = kc::entry::readTemplate(kc::entry::kEntryTemplateRow);
        auto out = kc::entry::readTemplate(kc::entry::kExitTemplateRow);
        ASSERT_TRUE(in && out);
        templates_ = {in->text, out->text};
    }
    void student(const QString& no, const QString& name, const QString& sinif, const QString& parent,
                 const QString& card) {
        ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", no}, {"adisoyadi", name}, {"sinif", sinif}, {"okul", "A"},
                                                {"velitel2", parent}, {"resimyer", card}}));
    }
    // One terminal line: terminal, person, date, time in their columns.
    static QByteArray line(int terminal, const QString& person, const QString& date, const QString& time) {
        return (kp::padLeft(QString::number(terminal).rightJustified(6, u'0'), 6) + kp::padLeft(person, 6) +
                kp::padRight(date, 11) + time)
            .toLatin1();
    }
    void writeTerminal(const QDate& day, const QByteArray& text) {
        const kc::entry::EntryDay d = kc::entry::entryDay(day);
        QDir().mkpath(QStringLiteral("pi/prog/transfer"));
        QFile f(d.filePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    kp::Table* openDay(const QDate& day) {
        auto t = kc::entry::openDayTable(kc::entry::entryDay(day));
        EXPECT_TRUE(t) << t.message().toStdString();
        return t ? *t : nullptr;
    }
    // A field of every row, trimmed, in record order.
    static QStringList column(kp::Table& t, const QString& field) {
        QStringList out;
        const int keep = t.recno();
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c(field));
        t.go(keep);
        return out;
    }

    // A real click on the tick box of a cell.
    static void clickTick(QTableWidget* g, int row, int col) {
        QStyleOptionViewItem opt;
        opt.initFrom(g->viewport());
        opt.rect = g->visualItemRect(g->item(row, col));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, g);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box.center());
    }

    kc::entry::Templates templates_;
};

}  // namespace kt
