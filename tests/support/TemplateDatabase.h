#pragma once
#include "TestDatabase.h"
#include <QString>

namespace tcecv::testing {

/// Replaces a test database with a copy of one that holds the host schema and the program's
/// procedures. That database is built once per set of scripts into `cacheDirectory`, under a
/// name derived from the scripts, so test processes share it and a changed script builds anew.
void resetToHostSchemaWithProcedures(TestDatabase &db, const QString &cacheDirectory);

} // namespace tcecv::testing
