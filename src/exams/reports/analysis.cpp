#include "exams/reports/analysis.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace kc::analysis {

double successRatio(int rights, int wrongs, int blanks) {
    const int n = rights + wrongs + blanks;
    return n > 0 ? kp::roundHalfAway(rights * 100.0 / n, 2) : 0.0;
}

QChar Sheet::mark(int t, int q) const {
    if (t < 1 || t > int(marks.size())) return u' ';
    const QString& m = marks[size_t(t - 1)];
    return q >= 1 && q <= m.size() ? m.at(q - 1) : QChar(u' ');
}

// ---------------------------------------------------------------- item analysis

bool bookletMatches(const QString& ca, int booklet) {
    const QString c = ca.trimmed();
    switch (booklet) {
    case 2: return c == u"B";
    case 3: return c == u"C";
    case 4: return c == u"D";
    default: return c.isEmpty() || c == u"A" || c == u"a";
    }
}

namespace {
bool sameCode(const std::optional<QString>& want, const QString& have) { return !want || kp::trim(*want) == kp::trim(have); }
}  // namespace

bool selected(const Sheet& s, const Selection& sel) {
    return bookletMatches(s.ca, sel.booklet) && sameCode(sel.okul, s.okul) && sameCode(sel.bolum, s.bolum) &&
           sameCode(sel.sinif, s.sinif);
}

std::vector<ItemRow> itemAnalysis(const topics::ExamShape& exam, const std::vector<Sheet>& sheets,
                                  const Selection& sel, const std::vector<MapEntry>& map) {
    const bool b = sel.booklet == 2;
    const QString& key = b ? exam.keyB : exam.keyA;
    std::vector<ItemRow> rows;
    for (size_t t = 0; t < exam.positions.size(); ++t)
        for (int q = 1; q <= exam.positions[t]; ++q) {
            ItemRow r;
            r.soru = q;
            r.test = int(t) + 1;
            r.ders = t < exam.names.size() ? kp::trim(exam.names[t]) : QString();
            const int x = int(rows.size());
            r.ca = x < key.size() ? key.at(x) : QChar(u' ');
            rows.push_back(r);
        }
    // Counters per position: A..E, then every other mark.
    std::vector<std::array<int, 6>> n(rows.size(), std::array<int, 6>{});
    for (const Sheet& s : sheets) {
        if (!selected(s, sel)) continue;
        for (size_t x = 0; x < rows.size(); ++x) {
            if (!keyLetter(rows[x].ca)) continue;
            const QChar m = s.mark(rows[x].test, rows[x].soru);
            ++n[x][keyLetter(m) ? m.unicode() - u'A' : 5];
        }
    }
    for (size_t x = 0; x < rows.size(); ++x) {
        ItemRow& r = rows[x];
        if (!keyLetter(r.ca)) continue;
        r.a = n[x][0], r.b = n[x][1], r.c = n[x][2], r.d = n[x][3], r.e = n[x][4], r.bos = n[x][5];
        r.dog = n[x][size_t(r.ca.unicode() - u'A')];
        r.yan = r.a + r.b + r.c + r.d + r.e - r.dog;
        r.basari = successRatio(r.dog, r.yan, r.bos);
    }
    // Topics: record x of test t puts its topic on the question its booklet number names.
    int offset = 0, x = 0;
    for (size_t t = 0; t < exam.positions.size(); ++t) {
        const int q = exam.positions[t];
        for (int i = 0; i < q; ++i, ++x) {
            if (x >= int(map.size())) break;
            const MapEntry& m = map[size_t(x)];
            const int k = b ? m.bkit : m.akit;
            if (k > 0 && k <= q) rows[size_t(offset + k - 1)].konu = kp::trim(m.konu).left(40);
        }
        offset += q;
    }
    return rows;
}

namespace {
const char* const kListCaptions[kListKinds] = {"Tüm liste",          "Doğru işaretleyen", "Yanlış işaretleyen",
                                              "Boş bırakan",        "A   işaretleyen",   "B   işaretleyen",
                                              "C   işaretleyen",    "D   işaretleyen",   "E   işaretleyen"};
}  // namespace

QString listCaption(int kind) {
    return kind >= 1 && kind <= kListKinds ? QString::fromUtf8(kListCaptions[kind - 1]) : QString();
}

QString listHeading(int kind) { return listCaption(kind) + QStringLiteral(" Öğrenciler"); }

bool listed(int kind, QChar mark, QChar key) {
    switch (kind) {
    case 1: return true;
    case 2: return kp::trUpper(QString(mark)) == QString(key);
    case 3: return keyLetter(mark) && mark != key;
    case 4: return !keyLetter(mark);
    case 5: case 6: case 7: case 8: case 9: return mark == QChar(u'A' + (kind - 5));
    default: return false;
    }
}

std::vector<ListedStudent> listStudents(const std::vector<Sheet>& sheets, const Selection& sel, int test, int soru,
                                        QChar key, int kind) {
    std::vector<ListedStudent> out;
    if (!keyLetter(key)) return out;
    for (const Sheet& s : sheets) {
        if (!selected(s, sel)) continue;
        const QChar m = s.mark(test, soru);
        if (!listed(kind, m, key)) continue;
        ListedStudent l;
        l.no = int(out.size()) + 1;
        l.ogrenci = kp::rtrim(s.isim).left(20);
        l.oc = m;
        l.okul = s.okul.left(3);
        l.sinif = s.sinif.left(8);
        out.push_back(l);
    }
    return out;
}

QString itemPrintHeading(bool topics) {
    return topics ? QStringLiteral("   K O N U L A R")
                  : QStringLiteral("      A       B       C       D       E      Boş");
}

}  // namespace kc::analysis
