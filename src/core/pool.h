#pragma once
// The student pool OGRENCI2 and the branch and class tree AGAC, built from the student, branch and
// class tables for the exam list, the score calculator, surveys, daily attendance and the
// practical-marks form.
#include <QString>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// Fields of the pool cursor, in order.
kp::Schema poolSchema();

// Builds cursor `ogrenci2` from the registered students of the year (`ogrenci`): with v_sev 1
// those of the active class level (level 12 takes 12 and above), otherwise all. Every row gets
// girmedi = true and its own position in vokyer. Tags: adisoyadix (active) and numarax on the
// identity number (havuz 2) or the student number (havuz 3). The branch, class and stream
// arguments are accepted and not used. Leaves the cursor selected.
kp::Status OGRENCI2(int v_sev, const kp::Value& v_ok = {}, const kp::Value& v_sin = {},
                    const kp::Value& v_bol = {});

// Node text of a class in the tree: the class name in twelve characters, then six blanks or
// " [stream]", then "[level]" (two characters) for a level above 0.
QString classNodeText(const QString& className, const QString& stream, int level);

// Builds cursor `agac`: the first node " TÜM ÖĞRENCİLER", one node per branch of `dershane` and,
// under its branch, one node per class of `sinif` (in branch and class order) that passes
// kosul_seviye. Leaves the cursor selected.
kp::Status agacdallari();

}  // namespace kc
