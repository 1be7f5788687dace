#pragma once
// Stand-in for the client-tool and mobile-app download windows: until they exist the window
// tells the user in words that the download is not available. Replaced by the client-tool
// download windows of the application centre. GUI thread.

#include "apps/appcenter/AppCntrTag.h"

class QWidget;

namespace AppCntrDownloadWin {

// Whether the add-on has a download window (the client tools and mobile apps, 18 to 25).
bool HasDownload(APPLICATION app);
// Answers the Download operation of app over window; other add-ons do nothing.
void Open(QWidget *window, APPLICATION app);

}  // namespace AppCntrDownloadWin
