/*
 * Compares the names in the account and payment rows with the register, writes the outcome into
 * each row as a mark, and repairs single rows by record number. The check functions take the list
 * made by registeredNames and return the rows that need attention. renameRow and deleteRow change
 * a row first, then let respreadAccount sum the payments again where a paid total may have
 * changed, and write the log last. Marks are not kept up to date by the repairs beyond the renamed
 * row, so a new check is needed to recount them.
 */
#include "accounting/datacheck.h"

#include <QHash>
#include <QSet>

#include "accounting/account.h"
#include "accounting/money.h"
#include "core/activitylog.h"
#include "platform/query.h"
#include "platform/text.h"

namespace kc::accounting {

namespace {

const QString kName = QStringLiteral("ogrenci");
const QString kAccountMark = QStringLiteral("tutac");
const QString kPaymentMark = QStringLiteral("islemno");

QString u8(const char* s) { return QString::fromUtf8(s); }

// The withdrawal is recorded in the school column, as a text beginning with SIL.
bool withdrawn(const kp::Table& t) { return kp::trim(t.c(QStringLiteral("okul"))).startsWith(QStringLiteral("SIL")); }

// The visible rows of `t` in table order, whatever its current order; the order is restored.
std::vector<int> rowsInTableOrder(kp::Table& t) {
    // Record numbers are collected before the callers write, so their changes to the rows cannot
    // disturb the walk.
    const QString order = t.order();
    t.setOrder(QString());
    std::vector<int> out;
    kp::query::forEachRow(t, [&](kp::Table& r) { out.push_back(r.recno()); });
    t.setOrder(order);
    return out;
}

kp::Status logRepair(const QString& what, const QString& record, const QString& note, const QString& value = {}) {
    return logYaz(u8("MUHASEBE"), what, record, note, value);
}

}  // namespace

// When the ordering fails the list comes back empty, the same as for an empty register.
QStringList registeredNames(kp::Table& reg) {
    auto sorted = kp::query::orderBy(reg, [](const kp::Table& t) { return t.s(QStringLiteral("adisoyadi")); });
    QStringList out;
    if (!sorted) return out;
    kp::query::forEachRow(*sorted.value(), [&](kp::Table& t) { out << t.s(QStringLiteral("adisoyadi")); });
    return out;
}

// The account mark is a text field; blank text converts to 0, which is how an unmarked row reads.
// The payment mark is numeric.
int accountMark(const kp::Table& accounts) { return kp::trim(accounts.c(kAccountMark)).toInt(); }
int paymentMark(const kp::Table& payments) { return int(payments.n(kPaymentMark)); }

// Works in three passes: clear the marks and group the rows by name, number the rows of each
// registered name, then write the final marks and collect the list.
kp::Result<std::vector<int>> checkAccounts(kp::Table& accounts, const QStringList& names) {
    const int keep = accounts.recno();
    const std::vector<int> rows = rowsInTableOrder(accounts);
    // Each counted row's name (trailing blanks off) with the rows that carry it, in table order.
    QHash<QString, std::vector<int>> byName;
    QHash<int, QString> nameOf;
    for (int r : rows) {
        accounts.go(r);
        if (kp::Status s = accounts.replace(kAccountMark, kp::Value(QString())); !s) return s;
        // nameOf also takes withdrawn rows, which byName leaves out. A withdrawn row therefore
        // never makes a name doubled, but is marked 2 when two other rows do. With one active and
        // one withdrawn row the marks are 1 and empty.
        nameOf.insert(r, kp::trim(accounts.c(kName)));
        if (!withdrawn(accounts)) byName[accounts.s(kName)].push_back(r);
    }
    QHash<int, int> mark;
    for (const QString& n : names) {
        const auto it = byName.constFind(kp::rtrim(n));
        if (it == byName.constEnd()) continue;
        int k = 0;
        // Rows 4 and 9 of one name get 1 and 2; any number above 1 shows that the name is doubled.
        // A name that occurs twice in the register only sets the same numbers again.
        for (int r : *it) mark[r] = ++k;
    }
    // Every row of a doubled name is marked 2, whatever its branch.
    QSet<QString> doubled;
    for (auto it = mark.constBegin(); it != mark.constEnd(); ++it)
        if (it.value() > 1) doubled.insert(nameOf.value(it.key()));
    std::vector<int> listed;
    for (int r : rows) {
        int m = mark.value(r, 0);
        if (doubled.contains(nameOf.value(r))) m = 2;
        if (m > 0) {
            accounts.go(r);
            if (kp::Status s = accounts.replace(kAccountMark, kp::Value(QString::number(m))); !s) return s;
        }
        // Both unmarked rows and doubles are listed; only a student's single row is left out.
        if (m != 1) listed.push_back(r);
    }
    // The caller's row is restored, or the first row taken if that one can no longer be reached.
    if (!accounts.go(keep)) accounts.goTop();
    return listed;
}

// Only membership counts here: any number of payments may carry one name, and blanks are trimmed
// on both sides of the comparison.
kp::Result<std::vector<int>> checkPayments(kp::Table& payments, const QStringList& names) {
    const int keep = payments.recno();
    QSet<QString> registered;
    for (const QString& n : names) registered.insert(kp::trim(n));
    std::vector<int> listed;
    for (int r : rowsInTableOrder(payments)) {
        payments.go(r);
        const bool known = registered.contains(kp::trim(payments.c(kName)));
        if (kp::Status s = payments.replace(kPaymentMark, kp::Value(known ? 1 : 0)); !s) return s;
        if (!known) listed.push_back(r);
    }
    if (!payments.go(keep)) payments.goTop();
    return listed;
}

// Tries the whole name, then one character less each time. For "ALI X" among "ALI CAN" and "ALI
// VELI" the beginning "ALI " is the first to match and gives index 0. Since 0 also stands for no
// match, the result is only a suggestion.
int likelyStudent(const QStringList& names, const QString& rowName) {
    const QString name = kp::trim(rowName);
    for (int k = int(name.size()); k >= 1; --k) {
        const QString head = name.left(k);
        for (int i = 0; i < names.size(); ++i)
            if (names[i].left(k) == head) return i;
    }
    return 0;
}

// Describes the row the table stands on, so the caller has to go to it first.
QString deleteQuestion(CheckMode mode, kp::Table& row) {
    const QString name = kp::trim(row.c(kName));
    QString what;
    if (mode == CheckMode::Payments)
        what = u8("Silinecek: 1 ödeme kaydı (%1 TL, %2).")
                   .arg(moneyText(row.dec(QStringLiteral("miktar"))),
                        row.d(QStringLiteral("odemetar")).toString(QStringLiteral("dd/MM/yyyy")));
    else
        what = u8("Silinecek: 1 hesap kaydı; öğrencinin ödeme kayıtları silinmez.");
    return name + u8(" muhasebe kaydı silinecek emin misiniz ?") + u'\n' + what;
}

// A name without an account counts as success. The new total is stored before it is spread, and
// the accounts table returns to its earlier row even when a step fails.
kp::Status respreadAccount(kp::Table& accounts, kp::Table& payments, const QString& name) {
    const int keep = accounts.recno();
    const int at = findAccount(accounts, name);
    if (at == 0) return {};
    const kp::Decimal total = paymentsTotal(payments, name);
    accounts.go(at);
    kp::Status s = accounts.replace(QStringLiteral("odenen"), total);
    if (s) s = respread(accounts, total);
    if (!accounts.go(keep)) accounts.goTop();
    return s;
}

// False means that nothing was changed, while an error reports a missing row or a failed write.
// The new name is not looked up in the register here; the next check does that.
kp::Result<bool> renameRow(CheckMode mode, kp::Table& accounts, kp::Table& payments, int recno,
                           const QString& newName) {
    const QString name = kp::trim(newName);
    if (name.size() <= 1 || mode == CheckMode::None) return false;
    kp::Table& t = mode == CheckMode::Accounts ? accounts : payments;
    if (!t.go(recno)) return kp::Status::error(u8("Kayıt bulunamadı."));
    const QString old = kp::trim(t.c(kName));
    // The two marks have different types: text for an account, a number for a payment.
    const kp::Value markValue = mode == CheckMode::Accounts ? kp::Value(QStringLiteral("1")) : kp::Value(1);
    if (kp::Status s = t.replace({{kName, kp::Value(name)}, {mode == CheckMode::Accounts ? kAccountMark : kPaymentMark, markValue}});
        !s)
        return s;
    // A payment that changes hands changes two paid totals. An account's paid total stays as it is
    // when only the account is renamed: its payments follow with their own repair.
    if (mode == CheckMode::Payments)
        for (const QString& n : {old, name})
            if (kp::Status s = respreadAccount(accounts, payments, n); !s) return s;
    if (!t.go(recno)) t.goTop();
    const QString what = mode == CheckMode::Accounts ? u8("HESAP İSMİ DÜZELTİLDİ") : u8("ÖDEME İSMİ DÜZELTİLDİ");
    if (kp::Status s = logRepair(what, old, u8("Yeni adı: ") + name); !s) return s;
    return true;
}

// Name and amount are read before the deletion because the respread and the log row still need
// them afterwards.
kp::Status deleteRow(CheckMode mode, kp::Table& accounts, kp::Table& payments, int recno) {
    if (mode == CheckMode::None) return {};
    kp::Table& t = mode == CheckMode::Accounts ? accounts : payments;
    if (!t.go(recno)) return kp::Status::error(u8("Kayıt bulunamadı."));
    const QString name = kp::trim(t.c(kName));
    if (mode == CheckMode::Payments) {
        const kp::Decimal amount = t.dec(QStringLiteral("miktar"));
        if (amount.isZero())
            return kp::Status::error(u8("İptal edilmiş bir ödemenin kaydı silinmez: iptalin izi olarak saklanır."));
        if (kp::Status s = t.deleteRecord(); !s) return s;
        if (kp::Status s = respreadAccount(accounts, payments, name); !s) return s;
        return logRepair(u8("ÖDEME KAYDI SİLİNDİ"), name, u8("Dosya kontrolü"), logDeger(amount));
    }
    const kp::Decimal total = t.dec(QStringLiteral("toplam"));
    if (kp::Status s = t.deleteRecord(); !s) return s;
    // A remaining double takes over the student's payments.
    if (kp::Status s = respreadAccount(accounts, payments, name); !s) return s;
    return logRepair(u8("HESAP KAYDI SİLİNDİ"), name, u8("Dosya kontrolü"), logDeger(total));
}

}  // namespace kc::accounting
