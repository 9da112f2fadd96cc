#include "files/IgesReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/MessageNumbers.h"
#include "core/ImportCounting.h"
#include "core/ElementStore.h"
#include "core/NumericLibrary.h"
#include "core/Platform.h"
#include "core/Workspace.h"
#include "files/EntityStore.h"
#include "files/IgesDirectory.h"
#include "files/IgesGeometry.h"
#include "files/IgesParameters.h"
#include "files/IgesRecords.h"

namespace nvx {

namespace {

constexpr int kProgressInterval = 17;  // records between progress updates and abort checks

// Entries whose parameters are collected, known by the text their first record starts with.
struct CollectedType {
  int type;
  std::string_view start;
};
constexpr CollectedType kCollectedTypes[] = {
    {kIgesPoint, "116,"}, {kIgesLine, "110,"}, {kIgesArc, "100,"}, {IgesDirectory::kMatrixType, "124,"}};

int CollectedTypeOf(std::string_view text) {
  for (const CollectedType& c : kCollectedTypes)
    if (text.substr(0, c.start.size()) == c.start) return c.type;
  return 0;
}

// The directory entry a parameter record belongs to; 0 for records of other sections.
int OwnerOf(std::string_view record) { return IgesSectionLetter(record) == 'P' ? IgesParameterOwner(record) : 0; }

std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

int ProgressValue(std::uintmax_t bytes) { return static_cast<int>(std::min<std::uintmax_t>(bytes, INT_MAX)); }

enum class Ending {
  EndOfFile,    // every record read
  Aborted,      // the abort flag was set
  Truncated,    // the file ended inside or right after an entity
  ReadFailure,  // the file could not be read further, or memory ran out: ends quietly
};

// One pass over the records, storing each entity as soon as its placement is known.
class IgesImport {
 public:
  IgesImport(Workspace& ws, std::istream& in) : ws_(ws), records_(in) {}

  Ending Run();
  // Stores the entities whose matrices came later in the file than they did.
  void StoreDeferred();

 private:
  struct Deferred {
    int type;
    IgesParameters parameters;
    int owner;
  };

  bool Collect(int type, std::string text, int owner);
  void Take(int type, const IgesParameters& parameters, int owner);
  void Store(int type, const IgesParameters& parameters, const IgesMatrix& placement);

  Workspace& ws_;
  IgesRecordReader records_;
  IgesDirectory directory_;
  std::vector<Deferred> deferred_;
  int previousOwner_ = 0;
  bool storeFull_ = false;
};

Ending IgesImport::Run() {
  std::string record;
  for (int count = 1; records_.Next(record); ++count) {
    // A parameter record of the same entry as the one before continues that entry, even
    // when its text happens to start like an entity this reader collects.
    const int owner = OwnerOf(record);
    const bool continuation = owner != 0 && owner == previousOwner_;
    previousOwner_ = owner;
    directory_.AddRecord(record);
    std::string text = IgesParameterField(record);
    const int type = continuation ? 0 : CollectedTypeOf(text);
    if (type != 0 && !Collect(type, std::move(text), owner)) return Ending::Truncated;
    if (count % kProgressInterval == 0) {
      ws_.platform.SetProgress(ProgressValue(records_.BytesRead()));
      KeepResponsive(ws_);
      if (ws_.AbortFlag != 0) return Ending::Aborted;
    }
  }
  return records_.Failed() ? Ending::ReadFailure : Ending::EndOfFile;
}

// Appends records up to the entry's closing ";" and takes the entry. False when the file
// ends inside or right after it.
bool IgesImport::Collect(int type, std::string text, int owner) {
  std::string record;
  while (text.back() != ';' && records_.Next(record)) {
    previousOwner_ = OwnerOf(record);
    text += IgesParameterField(record);
  }
  if (text.back() == ';') Take(type, SplitIgesParameters(text), owner);
  return records_.BytesLeft();
}

// The transformation matrix an entity's directory entry names is applied on purpose:
// programs built on the common open-source CAD kernel write every circular arc about the
// origin and place it with a matrix (a mirroring one for a clockwise arc), so such arcs read
// without it land in the wrong place or run the wrong way. Points and lines get the same.
void IgesImport::Take(int type, const IgesParameters& parameters, int owner) {
  if (parameters.outOfRange) return;  // a number beyond a double: nothing sensible to place
  if (type == IgesDirectory::kMatrixType) {
    directory_.AddMatrix(owner, IgesMatrix::FromParameters(parameters));
  } else if (const std::optional<IgesMatrix> placement = directory_.Placement(owner, false)) {
    Store(type, parameters, *placement);
  } else {
    deferred_.push_back({type, parameters, owner});
  }
}

void IgesImport::Store(int type, const IgesParameters& parameters, const IgesMatrix& placement) {
  if (storeFull_ || !IgesEntityToElement(type, parameters, placement, ws_.CurrentElement)) return;
  const int abortBefore = ws_.AbortFlag;
  StoreImportedElement(ws_);
  // A full store raises the abort flag; it has said so once, and the rest could not go in.
  if (abortBefore == 0 && ws_.AbortFlag != 0) storeFull_ = true;
}

void IgesImport::StoreDeferred() {
  for (const Deferred& d : deferred_) Store(d.type, d.parameters, *directory_.Placement(d.owner, true));
  deferred_.clear();
}

void ReportOpenFailure(Workspace& ws, int code) {
  const std::error_code error(code != 0 ? code : EIO, std::generic_category());
  ws.platform.Tell(std::to_string(error.value()) + " " + ws.Text(text::kError), error.message(), Icon::Error);
}

}  // namespace

bool ReadIgesFile(Workspace& ws, std::string path) {
  const std::string shownPath = Capitals(path);
  if (path.find('.') == std::string::npos) path += ".igs";
  ws.CurrentElement.colour = ws.layers.CurrentColour;
  if (!PBEXIST(path)) {
    ws.platform.SetStatusText(ws.Text(text::kFileOpen) + shownPath + ws.Text(text::kNotFound));
    return false;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ReportOpenFailure(ws, errno);
    return false;
  }
  std::error_code sizeError;
  const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  ws.platform.ShowProgress(ProgressValue(sizeError ? 0 : size + 1));

  ImportCounting counting(ws);
  Ending ending = Ending::ReadFailure;
  try {
    IgesImport import(ws, in);
    ending = import.Run();
    import.StoreDeferred();
  } catch (const std::exception&) {
    ending = Ending::ReadFailure;
  }
  ws.platform.HideProgress();
  if (ending == Ending::Truncated) {
    ws.platform.SetStatusText(ws.Text(text::kUnexpectedEnd));
    WarningBeep(ws);
    return true;
  }
  if (ending == Ending::EndOfFile) ws.platform.SetStatusText(ws.Text(text::kLoadedFile) + shownPath + "]");
  ws.AbortFlag = 0;
  ReportRejectedLines(ws);
  return true;
}

}  // namespace nvx
