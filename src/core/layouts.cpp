/*
 * Puts the print layouts and two small tables, carried in the program as resources, into the
 * `yazici` folder, and builds the line table for a payment plan. installLayouts does the start-up
 * work: it copies each layout whose name is not there yet, then has the two tables created from
 * tab-separated texts. What is already on disk is left as it stands. paymentPlanLines reads one of
 * these tables and the open `muhborc`, and leaves its result in the workspace under the alias
 * `muhsayfa1`.
 */
#include "core/layouts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "platform/filecase.h"
#include "platform/table_create.h"
#include "platform/report/layout.h"
#include "platform/text.h"
#include "platform/workspace.h"

// The shipped layouts and the texts of the shipped tables, from data/yazici/yazici.qrc.
static void initLayoutResource() { Q_INIT_RESOURCE(yazici); }

namespace kc {
namespace {

// The first is a path inside the program's resources, the second a folder relative to the current
// directory.
const QString kRoot = QStringLiteral(":/yazici");
const QString kFolder = QStringLiteral("yazici");

// A resource that cannot be opened gives an empty text, hence no rows, which shipTable reports as
// an error when the table has to be created.
QString resourceText(const QString& file) {
    initLayoutResource();
    QFile f(kRoot + u'/' + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The data lines of a shipped text table: comments and blank lines left out, tab-separated.
std::vector<QStringList> resourceRows(const QString& file) {
    std::vector<QStringList> rows;
    const QStringList lines = resourceText(file).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        // Only the blank test trims. The line itself is split untrimmed, so an empty first column
        // keeps its place: a tab followed by "Ad" gives "" and "Ad".
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        rows.push_back(line.split(u'\t'));
    }
    return rows;
}

using Row = std::vector<std::pair<QString, kp::Value>>;

// Creates `path` with `schema` and `rows` unless it is there: either the whole table appears or
// none.
kp::Status shipTable(const QString& path, const kp::Schema& schema, const std::vector<Row>& rows) {
    if (kp::Table::exists(path)) return {};
    // Creating an empty table here would be lasting, since the next start would find it and leave
    // it alone.
    if (rows.empty())
        return kp::Status::error(QStringLiteral("%1 tablosunun bilgileri programda bulunamadı.")
                                     .arg(QDir::toNativeSeparators(path)));
    const QFileInfo info(path);
    if (!QDir().mkpath(info.path()))
        return kp::Status::error(QString::fromUtf8("%1 klasörü oluşturulamadı.")
                                     .arg(QDir::toNativeSeparators(info.path())));
    return kp::createComplete(path, schema, [&rows](kp::Table& t) {
        for (const Row& r : rows)
            if (kp::Status st = t.append(r); !st) return st;
        return kp::Status();
    });
}

// Text that is no number gives 0.
int toInt(const QString& s) { return s.trimmed().toInt(); }

}  // namespace

QStringList shippedLayouts() {
    initLayoutResource();
    QStringList names;
    QDirIterator it(kRoot, {QStringLiteral("*") + QLatin1String(kp::report::kLayoutExtension)}, QDir::Files);
    while (it.hasNext()) names << QFileInfo(it.next()).completeBaseName();
    // The directory iterator promises no order, so the names are sorted.
    names.sort();
    return names;
}

QString shippedLayoutText(const QString& name) {
    const QString base = kp::report::layoutBaseName(name);
    // Resource names are case-sensitive. The text is therefore read under the listed spelling `n`,
    // not under the one the caller gave.
    for (const QString& n : shippedLayouts())
        if (n.compare(base, Qt::CaseInsensitive) == 0)
            return resourceText(n + QLatin1String(kp::report::kLayoutExtension));
    return {};
}

QString yaztumuPath() { return kp::existingCase(QStringLiteral("yazici/yaztumu.dbf")); }
QString muhsayfa1Path() { return kp::existingCase(QStringLiteral("yazici/muhsayfa1.dbf")); }

kp::Schema yaztumuSchema() {
    return {{QStringLiteral("secim"), 'N', 1, 0},
            {QStringLiteral("alanbaslik"), 'C', 20, 0},
            {QStringLiteral("alanadi"), 'C', 11, 0}};
}

// Also the base of the cursor in paymentPlanLines, so a field added here appears there too, where
// `add` would have to fill it.
kp::Schema muhsayfa1Schema() {
    return {{QStringLiteral("yazno"), 'N', 2, 0},
            {QStringLiteral("cumle"), 'C', 100, 0},
            {QStringLiteral("ozel1"), 'C', 60, 0}};
}

kp::Status shipYaztumu() {
    std::vector<Row> rows;
    // value() gives an empty string for a column the line lacks, so a short line still makes a
    // row; any `secim` other than 1 is stored as 0.
    for (const QStringList& p : resourceRows(QStringLiteral("yaztumu.tsv")))
        rows.push_back({{QStringLiteral("secim"), kp::Value(toInt(p.value(0)) == 1 ? 1 : 0)},
                        {QStringLiteral("alanbaslik"), kp::Value(p.value(1).trimmed())},
                        {QStringLiteral("alanadi"), kp::Value(p.value(2).trimmed())}});
    return shipTable(yaztumuPath(), yaztumuSchema(), rows);
}

kp::Status shipMuhsayfa1() {
    std::vector<Row> rows;
    for (const QStringList& p : resourceRows(QStringLiteral("muhsayfa1.tsv")))
        rows.push_back({{QStringLiteral("yazno"), kp::Value(toInt(p.value(0)))},
                        {QStringLiteral("cumle"), kp::Value(p.value(1).trimmed())},
                        {QStringLiteral("ozel1"), kp::Value(p.value(2).trimmed())}});
    return shipTable(muhsayfa1Path(), muhsayfa1Schema(), rows);
}

// Builds a cursor holding the lines of `muhsayfa1` plus an instalment number for each, with extra
// lines for plans of more than 15 instalments. An error on the way returns before the workspace is
// given the new cursor.
kp::Status paymentPlanLines() {
    if (kp::Status st = shipMuhsayfa1(); !st) return st;
    auto opened = kp::Table::open(muhsayfa1Path());
    if (!opened) return opened.status();
    kp::Table& lines = *opened.value();
    // Rows of `muhborc` whose `taksit` starts with "PEŞİNAT" are not counted. When that table is
    // not open the count stays 0 and no extra lines are added.
    int instalments = 0;
    if (kp::Table* plan = kp::ws().get(QStringLiteral("muhborc"))) {
        const int keep = plan->recno();
        const bool atEnd = plan->eof();
        for (plan->goTop(); !plan->eof(); plan->skip())
            if (!kp::trim(plan->c(QStringLiteral("taksit"))).startsWith(u"PEŞİNAT"_qs)) ++instalments;
        // Puts the plan back on its record, or past its last row if it stood there or the record
        // can no longer be reached. On an empty table goBottom is already at the end, so there is
        // no further skip.
        if (atEnd || !plan->go(keep)) {
            plan->goBottom();
            if (!plan->eof()) plan->skip();
        }
    }
    kp::Schema schema = muhsayfa1Schema();
    schema.push_back({QStringLiteral("taksitno"), 'N', 3, 0});
    kp::TablePtr out = kp::Table::cursor(schema);
    auto add = [&](int yazno, const QString& cumle, const QString& ozel1, int taksitno) {
        return out->append({{QStringLiteral("yazno"), kp::Value(yazno)},
                            {QStringLiteral("cumle"), kp::Value(cumle)},
                            {QStringLiteral("ozel1"), kp::Value(ozel1)},
                            {QStringLiteral("taksitno"), kp::Value(taksitno)}});
    };
    for (lines.goTop(); !lines.eof(); lines.skip()) {
        const int yazno = int(lines.n(QStringLiteral("yazno")));
        const bool instalmentLine = yazno >= 12 && yazno <= 26;
        if (kp::Status st = add(yazno, lines.c(QStringLiteral("cumle")), lines.c(QStringLiteral("ozel1")),
                                instalmentLine ? yazno - 11 : 0);
            !st)
            return st;
        if (yazno == 26)
            for (int i = 16; i <= instalments; ++i)
                if (kp::Status st = add(26, QString(), QString(), i); !st) return st;
    }
    // Rewound before it is handed over, so a reader starts at the first line and not at the last
    // one appended.
    out->goTop();
    kp::ws().put(QStringLiteral("muhsayfa1"), out);
    return {};
}

kp::Status installLayouts() {
    kp::Status first;
    // Remembers only the first failure, so one file that cannot be written does not stop the
    // remaining layouts and tables.
    auto keep = [&first](const kp::Status& s) {
        if (!s && first) first = s;
    };
    const QString folder = kp::existingCase(kFolder);  // "YAZICI" copied from Windows is the folder
    if (!QDir().mkpath(folder)) {
        return kp::Status::error(
            QString::fromUtf8("%1 klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(folder)));
    }
    // Any file of a shipped name, in any case, in any folder the layouts are looked for in
    // (findLayoutFile: "yazici" in any case), is the office's own and stays. The folders are
    // listed once, not once for each of the shipped layouts at every start.
    QSet<QString> present;
    const QDir root = QDir::current();
    for (const QString& d : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.compare(kFolder, Qt::CaseInsensitive) == 0)
            for (const QString& f : QDir(root.filePath(d)).entryList(QDir::Files)) present.insert(f.toCaseFolded());
    for (const QString& name : shippedLayouts()) {
        const QString file = name + QLatin1String(kp::report::kLayoutExtension);
        if (present.contains(file.toCaseFolded())) continue;
        const QString target = folder + u'/' + file;
        // Files copied out of Qt resources come out read-only; the permissions are widened so that
        // the office can edit its layouts.
        if (QFile::copy(kRoot + u'/' + file, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ReadOther);
        else
            keep(kp::Status::error(QString::fromUtf8("%1 dosyası yazılamadı.").arg(QDir::toNativeSeparators(target))));
    }
    keep(shipYaztumu());
    keep(shipMuhsayfa1());
    return first;
}

}  // namespace kc
