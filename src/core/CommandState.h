// The interactive command in progress: code, step, prompts, picks, candidates, toggles, input.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ValueDialog.h"

namespace nvx {

struct PickPoint3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// What the element or point picker found under the cursor.
struct PickResult {
  int element = -1;  // -1 nothing; one past the last element for the origin snap
  int type = -1;     // stored type of the picked element (a dimension reduced to line or arc)
  PickPoint3 snap;   // the point a point pick yields
  PickPoint3 other;  // the far end from the snap point for lines and arcs; else the snap point
  double projectionX = 0, projectionY = 0;  // where the cursor falls on the element
  // Arc data: radius, start and end angle; start and end exchanged and the radius negated
  // when the cursor was nearer the end angle.
  double radius = 0, start = 0, end = 0;
  double crossingX = 0, crossingY = 0;  // a line's first crossing with the tolerance circle

  bool Found() const { return element >= 0; }
};

// One level of undo: the last trim, chamfer or fillet, the last single delete, the last
// chain deletion.
struct UndoRecord {
  int modified1 = 0;  // elements changed by the last trim, chamfer or fillet; 0 none
  int modified2 = 0;
  std::array<double, 7> snapshot1{};  // their P1..P6 before the change
  std::array<double, 7> snapshot2{};
  int created = 0;         // element the operation added (fillet arc, chamfer line)
  int deletedElement = 0;  // element removed by the last P-, L- or C-Delete
  int deletedChain = 0;    // chain removed by the last Delete Chain/Group
};

// The six toggles of the side toolbar.
struct CommandToggles {
  bool ArcOver180 = false;      // arc candidates take the arc of more than 180 degrees
  bool SnapToMidpoint = false;  // a picked line or arc snaps to its midpoint, not its nearer end
  bool TrimDouble = false;      // trimming cuts both picked elements
  bool AutoTrim = false;        // an accepted tangent arc trims both picked elements to it
  bool CopyMode = true;         // offsets make a new element (on) or move the picked one (off)
  bool BranchMode = true;       // chaining offers branches
  // Group windows leave out lines and arcs drawn dotted or dash-dot (construction, centre lines).
  bool LeaveOutConstruction = true;
};

// What the candidates in the scratch slots are.
enum class CandidateKind { None, Point, Line, Arc };

// The kind of typed input the message bar waits for.
namespace input_kind {
inline constexpr int kNone = 0;
inline constexpr int kPointValues = 1;
inline constexpr int kSingleValue = 2;  // a value for the open dialog
inline constexpr int kCircleValues = 21;
}  // namespace input_kind

// The message bar's typed-input line (Dos-style input).
struct TypedInput {
  std::string label;         // shown left of the line; empty hides the line
  std::string line;          // text in the line
  std::string lastEntry;     // offered again
  std::string partialCircle; // circle values kept while the radius is asked for
  double TypedValue = 99999; // 99999: nothing entered yet
  int field = 0;             // dialog field the single values go to
};

// Values the dialogs open with, remembered from their last use.
struct DialogMemory {
  double LastRadius = 0;
  double lineOffset = 0;
  double arcOffset = 0;
  double polarRadius = 0, polarAngle = 0;
  double lineLength = 0, lineAngle = 0;
  double arcLineLength = 0, arcLineAngle = 0;
  double chamfer1 = 0, chamfer2 = 0;
  double horizontalY = 0, verticalX = 0;
  double pcdRadius = 0, pcdCount = 0, pcdStart = 0, pcdIncrement = 0;
  int pcdOption = 0;  // 0 Chain, 1 Points
  double lineCount = 2;
  int lineOption = 0;
  std::array<double, 3> point{};
  std::array<double, 5> circle{0, 0, 0, 0, 360};
  double endpointX = 0, endpointY = 0;
  int endpointOption = 0;  // 0 Absolute, 1 Incremental
  int rectangleDatum = 0;
  double rectangleX = 0, rectangleY = 0, rectangleA = 150, rectangleB = 100, rectangleRadius = 0;
  double grid = 0;
};

struct CommandState {
  int CommandCode = 0;
  int CommandStep = 0;  // 0 idle (clicks ignored), 1 first pick, 2 second pick, 3 choose a candidate
  std::string prompt;
  std::string savedPrompt;  // the prompt shown when step 1 was entered
  int firstPick = 0;        // picked elements, drawn highlighted; 0 none
  int secondPick = 0;
  PickResult pick1, pick2;
  PickResult lastPick;      // the result of the last pick made, whatever its kind
  // The normal form (s, c, k) of a picked line, or centre and radius of a picked arc.
  std::array<double, 3> operandA{}, operandB{};
  double cursorX = 0, cursorY = 0;  // drawing position of the cursor at the last mouse move
  double lastProjectionX = 0, lastProjectionY = 0;
  // Points gathered between the picks of a command (first and second point, side point, ...).
  std::vector<PickPoint3> points;
  PickPoint3 currentPoint;  // the start of the next line of Lines > Values
  bool candidatesShown = false;
  int CandidateCount = 0;
  CandidateKind candidateKind = CandidateKind::None;
  UndoRecord undo;
  int lastCreated = 0;  // the element the last AddPoint, AddLine or AddArc made
  CommandToggles toggles;
  int lastCode = 0;  // the command shown last in the message bar (for Repeat Last of dialogs)

  // The value dialog that is open, or none.
  std::optional<ValueDialog> dialog;
  DialogMemory memory;

  int InputKind = input_kind::kNone;
  TypedInput input;
  int yesNoAnswer = 0;     // 6 yes, 7 no, 0 none
  bool analysisLog = false;  // "ANALYSE.TXT" is being written
  bool longOperation = false;  // a long pass runs and lets events in: a right click stops it
};

}  // namespace nvx
