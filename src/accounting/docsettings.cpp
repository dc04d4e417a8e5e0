/*
 * Maps the document settings to and from numbered settings rows, where a row carries a text and a
 * number side by side: rows 41 and 43 use both. Readers take the values in one pass, while each
 * save function writes its own group and hands back the first failing status.
 */
#include "accounting/docsettings.h"

#include "accounting/documents.h"
#include "core/settings.h"

namespace kc::accounting {

DocumentSettings readDocumentSettings(const SettingsTable& s) {
    DocumentSettings d;
    d.payee = s.text(42);
    d.court = s.text(43);
    d.heading1 = s.text(46);
    d.heading2 = s.text(47);
    d.continueNumbering = s.text(41) == QStringLiteral("AUTO");
    d.nextNote = s.whole(41);
    const int stored = s.whole(43);
    d.noteType = stored >= 1 && stored <= 3 ? stored : 1;
    return d;
}

kp::Status saveNoteWording(SettingsTable& s, const QString& payee, const QString& court) {
    // The second write runs when the first succeeded; a failure on row 43 leaves the new payee
    // stored.
    if (kp::Status st = s.setD(42, payee.trimmed()); !st) return st;
    return s.setD(43, court.trimmed());
}

kp::Status saveHeadings(SettingsTable& s, const QString& heading1, const QString& heading2) {
    if (kp::Status st = s.setD(46, heading1.trimmed()); !st) return st;
    return s.setD(47, heading2.trimmed());
}

kp::Status saveNoteNumbering(SettingsTable& s, bool continueNumbering, int nextNote) {
    if (!continueNumbering) return s.setD(41, QStringLiteral("MANUEL"));
    // Tested before either write, so a refused number such as 100000000 leaves row 41 untouched.
    if (nextNote < 0 || nextNote > kMaxNoteNumber)
        return kp::Status::error(QString::fromUtf8("Senet numarası en çok 8 haneli olabilir."));
    if (kp::Status st = s.setD(41, QStringLiteral("AUTO")); !st) return st;
    return s.setN(41, nextNote);
}

kp::Status saveNoteType(SettingsTable& s, int type) { return s.setN(43, noteType(type)); }

}  // namespace kc::accounting
