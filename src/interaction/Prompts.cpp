#include "interaction/Prompts.h"

#include "core/Workspace.h"

namespace nvx {

void ShowPrompt(Workspace& ws, const std::string& text) {
  ws.command.prompt = text;
  ws.platform.SetStatusText(text);  // the message bar adds the blank
}

void ShowPromptText(Workspace& ws, int number) { ShowPrompt(ws, ws.Text(number)); }

}  // namespace nvx
