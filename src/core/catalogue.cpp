#include "core/catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/catalogue_entries.h"
#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/table_create.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

// Table names are plain ASCII; QString::toLower maps 'I' to 'i' (Turkish lower case would give
// 'ı' and a file name nobody asked for).
QString tableName(const QString& name) { return name.trimmed().toLower(); }

QString folderOf(int mode) {
    const Context& c = ctx();
    switch (mode) {
    case YearFolder: return QString::number(c.ak_yil);
    case LevelFolder: return QStringLiteral("%1/sin%2").arg(c.ak_yil).arg(c.ak_sinif);
    case DataFolder: return QStringLiteral("varlodata");
    case FreeFormFolder: return QStringLiteral("serbestform");
    case LogFolder: return QStringLiteral("logs");
    default: return QString();
    }
}

const catalogue::CreationEntry* creationEntry(const QString& lowerName) {
    for (const auto& e : catalogue::creationList())
        for (const auto& t : e.tests)
            if (t.matches(lowerName)) return &e;
    return nullptr;
}

const catalogue::IndexEntry* indexEntry(const QString& lowerName) {
    for (const auto& e : catalogue::indexList())
        for (const auto& t : e.tests)
            if (t.matches(lowerName)) return &e;
    return nullptr;
}

// Creates the table with its seed rows; it appears under its name only complete (another PC
// that finds it missing at the same moment opens the one that won).
kp::Status createTable(const QString& path, const catalogue::CreationEntry& entry) {
    const QString native = QDir::toNativeSeparators(path);
    // The message shows for its second and closes by itself; the creation does not wait for it.
    kp::dialogs().wait(native + QString::fromUtf8(" oluşturuluyor..."), 1, true);
    kp::Status s = kp::createComplete(path, catalogue::parseFields(entry.fields), entry.seed);
    if (!s) return kp::Status::error(QString::fromUtf8("%1 oluşturulamadı: %2").arg(native, s.message()));
    return {};
}

}  // namespace

QString tablePath(const QString& name, int mode) {
    const QString folder = folderOf(mode);
    if (folder.isEmpty()) return QString();
    return kp::existingCase(folder + u'/' + tableName(name) + QStringLiteral(".dbf"));
}

std::optional<kp::Schema> catalogueSchema(const QString& name) {
    const auto* e = creationEntry(tableName(name));
    if (!e) return std::nullopt;
    return catalogue::parseFields(e->fields);
}

kp::TablePtr catalogueSeed(const QString& name) {
    const auto* e = creationEntry(tableName(name));
    if (!e) return nullptr;
    kp::TablePtr c = kp::Table::cursor(catalogue::parseFields(e->fields));
    if (e->seed && !e->seed(*c)) return nullptr;
    return c;
}

std::vector<kp::TagDef> catalogueTags(const QString& name) {
    const auto* e = indexEntry(tableName(name));
    return e ? e->tags : std::vector<kp::TagDef>{};
}

kp::Status dosyaac(const QString& nameIn, int mode) {
    const QString name = tableName(nameIn);
    const QString path = tablePath(name, mode);
    if (name.isEmpty() || path.isEmpty())
        return kp::Status::error(
            QString::fromUtf8("\"%1\" tablosu açılamadı: geçersiz klasör türü %2.").arg(nameIn).arg(mode));
    // Names are built from user input too (quiz and survey file codes): a name is a file name,
    // never a path that leaves its folder.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.startsWith(u'.'))
        return kp::Status::error(QString::fromUtf8("\"%1\" geçerli bir tablo adı değil.").arg(nameIn));
    const QString native = QDir::toNativeSeparators(path);

    // A name no creation entry knows is still used when a table is open under it.
    if (!kp::Table::exists(path) && !(kp::ws().isOpen(name) && !creationEntry(name))) {
        const QString folder = QFileInfo(path).path();
        if (!QFileInfo(folder).isDir())
            return kp::Status::error(QString::fromUtf8("%1 açılamadı: %2 klasörü bulunamadı.")
                                         .arg(native, QDir::toNativeSeparators(folder)));
        const auto* entry = creationEntry(name);
        if (!entry)
            return kp::Status::error(QString::fromUtf8("%1 tablosu bulunamadı.").arg(native));
        if (kp::Status s = createTable(path, *entry); !s) return s;
    }

    // Opened in the workspace's mode: shared, unless a maintenance form asked for exclusive use.
    auto opened = kp::ws().use(path, name);
    if (!opened) return opened.status();
    kp::Table* t = opened.value();
    kp::ws().select(name);

    if (!t->isCursor() && !t->hasTagFile()) {
        if (const auto* idx = indexEntry(name)) {
            for (const kp::TagDef& tag : idx->tags)
                if (kp::Status s = t->addTag(tag); !s) return s;
            t->setOrder(idx->lookupOnly ? QString() : idx->tags.back().name);
        }
    } else if (!t->isCursor()) {
        // A tag list made before a lookup tag was added to its entry gets the missing ones; the
        // table keeps its order (tags that order the table are never added to an existing list).
        if (const auto* idx = indexEntry(name); idx && idx->lookupOnly) {
            const QString order = t->order();
            for (const kp::TagDef& tag : idx->tags) {
                const auto& have = t->tags();
                if (std::any_of(have.begin(), have.end(), [&](const kp::TagDef& h) { return h.name == tag.name; }))
                    continue;
                if (kp::Status s = t->addTag(tag); !s) return s;
                t->setOrder(order);
            }
        }
    }
    return {};
}

kp::Status dosyaacShared(const QString& name, int mode) {
    const QString alias = tableName(name);
    if (kp::Table* t = kp::ws().get(alias); t && !t->isCursor() && t->mode() == kp::OpenMode::Exclusive)
        kp::ws().close(alias);
    const kp::OpenMode was = kp::ws().defaultMode();
    kp::ws().setDefaultMode(kp::OpenMode::Shared);
    kp::Status s = dosyaac(name, mode);
    kp::ws().setDefaultMode(was);
    return s;
}

bool namedRow(const kp::Table& row, const QString& nameField) {
    return !kp::trim(row.c(nameField)).isEmpty();
}

}  // namespace kc
