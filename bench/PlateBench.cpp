// Listing and sorting a register of 10,000 plates: the full list in plate-number order with
// its total weight, and walks by a number and a text index both ways.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "BenchFolder.h"
#include "plates/PlateDatabase.h"
#include "plates/PlateRules.h"

namespace nvx {
namespace {

constexpr int kPlates = 10000;

// The register made once, filled in one transaction as a shop's years of stock would be.
class Register {
 public:
  // The rows below are inserted only when CreatePlateDatabase returns false; when it returns true
  // the constructor returns with the file as that call left it.
  Register() : folder_("plates") {
    file_ = PlateDatabasePath(folder_.Path());
    if (CreatePlateDatabase(file_)) return;
    sqlite3* db = nullptr;
    sqlite3_open(file_.string().c_str(), &db);
    // All 10,000 inserts share one transaction; outside it SQLite would commit each row on its
    // own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Plates VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 7.85, 0, 0, 0)", -1, &insert,
                       nullptr);
    for (int n = 1; n <= kPlates; ++n) {
      // Sizes and texts scattered so that no walk finds them in number order.
      const int scatter = (n * 7919) % kPlates;
      // For scatter 7919: material S(200 + 119) = S319, cast C(245489 % 100000) = C45489.
      const std::string material = std::string("S").append(std::to_string(200 + scatter % 300));
      const std::string cast = std::string("C").append(std::to_string(scatter * 31 % 100000));
      sqlite3_bind_int(insert, 1, n);
      sqlite3_bind_int(insert, 2, n % 5 == 0 ? 1 : 0);
      sqlite3_bind_double(insert, 3, 500 + scatter % 3000);
      sqlite3_bind_double(insert, 4, 300 + scatter % 1500);
      sqlite3_bind_double(insert, 5, 5 + scatter % 40);
      // SQLITE_TRANSIENT makes SQLite copy the text, since material and cast end with this turn of
      // the loop.
      sqlite3_bind_text(insert, 6, material.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 7, cast.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }

  const std::filesystem::path& File() const { return file_; }

 private:
  bench::BenchFolder folder_;
  std::filesystem::path file_;
};

// Built on the first call and then shared by every benchmark in this file, so the register is
// filled once per run and never inside a timed loop.
const Register& TheRegister() {
  static const Register plates;
  return plates;
}

void Walk(benchmark::State& state, PlateOrder order) {
  const Register& plates = TheRegister();
  for (auto _ : state) {
    // Each iteration reads the whole register in the given order and sums the weights, so both the
    // reading and the records it returns are used.
    const PlateWalk walk = ReadPlates(plates.File(), order);
    double total = 0;
    for (const PlateRecord& plate : walk.plates) total += PlateWeight(plate);
    benchmark::DoNotOptimize(total);
    if (walk.failure || walk.plates.size() != static_cast<std::size_t>(kPlates)) state.SkipWithError("walk failed");
  }
  // Items are plates: iterations times 10,000, so the report gives plates read per second.
  state.SetItemsProcessed(state.iterations() * kPlates);
}

void BM_FullList(benchmark::State& state) { Walk(state, {PlateField::Number, false}); }
void BM_SortByLength(benchmark::State& state) { Walk(state, {PlateField::Length, false}); }
void BM_SortByLengthDescending(benchmark::State& state) { Walk(state, {PlateField::Length, true}); }
void BM_SortByCastNumber(benchmark::State& state) { Walk(state, {PlateField::CastNumber, false}); }
void BM_StoredOrderDescending(benchmark::State& state) { Walk(state, {PlateField::Stored, true}); }

BENCHMARK(BM_FullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByLengthDescending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByCastNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredOrderDescending)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvx
