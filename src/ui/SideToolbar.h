// The side panel with the toolbar of sibling programs: narrow until the pointer rests on it.
#pragma once

#include <QWidget>
#include <map>

class QTimer;
class QToolButton;

namespace nvx {
struct Workspace;
}

namespace nvx::ui {

// Lies over the right edge of its host (the drawing with its sliders) and follows the host's
// size. A strip 30 twips wide while closed: when the pointer moves over it, the panel opens
// after 333 ms to the toolbar's width plus 75 twips; a click on a button closes it again.
class SideToolbar : public QWidget {
  Q_OBJECT

 public:
  SideToolbar(const Workspace& ws, QWidget* host);

  // Shows only the buttons whose programs are installed (start-up does this once).
  void CheckPrograms();
  // Button 1 to 14; nullptr for the separators 6 and 11.
  QToolButton* Button(int index) const;
  QWidget& toolbar() const { return *toolbar_; }
  bool IsOpen() const { return open_; }
  bool WideningPending() const;
  // What the widening timer does when it fires.
  void Open();
  // Back to the narrow strip; a pending widening is dropped.
  void Collapse();

 signals:
  // A button was clicked; the panel closes once the click has been handled.
  void Clicked(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int Twips(double twips) const;
  void Place();
  void PointerOver();

  const Workspace& ws_;
  QWidget* host_;
  QWidget* toolbar_ = nullptr;
  QTimer* widening_ = nullptr;
  std::map<int, QToolButton*> buttons_;
  bool open_ = false;
};

}  // namespace nvx::ui
