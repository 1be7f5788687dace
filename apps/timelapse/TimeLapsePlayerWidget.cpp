/*
 * Opens the recording player as a separate app window and loads a list selection into it.
 * OpenPlayerWin checks the play right before anything is created, lets CreatePlayer make and show
 * the window, and only then fills and adjusts the playlist. Both can return null, so a caller has
 * to test the result.
 */
#include "apps/timelapse/TimeLapsePlayerWidget.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QSet>

#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "widget/window/MainDialogBase.h"
#include "widget/interface/WindowMgrIf.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/label/BorvIconType.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

TimeLapsePlayerWidget::TimeLapsePlayerWidget(int serverId, ScreenBaseIf *screen)
    : RecordingPlayerWidget(APP_TIME_LAPSE_PLAYER, serverId, screen)
{
}

TimeLapsePlayerWidget *TimeLapsePlayerWidget::CreatePlayer(QWidget *parent)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    // Without a main window, or with no screen under the pointer, the app window around the parent
    // supplies the screen. If that fails too, the window manager is asked with a null screen.
    if (!screen && parent) {
        if (BorvAppWindow *app = GetAppWindow(parent)) {
            screen = app->GetScreen();
        }
    }
    auto *player = qobject_cast<TimeLapsePlayerWidget *>(windows->CreateApp(screen, APP_TIME_LAPSE_PLAYER, 0, parent));
    if (!player) {
        VTRY_LOG(LOG_CATEG_TIMELAPSE, LOG_LEVEL_NOTICE, "No time lapse player window was created");
        return nullptr;
    }
    player->Show(nullptr);
    return player;
}

TimeLapsePlayerWidget *TimeLapsePlayerWidget::OpenPlayerWin(QWidget *parent, QWidget *msgParent,
                                                            const QItemSelectionModel *selection)
{
    if (!PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(kOperPlay))) {
        BorvMsgWidget::ShowMsgBox(msgParent ? msgParent : parent,
                                  StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return nullptr;
    }
    // A selection can hold several indexes of one row, so the set counts distinct rows: indexes
    // (0,0), (0,1) and (2,0) give 2. That count decides below whether playlist items are
    // deletable.
    QSet<int> rows;
    if (selection) {
        for (const QModelIndex &index : selection->selectedIndexes()) {
            rows.insert(index.row());
        }
    }
    TimeLapsePlayerWidget *player = CreatePlayer(parent);
    if (!player) {
        return nullptr;
    }
    player->InitExpandPanel(false);
    if (selection) {
        player->SetPlaylistModel(selection);
    }
    player->SetPlayListItemDeletable(rows.size() > 1);
    player->HideTimeLabel();
    return player;
}

void TimeLapsePlayerWidget::HideTimeLabel()
{
    SetTimeLabelsHidden(true);
}
