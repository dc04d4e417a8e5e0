#pragma once
// The SMS composer's rules (form sms4, composerform.h): the hand-over cursor `sill` of a message
// kind (`mesajkim`) becomes the message list `mesajlar5`, one row per message, with the numbers of
// the person, the parent, the mother and the father from the register; the prefix and suffix of
// the kind go around each text; the ticked recipients become the send queue of the provider's
// client (`_mesaj34` for the POST client, `xmesaj` for the GET client) or an Excel file.
#include <QString>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// The marker of a number that could not be looked up: three blanks and a dash.
inline const QString kNotFound = QStringLiteral("   -");

kp::Schema messageListSchema();
// A new empty message list under the alias "mesajlar5".
kp::Table* newMessageList();

// The settings row N of a kind's prefix (its suffix is N + 1); 0 for a kind outside the table.
int prefixRow(const QString& kind);
// The label stored with every message of a batch ("ÖDEV BİLGİSİ", ...; "" for some kinds).
QString batchLabel(const QString& kind);

// Builds the messages of `kind` from `sill` (read from its top) into `list`. A kind outside the
// builders gives an empty list.
kp::Status buildMessages(kp::Table& sill, const QString& kind, kp::Table& list);

// Fills the numbers of every message from the register (ogrenci, or ogretmen for kind
// "ogretmen"), opened through the catalogue; kind "sts" keeps the caller's numbers.
kp::Status fillPhones(kp::Table& list, const QString& kind);

// The text of one message as it is sent on the POST path and previewed: the trimmed prefix, one
// blank, the trimmed sms, the trimmed sms2, one blank, the trimmed suffix.
QString previewText(const QString& prefix, const QString& sms, const QString& sms2, const QString& suffix);

struct Recipients {
    bool own = true;      // "Öğrenci"
    bool parent = true;   // "Veli"
    bool mother = false;  // "Anne"
    bool father = false;  // "Baba"
};

// One recipient of a message: number and role.
struct Recipient {
    QString number;  // trimmed
    QString role;    // "KENDISI", "VELI", "ANNE", "BABA"
};
// The recipients of the list's current message: in the order own, parent, mother, father, each
// ticked one with a number that no ticked recipient before it has.
QList<Recipient> recipientsOf(const kp::Table& list, const Recipients& ticks);

// The POST queue `_mesaj34` of every message (or, with `currentOnly`, of the list's current
// one); rows of the not-found marker are marked deleted.
kp::Result<kp::Table*> buildPostQueue(kp::Table& list, const QString& kind, const Recipients& ticks,
                                      const QString& prefix, const QString& suffix, bool currentOnly = false);
// The GET queue `xmesaj` of every message: the body alone (the prefix and suffix travel in
// sms_b1 and sms_b2).
kp::Result<kp::Table*> buildGetQueue(kp::Table& list, const Recipients& ticks);

// Saves a prefix or suffix box into its row: the trimmed text, at most 100 characters.
kp::Status saveAffix(int row, const QString& text);
QString storedAffix(int row);

// Writes a queue with all its fields to an Excel file (the name as asked for ".xls" becomes the
// .xlsx the program writes). Returns the path written.
kp::Result<QString> writeQueueFile(kp::Table& queue, const QString& fileName);

// The GET path's send after the confirmation: sms_b1 and sms_b2 from the boxes, the rows
// stamped, msg, and the queue appended to the history.
struct SendProgress;
kp::Status sendGetQueue(const QString& kind, const QString& prefix, const QString& suffix,
                        const SendProgress& progress);
// The same send of `xmesaj` with the label `label` and sms_b1/sms_b2 as they are.
kp::Status sendGetQueueAs(const QString& label, const SendProgress& progress);

}  // namespace kc
