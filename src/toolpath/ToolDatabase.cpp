// The tool database: a keyed table "tools" in "<DataFile>.MDB" of the program folder.
#include "toolpath/ToolDatabase.h"

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <system_error>
#include <vector>

#include "core/Workspace.h"

namespace nvx {

namespace {

// Appended to the option DataFile to name the file: a DataFile of "Shop" gives "Shop.MDB" in the
// program folder.
constexpr char kExtension[] = ".MDB";

// A database that another program holds for a moment is waited for this long at start-up;
// a lock held longer is reported rather than delaying the start.
constexpr int kBusyWaitMilliseconds = 200;

// The table as tools are kept: fields in this order, the tool number unique but not primary.
constexpr char kCreateTable[] =
    "CREATE TABLE \"tools\" ("
    "\"Tool_number\" SMALLINT CHECK (\"Tool_number\" BETWEEN -32768 AND 32767), "
    "\"Tool_diameter\" DOUBLE, "
    "\"Feed_rate\" DOUBLE, "
    "\"Peck\" DOUBLE, "
    "\"Message\" VARCHAR(40) CHECK (length(\"Message\") <= 40), "
    "\"Spindle_RPM\" INTEGER CHECK (\"Spindle_RPM\" BETWEEN -2147483648 AND 2147483647))";
constexpr char kCreateIndex[] = "CREATE UNIQUE INDEX \"Tool_number\" ON \"tools\" (\"Tool_number\")";

// The fields appended to a table without records, in this order.
struct ExtraField {
  const char* name;
  const char* type;
};
// AddMissing appends each missing one with ALTER TABLE as name followed by type, so this order is
// the order the columns take at the end of the table.
constexpr ExtraField kExtraFields[] = {
    {"Cpos", "SMALLINT"},       {"Compensation", "SMALLINT"}, {"Coolant", "SMALLINT"},  {"Operation", "SMALLINT"},
    {"Quadrant", "SMALLINT"},   {"CheckAngle", "SMALLINT"},   {"ApproachAngle", "FLOAT"}, {"TrailingAngle", "FLOAT"},
    {"HomeX", "DOUBLE"},        {"HomeY", "DOUBLE"},          {"HomeZ", "DOUBLE"},      {"ClearanceX", "DOUBLE"},
    {"ClearanceY", "DOUBLE"},   {"ClearanceZ", "DOUBLE"},     {"StockX", "DOUBLE"},     {"StockY", "DOUBLE"},
    {"StockZ", "DOUBLE"},
};

// Lets Database close the connection on every return path; sqlite3_close_v2 accepts a null handle
// as well.
struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Masking with 0xff keeps the primary result code of an extended one; without a connection the
// message comes from the code alone.
ToolDatabaseFailure FailureOf(sqlite3* db, int code) {
  return {code & 0xff, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

std::optional<ToolDatabaseFailure> Open(const std::filesystem::path& file, int flags, Database& db) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
  // The handle is taken even on failure, since the engine may hand back one that still has to be
  // closed.
  db.reset(raw);
  if (code != SQLITE_OK) return FailureOf(raw, code);
  // A locked database is waited for up to kBusyWaitMilliseconds before a statement fails as busy.
  sqlite3_busy_timeout(raw, kBusyWaitMilliseconds);
  return std::nullopt;
}

// Runs statements that take no values from outside.
std::optional<ToolDatabaseFailure> Execute(sqlite3* db, const std::string& sql) {
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return FailureOf(db, code);
  return std::nullopt;
}

std::optional<ToolDatabaseFailure> Prepare(sqlite3* db, const char* sql, Statement& statement) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  // Resetting finalizes the statement held before, which lets one Statement serve several queries
  // in turn.
  statement.reset(raw);
  if (code != SQLITE_OK) return FailureOf(db, code);
  return std::nullopt;
}

// What an existing database lacks.
struct Missing {
  bool table = false;
  std::vector<const ExtraField*> fields;  // only while the table holds no record
  bool Any() const { return table || !fields.empty(); }
};

// Three queries in turn: whether the table exists, whether it holds a record, and which extra
// fields it has; it stops as soon as an answer settles what is missing.
std::optional<ToolDatabaseFailure> FindMissing(sqlite3* db, Missing& missing) {
  missing = {};
  Statement statement;
  if (auto failure = Prepare(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1", statement))
    return failure;
  sqlite3_bind_text(statement.get(), 1, "tools", -1, SQLITE_STATIC);
  int code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return FailureOf(db, code);
  // With no table, the table and every extra field are missing, since kCreateTable makes none of
  // them.
  if (sqlite3_column_int(statement.get(), 0) == 0) {
    missing.table = true;
    for (const ExtraField& field : kExtraFields) missing.fields.push_back(&field);
    return std::nullopt;
  }

  if (auto failure = Prepare(db, "SELECT EXISTS (SELECT 1 FROM \"tools\")", statement)) return failure;
  code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return FailureOf(db, code);
  // A table with a record is left as it is, so nothing counts as missing.
  if (sqlite3_column_int(statement.get(), 0) != 0) return std::nullopt;

  // One row when the table has a column of that name in any letter case, and no row when it has
  // none.
  if (auto failure = Prepare(db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE", statement))
    return failure;
  sqlite3_bind_text(statement.get(), 1, "tools", -1, SQLITE_STATIC);
  for (const ExtraField& field : kExtraFields) {
    // Reset before each new binding so the statement runs again from the start; the table name
    // bound at 1 stays bound.
    sqlite3_reset(statement.get());
    sqlite3_bind_text(statement.get(), 2, field.name, -1, SQLITE_STATIC);
    code = sqlite3_step(statement.get());
    if (code == SQLITE_DONE) {
      missing.fields.push_back(&field);
    } else if (code != SQLITE_ROW) {
      return FailureOf(db, code);
    }
  }
  return std::nullopt;
}

std::optional<ToolDatabaseFailure> AddMissing(sqlite3* db, const Missing& missing) {
  // A missing table is made with its index first, so that the ALTER TABLE statements below have a
  // table to extend.
  if (missing.table) {
    if (auto failure = Execute(db, kCreateTable)) return failure;
    if (auto failure = Execute(db, kCreateIndex)) return failure;
  }
  for (const ExtraField* field : missing.fields) {
    const std::string sql = std::string("ALTER TABLE \"tools\" ADD COLUMN \"") + field->name + "\" " + field->type;
    if (auto failure = Execute(db, sql)) return failure;
  }
  return std::nullopt;
}

// All or nothing: a failure half way leaves the database as it was.
std::optional<ToolDatabaseFailure> InTransaction(sqlite3* db, const std::function<std::optional<ToolDatabaseFailure>()>& work) {
  // IMMEDIATE takes the write lock at once, so another writer is waited for here, up to the busy
  // wait, rather than part way through the work.
  if (auto failure = Execute(db, "BEGIN IMMEDIATE")) return failure;
  if (auto failure = work()) {
    Execute(db, "ROLLBACK");
    return failure;
  }
  // A COMMIT that fails can leave the transaction open; the rollback ends it so that the
  // connection keeps no lock.
  if (auto failure = Execute(db, "COMMIT")) {
    Execute(db, "ROLLBACK");
    return failure;
  }
  return std::nullopt;
}

// True only for an existing regular file without the owner's write bit; a file whose status cannot
// be read counts as writable.
bool MarkedReadOnly(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  return !error && std::filesystem::is_regular_file(status) &&
         (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

}  // namespace

std::filesystem::path ToolDatabasePath(const Workspace& ws) {
  return ws.paths.programFolder / (ws.options.DataFile + kExtension);
}

std::optional<ToolDatabaseFailure> CreateToolDatabase(const std::filesystem::path& file) {
  std::optional<ToolDatabaseFailure> failure;
  {
    Database db;
    failure = Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    if (!failure) {
      failure = InTransaction(db.get(), [&db]() -> std::optional<ToolDatabaseFailure> {
        if (auto failed = Execute(db.get(), kCreateTable)) return failed;
        return Execute(db.get(), kCreateIndex);
      });
    }
  }
  if (failure) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  return failure;
}

std::optional<ToolDatabaseFailure> CheckToolDatabase(const std::filesystem::path& file) {
  Database db;
  // Opening read-only lets such a file pass when FindMissing finds nothing, since no transaction
  // is begun then.
  const int access = MarkedReadOnly(file) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (auto failure = Open(file, access, db)) return failure;
  Missing missing;
  if (auto failure = FindMissing(db.get(), missing)) return failure;
  // The first look runs outside any transaction, so a database that is up to date is never
  // write-locked.
  if (!missing.Any()) return std::nullopt;
  return InTransaction(db.get(), [&db, &missing]() -> std::optional<ToolDatabaseFailure> {
    // Looked at again under the write lock: another program may have changed it meanwhile.
    Missing now;
    if (auto failure = FindMissing(db.get(), now)) return failure;
    return AddMissing(db.get(), now);
  });
}

bool OpenToolDatabase(Workspace& ws) {
  const std::filesystem::path file = ToolDatabasePath(ws);
  std::error_code error;
  std::optional<ToolDatabaseFailure> failure;
  // A new database gets only the table and its index; the check that follows then appends the
  // extra fields to its empty table.
  if (!std::filesystem::exists(file, error)) failure = CreateToolDatabase(file);
  if (!failure) failure = CheckToolDatabase(file);
  if (!failure) return true;
  ws.platform.Tell(std::to_string(failure->code) + " Error: ",
                   "The tool database [" + file.string() + "] cannot be used: " + failure->description + ".",
                   Icon::Information);
  return false;
}

void InstallToolDatabaseHook(Workspace& ws) {
  // The hook captures ws by reference, so ws must outlive it; the result is dropped because a
  // failure has already been shown.
  ws.hooks.openToolDatabase = [&ws] { OpenToolDatabase(ws); };
}

}  // namespace nvx
