/*
 * Turns a note into a table row. The kind selects the table and decides whether the relation
 * counts, and saveNote checks text, right and table in that order before it writes. Refusals from
 * the text, the table or the write are shown here, so callers need no message of their own.
 */
#include "students/notes.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::students {

NoteKind noteKindOf(const QString& gelyer) {
    return gelyer == QLatin1String("V") ? NoteKind::Interview : NoteKind::Guidance;
}

QString noteTable(NoteKind kind) {
    return kind == NoteKind::Interview ? QStringLiteral("v_ogrenci") : QStringLiteral("r_ogrenci");
}

QString noteSummary(NoteKind kind, const Note& note) {
    // Cutting before padding makes the person exactly 25 characters: "Veli" gets 21 spaces. An
    // interview without a relation still ends in the carriage return.
    QString s = kp::dmy(note.tarih) + u'\r' + kp::padRight(note.gorus.left(25), 25);
    if (kind == NoteKind::Interview) s += u'\r' + kp::rtrim(note.yakin.left(10));
    return s;
}

QString emptyNoteText() { return QString::fromUtf8("Açıklama bölümünü boş geçemezsiniz !"); }

NoteSave saveNote(NoteKind kind, bool newNote, const Note& note) {
    const QString alias = noteTable(kind);
    if (kp::trim(note.aciklama).isEmpty()) {
        kp::dialogs().wait(emptyNoteText());
        return NoteSave::Refused;
    }
    if (!yetkiKontrol(RightStudents, LevelSave)) return NoteSave::Refused;
    if (kp::Status st = dosyaac(alias, YearFolder); !st) {
        kp::dialogs().wait(st.message());
        return NoteSave::Refused;
    }
    kp::Table& t = kp::ws()[alias];
    // Blanked for guidance in both the field and the summary, so an edit also clears an old value.
    const QString yakin = kind == NoteKind::Interview ? note.yakin : QString();
    std::vector<std::pair<QString, kp::Value>> v = {
        {"aciklama", note.aciklama},
        {"tarih", note.tarih},
        {"gorus", note.gorus},
        {"yakin", yakin},
        {"bilgi", noteSummary(kind, {note.tarih, note.gorus, yakin, note.aciklama})},
    };
    kp::Status st;
    if (newNote) {
        // The owner is written only on a new row; editing leaves it alone.
        v.emplace_back("adisoyadi", ctx().a_ogrenci);
        st = t.append(v);
    } else if (!t.eof()) {
        st = t.replace(v);
    }
    if (!st) {
        kp::dialogs().wait(st.message());
        return NoteSave::Refused;
    }
    return NoteSave::Saved;
}

}  // namespace kc::students
