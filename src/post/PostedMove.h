// A motion of a posted program as the machine makes it, for backplots and checks.
#pragma once

namespace nvx {

enum class PostedMoveKind {
  Rapid,              // G0
  Feed,               // G1
  ClockwiseArc,       // G2
  AnticlockwiseArc,   // G3
};

struct PostedMove {
  PostedMoveKind kind = PostedMoveKind::Rapid;
  double fromX = 0, fromY = 0, fromZ = 0;  // as written: rounded to the profile's decimals
  double toX = 0, toY = 0, toZ = 0;
  double centreX = 0, centreY = 0;  // arcs only: the centre the block gives the controller
  bool torchOn = false;             // the torch burns during the move
  int gcodeLine = 0;                // the line of the program that makes it, counted from 1
  int toolpathLine = 0;             // the code line of the toolpath record it comes from; 0 for moves of the
                                    // pierce and retract sequences
};

}  // namespace nvx
