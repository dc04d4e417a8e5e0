/*
 * Brings exam results from Excel workbooks into a results table in two steps. readWorkbook()
 * appends the first sheet of a file to an interim list, and transfer() copies that list into the
 * results. The table in columns() drives the schema, the user's instructions and the transfer.
 * Both steps take back what they added when an append fails.
 */
#include "exams/reports/ygsimport.h"

#include <QFileInfo>

#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"

namespace kc::ygsimport {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The entries follow the sheet's columns A to O, so a change here must match the layout users are
// told to prepare.
const std::vector<Column>& columns() {
    static const std::vector<Column> c = {
        {"(A) Adısoyadı", "Adı Soyadı", "isim"},      {"(B) Tür-D", "Türkçe Doğru", "testd10"},
        {"(C) Tür-Y", "Türkçe Yanlış", "testy10"},    {"(D) Mat-D", "MAT Doğru", "testd20"},
        {"(E) Mat-Y", "MAT Yanlış", "testy20"},       {"(F) Sos-D", "Sosyal Doğru", "testd30"},
        {"(G) Sos-Y", "Sosyal Yanlış", "testy30"},    {"(H) Fen-D", "FEN Doğru", "testd40"},
        {"(I) Fen-Y", "FEN Yanlış", "testy40"},       {"(J) YGS1-P", "YGS-1 puanı", "puan10"},
        {"(K) YGS2-P", "YGS-2 puanı", "puan20"},      {"(L) YGS3-P", "YGS-3 puanı", "puan30"},
        {"(M) YGS4-P", "YGS-4 puanı", "puan40"},      {"(N) YGS5-P", "YGS-5 puanı", "puan50"},
        {"(O) YGS6-P", "YGS-6 puanı", "puan60"},
    };
    return c;
}

kp::Schema listSchema() {
    kp::Schema s;
    for (const Column& c : columns()) {
        const QString f = u8(c.field);
        if (f == u"isim") s.push_back({f, 'C', 25, 0});
        else if (f.startsWith(u"puan")) s.push_back({f, 'N', 7, 3});
        else s.push_back({f, 'N', 2, 0});
    }
    return s;
}

kp::TablePtr newList() { return kp::Table::cursor(listSchema()); }

// The first instruction is joined from the column codes, so it follows columns() by itself.
QStringList instructions() {
    QStringList codes;
    for (const Column& c : columns()) codes << u8(c.code);
    return {u8("1) Excel dosyanızı,   ") + codes.join(u8(",   ")) + u8("   olacak şekilde düzenleyin."),
            u8("2) Sayfanın tümünü seçerek  Düzen > Temizle > Biçimleri  menüsünü uygulayınız. Amaç kenarlık, renk, font vb. "
               "hiçbir biçimlendirme kalmamasını sağlamak."),
            u8("3) Excel Dosyasını kaydederken kayıt türünü  Microsoft Excel 5.0/95 Çalışma kitabı şeklinde seçiniz.")};
}

// Returns the number of rows added: a list growing from 30 to 55 gives 25. A file that cannot be
// read or converted leaves the list untouched.
kp::Result<int> readWorkbook(kp::Table& list, const QString& path) {
    auto sheet = kp::readSheet(path, 0);
    if (!sheet) return sheet.status();
    auto rows = kp::sheetToCursor(sheet.value(), listSchema(), 0);
    if (!rows) return kp::Status::error(QFileInfo(path).fileName() + u8(": ") + rows.message());
    const int before = list.reccount();
    if (kp::Status s = kp::query::appendFrom(list, *rows.value()); !s) {
        // Nothing of this file stays.
        for (int r = list.reccount(); r > before; --r)
            if (list.go(r)) (void)list.deleteRecord();
        return s;
    }
    list.goTop();
    return list.reccount() - before;
}

// The list is not emptied here, so a second call appends the same rows again.
kp::Result<int> transfer(kp::Table& results, kp::Table& list) {
    std::vector<int> added;
    kp::Status failed;
    for (list.goTop(); !list.eof(); list.skip()) {
        std::vector<std::pair<QString, kp::Value>> values;
        for (const Column& c : columns()) {
            const QString f = u8(c.field);
            // Columns the results table does not have are left out.
            if (results.hasField(f)) values.emplace_back(f, list.value(f));
        }
        // failed holds the status of the latest append and tests false on an error, hence the
        // negation.
        if (failed = results.append(values); !failed) break;
        added.push_back(results.recno());
    }
    if (!failed) {
        for (int r : added)
            if (results.go(r)) (void)results.deleteRecord();
        results.goTop();
        return failed;
    }
    return int(added.size());
}

}  // namespace kc::ygsimport
