// Fuzz target: the toolpath file reader and the arc interpretation must survive any input.
#include <cmath>
#include <cstdlib>

#include "FuzzReader.h"
#include "toolpath/ToolpathArc.h"
#include "toolpath/ToolpathReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nvx::fuzz::ReadInput(data, size, "input.cnk", [](nvx::Workspace& ws, const std::string& path) {
    nvx::ToolpathReader reader(ws, path);
    nvx::ToolpathRecord record;
    nvx::Point3 position;
    while (reader.Next(record)) {
      if (record.valueCount < 0 || record.valueCount > nvx::kMaximumRecordValues) std::abort();
      if (nvx::IsStraightMove(record.code)) {
        position = {record.Value(2), record.Value(3), record.Value(4)};
      } else if (const auto arc = nvx::InterpretArc(position, record)) {
        // Angles and sweep stay in range whatever the numbers.
        if (!(arc->sweep > 0.0 && arc->sweep <= 360.0) || !(arc->startAngle >= 0.0 && arc->startAngle < 360.0) ||
            !(arc->endAngle >= 0.0 && arc->endAngle < 360.0))
          std::abort();
        position = {arc->end.x, arc->end.y, arc->z};
      }
    }
    if (reader.Position() > reader.Size()) std::abort();
  });
  return 0;
}
