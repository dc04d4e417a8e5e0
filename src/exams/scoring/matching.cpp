#include "exams/scoring/matching.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>

#include "platform/text.h"

namespace kc::scoring {

namespace {

// Two collation keys in the order kp::trLess gives their texts: bytewise, a prefix first.
bool keyLess(const QByteArray& a, const QByteArray& b) {
    const int c = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
    return c != 0 ? c < 0 : a.size() < b.size();
}

constexpr int kPhoneWidth = 11;
constexpr int kSchoolWidth = 25;
constexpr int kNameMinimum = 6;  // a name of five characters or fewer is never looked up

// Look-up of pool entries by one field: the first entry in the field's order whose value,
// trailing blanks dropped, equals the candidate. Leading blanks are part of the value.
class PoolIndex {
public:
    PoolIndex(const std::vector<PoolStudent>& pool, QString PoolStudent::*field) {
        // Turkish order of the field, each value's collation key made once (as trLess compares).
        std::vector<QByteArray> keys(pool.size());
        for (size_t i = 0; i < pool.size(); ++i) keys[i] = kp::collationKey(pool[i].*field);
        std::vector<int> order(pool.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keyLess(keys[a], keys[b]); });
        for (int i : order) first_.insert(kp::rtrim(pool[i].*field), i);  // keeps the first
    }
    int find(const QString& candidate) const { return first_.value(candidate, -1); }

private:
    struct FirstOnly : QHash<QString, int> {
        void insert(const QString& k, int v) {
            if (!contains(k)) QHash<QString, int>::insert(k, v);
        }
    } first_;
};

QString photoPath(const PoolStudent& s, int photoNaming) {
    const QString& base = photoNaming == 2 ? s.no : photoNaming == 3 ? s.ogkimno : s.adisoyadi;
    return QStringLiteral("fotograflar\\") + kp::trim(base) + QStringLiteral(".jpg");
}

void writeMatch(SheetRow& row, PoolStudent& s, const MatchOptions& o, bool byNumber) {
    row.isim = s.adisoyadi;
    if (!(o.examType == 21 && byNumber)) row.ogno = s.no;
    // A KPSS sheet's class box holds the candidate's field number, which chooses the key of the
    // field test at every later calculation: it stays.
    if (o.examType < 22 || o.examType > 24) row.sinif = s.sinif;
    row.okul = s.okul;
    row.bolum = s.bolum;
    row.kimlikno = s.ogkimno;
    row.telefon2 = s.ogrtel2.left(kPhoneWidth);
    row.telefon3 = s.velitel2.left(kPhoneWidth);
    row.resimyer = photoPath(s, o.photoNaming);
    row.oobp = s.puandip;
    if (byNumber && !row.gelokul2.startsWith(u'*')) row.gelokul2 = s.gelokul2.left(kSchoolWidth);
    row.i = true;
    s.girmedi = false;
}

int matchByName(std::vector<SheetRow>& rows, std::vector<PoolStudent>& pool, const MatchOptions& o) {
    const PoolIndex index(pool, &PoolStudent::adisoyadi);
    int matches = 0;
    auto tryName = [&](SheetRow& row, const QString& candidate) {
        const int at = index.find(candidate);
        if (at < 0) return false;
        writeMatch(row, pool[at], o, false);
        ++matches;
        return true;
    };
    for (SheetRow& row : rows) {
        const QString name = kp::trim(row.isim);
        if (name.size() >= kNameMinimum) tryName(row, name);
        row.kolej = branchClassKey(row.okul, row.sinif);
    }
    for (SheetRow& row : rows) {
        if (row.i || kp::trim(row.isim).size() < kNameMinimum) continue;
        const QString rotated = rotatedName(row.isim);
        if (!rotated.isEmpty() && tryName(row, rotated)) row.kolej = branchClassKey(row.okul, row.sinif);
    }
    return matches;
}

int matchByNumber(std::vector<SheetRow>& rows, std::vector<PoolStudent>& pool, const MatchOptions& o,
                  Criterion c) {
    const bool byId = c == Criterion::IdNumber;
    const PoolIndex index(pool, byId ? &PoolStudent::ogkimno : &PoolStudent::no);
    int matches = 0;
    for (SheetRow& row : rows) {
        if (!row.i) {
            QString candidate = kp::trim(byId ? row.kimlikno : row.ogno);
            if (candidate.size() > 1) {
                // Type 21 sheets carry a longer number whose last eight digits are the student's;
                // under the identity criterion they are compared by identity number like any other.
                if (o.examType == 21 && !byId) candidate = candidate.right(8);
                const int at = index.find(candidate);
                if (at >= 0) {
                    writeMatch(row, pool[at], o, true);
                    ++matches;
                }
            }
        }
        row.kolej = branchClassKey(row.okul, row.sinif);
    }
    return matches;
}

}  // namespace

Criterion criterionFromSetting(int value) {
    if (value == 2) return Criterion::IdNumber;
    if (value == 3) return Criterion::StudentNumber;
    return Criterion::Name;
}

QString alignBranch(const QString& okul) {
    const QString t = kp::trim(okul);
    return t.size() >= 3 ? t.right(3) : kp::padLeft(t, 3);
}

QString rotatedName(const QString& isim) {
    const QString name = kp::trim(isim);
    const int blank = name.indexOf(u' ', 1);
    if (blank < 0) return {};
    return kp::trim(name.mid(blank + 1, 19)) + u' ' + kp::trim(name.left(blank));
}

QString branchClassKey(const QString& okul, const QString& sinif) {
    return kp::padRight(okul, 5).left(5) + kp::padRight(sinif, 8).left(8);
}

int matchRows(std::vector<SheetRow>& rows, std::vector<PoolStudent>& pool, const MatchOptions& o) {
    for (SheetRow& row : rows) {
        row.alan = row.sinif;
        row.okul = alignBranch(row.okul);
        row.i = false;
        row.kat5 = int(rows.size());
    }
    for (PoolStudent& s : pool) s.girmedi = true;
    if (o.idThenNumber) {
        return matchByNumber(rows, pool, o, Criterion::IdNumber) +
               matchByNumber(rows, pool, o, Criterion::StudentNumber);
    }
    if (o.criterion == Criterion::Name) return matchByName(rows, pool, o);
    return matchByNumber(rows, pool, o, o.criterion);
}

}  // namespace kc::scoring
