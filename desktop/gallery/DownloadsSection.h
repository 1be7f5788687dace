#pragma once
// The download list of the desktop gallery: a row in every status (live cells filled for the
// running ones) with a waiting and a paused row selected, so that the tool buttons show both
// their enabled and disabled looks.

class QWidget;

namespace DesktopGalleryDownloads {
// Needs a download manager (made here when none exists).
QWidget *DownloadList();
}  // namespace DesktopGalleryDownloads
