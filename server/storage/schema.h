#pragma once

#include "storage/sql_connection.h"

namespace tickvale::syncd {

// Brings the database to the newest schema, one numbered migration at a time, each recorded in
// schema_version. The same migrations serve SQLite and PostgreSQL. Safe when several server
// processes start at once on one database.
void migrateSchema(SqlConnection& connection);

}  // namespace tickvale::syncd
