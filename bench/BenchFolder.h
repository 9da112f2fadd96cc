// A folder of a benchmark's own under the temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace nvx::bench {

class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("nvx-bench-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // With a trailing separator, as the temporary folder setting is kept.
  std::string Path() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace nvx::bench
