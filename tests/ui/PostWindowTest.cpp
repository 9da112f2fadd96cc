// The post processor window in the started program: a burned plate posted from File > "Post
// Processor...", the failures that must leave the output alone, the machine kept between uses,
// and Escape during a long post.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "chains/ChainFile.h"
#include "core/IniFile.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "toolpath/BurnToolpath.h"
#include "ui/ImageSurface.h"
#include "ui/MenuBinder.h"
#include "ui/PostPreview.h"
#include "ui/PostSummaryText.h"
#include "ui/PostWindow.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;
using test::Settle;

// A plasma table in millimetres: the torch words, a 1.5 s pierce dwell, fast rapids.
constexpr char kPlasmaProfile[] =
    "# plasma table\n"
    "units = mm\n"
    "decimals = 3\n"
    "header = %\n"
    "header = G90 {units}\n"
    "footer = M30\n"
    "torch_on = M07\n"
    "torch_off = M08\n"
    "pierce_delay = 1.5\n"
    "dwell = G04 P{seconds}\n"
    "arc_format = ij\n"
    "stop = M00\n"
    "comment_style = parentheses\n"
    "rapid_speed = 10000\n"
    "acceleration = 500\n";

// The same table with its arcs as radii.
constexpr char kOxyProfile[] =
    "units = mm\n"
    "decimals = 2\n"
    "torch_on = M07\n"
    "torch_off = M08\n"
    "dwell = G04 P{seconds}\n"
    "arc_format = r\n"
    "stop = M00\n"
    "comment_style = semicolon\n"
    "rapid_speed = 8000\n"
    "acceleration = 300\n";

std::string GCodeWithoutCarriageReturns(const std::string& bytes) {
  std::string text = bytes;
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The estimate in the summary line, in seconds; -1 when the line shows none.
int ShownSeconds(const QString& summary) {
  const QRegularExpressionMatch time = QRegularExpression(R"(Time: (\d+):(\d\d):(\d\d))").match(summary);
  if (!time.hasMatch()) return -1;
  return time.captured(1).toInt() * 3600 + time.captured(2).toInt() * 60 + time.captured(3).toInt();
}

class PostWindowTest : public test::BasicWindowTest<test::ScriptedDesktop> {
 protected:
  void SetUp() override {
    StartWindow({1000, 700});
    fs::create_directory(folder / "posts");
    folder.Write("posts/Plasma.post", kPlasmaProfile);
    folder.Write("posts/Oxy.post", kOxyProfile);
  }

  // The plate 0..100 x 0..50 with holes of radius 10 at (25, 25) and 8 at (75, 25), chained
  // (the outline anticlockwise, the holes clockwise) and burned with kerf 2 on the right, lead
  // radii 5 and 4, feedrate 100, into part.cnk, which the ToolPath window then holds.
  void BurnPlate() {
    folder.Write(ChainFileName(1), Chain({ChainPointRecord(chain_record::kStart, {0, 0, 0}, 7, 0),
                                          ChainPointRecord(chain_record::kLine, {100, 0, 0}, 7, 0),
                                          ChainPointRecord(chain_record::kLine, {100, 50, 0}, 7, 0),
                                          ChainPointRecord(chain_record::kLine, {0, 50, 0}, 7, 0),
                                          ChainPointRecord(chain_record::kLine, {0, 0, 0}, 7, 0)}));
    folder.Write(ChainFileName(2), Chain({ChainPointRecord(chain_record::kStart, {35, 25, 0}, 7, 0),
                                          ChainArcRecord({35, 25}, {25, 25, 0}, -10, 360, 0, 7, 0)}));
    folder.Write(ChainFileName(3), Chain({ChainPointRecord(chain_record::kStart, {83, 25, 0}, 7, 0),
                                          ChainArcRecord({83, 25}, {75, 25, 0}, -8, 360, 0, 7, 0)}));
    ws.tool[tool_value::kProgramNumber] = 42;
    ws.tool[tool_value::kNozzle] = 1;
    ws.tool[tool_value::kKerf] = 2;
    ws.tool[tool_value::kFeedrate] = 100;
    ws.tool[tool_value::kClearance] = 2;
    ws.tool[tool_value::kHomeX] = 0;
    ws.tool[tool_value::kHomeY] = 0;
    ws.tool[tool_value::kEntryRadius] = 5;
    ws.tool[tool_value::kExitRadius] = 4;
    ws.tool[tool_value::kOperation] = kBurnOperation;
    ws.tool[tool_value::kCompensation] = kCompensationRight;
    platform.answers = {Answer::Yes, Answer::Yes};  // accept the toolpath; undo the chains
    ASSERT_TRUE(GenerateBurnToolpath(ws, Part(), false).accepted);
    ws.toolpathFile.folder = folder.path().string() + "/";
    ws.toolpathFile.baseName = "part";
    ws.toolpathFile.extension = ".cnk";
    platform.asked.clear();
    Settle();
  }

  static std::string Chain(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records) text += record + "\r\n";
    return text;
  }

  std::string Part() const { return (folder / "part.cnk").string(); }

  // File > "Post Processor...", as the user opens the window.
  PostWindow& OpenFromMenu() {
    QAction* item = window->menus().Action("mnuFPostProcessor");
    EXPECT_TRUE(item->isVisible() && item->isEnabled()) << "no post processor program: the item opens the window";
    item->trigger();
    Settle();
    auto* post = window->findChild<PostWindow*>("frmPost");
    EXPECT_NE(post, nullptr);
    return *post;
  }

  void ClickPost(PostWindow& post) {
    QTest::mouseClick(post.PostButton(), Qt::LeftButton);
    Settle();
  }
};

TEST_F(PostWindowTest, BurnedPlatePostedShowsItsGCodeTimeAndPicture) {
  BurnPlate();
  PostWindow& post = OpenFromMenu();
  ASSERT_TRUE(post.isVisible());
  EXPECT_EQ(post.windowTitle(), "Post Processor");
  // Their texts come from the second table, which no other window may have loaded yet.
  EXPECT_EQ(post.findChild<QPushButton*>("cmdChangeToolPath")->text(), "Change");
  EXPECT_EQ(post.CloseButton()->text(), "Close");
  EXPECT_EQ(post.ToolpathEntry()->text().toStdString(), Part());
  EXPECT_EQ(post.OutputEntry()->text().toStdString(), (folder / "part.ngc").string());
  ASSERT_EQ(post.MachineBox()->count(), 2);
  EXPECT_EQ(post.MachineBox()->itemText(0), "Oxy") << "sorted by name";
  post.MachineBox()->setCurrentIndex(post.MachineBox()->findText("Plasma"));

  ClickPost(post);
  EXPECT_TRUE(platform.asked.empty()) << platform.asked.front().second;
  const fs::path output = folder / "part.ngc";
  ASSERT_TRUE(fs::exists(output));
  const std::string gcode = GCodeWithoutCarriageReturns(nvx::test::ReadFileBytes(folder / "part.ngc"));
  EXPECT_EQ(post.GCode()->toPlainText().toStdString() + "\n", gcode) << "the window shows the file written";
  EXPECT_TRUE(post.GCode()->isReadOnly());
  // Three chains: the outline and two holes, each pierced once, the torch lit once for each.
  const QString summary = post.Summary()->text();
  EXPECT_TRUE(summary.contains("Pierces: 3")) << summary.toStdString();
  EXPECT_EQ(post.GCode()->toPlainText().count("M07"), 3);
  // The cuts alone: the outline grown by 1 is at least 2 (100 + 50) long, the holes' cuts are
  // circles of radius 9 and 7, 2 pi 16 = 100.5 in all; 400.5 at 100 a minute is 240.3 s, with
  // three 1.5 s pierce dwells 244.8 s. Leads, approaches and rapids add well under two minutes
  // (each chain's leads are quarter turns of radius 5 and 4 with a straight 2 on each end).
  const int seconds = ShownSeconds(summary);
  EXPECT_GE(seconds, 244) << summary.toStdString();
  EXPECT_LE(seconds, 360) << summary.toStdString();

  // The picture is the toolpath as the backplot draws it: feed moves in the Feed colour.
  const QImage picture = post.Preview().Picture().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(picture.isNull());
  const QRgb feed = ToQColor(ws.user.colours[21]).rgb();
  int feedPixels = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) feedPixels += picture.pixel(x, y) == feed;
  EXPECT_GT(feedPixels, 200) << "the cuts are drawn";

  EXPECT_TRUE(post.grab().save(QString(NVX_ARTIFACT_DIR) + "/post.png"));
}

TEST_F(PostWindowTest, TheOutputFollowsTheToolpathUntilOneIsChosen) {
  BurnPlate();
  fs::copy_file(Part(), folder / "second.cnk");
  PostWindow& post = OpenFromMenu();
  auto change = [&post](const char* name) {
    QTest::mouseClick(post.findChild<QPushButton*>(name), Qt::LeftButton);
    Settle();
  };

  platform.openFiles = {(folder / "second.cnk").string()};
  change("cmdChangeToolPath");
  EXPECT_EQ(post.ToolpathEntry()->text().toStdString(), (folder / "second.cnk").string());
  EXPECT_EQ(post.OutputEntry()->text().toStdString(), (folder / "second.ngc").string());
  EXPECT_EQ(post.Preview().ToolpathPath(), (folder / "second.cnk").string());

  // A name typed without an extension under the G-code filter is a G-code file.
  platform.saveFiles = {(folder / "job").string()};
  change("cmdChangeOutput");
  EXPECT_EQ(post.OutputEntry()->text().toStdString(), (folder / "job.ngc").string());

  platform.openFiles = {Part()};
  change("cmdChangeToolPath");
  EXPECT_EQ(post.ToolpathEntry()->text().toStdString(), Part());
  EXPECT_EQ(post.OutputEntry()->text().toStdString(), (folder / "job.ngc").string()) << "the choice stays";
}

// A failed post leaves the output as it was and says why in a message box.
struct FailureCase {
  const char* name;
  const char* output;   // relative to the test's folder
  bool brokenProfile;   // the machine's profile misses a key the post needs
};

const FailureCase kFailures[] = {
    // The folder is a file: nothing can be made in it, whoever runs the test.
    {"output_folder_is_a_file", "blocked/part.ngc", false},
    {"profile_without_its_torch_words", "part.ngc", true},
};

class PostFailureTest : public PostWindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PostFailureTest, ShowsTheMessageAndLeavesTheOutputAlone) {
  const FailureCase& c = GetParam();
  BurnPlate();
  folder.Write("blocked", "a file where the output folder should be");
  folder.Write("part.ngc", "old program\r\n");
  if (c.brokenProfile) folder.Write("posts/Plasma.post", "units = mm\ndecimals = 3\n");
  PostWindow& post = OpenFromMenu();
  post.MachineBox()->setCurrentIndex(post.MachineBox()->findText("Plasma"));
  post.OutputEntry()->setText(QString::fromStdString((folder / c.output).string()));
  // The folder's files but the per-user store's folder, where the machine choice goes.
  const auto fileNames = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename() != "user") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> filesBefore = fileNames();

  ClickPost(post);
  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0].first, "Error");
  EXPECT_FALSE(platform.asked[0].second.empty());
  if (c.brokenProfile) {
    EXPECT_NE(platform.asked[0].second.find("torch_on"), std::string::npos) << platform.asked[0].second;
  }
  EXPECT_EQ(nvx::test::ReadFileBytes(folder / "part.ngc"), "old program\r\n");
  EXPECT_EQ(fileNames(), filesBefore) << "no file left behind";
  EXPECT_TRUE(post.GCode()->toPlainText().isEmpty());
  EXPECT_TRUE(post.PostButton()->isEnabled()) << "the window is usable again";
}

INSTANTIATE_TEST_SUITE_P(Failures, PostFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostWindowTest, TheMachineChosenAndTheWindowsPlaceAreKeptForTheNextUse) {
  BurnPlate();
  PostWindow& post = OpenFromMenu();
  QComboBox* machine = post.MachineBox();
  ASSERT_EQ(machine->currentText(), "Oxy") << "the first machine when none was chosen before";
  machine->setFocus();
  QTest::keyClick(machine, Qt::Key_Down);  // as a user picks the next entry
  ASSERT_EQ(machine->currentText(), "Plasma");
  post.close();
  Settle();

  // The per-user store on disk holds the choice, and a window opened anew shows it.
  IniFile store;
  ASSERT_TRUE(store.Load(ws.userStore.path()));
  EXPECT_EQ(store.Read("PostProcessor", "Machine"), "Plasma");
  EXPECT_FALSE(store.Read("PostDisplay", "Top").empty()) << "closing keeps the window's place";
  EXPECT_FALSE(store.Read("PostDisplay", "Left").empty());
  PostWindow fresh(ws, window.get());
  fresh.Present();
  Settle();
  EXPECT_EQ(fresh.MachineBox()->currentText(), "Plasma");
  fresh.close();

  // A machine whose profile is gone gives way to the first one left.
  fs::remove(folder / "posts/Plasma.post");
  folder.Write("posts/Waterjet.post", kOxyProfile);
  PostWindow after(ws, window.get());
  after.Present();
  Settle();
  EXPECT_EQ(after.MachineBox()->count(), 2);
  EXPECT_EQ(after.MachineBox()->currentText(), "Oxy");
}

TEST_F(PostWindowTest, EscapeStopsALongPostAndWritesNothing) {
  // Thousands of short cuts, so that the post is still mapping records when the events run.
  std::string records = "10\r\n1 1 2 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100\r\n11\r\n0 0 2 1 5\r\n";
  for (int n = 0; n < 20000; ++n) {
    const std::string x = std::to_string(n % 100), y = std::to_string(n / 100);
    records += "0\r\n0 " + x + " " + y + " 0 0\r\n1\r\n0 " + x + ".5 " + y + " 0 100\r\n";
  }
  folder.Write("long.cnk", records);
  ws.toolpathFile.folder = folder.path().string() + "/";
  ws.toolpathFile.baseName = "long";
  PostWindow& post = OpenFromMenu();
  ASSERT_EQ(post.ToolpathEntry()->text().toStdString(), (folder / "long.cnk").string());

  // The key arrives with the first events the post lets in.
  QTimer::singleShot(0, &post, [&post] {
    EXPECT_TRUE(post.Posting());
    QTest::keyClick(&post, Qt::Key_Escape);
  });
  ws.lastEventsRun = {};
  EXPECT_FALSE(post.Post());
  EXPECT_FALSE(post.Posting());
  EXPECT_TRUE(post.isVisible()) << "Escape stopped the post, not the window";
  EXPECT_TRUE(platform.asked.empty()) << "a stop the user asked for is no error";
  EXPECT_FALSE(fs::exists(folder / "long.ngc"));
  EXPECT_TRUE(post.PostButton()->isEnabled());
}

struct DurationCase {
  double seconds;
  const char* shown;
};

// h:mm:ss, rounded to the nearest second; hours are not limited to one digit.
TEST(PostDurationTextTest, ShowsHoursMinutesAndSeconds) {
  const DurationCase cases[] = {
      {0, "0:00:00"},
      {0.49, "0:00:00"},
      {59.5, "0:01:00"},        // rounds up into the next minute
      {3599.4, "0:59:59"},
      {3599.5, "1:00:00"},      // and into the next hour
      {45296, "12:34:56"},      // 12 h + 34 min + 56 s
      {-3, "0:00:00"},
      {std::numeric_limits<double>::quiet_NaN(), "0:00:00"},
      {std::numeric_limits<double>::infinity(), "0:00:00"},
  };
  for (const DurationCase& c : cases) EXPECT_EQ(DurationText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace nvx::ui
