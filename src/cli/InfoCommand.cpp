// nvx-cli info: reads a drawing and summarises what landed in the element store as JSON.
#include "cli/InfoCommand.h"

#include <array>
#include <iostream>

#include "cli/JsonWriter.h"
#include "core/ElementStore.h"
#include "files/ReaderChoice.h"
#include "geometry/Bounds.h"

namespace nvx::cli {

namespace {

// The order here is the index order KindOf returns and the key order of the "elements" object.
constexpr std::array<const char*, 8> kKinds = {"point", "line", "arc", "circle", "hand", "dimension", "hatch", "text"};

struct Summary {
  std::array<long long, kKinds.size()> kinds{};
  std::array<long long, kLayerCount> perLayer{};
  double lineLength = 0;
  double arcLength = 0;
  Bounds extents;
};

// Index into kKinds of a live element; -1 for types that are not listed.
int KindOf(const ElementBuffer& e) {
  switch (e.type) {
    case element_type::kPoint: return 0;
    case element_type::kLine: return 1;
    // An arc sweeping 360 degrees or more counts as a circle: a sweep of 90 gives "arc", a sweep
    // of 360 gives "circle".
    case element_type::kArc: return ArcSweep(e) < 360 ? 2 : 3;
    case element_type::kHandLine: return 4;
    case element_type::kDimension:
    // Both dimension types fall under the single "dimension" kind.
    case element_type::kDimension2: return 5;
    case element_type::kHatch: return 6;
    case element_type::kText: return 7;
    default: return -1;
  }
}

// Reads the type, the layer and the coordinates of each record as LoadElem would, without
// copying the rest into CurrentElement: a big drawing has tens of thousands of records. A slot
// the store does not have goes through LoadElem, which reports it.
Summary Summarise(Workspace& ws) {
  Summary summary;
  // `e` starts as a copy of CurrentElement; for a valid slot only its type, layer and coordinates
  // are overwritten.
  ElementBuffer e = ws.CurrentElement;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    if (!ws.store.Valid(slot)) {
      LoadElem(ws, slot);
    } else {
      const ElementRecord& record = ws.store[slot];
      e.type = DecodeType(record.code);
      // A negative type marks a slot with no live element, and it counts toward nothing.
      if (e.type < 0) continue;
      e.layer = DecodeLayer(record.code);
      e.P = record.P;
    }
    if (e.type < 0) continue;
    if (int kind = KindOf(e); kind >= 0) ++summary.kinds[static_cast<std::size_t>(kind)];
    if (e.layer >= 0 && e.layer < kLayerCount) ++summary.perLayer[static_cast<std::size_t>(e.layer)];
    if (e.type == element_type::kLine) summary.lineLength += ElementLength(e);
    // A full circle is stored as an arc, so its length goes into arcLength as well.
    if (e.type == element_type::kArc) summary.arcLength += ElementLength(e);
    // Every live element widens the extents, including types that KindOf does not list.
    summary.extents.Add(ElementBounds(e));
  }
  return summary;
}

void WriteCounters(JsonWriter& json, const ElementCounts& c) {
  json.Raw("{").Key("EndPointCount").Integer(c.EndPointCount);
  json.Raw(", ").Key("PointCount").Integer(c.PointCount);
  json.Raw(", ").Key("LineCount").Integer(c.LineCount);
  json.Raw(", ").Key("ArcCount").Integer(c.ArcCount);
  json.Raw(", ").Key("HatchCount").Integer(c.HatchCount);
  json.Raw(", ").Key("AnnotationCount").Integer(c.AnnotationCount).Raw("}");
}

void WriteExtents(JsonWriter& json, const Bounds& b) {
  // Empty bounds are written as null rather than as a box.
  if (b.Empty()) {
    json.Raw("null");
    return;
  }
  json.Raw("{").Key("xmin").Number(b.xmin).Raw(", ").Key("ymin").Number(b.ymin);
  json.Raw(", ").Key("xmax").Number(b.xmax).Raw(", ").Key("ymax").Number(b.ymax).Raw("}");
}

void WriteLayers(JsonWriter& json, const Workspace& ws, const Summary& summary) {
  json.Raw("[");
  // All kLayerCount layers are written, unused ones included; a name may be the empty string.
  for (int n = 0; n < kLayerCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (n > 0) json.Raw(", ");
    json.Raw("{").Key("index").Integer(n).Raw(", ").Key("name").String(ws.layers.LayerName[i]);
    json.Raw(", ").Key("in_use").Bool(ws.layers.LayerInUse[i]);
    json.Raw(", ").Key("elements").Integer(summary.perLayer[i]).Raw("}");
  }
  json.Raw("]");
}

}  // namespace

int RunInfo(const std::string& file, const ReadOptions& options) {
  CliSession session;
  session.Apply(options);
  Workspace& ws = session.ws();
  const DrawingReader reader = ChooseReader(file, ws.options.DXFPolyline);
  // The message count is taken before the read, so only messages shown from the read onward appear
  // under "messages".
  const std::size_t firstMessage = session.platform().shown().size();
  const bool read = ReadDrawing(ws, file, reader);
  // The rejected count is taken right after the read, before the summary scans the store.
  const int rejected = ws.lastImportRejected;
  const Summary summary = Summarise(ws);

  JsonWriter json;
  json.Raw("{").Key("file").String(file);
  json.Raw(", ").Key("reader").String(ReaderName(reader));
  json.Raw(", ").Key("element_count").Integer(ws.store.ElementCount);
  json.Raw(", ").Key("elements").Raw("{");
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    if (k > 0) json.Raw(", ");
    json.Key(kKinds[k]).Integer(summary.kinds[k]);
  }
  json.Raw("}, ").Key("counters");
  WriteCounters(json, ws.counts);
  json.Raw(", ").Key("rejected_zero_length").Integer(rejected);
  json.Raw(", ").Key("length").Raw("{").Key("line").Number(summary.lineLength);
  json.Raw(", ").Key("arc").Number(summary.arcLength).Raw("}");
  json.Raw(", ").Key("extents");
  WriteExtents(json, summary.extents);
  json.Raw(", ").Key("layers");
  WriteLayers(json, ws, summary);
  json.Raw(", ").Key("messages");
  WriteMessages(json, session.platform(), firstMessage);
  json.Raw("}");
  std::cout << json.str() << '\n';
  // The JSON object is printed even when the read fails; only the exit status shows the failure.
  return read ? 0 : 1;
}

}  // namespace nvx::cli
