// The recording index of the smart-search window: the servers and cameras it may search, the
// opener the timeline app uses, the shape of the selected day and the advanced settings taken
// back from their window. Reading a camera's record, its month of recording days and the day's
// recordings from the server is not built yet: those entries below are stand-ins (marked
// "Stand-in") that leave the window with no recording to play.

#include "apps/smartsearch/SmartSearchWidget.h"

#include <QCursor>

#include <algorithm>

#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "desktop/BorvAppDefs.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvDateField.h"
#include "widget/BorvTimeField.h"
#include "widget/MainDialogBase.h"
#include "widget/ScreenBaseIf.h"
#include "widget/WindowLookups.h"
#include "widget/WindowMgrIf.h"

namespace SmartSearchWidgetRecIndexFile {

constexpr int kOperPlay = 2;
constexpr int kOperMount = 16;
constexpr int kStatusUnrecognized = 8;
constexpr int kPrivPlayback = 2;

bool ByName(const BorvDevInfo &a, const BorvDevInfo &b)
{
    return a.name < b.name;
}

}  // namespace SmartSearchWidgetRecIndexFile

using namespace SmartSearchWidgetRecIndexFile;

SmartSearchWidget *SmartSearchWidget::OpenSamrtSearchApp(QWidget *parent, const BorvDevInfo &camera,
                                                         qint64 startTime)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    if (!screen && parent) {
        if (BorvAppWindow *anchor = GetAppWindow(parent)) {
            screen = anchor->GetScreen();
        }
    }
    auto *window = qobject_cast<SmartSearchWidget *>(windows->CreateApp(screen, APP_SMART_SEARCH, 0, parent));
    if (!window) {
        return nullptr;
    }
    window->SetSeekInfo(camera, startTime);
    window->Show(nullptr);
    return window;
}

void SmartSearchWidget::SetSeekInfo(const BorvDevInfo &camera, qint64 startTime)
{
    const int source = std::max(0, camera.crvId);
    if (m_sourceCmb->GetCurrentData(0).toInt() != source) {
        m_sourceCmb->SelectByData(source, m_sourceCmb->currentIndex());
    }
    m_cameraCmb->SetCurIdxByKey(QVariant::fromValue(camera), true);
    m_requestedStart = startTime;
}

void SmartSearchWidget::BeforeChangeCamera()
{
    // Stand-in: the chosen camera's record and recordings are not read yet; the window shows
    // that there is no recording to play.
    m_busy = false;
    UpdatePlayerMask();
}

void SmartSearchWidget::SlotLoadMonth()
{
    // Stand-in: the month's recording days are not read yet.
}

void SmartSearchWidget::SlotDateSelected(QDate)
{
    // Stand-in: the selected day's recordings are not read yet.
}

void SmartSearchWidget::SetCamInfo(const BorvDevInfo &camera)
{
    if (m_view) {
        m_view->ShowInfoBar(true);
    }
    if (auto *playback = qobject_cast<BorvPlaybackView *>(m_view)) {
        if (BorvPlayerTimeLabel *label = playback->GetPlayerTimeLabel()) {
            label->ShowDefaultText();
        }
    }
    m_controller->SetCamInfo(camera);
}

void SmartSearchWidget::UpdateCrvSource(bool)
{
    const bool blocked = m_sourceCmb->blockSignals(true);
    m_sourceCmb->clear();
    m_sourceCmb->addItem(StrTable::LoadStr(StrTable::vtry_common_local_host), 0);
    const QMap<int, BorvServerInfo> servers = GlobalStore::GetServerList()->GetRecServMap();
    for (const BorvServerInfo &server : servers) {
        if (server.GetStatus() == 0) {
            m_sourceCmb->addItem(server.GetName(), server.GetCrvId());
        }
    }
    m_sourceCmb->SelectByData(0, 0);
    m_sourceCmb->blockSignals(blocked);
}

void SmartSearchWidget::UpdateCamSource(bool)
{
    m_cameraCmb->ClearItem();
    m_cameraCmb->setEnabled(false);
    m_cameraCmb->ShowDefaultText();

    const int source = m_sourceCmb->GetCurrentData(0).toInt();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const BorvSrcInfo set = source == 0 ? sources->GetLocalSrc() : sources->GetRecSrcMap().value(source);
    QList<BorvDevInfo> cameras = set.cameras + set.deletedCameras;

    if (PrivUtils::IsOperAllow(kOperPlay)) {
        std::stable_sort(cameras.begin(), cameras.end(), ByName);
        QList<BorvDevInfo> fisheyes;
        for (BorvDevInfo camera : cameras) {
            if (camera.camStatus == kStatusUnrecognized || !(camera.privilege & kPrivPlayback)) {
                continue;
            }
            if (camera.crvId == 0) {
                camera.idOnRec = camera.id;
            }
            if (camera.stmFisheyeType != 0) {
                fisheyes.append(camera);
            } else {
                m_cameraCmb->AddCamItem(camera, true, true);
            }
        }
        for (const BorvDevInfo &camera : fisheyes) {
            m_cameraCmb->AddCamItem(camera, true, true);
            m_cameraCmb->SetItemCollapse(camera);
        }
        if (source == 0 && PrivUtils::IsOperAllow(kOperMount)) {
            QList<BorvSrcInfo> mounts = sources->GetMountSrcMap().values();
            std::stable_sort(mounts.begin(), mounts.end(),
                             [](const BorvSrcInfo &a, const BorvSrcInfo &b) { return a.name < b.name; });
            for (const BorvSrcInfo &mount : mounts) {
                if (mount.status != 0) {
                    continue;
                }
                BorvDevInfo group(mount.name);
                group.camStatus = 1;
                group.mountId = mount.id;
                m_cameraCmb->AddCamItem(group, false, true);
                QList<BorvDevInfo> mounted = mount.cameras;
                std::stable_sort(mounted.begin(), mounted.end(), ByName);
                for (BorvDevInfo camera : mounted) {
                    camera.camStatus = 1;
                    camera.mountId = mount.id;
                    m_cameraCmb->AddCamItem(camera, true, true);
                }
                m_cameraCmb->SetItemCollapse(group);
            }
        }
    }

    if (m_cameraCmb->GetCount() == 0) {
        StopVideo();
        m_controller->ShowAnalyticsPanel(false);
        ResetDefault();
        SetControlPanelUIEnabled(false);
        UpdateSourcePanel();
        UpdatePlayerStatus(SS_STATUS_STOPPED);
        UpdatePlayerMask();
        return;
    }
    // The first camera row (a mount group above every camera is no camera to search).
    m_cameraCmb->SetCurrentIndex(m_cameraCmb->GetDefaultIndex(), false);
    m_cameraCmb->setEnabled(true);
}

void SmartSearchWidget::CheckDaylightSaving()
{
    m_dayHours = SSWindowRules::DayHours(m_dayStart, m_dayEnd);
    TimeInfo *time = GlobalStore::GetTimeInfo();
    m_dstHour = SSWindowRules::DaylightSavingHour(m_dayStart, m_dayEnd, m_dstHour, [time](qint64 t) {
        return time->GetDateTimeFromUtc(t, true).time().hour();
    });
    m_hourField->SetDaylightSave(m_dayHours, m_dstHour);
}

void SmartSearchWidget::SlotApplyAdvSettings(const SSAdvSettings &AdvSettings)
{
    m_advSettings = AdvSettings;
    m_advEndTime = GlobalStore::GetTimeInfo()->GetUtcInSecFromDateTime(QDateTime(AdvSettings.endDate, QTime(0, 0)),
                                                                       true) +
                   AdvSettings.endTime;
}
