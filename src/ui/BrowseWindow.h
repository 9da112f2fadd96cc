// The Browse window: the geometry files of a folder as thumbnails, twelve at a time.
#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "display/BrowseList.h"
#include "display/PreviewImage.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace nvx {
struct Workspace;
class SurfaceSet;
class DrawingSurface;
}  // namespace nvx

namespace nvx::ui {

class ImageSurface;
class BrowseThumb;

class BrowseWindow : public QDialog {
 public:
  BrowseWindow(Workspace& ws, SurfaceSet& surfaces, QWidget* parent = nullptr);
  ~BrowseWindow() override;

  // Tidies the folder, lists its files and shows the first page; then waits for a choice.
  void Run();
  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenFolder();
  void FillLists();
  BrowseList& ListInUse() { return sortAction_->isChecked() ? byName_ : byDirectory_; }
  void ShowFiles();
  QPixmap PreviewOf(const std::string& file);
  void Choose(BrowseThumb* thumb);
  void ContextMenu(BrowseThumb* thumb, QPoint globalAt);
  void OpenChoice();
  void Cancel();
  void ToggleSort();
  void DeleteChoice();
  void ChangeFolder();
  void UpdateCaption();

  Workspace& ws_;
  SurfaceSet& surfaces_;
  std::unique_ptr<ImageSurface> canvas_;
  DrawingSurface* previousCanvas_ = nullptr;
  SavePreviewImage save_;
  BrowseList byName_, byDirectory_;
  std::vector<BrowseThumb*> thumbs_;
  BrowseThumb* chosen_ = nullptr;
  QWidget* grid_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* open_ = nullptr;
  QMenu* menu_ = nullptr;
  QAction* sortAction_ = nullptr;
  bool showing_ = false;
  bool finished_ = false;
};

// Sets ws.hooks.browseFiles (the window above, modal over `parent`) and ws.hooks.writePreview
// (the preview image of a file just saved) for a main window whose surfaces are `surfaces`.
void InstallBrowseHooks(Workspace& ws, SurfaceSet& surfaces, QWidget* parent);

// Saves a preview canvas image as PNG data under the preview name.
bool SavePreviewPng(const QImage& image, const std::string& path, std::string& failure);

}  // namespace nvx::ui
