// Copying an accepted run's work file into the toolpath file the user chose.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Copies every record of the work file (closed beforehand) into `toolpathFile`, with the
// message bar counting every 10 records. A new or replaced file is written complete under a
// temporary name beside the old one and renamed over it only once every byte is on disk; a
// continued file (an existing one with `continued`) gets the records appended, and a failed
// append is cut back to the old records. Any failure is reported and leaves the old file as it
// was; the answer is true when the records are in the file.
bool CopyWorkFile(Workspace& ws, const std::string& toolpathFile, bool continued);

}  // namespace nvx
