#pragma once
// Procedures that report layouts call in their field expressions, once per printed row: amounts in
// words, report-card counts and answer strings, attendance codes, session grouping, the guidance
// inventory, older YGS coefficients, the customer payment-plan page and the chosen-column values.
#include <QString>

#include "platform/expr/expr.h"

namespace kc {

// Registers every procedure below with the expression language (idempotent).
void registerReportProcedures();

// Amounts and numbers in Turkish words.
QString sayilar(double n);
QString HESS(const QString& group, int position);
QString TURKCE(double amount);

}  // namespace kc
