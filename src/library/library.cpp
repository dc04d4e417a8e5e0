/*
 * Holds the library's rules on top of two tables, books and loans. openLibrary has to succeed
 * first, because the other functions work on the current record of those tables: a caller
 * positions a record, then asks for it to be read, written or deleted. Lending appends a loan and
 * sets aktif on the book; a return updates the loan and clears aktif on the book found by title.
 * Writes and deletions report failure as a kp::Status, whose message the screens show.
 */
#include "library/library.h"

#include <algorithm>

#include "platform/fieldinput.h"
#include "core/catalogue.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::library {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
QString trimmed(const kp::Table& t, const QString& f) { return kp::trim(t.c(f)); }
bool isDateField(const QString& f) { return f == QLatin1String("altar") || f == QLatin1String("ciktar"); }
bool isNumberField(const QString& f) {
    return f == QLatin1String("baski") || f == QLatin1String("fiyat") || f == QLatin1String("sayfa") ||
           f == QLatin1String("adet");
}
// The largest whole price the price field (two decimals in six characters) holds.
constexpr int kLargestPrice = 999;
}  // namespace

kp::Table& books() { return kp::ws()[QStringLiteral("kitap")]; }
kp::Table& loans() { return kp::ws()[QStringLiteral("kitaphar")]; }

kp::Status openLibrary() {
    // Stops at the first table that cannot be opened and hands its status to the caller, before
    // any order or filter is set.
    for (const char* name : {"yayinevi", "raf", "kitaptur", "yazar", "kitap", "kitaphar"})
        if (kp::Status s = dosyaac(QString::fromLatin1(name), DataFolder); !s) return s;
    loans().setOrder(QStringLiteral("kitapx"));
    loans().goTop();
    books().setOrder(QStringLiteral("kitapadx"));
    // The blank row a new book table starts with is no book: not listed, searched or lent.
    books().setFilter([](const kp::Table& r) { return namedRow(r, QStringLiteral("kitap")); });
    // Follows the order and the filter, so the current record becomes the first named book in that
    // order.
    books().goTop();
    kp::ws().select(QStringLiteral("kitap"));
    return {};
}

// The position in this list is the box number used by the forms and by refusals: 1 is the title,
// for instance. bookCaptions() must keep the same order.
const QStringList& bookFields() {
    static const QStringList f = {"kkod",  "kitap",    "kitaptur", "konu",   "yazar", "yayinevi",
                                  "raf",   "isbn",     "basimyil", "baski",  "altar", "ciktar",
                                  "fiyat", "sayfa",    "adet",     "acik"};
    return f;
}

const QStringList& bookCaptions() {
    static const QStringList c = {u8("Kitap Kodu"),   u8("Kitap Adı"),     u8("Kitap Türü"),   u8("Konusu"),
                                  u8("Yazarı"),       u8("Yayınevi"),      u8("Raftaki Yeri"), u8("ISBN No"),
                                  u8("Basım Yılı"),   u8("Kaçıncı Baskı"), u8("Alış Tarihi"),  u8("Çıkış Tarihi"),
                                  u8("Fitayı"),       u8("Sayfa Sayısı"),  u8("Adedi"),        u8("Açıklama")};
    return c;
}

// ---------------------------------------------------------------- searches

QString shortSearchText() { return u8("Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz"); }

// Returns the index of a hit, -1 for none and -2 when fewer than three characters remain after
// trimming. Only the typed text is upper-cased here, so line must return upper-case text itself.
int findNextLine(int count, int current, const std::function<QString(int)>& line, const QString& typed) {
    const QString text = kp::trUpper(kp::trim(typed));
    if (text.size() < 3) return -2;
    if (count <= 0) return -1;
    // A current row of -1, meaning nothing is selected, counts as row 0.
    const int start = std::clamp(current, 0, count - 1);
    for (int step = 1; step <= count; ++step) {
        // Starts after the current line and wraps around: with count 5 and current 3 it tries 4,
        // 0, 1, 2 and finally 3, so a sole hit on the current line is still found.
        const int i = (start + step) % count;
        if (line(i).contains(text)) return i;
    }
    return -1;
}

QString bookSearchLine(const kp::Table& book) {
    // Joining both fields lets one search match either code or title.
    return kp::trUpper(trimmed(book, QStringLiteral("kkod")) + QStringLiteral("  ") +
                       trimmed(book, QStringLiteral("kitap")));
}

bool findNextBook(const QString& typed) {
    kp::Table& t = books();
    std::vector<int> recnos;
    QStringList lines;
    int current = 0;
    const int keep = t.recno();
    // Walks in the active order and filter, so the next hit is the next one as the books are
    // listed, not by record number.
    for (t.goTop(); !t.eof(); t.skip()) {
        if (t.recno() == keep) current = int(recnos.size());
        recnos.push_back(t.recno());
        lines << bookSearchLine(t);
    }
    const int found = findNextLine(int(lines.size()), current, [&](int i) { return lines[i]; }, typed);
    if (found == -2) kp::dialogs().wait(shortSearchText(), 3);
    if (found >= 0) return t.go(recnos[found]);
    // Without a hit the former book becomes current again, or the first one if that record cannot
    // be reached.
    if (!t.go(keep)) t.goTop();
    return false;
}

void orderBooksByCode(bool byCode) {
    kp::Table& t = books();
    // A record number does not depend on the order, so it leads back to the same book after the
    // switch.
    const int keep = t.recno();
    t.setOrder(byCode ? QStringLiteral("kitapkodx") : QStringLiteral("kitapadx"));
    if (!t.go(keep)) t.goTop();
}

// ---------------------------------------------------------------- loan dates

QDate takenDate(const QDate& typed) {
    const QDate today = kp::clock().today();
    // daysTo is positive for past days: a date 200 days back is kept, 201 becomes today. A future
    // date gives a negative count and is kept.
    if (!typed.isValid() || typed.daysTo(today) > 200) return today;
    return typed;
}

// A book taken on 28 January is due on 4 February; an invalid day stays invalid.
QDate dueDate(const QDate& taken) { return taken.isValid() ? taken.addDays(7) : QDate(); }

// ---------------------------------------------------------------- book editor

BookEntry currentBook() {
    BookEntry e;
    const kp::Table& t = books();
    for (const QString& f : bookFields()) {
        // Adds an empty text for each field at the end of the table, so callers can index all
        // sixteen without checking.
        if (t.eof()) e.texts << QString();
        else if (isDateField(f)) e.texts << (t.d(f).isValid() ? kp::dmy(t.d(f)) : QString());
        else if (isNumberField(f)) {
            // A price with kuruş keeps them: the box shows what saving it again stores.
            const kp::Decimal n = t.dec(f);
            // A price of 12 is shown without decimals, 12.5 with two.
            e.texts << (n == n.rounded(0) ? n.toString(0) : n.toString(2));
        }
        else e.texts << trimmed(t, f);
    }
    return e;
}

kp::Status saveBook(bool isNew, const BookEntry& entry, int* refusedBox) {
    const QStringList& fields = bookFields();
    if (refusedBox) *refusedBox = -1;
    const auto refuse = [refusedBox](int box, kp::Status s) {
        if (refusedBox) *refusedBox = box;
        return s;
    };
    // Checked before anything else because the title check below already indexes the list.
    if (entry.texts.size() != fields.size()) return kp::Status::error(u8("Kitap bilgileri eksik."));
    if (kp::trim(entry.texts[1]).size() < 3) return refuse(1, kp::Status::error(u8("Kitap Adını eksik girdiniz")));
    kp::Table& t = books();
    // Every value is read as its field takes it before anything is written: a date that does not
    // exist, a number that is no number or does not fit, a text too long is refused.
    std::vector<std::pair<QString, kp::Value>> values;
    for (int i = 0; i < fields.size(); ++i) {
        const QString& f = fields[i];
        const QString text = entry.texts[i];
        const int at = t.fieldIndex(f);
        if (at < 0) {
            // A field that the table does not have offers no type to check against, so its text is
            // passed on unchanged.
            values.emplace_back(f, kp::Value(text));
            continue;
        }
        const kp::Result<kp::TypedValue> typed = kp::readTyped(t.field(at), text, {false, false});
        if (!typed) return refuse(i, typed.status());
        // 999 is accepted and anything above it is refused, 999.50 included.
        if (f == QLatin1String("fiyat") && typed.value().number > kp::Decimal::fromInt(kLargestPrice))
            return refuse(i, kp::Status::error(u8("Fiyat en fazla %1 olabilir.").arg(kLargestPrice)));
        values.emplace_back(f, typed.value().value);
    }
    if (isNew) {
        // After the append the new record is the current one, so the replace below fills it just
        // as it does for a changed book. A new book starts as not on loan.
        if (kp::Status s = t.append({{QStringLiteral("aktif"), kp::Value(false)}}); !s) return s;
    } else if (t.eof()) {
        return kp::Status::error(u8("Değiştirilecek kitap seçili değil."));
    }
    return t.replace(values);
}

// ---------------------------------------------------------------- lending

std::vector<Reader> studentReaders() {
    std::vector<Reader> out;
    if (!dosyaac(QStringLiteral("ogrenci"), YearFolder)) return out;
    kp::Table& t = kp::ws()[QStringLiteral("ogrenci")];
    const QString keepOrder = t.order();
    // The walk runs without an order and the former one is restored afterwards, since the table is
    // shared through the workspace.
    t.setOrder(QString());
    for (t.goTop(); !t.eof(); t.skip())
        if (namedRow(t))  // the blank row a new student table starts with is nobody
            out.push_back({kp::trim(t.c("adisoyadi")), kp::trim(t.c("ogrtel2")), kp::trim(t.c("no")),
                       kp::trim(t.c("okul")), kp::trim(t.c("sinif"))});
    t.setOrder(keepOrder);
    // Stable, so readers whose names compare equal keep their table order.
    std::stable_sort(out.begin(), out.end(), [](const Reader& a, const Reader& b) {
        return kp::trUpper(a.name) < kp::trUpper(b.name);
    });
    kp::ws().select(QStringLiteral("kitap"));
    return out;
}

std::vector<Reader> narrowReaders(const std::vector<Reader>& all, const QString& typed) {
    const QString text = kp::trUpper(kp::trim(typed));
    std::vector<Reader> out;
    for (const Reader& r : all)
        if (kp::trUpper(r.name).startsWith(text)) out.push_back(r);
    return out;
}

kp::Status lendCurrentBook(const LoanEntry& loan) {
    if (kp::trim(loan.reader.name).size() < 3) return kp::Status::error(u8("Adı Soyadı alanını eksik girdiniz"));
    kp::Table& b = books();
    if (b.eof()) return kp::Status::error(u8("Ödünç verilecek kitap seçili değil."));
    // Code and title are copied into the loan, so it stays readable without its book; the title is
    // also what goLoanBook searches by.
    if (kp::Status s = loans().append({{"kkod", b.c("kkod")},
                                       {"kitap", b.c("kitap")},
                                       {"adisoyadi", kp::trim(loan.reader.name)},
                                       {"altar", loan.taken},
                                       {"vertar1", loan.due},
                                       {"acik", loan.note},
                                       {"telefon", kp::trim(loan.reader.phone)},
                                       {"no", kp::trim(loan.reader.number)},
                                       {"okul", kp::trim(loan.reader.branch)},
                                       {"sinif", kp::trim(loan.reader.className)}});
        !s)
        return s;
    // Set only after the loan is stored, so a failed append does not mark the book as lent.
    return b.replace(QStringLiteral("aktif"), kp::Value(true));
}

// ---------------------------------------------------------------- returns

bool goLoan(int recno) { return loans().go(recno); }

bool goLoanBook() {
    kp::Table& l = loans();
    if (l.eof()) return false;
    const QString title = kp::trUpper(trimmed(l, QStringLiteral("kitap")));
    kp::Table& b = books();
    const int keep = b.recno();
    // Compares titles without regard to case or outer spaces. When two books share a title, the
    // first in the active order is taken.
    for (b.goTop(); !b.eof(); b.skip())
        if (kp::trUpper(trimmed(b, QStringLiteral("kitap"))) == title) return true;
    if (!b.go(keep)) b.goTop();
    return false;
}

kp::Status saveReturn(const ReturnEntry& entry) {
    kp::Table& l = loans();
    if (l.eof()) return kp::Status::error(u8("İade edilecek kayıt seçili değil."));
    if (kp::Status s = l.replace({{"altar", entry.taken},
                                  {"vertar1", entry.due},
                                  {"acik", entry.note},
                                  {"vertar2", entry.returned}});
        !s)
        return s;
    // Without a returned date, or with one before 2001, the loan is stored but the book stays
    // marked as lent: 31 December 2000 leaves the mark, 1 January 2001 clears it.
    if (!entry.returned.isValid() || entry.returned.year() < 2001) return {};
    // A loan whose book no longer exists has no mark to clear, and the return still counts as
    // saved.
    if (!goLoanBook()) return {};
    return books().replace(QStringLiteral("aktif"), kp::Value(false));
}

// ---------------------------------------------------------------- deleting

kp::Status deleteCurrentBook() {
    kp::Table& b = books();
    if (b.eof()) return {};
    if (kp::Status s = b.deleteRecord(); !s) return s;
    // Moves to the following book, or to the first when the last one was deleted, so a current
    // book remains while the table has one.
    b.skip();
    if (b.eof()) b.goTop();
    return {};
}

kp::Status deleteCurrentLoan() {
    kp::Table& l = loans();
    if (l.eof()) return {};
    if (kp::Status s = l.deleteRecord(); !s) return s;
    // Moves off the deleted record; the list screen reaches its next loan by record number through
    // goLoan.
    l.goTop();
    return {};
}

}  // namespace kc::library
