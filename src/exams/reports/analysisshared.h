#pragma once
// Pieces the three analysis screens share: the heading row, the filter lists the results grid
// published, the printer picture and the preview of a layout over a cursor.
#include <QIcon>
#include <QString>
#include <QStringList>

#include "exams/reading/results.h"

class QBoxLayout;
class QDialog;

namespace kc::analysis {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// The title, the exam line (date, two blanks, name, two blanks, note), the heading sinsinbaslik and
// the close button, as one row at the top of `form`.
QBoxLayout* headerRow(QDialog* form, const QString& title);
// A one-dimensional global array of texts (l_okul, ...); "Tümü" alone when it is not there.
QStringList globalList(const char* name);
// The results grid's branch, stream and class choices as it published them (hangiokul, ...).
ResultsFilter gridFilter();
// A small printer, drawn.
QIcon printerIcon();
// Previews `layout` over cursor `alias` with the program's globals (the run reports a missing layout).
void preview(const QString& layout, const QString& alias, QWidget* parent);

}  // namespace kc::analysis
