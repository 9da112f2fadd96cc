// A job's report as JSON: what could not be done as drawn, what was left out, what was changed.
#pragma once

#include "core/JobReport.h"

namespace nvx::cli {

class JsonWriter;

// `"warnings": [...], "skipped": [...], "notes": [...]`, each finding an object with its kind,
// its chain (when it has one), x and y (when placed), its count (always for what was skipped,
// elsewhere when it stands for more than one thing) and its words.
void WriteReport(JsonWriter& json, const JobReport& report);

// Each warning's words on standard error, after "nvx-cli NAME: ".
void PrintWarnings(const char* name, const JobReport& report);

}  // namespace nvx::cli
