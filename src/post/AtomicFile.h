// Writing a whole file so that readers see either the old file or the new one, never a part.
#pragma once

#include <string>
#include <string_view>

namespace nvx {

// Writes `bytes` to a new file beside `path` and renames it over `path`. On any failure the
// new file is removed, `path` is left as it was, and the message says what failed; empty on
// success. A `path` that exists without write permission is refused rather than replaced.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace nvx
