// Small numeric and string helpers shared by every subsystem.
#pragma once

#include <string>
#include <string_view>

namespace nvx {

inline constexpr double kPi = 3.14159265358979323846;

// Version of this helper library; start-up requires at least 1.2.
double PBABOUT(int unused = 0);

// `value` rounded to `places` decimals (half away from zero). A value whose magnitude is
// too large for that many decimals in a double is returned unchanged; so are NaN and infinities.
double PBROUND(double value, int places);
// What PBROUND gives, found the long way through the value's shortest decimal form; kept as
// the plain statement of the rule that PBROUND's shortcuts must agree with.
double RoundByShortestDecimal(double value, int places);

double PBDEGTORAD(double degrees);
double PBRADTODEG(double radians);

// Polar angle of (dx, dy) in radians, anticlockwise from +X, in [0, 2*pi). 0 for (0, 0).
double PBANG(double dx, double dy);

// sqrt(dx*dx + dy*dy) without intermediate overflow.
double PBRAD(double dx, double dy);

// Floating remainder of x / m with the sign of x (as fmod); x unchanged when m is 0.
double PBMOD(double x, double m);

// `text` with every occurrence of `c` removed.
std::string PBREMOVE(std::string_view text, char c);

// Rotates (x, y, z) in place about Z by a, then about X by b (radians), so that afterwards
// x is horizontal, y vertical and z depth. (0, 90 deg) shows X across and Z up,
// (270 deg, 90 deg) Y across and Z up, (0, 0) leaves the point unchanged.
void PBDOROTATE(double& x, double& y, double& z, double a, double b);

// True when `path` names an existing file.
bool PBEXIST(const std::string& path);

}  // namespace nvx
