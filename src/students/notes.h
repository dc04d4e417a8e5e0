#pragma once
// Rules of the guidance notes (r_ogrenci) and parent interviews (v_ogrenci) of a student, as the
// note editor yenigorus writes them (no widgets).
#include <QDate>
#include <QString>

#include "platform/result.h"

namespace kc::students {

enum class NoteKind { Guidance, Interview };
// By gelyer: "V" a parent interview, anything else a guidance note.
NoteKind noteKindOf(const QString& gelyer);
// "v_ogrenci" or "r_ogrenci".
QString noteTable(NoteKind kind);

struct Note {
    QDate tarih;
    QString gorus;     // the parent talked to, or who held the talk
    QString yakin;     // the parent's relation (interviews only)
    QString aciklama;  // the text
};

// The summary kept in `bilgi`: the date (day/month/year), a carriage return, the person padded to
// 25 characters and, for an interview, a carriage return and the relation.
QString noteSummary(NoteKind kind, const Note& note);

QString emptyNoteText();  // "Açıklama bölümünü boş geçemezsiniz !"

// Saves the note into its table: a new row for a_ogrenci, or the table's current row (nothing
// when it stands past its end). An empty text is refused with the message above and nothing is
// written. Needs the students right at the save level.
enum class NoteSave { Saved, Refused };
NoteSave saveNote(NoteKind kind, bool newNote, const Note& note);

}  // namespace kc::students
