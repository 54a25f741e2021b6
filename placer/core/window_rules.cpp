#include "window_rules.h"

#include "placement.h"

namespace fenstra {

bool LeaveAlone(const WindowFacts& w) {
  return w.desktop || IsShellWindowClass(w.className) || !w.visible || w.cloaked || w.hung;
}

}  // namespace fenstra
