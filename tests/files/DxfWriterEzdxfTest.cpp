// An exported DXF file read back by an independent reader (Debian's python3-ezdxf, which
// scripts/test installs).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "files/DxfWriter.h"
#include "support/ScriptedPlatform.h"
#include "support/TempFolder.h"

namespace nvx {
namespace {

// Loads the file, audits it and lists every modelspace entity with its coordinates.
constexpr const char* kReadBackScript = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print('errors', len(auditor.errors))
for e in doc.modelspace():
    d = e.dxf
    values = {'POINT': lambda: [*d.location], 'LINE': lambda: [*d.start, *d.end],
              'CIRCLE': lambda: [*d.center, d.radius],
              'ARC': lambda: [*d.center, d.radius, d.start_angle, d.end_angle]}[e.dxftype()]()
    print(e.dxftype(), d.layer, d.color, ' '.join('%.6f' % round(v, 6) for v in values))
)";

// Debian's own interpreter: the package installs the module for it, not for any other python3 on PATH.
constexpr const char* kPython = "/usr/bin/python3";

bool EzdxfAvailable() {
  const std::string command = std::string(kPython) + " -c 'import ezdxf' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

struct Drawn {
  const char* kind;
  int type, layer, colour;
  std::array<double, 7> P;
};

// The line the script prints for an element: the values it was given, to six places.
std::string Expected(const Drawn& d) {
  const int count = d.type == element_type::kPoint ? 3 : std::string(d.kind) == "CIRCLE" ? 4 : 6;
  std::string line = std::string(d.kind) + " " + std::to_string(d.layer) + " " + std::to_string(d.colour) + " ";
  for (int k = 1; k <= count; ++k) {
    char value[64];
    std::snprintf(value, sizeof value, "%.6f", d.P[static_cast<std::size_t>(k)]);
    line += (k > 1 ? " " : "") + std::string(value);
  }
  return line;
}

TEST(DxfWriterEzdxfTest, IndependentReaderFindsTheSameEntitiesAndNoErrors) {
  ASSERT_TRUE(EzdxfAvailable()) << kPython << " cannot import ezdxf: scripts/test installs python3-ezdxf";
  test::TempFolder folder;
  test::ScriptedPlatform platform;
  Workspace ws{platform};
  ws.messages.SetFirstDefaults();
  ws.layers.LayerVisible.fill(true);
  ws.views.storedWindow.xmin = -50;
  ws.views.storedWindow.ymin = -20;
  ws.views.storedWindow.xmax = 150.25;
  ws.views.storedWindow.ymax = 80;

  const Drawn drawn[] = {
      {"LINE", element_type::kLine, 0, 7, {0, 0, 0, 0, 100, 0, 0}},
      {"LINE", element_type::kLine, 1, 1, {0, 100, 0, 0, 100, 50.5, 2.25}},
      {"ARC", element_type::kArc, 2, 3, {0, 80, 25, 0, 12.5, 270, 450}},
      {"ARC", element_type::kArc, 2, 5, {0, -10.125, 3, 0, 0.333333333, 30, 200}},
      {"CIRCLE", element_type::kArc, 5, 12, {0, 30, 25, 0, 8, 0, 360}},
      // A whole turn that starts elsewhere (a rotated or mirrored circle) is a circle too.
      {"CIRCLE", element_type::kArc, 4, 2, {0, -20, 40, 0, 6, 90, 450}},
      {"POINT", element_type::kPoint, 9, 15, {0, 30, 25, 0}},
      {"POINT", element_type::kPoint, 0, 0, {0, -1.5, 1e-7, -3}},
  };
  for (const Drawn& d : drawn) {
    ws.CurrentElement = ElementBuffer{};
    ws.CurrentElement.type = d.type;
    ws.CurrentElement.layer = d.layer;
    ws.CurrentElement.colour = d.colour;
    ws.CurrentElement.P = d.P;
    NewSlot(ws);
    SaveElem(ws, ws.store.ElementCount);
  }
  const std::string dxf = (folder / "drawing.dxf").string();
  ASSERT_TRUE(WriteDxfFile(ws, dxf));

  const std::string script = folder.Write("read_back.py", kReadBackScript).string();
  const std::string output = (folder / "read_back.txt").string();
  const std::string command = std::string(kPython) + " '" + script + "' '" + dxf + "' >'" + output + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadFileBytes(output);

  std::vector<std::string> expected = {"errors 0"};
  for (const Drawn& d : drawn) expected.push_back(Expected(d));
  std::vector<std::string> read;
  std::istringstream lines(test::ReadFileBytes(output));
  for (std::string line; std::getline(lines, line);) read.push_back(line);
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace nvx
