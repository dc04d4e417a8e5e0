#pragma once
// The entry and exit SMS templates: rows 1 and 2 of `mesajsabit` (data folder). "***" in a
// template stands for the student's name, "+++" for the time of the reading.
#include <QString>

#include "platform/result.h"

namespace kc::entry {

constexpr int kEntryTemplateRow = 1;  // "GİRİŞ MESAJI"
constexpr int kExitTemplateRow = 2;   // "ÇIKIŞ MESAJI"
constexpr int kTemplateWidth = 225;   // mesajmetin
constexpr int kMessageWidth = 254;    // MESAJ of a day row

struct EntryTemplate {
    QString title;        // mesajtur, trimmed
    QString text;         // mesajmetin, trimmed
    bool active = false;  // mesajaktif 2 ("AKTİF"); it only colours the panel's template box
};

// Opens `mesajsabit` through the catalogue (folder mode 5) and reads row `row`; the table stays
// open and on that row. A table without that row is refused with a message.
kp::Result<EntryTemplate> readTemplate(int row);
// Stores the text (cut to 225 characters) and the flag (2 active, 1 not in use) into row `row`.
kp::Status saveTemplate(int row, const QString& text, bool active);

// The message of a reading (pmesaj): the entry text for the action "GIRIS", the exit text
// otherwise, trimmed; its first "***" becomes the trimmed name, then the first "+++" of that
// result the trimmed time. Cut to the 254 characters of a day row.
QString pmesaj(const QString& action, const QString& name, const QString& time, const QString& entryText,
               const QString& exitText);

}  // namespace kc::entry
