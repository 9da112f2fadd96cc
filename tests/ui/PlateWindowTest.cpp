// The plate database window in the started program: a register created on first use, plates
// added from the settings' lists, searched, sorted, cut at a corner, modified and loaded into
// the drawing, with bad entries refused and nothing lost.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "plates/PlateDatabase.h"
#include "plates/PlateDrawing.h"
#include "ui/MenuBinder.h"
#include "ui/PlateAddWindow.h"
#include "ui/PlateCornerWindow.h"
#include "ui/PlateWindow.h"
#include "WindowTestSupport.h"

namespace nvx::ui {
namespace {

namespace fs = std::filesystem;
using test::Settle;
namespace col = plate_column;
using Asked = std::vector<std::pair<std::string, std::string>>;

// The drop-down lists of the add and search window, from the settings file.
constexpr char kSettings[] =
    "[Plate]\r\n"
    "Length0=2000\r\nLength1=1200\r\nLength2=2500\r\n"
    "Width0=1000\r\nWidth1=600\r\n"
    "Thickness0=10\r\nThickness1=12\r\n"
    "Material0=S275;7.85\r\nMaterial1=Alu;2.7\r\nMaterial2=Mild Steel\r\n";

class PlateWindowTest : public test::BasicWindowTest<test::ScriptedDesktop> {
 protected:
  void SetUp() override {
    folder.Write("Geometry NVX-V3.INI", kSettings);
    StartWindow({1100, 700});
  }

  // File > Plate Management.
  PlateWindow& Open() {
    window->menus().Action("mnuFBasic")->trigger();
    Settle();
    auto* plates = window->findChild<PlateWindow*>();
    EXPECT_NE(plates, nullptr);
    return *plates;
  }

  static QString Cell(const PlateWindow& w, int row, int column) {
    const QTableWidgetItem* item = w.List()->item(row, column);
    return item != nullptr ? item->text() : QString();
  }

  static std::vector<QString> ColumnTexts(const PlateWindow& w, int column, int rows) {
    std::vector<QString> texts;
    for (int row = 0; row < rows; ++row) texts.push_back(Cell(w, row, column));
    return texts;
  }

  static void Click(QPushButton* button) {
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }

  // A click on the option's round mark: a wide option takes clicks only on its mark and label.
  static void ClickOption(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(option->height() / 2, option->height() / 2));
    Settle();
  }

  static void Choose(QComboBox* list, const QString& text) {
    list->setCurrentIndex(list->findText(text));
    if (list->currentText() != text) list->setEditText(text);
  }

  // Add New with the entries given; the lists take their texts as if picked or typed.
  void AddPlate(PlateWindow& w, const QString& cast, const QString& length, const QString& width,
                const QString& thickness, const QString& material) {
    Click(w.Button("Command3"));
    PlateAddWindow& add = w.AddWindow();
    ASSERT_TRUE(add.isVisible());
    add.CastNumberEntry()->setText(cast);
    Choose(add.List(PlateAddWindow::kLengthList), length);
    Choose(add.List(PlateAddWindow::kWidthList), width);
    Choose(add.List(PlateAddWindow::kThicknessList), thickness);
    Choose(add.List(PlateAddWindow::kMaterialList), material);
    Click(add.OkButton());
  }

  // A click on the cell, as the user makes it.
  static void ClickCell(PlateWindow& w, int row, int column) {
    QTableWidget* list = w.List();
    const QRect cell = list->visualRect(list->model()->index(row, column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    Settle();
  }

  static void ClickHeader(PlateWindow& w, int column) {
    QHeaderView* header = w.List()->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    Settle();
  }

  fs::path Database() const { return folder / "PLATE.MDB"; }
};

TEST_F(PlateWindowTest, RegisterCreatedFilledSearchedSortedCutAndLoaded) {
  // A first opening offers to create the register.
  platform.answers = {Answer::Yes};
  PlateWindow& w = Open();
  ASSERT_TRUE(w.isVisible());
  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0].first, "Create New Database");
  EXPECT_TRUE(fs::exists(Database()));
  EXPECT_EQ(w.windowTitle().toStdString(), "Plate Database  " + folder.path().string() + "/PLATE.MDB");
  EXPECT_EQ(w.List()->rowCount(), 14);
  EXPECT_FALSE(w.Button("Command6")->isEnabled()) << "nothing to delete";
  ClickCell(w, 0, col::kLength);
  for (const char* name : {"Command2", "Command6", "Command8", "Command11"})
    EXPECT_FALSE(w.Button(name)->isEnabled()) << "an empty row enables nothing: " << name;

  // Without a thickness or a cast number Add New only beeps.
  AddPlate(w, "", "2000", "1000", "10", "S275;7.85");
  EXPECT_TRUE(w.AddWindow().isVisible());
  w.AddWindow().hide();
  // The material entry gives the SG; an entry without one is steel at 7.9.
  AddPlate(w, "A-100", "2000", "1000", "10", "S275;7.85");
  AddPlate(w, "B'200; 50%", "1200", "600", "12", "Mild Steel");
  AddPlate(w, "C-300", "2500", "1000", "10", "Alu;2.7");
  EXPECT_FALSE(w.AddWindow().isVisible());
  ASSERT_EQ(ColumnTexts(w, col::kCastNumber, 4), (std::vector<QString>{"A-100", "B'200; 50%", "C-300", ""}));
  EXPECT_EQ(ColumnTexts(w, col::kSG, 3), (std::vector<QString>{"7.85", "7.9", "2.7"}));
  EXPECT_EQ(ColumnTexts(w, col::kMaterial, 3), (std::vector<QString>{"S275", "Mild Steel", "Alu"}));
  EXPECT_EQ(ColumnTexts(w, col::kStatus, 3), (std::vector<QString>{"Plate", "Plate", "Plate"}));
  // 2 x 1 x 0.01 x 7.85 = 0.157; 1.2 x 0.6 x 0.012 x 7.9 = 0.068256; 2.5 x 1 x 0.01 x 2.7 = 0.0675;
  // together 0.292756.
  EXPECT_EQ(w.InfoText(), " Total Weight for all Plate = 0.2928");
  ClickCell(w, 1, col::kWidth);
  EXPECT_EQ(w.InfoText(), " Weight of Plate B'200; 50% = 0.0683");
  EXPECT_EQ(w.ChangeEntry()->text(), "600");

  // Search: length "200" finds 2000 and 1200, not 2500.
  Click(w.Button("Command10"));
  PlateAddWindow& search = w.AddWindow();
  EXPECT_EQ(search.windowTitle(), "Search");
  EXPECT_EQ(search.List(PlateAddWindow::kMaterialList)->currentText(), "") << "first search starts empty";
  Choose(search.List(PlateAddWindow::kLengthList), "200");
  Click(search.FindButton());
  EXPECT_EQ(ColumnTexts(w, col::kCastNumber, 3), (std::vector<QString>{"A-100", "B'200; 50%", ""}));
  EXPECT_EQ(w.InfoText(), " Total Weight for Plate found = 0.2253");
  Click(w.Button("Command10"));
  EXPECT_EQ(search.List(PlateAddWindow::kLengthList)->currentText(), "200") << "the last criteria stay";
  Click(search.ShowAllButton());
  EXPECT_EQ(Cell(w, 2, col::kCastNumber), "C-300");

  // Sorting on Length: ascending, then descending; on C-Length: the stored order.
  ClickHeader(w, col::kLength);
  EXPECT_EQ(ColumnTexts(w, col::kLength, 3), (std::vector<QString>{"1200", "2000", "2500"}));
  ClickHeader(w, col::kLength);
  EXPECT_EQ(ColumnTexts(w, col::kLength, 3), (std::vector<QString>{"2500", "2000", "1200"}));
  EXPECT_EQ(w.InfoText(), " Total Weight for all Plate = 0.2928") << "sorting keeps the total";
  ClickHeader(w, col::kCornerLength);
  EXPECT_EQ(ColumnTexts(w, col::kCastNumber, 3), (std::vector<QString>{"A-100", "B'200; 50%", "C-300"}));

  // A corner as large as the plate is refused; a fitting one makes the plate a remnant.
  ClickCell(w, 0, col::kCastNumber);
  Click(w.Button("Command11"));
  PlateCornerWindow& corner = w.CornerWindow();
  ASSERT_TRUE(corner.isVisible());
  EXPECT_TRUE(corner.Option(1)->isChecked()) << "no corner yet shows the bottom left one";
  ClickOption(corner.Option(3));
  corner.LengthEntry()->setText("2000");
  corner.WidthEntry()->setText("200");
  platform.asked.clear();
  Click(corner.OkButton());
  EXPECT_EQ(platform.asked, (Asked{{"Error", "Corner MUST be less than Plate!"}}));
  EXPECT_TRUE(corner.isVisible());
  corner.LengthEntry()->setText("300");
  Click(corner.OkButton());
  EXPECT_FALSE(corner.isVisible());
  EXPECT_EQ(Cell(w, 0, col::kStatus), "Remnant");
  EXPECT_EQ(Cell(w, 0, col::kCorner), "3");
  EXPECT_EQ(Cell(w, 0, col::kCornerLength), "300");

  // Modify: a cast number with quotes is stored as typed; a negative width is refused and the
  // strip stays open.
  ClickCell(w, 1, col::kCastNumber);
  Click(w.Button("Command2"));
  EXPECT_FALSE(w.Button("Command1")->isEnabled()) << "no exit while editing";
  w.ChangeEntry()->setText("Q\"1'; --");
  Click(w.findChild<QPushButton*>("Command7"));
  EXPECT_EQ(Cell(w, 1, col::kCastNumber), "Q\"1'; --");
  ClickCell(w, 1, col::kWidth);
  Click(w.Button("Command2"));
  w.ChangeEntry()->setText("-600");
  platform.asked.clear();
  Click(w.findChild<QPushButton*>("Command7"));
  EXPECT_EQ(platform.asked, (Asked{{"Error! ", "The width may not be negative."}}));
  Click(w.findChild<QPushButton*>("Command5"));
  EXPECT_EQ(Cell(w, 1, col::kWidth), "600");
  const PlateWalk stored = ReadPlates(Database());
  ASSERT_EQ(stored.plates.size(), 3u);
  EXPECT_EQ(stored.plates[1].castNumber, "Q\"1'; --");
  EXPECT_EQ(stored.plates[1].width, 600);
  EXPECT_EQ(stored.plates[0].corner, 3);
  EXPECT_EQ(stored.plates[0].status, 1);

  // What the user sees before loading.
  Settle();
  const QPixmap picture = w.grab();
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "plates.png").string())));
  EXPECT_TRUE(picture.save(QString(NVX_ARTIFACT_DIR) + "/plates.png"));

  // Load the plate with the corner: six sides, two dimensions and the cast number in colour 22.
  ClickCell(w, 0, col::kStatus);
  Click(w.Button("Command8"));
  EXPECT_FALSE(w.isVisible());
  int lines = 0, annotations = 0;
  for (int slot = kFirstDrawingSlot; slot <= ws.store.LastSlot(); ++slot) {
    if (ws.store[slot].colour != kPlateColour) continue;
    const int type = DecodeType(ws.store[slot].code);
    lines += type == element_type::kLine;
    annotations += type == element_type::kDimension || type == element_type::kText;
  }
  EXPECT_EQ(lines, 6);
  EXPECT_EQ(annotations, 3);
  EXPECT_EQ(GetUserSetting(ws, "Plate", "Length"), "2000");

  // UnLoad takes it out again.
  PlateWindow& again = Open();
  EXPECT_TRUE(again.isVisible());
  EXPECT_EQ(&again, &w) << "one window, kept between uses";
  Click(again.Button("Command9"));
  EXPECT_EQ(ws.counts.LineCount, 0);
  EXPECT_EQ(ws.counts.AnnotationCount, 0);
}

TEST_F(PlateWindowTest, StatusModifiedByOptionAndPlateDeletedAfterTheQuestion) {
  ASSERT_FALSE(CreatePlateDatabase(Database()));
  for (const char* cast : {"K1", "K2", "K3"}) {
    PlateRecord plate;
    plate.length = 1000, plate.width = 500, plate.thickness = 6, plate.castNumber = cast;
    ASSERT_FALSE(nvx::AddPlate(Database(), plate));
  }
  PlateWindow& w = Open();
  ASSERT_EQ(Cell(w, 1, col::kCastNumber), "K2");

  // The status cell is edited with the two options, the current one chosen.
  ClickCell(w, 1, col::kStatus);
  Click(w.Button("Command2"));
  EXPECT_TRUE(w.StatusOption(false)->isChecked());
  EXPECT_FALSE(w.ChangeEntry()->isVisible());
  ClickOption(w.StatusOption(true));
  Click(w.findChild<QPushButton*>("Command7"));
  EXPECT_EQ(Cell(w, 1, col::kStatus), "Remnant");
  EXPECT_TRUE(w.Button("Command1")->isEnabled()) << "the edit is over";

  // Delete asks first; No keeps the plate, Yes removes it and lists anew.
  platform.asked.clear();
  platform.answers = {Answer::No, Answer::Yes};
  Click(w.Button("Command6"));
  EXPECT_EQ(platform.asked, (Asked{{"Delete", "Delete this Plate ?"}}));
  EXPECT_EQ(ReadPlates(Database()).plates.size(), 3u);
  Click(w.Button("Command6"));
  EXPECT_EQ(ColumnTexts(w, col::kCastNumber, 3), (std::vector<QString>{"K1", "K3", ""}));
  const PlateWalk left = ReadPlates(Database());
  ASSERT_EQ(left.plates.size(), 2u);
  EXPECT_EQ(left.plates[1].number, 3);
  EXPECT_FALSE(w.Button("Command6")->isEnabled()) << "no row selected after the new listing";

  // Exit keeps the window's place for the next time.
  Click(w.Button("Command1"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(GetUserSetting(ws, "PDDisplay", "Top").empty());
}

TEST_F(PlateWindowTest, GarbageRegisterIsReportedNotReplaced) {
  const std::string garbage = "this is no register\r\n" + std::string(3000, '*');
  folder.Write("PLATE.MDB", garbage);
  PlateWindow& w = Open();
  ASSERT_EQ(platform.asked.size(), 1u);
  EXPECT_EQ(platform.asked[0].first, "Error! ");
  EXPECT_NE(platform.asked[0].second.find("is not a plate database; it was left as it is."), std::string::npos);
  EXPECT_EQ(Cell(w, 0, col::kCastNumber), "");
  AddPlate(w, "X", "2000", "1000", "10", "S275;7.85");
  EXPECT_TRUE(w.AddWindow().isVisible()) << "the entries stay for another try";
  EXPECT_EQ(nvx::test::ReadFileBytes(Database()), garbage);
}

TEST_F(PlateWindowTest, DecliningANewRegisterClosesTheWindow) {
  platform.answers = {Answer::No};
  PlateWindow& w = Open();
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(fs::exists(Database()));
}

}  // namespace
}  // namespace nvx::ui
