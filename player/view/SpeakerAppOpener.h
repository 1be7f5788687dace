#pragma once
// How a live view cell that shows an IP speaker or a speaker group reaches the IP speaker app
// above it: the app installs its entry at start-up (apps/AppRegistrar), which opens or brings
// forward the app on the cell's speaker or group. Without an installed entry the cell opens the
// app's window as it is. GUI thread only.

#include <functional>

class QWidget;
struct sMediaInfo;

class SpeakerAppOpener
{
public:
    using Opener = std::function<void(QWidget *caller, const sMediaInfo &media)>;

    // An empty function removes the entry.
    static void Install(Opener opener);
    // False when no entry is installed.
    static bool Open(QWidget *caller, const sMediaInfo &media);
};
