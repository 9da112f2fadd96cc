// The "Auto Layout" window: its two files, the plate fields, the preview, Process and the counts.
#pragma once

#include <QDialog>

#include <array>
#include <memory>
#include <string>

#include "display/LayoutPreview.h"
#include "layout/LayoutHost.h"
#include "layout/LayoutRun.h"
#include "layout/LayoutSettings.h"

class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace nvx {
struct Workspace;
}  // namespace nvx

namespace nvx::ui {

class LayoutCanvas;

// The plate fields in their order on the window (txtTool 0 to 6).
namespace layout_field {
inline constexpr int kProgramNumber = 0;
inline constexpr int kPlateLength = 1;
inline constexpr int kPlateWidth = 2;
inline constexpr int kXScrap = 3;
inline constexpr int kYScrap = 4;
inline constexpr int kXOffset = 5;
inline constexpr int kYOffset = 6;
inline constexpr int kCount = 7;
}  // namespace layout_field

// Made once and hidden between uses. A run happens inside Process: it waits for the counts in
// a local event loop and lets events run between copies, so Escape and Close reach it.
class LayoutWindow : public QDialog, public LayoutHost {
  Q_OBJECT

 public:
  LayoutWindow(Workspace& ws, QWidget* parent = nullptr);
  ~LayoutWindow() override;

  // Shows the window (modal) with `toolpathFile` as its input when one is given.
  void Open(const std::string& toolpathFile);
  // "Process": the files checked, the layout run, the preview of the input again unless the
  // run was accepted or aborted.
  void Process();

  QLineEdit* Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
  QLineEdit* CountX() const { return countX_; }
  QLineEdit* CountY() const { return countY_; }
  QPushButton* Button(const char* name) const;
  QWidget* CountFrame() const { return countFrame_; }
  QWidget* ButtonFrame() const { return buttonFrame_; }
  LayoutCanvas& Canvas() const { return *canvas_; }
  const LayoutPreview& Preview() const { return *preview_; }
  QString InputShown() const;
  QString OutputShown() const;
  QString SizeShown(bool y) const;
  QString RecordsShown() const;
  const LayoutResult& LastRun() const { return lastRun_; }

  // LayoutHost: the count frame and the preview canvas.
  std::optional<std::pair<std::string, std::string>> ConfirmCounts(int nx, int ny) override;
  double Evaluate(const std::string& text) override;
  void ShowRecordsRead(long long count) override;
  void PreviewClear() override;
  void PreviewFit(double x1, double x2, double y1, double y2) override;
  void PreviewRapid(double x, double y, double z, int colour) override;
  void PreviewLine(double x1, double y1, double x2, double y2, double z1, double z2, int colour) override;
  void PreviewArc(double cx, double cy, double z, double from, double to, double radius, int colour) override;
  void PreviewAxes() override;
  void ResetPreviewExtents() override;
  ViewExtents PreviewExtents() const override;

 signals:
  // A layout was accepted: the toolpath file changed.
  void Accepted();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildFiles();
  QWidget* BuildFields();
  QWidget* BuildInformation();
  QWidget* BuildButtons();
  QWidget* BuildCounts();
  void ShowFiles();
  void ShowContinued();
  LayoutFields ReadFields() const;
  void RebuildPreview();
  void ChangeInput();
  void ChangeOutput();
  void CloseWindow();
  void EndCountWait(bool ok);

  Workspace& ws_;
  LayoutCanvas* canvas_ = nullptr;
  std::unique_ptr<LayoutPreview> preview_;
  QLabel* outFile_ = nullptr;
  QLabel* inFile_ = nullptr;
  std::array<QLabel*, layout_field::kCount> labels_{};
  std::array<QLineEdit*, layout_field::kCount> fields_{};
  QLabel* records_ = nullptr;  // Label1
  QLabel* output_ = nullptr;   // Label2, never filled
  QLabel* maxX_ = nullptr;
  QLabel* maxY_ = nullptr;
  QWidget* buttonFrame_ = nullptr;
  QWidget* countFrame_ = nullptr;
  QLineEdit* countX_ = nullptr;
  QLineEdit* countY_ = nullptr;
  QEventLoop* countWait_ = nullptr;  // while the counts are shown
  bool countsConfirmed_ = false;
  bool running_ = false;  // a run or a preview is under way: events run inside it
  LayoutResult lastRun_;
};

// Auto Layout from the ToolPath window: makes the window on first use (a child of
// `mainWindow`) and opens it with `toolpathFile`.
void OpenLayoutWindow(Workspace& ws, QWidget* mainWindow, const std::string& toolpathFile);

}  // namespace nvx::ui
