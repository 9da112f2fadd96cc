#include "post/TimeEstimate.h"

#include <algorithm>
#include <cmath>

namespace nvx {

namespace {

double TurnDegrees(double fromDegrees, double toDegrees) {
  const double turn = std::fmod(std::abs(toDegrees - fromDegrees), 360.0);
  return std::min(turn, 360.0 - turn);
}

}  // namespace

double MoveSeconds(double length, double entry, double speed, double exit, double acceleration) {
  if (length <= 0 || speed <= 0) return 0;
  if (acceleration <= 0) return length / speed;
  // The peak the move would reach speeding up from `entry` and slowing down to `exit`.
  const double peakSquared = acceleration * length + (entry * entry + exit * exit) / 2;
  if (peakSquared >= speed * speed) {
    const double rampUp = (speed * speed - entry * entry) / (2 * acceleration);
    const double rampDown = (speed * speed - exit * exit) / (2 * acceleration);
    return (speed - entry) / acceleration + (speed - exit) / acceleration + (length - rampUp - rampDown) / speed;
  }
  const double peak = std::sqrt(peakSquared);
  return (peak - entry) / acceleration + (peak - exit) / acceleration;
}

void TimeEstimate::Move(double length, double speedPerMinute, double startDirection, double endDirection,
                        double radius, bool rapid) {
  if (!(length > 0) || !(speedPerMinute > 0)) return;
  double speed = speedPerMinute / 60;
  if (radius > 0 && acceleration_ > 0) speed = std::min(speed, std::sqrt(acceleration_ * radius));
  if (rapid) Break();
  double entryLimit = 0;
  if (!run_.empty() && TurnDegrees(run_.back().endDirection, startDirection) <= kTangentDegrees)
    entryLimit = std::min(run_.back().speed, speed);
  if (entryLimit == 0) Break();
  run_.push_back({length, speed, entryLimit, endDirection});
  if (rapid) Break();
}

void TimeEstimate::Dwell(double seconds) {
  Break();
  if (seconds > 0) seconds_ += seconds;
}

void TimeEstimate::Break() {
  Plan();
  run_.clear();
}

double TimeEstimate::Seconds() {
  Break();
  return seconds_;
}

// The run starts and ends at rest. Backwards, each joint is held to what the moves after it
// can slow down from; forwards, to what the moves before it can speed up to.
void TimeEstimate::Plan() {
  const std::size_t n = run_.size();
  if (n == 0) return;
  if (acceleration_ <= 0) {
    for (const Segment& s : run_) seconds_ += s.length / s.speed;
    return;
  }
  std::vector<double>& joint = joints_;  // joint[k]: the speed entering move k; joint[n] = 0
  joint.assign(n + 1, 0.0);
  for (std::size_t k = 1; k < n; ++k) joint[k] = run_[k].entryLimit;
  for (std::size_t k = n; k-- > 1;)
    joint[k] = std::min(joint[k], std::sqrt(joint[k + 1] * joint[k + 1] + 2 * acceleration_ * run_[k].length));
  for (std::size_t k = 1; k < n; ++k)
    joint[k] = std::min(joint[k], std::sqrt(joint[k - 1] * joint[k - 1] + 2 * acceleration_ * run_[k - 1].length));
  for (std::size_t k = 0; k < n; ++k)
    seconds_ += MoveSeconds(run_[k].length, joint[k], run_[k].speed, joint[k + 1], acceleration_);
}

}  // namespace nvx
