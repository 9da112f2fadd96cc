// One running instance per user: a lock the kernel drops when the process ends, even by a crash.
#pragma once

#include <filesystem>

namespace nvx {

class InstanceLock {
 public:
  // Tries to take the lock file `file` (its folder is created when missing).
  explicit InstanceLock(const std::filesystem::path& file);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process holds the lock.
  bool Acquired() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace nvx
