#pragma once
// How the desktop's recording-player action on a recording shortcut reaches the recording player
// above it: the player app installs its shortcut entry at start-up (apps/AppRegistrar), which
// tests the play privilege before any window opens. Without an installed entry the desktop opens
// the player's app window directly. GUI thread only.

#include <functional>

class QWidget;

namespace Json {
class Value;
}

class RecPlayerShortcutOpener
{
public:
    using Opener = std::function<void(QWidget *parent, const Json::Value &params)>;

    // An empty function removes the entry.
    static void Install(Opener opener);
    // False when no entry is installed.
    static bool Open(QWidget *parent, const Json::Value &params);
};
