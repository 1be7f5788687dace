#pragma once
// Stand-in: drag helpers of the main-menu and shortcut layer, as far as the drag-and-drop manager
// needs them. Replaced by that layer's drag utilities. GUI thread only.

class QDropEvent;

namespace DragUtil {
// True when the drag comes from outside the program, carries URLs and its first URL is an
// existing local file.
bool IsDraggingExternFile(const QDropEvent *event);
}  // namespace DragUtil
