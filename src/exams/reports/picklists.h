#pragma once
// The global pick lists of branches, classes and streams, built anew by the re-initialisation of
// the working state.
#include <QString>

#include "platform/result.h"

namespace kc {

// _osb("OKUL"): okul_a = code, a blank and name of every branch of `dershane` in table order;
//   okul_b = "Tümü" followed by the same.
// _osb("SINIF"): sinif_a = 20 blanks, then the name of every class of `sinif` whose level is
//   ak_sinif, in table order; sinif_b = "Tümü", the blank entry and the same names.
// _osb("BOLUM"): bolum_a = the eight streams; bolum_b = "Tümü" followed by them.
// Any other name does nothing. The tables are opened through the catalogue; a failure to open one
// leaves its lists with their first entries only and comes back with the message.
kp::Status _osb(const QString& which);

}  // namespace kc
