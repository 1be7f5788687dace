#pragma once
// How the recording lists reach the recording player without depending on it: the player app
// installs its opening function at start-up (apps/AppRegistrar), and the lists call
// OpenPlayerWin with the selection of their list. The player tests the play privilege, copies
// the rows into its playlist and plays; without an installed opener nothing opens (logged).
// PlayBookmark then jumps the opened player to a bookmark of the playing recording, given by its
// place in the recording's bookmark list, once playback runs.
// GUI thread only.

#include <QString>

#include <functional>

class BorvAppWindow;
class QItemSelectionModel;
class QWidget;

class RecPlayerOpener
{
public:
    using Opener = std::function<BorvAppWindow *(QWidget *parent, QWidget *msgParent,
                                                 const QItemSelectionModel *selection, bool showPlaylist,
                                                 bool withBookmarks, const QString &title)>;
    using BookmarkJump = std::function<void(BorvAppWindow *player, int listIndex)>;

    // An empty function removes the opener.
    static void Install(Opener opener);
    static bool IsInstalled();
    // The player window, or null (refused privilege, no window, no opener).
    static BorvAppWindow *OpenPlayerWin(QWidget *parent, QWidget *msgParent, const QItemSelectionModel *selection,
                                        bool showPlaylist, bool withBookmarks, const QString &title);
    static void InstallBookmarkJump(BookmarkJump jump);
    // Nothing without an installed jump or a player.
    static void PlayBookmark(BorvAppWindow *player, int listIndex);
};
