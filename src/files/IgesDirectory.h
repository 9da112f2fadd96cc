// What the IGES reader keeps of the directory entries: entity types and the matrices that place them.
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "files/IgesMatrix.h"

namespace nvx {

class IgesDirectory {
 public:
  static constexpr int kMatrixType = 124;

  // Notes the type and the transformation matrix pointer of a directory entry from its
  // first line (a "D" record with an odd sequence number); other records are ignored.
  void AddRecord(std::string_view record);
  // The twelve values of the matrix entity whose directory entry is `pointer`.
  void AddMatrix(int pointer, const IgesMatrix& matrix);

  // Where the entity with directory entry `pointer` lands: its own matrix, then the matrix
  // that one names, and so on (a matrix met twice ends the chain). Nothing while a matrix of
  // the chain is in the directory but its values have not been read yet; when `final`, such
  // a matrix ends the chain instead.
  std::optional<IgesMatrix> Placement(int pointer, bool final);

 private:
  struct Entry {
    int type = 0;
    int matrix = 0;  // directory entry of the transformation matrix; 0 for none
  };

  std::optional<IgesMatrix> Chain(int matrixPointer, bool final);

  std::unordered_map<int, Entry> entries_;
  std::unordered_map<int, IgesMatrix> matrices_;
  // The whole placement each matrix starts, once worked out, so long chains are walked once.
  std::unordered_map<int, IgesMatrix> chains_;
};

}  // namespace nvx
