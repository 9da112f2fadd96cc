// The Browse window: the geometry files of a folder as thumbnails, twelve at a time.
#include "ui/BrowseWindow.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>

#include "core/Paths.h"
#include "core/Workspace.h"
#include "display/SurfaceSet.h"
#include "files/GeometryFileReader.h"
#include "ui/ImageSurface.h"
#include "ui/Latin1.h"

namespace nvx::ui {

namespace {

// Keys passed to ws_.Text for the window caption, the four buttons and the four context-menu
// entries; the words shown come from that lookup.
constexpr int kCaptionText = 405;  // "Browse"
constexpr int kNextText = 406;
constexpr int kChangeDirText = 407;
constexpr int kOpenText = 408;
constexpr int kCancelText = 409;
constexpr int kSortItem = 980;
constexpr int kOpenItem = 986;
constexpr int kDeleteItem = 987;
constexpr int kCancelItem = 988;

// Takes the screen of `widget`, or the primary screen when `widget` is null, and falls back to a
// ratio of 1 when there is no screen at all, so a canvas can still be made.
qreal ScreenRatio(const QWidget* widget) {
  const QScreen* screen = widget ? widget->screen() : QApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1;
}

}  // namespace

// A preview picture with its caption panel; clicks anywhere on it reach the window.
class BrowseThumb : public QWidget {
 public:
  // A fixed-size boxed picture sits over a centred caption made by BrowseCaption from the file
  // name. The caption starts raised, and its text can't be selected, so it takes no part in
  // choosing.
  BrowseThumb(const std::string& file, QWidget* parent) : QWidget(parent), file_(file) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    picture_ = new QLabel(this);
    picture_->setFixedSize(kPreviewWidth, kPreviewHeight);
    picture_->setFrameStyle(QFrame::Box | QFrame::Plain);
    caption_ = new QLabel(FromBytes(BrowseCaption(file)), this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFixedWidth(kPreviewWidth);
    caption_->setObjectName("Caption");
    caption_->setTextInteractionFlags(Qt::NoTextInteraction);
    SetSunken(false);
    layout->addWidget(picture_);
    layout->addWidget(caption_);
  }

  const std::string& file() const { return file_; }
  void SetPicture(const QPixmap& pixmap) { picture_->setPixmap(pixmap); }
  // A sunken caption marks the chosen thumbnail. Sunken() reads the shadow back, and Choose keeps
  // at most one caption sunken.
  void SetSunken(bool sunken) { caption_->setFrameStyle(QFrame::Panel | (sunken ? QFrame::Sunken : QFrame::Raised)); }
  bool Sunken() const { return caption_->frameShadow() == QFrame::Sunken; }

  // Set by ShowFiles. Each one is checked before it is called, so an unset callback just drops the
  // event.
  std::function<void()> clicked, doubleClicked;
  std::function<void(QPoint)> rightReleased;

 protected:
  // A double click arrives after its press, so `clicked` runs before `doubleClicked` and the
  // thumbnail is chosen either way. A right click acts on release, at the global position the
  // context menu needs.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && clicked) clicked();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && doubleClicked) doubleClicked();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton && rightReleased) rightReleased(event->globalPosition().toPoint());
  }

 private:
  std::string file_;
  QLabel* picture_;
  QLabel* caption_;
};

// The path is turned into a QString by QFile::decodeName. `failure` is written only when saving
// fails and is left as it was on success.
bool SavePreviewPng(const QImage& image, const std::string& path, std::string& failure) {
  if (image.save(QFile::decodeName(path.c_str()), "PNG")) return true;
  failure = "Cannot write " + path;
  return false;
}

// Puts a preview-sized ImageSurface into the preview viewport slot and keeps the surface that was
// there for the destructor. `save_` writes this canvas. The grid's minimum size allows 8 pixels
// per column and 40 per row beyond each preview, plus 12. Rows are counted with integer division,
// so a page size that isn't a multiple of the column count loses its partial row from that height.
BrowseWindow::BrowseWindow(Workspace& ws, SurfaceSet& surfaces, QWidget* parent)
    : QDialog(parent), ws_(ws), surfaces_(surfaces) {
  setObjectName("frmBrowse");
  canvas_ = std::make_unique<ImageSurface>(QSize(kPreviewWidth, kPreviewHeight), ScreenRatio(parent));
  previousCanvas_ = surfaces_[kPreviewViewport];
  surfaces_.Attach(kPreviewViewport, canvas_.get());
  save_ = [this](const std::string& path, std::string& failure) { return SavePreviewPng(canvas_->image(), path, failure); };

  auto* outer = new QVBoxLayout(this);
  grid_ = new QWidget(this);
  auto* gridLayout = new QGridLayout(grid_);
  gridLayout->setHorizontalSpacing(8);
  gridLayout->setVerticalSpacing(10);
  gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const int rows = kBrowsePageSize / kBrowseColumns;
  grid_->setMinimumSize(kBrowseColumns * (kPreviewWidth + 8) + 12, rows * (kPreviewHeight + 40) + 12);
  outer->addWidget(grid_);

  auto* buttons = new QHBoxLayout;
  // Auto-default is off, so Enter doesn't press one of these buttons.
  auto button = [&](int text, const char* name) {
    auto* b = new QPushButton(FromBytes(ws_.Text(text)), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  next_ = button(kNextText, "Next");
  QPushButton* changeDir = button(kChangeDirText, "ChangeDir");
  buttons->addStretch();
  open_ = button(kOpenText, "Open");
  QPushButton* cancel = button(kCancelText, "Cancel");
  outer->addLayout(buttons);
  connect(next_, &QPushButton::clicked, this, [this] { ShowFiles(); });
  connect(changeDir, &QPushButton::clicked, this, [this] { ChangeFolder(); });
  connect(open_, &QPushButton::clicked, this, [this] { OpenChoice(); });
  connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });

  menu_ = new QMenu(this);
  sortAction_ = menu_->addAction(FromBytes(ws_.Text(kSortItem)));
  sortAction_->setCheckable(true);
  connect(sortAction_, &QAction::triggered, this, [this] { ToggleSort(); });
  connect(menu_->addAction(FromBytes(ws_.Text(kOpenItem))), &QAction::triggered, this, [this] { OpenChoice(); });
  connect(menu_->addAction(FromBytes(ws_.Text(kDeleteItem))), &QAction::triggered, this, [this] { DeleteChoice(); });
  connect(menu_->addAction(FromBytes(ws_.Text(kCancelItem))), &QAction::triggered, this, [this] { Cancel(); });
}

// Puts back the earlier surface, so the slot never points at the canvas that is destroyed with
// this window.
BrowseWindow::~BrowseWindow() { surfaces_.Attach(kPreviewViewport, previousCanvas_); }

// ShowFiles handles events while it builds the page, so a double click or Esc can end the dialog
// inside OpenFolder; finished_ then skips exec().
void BrowseWindow::Run() {
  setModal(true);
  OpenFolder();
  if (!finished_) exec();
}

void BrowseWindow::UpdateCaption() {
  setWindowTitle(FromBytes(ws_.Text(kCaptionText) + " - [" + ws_.CurrentFolder + "]"));
}

// Open stays off until a thumbnail is chosen. The folder is tidied before FillLists, so the lists
// see it after orphan previews are deleted and files renamed.
void BrowseWindow::OpenFolder() {
  UpdateCaption();
  ws_.AbortFlag = 0;
  ws_.BrowseChoice.clear();
  open_->setEnabled(false);
  DeleteOrphanPreviews(ws_.CurrentFolder);
  RenameGeoFiles(ws_.CurrentFolder);
  sortAction_->setChecked(ws_.options.BrowseSorted > 0);
  FillLists();
  ShowFiles();
}

// byName_ gets the listing made with `true`, byDirectory_ the one made with `false`. Both are read
// again whenever the folder's contents change.
void BrowseWindow::FillLists() {
  byName_.Fill(ListGeometryFiles(ws_.CurrentFolder, true));
  byDirectory_.Fill(ListGeometryFiles(ws_.CurrentFolder, false));
}

// The format comes from the file's content, not its name. A missing or unreadable preview gives a
// null pixmap, which tells ShowFiles to make one. A preview saved twice kPreviewWidth wide gets a
// ratio of 2 and is drawn at kPreviewWidth logical pixels.
QPixmap BrowseWindow::PreviewOf(const std::string& file) {
  QImageReader reader(QFile::decodeName(PreviewPathFor(ws_.CurrentFolder, file).c_str()));
  reader.setDecideFormatFromContent(true);
  QImage image = reader.read();
  if (image.isNull()) return {};
  // Saved at the device pixel ratio of the screen it was made on: shown at the logical size.
  image.setDevicePixelRatio(static_cast<qreal>(image.width()) / kPreviewWidth);
  return QPixmap::fromImage(image);
}

// processEvents in the loop can call this again (Next, sorting, deleting); showing_ drops those
// calls. chosen_ is cleared with the old thumbnails so it never points at a deleted one. The loop
// stops early when Esc sets AbortFlag or the dialog has finished.
void BrowseWindow::ShowFiles() {
  if (showing_) return;
  showing_ = true;
  setProperty("pageComplete", false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ws_.AbortFlag = 0;
  qDeleteAll(thumbs_);
  thumbs_.clear();
  chosen_ = nullptr;
  auto* layout = static_cast<QGridLayout*>(grid_->layout());
  const std::vector<std::string> page = ListInUse().NextPage();
  for (std::size_t i = 0; i < page.size() && ws_.AbortFlag == 0 && !finished_; ++i) {
    auto* thumb = new BrowseThumb(page[i], grid_);
    thumb->setObjectName(QString("Thumbnail%1").arg(i));
    thumb->clicked = [this, thumb] { Choose(thumb); };
    // AbortFlag is cleared so that done() keeps the choice.
    thumb->doubleClicked = [this, thumb] {
      Choose(thumb);
      ws_.AbortFlag = 0;
      ws_.views.BrowseBase = 0;
      accept();
    };
    thumb->rightReleased = [this, thumb](QPoint at) { ContextMenu(thumb, at); };
    // Fills the grid row by row: index i goes to row i / kBrowseColumns, column i %
    // kBrowseColumns.
    const int column = static_cast<int>(i) % kBrowseColumns;
    const int row = static_cast<int>(i) / kBrowseColumns;
    layout->addWidget(thumb, row, column);
    thumbs_.push_back(thumb);
    // With no saved preview, one is made and read again. If that fails too, the thumbnail shows an
    // empty picture.
    QPixmap picture = PreviewOf(page[i]);
    if (picture.isNull()) {
      MakePreview(ws_, surfaces_, ws_.CurrentFolder, page[i], ReadGeometryFile, save_);
      picture = PreviewOf(page[i]);
    }
    thumb->SetPicture(picture);
    thumb->show();
    // The window appears with its first thumbnail, and each later one shows as soon as it is made.
    if (!isVisible()) show();
    QApplication::processEvents();
  }
  next_->setEnabled(ListInUse().NextEnabled());
  QApplication::restoreOverrideCursor();
  showing_ = false;
  setProperty("pageComplete", true);
}

// ws_.BrowseChoice holds the chosen file name, and browseFiles reports success by it being
// non-empty.
void BrowseWindow::Choose(BrowseThumb* thumb) {
  if (chosen_) chosen_->SetSunken(false);
  chosen_ = thumb;
  thumb->SetSunken(true);
  ws_.BrowseChoice = thumb->file();
  open_->setEnabled(true);
}

// Choosing first means the menu's Open and Delete act on the thumbnail that was right-clicked.
void BrowseWindow::ContextMenu(BrowseThumb* thumb, QPoint globalAt) {
  Choose(thumb);
  menu_->popup(globalAt);
}

void BrowseWindow::OpenChoice() {
  ws_.AbortFlag = 0;
  accept();
}

void BrowseWindow::Cancel() {
  ws_.AbortFlag = 1;
  ws_.BrowseChoice.clear();
  reject();
}

// The action's check has already flipped, so ListInUse() now names the other list. That list is
// filled again from its own files before a page of it is shown.
void BrowseWindow::ToggleSort() {
  ListInUse().Fill(ListInUse().Files());
  ShowFiles();
}

// Both lists are read again because the deleted file has left the folder.
void BrowseWindow::DeleteChoice() {
  if (ws_.BrowseChoice.empty()) return;
  DeleteBrowsedFile(ws_, ws_.CurrentFolder, ws_.BrowseChoice);
  ws_.BrowseChoice.clear();
  open_->setEnabled(false);
  FillLists();
  ShowFiles();
}

// An empty result means the folder dialog was cancelled. The new folder gets a trailing separator
// so it compares like ws_.CurrentFolder, and the same folder again causes no reload.
void BrowseWindow::ChangeFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, "Directory", FromBytes(ws_.CurrentFolder));
  if (chosen.isEmpty()) return;
  const std::string folder = WithTrailingSeparator(std::filesystem::path(QFile::encodeName(chosen).toStdString()));
  if (folder == ws_.CurrentFolder) return;
  ws_.CurrentFolder = folder;
  OpenFolder();
}

void BrowseWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(event);
    return;
  }
  // While a page is being made Esc only ends it; otherwise it also closes the window.
  ws_.AbortFlag = 1;
  if (!showing_) Cancel();
}

// Every way of closing ends here. finished_ stops the ShowFiles loop, and a set AbortFlag throws
// away any choice. The focus hook runs after the dialog is done.
void BrowseWindow::done(int result) {
  finished_ = true;
  if (ws_.AbortFlag != 0) ws_.BrowseChoice.clear();
  ws_.views.BrowseBase = 0;
  QDialog::done(result);
  if (ws_.views.hooks.focus) ws_.views.hooks.focus(0);
}

// browseFiles builds a fresh window on the stack for each call. writePreview swaps a temporary
// canvas into the preview slot and restores the old surface afterwards. `ws` and `surfaces` are
// captured by reference, so they must outlive the hooks.
void InstallBrowseHooks(Workspace& ws, SurfaceSet& surfaces, QWidget* parent) {
  ws.hooks.browseFiles = [&ws, &surfaces, parent] {
    BrowseWindow window(ws, surfaces, parent);
    window.Run();
    return !ws.BrowseChoice.empty();
  };
  ws.hooks.writePreview = [&ws, &surfaces, parent](const std::string& path) {
    ImageSurface canvas(QSize(kPreviewWidth, kPreviewHeight), ScreenRatio(parent));
    DrawingSurface* previous = surfaces[kPreviewViewport];
    surfaces.Attach(kPreviewViewport, &canvas);
    const std::filesystem::path file(path);
    WritePreviewImage(ws, surfaces, WithTrailingSeparator(file.parent_path()), file.filename().string(),
                      [&canvas](const std::string& target, std::string& failure) {
                        return SavePreviewPng(canvas.image(), target, failure);
                      });
    surfaces.Attach(kPreviewViewport, previous);
  };
}

}  // namespace nvx::ui
