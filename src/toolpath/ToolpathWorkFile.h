// The work file that a toolpath run writes its records into before they are accepted.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "core/ChainState.h"
#include "geometry/PlaneShapes.h"
#include "toolpath/ToolpathRecords.h"

namespace nvx {

struct Workspace;

// "Geometry NVX-V3.ln$" in the temporary folder.
std::string ToolpathWorkFilePath(const Workspace& ws);

// The box shown when a toolpath or its work file cannot be written: "<path> File NOT saved",
// the failure, under "Machining Error".
void ReportToolpathWriteFailure(Workspace& ws, const std::string& path, const std::string& description);

// The open work file of one run and the last position a move record went to. A failure is
// reported once; the file is closed and every later write returns false.
class ToolpathWorkFile {
 public:
  explicit ToolpathWorkFile(Workspace& ws) : ws_(ws) {}
  ToolpathWorkFile(const ToolpathWorkFile&) = delete;
  ToolpathWorkFile& operator=(const ToolpathWorkFile&) = delete;

  // Starts a run: the work file is rewritten empty and no last move is known, because a move
  // left out against a position of an earlier run would be missing from this run's records.
  bool Start();

  // Appends one record. A rapid or line whose x, y and z (values 2 to 4) are, as written, those
  // of the last move is dropped, and counts as written. Arcs (end at values 3, 4 and z at 7)
  // move the last position but are never dropped: an arc back to its start is a full circle.
  // False when the file is not open or the write failed.
  bool WriteRecord(int code, std::span<const RecordValue> values);
  bool WriteRecord(int code, std::initializer_list<RecordValue> values) {
    return WriteRecord(code, std::span<const RecordValue>(values.begin(), values.size()));
  }

  // Flushes and closes the file so that it can be copied; false when the last bytes could not
  // be written (reported). Closing a file that is not open does nothing.
  bool Close();

  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }

  // The position of the last move written. A rejected run puts back the one it started from.
  const std::optional<Point3>& LastMove() const { return lastMove_; }
  void SetLastMove(const std::optional<Point3>& position) { lastMove_ = position; }

 private:
  bool Fail(const std::string& description);

  Workspace& ws_;
  OpenTextFile file_;
  std::string path_;
  std::optional<Point3> lastMove_;
  std::string record_;  // reused between records
};

}  // namespace nvx
