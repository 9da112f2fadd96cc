// Icons of the small toolbars, painted at any resolution so they stay crisp on every screen.
#pragma once

#include <QIcon>

namespace nvx::ui {

enum class ToolIcon {
  ArcOver180,     // toggles: the checked state shows the second picture
  SnapToMidpoint,
  TrimDouble,
  AutoTrim,
  CopyMode,
  BranchMode,
  TrimExtend,     // buttons
  Sliders,
  ZoomWindow,
  ZoomLast,
  PanReset,       // the corner of the pan sliders
  ArrowUp,        // the view panel's spin buttons
  ArrowDown,
  ArrowLeft,
  ArrowRight,
};

QIcon MakeToolIcon(ToolIcon icon);

}  // namespace nvx::ui
