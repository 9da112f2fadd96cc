// Pictures of the side toolbar's buttons, painted at any resolution.
#pragma once

#include <QIcon>

namespace nvx::ui {

// The picture of side toolbar button `index` (1 to 14); an empty icon for the separators.
QIcon MakeSiblingIcon(int index);

}  // namespace nvx::ui
