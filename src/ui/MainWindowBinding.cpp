// The main window's side of the command machine: its value dialog, calculator, popup,
// typed-input line, keys, bitmap and command channel.
#include "ui/MainWindow.h"

#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include "core/Workspace.h"
#include "interaction/CommandEngine.h"
#include "ui/CalculatorWindow.h"
#include "ui/CommandChannelServer.h"
#include "ui/DrawingArea.h"
#include "ui/Latin1.h"
#include "ui/MessageBar.h"
#include "ui/ValueDialogWindow.h"

namespace nvx::ui {

namespace {

constexpr int kEscapeText = 984;      // "&Escape"
constexpr int kContinueText = 985;    // "&Continue"
constexpr int kCalculatorText = 903;  // "&Calculator"

}  // namespace

void MainWindow::SetUpCommandBinding() {
  valueDialog_ = new ValueDialogWindow(*engine_, this);
  calculator_ = new CalculatorWindow(ws_, this);
  valueDialog_->calculatorFor = [this](QLineEdit* field) { calculator_->Present(field); };
  ws_.hooks.dialogChanged = [this] {
    valueDialog_->Follow();
    // A calculator working for a field of a dialog that went away has nothing left to fill.
    if (calculator_->isVisible() && calculator_->Target() != nullptr && !valueDialog_->isVisible()) calculator_->hide();
  };
  ws_.hooks.showCalculator = [this] {
    auto* field = qobject_cast<QLineEdit*>(valueDialog_->isVisible() ? valueDialog_->focusWidget() : nullptr);
    calculator_->Present(field);
  };
  ws_.hooks.inputChanged = [this] { ShowTypedInput(); };
  ws_.hooks.togglesChanged = [this] { RefreshFromModel(); };
  ws_.hooks.showPopup = [this] { ShowPopup(); };
  ws_.hooks.saveViewportImage = [this](const std::string& path) { return SaveViewportImage(path); };
  ws_.hooks.screenFonts = [] {
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families()) families.push_back(ToBytes(family));
    return families;
  };
  ws_.views.hooks.focus = [this](int) { drawingArea_->setFocus(Qt::OtherFocusReason); };

  popup_ = new QMenu(this);
  popup_->setObjectName("Popup");
  const std::pair<const char*, PopupChoice> entries[] = {{"PopupEscape", PopupChoice::Escape},
                                                         {"PopupContinue", PopupChoice::Continue},
                                                         {"PopupRedraw", PopupChoice::Redraw},
                                                         {"PopupCalculator", PopupChoice::Calculator}};
  for (const auto& [name, choice] : entries) {
    QAction* action = popup_->addAction(QString());
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, choice = choice] { Run([&] { engine_->Popup(choice); }); });
  }

  // A double click in the drawing enters the typed input, unless it answers a question with Yes.
  drawingArea_->doubleClicked = [this] {
    if (ws_.command.InputKind == input_kind::kNone || !messageBar_->InputShown()) return;
    const QString text = messageBar_->InputText();
    if (text.startsWith('Y', Qt::CaseInsensitive)) return;
    Run([&] { engine_->InputLineEnter(ToBytes(text)); });
  };
  drawingArea_->keyPressed = [this](int code, bool ctrl) { Run([&] { engine_->KeyPress(0, code, ctrl); }); };
  drawingArea_->keyReleased = [this](int code) { Run([&] { engine_->KeyUp(0, code); }); };
  // Esc cancels wherever the focus is in the window; the typed-input line takes its own Esc.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] { Run([&] { engine_->KeyPress(0, key::kEscape, false); }); });

  connect(messageBar_, &MessageBar::InputEntered, this,
          [this](const QString& text) { Run([&] { engine_->InputLineEnter(ToBytes(text)); }); });
  connect(messageBar_, &MessageBar::InputEscaped, this, [this] { Run([&] { engine_->InputLineEscape(); }); });
  connect(messageBar_, &MessageBar::Answered, this, [this](int answer) { ws_.command.yesNoAnswer = answer; });

  channel_ = new CommandChannelServer([this](const std::string& text) { OnChannelText(text); }, this);
  channel_->Listen(CommandChannelServer::DefaultName());
}

void MainWindow::ShowPopup() {
  const QStringList captions = {FromBytes(ws_.Text(kEscapeText)), FromBytes(ws_.Text(kContinueText)),
                                FromBytes(ws_.menus.Find("mnuWRedraw")->caption), FromBytes(ws_.Text(kCalculatorText))};
  const QList<QAction*> actions = popup_->actions();
  for (qsizetype i = 0; i < actions.size() && i < captions.size(); ++i) actions[i]->setText(captions[i]);
  popup_->popup(lastPress_);
}

void MainWindow::ShowTypedInput() {
  const bool hadFocus = messageBar_->inputLine().hasFocus();
  const TypedInput& input = ws_.command.input;
  messageBar_->ShowInput(FromBytes(input.label), FromBytes(input.line));
  // The line went away under the typing: the drawing takes the keys again.
  if (hadFocus && !messageBar_->InputShown()) drawingArea_->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::SaveViewportImage(const std::string& path) {
  ImageSurface& surface = drawingArea_->surface();
  surface.Present();
  return surface.image().save(QFile::decodeName(QByteArray::fromStdString(path)), "BMP");
}

void MainWindow::OnChannelText(const std::string& text) {
  bool end = false;
  Run([&] { end = engine_->ChannelText(text); });
  if (!end) return;
  // Closed once the channel's own handler has returned: closing may ask about the drawing.
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
    close();
  });
}

}  // namespace nvx::ui
