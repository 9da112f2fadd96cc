// The burning settings that toolpath generation reads, filled by the ToolPath window.
#pragma once

#include <array>
#include <string>

namespace nvx {

// Positions in ToolData::values.
namespace tool_value {
inline constexpr int kProgramNumber = 1;
inline constexpr int kNozzle = 2;
inline constexpr int kKerf = 4;
inline constexpr int kFeedrate = 5;
inline constexpr int kClearance = 6;  // length of the straight approach move
inline constexpr int kHomeX = 7;
inline constexpr int kHomeY = 8;
inline constexpr int kEntryRadius = 10;
inline constexpr int kExitRadius = 11;
inline constexpr int kSecondDepth = 13;
inline constexpr int kEdgeAllowance = 14;  // added to the half kerf
inline constexpr int kOperation = 15;
inline constexpr int kCompensation = 16;
inline constexpr int kCoolant = 17;
inline constexpr int kCornerMode = 18;
}  // namespace tool_value

// Coded values of the operation, compensation, coolant and corner entries.
inline constexpr double kBurnOperation = 99996;
inline constexpr double kCompensationOff = 99990;
inline constexpr double kCompensationLeft = 99991;
inline constexpr double kCompensationRight = 99992;
inline constexpr double kCoolantOn = 99993;
inline constexpr double kCoolantOff = 99994;
inline constexpr double kSharpCorners = 100010;
inline constexpr double kRolledCorners = 100011;

struct ToolData {
  std::array<double, 19> values{};  // 1..18; 0 unused
  double entryAngle = 0;            // entry and exit angle modifiers, degrees
  double exitAngle = 0;
  std::string comment;              // the program comment, without brackets
  bool freshRun = false;            // a run from the ToolPath window is starting
  std::string outputKind = "5";     // burning
  bool retract = true;              // "Retract On" / "Retract Off"
  // An open chain is not an outline: with compensation it is left out and reported, unless
  // this asks to cut open chains on their line (without offset or leads).
  bool openChainsOnLine = false;

  ToolData() {
    values[tool_value::kNozzle] = 1;
    values[tool_value::kOperation] = kBurnOperation;
    values[tool_value::kCompensation] = kCompensationLeft;
    values[tool_value::kCoolant] = kCoolantOn;
    values[tool_value::kCornerMode] = kSharpCorners;
  }
  double& operator[](int index) { return values[static_cast<std::size_t>(index)]; }
  double operator[](int index) const { return values[static_cast<std::size_t>(index)]; }
};

}  // namespace nvx
