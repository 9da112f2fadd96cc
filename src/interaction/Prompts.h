// The message-bar prompt of the command in progress.
#pragma once

#include <string>

namespace nvx {

struct Workspace;

// Keeps `text` as the command's prompt and shows it in the message bar.
void ShowPrompt(Workspace& ws, const std::string& text);
// The same with a numbered text of the message table.
void ShowPromptText(Workspace& ws, int number);

}  // namespace nvx
