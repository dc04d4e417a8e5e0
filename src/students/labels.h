#pragma once
// Rules of the address labels etiket (no widgets): the label cursor `etiket` built from the
// registered students of the register's class filter, its five contents and the two label stocks.
#include <QString>
#include <QStringList>

#include "platform/query.h"
#include "platform/result.h"

namespace kc::students {

// The contents, as the option group numbers them.
enum LabelContent { StudentLabel = 1, ParentLabel, DearStudent, DearParent, StudentClass };
// The stocks: 1 "FORM 1  (TW-2121  70x38 mm)" (etiket2), 2 "FORM 2" (etiket).
QString labelLayout(int stock);

// Opens the registered students' table `ogrenci` through the catalogue (when it is not open) and
// builds `etiket` for `content` over its rows passing `classFilter` (kosul1; empty: every
// student): secim 1, adisoyadi, adres1, adres2, adres3, in the order of the name the label
// carries. Sets et_ifade and et_degisken.
kp::Status buildLabels(int content, const kp::query::Pred& classFilter);
// The list's four column headers for a content (0: as the form opens).
QStringList labelHeaders(int content);
// secim of every label.
void tickAllLabels(bool on);
// Shows only the ticked labels, previews the stock's layout, shows all labels again.
kp::Status printLabels(int stock);

}  // namespace kc::students
