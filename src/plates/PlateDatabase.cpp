// The plate register's file: the table "Plates" in "PLATE.MDB", opened for each operation and
// closed after it, every change made whole or not at all.
#include "plates/PlateDatabase.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>

#include "plates/PlateRules.h"

namespace nvx {

namespace {

// Another program's write lock is waited for this long before the operation is given up with
// a message; a register edit takes a few milliseconds.
constexpr int kBusyWaitMilliseconds = 500;

// Fields in table order; the eight indexed ones first, each index named like its field. The
// text sizes are checked in bytes, as the program's texts are single-byte.
constexpr char kCreateTable[] =
    "CREATE TABLE \"Plates\" ("
    "\"Plate_Index\" SMALLINT CHECK (\"Plate_Index\" BETWEEN -32768 AND 32767), "
    "\"PlateStatus\" SMALLINT CHECK (\"PlateStatus\" BETWEEN -32768 AND 32767), "
    "\"PlateLength\" DOUBLE, "
    "\"PlateWidth\" DOUBLE, "
    "\"PlateThickness\" DOUBLE, "
    "\"PlateMaterial\" VARCHAR(40) CHECK (length(CAST(\"PlateMaterial\" AS BLOB)) <= 40), "
    "\"PlateCastNumber\" VARCHAR(40) CHECK (length(CAST(\"PlateCastNumber\" AS BLOB)) <= 40), "
    "\"PlateSG\" DOUBLE, "
    "\"PlateCorner\" SMALLINT CHECK (\"PlateCorner\" BETWEEN -32768 AND 32767), "
    "\"PlateCornerLength\" DOUBLE, "
    "\"PlateCornerWidth\" DOUBLE)";

// The plate number is the key: unique, and the order of the full list.
constexpr const char* kCreateIndexes[] = {
    "CREATE UNIQUE INDEX \"Plate_Index\" ON \"Plates\" (\"Plate_Index\")",
    "CREATE INDEX \"PlateStatus\" ON \"Plates\" (\"PlateStatus\")",
    "CREATE INDEX \"PlateLength\" ON \"Plates\" (\"PlateLength\")",
    "CREATE INDEX \"PlateWidth\" ON \"Plates\" (\"PlateWidth\")",
    "CREATE INDEX \"PlateThickness\" ON \"Plates\" (\"PlateThickness\")",
    "CREATE INDEX \"PlateMaterial\" ON \"Plates\" (\"PlateMaterial\" COLLATE NOCASE)",
    "CREATE INDEX \"PlateCastNumber\" ON \"Plates\" (\"PlateCastNumber\" COLLATE NOCASE)",
    "CREATE INDEX \"PlateSG\" ON \"Plates\" (\"PlateSG\")",
};

// ReadRecord reads columns 0 to 10 and BindRecord binds ?1 to ?11 in this order, and EditPlate
// reads rowid as column 11 after it, so all of them must change together with this list.
constexpr char kFields[] =
    "\"Plate_Index\", \"PlateStatus\", \"PlateLength\", \"PlateWidth\", \"PlateThickness\", \"PlateMaterial\", "
    "\"PlateCastNumber\", \"PlateSG\", \"PlateCorner\", \"PlateCornerLength\", \"PlateCornerWidth\"";

// The sort key of each walk; texts sort without regard to case, as their indexes do. Equal
// keys keep the stored order, so that a descending walk is the ascending one reversed.
const char* SortKey(PlateField field) {
  // Stored has no key and returns nullptr, so its walk is ordered by rowid alone; a value with no
  // case falls out of the switch to the same result.
  switch (field) {
    case PlateField::Number: return "\"Plate_Index\"";
    case PlateField::Status: return "\"PlateStatus\"";
    case PlateField::Length: return "\"PlateLength\"";
    case PlateField::Width: return "\"PlateWidth\"";
    case PlateField::Thickness: return "\"PlateThickness\"";
    case PlateField::Material: return "\"PlateMaterial\" COLLATE NOCASE";
    case PlateField::CastNumber: return "\"PlateCastNumber\" COLLATE NOCASE";
    case PlateField::SG: return "\"PlateSG\"";
    case PlateField::Stored: break;
  }
  return nullptr;
}

// A unique_ptr never calls its deleter for a null pointer, so a connection that never got a handle
// closes nothing.
struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

// Each Statement below is declared after its Connection, so it is finalized before the connection
// closes.
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

using Failure = std::optional<PlateFailure>;

// A failure of the engine, told in words the user can act on.
PlateFailure EngineFailure(const std::filesystem::path& file, sqlite3* db, int code) {
  // Extended result codes keep the primary code in their low byte, so SQLITE_CONSTRAINT_UNIQUE or
  // SQLITE_BUSY_SNAPSHOT land on the SQLITE_CONSTRAINT and SQLITE_BUSY cases.
  const int primary = code & 0xff;
  const std::string where = "The plate database " + file.string();
  // With a handle, the engine's last message for it is used; without one, the generic text for the
  // code.
  const std::string engine = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  std::string text;
  switch (primary) {
    case SQLITE_NOTADB: text = "The file " + file.string() + " is not a plate database; it was left as it is."; break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: text = where + " is in use by another program; nothing was changed. Try again later."; break;
    case SQLITE_READONLY: text = where + " is read-only; nothing was changed."; break;
    // With this schema a breach is a second record with a taken number (against the unique index),
    // or a text over 40 bytes or a whole number beyond 16 bits (against a CHECK); the engine's
    // message tells which.
    case SQLITE_CONSTRAINT: text = "The plate was not stored: " + engine + "."; break;
    default: text = where + " cannot be used: " + engine + "."; break;
  }
  return {PlateFailure::Kind::Engine, primary, text};
}

// A failed status query, or something that is not a regular file, counts as writable, so the open
// is tried read-write and the engine reports what it finds. Only the owner's write bit is looked
// at.
bool MarkedReadOnly(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  return !error && std::filesystem::is_regular_file(status) &&
         (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

// One operation's connection to the file, with the file's name for the messages.
class Connection {
 public:
  explicit Connection(const std::filesystem::path& file) : file_(file) {}

  Failure Open(int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file_.string().c_str(), &raw, flags, nullptr);
    // The handle is kept even when opening fails, as the engine may return one along with the
    // error: EngineFailure reads its message, and the holder then closes it.
    db_.reset(raw);
    if (code != SQLITE_OK) return EngineFailure(file_, raw, code);
    // Only a working connection waits on another program's lock; without a busy timeout a locked
    // file fails at once with SQLITE_BUSY.
    sqlite3_busy_timeout(raw, kBusyWaitMilliseconds);
    return std::nullopt;
  }

  // An existing register: the file must be there and hold the table. A file marked read-only
  // is opened read-only, so that it fails only when something is written.
  Failure OpenExisting() {
    std::error_code error;
    // A file that is not there gets the Missing kind before any open; the open below runs without
    // SQLITE_OPEN_CREATE, so it would not make one either.
    if (!std::filesystem::exists(file_, error))
      return PlateFailure{PlateFailure::Kind::Missing, 0, "The plate database " + file_.string() + " does not exist."};
    if (auto failure = Open(MarkedReadOnly(file_) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE)) return failure;
    bool table = false;
    // The first query is where a file that is no database fails, so it reports SQLITE_NOTADB here
    // rather than on a later write.
    if (auto failure = HasTable(table)) return failure;
    if (!table)
      return PlateFailure{PlateFailure::Kind::Missing, 0,
                          "The plate database " + file_.string() + " holds no plate table."};
    return std::nullopt;
  }

  Failure HasTable(bool& table) {
    Statement statement;
    if (auto failure = Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1", statement))
      return failure;
    sqlite3_bind_text(statement.get(), 1, "Plates", -1, SQLITE_STATIC);
    // count(*) always yields one row, so anything but SQLITE_ROW from the step is a failure of the
    // query itself.
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return Fail(code);
    table = sqlite3_column_int(statement.get(), 0) != 0;
    return std::nullopt;
  }

  Failure Prepare(const std::string& sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr);
    // The holder is reset either way, finalizing whatever statement it held before; on failure it
    // holds nothing.
    statement.reset(raw);
    if (code != SQLITE_OK) return Fail(code);
    return std::nullopt;
  }

  // Statements that take no values from outside.
  Failure Execute(const char* sql) {
    // No error text is asked for here; Fail reads the connection's last message instead.
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail(code);
    return std::nullopt;
  }

  // All or nothing: a failure half way leaves the file as it was.
  template <typename Work>
  Failure InTransaction(Work work) {
    // BEGIN IMMEDIATE takes the write lock at once, waiting up to the busy timeout, so whatever
    // the work reads stays as read until COMMIT.
    if (auto failure = Execute("BEGIN IMMEDIATE")) return failure;
    Failure failure = work();
    if (!failure) failure = Execute("COMMIT");
    // A failed COMMIT is rolled back too. The rollback's own result is ignored, and the first
    // failure is the one returned.
    if (failure) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return failure;
  }

  PlateFailure Fail(int code) const { return EngineFailure(file_, db_.get(), code); }
  sqlite3* get() const { return db_.get(); }

 private:
  std::filesystem::path file_;
  Database db_;
};

Failure CreateTable(Connection& db) {
  // The table and its eight indexes are made in one transaction, so a failure leaves neither.
  return db.InTransaction([&db]() -> Failure {
    bool table = false;
    // The test is repeated under the write lock, as the one made before the lock can be outdated
    // by the time the lock is taken.
    if (auto failure = db.HasTable(table)) return failure;
    if (table) return std::nullopt;  // another program made it meanwhile
    if (auto failure = db.Execute(kCreateTable)) return failure;
    for (const char* index : kCreateIndexes)
      if (auto failure = db.Execute(index)) return failure;
    return std::nullopt;
  });
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The byte count is asked after the text, so it measures that text form; a NULL column gives an
  // empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

double ColumnNumber(sqlite3_stmt* statement, int column, double empty) {
  // Only a NULL takes the caller's empty value; a stored 0 stays 0.
  return sqlite3_column_type(statement, column) == SQLITE_NULL ? empty : sqlite3_column_double(statement, column);
}

// A whole number field; values beyond 16 bits (a file from elsewhere) are not cut to fit.
int ColumnInteger(sqlite3_stmt* statement, int column) {
  const sqlite3_int64 value = sqlite3_column_int64(statement, column);
  // Example: a stored 40000 or -40000 is read as 0, not wrapped into range.
  return value < -32768 || value > 32767 ? 0 : static_cast<int>(value);
}

// The row the statement stands on, its columns in table order; false without a plate number.
bool ReadRecord(sqlite3_stmt* statement, PlateRecord& r) {
  // Columns 1 to 10 go through NULL-tolerant readers, so a record missing any other field still
  // reads, its specific gravity falling back to kDefaultSpecificGravity.
  if (sqlite3_column_type(statement, 0) == SQLITE_NULL) return false;
  r.number = static_cast<int>(sqlite3_column_int64(statement, 0));
  r.status = ColumnInteger(statement, 1);
  r.length = ColumnNumber(statement, 2, 0);
  r.width = ColumnNumber(statement, 3, 0);
  r.thickness = ColumnNumber(statement, 4, 0);
  r.material = ColumnText(statement, 5);
  r.castNumber = ColumnText(statement, 6);
  r.sg = ColumnNumber(statement, 7, kDefaultSpecificGravity);
  r.corner = ColumnInteger(statement, 8);
  r.cornerLength = ColumnNumber(statement, 9, 0);
  r.cornerWidth = ColumnNumber(statement, 10, 0);
  return true;
}

PlateFailure NoNumber() {
  return {PlateFailure::Kind::NoNumber, 0, "A plate record has no plate number."};
}

PlateFailure NotFound(int number) {
  return {PlateFailure::Kind::NotFound, 0, "Plate " + std::to_string(number) + " is not in the register."};
}

void BindText(sqlite3_stmt* statement, int parameter, const std::string& text) {
  // The explicit size binds the whole string, and SQLITE_TRANSIENT has the engine copy it, so the
  // string need not outlive the statement.
  sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Binds the record's fields to the parameters ?1 .. ?11 in table order.
void BindRecord(sqlite3_stmt* statement, const PlateRecord& r) {
  sqlite3_bind_int(statement, 1, r.number);
  sqlite3_bind_int(statement, 2, r.status);
  sqlite3_bind_double(statement, 3, r.length);
  sqlite3_bind_double(statement, 4, r.width);
  sqlite3_bind_double(statement, 5, r.thickness);
  BindText(statement, 6, r.material);
  BindText(statement, 7, r.castNumber);
  sqlite3_bind_double(statement, 8, r.sg);
  sqlite3_bind_int(statement, 9, r.corner);
  sqlite3_bind_double(statement, 10, r.cornerLength);
  sqlite3_bind_double(statement, 11, r.cornerWidth);
}

Failure StepToEnd(Connection& db, sqlite3_stmt* statement) {
  // For statements that return no rows: anything but SQLITE_DONE, a constraint breach included,
  // becomes a failure.
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) return db.Fail(code);
  return std::nullopt;
}

// The numbers the records hold, ascending.
Failure UsedNumbers(Connection& db, std::vector<int>& numbers) {
  Statement statement;
  if (auto failure = db.Prepare("SELECT \"Plate_Index\" FROM \"Plates\" WHERE \"Plate_Index\" >= ?1 ORDER BY "
                                "\"Plate_Index\"",
                                statement))
    return failure;
  // Only numbers from kFirstPlateNumber up are collected, ascending, for NextFreeNumber; lower
  // ones are ignored.
  sqlite3_bind_int(statement.get(), 1, kFirstPlateNumber);
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW)
    numbers.push_back(static_cast<int>(sqlite3_column_int64(statement.get(), 0)));
  if (code != SQLITE_DONE) return db.Fail(code);
  return std::nullopt;
}

}  // namespace

std::filesystem::path PlateDatabasePath(const std::filesystem::path& programFolder) {
  return programFolder / kPlateDatabaseName;
}

std::optional<PlateFailure> CreatePlateDatabase(const std::filesystem::path& file) {
  std::error_code error;
  // Whether the file was there decides two things: a missing one is created by this open, and only
  // a file made by this call is removed when setup fails.
  const bool existed = std::filesystem::exists(file, error);
  Failure failure;
  {
    // The block closes the connection before the file may be removed below.
    Connection db(file);
    failure = db.Open(SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE));
    // A file that is no database is found before anything is written to it.
    bool table = false;
    if (!failure) failure = db.HasTable(table);
    if (!failure && !table) failure = CreateTable(db);
  }
  // An existing file is never removed, so a file that is no database is left as it was, as the
  // NOTADB message says.
  if (failure && !existed) std::filesystem::remove(file, error);
  return failure;
}

PlateWalk ReadPlates(const std::filesystem::path& file, PlateOrder order) {
  PlateWalk walk;
  Connection db(file);
  if ((walk.failure = db.OpenExisting())) return walk;
  // Example: Thickness descending gives ORDER BY "PlateThickness" DESC, rowid DESC, and Stored
  // ascending gives ORDER BY rowid. Putting rowid last, in the same direction, makes a descending
  // walk the exact reverse of the ascending one.
  std::string sql = std::string("SELECT ") + kFields + " FROM \"Plates\" ORDER BY ";
  const char* direction = order.descending ? " DESC" : "";
  if (const char* key = SortKey(order.field)) sql += std::string(key) + direction + ", ";
  sql += std::string("rowid") + direction;
  Statement statement;
  if ((walk.failure = db.Prepare(sql, statement))) return walk;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    PlateRecord record;
    // A row without a number ends the walk with NoNumber; the plates read before it stay in
    // walk.plates.
    if (!ReadRecord(statement.get(), record)) {
      walk.failure = NoNumber();
      return walk;
    }
    walk.plates.push_back(std::move(record));
  }
  if (code != SQLITE_DONE) walk.failure = db.Fail(code);
  return walk;
}

std::optional<PlateFailure> FindPlate(const std::filesystem::path& file, int number, PlateRecord& found) {
  Connection db(file);
  if (auto failure = db.OpenExisting()) return failure;
  Statement statement;
  const std::string sql = std::string("SELECT ") + kFields + " FROM \"Plates\" WHERE \"Plate_Index\" = ?1";
  if (auto failure = db.Prepare(sql, statement)) return failure;
  sqlite3_bind_int(statement.get(), 1, number);
  const int code = sqlite3_step(statement.get());
  // No row means no such number; the unique index allows at most one.
  if (code == SQLITE_DONE) return NotFound(number);
  if (code != SQLITE_ROW) return db.Fail(code);
  // The row matched a number, so column 0 is not NULL and the result of ReadRecord need not be
  // checked.
  ReadRecord(statement.get(), found);
  return std::nullopt;
}

std::optional<PlateFailure> AddPlate(const std::filesystem::path& file, PlateRecord& plate) {
  Connection db(file);
  if (auto failure = db.OpenExisting()) return failure;
  // The caller's number is ignored. Working on a copy lets `plate` take the chosen number only
  // once the insert has committed.
  PlateRecord stored = plate;
  auto failure = db.InTransaction([&db, &stored]() -> Failure {
    // The number is chosen under the write lock, so that two programs adding at once never
    // pick the same one.
    std::vector<int> numbers;
    if (auto failed = UsedNumbers(db, numbers)) return failed;
    stored.number = NextFreeNumber(numbers);
    // Returning this failure rolls back the transaction, though nothing has been written yet.
    if (stored.number > kLastPlateNumber)
      return PlateFailure{PlateFailure::Kind::Full, 0,
                          "The register is full: every plate number up to " + std::to_string(kLastPlateNumber) +
                              " is taken."};
    Statement statement;
    const std::string sql = std::string("INSERT INTO \"Plates\" (") + kFields +
                            ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
    if (auto failed = db.Prepare(sql, statement)) return failed;
    BindRecord(statement.get(), stored);
    return StepToEnd(db, statement.get());
  });
  if (!failure) plate.number = stored.number;
  return failure;
}

std::optional<PlateFailure> EditPlate(const std::filesystem::path& file, int number,
                                      const std::function<bool(PlateRecord&)>& change) {
  Connection db(file);
  if (auto failure = db.OpenExisting()) return failure;
  // The read, the callback and the update happen under one write lock, so no other program can
  // change the record in between.
  return db.InTransaction([&]() -> Failure {
    Statement statement;
    const std::string sql = std::string("SELECT ") + kFields + ", rowid FROM \"Plates\" WHERE \"Plate_Index\" = ?1";
    if (auto failed = db.Prepare(sql, statement)) return failed;
    sqlite3_bind_int(statement.get(), 1, number);
    const int code = sqlite3_step(statement.get());
    if (code == SQLITE_DONE) return NotFound(number);
    if (code != SQLITE_ROW) return db.Fail(code);
    PlateRecord record;
    ReadRecord(statement.get(), record);
    // Column 11 is the rowid appended after kFields; the update targets that row.
    const sqlite3_int64 row = sqlite3_column_int64(statement.get(), 11);
    // The SELECT is finalized before the callback runs and before the same holder takes the
    // UPDATE.
    statement.reset();
    // A callback returning false commits an empty transaction and reports no failure.
    if (!change(record)) return std::nullopt;
    // The number is put back, so the callback cannot move a record to another number.
    record.number = number;
    const std::string update =
        "UPDATE \"Plates\" SET (" + std::string(kFields) +
        ") = (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) WHERE rowid = ?12";
    if (auto failed = db.Prepare(update, statement)) return failed;
    BindRecord(statement.get(), record);
    sqlite3_bind_int64(statement.get(), 12, row);
    return StepToEnd(db, statement.get());
  });
}

std::optional<PlateFailure> DeletePlate(const std::filesystem::path& file, int number) {
  Connection db(file);
  if (auto failure = db.OpenExisting()) return failure;
  Statement statement;
  // One DELETE needs no transaction: the engine runs a single statement whole or not at all.
  if (auto failure = db.Prepare("DELETE FROM \"Plates\" WHERE \"Plate_Index\" = ?1", statement)) return failure;
  sqlite3_bind_int(statement.get(), 1, number);
  if (auto failure = StepToEnd(db, statement.get())) return failure;
  // Zero changed rows means no record had the number.
  if (sqlite3_changes(db.get()) == 0) return NotFound(number);
  return std::nullopt;
}

}  // namespace nvx
