#pragma once
// Opens the download window of an entry that runs outside the server (18 to 25): the executable
// window of a desktop program with its hint, picture and buttons, the barcode-reader window, or
// the QR-code window of a mobile app, modal over the application-centre window. The records'
// server is the application centre's. Other entries open nothing. GUI thread.

#include "apps/appcenter/AppCntrDownloadInfo.h"

class BorvBaseWindow;
class QWidget;

namespace AppCntrDownloadWin {

// Whether the entry has a download window.
bool HasDownload(APPLICATION app);
// The download window of the entry, not shown; null for an entry without one.
BorvBaseWindow *Create(APPLICATION app, int crvId);
// Create, then shown modal over window.
void Open(QWidget *window, APPLICATION app, int crvId);

}  // namespace AppCntrDownloadWin
