#pragma once
// The register's year with the shipped layouts installed, the report writer in test mode, and
// helpers for the hand-over cursor `maden`, photos and the texts a print placed.
#include <QDir>
#include <QImage>
#include <QPainter>

#include "common/printed_pdfs.h"
#include "core/layouts.h"
#include "core/procs.h"
#include "core/reportprocs.h"
#include "platform/query.h"
#include "platform/report/report.h"
#include "platform/variables.h"
#include "students_fixture.h"

namespace kt {

class PrintTest : public StudentsTest {
protected:
    void SetUp() override {
        StudentsTest::SetUp();
        kp::report::setTestMode(true);
        kc::registerReportProcedures();
        kc::registerSharedProcedures();
        kp::vars().clear();
        kc::ctx().ak_kurum = kp::padRight(QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU"), 60);
        ASSERT_TRUE(kc::installLayouts().ok());
        QDir().mkpath(path("ozl"));
        QFile::copy(sourcePath("data/pictures/ozl/varlo.jpg"), path(kc::ctx().aklogoyer));
    }
    void TearDown() override {
        // The pages printed, kept in $STUDENTS_PDF_OUT when that is set (for looking at them).
        kt::keepPrintedPdfs("STUDENTS_PDF_OUT");
        kp::report::setTestMode(false);
        StudentsTest::TearDown();
    }

    // A photo file: a grey card with a head and shoulders.
    void makePhoto(const QString& key) {
        QImage img(300, 380, QImage::Format_RGB32);
        img.fill(QColor(222, 228, 236));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(120, 132, 150));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(150, 140), 70, 85);
        p.drawEllipse(QRect(40, 250, 220, 220));
        p.end();
        QDir().mkpath(path("fotograflar"));
        ASSERT_TRUE(img.save(path(kc::photoPath(key)), "JPG"));
    }

    // `maden` as the selector hands it over: the named students of `ogrenci`, in that order.
    void makeMaden(const QStringList& names) {
        kp::Table& o = table();
        kp::Schema schema = {{"sira", 'N', 5, 0}, {"grup", 'C', 16, 0}, {"ogryer", 'N', 6, 0},
                             {"a_resimyer", 'C', 50, 0}};
        const QStringList copied = {"no", "adisoyadi", "veliadi", "ogkimno", "sinif", "ograd", "ogrsoy", "dogtar",
                                    "dogyer", "tutac", "kulup1", "kulup2", "kulup3", "kulup4", "kulup5",
                                    "yurtkat", "yurtoda", "kayittar", "gelokul2", "gelokulsin", "hax2", "cins",
                                    "ogrtel1", "ogrtel2", "velitel2"};
        for (const QString& f : copied) schema.push_back(o.field(o.fieldIndex(f)));
        kp::TablePtr m = kp::Table::cursor(schema);
        int sira = 0;
        for (const QString& n : names) {
            o.setFilter({});
            for (o.goTop(); !o.eof(); o.skip()) {
                if (kp::trim(o.c("adisoyadi")) != n) continue;
                std::vector<std::pair<QString, kp::Value>> row = {
                    {"sira", kp::Value(++sira)},
                    {"grup", kp::Value(o.c("okul") + " " + o.c("sinif"))},
                    {"ogryer", kp::Value(o.recno())}};
                for (const QString& f : copied) row.push_back({f, o.value(f)});
                EXPECT_TRUE(m->append(row).ok());
                break;
            }
        }
        m->goTop();
        kp::ws().put("maden", m);
        kc::ctx().degisken1 = kp::Value("ogrenci");
    }

    // The last print of the test mode.
    const kp::report::Output& lastOutput() {
        static const kp::report::Output none;
        const auto& outs = kp::report::testOutputs();
        return outs.empty() ? none : outs.back();
    }
    QStringList printedTexts() {
        QStringList out;
        for (const auto& t : lastOutput().texts) out << t.text;
        return out;
    }
    // The trimmed values of `field` over the rows of `alias`, in its order.
    QStringList column(const QString& alias, const QString& field) {
        QStringList out;
        kp::Table& t = kp::ws()[alias];
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c(field));
        return out;
    }
};

}  // namespace kt
