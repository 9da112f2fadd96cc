/*
 * Reads a drawing into the session's workspace, removes what should not be cut, and turns the
 * remaining lines and arcs into chains. ReadAndChain runs the steps in a fixed order: read, note a
 * store-full stop, apply the layer choice, count dashed elements, delete duplicates and overlaps,
 * then group every line and arc and chain that group. The helpers share the workspace's layer
 * table and element store and add their findings to one JobReport. The layer choice must run
 * before the construction count, because that count reads the LayerVisible flags the choice has
 * just cleared.
 */
#include "cli/DrawingChains.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "chains/ChainBuilder.h"
#include "cli/CliSession.h"
#include "cli/CommandLine.h"
#include "core/Workspace.h"
#include "files/ReaderChoice.h"
#include "geometry/DeleteDuplicate.h"
#include "geometry/DeleteOverlaps.h"
#include "groups/Groups.h"

namespace nvx::cli {

namespace {

std::string Upper(std::string text) {
  // The cast to unsigned char keeps toupper defined for bytes above 127; upper-casing both sides
  // is how layer names compare without regard to case.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool Named(const std::vector<std::string>& names, const std::string& name) {
  // An empty list never matches, so an empty skip list drops nothing.
  return std::any_of(names.begin(), names.end(), [&name](const std::string& n) { return Upper(n) == Upper(name); });
}

std::string LayerNameOf(const Workspace& ws, int layer) {
  const std::string& name = ws.layers.LayerName[static_cast<std::size_t>(layer)];
  // An unnamed layer falls back to its number, so "3" in a choice matches an unnamed layer 3.
  return name.empty() ? std::to_string(layer) : name;
}

// The lines and arcs (live ones) on each layer.
std::array<int, kLayerCount> LinesAndArcsByLayer(const Workspace& ws) {
  std::array<int, kLayerCount> count{};
  // Slots run from kFirstDrawingSlot through LastSlot inclusive; a record whose layer decodes
  // outside 0 to kLayerCount-1 is not counted anywhere.
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& r = ws.store[slot];
    const int type = DecodeType(r.code), layer = DecodeLayer(r.code);
    if ((type == element_type::kLine || type == element_type::kArc) && layer >= 0 && layer < kLayerCount)
      ++count[static_cast<std::size_t>(layer)];
  }
  return count;
}

JobFinding Skipped(const char* kind, int count, std::string words) {
  // The kind pointer is kept as given, so callers pass the finding_kind constants.
  JobFinding finding;
  finding.kind = kind;
  finding.count = count;
  finding.words = std::move(words);
  return finding;
}

// Hides the layers the choice leaves out and counts what they hold, with what lies on the
// layers the drawing itself has off or frozen; empty, or the layer asked for that is not there.
std::string ChooseLayers(Workspace& ws, const LayerChoice& choice, JobReport& report) {
  // Every name in `only` must exist before any layer is hidden, so a bad name leaves the workspace
  // untouched; with only = {"CUT", "Mark"} and no layer MARK, the result is "--layers Mark: the
  // drawing has no such layer".
  for (const std::string& name : choice.only) {
    bool found = false;
    for (int layer = 0; layer < kLayerCount && !found; ++layer) found = Upper(LayerNameOf(ws, layer)) == Upper(name);
    if (!found) return "--layers " + name + ": the drawing has no such layer";
  }
  const std::array<int, kLayerCount> count = LinesAndArcsByLayer(ws);
  int hidden = 0, filtered = 0;
  std::string hiddenNames, filteredNames;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const auto k = static_cast<std::size_t>(layer);
    // A layer holding no lines or arcs is neither hidden nor reported, even when it is not chosen.
    if (count[k] == 0) continue;
    const std::string name = LayerNameOf(ws, layer);
    // A layer already off in the drawing counts as hidden and never as filtered, whatever the
    // choice says.
    if (!ws.layers.LayerVisible[k]) {
      hidden += count[k];
      hiddenNames += (hiddenNames.empty() ? "" : ", ") + name;
      continue;
    }
    // `skip` wins over `only`: a layer named in both is dropped.
    if ((!choice.only.empty() && !Named(choice.only, name)) || Named(choice.skip, name)) {
      ws.layers.LayerVisible[k] = false;
      filtered += count[k];
      filteredNames += (filteredNames.empty() ? "" : ", ") + name;
    }
  }
  // Each category yields at most one finding, and its layer names are joined with ", ".
  if (hidden > 0)
    report.skipped.push_back(Skipped(finding_kind::kHiddenLayer, hidden,
                                     std::to_string(hidden) + " line(s) and arc(s) on layers off or frozen in the drawing (" +
                                         hiddenNames + ") left out"));
  if (filtered > 0)
    report.skipped.push_back(Skipped(finding_kind::kLayerFilter, filtered,
                                     std::to_string(filtered) + " line(s) and arc(s) on layers not chosen (" + filteredNames +
                                         ") left out"));
  // An empty string tells ReadAndChain the choice succeeded.
  return {};
}

// Lines and arcs drawn dotted or dash-dot on the layers that are chained: construction and
// centre lines, left out of the chains.
void CountConstruction(const Workspace& ws, JobReport& report) {
  int construction = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    const ElementRecord& r = ws.store[slot];
    const int layer = DecodeLayer(r.code);
    // Only layers still visible after ChooseLayers are counted, so an element on a filtered layer
    // is not reported twice.
    if (layer < 0 || layer >= kLayerCount || !ws.layers.LayerVisible[static_cast<std::size_t>(layer)]) continue;
    if (DrawnBroken(DecodeType(r.code), r.extraValue)) ++construction;
  }
  if (construction > 0)
    report.skipped.push_back(Skipped(finding_kind::kConstruction, construction,
                                     std::to_string(construction) +
                                         " line(s) and arc(s) drawn dashed, dotted or dash-dot (construction, centre "
                                         "lines) left out"));
}

}  // namespace

DrawingChains ReadAndChain(CliSession& session, const std::string& path, const GroupToChainOptions& options,
                           const char* command, const LayerChoice& layers) {
  Workspace& ws = session.ws();
  // Chains from an earlier run in the same session are cleared before the new drawing is read.
  ResetChains(ws);
  DrawingChains chains;
  const DrawingReader reader = ChooseReader(path, ws.options.DXFPolyline);
  // A store whose last slot is still within the scratch slots received nothing, which is treated
  // as a failed read, and `read` stays false.
  if (!ReadDrawing(ws, path, reader) || ws.store.LastSlot() <= kScratchSlots) {
    ReportProblem(command, path + ": nothing to chain was read");
    return chains;
  }
  chains.read = true;
  if (ws.AbortFlag == -1) {
    // The store is full: what was read is chained and cut, and the run says the rest is not.
    JobFinding stopped;
    stopped.kind = finding_kind::kReadStopped;
    stopped.words = "the drawing holds more than " + std::to_string(ws.store.GrowthLimit() - kScratchSlots) +
                    " elements: reading stopped there, and the rest is neither chained nor cut";
    chains.report.warnings.push_back(stopped);
    // The flag is cleared so the later steps run on what was read.
    ws.AbortFlag = 0;
  }
  chains.problem = ChooseLayers(ws, layers, chains.report);
  // On a layer problem, `read` is true but nothing has been grouped or chained.
  if (!chains.problem.empty()) return chains;
  CountConstruction(ws, chains.report);
  const DuplicateResult duplicates = DeleteDuplicates(ws, true);
  const OverlapResult overlaps = DeleteOverlaps(ws);
  // With 3 duplicates deleted, 2 overlaps deleted and 1 line shortened, the count is 6 and the
  // words read "5 element(s) lying on top of others left out, 1 line(s) shortened ...".
  if (const int left = duplicates.deleted + overlaps.deleted; left > 0 || overlaps.shortened > 0) {
    JobFinding skipped;
    skipped.kind = finding_kind::kDuplicate;
    skipped.count = left + overlaps.shortened;
    skipped.words = std::to_string(left) + " element(s) lying on top of others left out";
    if (overlaps.shortened > 0)
      skipped.words += ", " + std::to_string(overlaps.shortened) + " line(s) shortened to the part beyond the others";
    chains.report.skipped.push_back(skipped);
  }

  ws.command.toggles.BranchMode = true;
  GroupFilter linesAndArcs;
  linesAndArcs.kind = GroupFilter::Kind::LinesAndArcs;
  linesAndArcs.leaveOutConstruction = true;
  // Construction is left out of the group as well, so chaining sees exactly the elements
  // CountConstruction did not report.
  MakeGroupOfEverything(ws, linesAndArcs);
  chains.result = GroupToChainAutomatic(ws, options);
  // Chaining's own findings follow the findings made before chaining.
  chains.report.Append(chains.result.report);
  return chains;
}

}  // namespace nvx::cli
