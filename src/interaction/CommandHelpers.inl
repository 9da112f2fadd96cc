// Template part of CommandHelpers.h.
#pragma once

#include "core/Workspace.h"

namespace nvx {

template <typename Make>
void WithOneFit(Workspace& ws, Make make) {
  const bool autoFit = ws.menus.Checked("mnuWAutoFit");
  ws.menus.SetChecked("mnuWAutoFit", false);
  make();
  ws.menus.SetChecked("mnuWAutoFit", autoFit);
  if (autoFit && ws.hooks.fitView) ws.hooks.fitView();
}

}  // namespace nvx
