// Writing a file so that it is either replaced whole or left as it was.
#pragma once

#include <string>
#include <system_error>

namespace nvx {

// Writes `bytes` into a file beside `path` and renames it over `path` only once it is complete,
// so that a failed write (a full disk, say) never destroys the old file. The error of the
// step that failed, with the temporary file removed; no error on success.
std::error_code WriteThroughTemporary(const std::string& path, const std::string& bytes);

}  // namespace nvx
