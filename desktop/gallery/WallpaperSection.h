#pragma once
// The wallpaper chooser in the desktop gallery: the image grid's cells in their states (plain,
// caption only, hovered, selected, elided caption, blank) drawn by its delegate, and the chooser
// window on one of its pages (uploaded images, built-in wallpapers, folder images, or video
// mode) with made-up thumbnails. No server is asked: the pages' grids are filled directly.

class QWidget;
class QString;

namespace DesktopGalleryWallpaper {
QWidget *GridCells(QWidget *parent);
// page: "my", "default", "folder" or "video". The window is shown; the caller deletes it.
QWidget *Chooser(const QString &page);
}  // namespace DesktopGalleryWallpaper
