#pragma once
// The score reports' part of the online cache's archive: the pending
// report's id and account, and the reports held for accounts.

#include "source/online/cache/TurboCache.h"

namespace Nuzo {

// Writes "reportId", "reportUid" and "heldReports" into the cache's object.
void EncodeReportAccounts(Json& root, const TurboCache& cache);
// Reads them back, with the rules for files that lack them; the cache's
// games and local user are read already.
void DecodeReportAccounts(const Json& root, TurboCache& cache);

} // namespace Nuzo
