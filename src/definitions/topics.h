#pragma once
// Rules of the subject list and the topic catalogue (table `konular` of the data folder): which
// subjects the picker offers, the topic code, the checks of the topic editor, saving a topic,
// the spreadsheet import of a subject's topics and what the picker hands back in ilkders and
// ilkkonu. No widgets here.
#include <QString>
#include <array>
#include <vector>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

// ---- subjects ----

struct SubjectRow {
    QString code;  // "01" .. "41"
    QString name;  // adersler name, 20 characters
};
// The subject list in position order: every subject, or with `limited` only those whose position
// is one of `chosen` (each once).
std::vector<SubjectRow> subjectRows(bool limited, const std::array<int, 5>& chosen);
// The same from the globals ders_suz and sec_ders1..5.
std::vector<SubjectRow> subjectRows();
// Puts the subject list into the workspace as cursor `derxler` (DERSKOD C2, DERSADI C20).
void buildDerxler(const std::vector<SubjectRow>& rows);

// ---- topics ----

// The topic code as stored: the typed digits trimmed and padded on the left with zeros to six.
QString padTopicCode(const QString& typed);

// Why the topic editor cannot save: "Konu adını giriniz.." (an empty name, tested last and so
// shown when both are empty), "Konu kodunu giriniz..", or "<code> kodunda <name> konusu
// bulunmakta" when a visible row of subject `derskod` other than `ownRecno` (0 for a new topic)
// holds the padded code. "" when it may be saved. `konular` keeps its position.
QString topicRefusal(kp::Table& konular, const QString& derskod, const QString& code,
                     const QString& name, int ownRecno);

// Saves a topic that topicRefusal accepted: a new row (ownRecno 0) of subject `derskod` /
// `dersadi`, or the code and name of row `ownRecno`. The row is left current; its record number
// comes back.
kp::Result<int> saveTopic(kp::Table& konular, const QString& derskod, const QString& dersadi,
                          const QString& code, const QString& name, int ownRecno);

// Reads a workbook (.xls or .xlsx) whose column A holds topic codes and column B topic names,
// one topic per row, and appends them to `konular` under the subject `derskod` / `dersadi`: codes
// as read, left-aligned (up to 6 characters), names up to 180. Wholly empty rows are skipped.
// With `replace`, the subject's existing topics are marked deleted once the new rows are in; other
// subjects' topics stay. A file that cannot be read changes nothing. Returns the rows added.
kp::Result<int> importTopics(kp::Table& konular, const QString& path, const QString& derskod,
                             const QString& dersadi, bool replace);

// ---- the picker's hand-back ----

// ilkders and ilkkonu from the picker's current choice (a_derskod + a_ders, a_konukod + a_konu).
void handBackChoice();
// Clears a_derskod, a_ders, a_konukod and a_konu (each opening of the picker).
void clearChoice();

}  // namespace kc
