/*
 * Turns every chain file into text of CHAIN sections and writes it as one geometry file.
 * WriteChainSections walks the chain files in order and feeds each one to a single SectionWriter.
 * The writer parses every record line and keeps the point reached so far, so that a line record
 * becomes a LINE from that point. A start record becomes a POINT only when a point record follows
 * it. The whole text is built in memory and written once at the end, after the read-only check has
 * passed.
 */
#include "chains/ChainExport.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "chains/ChainBuilder.h"
#include "chains/ChainFile.h"
#include "core/MessageNumbers.h"
#include "core/TextNumbers.h"
#include "core/Workspace.h"
#include "files/FileCommands.h"
#include "files/GeometryFileWriter.h"
#include "files/ReadOnlyCheck.h"
#include "files/WholeFileWrite.h"

namespace nvx {

namespace {

constexpr int kCompletedOutputText = 24;  // "Completed Output of ["
constexpr int kLineWordText = 1017;       // " Line "
constexpr int kReadingChainText = 1139;   // "Reading Chain "
constexpr int kProgressStep = 17;         // records between two updates of the status bar

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A chain file's number as the written lines carry it: up to twelve decimals, and no trailing
// zeros nor a trailing point (12.5, 3, -0.25).
std::string SectionNumber(double value) {
  // FormatChainNumber leaves a point and at least one decimal, so 3 arrives as "3.0" and leaves as
  // "3". A number with no point is left whole, so its zeros stay.
  std::string text = FormatChainNumber(value);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

class SectionWriter {
 public:
  SectionWriter(Workspace& ws, int colour, int layer) : ws_(ws), colour_(colour), layer_(layer) {}

  // False when the abort flag stopped the reading.
  bool WriteChain(const std::string& chainFile);
  const std::string& Text() const { return out_; }

 private:
  void Keyword(const char* keyword) { out_ += keyword; }
  void Number(double value) {
    out_ += SectionNumber(value);
    out_ += ',';
  }
  void Point(double x, double y, double z) {
    Number(x);
    Number(y);
    Number(z);
  }
  // Colour, layer, 1 and no extra value; arcs lead with their direction flag.
  void Tail(bool arc) {
    if (arc) Number(1);
    Number(colour_);
    Number(layer_);
    Number(1);
    Number(0);
    out_ += "\r\n";
  }
  void Record(const ChainRecordFields& record);

  Workspace& ws_;
  const int colour_;
  const int layer_;
  std::string out_;
  double x_ = 0, y_ = 0, z_ = 0;  // the point the chain has reached
  bool startPending_ = false;     // a start record not yet written as a point
};

void SectionWriter::Record(const ChainRecordFields& record) {
  const auto& v = record.value;
  switch (record.kind) {
    case chain_record::kStart:
      x_ = v[1], y_ = v[2], z_ = v[3];
      startPending_ = true;
      return;
    case chain_record::kPoint:
      // A start record followed directly by a point record is written as a point of its own before
      // that point.
      if (startPending_) {
        Keyword("POINT   ");
        Point(x_, y_, z_);
        Tail(false);
      }
      Keyword("POINT   ");
      Point(v[1], v[2], v[3]);
      Tail(false);
      x_ = v[1], y_ = v[2], z_ = v[3];
      break;
    case chain_record::kLine:
      Keyword("LINE    ");
      Point(x_, y_, z_);
      Point(v[1], v[2], v[3]);
      Tail(false);
      x_ = v[1], y_ = v[2], z_ = v[3];
      break;
    case chain_record::kArc:
      // Centre, signed radius and the angles in the order of travel.
      Keyword("ARC     ");
      Point(v[3], v[4], v[5]);
      Number(v[6]);
      Number(v[7]);
      Number(v[8]);
      Tail(true);
      // After an arc the chain stands at the point reached (values 1 and 2), at the centre's z.
      x_ = v[1], y_ = v[2], z_ = v[5];
      break;
    default:
      return;
  }
  startPending_ = false;
}

bool SectionWriter::WriteChain(const std::string& chainFile) {
  // The chain's name is the file's stem, such as 00007 for 00007.CB$.
  const std::string name = std::filesystem::path(chainFile).stem().string();
  out_ += "CHAIN " + name + "\r\n";
  startPending_ = false;
  std::ifstream in(chainFile, std::ios::binary);
  std::string line;
  int records = 0;
  while (std::getline(in, line)) {
    // Chain files end their lines with CR LF, and getline leaves the CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const std::optional<ChainRecordFields> record = ParseChainRecord(line)) Record(*record);
    // The status bar is updated, and the abort flag checked, only on every 17th line, so a chain
    // shorter than that is read without any check.
    if (++records % kProgressStep == 0) {
      ws_.platform.SetStatusText(ws_.Text(kReadingChainText) + name + ws_.Text(kLineWordText) + std::to_string(records));
      KeepResponsive(ws_);
      if (ws_.AbortFlag != 0) return false;
    }
  }
  return true;
}

}  // namespace

bool WriteChainSections(Workspace& ws, const std::string& path) {
  EndChain(ws);
  // Cleared first, so that an abort left from an earlier command does not stop this one.
  ws.AbortFlag = 0;
  if (!PassReadOnlyCheck(ws, path)) return false;
  SectionWriter writer(ws, ws.layers.CurrentColour, ws.CurrentElement.layer);
  for (const std::string& chainFile : ChainFilesInOrder(ws)) {
    ws.platform.SetStatusText(ws.Text(kReadingChainText) + std::filesystem::path(chainFile).stem().string());
    // On abort nothing is written at all, since the file is written only after every chain has
    // been read.
    if (!writer.WriteChain(chainFile)) return false;
    ws.platform.SetStatusText(ws.Text(kCompletedOutputText) + UpperCase(path) + "]");
  }
  if (const std::error_code error = WriteThroughTemporary(path, writer.Text())) {
    ws.platform.Tell(ws.Text(text::kError), error.message(), Icon::Error);
    return false;
  }
  return true;
}

bool WriteChainCommand(Workspace& ws) {
  const std::optional<std::string> path = ChooseGeometryFileToWrite(ws);
  if (!path || !ConfirmGeometryFileReplace(ws, *path)) return false;
  return WriteChainSections(ws, *path);
}

}  // namespace nvx
