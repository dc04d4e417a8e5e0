/*
 * Reads, stores and fills in the SMS templates. Reading and saving both go through templateRow,
 * which opens the table and leaves it on the wanted row, so each then works on the current record.
 * pmesaj touches no table: it works only on the texts handed to it.
 */
#include "entry/templates.h"

#include "core/catalogue.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::entry {

namespace {

const QString kTable = QStringLiteral("mesajsabit");

kp::Result<kp::Table*> templateRow(int row) {
    if (kp::Status st = dosyaac(kTable, DataFolder); !st) return st;
    kp::Table& t = kp::ws()[kTable];
    // A row marked deleted counts as missing, so it is neither read nor overwritten.
    if (!t.go(row) || t.deleted())
        return kp::Status::error(QStringLiteral("Mesaj şablonları tablosunda %1. satır yok (varlodata/mesajsabit)").arg(row));
    return &t;
}

QString replaceFirst(const QString& text, const QString& marker, const QString& by) {
    // Without the marker the text comes back unchanged, so a template may leave out the name or
    // the time.
    const qsizetype at = text.indexOf(marker);
    if (at < 0) return text;
    return text.left(at) + by + text.mid(at + marker.size());
}

}  // namespace

kp::Result<EntryTemplate> readTemplate(int row) {
    kp::Result<kp::Table*> t = templateRow(row);
    if (!t) return t.status();
    EntryTemplate out;
    out.title = kp::trim((*t)->c(QStringLiteral("mesajtur")));
    out.text = kp::trim((*t)->c(QStringLiteral("mesajmetin")));
    out.active = int((*t)->n(QStringLiteral("mesajaktif"))) == 2;
    return out;
}

kp::Status saveTemplate(int row, const QString& text, bool active) {
    kp::Result<kp::Table*> t = templateRow(row);
    if (!t) return t.status();
    return (*t)->replace({{QStringLiteral("mesajmetin"), text.left(kTemplateWidth)},
                          {QStringLiteral("mesajaktif"), active ? 2 : 1}});
}

QString pmesaj(const QString& action, const QString& name, const QString& time, const QString& entryText,
               const QString& exitText) {
    const QString tpl = kp::trim(kp::trim(action) == u"GIRIS" ? entryText : exitText);
    const QString named = replaceFirst(tpl, QStringLiteral("***"), kp::trim(name));
    // The cut comes after both replacements because they can lengthen the text: a 225-character
    // template whose "***" becomes a 40-character name grows to 262.
    return replaceFirst(named, QStringLiteral("+++"), kp::trim(time)).left(kMessageWidth);
}

}  // namespace kc::entry
