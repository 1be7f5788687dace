#include "apps/recording/standin/InterimRecordingPlayerWindow.h"

#include <QStandardItemModel>

#include "apps/recording/RecUtils.h"
#include "desktop/BorvAppFactory.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvPlaybackView.h"
#include "store/sMediaInfo.h"

namespace InterimRecordingPlayerWindowFile {
constexpr int kWidth = 800;
constexpr int kHeight = 500;
}  // namespace InterimRecordingPlayerWindowFile

InterimRecordingPlayerWindow::InterimRecordingPlayerWindow(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_RECORDING_PLAYER, serverId, screen)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_RECORDING_PLAYER));
    resize(InterimRecordingPlayerWindowFile::kWidth, InterimRecordingPlayerWindowFile::kHeight);
    m_view = qobject_cast<BorvPlaybackView *>(BorvBaseView::CreateView(VIEW_TYPE_RECORDING, nullptr));
    m_view->ShowInfoBar(true);
    m_view->SetFocus(true, true);
    AddContent(m_view);
}

int InterimRecordingPlayerWindow::GetMaxInstance()
{
    return 4;
}

bool InterimRecordingPlayerWindow::CloseLastApp()
{
    return true;
}

void InterimRecordingPlayerWindow::showEvent(QShowEvent *event)
{
    BorvAppWindow::showEvent(event);
    if (!m_played) {
        m_played = true;
        PlayFirstRow();
    }
}

void InterimRecordingPlayerWindow::PlayFirstRow()
{
    auto *playlist = findChild<QStandardItemModel *>(QStringLiteral("RecordingPlaylist"), Qt::FindDirectChildrenOnly);
    QStandardItem *row = playlist && playlist->rowCount() > 0 ? playlist->item(0) : nullptr;
    if (!row || !RecUtils::IsItemPlayable(row)) {
        m_view->GetPlayer()->ShowMask(MASK_NO_REC);
        emit SigPlayStarted(false);
        return;
    }
    sMediaInfo info;
    RecUtils::FillMediaInfo(info, row);
    m_view->SetInfoBarTitle(info.cameraName, QString());
    emit SigPlayStarted(m_view->PlayVideo(info));
}
