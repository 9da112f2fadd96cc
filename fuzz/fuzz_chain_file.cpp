// Fuzz target: loading a chain file, writing it back and reversing it must survive any input,
// and whatever was loaded must read back from its written form as the same number of segments.
#include <cstdlib>

#include "FuzzReader.h"
#include "chains/Profile.h"
#include "chains/ProfileFiles.h"
#include "chains/ProfileReverse.h"

namespace {

void LoadSaveReverse(nvx::Workspace& ws, const std::string& path) {
  nvx::Profile profile;
  nvx::LoadProfile(ws, profile, path, {});
  nvx::LoadProfile(ws, profile, path, {.splitArcs = true, .taperStartAtZero = true});
  const std::string written = (nvx::fuzz::WorkFolder() / "written.CB$").string();
  nvx::SaveProfile(profile, written);
  nvx::Profile again;
  nvx::LoadProfile(ws, again, written, {});
  if (again.count != profile.count) std::abort();
  nvx::ReverseProfile(profile);
  nvx::ReverseProfileWithinLimit(ws, again);
  nvx::SaveProfile(profile, written);
  nvx::LoadProfile(ws, profile, path, {.append = true});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nvx::fuzz::ReadInput(data, size, "input.CB$", LoadSaveReverse, false);
  return 0;
}
