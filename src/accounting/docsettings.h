#pragma once
// The document settings of the account card's "Senet Ayarları" page: the payee and the court of
// the promissory notes (rows 42, 43), the headings of receipts and registration forms (rows 46,
// 47), the note numbering (row 41) and the note type (row 43's number).
#include <QString>

#include "platform/result.h"

namespace kc {
class SettingsTable;
}

namespace kc::accounting {

struct DocumentSettings {
    QString payee, court;        // rows 42, 43 (sabit_d, trimmed)
    QString heading1, heading2;  // rows 46, 47
    bool continueNumbering = false;  // row 41 "AUTO": continue from the stored number
    int nextNote = 0;                // row 41's number
    int noteType = 1;                // row 43's number, 1 when not 1 to 3
};
DocumentSettings readDocumentSettings(const SettingsTable& s);

// The largest next note number the page takes (eight digits).
inline constexpr int kMaxNoteNumber = 99999999;

kp::Status saveNoteWording(SettingsTable& s, const QString& payee, const QString& court);
kp::Status saveHeadings(SettingsTable& s, const QString& heading1, const QString& heading2);
// "AUTO" and the number when numbering continues, "MANUEL" alone (the number kept) otherwise.
kp::Status saveNoteNumbering(SettingsTable& s, bool continueNumbering, int nextNote);
kp::Status saveNoteType(SettingsTable& s, int type);

}  // namespace kc::accounting
