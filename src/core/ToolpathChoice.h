// The toolpath file the user chose for the next runs, and whether it is to be continued.
#pragma once

#include <string>

namespace nvx {

// Lives while the program runs; New and a fresh choice replace it. The folder and the
// extension outlast a forgotten choice: they start the next file dialog.
struct ToolpathChoice {
  std::string folder;               // with a trailing separator; empty before the first choice
  std::string baseName;             // empty while no file is chosen
  std::string extension = ".cnk";   // with its dot
  bool continued = false;           // the runs are appended to the file instead of replacing it
  bool buttonUsed = false;          // the toolpath button ran once since start-up

  bool Chosen() const { return !baseName.empty(); }
  std::string Path() const { return Chosen() ? folder + baseName + extension : std::string(); }
  void Forget() {
    baseName.clear();
    continued = false;
  }
};

}  // namespace nvx
