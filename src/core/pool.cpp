/*
 * Builds two cursors from workspace tables: a flat list of students and a parent-and-child tree of
 * branches and classes. Both builders open their source tables, walk the rows into a fresh cursor
 * and hand that cursor to the workspace as the last step. The source tables are shared through the
 * workspace, so their order and row are saved before the walk and put back after it. The tree
 * needs its branches before its classes, since a class hangs on the key its branch was given.
 */
#include "core/pool.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs_globals.h"
#include "core/programenv.h"
#include "platform/expr/expr.h"
#include "platform/query.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

kp::FieldDef C(const char* name, int w) { return {QString::fromLatin1(name), 'C', w, 0}; }

// A blank condition and ".T." in either case, with or without blanks around it, mean no filter, so
// the caller can skip parsing.
bool conditionIsAll(const QString& cond) {
    const QString c = kp::trim(cond).toLower();
    return c.isEmpty() || c == QLatin1String(".t.");
}

}  // namespace

kp::Schema poolSchema() {
    return {C("no", 10),
            C("adisoyadi", 25),
            C("okul", 3),
            C("bolum", 3),
            C("sinif", 12),
            C("gelokul2", 30),
            C("ogkimno", 11),
            {QStringLiteral("girmedi"), 'L', 1, 0},
            {QStringLiteral("vokyer"), 'N', 5, 0},
            C("resimyer", 20),
            C("ogrtel2", 15),
            C("velitel2", 15),
            {QStringLiteral("puandip"), 'N', 7, 3},
            C("id16", 15)};
}

kp::Status OGRENCI2(int v_sev, const kp::Value&, const kp::Value&, const kp::Value&) {
    if (auto st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Table* og = kp::ws().get(QStringLiteral("ogrenci"));
    if (!og) return kp::Status::error(QStringLiteral("Öğrenci tablosu açılamadı."));

    // Level 12 is open upwards: with ak_sinif 12 a seviye of 13 passes, while with 11 only 11
    // does.
    const int level = ctx().ak_sinif;
    auto wanted = [&](const kp::Table& t) {
        if (v_sev != 1) return true;
        const int s = qRound(t.n(QStringLiteral("seviye")));
        return level == 12 ? s >= 12 : s == level;
    };
    const QStringList copied = {QStringLiteral("no"),       QStringLiteral("adisoyadi"),
                                QStringLiteral("okul"),     QStringLiteral("bolum"),
                                QStringLiteral("sinif"),    QStringLiteral("gelokul2"),
                                QStringLiteral("ogkimno"),  QStringLiteral("resimyer"),
                                QStringLiteral("ogrtel2"),  QStringLiteral("velitel2"),
                                QStringLiteral("puandip")};
    const bool hasStamp = og->hasField(QStringLiteral("id16"));

    auto cur = kp::Table::cursor(poolSchema());
    const QString oldOrder = og->order();
    const int oldRec = og->recno();
    og->setOrder(QString());
    int n = 0;
    for (og->goTop(); !og->eof(); og->skip()) {
        const QString name = og->c(QStringLiteral("adisoyadi"));
        // The blank row a new student table starts with is nobody: matching results to it would
        // hand them to an empty name.
        if (kp::trim(name).isEmpty() || !wanted(*og)) continue;
        std::vector<std::pair<QString, kp::Value>> v;
        for (const QString& f : copied)
            if (og->hasField(f)) v.emplace_back(f, og->value(f));
        v.emplace_back(QStringLiteral("girmedi"), kp::Value(true));
        // Counted only for rows that are kept, so the positions run 1, 2, 3 without gaps even when
        // rows were skipped.
        v.emplace_back(QStringLiteral("vokyer"), kp::Value(++n));
        // Without an id16 field in the table, the first fifteen characters of the name serve as
        // the row's id.
        v.emplace_back(QStringLiteral("id16"),
                       hasStamp ? og->value(QStringLiteral("id16")) : kp::Value(name.left(15)));
        if (auto st = cur->append(v); !st) return st;
    }
    og->setOrder(oldOrder);
    // The jump fails when the table stood at end of file before; going to the last row and one
    // further brings that state back.
    if (!og->go(oldRec)) og->goBottom(), og->skip(1);

    if (auto st = cur->addTag({QStringLiteral("adisoyadix"), QStringLiteral("adisoyadi")}); !st) return st;
    const int havuz = poolMatching();
    if (havuz == 2 || havuz == 3) {
        const QString key = havuz == 2 ? QStringLiteral("ogkimno") : QStringLiteral("no");
        if (auto st = cur->addTag({QStringLiteral("numarax"), key}); !st) return st;
    }
    // Switches to name order once the rows are in. vokyer was numbered in record order, so it need
    // not rise along this order.
    cur->setOrder(QStringLiteral("adisoyadix"));
    cur->goTop();
    kp::ws().put(QStringLiteral("ogrenci2"), cur);
    return {};
}

// With "11A", "SAY" and 11 the text is "11A" filled up to twelve characters, then " [SAY]", then
// "[11]". A three-letter stream takes exactly the six characters that are left blank without one,
// so the levels line up.
QString classNodeText(const QString& className, const QString& stream, int level) {
    QString text = kp::padRight(kp::rtrim(className), 12);
    const QString s = kp::trim(stream);
    text += s.isEmpty() ? QString(6, u' ') : QStringLiteral(" [") + s + u']';
    if (level > 0) text += u'[' + kp::padLeft(QString::number(level), 2) + u']';
    return text;
}

kp::Status agacdallari() {
    if (auto st = dosyaac(QStringLiteral("dershane"), DataFolder); !st) return st;
    if (auto st = dosyaac(QStringLiteral("sinif"), YearFolder); !st) return st;
    kp::Table* br = kp::ws().get(QStringLiteral("dershane"));
    kp::Table* cl = kp::ws().get(QStringLiteral("sinif"));
    if (!br || !cl) return kp::Status::error(QStringLiteral("Şube ve sınıf tabloları açılamadı."));

    // Each row is one node: its own key in zubelno, its parent's key in zubelos, the node text in
    // zubelok and a code in test. No node gets the key "OOO", so that parent marks the top level.
    auto cur = kp::Table::cursor({C("zubelno", 4), C("zubelos", 4), C("zubelok", 44), C("test", 3)});
    auto node = [&cur](const QString& key, const QString& parent, const QString& text,
                       const QString& code) {
        return cur->append({{QStringLiteral("zubelno"), kp::Value(key)},
                            {QStringLiteral("zubelos"), kp::Value(parent)},
                            {QStringLiteral("zubelok"), kp::Value(text)},
                            {QStringLiteral("test"), kp::Value(code)}});
    };
    if (auto st = node(QStringLiteral("VOK"), QStringLiteral("OOO"),
                       QStringLiteral(" TÜM ÖĞRENCİLER"), QStringLiteral("DUR"));
        !st)
        return st;

    struct Branch {
        QString code, key;
    };
    std::vector<Branch> branches;
    {
        const QString oldOrder = br->order();
        const int oldRec = br->recno();
        br->setOrder(QString());
        for (br->goTop(); !br->eof(); br->skip()) {
            // Keys come from the row count, so they do not repeat: the first node is row 1, the
            // first branch becomes X2, the next X3. The class loop goes on counting the same way.
            const QString key = QStringLiteral("X%1").arg(cur->reccount() + 1);
            const QString code = br->c(QStringLiteral("d_kod"));
            if (auto st = node(key, QStringLiteral("OOO"),
                               code + u' ' + kp::rtrim(br->c(QStringLiteral("d_ad"))), code);
                !st)
                return st;
            branches.push_back({kp::trim(code), key});
        }
        br->setOrder(oldOrder);
        if (!br->go(oldRec)) br->goBottom(), br->skip(1);
    }

    const QString cond = levelCondition();
    const bool all = conditionIsAll(cond);
    kp::Expr expr;
    bool exprOk = false;
    if (!all) {
        // A condition that does not parse leaves exprOk false, and the class loop then filters
        // nothing out.
        auto parsed = kp::Expr::parse(cond);
        if (parsed) {
            expr = parsed.value();
            exprOk = true;
        }
    }
    const QString oldOrder = cl->order();
    const int oldRec = cl->recno();
    // The classes in branch and class order: by the table's tag, or - when its tag list lacks it -
    // from a sorted copy, for a look-up never writes tags into the shared table.
    kp::TablePtr sorted;
    if (!cl->setOrder(QStringLiteral("sinx"))) {
        auto copy = kp::query::orderBy(*cl, QStringLiteral("d_kod + sinifadi"));
        if (!copy) return copy.status();
        sorted = copy.value();
    }
    kp::Table* rows = sorted ? sorted.get() : cl;
    kp::Status result;
    for (rows->goTop(); !rows->eof(); rows->skip()) {
        if (!all && exprOk) {
            ProgramEnv env(rows);
            auto v = expr.eval(env);
            // A condition that cannot be worked out on a row hides nothing.
            if (v && !v.value().toBool()) continue;
        }
        const QString code = kp::trim(rows->c(QStringLiteral("d_kod")));
        const Branch* parent = nullptr;
        for (const Branch& b : branches)
            if (b.code == code) parent = &b;  // the last matching branch
        // A class whose d_kod matches no branch has no place in the tree and is left out.
        if (!parent) continue;
        const QString key = QStringLiteral("X%1").arg(cur->reccount() + 1);
        result = node(key, parent->key,
                      classNodeText(rows->c(QStringLiteral("sinifadi")), rows->c(QStringLiteral("bolum")),
                                    qRound(rows->n(QStringLiteral("seviye")))),
                      rows->c(QStringLiteral("d_kod")));
        // Leaves the loop instead of returning, so that the order and row of sinif are put back
        // before the error is passed on.
        if (!result) break;
    }
    cl->setOrder(oldOrder);
    if (!cl->go(oldRec)) cl->goBottom(), cl->skip(1);
    if (!result) return result;
    cur->goTop();
    kp::ws().put(QStringLiteral("agac"), cur);
    return {};
}

}  // namespace kc
