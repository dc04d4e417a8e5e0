// Every shipped report layout holds what a school types: each one is rendered with the longest
// values its fields allow (the widths of the catalogue's fields, a 60-character institution name,
// the largest numbers of the number fields, the longest Turkish long date) and must read without a
// problem, print no text cut at its box and no two texts over each other.
//
// The values come from the catalogue's fields by name and from the program's globals; a cursor
// field the program builds for one print only, or a procedure that needs that print's tables,
// cannot be given here, so what such an element would print is not measured (the test lists how
// many elements that leaves out, and fails when a layout prints nothing at all).
#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <gtest/gtest.h>
#include <iostream>

#include "app/plugins.h"
#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/context.h"
#include "core/layouts.h"
#include "core/programenv.h"
#include "core/procs.h"
#include "core/reportprocs.h"
#include "exams/reading/layoutfuncs.h"
#include "exams/reports/cardfuncs.h"
#include "exams/reports/multireports.h"
#include "exams/reports/statefuncs.h"
#include "exams/reports/topics.h"
#include "exams/scoring/procedures.h"
#include "sessions/booking/prints.h"
#include "platform/fonts.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;
using kp::Value;
namespace rp = kp::report;

// A text of exactly `width` characters as a school types it in capitals: words of the widest
// Turkish letters people's and institutions' names are made of.
QString longestText(int width) {
    static const QString words = QStringLiteral("MÜŞERREF GÜLŞAH KARAMEHMETOĞLU ÖZGÜVEN MEMNUNİYET ");
    QString s;
    while (s.size() < width) s += words;
    s = s.left(width);
    if (s.endsWith(u' ')) s[s.size() - 1] = u'M';
    return s;
}

// The longest date in the long form: "28 Ağustos 2027 Cumartesi".
const QDate kLongestDate(2027, 8, 28);

Value longestValue(const kp::FieldDef& f) {
    switch (f.type) {
    case 'C': return Value(longestText(f.width));
    case 'N': case 'F': {
        // Every place of the field a digit: N6.2 holds 999.99.
        const int whole = std::max(1, f.width - (f.decimals > 0 ? f.decimals + 1 : 0));
        const QString digits = QString(whole, u'9') + (f.decimals > 0 ? u'.' + QString(f.decimals, u'9') : QString());
        return Value(digits.toDouble());
    }
    case 'D': return Value(kLongestDate);
    case 'L': return Value(true);
    case 'M': return Value(longestText(240));
    default: return Value(longestText(std::max(1, f.width)));
    }
}

// Every field of every catalogue table by name, then the globals
// of the program, with the texts a school types at their longest.
class LongestEnv : public kc::ProgramEnv {
public:
    LongestEnv() {
        for (const auto& entry : kc::catalogue::creationList())
            for (const kp::FieldDef& f : kc::catalogue::parseFields(entry.fields)) {
                // A name several tables share takes the first table's field (the student
                // table's before the others').
                // A memo has no width: where another table has a text field of that name, the
                // layouts print that one.
                const QString k = f.name.toLower();
                auto it = fields_.find(k);
                if (it == fields_.end()) fields_.insert(k, f);
                else if (it->type == 'M' && f.type != 'M') *it = f;
            }
    }
    std::optional<Value> variable(const QString& name) const override {
        const QString k = name.toLower();
        if (auto it = fields_.constFind(k); it != fields_.constEnd()) return longestValue(*it);
        return kc::ProgramEnv::variable(name);
    }

private:
    QHash<QString, kp::FieldDef> fields_;
};

// Where a single-line text is drawn: its measured width at the alignment within its box.
struct Ink {
    QRectF rect;
    bool cut = false;
};
Ink inkOf(const rp::PlacedItem& it) {
    static const QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(int(300 / 0.0254 + 0.5));
        i.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
        return i;
    }();
    QFont font(it.font.family);
    font.setPointSizeF(it.font.size);
    font.setBold(it.font.bold);
    font.setItalic(it.font.italic);
    const QFontMetricsF fm(font, &device);
    const double k = 300 / 25.4;  // pixels per millimetre
    Ink ink;
    QRectF r = it.rect;
    if (it.wrap) {
        const QRectF b = fm.boundingRect(QRectF(0, 0, r.width() * k, 1e6), Qt::TextWordWrap | it.align, it.text);
        const double h = b.height() / k;
        if (h < r.height()) {
            if (it.align & Qt::AlignBottom) r.setTop(r.bottom() - h);
            else if (it.align & Qt::AlignTop) r.setHeight(h);
            else r = QRectF(r.x(), r.center().y() - h / 2, r.width(), h);
        }
        ink.rect = r;
        return ink;
    }
    const double w = fm.horizontalAdvance(it.text) / k;
    const double h = std::min(r.height(), fm.height() / k);
    ink.cut = w > r.width() + 0.05;
    const double shown = std::min(w, r.width());
    double x = r.x();
    if (it.align & Qt::AlignRight) x = r.right() - shown;
    else if (it.align & Qt::AlignHCenter) x = r.center().x() - shown / 2;
    double y = r.center().y() - h / 2;
    if (it.align & Qt::AlignTop) y = r.y();
    else if (it.align & Qt::AlignBottom) y = r.bottom() - h;
    ink.rect = QRectF(x, y, shown, h);
    return ink;
}

// Messages of elements whose value this test cannot give (a field of a cursor the program builds
// for one print, a procedure reading that print's tables): not the layout's problem.
bool unknownHere(const QString& error) {
    for (const char* m : {"Bilinmeyen alan", "Bilinmeyen değişken", "Bilinmeyen fonksiyon", "Tür uyuşmazlığı",
                          "bağımsız değişkeni", "Dizi elemanı", "açık değil", "bulunamadı", "sıfıra bölme"})
        if (error.contains(QString::fromUtf8(m))) return true;
    return false;
}

// The problems of one rendered document: its errors but those above, texts cut at their box and
// texts printed over each other (their ink overlapping by more than a hair).
QStringList problemsOf(const rp::Document& doc, int* notMeasured) {
    QStringList out;
    for (const QString& e : doc.errors) {
        if (unknownHere(e)) ++*notMeasured;
        else out << e;
    }
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        std::vector<std::pair<Ink, const rp::PlacedItem*>> texts;
        for (const auto& it : doc.pages[p].items)
            if (it.kind == rp::PlacedItem::Kind::Text && !it.text.trimmed().isEmpty()) texts.emplace_back(inkOf(it), &it);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].first.cut)
                out << QStringLiteral("sayfa %1: \"%2\" kutusuna sığmıyor (%3 mm)").arg(p + 1).arg(texts[i].second->text).arg(texts[i].second->rect.width());
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF both = texts[i].first.rect.intersected(texts[j].first.rect);
                if (both.width() > 0.3 && both.height() > 0.3)
                    out << QStringLiteral("sayfa %1: \"%2\" ile \"%3\" üst üste").arg(p + 1).arg(texts[i].second->text, texts[j].second->text);
            }
        }
    }
    return out;
}

class ShippedLayouts : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        kc::registerPlugins();
        kc::registerReportProcedures();
        kc::registerSharedProcedures();
        kc::cards::registerCardFunctions();
        kc::topics::registerTopicFunctions();
        kc::statefuncs::registerStateFunctions();
        kc::multiexam::registerMultiExamFunctions();
        kc::registerExamLayoutFunctions();
        kc::registerScoringProcedures();
        kc::booking::registerWeekLayoutFunctions();
        kp::vars().clear();
        rp::setTestMode(true);
        ASSERT_TRUE(kc::installLayouts().ok());
        kc::Context& c = ctx();
        c.ak_kurum = longestText(60);
        c.ak_okul = longestText(60);
        c.ak_adres = longestText(100);
        c.mudur = longestText(30);
        c.aktifsinav = longestText(40);
        c.aktifacik = longestText(40);
        c.sinsinbaslik = longestText(60);
        c.secogr = longestText(25);
        c.a_ogrenci = longestText(25);
        c.aktiftar = c.ilktar = c.sontar = c.aktifptesi = kLongestDate;
    }
    void TearDown() override {
        kp::ws().closeAll();
        rp::setTestMode(false);
        kt::ProgramFolderTest::TearDown();
    }
};

TEST_F(ShippedLayouts, EveryLayoutHoldsTheLongestValues) {
    const QString out = qEnvironmentVariable("LAYOUTS_PDF_OUT");  // for looking at the pages
    int failing = 0, notMeasured = 0;
    for (const QString& name : kc::shippedLayouts()) {
        const rp::Layout lay = rp::parseLayout(kc::shippedLayoutText(name), name);
        auto rows = kp::Table::cursor({{"_satir", 'N', 3}});
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(rows->append({{"_satir", Value(i)}}));
        rows->goTop();
        LongestEnv env;
        rp::RenderOptions o;
        o.programFolder = path(QString());
        const rp::Document doc = rp::render(lay, rows.get(), &env, o);
        EXPECT_TRUE(lay.problems.isEmpty()) << name.toStdString();
        const QStringList problems = problemsOf(doc, &notMeasured);
        if (!problems.isEmpty()) ++failing;
        EXPECT_TRUE(problems.isEmpty()) << name.toStdString() << ":\n  " << problems.mid(0, 8).join(u"\n  ").toStdString();
        int texts = 0;
        for (const auto& p : doc.pages)
            for (const auto& it : p.items) texts += it.kind == rp::PlacedItem::Kind::Text ? 1 : 0;
        EXPECT_GT(texts, 0) << name.toStdString() << " printed nothing";
        if (!out.isEmpty()) {
            rp::Document copy = doc;
            copy.name = name;
            for (int i = 0; i < int(copy.pages.size()) && i < 1; ++i)
                rp::pageImage(copy, i, 90).save(QDir(out).filePath(name + QStringLiteral(".png")));
        }
    }
    EXPECT_EQ(failing, 0);
    std::cout << "[ info ] elements whose values only their own print gives: " << notMeasured << std::endl;
}

}  // namespace
