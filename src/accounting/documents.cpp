#include "accounting/documents.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/menuforms.h"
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

int noteType(int stored) { return stored == 2 || stored == 3 ? stored : 1; }

QString noteLayout(int type) { return QStringLiteral("yazici\\senet%1").arg(noteType(type) * 10); }

int instalmentNumber(const QString& label) {
    const QString t = kp::trim(label);
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    return t.left(i).toInt();  // "PEŞİNAT" has no number: 0
}

kp::Result<QString> prepareNotes(int type, int first, int last) {
    kp::Table* plan = kp::ws().get(QStringLiteral("muhborc"));
    if (!plan) return kp::Status::error(QString::fromUtf8("Ödeme planı açık değil."));
    plan->setFilter({});
    if (noteType(type) != 3) {
        plan->setFilter([first, last](const kp::Table& t) {
            const int n = instalmentNumber(t.c(QStringLiteral("TAKSIT")));
            return n >= first && n <= last;
        });
        plan->goTop();
        return QStringLiteral("muhborc");
    }
    kp::TablePtr one = kp::Table::cursor(plan->fields());
    plan->goBottom();
    const QDate lastDue = plan->d(QStringLiteral("VADETAR"));
    plan->goTop();
    if (!plan->eof()) {
        std::vector<std::pair<QString, kp::Value>> values;
        for (const kp::FieldDef& f : plan->fields())
            if (f.type != 'N') values.emplace_back(f.name, plan->value(f.name));
        values.emplace_back(QStringLiteral("VADETAR"), kp::Value(lastDue));
        if (kp::Status s = one->append(values); !s) return s;
        const Context& c = ctx();
        if (kp::Status s = one->replace(QStringLiteral("MIKTAR"), c.a_toplam - c.a_odenen); !s) return s;
    }
    one->goTop();
    kp::ws().put(QStringLiteral("muhborc2"), one);
    return QStringLiteral("muhborc2");
}

kp::Status printNotes(int first, int last) {
    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    const int type = noteType(settings.value().whole(43));
    students::PrintGlobals g;
    g.set(QStringLiteral("SENETKURUM"), kp::Value(settings.value().text(42)));
    g.set(QStringLiteral("MAHKEME"), kp::Value(settings.value().text(43)));
    auto alias = prepareNotes(type, first, last);
    if (!alias) return alias.status();
    const kp::Status printed = students::previewLayout(noteLayout(type), alias.value(), {&g});
    if (kp::Table* plan = kp::ws().get(QStringLiteral("muhborc"))) {
        plan->setFilter({});
        plan->goTop();
    }
    return printed;
}

QString formTypeCaption(int type) {
    static const char* const named[] = {"Form Türü - 1", "Form Türü - 2", "Form Türü - 3", "Form Türü - 4", "Temel Lise",
                                        "Kurslar", "öğrenci-Veli isim", "Özel Okul", "Form_PZQ"};
    if (type >= 1 && type <= 9) return QString::fromUtf8(named[type - 1]);
    return QString::fromUtf8("Özel-") + QString::number(type - 9);
}

int openingFormType(int stored) { return stored >= 1 && stored <= 17 ? stored : 1; }

kp::Result<bool> chooseFormType(int type) {
    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    if (kp::Status s = settings.value().setN(45, type); !s) return s;
    if (type <= 9) return false;
    if (kp::Status s = dosyaac(QStringLiteral("mplan%1").arg(type), DataFolder); !s) return s;
    return true;
}

kp::Status printRegistrationForm(int type, bool noFees) {
    if (type != 1) return kp::Status::error(notReadyText());
    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    const SettingsTable& st = settings.value();
    Context& c = ctx();
    c.ak_adres = st.text(90);
    c.degisken2 = kp::Value(noFees ? 1 : 0);
    students::PrintGlobals g;
    g.set(QStringLiteral("SENETKURUM"), kp::Value(st.text(42)));
    g.set(QStringLiteral("MAHKEME"), kp::Value(st.text(43)));
    g.set(QStringLiteral("s_baslik1"), kp::Value(st.text(46)));
    g.set(QStringLiteral("s_baslik2"), kp::Value(st.text(47)));
    g.set(QStringLiteral("ak_adres"), kp::Value(c.ak_adres));
    g.set(QStringLiteral("bursvar"), kp::Value(false));
    if (kp::Table* plan = kp::ws().get(QStringLiteral("muhborc"))) plan->goTop();
    return students::previewLayout(QStringLiteral("yazici\\muh_odeplan"), QStringLiteral("muhborc"), {&g});
}

}  // namespace kc::accounting
