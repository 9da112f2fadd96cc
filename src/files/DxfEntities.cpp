// Entity kinds by name and the group-code table of each kind.
#include "files/DxfEntities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "files/DxfNumbers.h"

namespace nvx {

namespace {

struct KindName {
  std::string_view name;
  DxfKind kind;
};

// The kinds drawings hold most come first: every entity of a file is looked up here.
constexpr KindName kKindNames[] = {
    {"LINE", DxfKind::Line},           {"CIRCLE", DxfKind::Circle},       {"ARC", DxfKind::Arc},
    {"LWPOLYLINE", DxfKind::LwPolyline}, {"VERTEX", DxfKind::Vertex},     {"TEXT", DxfKind::Text},
    {"INSERT", DxfKind::Insert},       {"POINT", DxfKind::Point},         {"POLYLINE", DxfKind::Polyline},
    {"SEQEND", DxfKind::SequenceEnd},  {"SPLINE", DxfKind::Spline},       {"3DLINE", DxfKind::Line},
    {"3DSOLID", DxfKind::Solid3D},     {"BASEPOINT", DxfKind::BasePoint}, {"BLOCK", DxfKind::Block},
    {"ENDBLK", DxfKind::BlockEnd},     {"ENDSEC", DxfKind::SectionEnd},   {"EOF", DxfKind::EndOfFile},
};

// What a group code fills: a number, or one of the texts and vertex-list values.
enum class Slot { Number, Layer, Linetype, Text, Name, VertexX, VertexY, VertexZ, VertexBulge };

struct GroupCode {
  int code;
  Slot slot;
  DxfNumber number = DxfNumber::Count;
};

constexpr GroupCode Num(int code, DxfNumber number) { return {code, Slot::Number, number}; }

using N = DxfNumber;

// Groups every entity kind that is taken over understands.
constexpr GroupCode kCommonCodes[] = {
    {8, Slot::Layer},
    {6, Slot::Linetype},
    Num(62, N::Colour),
};
// The extrusion direction's Y and Z, for the mirror rule. A SPLINE's 210/220/230 is the normal
// of its plane, not an extrusion, and its points are world points: it does not take these.
constexpr GroupCode kExtrusionCodes[] = {
    Num(220, N::ExtrusionY),
    Num(230, N::ExtrusionZ),
};

constexpr GroupCode kPointCodes[] = {Num(10, N::X), Num(20, N::Y), Num(30, N::Z)};
constexpr GroupCode kLineCodes[] = {Num(10, N::X),  Num(20, N::Y),  Num(30, N::Z),
                                    Num(11, N::X2), Num(21, N::Y2), Num(31, N::Z2)};
constexpr GroupCode kArcCodes[] = {Num(10, N::X),      Num(20, N::Y),          Num(30, N::Z),
                                   Num(40, N::Radius), Num(50, N::StartAngle), Num(51, N::EndAngle)};
constexpr GroupCode kCircleCodes[] = {Num(10, N::X), Num(20, N::Y), Num(30, N::Z), Num(40, N::Radius)};
constexpr GroupCode kTextCodes[] = {Num(10, N::X), Num(20, N::Y), Num(30, N::Z), Num(40, N::Height),
                                    {1, Slot::Text}};
constexpr GroupCode kInsertCodes[] = {
    {2, Slot::Name},        Num(10, N::X),          Num(20, N::Y),          Num(30, N::Z),
    Num(41, N::ScaleX),     Num(42, N::ScaleY),     Num(43, N::ScaleZ),     Num(50, N::Rotation),
    Num(70, N::Columns),    Num(71, N::Rows),       Num(44, N::ColumnSpacing), Num(45, N::RowSpacing)};
constexpr GroupCode kPolylineCodes[] = {Num(70, N::Flags), Num(30, N::Z)};
constexpr GroupCode kVertexCodes[] = {Num(10, N::X), Num(20, N::Y), Num(30, N::Z), Num(42, N::Bulge),
                                      Num(70, N::Flags)};
constexpr GroupCode kLwPolylineCodes[] = {Num(70, N::Flags), Num(38, N::Elevation), {10, Slot::VertexX},
                                          {20, Slot::VertexY}, {42, Slot::VertexBulge}};
// Control points (10) and fit points (11) alike.
constexpr GroupCode kSplineCodes[] = {{10, Slot::VertexX}, {20, Slot::VertexY}, {30, Slot::VertexZ},
                                      {11, Slot::VertexX}, {21, Slot::VertexY}, {31, Slot::VertexZ}};
constexpr GroupCode kBlockCodes[] = {{2, Slot::Name}, Num(70, N::Flags), Num(10, N::X), Num(20, N::Y),
                                     Num(30, N::Z)};

struct KindCodes {
  DxfKind kind;
  const GroupCode* begin;
  const GroupCode* end;
  bool common;     // also takes kCommonCodes
  bool extrusion;  // also takes kExtrusionCodes
};

template <std::size_t n>
constexpr KindCodes Codes(DxfKind kind, const GroupCode (&codes)[n], bool common = true, bool extrusion = true) {
  return {kind, codes, codes + n, common, extrusion};
}

constexpr KindCodes kKindCodes[] = {
    Codes(DxfKind::Point, kPointCodes),         Codes(DxfKind::Line, kLineCodes),
    Codes(DxfKind::Arc, kArcCodes),             Codes(DxfKind::Circle, kCircleCodes),
    Codes(DxfKind::Text, kTextCodes),           Codes(DxfKind::Insert, kInsertCodes),
    Codes(DxfKind::Polyline, kPolylineCodes),   Codes(DxfKind::Vertex, kVertexCodes),
    Codes(DxfKind::LwPolyline, kLwPolylineCodes), Codes(DxfKind::Spline, kSplineCodes, true, false),
    Codes(DxfKind::BasePoint, kPointCodes),     Codes(DxfKind::Block, kBlockCodes, false, false),
};

// What `code` fills in an entity of `codes`: its own codes first, then the common and
// extrusion codes it takes.
const GroupCode* SearchCode(const KindCodes& codes, int code) {
  for (const GroupCode* c = codes.begin; c != codes.end; ++c) {
    if (c->code == code) return c;
  }
  for (const GroupCode& c : kCommonCodes) {
    if (codes.common && c.code == code) return &c;
  }
  for (const GroupCode& c : kExtrusionCodes) {
    if (codes.extrusion && c.code == code) return &c;
  }
  return nullptr;
}

// Every kind's table looked up once for each code below kIndexedCodes (all the codes the
// tables hold), so collecting an entity costs one look-up per tag.
constexpr int kIndexedCodes = 256;
constexpr std::size_t kKindCount = static_cast<std::size_t>(DxfKind::Other) + 1;

struct CodeIndex {
  const KindCodes* codes = nullptr;
  std::array<const GroupCode*, kIndexedCodes> byCode{};
};

const std::array<CodeIndex, kKindCount>& CodeIndexes() {
  static const std::array<CodeIndex, kKindCount> indexes = [] {
    std::array<CodeIndex, kKindCount> built{};
    for (const KindCodes& codes : kKindCodes) {
      CodeIndex& index = built[static_cast<std::size_t>(codes.kind)];
      if (index.codes) continue;  // the first table of a kind counts
      index.codes = &codes;
      for (int code = 0; code < kIndexedCodes; ++code)
        index.byCode[static_cast<std::size_t>(code)] = SearchCode(codes, code);
    }
    return built;
  }();
  return indexes;
}

const GroupCode* FindCode(const CodeIndex& index, int code) {
  if (code >= 0 && code < kIndexedCodes) return index.byCode[static_cast<std::size_t>(code)];
  return SearchCode(*index.codes, code);
}

// Values a vertex-list group sets on the vertex started last.
void SetVertexValue(DxfEntity& entity, Slot slot, double value) {
  if (slot == Slot::VertexX) {
    entity.vertices.push_back(DxfVertex{value, 0, 0, 0});
    return;
  }
  if (entity.vertices.empty()) return;
  DxfVertex& vertex = entity.vertices.back();
  if (slot == Slot::VertexY) vertex.y = value;
  if (slot == Slot::VertexZ) vertex.z = value;
  if (slot == Slot::VertexBulge) vertex.bulge = value;
}

static_assert(kTagReadAhead >= kNumberReadAhead, "numbers read ahead within what the tag reader allows");

void Take(DxfEntity& entity, const GroupCode& target, const DxfTagView& tag) {
  const std::string_view value = tag.value;
  switch (target.slot) {
    case Slot::Layer:
      entity.layer.assign(value);
      entity.hasLayer = true;
      return;
    case Slot::Linetype: entity.linetype.assign(value); return;
    case Slot::Text: entity.text.assign(value); return;
    case Slot::Name: entity.name.assign(value); return;
    default: break;
  }
  const std::optional<double> number = DxfNumberValue(value, tag.readAhead);
  if (!number) {
    entity.numbersValid = false;
    return;
  }
  if (target.slot == Slot::Number) {
    const auto k = static_cast<std::size_t>(target.number);
    entity.numbers[k] = *number;
    entity.given[k] = true;
  } else {
    SetVertexValue(entity, target.slot, *number);
  }
}

// Extrusion components are unit-vector parts; this much off -1 still means -1.
constexpr double kExtrusionTolerance = 1e-6;

}  // namespace

DxfKind KindOfEntity(std::string_view name) {
  for (const KindName& entry : kKindNames) {
    if (entry.name == name) return entry.kind;
  }
  return DxfKind::Other;
}

int DxfEntity::Integer(DxfNumber n, int fallback, int limit) const {
  if (!Has(n)) return fallback;
  const double value = std::trunc(Number(n));
  return static_cast<int>(std::clamp(value, -static_cast<double>(limit), static_cast<double>(limit)));
}

int DxfEntity::ColourIndex() const {
  return static_cast<int>(std::fmod(std::trunc(std::fabs(Number(DxfNumber::Colour))), 16.0));
}

bool DxfEntity::MirrorsX() const { return std::fabs(Number(DxfNumber::ExtrusionZ, 1) + 1) < kExtrusionTolerance; }

bool DxfEntity::MirrorsY() const { return std::fabs(Number(DxfNumber::ExtrusionY, 0) + 1) < kExtrusionTolerance; }

void SkipEntity(DxfTagReader& tags) {
  while (tags.Advance() && tags.Tag().code != 0) {
  }
}

DxfEntity CollectEntity(DxfTagReader& tags) {
  DxfEntity entity;
  CollectEntity(tags, KindOfEntity(tags.Tag().value), entity);
  return entity;
}

void CollectEntity(DxfTagReader& tags, DxfKind kind, DxfEntity& entity) {
  entity.kind = kind;
  entity.numbers.fill(0);
  entity.given.fill(false);
  entity.layer.clear();
  entity.hasLayer = false;
  entity.linetype.clear();
  entity.text.clear();
  entity.name.clear();
  entity.vertices.clear();
  entity.numbersValid = true;
  const CodeIndex& codes = CodeIndexes()[static_cast<std::size_t>(entity.kind)];
  if (!codes.codes) {
    SkipEntity(tags);
    return;
  }
  while (tags.Advance() && tags.Tag().code != 0) {
    const DxfTagView& tag = tags.Tag();
    if (const GroupCode* target = FindCode(codes, tag.code)) Take(entity, *target, tag);
  }
}

}  // namespace nvx
