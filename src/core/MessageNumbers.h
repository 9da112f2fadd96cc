// Numbers of the message texts that several parts of the program show.
#pragma once

namespace nvx::text {

inline constexpr int kNotFound = 25;            // "] not found"
inline constexpr int kCompleted = 28;           // "] completed"
inline constexpr int kUnexpectedEnd = 33;       // "End of File reached unexpectedly"
inline constexpr int kFileOpen = 34;            // "File ["
inline constexpr int kLoadedFile = 40;          // "Loaded File ["
inline constexpr int kProcessingData = 91;      // "Processing Data "
inline constexpr int kSaveOf = 92;              // "Save of ["
inline constexpr int kImportInformation = 802;  // "Import Information"
inline constexpr int kZeroLengthIgnored = 803;  // " Zero Length Line(s) Ignored"
inline constexpr int kError = 1083;             // "Error"
inline constexpr int kFileTitle = 1086;         // "File ["
inline constexpr int kGeometryError = 1090;     // "Geometry Error"
inline constexpr int kReplaceFile = 1144;       // "Replace File?"
inline constexpr int kZeroLength = 1185;        // "Zero Length not allowed"
inline constexpr int kExists = 1188;            // "] Exists"
inline constexpr int kInformation = 1198;       // "Information"

}  // namespace nvx::text
