// The plain DXF reader.
#include "files/DxfReader.h"

#include <optional>
#include <utility>

#include "core/ImportCounting.h"
#include "core/Workspace.h"
#include "files/DxfElements.h"
#include "files/DxfEntities.h"
#include "files/DxfLayers.h"
#include "files/DxfPolylines.h"
#include "files/DxfReadSteps.h"
#include "files/DxfStyles.h"
#include "files/DxfTags.h"
#include "files/EntityStore.h"

namespace nvx {

namespace {

// Renewing the progress text and bar is tied to 17-line steps, and progress is checked once per
// entity.
constexpr int kProgressLines = 17;

// VERTEX flags of a polyface mesh's face record, which holds vertex numbers, not a position.
constexpr int kFaceRecordFlag = 128;
constexpr int kMeshVertexFlag = 64;

// Reads entity after entity from the tags: Run collects each one into entity_, Take hands it to
// its kind's handler, and Store loads and stores the element on the current layer. Visibility seen
// per layer is kept in hidden_ until HideLayers runs after the read.
class PlainDxfRead {
 public:
  PlainDxfRead(Workspace& ws, const DxfStyles& styles) : ws_(ws), styles_(styles) {}
  // Hides the layers that took only entities of layers the drawing had off or frozen.
  void HideLayers() const { hidden_.Apply(ws_.layers); }

  DxfReadEnd Run(DxfTagReader& tags, DxfProgress& progress);

 private:
  using Handler = void (PlainDxfRead::*)(const DxfEntity&);
  struct KindHandler {
    DxfKind kind;
    Handler handle;
  };
  // Kinds missing from this table are dropped without touching layer_ or hidden_.
  static const KindHandler kHandlers[];

  void Take(const DxfEntity& entity);
  void Store(const DxfEntity& entity, const DxfElement& element);
  void SetLayer(const DxfEntity& entity);
  int ColourOf(const DxfEntity& entity) const;

  void Point(const DxfEntity& e) { Store(e, PointElement(e)); }
  void Line(const DxfEntity& e) { Store(e, LineElement(e)); }
  void Arc(const DxfEntity& e) { Store(e, ArcElement(e)); }
  void Circle(const DxfEntity& e) { Store(e, CircleElement(e)); }
  // A new POLYLINE replaces any tracer still open. Its style is saved because its vertices are
  // drawn in it.
  void Polyline(const DxfEntity& e) {
    polyline_.emplace(PolylineTracer::Options{false, true});
    polylineStyle_ = StyleOf(e);
  }
  double StyleOf(const DxfEntity& e) const { return styles_.LineStyleOf(e.linetype, e.hasLayer ? e.layer : "0"); }
  void Vertex(const DxfEntity& e);
  // Once the tracer is reset, later VERTEX entities are dropped until the next POLYLINE.
  void SequenceEnd(const DxfEntity&) { polyline_.reset(); }

  Workspace& ws_;
  const DxfStyles& styles_;
  DxfHiddenLayers hidden_;
  NumberedLayers layers_;
  // An entity without a layer group keeps the layer number of the last entity taken. Its hidden
  // state is still judged by layer "0".
  int layer_ = 0;
  std::optional<PolylineTracer> polyline_;
  double polylineStyle_ = 0;  // the vertices are drawn as their POLYLINE is
  DxfEntity entity_;  // the entity being taken, refilled for each
};

const PlainDxfRead::KindHandler PlainDxfRead::kHandlers[] = {
    {DxfKind::Point, &PlainDxfRead::Point},       {DxfKind::Line, &PlainDxfRead::Line},
    {DxfKind::Arc, &PlainDxfRead::Arc},           {DxfKind::Circle, &PlainDxfRead::Circle},
    {DxfKind::Polyline, &PlainDxfRead::Polyline}, {DxfKind::Vertex, &PlainDxfRead::Vertex},
    {DxfKind::SequenceEnd, &PlainDxfRead::SequenceEnd},
};

DxfReadEnd PlainDxfRead::Run(DxfTagReader& tags, DxfProgress& progress) {
  while (!tags.AtEnd() && tags.Tag().code != 0) tags.Advance();
  while (!tags.AtEnd()) {
    if (!progress.Continue(tags.Tag())) return DxfReadEnd::Aborted;
    const DxfKind kind = KindOfEntity(tags.Tag().value);
    if (kind == DxfKind::EndOfFile) return DxfReadEnd::Complete;
    CollectEntity(tags, kind, entity_);
    // An entity is complete only when the next group 0 follows it.
    if (tags.AtEnd()) break;
    Take(entity_);
  }
  // The tags ended without an EOF entry. The entity collected last is not taken.
  return ws_.AbortFlag == -1 ? DxfReadEnd::Aborted : DxfReadEnd::Unexpected;
}

void PlainDxfRead::Take(const DxfEntity& entity) {
  // Not finite or not a number: the entity is skipped whole.
  if (!entity.numbersValid) return;
  for (const KindHandler& handler : kHandlers) {
    if (handler.kind == entity.kind) {
      // The layer is set first because Store reads layer_.
      SetLayer(entity);
      (this->*handler.handle)(entity);
      return;
    }
  }
}

void PlainDxfRead::SetLayer(const DxfEntity& entity) {
  if (entity.hasLayer) layer_ = layers_.LayerOf(entity.layer);
  hidden_.Seen(layer_, styles_.LayerHidden(entity.hasLayer ? entity.layer : "0"));
}

// With "SelectTools" on, colours follow layers so that tools can be chosen by colour; the
// entity's own colour then does not count.
int PlainDxfRead::ColourOf(const DxfEntity& entity) const {
  // When layers_ reports OnLayerZeroName, the current colour is used; otherwise the layer number
  // serves as the colour.
  if (ws_.options.SelectTools != 0) return layers_.OnLayerZeroName() ? ws_.layers.CurrentColour : layer_;
  return entity.Has(DxfNumber::Colour) ? entity.ColourIndex() : ws_.layers.CurrentColour;
}

void PlainDxfRead::Store(const DxfEntity& entity, const DxfElement& element) {
  // Vertices ignore their own linetype and take the style saved at their POLYLINE.
  const double style = entity.kind == DxfKind::Vertex ? polylineStyle_ : StyleOf(entity);
  LoadImported(ws_, element, layer_, ColourOf(entity), style);
  StoreImportedElement(ws_, {}, ExtrusionMirror{entity.MirrorsX(), entity.MirrorsY()});
}

void PlainDxfRead::Vertex(const DxfEntity& e) {
  if (!polyline_) return;
  const int flags = e.Integer(DxfNumber::Flags, 0);
  // Face records are skipped. For example, flags 128 is dropped, while 192 (128 and 64) is kept as
  // a vertex.
  if ((flags & kFaceRecordFlag) && !(flags & kMeshVertexFlag)) return;
  const auto segment =
      polyline_->Add(DxfVertex{e.Number(DxfNumber::X), e.Number(DxfNumber::Y), e.Number(DxfNumber::Z), 0});
  // An element is stored only when the tracer hands back a segment.
  if (segment) Store(e, SegmentElement(*segment));
}

}  // namespace

// Styles come from a second scan of the whole file. HideLayers runs before FinishDxfRead reports
// the end. The result is true for a read that completed, ended early or was aborted.
bool ReadDxfFile(Workspace& ws, std::string path) {
  const std::optional<DxfSource> source = OpenDxfSource(ws, std::move(path), true);
  if (!source) return false;
  ReserveForDxf(ws, *source);
  ImportCounting counting(ws);
  DxfProgress progress(ws, *source, kProgressLines);
  DxfTagReader tags(source->Bytes());
  const DxfStyles styles = DxfStyles::Read(source->Bytes());
  PlainDxfRead read(ws, styles);
  const DxfReadEnd end = read.Run(tags, progress);
  read.HideLayers();
  FinishDxfRead(ws, *source, end);
  ws.CurrentElement.layer = ws.layers.CurrentLayer;
  return true;
}

}  // namespace nvx
