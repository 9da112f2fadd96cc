// The files of a layout: the default output and its continuation, choosing the input and the
// output, and the checks before Process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "core/Startup.h"
#include "layout/LayoutFiles.h"

namespace nvx {
namespace {

namespace fs = std::filesystem;

// Remembers what the file dialogs were asked.
class DialogPlatform : public test::ScriptedPlatform {
 public:
  // Each request made to either dialog is kept in call order, so a test can check the title,
  // starting folder and file name each dialog was opened with.
  std::vector<FileDialogRequest> requests;
  // The request is recorded first and the answer still comes from the scripted queue, so recording
  // does not change what the code under test receives.
  std::optional<FileDialogResult> OpenFileDialog(const FileDialogRequest& request) override {
    requests.push_back(request);
    return ScriptedPlatform::OpenFileDialog(request);
  }
  std::optional<FileDialogResult> SaveFileDialog(const FileDialogRequest& request) override {
    requests.push_back(request);
    return ScriptedPlatform::SaveFileDialog(request);
  }
};

// Adds a second workspace, dialogWs, that runs on the recording platform, with every text loaded
// and its program folder in the test's folder so that its Cnk folder lies there too.
class LayoutFilesTest : public test::LayoutTestBase {
 protected:
  LayoutFilesTest() {
    test::LoadEveryText(dialogWs);
    dialogWs.paths.programFolder = folder.path();
  }

  // Writes a tool record followed by a rapid. The tool record's first value is the given program
  // number, which is the value the continue cases expect back as programNumber (for example "123"
  // or "77").
  std::string Existing(const std::string& name, const std::string& program) {
    return Write(name, {{"10", program + " 1 0 1 0 0 5 0 100 0 0 0 0 0 0 0 0 100"}, {"0", "0 0 0 0 0"}});
  }

  // Declared before dialogWs because members are built in declaration order, and the workspace is
  // built on this platform.
  DialogPlatform dialogs;
  Workspace dialogWs{dialogs};
};

// With no file at the default path, the output is folder/Cnk/Layout.cnk and is written new rather
// than continued.
TEST_F(LayoutFilesTest, TheDefaultOutputIsLayoutInTheCnkFolder) {
  PrepareLayoutFiles(ws);
  EXPECT_EQ(ws.layout.outputPath, (folder.path() / "Cnk" / "Layout.cnk").string());
  EXPECT_FALSE(ws.layout.continued);
}

TEST_F(LayoutFilesTest, AnExistingOutputIsContinuedUnderItsProgramNumber) {
  fs::create_directories(folder / "Cnk");
  Existing("Cnk/Layout.cnk", "123");
  PrepareLayoutFiles(ws);
  EXPECT_TRUE(ws.layout.continued);
  EXPECT_EQ(ws.layout.programNumber, "123");
}

// A continued output set earlier does not survive NewDrawing.
TEST_F(LayoutFilesTest, ANewDrawingsLayoutReplacesItsOutput) {
  ws.layout.continued = true;
  NewDrawing(ws);
  EXPECT_FALSE(ws.layout.continued);
}

// The refusal also clears the input that was set before, and it shows exactly one message that
// names the missing path.
TEST_F(LayoutFilesTest, AnInputThatDoesNotExistIsRefused) {
  ws.layout.inputPath = Existing("old.cnk", "1");
  const std::string missing = (folder / "missing.cnk").string();
  EXPECT_FALSE(SetLayoutInput(ws, missing));
  EXPECT_TRUE(ws.layout.inputPath.empty());
  const std::vector<test::ShownEvent> shown = platform.Messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "System Error");
  EXPECT_EQ(shown[0].text, "File [" + missing + "] not Found");
}

TEST_F(LayoutFilesTest, TheInputDialogStartsInTheLastInputsFolder) {
  fs::create_directories(folder / "parts");
  const std::string part = Existing("parts/bracket.cnk", "5");
  // Two answers queued: the chosen part, then no result, which the second call sees as Cancel.
  dialogs.fileAnswers = {FileDialogResult{part, 1}, std::nullopt};
  ASSERT_TRUE(ChooseLayoutInput(dialogWs));
  EXPECT_EQ(dialogWs.layout.inputPath, part);
  EXPECT_FALSE(ChooseLayoutInput(dialogWs));  // Cancel changes nothing
  EXPECT_EQ(dialogWs.layout.inputPath, part);
  ASSERT_EQ(dialogs.requests.size(), 2u);
  EXPECT_EQ(dialogs.requests[0].title, "ToolPath to Layout");
  // The first dialog starts in the Cnk folder because no input has been chosen yet. The second
  // starts in the folder of the input chosen by the first, and the expected folder ends in "/" in
  // both.
  EXPECT_EQ(dialogs.requests[0].initialFolder, (folder.path() / "Cnk").string() + "/");
  EXPECT_EQ(dialogs.requests[0].initialName, "*.cnk");
  EXPECT_EQ(dialogs.requests[1].initialFolder, (folder.path() / "parts").string() + "/");
}

struct OutputCase {
  const char* name;
  bool exists;
  Answer answer;
  bool continued;
  std::string programNumber;  // "" when left as it was
};

const OutputCase kOutputs[] = {
    {"new_file_is_written_new", false, Answer::Yes, false, ""},
    {"destroyed_file_is_replaced", true, Answer::Yes, false, ""},
    {"kept_file_is_continued_with_its_number", true, Answer::No, true, "77"},
};

class LayoutOutputChoiceTest : public LayoutFilesTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(LayoutOutputChoiceTest, SettlesReplaceOrContinue) {
  const OutputCase& c = GetParam();
  const std::string path = (folder / "sheet.cnk").string();
  if (c.exists) Existing("sheet.cnk", "77");
  // One save-dialog answer and one yes/no answer. Yes to "Destroy Existing File" replaces the file
  // and leaves the program number empty, and No continues it under its own number 77.
  platform.fileAnswers = {FileDialogResult{path, 1}};
  platform.answers = {c.answer};
  // Set to the opposite of the expected value, so the test sees ChooseLayoutOutput set continued
  // rather than leave it as it was.
  ws.layout.continued = !c.continued;
  ASSERT_TRUE(ChooseLayoutOutput(ws));
  EXPECT_EQ(ws.layout.outputPath, path);
  EXPECT_EQ(ws.layout.continued, c.continued);
  EXPECT_EQ(ws.layout.programNumber, c.programNumber);
  const std::vector<test::ShownEvent> asked = platform.Messages();
  // The question is asked only when the chosen file already exists, so a new file shows no
  // message.
  ASSERT_EQ(asked.size(), c.exists ? 1u : 0u);
  if (c.exists) {
    EXPECT_EQ(asked[0].title, "File Exists");
    EXPECT_EQ(asked[0].text, "Destroy Existing File [" + path + "]");
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, LayoutOutputChoiceTest, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutFilesTest, AnOutputNamedWithoutExtensionGetsItsFiltersOne) {
  // Filter 1 gives ".cnk" and filter 2 gives ".qtp". A name ending in a bare dot counts as having
  // no extension, so "b." becomes "b.qtp" and not "b..qtp".
  platform.fileAnswers = {FileDialogResult{(folder / "a").string(), 1}, FileDialogResult{(folder / "b.").string(), 2}};
  ASSERT_TRUE(ChooseLayoutOutput(ws));
  EXPECT_EQ(ws.layout.outputPath, (folder / "a.cnk").string());
  ASSERT_TRUE(ChooseLayoutOutput(ws));
  EXPECT_EQ(ws.layout.outputPath, (folder / "b.qtp").string());
}

TEST_F(LayoutFilesTest, ProcessNeedsTwoDifferentFiles) {
  EXPECT_FALSE(LayoutFilesReady(ws));
  ws.layout.inputPath = Existing("part.cnk", "1");
  ws.layout.outputPath = ws.layout.inputPath;
  EXPECT_FALSE(LayoutFilesReady(ws));
  // The same file under another name is still the same file.
  ws.layout.outputPath = (folder / "." / "part.cnk").string();
  EXPECT_FALSE(LayoutFilesReady(ws));
  ws.layout.outputPath = (folder / "out.cnk").string();
  EXPECT_TRUE(LayoutFilesReady(ws));

  // Three failed checks give three messages. The last, passing check adds none, which is why the
  // count is exactly 3. A missing input is a warning, while matching files are an error.
  const std::vector<test::ShownEvent> shown = platform.Messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Operation Error");
  EXPECT_EQ(shown[0].text, "ToolPath Files Must be selected first");
  EXPECT_EQ(shown[0].icon, Icon::Warning);
  EXPECT_EQ(shown[1].text, "Filenames Must be different");
  EXPECT_EQ(shown[1].icon, Icon::Error);
  EXPECT_EQ(shown[2].text, "Filenames Must be different");
}

}  // namespace
}  // namespace nvx
