#pragma once
// The client user menu and the update dialogs of the desktop gallery: the menu without and with
// the new-version dot, the check-for-update dialog's four pages and the update wizard's pages
// (kind, folder, downloading, downloaded) and the About window, each drawn off screen and shown as a picture. No
// update service is asked and nothing is saved outside a temporary folder.

class QWidget;

namespace DesktopGalleryUpdate {
QWidget *UpdatePage(QWidget *parent);
}  // namespace DesktopGalleryUpdate
