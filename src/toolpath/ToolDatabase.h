// The tool database: a keyed table "tools" in "<DataFile>.MDB" of the program folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nvx {

struct Workspace;

// The database engine's failure: its result code and its description.
struct ToolDatabaseFailure {
  int code = 0;
  std::string description;
};

// "<DataFile>.MDB" in the program folder.
std::filesystem::path ToolDatabasePath(const Workspace& ws);

// A new database at `file` (which must not exist) with the table "tools" and its unique
// index "Tool_number". A failed creation leaves no file behind.
std::optional<ToolDatabaseFailure> CreateToolDatabase(const std::filesystem::path& file);

// Brings an existing database up to date: the table and its index are made when missing, and
// while the table holds no record the fields it lacks of the later set (Cpos ... StockZ) are
// appended in their order. A table with records is left as it is. A file marked read-only is
// opened read-only, so that it fails only when something had to be written.
std::optional<ToolDatabaseFailure> CheckToolDatabase(const std::filesystem::path& file);

// Start-up: creates the database when missing, then checks it. A failure is shown once, as
// one information box, and the program goes on without the database. True when it is usable.
bool OpenToolDatabase(Workspace& ws);

// Makes ws.hooks.openToolDatabase run OpenToolDatabase.
void InstallToolDatabaseHook(Workspace& ws);

}  // namespace nvx
