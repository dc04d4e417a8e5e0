// The shipped place-name table `ilceler`: provinces and districts of Turkey, built into the data
// folder from data/seed/ilceler.tsv (compiled into the program as a resource).
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/catalogue.h"
#include "core/procs.h"
#include "platform/table.h"
#include "platform/table_create.h"
#include "platform/text.h"

static void initPlaceResource() { Q_INIT_RESOURCE(ilceler); }

namespace kc {

namespace {

struct Place {
    QString code;  // province right-aligned in two characters, then ".." or the district likewise
    QString name;
};

kp::Result<std::vector<Place>> readPlaces() {
    initPlaceResource();
    QFile f(QStringLiteral(":/seed/ilceler.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return kp::Status::error(QStringLiteral("İl ve ilçe listesi programda bulunamadı."));
    std::vector<Place> places;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 3) continue;
        const int il = parts[0].toInt(), ilce = parts[1].toInt();
        if (il <= 0 || il > 99 || ilce < 0 || ilce > 99) continue;
        QString code = kp::padLeft(QString::number(il), 2);
        code += ilce == 0 ? QStringLiteral("..") : kp::padLeft(QString::number(ilce), 2);
        places.push_back({code, parts[2].trimmed()});
    }
    return places;
}

}  // namespace

kp::Status shipIlceler() {
    const QString path = tablePath(QStringLiteral("ilceler"), DataFolder);
    if (kp::Table::exists(path)) return {};
    auto places = readPlaces();
    if (!places) return places.status();
    QDir().mkpath(QFileInfo(path).path());
    const kp::Schema schema = {{QStringLiteral("kod"), 'C', 4, 0}, {QStringLiteral("ililce"), 'C', 30, 0}};
    // Complete with its tag before it appears under its name: a start killed half-way leaves none.
    const auto& list = places.value();
    return kp::createComplete(path, schema, [&list](kp::Table& t) {
        for (const Place& p : list)
            if (auto st = t.append({{QStringLiteral("kod"), kp::Value(p.code)}, {QStringLiteral("ililce"), kp::Value(p.name)}});
                !st)
                return st;
        return t.addTag({QStringLiteral("kodx"), QStringLiteral("kod")});
    });
}

}  // namespace kc
