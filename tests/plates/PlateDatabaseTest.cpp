// The register's file: creation, walks by each index both ways, adding under the next free
// number, edits made whole or not at all, and files that are missing, garbage, locked or
// read-only.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plates/PlateDatabase.h"
#include "plates/PlateRules.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;
using Kind = PlateFailure::Kind;

// Builds a record where only length, width, cast number and material vary. Thickness is fixed at
// 10 and SG at 7.85, and the number and status keep PlateRecord's defaults.
PlateRecord Plate(double length, double width, const std::string& castNumber, const std::string& material = "S275") {
  PlateRecord plate;
  plate.length = length;
  plate.width = width;
  plate.thickness = 10;
  plate.material = material;
  plate.castNumber = castNumber;
  plate.sg = 7.85;
  return plate;
}

// Collects plate numbers in walk order so a whole walk can be compared with one vector. Plates
// after a failure never appear, because the walk holds only what was read.
std::vector<int> Numbers(const PlateWalk& walk) {
  std::vector<int> numbers;
  for (const PlateRecord& plate : walk.plates) numbers.push_back(plate.number);
  return numbers;
}

// Runs SQL on the file directly, as another program would.
void RunSql(const fs::path& file, const std::string& sql) {
  // Opens its own connection instead of going through the plate functions. This lets tests write
  // rows those functions never would, such as rows with no number, mostly empty fields, or a full
  // register.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it. The assertion waits until after
  // sqlite3_close, so a failing statement still closes the connection.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message;
}

class PlateDatabaseTest : public ::testing::Test {
 protected:
  // Each test in this fixture starts from a newly created, empty register in its own temporary
  // folder.
  void SetUp() override { ASSERT_FALSE(CreatePlateDatabase(file)); }

  // Adds plates with the cast numbers "P1", "P2", ... and lengths as given.
  void AddLengths(const std::vector<double>& lengths) {
    // In an empty register each added plate takes the smallest free number, so lengths[k] becomes
    // plate k+1 with cast number "P" + (k+1). For example, {1500, 800} gives plates 1 and 2.
    for (std::size_t k = 0; k < lengths.size(); ++k) {
      PlateRecord plate = Plate(lengths[k], 1000, "P" + std::to_string(k + 1));
      ASSERT_FALSE(AddPlate(file, plate));
    }
  }

  test::TempFolder folder;
  fs::path file = PlateDatabasePath(folder.path());
};

TEST_F(PlateDatabaseTest, NewFileHoldsTheTableWithAnIndexNamedLikeEachOfTheFirstEightFields) {
  EXPECT_EQ(file.filename(), "PLATE.MDB");
  sqlite3* db = nullptr;
  // origin = 'c' keeps only indexes made by CREATE INDEX and drops automatic ones. Each index is
  // also checked for uniqueness: only Plate_Index may be unique.
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT name, \"unique\" FROM pragma_index_list('Plates') WHERE origin = 'c' "
                               "ORDER BY name",
                               -1, &statement, nullptr),
            SQLITE_OK);
  std::vector<std::string> indexes;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    indexes.push_back(name);
    EXPECT_EQ(sqlite3_column_int(statement, 1), name == "Plate_Index" ? 1 : 0) << name;
  }
  sqlite3_finalize(statement);
  // Columns are listed by cid, which is their stored order. The three corner fields come last and,
  // as the index list shows, have no index.
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('Plates') ORDER BY cid", -1, &statement, nullptr),
      SQLITE_OK);
  std::vector<std::string> fields;
  while (sqlite3_step(statement) == SQLITE_ROW)
    fields.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  EXPECT_EQ(indexes, (std::vector<std::string>{"PlateCastNumber", "PlateLength", "PlateMaterial", "PlateSG",
                                               "PlateStatus", "PlateThickness", "PlateWidth", "Plate_Index"}));
  EXPECT_EQ(fields, (std::vector<std::string>{"Plate_Index", "PlateStatus", "PlateLength", "PlateWidth",
                                              "PlateThickness", "PlateMaterial", "PlateCastNumber", "PlateSG",
                                              "PlateCorner", "PlateCornerLength", "PlateCornerWidth"}));
  const PlateWalk walk = ReadPlates(file);
  EXPECT_FALSE(walk.failure);
  EXPECT_TRUE(walk.plates.empty());
}

TEST_F(PlateDatabaseTest, TextsWithQuotesSemicolonsAndPercentComeBackAsTyped) {
  const std::vector<std::string> texts = {"O'Brien \"7\"; DROP TABLE Plates; --", "100% _x_ \\ ?1",
                                          std::string(40, 'W'), "caf\xe9 \xb0"};
  for (const std::string& text : texts) {
    PlateRecord plate = Plate(2000, 1000, text, text);
    ASSERT_FALSE(AddPlate(file, plate)) << text;
  }
  const PlateWalk walk = ReadPlates(file);
  ASSERT_FALSE(walk.failure);
  // The default walk runs in number order, and the plates were added in list order, so plate k
  // sits at index k.
  ASSERT_EQ(walk.plates.size(), texts.size());
  for (std::size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(walk.plates[k].castNumber, texts[k]);
    EXPECT_EQ(walk.plates[k].material, texts[k]);
  }
}

TEST_F(PlateDatabaseTest, TextLongerThanTheFieldIsRefusedAndNothingStored) {
  // At 41 characters this is one more than the 40 stored above. The table refuses it with
  // SQLITE_CONSTRAINT, and the register stays empty.
  PlateRecord plate = Plate(2000, 1000, std::string(41, 'C'));
  const std::optional<PlateFailure> failure = AddPlate(file, plate);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->code, SQLITE_CONSTRAINT);
  EXPECT_TRUE(ReadPlates(file).plates.empty());
}

TEST_F(PlateDatabaseTest, AddedPlateTakesTheSmallestFreeNumber) {
  // Plates 1 to 4 are added, then deleting 3 leaves a gap.
  AddLengths({100, 200, 300, 400});
  ASSERT_FALSE(DeletePlate(file, 3));
  EXPECT_EQ(Numbers(ReadPlates(file)), (std::vector<int>{1, 2, 4}));
  PlateRecord plate = Plate(500, 500, "new");
  // AddPlate ignores the number passed in, chooses one itself and writes it back into the record.
  // Here it fills the gap at 3 instead of going to 5 after the highest.
  plate.number = 99;  // ignored
  ASSERT_FALSE(AddPlate(file, plate));
  EXPECT_EQ(plate.number, 3);
  PlateRecord found;
  ASSERT_FALSE(FindPlate(file, 3, found));
  EXPECT_EQ(found.castNumber, "new");
  EXPECT_EQ(found.sg, 7.85);
  EXPECT_EQ(found.thickness, 10);
}

TEST_F(PlateDatabaseTest, FullRegisterRefusesAnotherPlate) {
  // These two inserts fill every number from 1 to 32767: two rows directly, then 1 to 32765
  // through a recursive count. With no free number left, AddPlate reports Full.
  RunSql(file, "INSERT INTO Plates (Plate_Index) VALUES (32766), (32767)");
  RunSql(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32765) "
               "INSERT INTO Plates (Plate_Index) SELECT i FROM n");
  PlateRecord plate = Plate(1, 1, "one too many");
  const std::optional<PlateFailure> failure = AddPlate(file, plate);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, Kind::Full);
}

TEST_F(PlateDatabaseTest, WalkByLengthAscendingThenDescendingAndStoredOrder) {
  AddLengths({1500, 800, 2500, 800, 1200});
  // By number the lengths are 1=1500, 2=800, 3=2500, 4=800 and 5=1200. Ascending gives 800(2),
  // 800(4), 1200(5), 1500(1), 2500(3), with the tie kept in number order.
  EXPECT_EQ(Numbers(ReadPlates(file, {PlateField::Length, false})), (std::vector<int>{2, 4, 5, 1, 3}));
  // Backwards from the last record: equal lengths too come in reverse.
  EXPECT_EQ(Numbers(ReadPlates(file, {PlateField::Length, true})), (std::vector<int>{3, 1, 5, 4, 2}));
  // The re-added plate reuses number 2 but was inserted last. The Stored walk follows insertion
  // and puts it last, while the default walk still sorts it by number.
  ASSERT_FALSE(DeletePlate(file, 2));
  PlateRecord again = Plate(100, 100, "again");
  ASSERT_FALSE(AddPlate(file, again));  // number 2, stored last
  EXPECT_EQ(Numbers(ReadPlates(file, {PlateField::Stored, false})), (std::vector<int>{1, 3, 4, 5, 2}));
  EXPECT_EQ(Numbers(ReadPlates(file, {PlateField::Stored, true})), (std::vector<int>{2, 5, 4, 3, 1}));
  EXPECT_EQ(Numbers(ReadPlates(file)), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(PlateDatabaseTest, TextWalksIgnoreCase) {
  // Numbers go to beta=1, Alpha=2, GAMMA=3 and alpha2=4. Ignoring case, the order is Alpha,
  // alpha2, beta, GAMMA, which is 2, 4, 1, 3. A byte-wise order would put GAMMA and Alpha ahead of
  // the lower-case names.
  for (const char* material : {"beta", "Alpha", "GAMMA", "alpha2"}) {
    PlateRecord plate = Plate(1, 1, "c", material);
    ASSERT_FALSE(AddPlate(file, plate));
  }
  EXPECT_EQ(Numbers(ReadPlates(file, {PlateField::Material, false})), (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(PlateDatabaseTest, EmptyFieldsReadAsZeroAndSgAsSteel) {
  // Only the number and length are set, so every other column is NULL.
  RunSql(file, "INSERT INTO Plates (Plate_Index, PlateLength) VALUES (7, 2000)");
  const PlateWalk walk = ReadPlates(file);
  ASSERT_FALSE(walk.failure);
  ASSERT_EQ(walk.plates.size(), 1u);
  const PlateRecord& p = walk.plates[0];
  EXPECT_EQ(p.number, 7);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.length, 2000);
  EXPECT_EQ(p.width, 0);
  EXPECT_EQ(p.material, "");
  // A NULL SG reads as 7.9, not the 7.85 that Plate stores. The last line checks the same value in
  // the SG walk, read backwards.
  EXPECT_EQ(p.sg, 7.9) << "the same in every list";
  EXPECT_EQ(p.corner, 0);
  EXPECT_EQ(ReadPlates(file, {PlateField::SG, true}).plates.at(0).sg, 7.9);
}

TEST_F(PlateDatabaseTest, RecordWithoutNumberStopsTheWalkKeepingWhatCameBefore) {
  AddLengths({100, 200, 300});
  // AddPlate always assigns a number, so this numberless row can only come from outside. Its
  // length of 250 sorts it between plates 2 and 3. The walk therefore returns 1 and 2, stops with
  // NoNumber and never reaches plate 3.
  RunSql(file, "INSERT INTO Plates (PlateLength) VALUES (250)");
  const PlateWalk walk = ReadPlates(file, {PlateField::Length, false});
  ASSERT_TRUE(walk.failure);
  EXPECT_EQ(walk.failure->kind, Kind::NoNumber);
  EXPECT_EQ(Numbers(walk), (std::vector<int>{1, 2}));
}

TEST_F(PlateDatabaseTest, EditChangesOneRecordWholeOrNotAtAll) {
  AddLengths({100, 200});
  // The callback changes the record and returns true to have it written. Setting number 9 does not
  // move the record: it is still found under 2, and fields the callback left alone keep their
  // values.
  ASSERT_FALSE(EditPlate(file, 2, [](PlateRecord& p) {
    p.status = 1;
    p.corner = 3;
    p.cornerLength = 20;
    p.cornerWidth = 30;
    p.number = 9;  // the number is the key and stays
    return true;
  }));
  PlateRecord found;
  ASSERT_FALSE(FindPlate(file, 2, found));
  EXPECT_EQ(found.status, 1);
  EXPECT_EQ(found.corner, 3);
  EXPECT_EQ(found.cornerWidth, 30);
  EXPECT_EQ(found.length, 200) << "the other fields as they were";

  // A change refused half way, or one the table refuses, writes nothing.
  ASSERT_FALSE(EditPlate(file, 1, [](PlateRecord& p) {
    p.length = 5;
    return false;
  }));
  // This time the callback agrees, but the 50-character cast number breaks the table's limit. The
  // whole edit fails, including the length change made in the same call.
  const std::optional<PlateFailure> refused = EditPlate(file, 1, [](PlateRecord& p) {
    p.length = 5;
    p.castNumber = std::string(50, 'x');
    return true;
  });
  ASSERT_TRUE(refused);
  ASSERT_FALSE(FindPlate(file, 1, found));
  EXPECT_EQ(found.length, 100);
  EXPECT_EQ(found.castNumber, "P1");

  // No plate 5 was ever added. Edit, find and delete each report NotFound rather than doing
  // nothing quietly.
  const std::optional<PlateFailure> missing = EditPlate(file, 5, [](PlateRecord&) { return true; });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->kind, Kind::NotFound);
  EXPECT_EQ(FindPlate(file, 5, found)->kind, Kind::NotFound);
  EXPECT_EQ(DeletePlate(file, 5)->kind, Kind::NotFound);
}

// This fixture has no SetUp, so the file does not exist at the start. Each test decides whether to
// create it or put something else in its place.
class PlateFileTest : public ::testing::Test {
 protected:
  test::TempFolder folder;
  fs::path file = PlateDatabasePath(folder.path());
};

TEST_F(PlateFileTest, MissingFileIsMissingUntilCreated) {
  const PlateWalk walk = ReadPlates(file);
  ASSERT_TRUE(walk.failure);
  EXPECT_EQ(walk.failure->kind, Kind::Missing);
  // The failure description includes the full file path.
  EXPECT_NE(walk.failure->description.find(file.string()), std::string::npos) << walk.failure->description;
  EXPECT_FALSE(fs::exists(file)) << "reading never creates";
  PlateRecord plate = Plate(1, 1, "x");
  // Adding to a missing file also fails as Missing and, like reading, leaves no file behind. Only
  // CreatePlateDatabase makes one.
  EXPECT_EQ(AddPlate(file, plate)->kind, Kind::Missing);
  EXPECT_FALSE(fs::exists(file));
  ASSERT_FALSE(CreatePlateDatabase(file));
  EXPECT_FALSE(ReadPlates(file).failure);
}

TEST_F(PlateFileTest, EmptyFileOrOtherSqliteFileGainsTheTableAndKeepsItsOwn) {
  // A zero-byte file reads as Missing, not Engine. RunSql then turns it into a real SQLite file
  // that holds an unrelated table.
  folder.Write("PLATE.MDB", "");
  EXPECT_EQ(ReadPlates(file).failure->kind, Kind::Missing);
  RunSql(file, "CREATE TABLE mine (x); INSERT INTO mine VALUES (42)");
  // Creating the register adds Plates alongside the existing table. The query below checks that
  // the row 42 is still there.
  ASSERT_FALSE(CreatePlateDatabase(file));
  PlateRecord plate = Plate(1, 1, "x");
  ASSERT_FALSE(AddPlate(file, plate));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT x FROM mine", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(statement, 0), 42);
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(PlateFileTest, GarbageFileIsReportedAndNeverOverwritten) {
  // Another engine's header, with its NUL bytes, and then filler.
  constexpr char kHeader[] = "Other engine DB\0\x01\x02 not an SQLite file at all, but long enough......";
  folder.Write("PLATE.MDB", std::string(kHeader, sizeof kHeader - 1) + std::string(4096, '\x5a'));
  const std::string before = test::ReadFileBytes(file);
  const PlateWalk walk = ReadPlates(file);
  ASSERT_TRUE(walk.failure);
  EXPECT_EQ(walk.failure->kind, Kind::Engine);
  EXPECT_EQ(walk.failure->description, "The file " + file.string() + " is not a plate database; it was left as it is.");
  // Creating fails with SQLITE_NOTADB instead of replacing the file. The byte comparison at the
  // end shows that neither create nor add wrote anything.
  const std::optional<PlateFailure> created = CreatePlateDatabase(file);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->code, SQLITE_NOTADB);
  PlateRecord plate = Plate(1, 1, "x");
  EXPECT_TRUE(AddPlate(file, plate));
  EXPECT_EQ(test::ReadFileBytes(file), before);
}

TEST_F(PlateFileTest, ReadOnlyFileListsButRefusesEveryChange) {
  ASSERT_FALSE(CreatePlateDatabase(file));
  PlateRecord plate = Plate(2000, 1000, "kept");
  ASSERT_FALSE(AddPlate(file, plate));
  // Write permission is removed for owner, group and others. Listing still works, while add, edit
  // and delete each fail and the file's bytes stay the same.
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::string before = test::ReadFileBytes(file);
  EXPECT_EQ(Numbers(ReadPlates(file)), (std::vector<int>{1}));
  PlateRecord another = Plate(1, 1, "new");
  const std::optional<PlateFailure> added = AddPlate(file, another);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->description, "The plate database " + file.string() + " is read-only; nothing was changed.");
  EXPECT_TRUE(EditPlate(file, 1, [](PlateRecord& p) {
    p.length = 1;
    return true;
  }));
  EXPECT_TRUE(DeletePlate(file, 1));
  EXPECT_EQ(test::ReadFileBytes(file), before);
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(PlateFileTest, LockedFileRefusesChangesWithAMessageAndLosesNothing) {
  ASSERT_FALSE(CreatePlateDatabase(file));
  PlateRecord plate = Plate(2000, 1000, "kept");
  ASSERT_FALSE(AddPlate(file, plate));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
  // A second connection holds an exclusive transaction, which locks the file. AddPlate returns
  // SQLITE_BUSY with an "in use by another program" message, and reading fails too until the lock
  // is released.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  PlateRecord another = Plate(1, 1, "new");
  const std::optional<PlateFailure> added = AddPlate(file, another);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->code, SQLITE_BUSY);
  EXPECT_NE(added->description.find("in use by another program"), std::string::npos) << added->description;
  EXPECT_TRUE(ReadPlates(file).failure) << "an exclusive lock keeps readers out too";
  // Rolling back releases the lock. The walk then shows plate 1 kept and no plate 2 from the
  // refused add.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(Numbers(ReadPlates(file)), (std::vector<int>{1}));
}

}  // namespace
}  // namespace nvx
