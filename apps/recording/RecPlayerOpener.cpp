#include "apps/recording/RecPlayerOpener.h"

#include "core/JournalDefs.h"
#include "core/JournalSender.h"

namespace RecPlayerOpenerFile {

RecPlayerOpener::Opener &Installed()
{
    static RecPlayerOpener::Opener opener;
    return opener;
}

RecPlayerOpener::BookmarkJump &Jump()
{
    static RecPlayerOpener::BookmarkJump jump;
    return jump;
}

}  // namespace RecPlayerOpenerFile
using namespace RecPlayerOpenerFile;

void RecPlayerOpener::Install(Opener opener)
{
    Installed() = std::move(opener);
}

bool RecPlayerOpener::IsInstalled()
{
    return static_cast<bool>(Installed());
}

BorvAppWindow *RecPlayerOpener::OpenPlayerWin(QWidget *parent, QWidget *msgParent,
                                              const QItemSelectionModel *selection, bool showPlaylist,
                                              bool withBookmarks, const QString &title)
{
    if (!Installed()) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "No recording player to open");
        return nullptr;
    }
    return Installed()(parent, msgParent, selection, showPlaylist, withBookmarks, title);
}

void RecPlayerOpener::InstallBookmarkJump(BookmarkJump jump)
{
    Jump() = std::move(jump);
}

void RecPlayerOpener::PlayBookmark(BorvAppWindow *player, int listIndex)
{
    if (player && Jump()) {
        Jump()(player, listIndex);
    }
}
