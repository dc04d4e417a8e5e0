#pragma once

namespace kc {

// Registers the student accounting subsystem: the accounting entry program "muh0", which opens
// one student's account card or the collection reports.
void registerAccountingPlugin();

}  // namespace kc
