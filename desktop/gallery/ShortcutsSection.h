#pragma once
// Gallery samples of the desktop's shortcut widgets: group icons (one, four and five members, a
// summed badge, a warning, a hover slice), the group strip (with members, renamed, scrolled),
// the drag label (valid and invalid) and the drag icon (plain, add, ban; run the gallery at
// QT_SCALE_FACTOR=2 for the second pixel ratio), and the search panel (searching, no match, a
// hovered result).

class QWidget;
class ScreenBase;

namespace DesktopGalleryShortcuts {
QWidget *ShortcutsPage(ScreenBase *screen);
}  // namespace DesktopGalleryShortcuts
