// Reading a chain file into a Profile and writing a Profile back as a chain file.
#pragma once

#include <string>
#include <string_view>

#include "chains/Profile.h"

namespace nvx {

struct Workspace;

struct ProfileLoadOptions {
  bool splitArcs = false;         // an arc of more than 180 degrees becomes two halves at its mid angle
  bool taperStartAtZero = false;  // a taper-coloured start record's z (its taper value) reads as 0
  bool append = false;            // records go after the segments already held instead of replacing them
};

enum class ProfileLoadEnd {
  Complete,   // read to the end of the file
  NotOpened,  // no file to read; the profile is left as it was
  Aborted,    // ESC: the segments read so far stay
};

// Reads the chain file `path` into `profile`, which starts empty with room for MaximumElements
// segments unless appending. The message bar shows the lines read every 17 lines and
// "Completed Input of [NAME]" at the end. Records that cannot be taken are skipped one by one:
// a line whose first character is no record kind, or whose colour or layer is no 16-bit
// integer. A line, arc or point record before any start record gets a start at the origin.
ProfileLoadEnd LoadProfile(Workspace& ws, Profile& profile, const std::string& path, ProfileLoadOptions options = {});
// The same from the text of a chain file held in memory; `name` is what the message bar shows.
ProfileLoadEnd LoadProfileText(Workspace& ws, Profile& profile, std::string_view text, const std::string& name,
                               ProfileLoadOptions options = {});

// Writes segments 1..count as chain file records, ended by CR LF, replacing the file. An arc's
// point reached is worked out from its centre, |radius| and end angle. False when the file
// could not be written in full.
bool SaveProfile(const Profile& profile, const std::string& path);
// The records SaveProfile writes, as text.
std::string ProfileText(const Profile& profile);

}  // namespace nvx
