/*
 * Opens a snapshot editor window through the window manager and titles it with the snapshot id.
 * The overload for a list row only reads the id from the row and calls the other one, where the
 * filter and the navigation flag have no effect.
 */
#include "apps/snapshot/standin/SnapshotEditorWidget.h"

#include <QCursor>
#include <QModelIndex>

#include "apps/snapshot/SnapshotDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "strings/StrTable.h"
#include "widget/BorvAppWindow.h"
#include "widget/MainDialogBase.h"
#include "widget/WindowLookups.h"
#include "widget/WindowMgrIf.h"

QString SnapshotEditorWidget::TitleOf(int snapshotId)
{
    return QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::snapshot_snapshot_editor)).arg(snapshotId);
}

BorvAppWindow *SnapshotEditorWidget::GetEditorForSnapshot(QWidget *parent, int snapshotId, int crvId,
                                                          const Json::Value &, bool)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    // The screen under the mouse cursor is preferred, then the screen of the parent's app window.
    // If neither is found, CreateApp is still called, with a null screen.
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    BorvAppWindow *anchor = parent ? GetAppWindow(parent) : nullptr;
    if (!screen && anchor) {
        screen = anchor->GetScreen();
    }
    // The cast gives null both when no window was made and when the one made is not a
    // BorvAppWindow, so callers must check the result.
    auto *window =
        qobject_cast<BorvAppWindow *>(windows->CreateApp(screen, APP_SNAPSHOT_EDITOR, crvId, anchor ? anchor : parent));
    if (!window) {
        VTRY_LOG(LOG_CATEG_SNAPSHOT, LOG_LEVEL_ERROR, "No editor window for snapshot %d", snapshotId);
        return nullptr;
    }
    windows->ShowApp(window);
    // After showing: the placeholder titles itself from its app row when it is shown.
    window->SetTitle(TitleOf(snapshotId));
    return window;
}

BorvAppWindow *SnapshotEditorWidget::GetEditorForSnapshot(QWidget *parent, const QModelIndex &index, int crvId,
                                                          const Json::Value &filter, bool noNavigate)
{
    // An index without the id role, such as an invalid one, converts to snapshot id 0.
    return GetEditorForSnapshot(parent, index.data(SNAPSHOT_ROLE_ID).toInt(), crvId, filter, noNavigate);
}

void SnapshotEditorWidget::ConnectReload(BorvAppWindow *, QObject *, const char *) {}

void SnapshotEditorWidget::ConnectOpenEditors(int, QObject *, const char *) {}
