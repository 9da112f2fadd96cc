// The codes of the interactive commands, as the command state and the dialogs carry them.
#pragma once

namespace nvx::command {

// Points menu.
inline constexpr int kSketch = 5102;
inline constexpr int kEndPoint = 5103;
inline constexpr int kMidPoint = 5104;
inline constexpr int kCentre = 5105;
inline constexpr int kPointLineLine = 5106;
inline constexpr int kPointLineArc = 5107;
inline constexpr int kPointArcArc = 5108;
inline constexpr int kOnPcd = 5109;
inline constexpr int kOnLine = 5110;
inline constexpr int kPolarPoint = 5111;
inline constexpr int kPointDelete = 5112;
inline constexpr int kOnCentres = 5114;
inline constexpr int kPointValues = 5190;  // the Point Values dialog (no pick)

// Lines menu.
inline constexpr int kLinePointPoint = 5201;
inline constexpr int kLinePointAngle = 5202;
inline constexpr int kLinePointArc = 5203;
inline constexpr int kLineArcAngle = 5204;
inline constexpr int kRectanglePoints = 5205;
inline constexpr int kLineHorizontal = 5206;
inline constexpr int kLineVertical = 5207;
inline constexpr int kLineOffset = 5208;
inline constexpr int kChamfer = 5209;
inline constexpr int kLineDelete = 5211;
inline constexpr int kLineArcArc = 5213;
inline constexpr int kLineValues = 5214;
inline constexpr int kPerpendicular = 5215;
inline constexpr int kRectangleValues = 5290;  // the Rectangle by Values dialog (no pick)

// Circles menu.
inline constexpr int kCircleCentrePoint = 5302;
inline constexpr int kCircleTwoPoints = 5303;
inline constexpr int kCircleThreePoints = 5304;
inline constexpr int kCirclePointArc = 5305;
inline constexpr int kCircleArcArc = 5306;
inline constexpr int kCircleLineLine = 5307;
inline constexpr int kCircleLineArc = 5308;
inline constexpr int kCircleLinePoint = 5309;
inline constexpr int kCircleOffset = 5310;
inline constexpr int kCircleDelete = 5311;
inline constexpr int kCircleValues = 5390;  // the Circle Values dialog (no pick)

// Modify menu and side buttons.
inline constexpr int kTrim = 5401;
inline constexpr int kBreakPoint = 5402;
inline constexpr int kBreakMiddle = 5403;
inline constexpr int kMouseXform = 5404;  // By Mouse: the carried geometry follows the cursor
inline constexpr int kRotationCentre = 5405;
inline constexpr int kUndoChain = 5410;
inline constexpr int kDeleteChain = 5411;
inline constexpr int kOffsetChain = 5412;
inline constexpr int kReverseChain = 5413;
inline constexpr int kFilletChain = 15412;
inline constexpr int kSetDatum = 5415;
inline constexpr int kXform = 5420;   // the Xform Chain dialog (no pick)
inline constexpr int kMirror = 5421;  // the Mirror dialog (no pick)
inline constexpr int kGridSnap = 5507;
inline constexpr int kGridGuide = 15507;
inline constexpr int kChangeColour = 5508;
inline constexpr int kGroupAll = 5509;
inline constexpr int kModifyGroup = 5512;
inline constexpr int kChangeLayer = 5513;
inline constexpr int kAnalyse = 5605;
inline constexpr int kDistance = 5606;
inline constexpr int kHatchToLines = 5610;
inline constexpr int kChain = 6201;
inline constexpr int kBackplot = 6701;
inline constexpr int kDeleteElements = 10001;

// Dimension menu: the Machining Fonts dialog, and its pick of the arc the text goes round (the
// arc pick of Points > Centre, kept apart so that Centre never writes a text left waiting).
inline constexpr int kMachiningFonts = 5690;
inline constexpr int kTextOnArc = 15105;

}  // namespace nvx::command
