#include "definitions/topics.h"

#include <algorithm>

#include "core/context.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

std::vector<SubjectRow> subjectRows(bool limited, const std::array<int, 5>& chosen) {
    std::vector<SubjectRow> rows;
    const Context& c = ctx();
    for (int p = 1; p <= c.ders_adet; ++p) {
        if (limited && std::find(chosen.begin(), chosen.end(), p) == chosen.end()) continue;
        rows.push_back({kp::padLeft(QString::number(p), 2, u'0'), kp::padRight(c.adersler(p), 20)});
    }
    return rows;
}

std::vector<SubjectRow> subjectRows() {
    const Context& c = ctx();
    return subjectRows(c.ders_suz, {c.sec_ders1, c.sec_ders2, c.sec_ders3, c.sec_ders4, c.sec_ders5});
}

void buildDerxler(const std::vector<SubjectRow>& rows) {
    kp::TablePtr t = kp::Table::cursor({{"DERSKOD", 'C', 2}, {"DERSADI", 'C', 20}});
    for (const SubjectRow& r : rows) t->append({{"DERSKOD", r.code}, {"DERSADI", r.name}});
    t->goTop();
    kp::ws().put(QStringLiteral("derxler"), t);
}

QString padTopicCode(const QString& typed) { return kp::padLeft(kp::trim(typed), 6, u'0'); }

namespace {

// Puts the record pointer back where a walk over the table found it (EOF stays EOF).
void restore(kp::Table& t, int recno) {
    if (!t.go(recno)) {
        t.goBottom();
        t.skip();
    }
}

}  // namespace

QString topicRefusal(kp::Table& konular, const QString& derskod, const QString& code,
                     const QString& name, int ownRecno) {
    if (kp::trim(name).isEmpty()) return QStringLiteral("Konu adını giriniz..");
    if (kp::trim(code).isEmpty()) return QStringLiteral("Konu kodunu giriniz..");
    const QString padded = padTopicCode(code);
    const QString subject = kp::padRight(derskod, 2);
    bool found = false;
    QString clash;
    const int keep = konular.recno();
    for (konular.goTop(); !konular.eof() && !found; konular.skip()) {
        if (konular.recno() == ownRecno || konular.c("derskod") != subject) continue;
        if (konular.c("konukod") == padded) {
            found = true;
            clash = konular.s("konuadi");
        }
    }
    restore(konular, keep);
    return found ? padded + QStringLiteral(" kodunda ") + clash + QStringLiteral(" konusu bulunmakta")
                 : QString();
}

kp::Result<int> saveTopic(kp::Table& konular, const QString& derskod, const QString& dersadi,
                          const QString& code, const QString& name, int ownRecno) {
    const std::vector<std::pair<QString, kp::Value>> v = {
        {"konuadi", kp::trim(name)}, {"konukod", padTopicCode(code)}};
    if (ownRecno > 0) {
        if (!konular.go(ownRecno))
            return kp::Status::error(QStringLiteral("Değiştirilecek konu bulunamadı."));
        if (kp::Status st = konular.replace(v); !st) return st;
    } else {
        std::vector<std::pair<QString, kp::Value>> row = {{"derskod", derskod}, {"dersadi", dersadi}};
        row.insert(row.end(), v.begin(), v.end());
        if (kp::Status st = konular.append(row); !st) return st;
    }
    return konular.recno();
}

kp::Result<int> importTopics(kp::Table& konular, const QString& path, const QString& derskod,
                             const QString& dersadi, bool replace) {
    kp::Result<kp::Sheet> sheet = kp::readSheet(path, 0);
    if (!sheet) return sheet.status();
    std::vector<int> old;
    if (replace) {
        const QString subject = kp::padRight(derskod, 2);
        for (konular.goTop(); !konular.eof(); konular.skip())
            if (konular.c("derskod") == subject) old.push_back(konular.recno());
    }
    int added = 0;
    for (int r = 0; r < sheet->rowCount(); ++r) {
        // Column A the code, column B the name: the code left-aligned, each cut to its field.
        const QString code = kp::trim(sheet->cell(r, 0).toText());
        const QString name = kp::trim(sheet->cell(r, 1).toText());
        if (code.isEmpty() && name.isEmpty()) continue;
        kp::Status st = konular.append(
            {{"derskod", derskod}, {"dersadi", dersadi}, {"konukod", code}, {"konuadi", name}});
        if (!st) return st;
        ++added;
    }
    // The subject's earlier topics go only once every new row is in.
    for (int r : old) {
        if (!konular.go(r)) continue;
        if (kp::Status st = konular.deleteRecord(); !st) return st;
    }
    konular.goTop();
    return added;
}

void handBackChoice() {
    Context& c = ctx();
    c.ilkders = c.a_derskod + c.a_ders;
    c.ilkkonu = c.a_konukod + c.a_konu;
}

void clearChoice() {
    Context& c = ctx();
    c.a_derskod.clear();
    c.a_ders.clear();
    c.a_konukod.clear();
    c.a_konu.clear();
}

}  // namespace kc
