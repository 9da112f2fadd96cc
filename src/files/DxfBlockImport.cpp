// The block-aware reader: the main loop, block definitions, inserts, simple entities, texts.
#include "files/DxfBlockImport.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/ElementCounts.h"
#include "core/ElementStore.h"
#include "core/Workspace.h"

namespace nvx {

namespace {

constexpr int kExplodeTitle = 347;     // "DXF file MUST be exploded before import"
constexpr int kPolylinesText = 348;    // " Unsupported Polyline(s) found"
constexpr int kTooComplexText = 351;   // "Block Structure too Complex"
constexpr const char* kSolidsText = " Unsupported Solid(s) found";
constexpr const char* kSplinesText = " Unsupported Spline(s) found";
constexpr const char* kNestedTitle = "Nested Block";
constexpr const char* kNestedQuestion = "Allow complex block structure";

// Blocks whose flags are above this (external references and the like) are not copied.
constexpr int kHighestCopiedBlockFlags = 64;
// A text holding this control code sequence (special characters) is not taken over.
constexpr std::string_view kTextControlCode = "%%";
// Stored text heights are this many times the DXF height.
constexpr double kTextHeightFactor = 1.5;
// More rows or columns than this in one INSERT count against the placement limit anyway.
constexpr int kMaxCells = 1 << 20;

ExtrusionMirror MirrorOf(const DxfEntity& e) { return {e.MirrorsX(), e.MirrorsY()}; }

}  // namespace

const DxfBlockImport::KindHandler DxfBlockImport::kHandlers[] = {
    {DxfKind::Point, &DxfBlockImport::Point},
    {DxfKind::Line, &DxfBlockImport::Line},
    {DxfKind::Arc, &DxfBlockImport::Arc},
    {DxfKind::Circle, &DxfBlockImport::Circle},
    {DxfKind::Text, &DxfBlockImport::Text},
    {DxfKind::Insert, &DxfBlockImport::Insert},
    {DxfKind::Spline, &DxfBlockImport::Spline},
    {DxfKind::Solid3D, &DxfBlockImport::Solid},
    {DxfKind::Polyline, &DxfBlockImport::Polyline},
    {DxfKind::Vertex, &DxfBlockImport::Vertex},
    {DxfKind::LwPolyline, &DxfBlockImport::LwPolyline},
};

DxfBlockImport::DxfBlockImport(Workspace& ws, std::filesystem::path blockFolder, const DxfStyles& styles)
    : ws_(ws), styles_(styles), blocks_(std::move(blockFolder)), layers_(ws.layers) {
  blocks_.DeleteAll();
}

DxfReadEnd DxfBlockImport::Run(DxfTagReader& tags, DxfProgress& progress) {
  Reading reading;
  while (!tags.AtEnd() && tags.Tag().code != 0) tags.Advance();
  while (!tags.AtEnd()) {
    if (aborted_ || ws_.AbortFlag == -1 || !progress.Continue(tags.Tag())) {
      aborted_ = true;
      return DxfReadEnd::Aborted;
    }
    const DxfKind kind = KindOfEntity(tags.Tag().value);
    if (kind == DxfKind::EndOfFile) {
      FinishPolyline(reading);
      return DxfReadEnd::Complete;
    }
    if (kind == DxfKind::Block) {
      CopyBlock(tags);
      continue;
    }
    CollectEntity(tags, kind, entity_);
    // An entity is complete only when the next group 0 follows it.
    if (tags.AtEnd()) break;
    Take(entity_, reading);
  }
  // A main file that ends early leaves its polyline open.
  return aborted_ || ws_.AbortFlag == -1 ? DxfReadEnd::Aborted : DxfReadEnd::Unexpected;
}

// A block ends with its last entity, or at an EOF entry in its file; a placement stops as the
// read is aborted.
void DxfBlockImport::Place(const BlockDefinition& block, Reading& reading) {
  for (const DxfEntity& entity : block.entities) {
    if (aborted_ || ws_.AbortFlag == -1) {
      aborted_ = true;
      return;
    }
    Take(entity, reading);
  }
  if (block.endsAtEndOfFile && ws_.AbortFlag == -1) aborted_ = true;
  if (!aborted_) FinishPolyline(reading);
}

// A BLOCK definition: its entities go to the block file as they were read, up to ENDBLK (or
// whatever ends the definition in a damaged file: the next BLOCK, the end of the section or of
// the file).
void DxfBlockImport::CopyBlock(DxfTagReader& tags) {
  const DxfEntity header = CollectEntity(tags);
  const bool copied = header.numbersValid && header.Integer(DxfNumber::Flags, 0) <= kHighestCopiedBlockFlags;
  std::string entities;
  DxfKind kind = DxfKind::Other;
  while (!tags.AtEnd()) {
    kind = KindOfEntity(tags.Tag().value);
    if (kind == DxfKind::BlockEnd || kind == DxfKind::Block || kind == DxfKind::SectionEnd ||
        kind == DxfKind::EndOfFile)
      break;
    do {
      if (copied) AppendBlockTag(entities, tags.Tag().code, tags.Tag().value);
    } while (tags.Advance() && tags.Tag().code != 0);
  }
  if (copied) {
    blocks_.Write(header.name, header.Number(DxfNumber::X), header.Number(DxfNumber::Y), header.Number(DxfNumber::Z),
                  entities);
  }
  if (!tags.AtEnd() && kind == DxfKind::BlockEnd) SkipEntity(tags);
}

void DxfBlockImport::Take(const DxfEntity& entity, Reading& reading) {
  // A polyline ends at its SEQEND, or at whatever comes instead; SEQEND does nothing else.
  if (entity.kind != DxfKind::Vertex) FinishPolyline(reading);
  // Not finite or not a number: the entity is skipped whole.
  if (!entity.numbersValid) return;
  for (const KindHandler& handler : kHandlers) {
    if (handler.kind == entity.kind) {
      (this->*handler.handle)(entity, reading);
      return;
    }
  }
}

void DxfBlockImport::HideLayers() const { hidden_.Apply(ws_.layers); }

void DxfBlockImport::TakeLayer(const DxfEntity& entity, const Reading& reading) {
  if (entity.hasLayer) {
    const int layer = layers_.LayerOf(entity.layer);
    if (layer >= 0) layer_ = layer;
  }
  hidden_.Seen(layer_, styles_.LayerHidden(LayerNameOf(entity, reading)));
}

std::string DxfBlockImport::LayerNameOf(const DxfEntity& entity, const Reading& reading) const {
  const std::string own = entity.hasLayer ? entity.layer : "0";
  return reading.depth > 0 && own == "0" ? reading.insertLayer : own;
}

double DxfBlockImport::StyleOf(const DxfEntity& entity, const Reading& reading) const {
  return styles_.LineStyleOf(entity.linetype, LayerNameOf(entity, reading), reading.insertLinetype);
}

int DxfBlockImport::ColourOf(const DxfEntity& entity) const {
  return entity.Has(DxfNumber::Colour) ? entity.ColourIndex() : ws_.layers.CurrentColour;
}

void DxfBlockImport::Store(const DxfElement& element, int layer, int colour, double style, ExtrusionMirror mirror,
                           const Reading& reading) {
  LoadImported(ws_, element, layer, colour, style);
  StorePlaced(ws_, reading.placement, mirror, splits_);
}

void DxfBlockImport::Store(const DxfEntity& entity, const DxfElement& element, const Reading& reading) {
  Store(element, layer_, ColourOf(entity), StyleOf(entity, reading), MirrorOf(entity), reading);
}

void DxfBlockImport::Point(const DxfEntity& e, Reading& r) {
  TakeLayer(e, r);
  Store(e, PointElement(e), r);
}

void DxfBlockImport::Line(const DxfEntity& e, Reading& r) {
  TakeLayer(e, r);
  Store(e, LineElement(e), r);
}

void DxfBlockImport::Arc(const DxfEntity& e, Reading& r) {
  TakeLayer(e, r);
  Store(e, ArcElement(e), r);
}

void DxfBlockImport::Circle(const DxfEntity& e, Reading& r) {
  TakeLayer(e, r);
  Store(e, CircleElement(e), r);
}

void DxfBlockImport::Text(const DxfEntity& e, Reading& r) {
  if (!ws_.options.DXFText || e.text.find(kTextControlCode) != std::string::npos) return;
  TakeLayer(e, r);
  double x = e.Number(DxfNumber::X);
  double y = e.Number(DxfNumber::Y);
  double z = e.Number(DxfNumber::Z);
  PlacePoint(r.placement, MirrorOf(e), x, y, z);
  const double height = e.Number(DxfNumber::Height);
  const int colour = ColourOf(e);
  ElementBuffer& text = ws_.CurrentElement;
  text = ElementBuffer{};
  text.type = element_type::kText;
  text.layer = layer_;
  text.colour = colour;
  text.P = {0, x, y, height > 0 ? kTextHeightFactor * height * r.placement.XScale() : 0, double(colour),
            double(layer_), 0};
  text.text = e.text;
  if (height > 0) ws_.user.annotation.DimHeight = text.P[3];
  const int before = ws_.store.ElementCount;
  NewSlot(ws_);
  SaveElem(ws_, ws_.store.ElementCount);
  if (ws_.store.ElementCount <= before) return;
  CountElement(ws_.counts, element_type::kText, +1);
  if (ws_.zeroLengthReport != ZeroLengthReport::Quiet && ws_.hooks.drawCurrentElement) ws_.hooks.drawCurrentElement();
}

// A spline cannot be taken over: it is counted, and its control and fit points are kept as
// points to draw it by. (Gathering them into a group of their own waits for the group numbers
// of the chain table.)
void DxfBlockImport::Spline(const DxfEntity& e, Reading& r) {
  ++splines_;
  TakeLayer(e, r);
  for (const DxfVertex& point : e.vertices) {
    if (aborted_ || ws_.AbortFlag == -1) return;
    Store(e, PointElement(point), r);
  }
}

void DxfBlockImport::Solid(const DxfEntity&, Reading&) { ++solids_; }

// An INSERT. Inside a block it is a nested one: after the user allowed complex block
// structures it is placed with its own insertion point, scale and rotation composed with those
// of the inserts around it, to any depth up to kMaxDepth. A block that inserts itself, directly
// or through others, is not followed round again; it counts as too complex.
void DxfBlockImport::Insert(const DxfEntity& e, Reading& r) {
  if (r.depth > 0 && !NestedInsertsAllowed()) {
    tooComplex_ = true;
    return;
  }
  const std::string fileName = BlockFileName(e.name);
  if (r.depth >= kMaxDepth || std::find(activeBlocks_.begin(), activeBlocks_.end(), fileName) != activeBlocks_.end()) {
    tooComplex_ = true;
    return;
  }
  const BlockDefinition* block = blocks_.Find(e.name);
  if (!block) return;
  activeBlocks_.push_back(fileName);
  InsertCells(e, *block, r);
  activeBlocks_.pop_back();
}

// One placement for a plain INSERT; one per cell for an INSERT with rows and columns (MINSERT).
void DxfBlockImport::InsertCells(const DxfEntity& insert, const BlockDefinition& block, Reading& r) {
  const int columns = std::clamp(insert.Integer(DxfNumber::Columns, 1), 1, kMaxCells);
  const int rows = std::clamp(insert.Integer(DxfNumber::Rows, 1), 1, kMaxCells);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (aborted_) return;
      KeepResponsive(ws_);
      if (++placements_ > kMaxPlacements) {
        tooComplex_ = true;
        return;
      }
      Reading inner;
      const BlockPlacement cell = PlacementOfInsert(insert, block.baseX, block.baseY, block.baseZ, column, row);
      inner.placement = r.placement.After(cell);
      inner.depth = r.depth + 1;
      inner.insertLayer = LayerNameOf(insert, r);
      inner.insertLinetype = styles_.Linetype(insert.linetype, inner.insertLayer, r.insertLinetype);
      Place(block, inner);
    }
  }
}

bool DxfBlockImport::NestedInsertsAllowed() {
  if (nested_ == NestedAnswer::NotAsked) {
    const Answer answer = ws_.platform.Ask(kNestedTitle, kNestedQuestion, Buttons::YesNo, Icon::Question);
    nested_ = answer == Answer::Yes ? NestedAnswer::Yes : NestedAnswer::No;
  }
  return nested_ == NestedAnswer::Yes;
}

void DxfBlockImport::ReportUnsupported() {
  std::string report;
  const auto addLine = [&report](const std::string& line) {
    if (!report.empty()) report += '\n';
    report += line;
  };
  if (tooComplex_) addLine(ws_.Text(kTooComplexText));
  if (unsupportedPolylines_ > 0) addLine(std::to_string(unsupportedPolylines_) + ws_.Text(kPolylinesText));
  if (solids_ > 0) addLine(std::to_string(solids_) + kSolidsText);
  if (splines_ > 0) addLine(std::to_string(splines_) + kSplinesText);
  if (!report.empty()) ws_.platform.Tell(ws_.Text(kExplodeTitle), report, Icon::Warning);
}

}  // namespace nvx
