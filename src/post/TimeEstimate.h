// The running time of a program from its moves, the machine's speeds and its acceleration.
#pragma once

#include <vector>

namespace nvx {

// The model: every move runs at its speed (feed rate, or the rapid speed) but speeds up and
// slows down at the machine's acceleration. A move starts from rest and ends at rest, except
// where a feed move runs straight on into the next one: a joint that turns by kTangentDegrees
// or less keeps the speed, as long as both moves allow it and there is room to slow down for
// what follows. On an arc the speed is held to sqrt(acceleration x radius), so the pull
// towards the centre stays within the acceleration. Dwells add their time.
class TimeEstimate {
 public:
  // Joints that turn by at most this much (degrees) are taken at speed: the tangent joints of
  // lead-ins, arcs and the lines between them, not the corners of a part.
  static constexpr double kTangentDegrees = 1.0;

  explicit TimeEstimate(double accelerationPerSecond2) : acceleration_(accelerationPerSecond2) {}

  // A move of `length` at up to `speedPerMinute`. `startDirection` and `endDirection` are the
  // directions of travel at its ends (degrees); `radius` > 0 for an arc. A rapid never runs on.
  void Move(double length, double speedPerMinute, double startDirection, double endDirection, double radius,
            bool rapid);
  void Dwell(double seconds);
  // Ends the run of moves that could run on into each other (the torch goes off, a stop...).
  void Break();
  // The whole time so far, in seconds.
  double Seconds();

 private:
  struct Segment {
    double length;
    double speed;       // units per second, already held to the arc's limit
    double entryLimit;  // the most the joint before it allows
    double endDirection;
  };
  void Plan();

  double acceleration_;
  double seconds_ = 0;
  std::vector<Segment> run_;  // moves joined at speed, planned together when the run ends
  std::vector<double> joints_;  // the planner's speeds at the joints of run_, kept to spare allocations
};

// The time of one move of `length` that enters at `entry`, leaves at `exit` and may reach
// `speed` (units per second) with acceleration `acceleration`: a trapezoid, or a triangle when
// the move is too short to reach its speed.
double MoveSeconds(double length, double entry, double speed, double exit, double acceleration);

}  // namespace nvx
