// Shared by the post tests: a workspace, a folder of the test's own, and toolpath text built record by record.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Workspace.h"
#include "post/MachineProfile.h"
#include "post/PostRecords.h"
#include "post/RecordMapping.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx::test {

// One record as a toolpath file holds it.
inline std::string Rec(int code, const std::string& values) {
  return std::to_string(code) + "\r\n" + values + "\r\n";
}

// A machine with no header or footer, so that a program is its moves alone: 3 decimals, torch
// M3/M5, half a second of pierce, I/J arcs, 100 mm/s rapids and 100 mm/s^2.
inline constexpr char kPlainMachine[] =
    "units = mm\n"
    "decimals = 3\n"
    "torch_on = M3\n"
    "torch_off = M5\n"
    "pierce_delay = 0.5\n"
    "dwell = G4 P{seconds}\n"
    "arc_format = ij\n"
    "stop = M0\n"
    "comment_style = parentheses\n"
    "rapid_speed = 6000\n"
    "acceleration = 100\n";

class PostFixture : public ::testing::Test {
 protected:
  PostFixture() {
    ws.messages.SetFirstDefaults();
    ws.paths.programFolder = folder.path();
    ws.options.TemporaryDirectory = folder.path().string() + "/";
  }

  static MachineProfile Machine(const std::string& text) {
    const ProfileReading reading = ParseMachineProfile(text, "test.post", "test");
    EXPECT_TRUE(reading.profile) << reading.error;
    return reading.profile.value_or(MachineProfile{});
  }

  // Posts `toolpath` (the bytes of a toolpath file) for the machine `profileText`.
  MappedProgram Post(const std::string& toolpath, const std::string& profileText = kPlainMachine,
                     bool collectMoves = false) {
    const std::string path = folder.Write("part.cnk", toolpath).string();
    const PostRecordFile file = LoadPostRecords(ws, path);
    EXPECT_TRUE(file.opened);
    return MapRecords(Machine(profileText), file.records, collectMoves);
  }

  TempFolder folder;
  ScriptedPlatform platform;
  Workspace ws{platform};
};

}  // namespace nvx::test
