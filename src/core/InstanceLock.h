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

  // False when another process holds the lock. A lock file that cannot be made or locked at
  // all (no such folder, no locking on that file system) does not keep the program from
  // starting, so that is not a refusal.
  bool Acquired() const { return !refused_; }

 private:
  int fd_ = -1;
  bool refused_ = false;
};

}  // namespace nvx
