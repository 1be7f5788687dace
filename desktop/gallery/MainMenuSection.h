#pragma once
// Gallery samples of the main menu's parts: app icons in their states (plain, badge, warning,
// dimmed, hidden during a drag), captions of each wrapping kind, framed and unframed custom
// images at pixel ratios 1 and 2, and the client settings dialog (one tab chosen).

class QWidget;

namespace DesktopGalleryMainMenu {
QWidget *IconsAndCaptions(QWidget *parent);
// The client settings dialog on the given tab (0 to 3), shown.
QWidget *SettingsDialog(int tab);
}  // namespace DesktopGalleryMainMenu
