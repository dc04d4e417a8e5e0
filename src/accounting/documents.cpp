#include "accounting/documents.h"

#include "core/context.h"
#include "core/settings.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/printrun.h"

namespace kc::accounting {

namespace {

kp::Status noPayment() { return kp::Status::error(QString::fromUtf8("ÖDEME SEÇİMİ YAPILMADI")); }

// The payments cursor on the row of `record`, or null.
kp::Table* paymentRow(int record) {
    kp::Table* p = kp::ws().get(QStringLiteral("odemeler"));
    if (!p || record <= 0) return nullptr;
    for (p->goTop(); !p->eof(); p->skip())
        if (p->n(QStringLiteral("ODEMEYER")) == record) return p;
    return nullptr;
}

}  // namespace

QString receiptLayout(Receipt r) {
    switch (r) {
    case Receipt::Detailed: return QStringLiteral("yazici\\muh_odemakbuz");
    case Receipt::Single: return QStringLiteral("yazici\\muh_odemakbuz2");
    case Receipt::SingleWide: return QStringLiteral("yazici\\muh_odemakbuz2b");
    case Receipt::DotMatrix: return QStringLiteral("yazici\\muh_dotmakbuz");
    }
    return {};
}

kp::Status prepareReceipt(Receipt r, int paymentRecord) {
    if (r == Receipt::Detailed) return {};
    kp::Table* p = paymentRow(paymentRecord);
    if (!p) return noPayment();
    if (r == Receipt::DotMatrix) {
        // The amount keeps its kuruş (two decimals), not only the whole lira.
        kp::TablePtr sill = kp::Table::cursor({{QStringLiteral("_mmik"), 'N', 9, 2},
                                               {QStringLiteral("_mno"), 'C', 10, 0},
                                               {QStringLiteral("_mtar"), 'D', 8, 0},
                                               {QStringLiteral("_mtur"), 'C', 15, 0},
                                               {QStringLiteral("_mg"), 'N', 5, 0},
                                               {QStringLiteral("_Mst"), 'D', 8, 0},
                                               {QStringLiteral("_Msm"), 'N', 5, 0}});
        if (kp::Status s = sill->append({{QStringLiteral("_mno"), kp::Value(p->s(QStringLiteral("belgeno")))},
                                         {QStringLiteral("_mtar"), kp::Value(p->d(QStringLiteral("odemetar")))},
                                         {QStringLiteral("_mtur"), kp::Value(p->s(QStringLiteral("odemetur")))}});
            !s)
            return s;
        if (kp::Status s = sill->replace(QStringLiteral("_mmik"), p->dec(QStringLiteral("miktar"))); !s) return s;
        sill->goTop();
        kp::ws().put(QStringLiteral("sill"), sill);
        return {};
    }
    kp::TablePtr sill = kp::Table::cursor(p->fields());
    std::vector<std::pair<QString, kp::Value>> values;
    for (const kp::FieldDef& f : p->fields())
        if (f.type != 'N') values.emplace_back(f.name, p->value(f.name));
    if (kp::Status s = sill->append(values); !s) return s;
    for (const kp::FieldDef& f : p->fields())
        if (f.type == 'N')
            if (kp::Status s = sill->replace(f.name, p->dec(f.name)); !s) return s;
    sill->goTop();
    kp::ws().put(QStringLiteral("sill"), sill);
    return {};
}

kp::Status printReceipt(Receipt r, int paymentRecord) {
    if (kp::Status s = prepareReceipt(r, paymentRecord); !s) return s;
    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    students::PrintGlobals g;
    g.set(QStringLiteral("s_baslik1"), kp::Value(settings.value().text(46)));
    g.set(QStringLiteral("s_baslik2"), kp::Value(settings.value().text(47)));
    const QString alias = r == Receipt::Detailed ? QStringLiteral("muhborc") : QStringLiteral("sill");
    if (kp::Table* t = kp::ws().get(alias)) t->goTop();
    return students::previewLayout(receiptLayout(r), alias, {&g});
}

}  // namespace kc::accounting
