// The plate register's file: the table "Plates" in "PLATE.MDB", opened for each operation and
// closed after it, every change made whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plates/PlateRecord.h"

namespace nvx {

inline constexpr char kPlateDatabaseName[] = "PLATE.MDB";

struct PlateFailure {
  enum class Kind {
    Missing,    // no file, or a database without the table: a new one may be made
    Engine,     // the file is no database, is locked or read-only, or a statement failed
    NoNumber,   // a record without a plate number
    NotFound,   // no record with the plate number asked for
    Full,       // every plate number is taken
  };
  Kind kind = Kind::Engine;
  int code = 0;             // the engine's primary result code, 0 when the engine said nothing
  std::string description;  // a sentence for the user
};

// The indexed fields a walk can follow; Stored walks in the order the records were added.
enum class PlateField { Number, Status, Length, Width, Thickness, Material, CastNumber, SG, Stored };

struct PlateOrder {
  PlateField field = PlateField::Number;
  bool descending = false;  // from the last record backwards
};

// The records read, in order; a failure part way keeps the records read before it.
struct PlateWalk {
  std::vector<PlateRecord> plates;
  std::optional<PlateFailure> failure;
};

// "PLATE.MDB" in `programFolder`.
std::filesystem::path PlateDatabasePath(const std::filesystem::path& programFolder);

// An empty register at `file`: a new file, or the table and its indexes added to an SQLite file
// that lacks them. A file that is not an SQLite database is never touched, and a failed
// creation leaves no new file behind.
std::optional<PlateFailure> CreatePlateDatabase(const std::filesystem::path& file);

// Every record in `order`. An empty field reads as 0 (texts as empty, SG as the default); a
// record without a plate number ends the walk with NoNumber.
PlateWalk ReadPlates(const std::filesystem::path& file, PlateOrder order = {});

std::optional<PlateFailure> FindPlate(const std::filesystem::path& file, int number, PlateRecord& found);

// Adds `plate` under the smallest plate number that no record holds, written back into
// `plate.number` (the number it came with is ignored).
std::optional<PlateFailure> AddPlate(const std::filesystem::path& file, PlateRecord& plate);

// Reads the record `number`, lets `change` alter it (its number stays) and writes it back, all
// under one write lock. NotFound when there is no such record; nothing is written when `change`
// returns false.
std::optional<PlateFailure> EditPlate(const std::filesystem::path& file, int number,
                                      const std::function<bool(PlateRecord&)>& change);

std::optional<PlateFailure> DeletePlate(const std::filesystem::path& file, int number);

}  // namespace nvx
