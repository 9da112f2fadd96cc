/*
 * Looks up a geometry error's explaining text by its code, and shows it in a warning box after
 * clearing the status text and beeping.
 */
#include "geometry/GeometryError.h"

#include "core/MessageTable.h"
#include "core/Platform.h"
#include "core/Workspace.h"

namespace nvx {

const std::string& GeometryErrorText(const MessageTable& messages, GeometryError error) {
  return messages(MessageNumber(error));
}

void ShowGeometryError(Workspace& ws, GeometryError error) {
  ws.platform.SetStatusText("");
  WarningBeep(ws);
  ws.platform.Tell(ws.Text(kGeometryErrorTitleText), GeometryErrorText(ws.messages, error), Icon::Warning);
}

}  // namespace nvx
