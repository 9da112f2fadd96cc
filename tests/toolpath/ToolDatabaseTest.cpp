// The tool database file: created when missing, brought up to date while empty, and files that
// cannot be used (not a database, read-only, locked) reported once without stopping the program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Workspace.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"
#include "toolpath/ToolDatabase.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using test::ShownEvent;

const std::vector<std::string> kFirstFields = {"Tool_number", "Tool_diameter", "Feed_rate",
                                               "Peck",        "Message",       "Spindle_RPM"};
// Fields a check appends after the first six, in the order they are expected to follow them.
const std::vector<std::string> kLaterFields = {"Cpos",       "Compensation", "Coolant",    "Operation",  "Quadrant",
                                               "CheckAngle", "ApproachAngle", "TrailingAngle", "HomeX",  "HomeY",
                                               "HomeZ",      "ClearanceX",   "ClearanceY", "ClearanceZ", "StockX",
                                               "StockY",     "StockZ"};

// The full column list of a completed table: the first fields, then the later ones.
std::vector<std::string> AllFields() {
  std::vector<std::string> all = kFirstFields;
  all.insert(all.end(), kLaterFields.begin(), kLaterFields.end());
  return all;
}

// A connection of the test's own, as another program would hold one.
class Connection {
 public:
  explicit Connection(const fs::path& file) { sqlite3_open(file.string().c_str(), &db_); }
  // Copying is deleted so that each handle is closed exactly once, by the one Connection that
  // opened it.
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // `sqlite3_exec` runs every statement in the string in turn and stops at the first failing one,
  // so several statements joined by semicolons can go in one call. Only the result code comes
  // back, never rows.
  int Run(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

  // Each row's values as text.
  std::vector<std::vector<std::string>> Rows(const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    // A length of -1 reads the SQL up to its terminating NUL. SQL that fails to compile gives an
    // empty list rather than a failure.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const unsigned char* text = sqlite3_column_text(statement, c);
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }

  std::vector<std::string> Fields() {
    std::vector<std::string> names;
    // Column 1 of each `table_info` row is the column's name.
    for (const auto& row : Rows("PRAGMA table_info(tools)")) names.push_back(row[1]);
    return names;
  }

 private:
  sqlite3* db_ = nullptr;
};

class ToolDatabaseTest : public ::testing::Test {
 protected:
  ToolDatabaseTest() {
    // The program folder is set before the hook is installed, so the database is looked for in,
    // and created in, the temporary folder.
    ws.paths.programFolder = folder.path();
    InstallToolDatabaseHook(ws);
  }
  fs::path File() const { return folder / "MILL.MDB"; }

  // A database as an older program left it: the first fields only.
  void WriteFirstTable(const std::string& rows = "") {
    Connection db(File());
    ASSERT_EQ(db.Run("CREATE TABLE tools (Tool_number SMALLINT, Tool_diameter DOUBLE, Feed_rate DOUBLE, Peck DOUBLE, "
                     "Message VARCHAR(40), Spindle_RPM INTEGER);"
                     "CREATE UNIQUE INDEX Tool_number ON tools (Tool_number);" +
                     rows),
              SQLITE_OK);
  }

  // Checks for exactly one message box, titled with the SQLite result code followed by " Error: ",
  // naming the file, and shown with the information icon.
  void ExpectOneFailureBox(int code) {
    const std::vector<ShownEvent> shown = platform.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, std::to_string(code) + " Error: ");
    EXPECT_NE(shown[0].text.find(File().string()), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].icon, Icon::Information);
  }

  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
};

TEST_F(ToolDatabaseTest, MissingFileIsCreatedWithTheWholeTableAtStartUp) {
  ws.hooks.openToolDatabase();
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_TRUE(platform.Messages().empty());
  Connection db(File());
  EXPECT_EQ(db.Fields(), AllFields()) << "created, then completed by the check while empty";
  // One index, named after its field, unique, not a primary key.
  const auto indexes = db.Rows("SELECT name, \"unique\", origin FROM pragma_index_list('tools')");
  ASSERT_EQ(indexes.size(), 1u);
  EXPECT_EQ(indexes[0], (std::vector<std::string>{"Tool_number", "1", "c"}));
  EXPECT_EQ(db.Rows("SELECT name FROM pragma_index_info('Tool_number')"),
            (std::vector<std::vector<std::string>>{{"Tool_number"}}));
}

TEST_F(ToolDatabaseTest, NameFollowsTheDataFileSetting) {
  ws.options.DataFile = "TOOLS";
  EXPECT_TRUE(OpenToolDatabase(ws));
  EXPECT_TRUE(fs::exists(folder / "TOOLS.MDB"));
  EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ToolDatabaseTest, CreatedTableKeepsItsRules) {
  // A false return is success here: the table then exists with only the first six fields, and the
  // later ones come from the check.
  ASSERT_FALSE(CreateToolDatabase(File()));
  Connection db(File());
  EXPECT_EQ(db.Fields(), kFirstFields);
  EXPECT_EQ(db.Run("INSERT INTO tools (Tool_number, Message) VALUES (1, '12mm Slot Drill')"), SQLITE_OK);
  EXPECT_EQ(db.Run("INSERT INTO tools (Tool_number) VALUES (2)"), SQLITE_OK);
  EXPECT_NE(db.Run("INSERT INTO tools (Tool_number) VALUES (1)"), SQLITE_OK) << "tool numbers are unique";
  // SQLite ignores a VARCHAR length by itself, so rejecting 41 characters while accepting 40 shows
  // the created table carries its own length rule.
  EXPECT_NE(db.Run("INSERT INTO tools (Tool_number, Message) VALUES (3, '" + std::string(41, 'x') + "')"), SQLITE_OK)
      << "a message holds at most 40 characters";
  EXPECT_EQ(db.Run("INSERT INTO tools (Tool_number, Message) VALUES (4, '" + std::string(40, 'x') + "')"), SQLITE_OK);
  // 32768 is one past 32767, the largest signed 16-bit value, so it must be refused.
  EXPECT_NE(db.Run("INSERT INTO tools (Tool_number) VALUES (32768)"), SQLITE_OK) << "a 16-bit tool number";
}

TEST_F(ToolDatabaseTest, EmptyTableGetsTheLaterFieldsOnce) {
  WriteFirstTable();
  ASSERT_FALSE(CheckToolDatabase(File()));
  // A second check must find nothing to add. Adding the same column again would fail as a
  // duplicate.
  ASSERT_FALSE(CheckToolDatabase(File())) << "a second start finds nothing to add";
  EXPECT_EQ(Connection(File()).Fields(), AllFields());
}

TEST_F(ToolDatabaseTest, PartlyCompletedTableGetsTheRestInOrder) {
  // Two later fields are already present; the check adds only the remaining ones, after them, so
  // the final order still matches AllFields.
  WriteFirstTable("ALTER TABLE tools ADD COLUMN Cpos SMALLINT; ALTER TABLE tools ADD COLUMN Compensation SMALLINT;");
  ASSERT_FALSE(CheckToolDatabase(File()));
  EXPECT_EQ(Connection(File()).Fields(), AllFields());
}

TEST_F(ToolDatabaseTest, TableWithRecordsIsLeftAsItIs) {
  // One record whose six values follow kFirstFields in order. Once a record exists, opening must
  // not alter the table.
  WriteFirstTable("INSERT INTO tools VALUES (5, 12, 300, 0, 'Slot', 1200);");
  EXPECT_TRUE(OpenToolDatabase(ws));
  Connection db(File());
  EXPECT_EQ(db.Fields(), kFirstFields);
  EXPECT_EQ(db.Rows("SELECT Tool_number, Message FROM tools"), (std::vector<std::vector<std::string>>{{"5", "Slot"}}));
}

TEST_F(ToolDatabaseTest, EmptyFileBecomesTheDatabase) {
  // SQLite treats a zero-byte file as an empty database, so opening completes it instead of
  // reporting it.
  folder.Write("MILL.MDB", "");
  EXPECT_TRUE(OpenToolDatabase(ws));
  EXPECT_EQ(Connection(File()).Fields(), AllFields());
}

TEST_F(ToolDatabaseTest, TextFileIsReportedOnceAndKept) {
  const std::string text = "This is not a database\r\nTool 1 = 12mm\r\n";
  folder.Write("MILL.MDB", text);
  EXPECT_FALSE(OpenToolDatabase(ws));
  ExpectOneFailureBox(SQLITE_NOTADB);
  // The rejected file must keep its bytes unchanged.
  EXPECT_EQ(test::ReadFileBytes(File()), text);
}

TEST_F(ToolDatabaseTest, ReadOnlyFileIsReportedOnlyWhenItNeededWriting) {
  WriteFirstTable();
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(File(), readOnly);
  EXPECT_FALSE(OpenToolDatabase(ws));
  ExpectOneFailureBox(SQLITE_READONLY);
  // Write permission is restored before the table is read, so any later completion can write.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Connection(File()).Fields(), kFirstFields) << "nothing half written";

  // Once complete, a read-only database is read without a word.
  ASSERT_FALSE(CheckToolDatabase(File()));
  fs::permissions(File(), readOnly);
  // Clearing events leaves only messages from the second open to be counted.
  platform.events.clear();
  EXPECT_TRUE(OpenToolDatabase(ws));
  EXPECT_TRUE(platform.Messages().empty());
  fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ToolDatabaseTest, DatabaseLockedByAnotherProgramIsReportedOnce) {
  WriteFirstTable();
  {
    Connection other(File());
    // The other connection holds an exclusive lock inside an open transaction, so this program's
    // open meets SQLITE_BUSY.
    ASSERT_EQ(other.Run("BEGIN EXCLUSIVE; INSERT INTO tools (Tool_number) VALUES (9);"), SQLITE_OK);
    EXPECT_FALSE(OpenToolDatabase(ws));
    ExpectOneFailureBox(SQLITE_BUSY);
    // The rollback discards tool 9, so the table is still empty afterwards and the next open
    // completes it.
    other.Run("ROLLBACK");
  }
  platform.events.clear();
  EXPECT_TRUE(OpenToolDatabase(ws)) << "usable again once the other program lets go";
  EXPECT_EQ(Connection(File()).Fields(), AllFields());
}

TEST_F(ToolDatabaseTest, UnwritableFolderLeavesNoFileBehind) {
  // The folder is never created, so the database cannot be made there. The failure gives one
  // message and leaves no folder behind.
  const fs::path missingFolder = folder / "absent";
  ws.paths.programFolder = missingFolder;
  EXPECT_FALSE(OpenToolDatabase(ws));
  EXPECT_EQ(platform.Messages().size(), 1u);
  EXPECT_FALSE(fs::exists(missingFolder));
}

}  // namespace
}  // namespace nvx
