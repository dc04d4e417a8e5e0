/*
 * Produces the account documents in two stages: a prepare function builds or filters a cursor and
 * leaves it in the workspace under an alias, then a print function passes a layout and that alias
 * to the preview. The aliases `sill` and `muhborc2` are shared by several documents, so a prepare
 * step belongs directly before its own preview. Receipts and notes hand their headings or wording
 * over in a PrintGlobals object, while registration forms go through setGlobal and the Context.
 * The plan `muhborc` is shared as well, which is why filters on it are lifted and its position
 * reset around use.
 */
#include "accounting/documents.h"

#include "accounting/records.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/settings.h"
#include "platform/query.h"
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
    // The scan leaves the cursor standing on the match, and callers depend on that because they
    // read fields from the current row. Without a match the cursor ends past the last row and null
    // is returned.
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
    // The detailed receipt prints over the plan `muhborc`, not over one payment, so it needs no
    // chosen row and no `sill`.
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
        // The amount is read with dec() and written as a decimal in a step of its own, apart from
        // the text and date values given to append.
        if (kp::Status s = sill->replace(QStringLiteral("_mmik"), p->dec(QStringLiteral("miktar"))); !s) return s;
        sill->goTop();
        kp::ws().put(QStringLiteral("sill"), sill);
        return {};
    }
    // Taking the field list from `odemeler` lets the layout use the payment's own field names
    // while seeing a single row. The row is copied in two passes: non-numeric fields through
    // append, then numeric ones as decimals through replace, so a new field in the table is
    // carried along without a change here.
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
    // Matters for the detailed receipt, whose plan cursor may stand on any row; `sill` was already
    // rewound when it was built.
    if (kp::Table* t = kp::ws().get(alias)) t->goTop();
    return students::previewLayout(receiptLayout(r), alias, {&g});
}

int noteType(int stored) { return stored == 2 || stored == 3 ? stored : 1; }

// The type is normalised again here, so a raw stored number may be passed: 0 gives senet10 and 3
// gives senet30.
QString noteLayout(int type) { return QStringLiteral("yazici\\senet%1").arg(noteType(type) * 10); }

// Takes the run of digits at the start of the trimmed label, so " 12. TAKSIT" gives 12. An empty
// label, or a number too large for int, gives 0 and so counts as a down payment.
int instalmentNumber(const QString& label) {
    const QString t = kp::trim(label);
    int i = 0;
    while (i < t.size() && t[i].isDigit()) ++i;
    return t.left(i).toInt();  // "PEŞİNAT" has no number: 0
}

kp::Result<QString> prepareNotes(int type, int first, int last) {
    kp::Table* plan = kp::ws().get(QStringLiteral("muhborc"));
    if (!plan) return kp::Status::error(QString::fromUtf8("Ödeme planı açık değil."));
    // Drops an earlier range first, since the single note of type 3 needs the first and last rows
    // of the whole plan.
    plan->setFilter({});
    if (noteType(type) != 3) {
        // The bounds are captured by value because the filter stays on the table after this
        // function returns. Both ends count: 2 to 4 keeps instalments 2, 3 and 4, and a range
        // starting at 0 also takes in the down payment.
        plan->setFilter([first, last](const kp::Table& t) {
            const int n = instalmentNumber(t.c(QStringLiteral("TAKSIT")));
            return n >= first && n <= last;
        });
        plan->goTop();
        return QStringLiteral("muhborc");
    }
    kp::TablePtr one = kp::Table::cursor(plan->fields());
    // The last due date has to be fetched before going back to the top, because the field copy
    // below reads the first row. An empty plan skips the copy and still registers an empty
    // `muhborc2`.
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
        // The debt comes from the totals in the Context, not from adding up plan rows, so those
        // must be current: a total of 12000 with 4500 paid gives a note of 7500. The other numeric
        // fields are not copied.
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
    // Leaving early here skips no cleanup: on each failing path of prepareNotes the range filter
    // has not been set.
    if (!alias) return alias.status();
    // The status is held back so that the filter is lifted after a failed preview too; otherwise
    // the next reader of `muhborc` would see just the printed range.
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
    // Special types count from 10, so 10 becomes "Özel-1" and 20 becomes "Özel-11".
    return QString::fromUtf8("Özel-") + QString::number(type - 9);
}

int openingFormType(int stored) { return stored >= 1 && stored <= 17 ? stored : 1; }

kp::Result<bool> chooseFormType(int type) {
    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    // The choice is stored before the contract table is opened, so it stays in row 45 even if
    // opening fails. A result of false is still a success: it means the type has no contract.
    if (kp::Status s = settings.value().setN(45, type); !s) return s;
    if (type <= 9) return false;
    if (kp::Status s = dosyaac(QStringLiteral("mplan%1").arg(type), DataFolder); !s) return s;
    return true;
}

namespace {

// One name serves as both the catalogue name and the workspace alias. chooseFormType builds the
// same pattern itself, so the two must stay alike for openContract to find a table that is already
// open.
QString contractAlias(int type) { return QStringLiteral("mplan%1").arg(type); }

// Sets the globals every registration form reads.
kp::Status setFormGlobals(bool noFees) {
    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    const SettingsTable& st = settings.value();
    Context& c = ctx();
    c.ak_adres = st.text(90);
    c.degisken2 = kp::Value(noFees ? 1 : 0);
    setGlobal(QStringLiteral("SENETKURUM"), kp::Value(st.text(42)));
    setGlobal(QStringLiteral("MAHKEME"), kp::Value(st.text(43)));
    setGlobal(QStringLiteral("s_baslik1"), kp::Value(st.text(46)));
    setGlobal(QStringLiteral("s_baslik2"), kp::Value(st.text(47)));
    // Cleared on every call, so a caller that wants it true has to set it afterwards.
    setGlobal(QStringLiteral("bursvar"), kp::Value(false));
    return {};
}

kp::Table* plan() { return kp::ws().get(QStringLiteral("muhborc")); }

}  // namespace

kp::Result<QString> openContract(int type) {
    if (type < 10 || type > 20) return kp::Status::error(QString::fromUtf8("Sözleşme metni yalnız özel formlarda vardır."));
    const QString alias = contractAlias(type);
    // A table that is already open is reused; the contract lives in its first row, hence the
    // rewind that follows.
    if (!kp::ws().get(alias))
        if (kp::Status s = dosyaac(alias, DataFolder); !s) return s;
    kp::Table& t = kp::ws()[alias];
    t.goTop();
    if (t.eof())  // a table emptied by hand gets its row back
        if (kp::Status s = t.append(); !s) return s;
    const QString text = t.s(QStringLiteral("aciklama"));
    ctx().degisken1 = kp::Value(text);
    return text;
}

kp::Status saveContract(int type, const QString& text) {
    // Opening first guarantees that the table is there and stands on its first row, which is the
    // row replace writes to. It also loads the old text into degisken1, so the new text is put
    // there again once the write has succeeded.
    if (auto opened = openContract(type); !opened) return opened.status();
    if (kp::Status s = kp::ws()[contractAlias(type)].replace(QStringLiteral("aciklama"), kp::Value(text)); !s) return s;
    ctx().degisken1 = kp::Value(text);
    return {};
}

QString registrationLayout(int type, bool noFees) {
    static const char* const layouts[] = {"muh_odeplan",  "muh_odeplan2", "muh_odeplan3",
                                          "muh_odeplanovra2", "muh_odeplan4", "muh_odeKURS",
                                          "muh_odeplan7", "muh_odeplan8", "muh_odeplan_pzq"};
    QString name;
    // The array is indexed by type - 1 and its names do not follow the type numbers: type 5 prints
    // muh_odeplan4 and type 6 muh_odeKURS. For these nine types noFees does not change the layout;
    // it reaches the form through degisken2 instead.
    if (type >= 1 && type <= 9) name = QString::fromLatin1(layouts[type - 1]);
    else name = noFees ? QStringLiteral("muh_odeplan_0") : QStringLiteral("muh_odeplan_yurt");
    return QStringLiteral("yazici\\") + name;
}

kp::Status prepareCourseCursor() {
    kp::TablePtr sill = kp::Table::cursor({{QStringLiteral("tar1"), 'D', 8, 0},
                                           {QStringLiteral("tar2"), 'D', 8, 0},
                                           {QStringLiteral("tar3"), 'D', 8, 0},
                                           {QStringLiteral("tut1"), 'N', 10, 2},
                                           {QStringLiteral("tut2"), 'N', 10, 2},
                                           {QStringLiteral("tut3"), 'N', 10, 2},
                                           {QStringLiteral("pesin"), 'N', 10, 2},
                                           {QStringLiteral("senet"), 'N', 2, 0},
                                           {QStringLiteral("gun"), 'C', 30, 0}});
    // The blank row comes first because the steps below fill it field by field. Whatever the plan
    // does not supply stays blank, as do `senet` and `gun`.
    if (kp::Status s = sill->append(); !s) return s;
    if (kp::Table* b = plan()) {
        b->setFilter({});
        b->goTop();
        // A first label without a leading number marks a down payment. It goes to `pesin` and is
        // skipped, so tar1 and tut1 take the row after it; a plan starting with instalment 1
        // leaves `pesin` blank and puts that row in tar1.
        if (!b->eof() && instalmentNumber(b->c(QStringLiteral("TAKSIT"))) == 0) {
            if (kp::Status s = sill->replace(QStringLiteral("pesin"), b->dec(QStringLiteral("MIKTAR"))); !s) return s;
            b->skip();
        }
        // Here i counts rows, not instalment numbers, and a plan with two rows left fills tar1 and
        // tar2 and leaves the third pair blank.
        for (int i = 1; i <= 3 && !b->eof(); ++i, b->skip()) {
            if (kp::Status s = sill->replace(QStringLiteral("tar%1").arg(i), kp::Value(b->d(QStringLiteral("VADETAR")))); !s)
                return s;
            if (kp::Status s = sill->replace(QStringLiteral("tut%1").arg(i), b->dec(QStringLiteral("MIKTAR"))); !s) return s;
        }
        b->goTop();
    }
    sill->goTop();
    kp::ws().put(QStringLiteral("sill"), sill);
    return {};
}

kp::Result<QString> prepareRegistrationForm(int type, bool noFees) {
    if (type < 1 || type > 20) type = 1;
    if (kp::Status s = setFormGlobals(noFees); !s) return s;
    kp::Table* b = plan();
    if (!b) return kp::Status::error(QString::fromUtf8("Ödeme planı açık değil."));
    // Lifts any instalment range still set on the plan, so the form covers all of it.
    b->setFilter({});
    b->goTop();
    if (type == 4) {
        if (kp::Status s = paymentPlanLines(); !s) return s;
        return QStringLiteral("muhsayfa1");
    }
    if (type == 6) {
        if (kp::Status s = prepareCourseCursor(); !s) return s;
        return QStringLiteral("sill");
    }
    if (type <= 9) return QStringLiteral("muhborc");
    // Called for its effect, since it leaves the text in degisken1; the returned copy is used just
    // to detect failure.
    if (auto text = openContract(type); !text) return text.status();
    kp::TablePtr rows = kp::Table::cursor(b->fields());
    // Rows with a zero amount are left out, so amounts of 500, 0 and 500 give two printed rows.
    // Copying them into a separate cursor leaves `muhborc` itself unfiltered.
    if (kp::Status s = kp::query::appendFrom(*rows, *b, [](const kp::Table& t) {
            return t.dec(QStringLiteral("MIKTAR")) != kp::Decimal();
        });
        !s)
        return s;
    b->goTop();
    rows->goTop();
    kp::ws().put(QStringLiteral("muhborc2"), rows);
    return QStringLiteral("muhborc2");
}

kp::Status printRegistrationForm(int type, bool noFees) {
    auto alias = prepareRegistrationForm(type, noFees);
    if (!alias) return alias.status();
    return students::previewLayout(registrationLayout(type, noFees), alias.value());
}

kp::Status printMinistryContract(int page) {
    if (page != 1) return {};
    kp::Table* accounts = kp::ws().get(QStringLiteral("muhogrenci2"));
    if (!accounts || !accounts->go(ctx().ogrenci_yer))
        return kp::Status::error(QString::fromUtf8("Öğrencinin muhasebe kaydı bulunamadı."));
    // decodeFees works on two fields of the student's row, so the go() above must have succeeded
    // before they are read.
    const Fees fees = decodeFees(accounts->c(QStringLiteral("veli_id")), accounts->c(QStringLiteral("CARINO")));
    if (kp::Status s = setFormGlobals(false); !s) return s;
    setGlobal(QStringLiteral("meb1"), kp::Value(fees.education));
    setGlobal(QStringLiteral("meby"), kp::Value(fees.bus));
    for (const char* name : {"meb2", "mebos", "mebtb", "mebp", "mebts", "mebeb", "mebin"})
        setGlobal(QString::fromLatin1(name), kp::Value(0));  // no value: the form leaves them blank
    // The contract's values travel as globals; this cursor merely gives the layout one record to
    // run over.
    kp::TablePtr sill = kp::Table::cursor({{QStringLiteral("bos"), 'C', 1, 0}});
    if (kp::Status s = sill->append(); !s) return s;
    sill->goTop();
    kp::ws().put(QStringLiteral("sill"), sill);
    return students::previewLayout(QStringLiteral("yazici\\muh_odeplan5"), QStringLiteral("sill"));
}

kp::Status markFullScholarship() {
    if (kp::Status s = setFormGlobals(false); !s) return s;
    // Has to follow setFormGlobals, which clears bursvar; in the opposite order the mark would be
    // lost.
    setGlobal(QStringLiteral("bursvar"), kp::Value(true));
    return {};
}

QString invoiceLayout(InvoicePrint p) {
    switch (p) {
    case InvoicePrint::HalfPage: return QStringLiteral("yazici\\fatura");
    case InvoicePrint::FullPage: return QStringLiteral("yazici\\faturat");
    case InvoicePrint::ThreeCopies: return QStringLiteral("yazici\\fatura3");
    }
    return {};
}

kp::Status prepareInvoiceSlip(const InvoiceSlip& slip) {
    // The three amounts are stored as the caller gives them and are not recalculated: for net
    // 1000, tax 200 and gross 1200 the caller must already have made the sum agree.
    kp::TablePtr sill = kp::Table::cursor({{QStringLiteral("tarih"), 'D', 8, 0},
                                           {QStringLiteral("tutar"), 'N', 12, 2},
                                           {QStringLiteral("kdv"), 'N', 12, 2},
                                           {QStringLiteral("toplam"), 'N', 12, 2},
                                           {QStringLiteral("miktar"), 'N', 2, 0},
                                           {QStringLiteral("kdvoran"), 'N', 2, 0},
                                           {QStringLiteral("urunkodu"), 'C', 30, 0}});
    if (kp::Status s = sill->append({{QStringLiteral("tarih"), kp::Value(slip.date)},
                                     {QStringLiteral("miktar"), kp::Value(slip.quantity)},
                                     {QStringLiteral("kdvoran"), kp::Value(slip.vatRate)},
                                     {QStringLiteral("urunkodu"), kp::Value(kp::trim(slip.code))}});
        !s)
        return s;
    // The first entry names std::pair so that the list's element type can be deduced from it; the
    // shorter entries then convert to that type.
    for (const auto& [field, amount] : {std::pair{"tutar", slip.net}, {"kdv", slip.vat}, {"toplam", slip.gross}})
        if (kp::Status s = sill->replace(QString::fromLatin1(field), amount); !s) return s;
    sill->goTop();
    kp::ws().put(QStringLiteral("sill"), sill);
    return {};
}

kp::Status printInvoice(InvoicePrint p, const InvoiceSlip& slip) {
    if (kp::Status s = prepareInvoiceSlip(slip); !s) return s;
    return students::previewLayout(invoiceLayout(p), QStringLiteral("sill"));
}

// Builds no cursor of its own, so the matching prepare step should have put the right one under
// `alias` beforehand.
kp::Status designDocument(const QString& layout, const QString& alias) {
    return students::designLayout(layout, alias);
}

}  // namespace kc::accounting
