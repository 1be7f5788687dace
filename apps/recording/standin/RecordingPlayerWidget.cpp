#include "apps/recording/standin/RecordingPlayerWidget.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

#include "apps/recording/RecUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/BorvAppWindow.h"
#include "widget/BorvMsgWidget.h"
#include "widget/WindowLookups.h"
#include "widget/WindowMgrIf.h"

namespace RecordingPlayerWidgetFile {

constexpr int kOperPlay = 2;
constexpr int kOperPlayArchived = 32;

}  // namespace RecordingPlayerWidgetFile

BorvAppWindow *RecordingPlayerWidget::OpenPlayerWin(QWidget *appWindow, QWidget *widget,
                                                    const QItemSelectionModel *selection, bool showPlaylist,
                                                    bool bookmarkButton, const QString &title)
{
    Q_UNUSED(showPlaylist);
    Q_UNUSED(bookmarkButton);
    const QAbstractItemModel *model = selection ? selection->model() : nullptr;
    if (!model) {
        return nullptr;
    }
    const bool archived = model->rowCount() > 0 && model->index(0, 0).data(REC_ROLE_ARCH_ID).toInt() >= 1;
    if (!PrivUtils::IsOperAllow(archived ? RecordingPlayerWidgetFile::kOperPlayArchived
                                         : RecordingPlayerWidgetFile::kOperPlay)) {
        BorvMsgWidget::ShowMsgBox(widget, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return nullptr;
    }
    BorvAppWindow *anchorApp = GetAppWindow(appWindow ? appWindow : widget);
    BorvBaseWindow *created = WindowMgrIf::GetInstance()->CreateApp(anchorApp ? anchorApp->GetScreen() : nullptr,
                                                                    APP_RECORDING_PLAYER, 0, appWindow);
    auto *window = qobject_cast<BorvAppWindow *>(created);
    if (!window) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_NOTICE, "The recording player window was not created");
        return nullptr;
    }
    auto *playlist = new QStandardItemModel(window);
    playlist->setObjectName(QStringLiteral("RecordingPlaylist"));
    QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty()) {
        for (int row = 0; row < model->rowCount(); ++row) {
            rows.append(model->index(row, 0));
        }
    }
    const auto *source = qobject_cast<const QStandardItemModel *>(model);
    for (const QModelIndex &index : rows) {
        const QStandardItem *item = source ? source->itemFromIndex(index) : nullptr;
        playlist->appendRow(item ? item->clone() : new QStandardItem());
    }
    if (!title.isEmpty()) {
        window->SetTitle(title);
    }
    WindowMgrIf::GetInstance()->ShowApp(window);
    return window;
}
