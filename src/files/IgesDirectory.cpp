/*
 * Keeps each directory entry's type and matrix pointer from "D" records, keeps matrix values as
 * they are read, and builds the chain of matrices that places an entity. Placement finds the
 * entity's matrix pointer and hands it to Chain. Chain follows each matrix's own pointer until it
 * reaches a known placement, a repeated or zero pointer, or a matrix not read yet. It then
 * combines the matrices from the far end back and remembers each result.
 */
#include "files/IgesDirectory.h"

#include <unordered_set>
#include <vector>

#include "files/IgesRecords.h"

namespace nvx {

namespace {

// Columns of the first directory entry line: eight-column fields and the sequence number.
constexpr std::size_t kFieldWidth = 8;
constexpr std::size_t kTypeColumn = 1;
constexpr std::size_t kMatrixColumn = 49;
constexpr std::size_t kSequenceColumn = 74;
constexpr std::size_t kSequenceWidth = 7;

}  // namespace

void IgesDirectory::AddRecord(std::string_view record) {
  if (IgesSectionLetter(record) != 'D') return;
  const int sequence = IgesFieldNumber(record, kSequenceColumn, kSequenceWidth);
  // Pointers name an entry by the sequence number of its first line, which is the odd one; zero
  // and negative numbers are dropped too.
  if (sequence % 2 != 1) return;  // the second line of an entry, or no sequence number
  entries_[sequence] = {IgesFieldNumber(record, kTypeColumn, kFieldWidth),
                        IgesFieldNumber(record, kMatrixColumn, kFieldWidth)};
}

void IgesDirectory::AddMatrix(int pointer, const IgesMatrix& matrix) { matrices_[pointer] = matrix; }

std::optional<IgesMatrix> IgesDirectory::Placement(int pointer, bool final) {
  const auto entry = entries_.find(pointer);
  // An entity with no directory entry is placed by the identity matrix.
  if (entry == entries_.end()) return IgesMatrix{};
  return Chain(entry->second.matrix, final);
}

std::optional<IgesMatrix> IgesDirectory::Chain(int matrixPointer, bool final) {
  std::vector<int> chain;
  std::unordered_set<int> seen;
  IgesMatrix rest;  // what follows the last matrix of `chain`
  // The seen set ends a chain that comes back on itself; a pointer of 0 means there is no further
  // matrix.
  for (int p = matrixPointer; p > 0 && seen.insert(p).second;) {
    if (const auto known = chains_.find(p); known != chains_.end()) {
      rest = known->second;
      break;
    }
    const auto entry = entries_.find(p);
    const auto matrix = matrices_.find(p);
    if (matrix == matrices_.end()) {
      // Only an entry of type 124 whose values are still to come can hold the answer back.
      const bool comesLater = entry != entries_.end() && entry->second.type == kMatrixType;
      if (comesLater && !final) return std::nullopt;
      break;
    }
    chain.push_back(p);
    p = entry != entries_.end() ? entry->second.matrix : 0;
  }
  // Worked from the far end: for the chain A then B, this first gives B, then A.Then(B), so points
  // go through A and then B. Each step's result is remembered in chains_.
  for (auto p = chain.rbegin(); p != chain.rend(); ++p) {
    rest = matrices_[*p].Then(rest);
    chains_[*p] = rest;
  }
  return rest;
}

}  // namespace nvx
