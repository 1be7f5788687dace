/*
 * Opens recording player windows, either for rows chosen in a list or for a shortcut's parameters.
 * Both ways test the play privilege first and then get their window from CreatePlayer, which
 * creates and shows it. Only afterwards is the content handed over, so a failed creation leaves
 * nothing to undo. The list way first asks FindPlayerOf whether a single chosen clip is already
 * current in an open player. No state is kept between calls; the open players are looked up
 * through the window manager.
 */
#include "apps/recording_player/RecPlayerWindowLauncher.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QSet>
#include <QStandardItemModel>

#include "apps/recording/RecUtils.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/Privilege.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace RecPlayerWindowLauncherFile {

constexpr int kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;
constexpr int kOperPlayArchived = Privilege::PRIV_OPER_PLAY_ARCHIVE_RECORDING;

}  // namespace RecPlayerWindowLauncherFile
using namespace RecPlayerWindowLauncherFile;

// Returns the player brought forward or created, or null when there is no model, the privilege is
// denied or no window was made. The privilege test comes before the search for an open player, so
// a denied user does not bring one forward either.
RecordingPlayerWidget *RecPlayerWindowLauncher::OpenPlayerWin(QWidget *parent, QWidget *msgParent,
                                                      const QItemSelectionModel *selection, bool showPlaylist,
                                                      bool withBookmarks, const QString &title)
{
    const QAbstractItemModel *model = selection ? selection->model() : nullptr;
    if (!model) {
        return nullptr;
    }
    // The first row decides for the whole list, whichever rows are selected. An empty list, or an
    // id that reads as 0, counts as not archived.
    const bool archived = model->rowCount() > 0 && model->index(0, 0).data(REC_ROLE_ARCH_ID).toInt() >= 1;
    if (!PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(archived ? kOperPlayArchived : kOperPlay))) {
        BorvMsgWidget::ShowMsgBox(msgParent ? msgParent : parent,
                                  StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return nullptr;
    }
    // The selection gives an index for each selected cell, so the set reduces them to rows: one
    // row with five selected columns counts as 1, not 5.
    QSet<int> rows;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        rows.insert(index.row());
    }
    const int selected = rows.size();
    // Play on a clip that a player shows already brings that player forward: a second click
    // opens no second player of the same recording.
    if (selected == 1 && !showPlaylist) {
        // Column 0 is used because FindPlayerOf also reads the playlist's id from column 0,
        // whichever column was selected.
        const QModelIndex chosen = model->index(*rows.begin(), 0);
        if (RecordingPlayerWidget *open = FindPlayerOf(chosen)) {
            if (WindowMgrIf *windows = WindowMgrIf::GetInstance()) {
                windows->ShowApp(open);
            }
            // The open player is returned as it is: title, header and playlist of this request are
            // not applied to it.
            return open;
        }
    }
    RecordingPlayerWidget *player = CreatePlayer(parent);
    if (!player) {
        return nullptr;
    }
    if (!title.isEmpty()) {
        player->SetTitle(title);
    }
    player->InitExpandPanel(withBookmarks);
    player->SetPlaylistModel(selection);
    // Rows are deletable only when two or more were chosen; with none or one selected this passes
    // false.
    player->SetPlayListItemDeletable(selected > 1);
    if (selected > 1 || showPlaylist) {
        player->ShowPlaylist();
    }
    return player;
}

void RecPlayerWindowLauncher::OpenShortcutRecPlayer(QWidget *parent, const Json::Value &params)
{
    if (!PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(kOperPlay))) {
        // The message goes over the main dialog when there is one, else over the parent. The cast
        // gives both branches of the conditional the same pointer type.
        QWidget *over = MainDialogBase::GetInstance() ? static_cast<QWidget *>(MainDialogBase::GetInstance()) : parent;
        BorvMsgWidget::ShowMsgBox(over, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (RecordingPlayerWidget *player = CreatePlayer(parent)) {
        player->LoadShorcuttRecInfo(params);
    }
}

// Matches on each player's current row only: a clip that merely stands elsewhere in a player's
// playlist is not found. Returns null when the index is invalid or no player matches.
RecordingPlayerWidget *RecPlayerWindowLauncher::FindPlayerOf(const QModelIndex &index)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows || !index.isValid()) {
        return nullptr;
    }
    const QString wanted = RecUtils::GetRecUniqueId(index);
    for (BorvAppWindow *app : windows->RetrieveAppListByType(APP_RECORDING_PLAYER, 0)) {
        auto *player = qobject_cast<RecordingPlayerWidget *>(app);
        const QStandardItemModel *playlist = player ? player->GetPlaylistModel() : nullptr;
        // A row of -1 stands for a window that is not a recording player. The range test below
        // also skips a player with no current row, and must come before the id is read.
        const int row = player ? player->GetCurRow() : -1;
        if (playlist && row >= 0 && row < playlist->rowCount() &&
            RecUtils::GetRecUniqueId(playlist->index(row, 0)) == wanted) {
            return player;
        }
    }
    return nullptr;
}

// Returns the window already shown, or null when there is no window manager or no player came
// back. Callers fill the player after this.
RecordingPlayerWidget *RecPlayerWindowLauncher::CreatePlayer(QWidget *parent)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    // The pointer's screen wins; the asking app's screen is used only when that one is unknown.
    // With neither, a null screen is passed on to CreateApp.
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    BorvAppWindow *anchorApp = parent ? GetAppWindow(parent) : nullptr;
    if (!screen && anchorApp) {
        screen = anchorApp->GetScreen();
    }
    BorvBaseWindow *created = windows->CreateApp(screen, APP_RECORDING_PLAYER, 0, parent);
    auto *player = qobject_cast<RecordingPlayerWidget *>(created);
    // The cast gives null both for a failed creation and for a window of another type, so one test
    // covers both.
    if (!player) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "No recording player window was created");
        return nullptr;
    }
    const BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    // Modal display needs the standalone mode and an asking app window to be modal over; if either
    // is lacking, the window manager shows the player as usual.
    if (global && global->IsStandaloneAppMode() && anchorApp) {
        player->ShowAsModalWindow(anchorApp);
    } else {
        windows->ShowApp(player);
    }
    return player;
}
