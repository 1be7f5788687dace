/*
 * Builds and drives one camera's PTZ window in steps that depend on each other. OpenPtzApp finds
 * or creates the window, SetCamData requests the camera's description, LoadCamInfoBack fills
 * m_mediaInfo from the reply, and BuildTabs creates the pages and ends in PlayVideo. The pages can
 * read m_mediaInfo through the window, so it has to be filled before they are built. One video
 * cell, m_view, is moved into a page's holder on request, while m_osdEnabled remembers whether its
 * panel takes input. Replaying, closing and destroying the window each go through
 * UnregisterCamStatus, so a status registration does not outlive its use.
 */
#include "apps/ptz/PtzAppMain.h"

#include <QCursor>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/ptz/PtzAppAdvanced.h"
#include "apps/ptz/PtzAppPatrol.h"
#include "apps/ptz/PtzAppPreset.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/BorvPlayer.h"
#include "player/camera/CamStatusMgr.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvSortInfo.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/MainDialogBase.h"

// Holds plain pointers and owns none of them: the constructor appends the window and the
// destructor removes it, so GetPtzApp can follow every entry.
QList<PtzAppMain *> PtzAppMain::m_PtzAppList;

PtzAppMain::PtzAppMain(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_PTZ_CONTROL, serverId, screen, WINDOW_MARGIN_NARROW), BorvViewContainer(this)
{
    // Fixed size, never maximised, never restored at the next sign-in.
    ClearWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE);
    setMinimumSize(770, 560);

    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->EnableDirtyCheck(true);
    m_tabs->hide();
    m_pTabWidget = m_tabs;
    m_view = BorvBaseView::CreateView(VIEW_TYPE_PTZ_APP, m_tabs);
    if (!m_view) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Ptz app failed to get liveview view");
    } else {
        m_view->hide();
        AddContent(m_tabs);
        if (BorvPlayer *player = m_view->GetPlayer()) {
            // m_osdEnabled may have been set by a page before the video was up, so the choice is
            // applied again once playing has succeeded. A failed play leaves the panel as it was.
            connect(player, &BorvPlayer::SigPlayVideoDone, this, [this](bool played) {
                if (played && m_view) {
                    if (BorvOsdPanel *osd = m_view->GetOsdPanel()) {
                        osd->SetFocus(m_osdEnabled, true);
                    }
                }
            });
        }
    }

    m_bottomBar = new BorvBottomBar(GetContent());
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    AddContent(m_bottomBar);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &PtzAppMain::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &PtzAppMain::SlotCheckClose);
    // The title bar's close and the Close button share one slot, so both ways out run the same
    // check.
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &PtzAppMain::SlotCheckClose);
    connect(m_tabs, &QTabWidget::currentChanged, this, &PtzAppMain::SlotTabChanged);
    m_PtzAppList.append(this);
}

// The window leaves the list first, so a lookup made during the rest of the teardown cannot return
// it. The pending info request is aborted because its callback is bound to this object.
PtzAppMain::~PtzAppMain()
{
    m_PtzAppList.removeAll(this);
    AbortReq(m_infoReq);
    UnregisterCamStatus();
}

// An existing window is only shown again: its camera data is not requested a second time and
// camName is ignored. Returns without a window when there is no window manager or when CreateApp
// yields nothing that casts to PtzAppMain.
void PtzAppMain::OpenPtzApp(QWidget *anchor, int camId, const QString &camName)
{
    PtzAppMain *window = GetPtzApp(camId);
    if (!window) {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        if (!windows) {
            return;
        }
        MainDialogBase *main = GetMainDialog();
        // The cursor position is in global coordinates, and without a main dialog the window
        // manager gets a null screen.
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        window = qobject_cast<PtzAppMain *>(windows->CreateApp(screen, APP_PTZ_CONTROL, 0, anchor));
        if (!window) {
            return;
        }
        window->SetCamData(camId, camName);
        window->setFocusPolicy(Qt::ClickFocus);
    }
    window->Show(nullptr);
}

// A linear search by the id given to SetCamData. A window that has not had that call yet still
// carries -1, so no real camera id finds it. Returns null when the camera has no window.
PtzAppMain *PtzAppMain::GetPtzApp(int camId)
{
    for (PtzAppMain *window : m_PtzAppList) {
        if (window->m_camId == camId) {
            return window;
        }
    }
    return nullptr;
}

void PtzAppMain::GenSpeedCmbItem(BorvComboBox *box)
{
    box->setMaxVisibleItems(5);
    for (int speed = 1; speed <= 5; ++speed) {
        QString text = QString::number(speed);
        if (speed == 1) {
            text += QStringLiteral(" (") + StrTable::LoadStr(StrTable::camera_ptz_slow) + QLatin1Char(')');
        } else if (speed == 5) {
            text += QStringLiteral(" (") + StrTable::LoadStr(StrTable::camera_ptz_fast) + QLatin1Char(')');
        }
        // The number is stored as item data as well, because only the texts of 1 and 5 carry a
        // translated suffix. Users of the box look a speed up by its data, so 5 is found in any
        // language.
        box->addItem(text, speed);
    }
}

// Null both when the view could not be created and when the view has no player, so callers have to
// check.
BorvPlayer *PtzAppMain::GetPlayer() const
{
    return m_view ? m_view->GetPlayer() : nullptr;
}

// The id is stored before anything else, so GetPtzApp finds this window while its description is
// still on the way. RetranslateUi then puts the new name into the title. The mask and the loading
// status stay up until a reply is handled.
void PtzAppMain::SetCamData(int camId, const QString &camName)
{
    m_camId = camId;
    m_camName = camName;
    RetranslateUi();
    SlotMask(true);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
    Json::Value params(Json::objectValue);
    params["cameraIds"] = QString::number(camId).toStdString();
    for (const char *key :
         {"basic", "streamInfo", "optimize", "ptz", "camAppInfo", "blGetMulticastInfo", "blGetSortInfo"}) {
        params[key] = true;
    }
    params["camStm"] = 1;
    // Only the latest request counts: a second call aborts the first, so an older reply cannot
    // fill the window with another camera's data.
    AbortReq(m_infoReq);
    m_infoReq = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("GetInfo"), 8, 0, params,
                           QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<PtzAppMain>(
                               this, &PtzAppMain::LoadCamInfoBack)));
}

// Accepts the reply only if it succeeded and "cameras" is a non-empty array whose first element is
// an object; just that element is passed on. On any other reply the status and the mask are
// removed and no pages are made, leaving an empty window that can still be closed.
void PtzAppMain::LoadCamInfoBack(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_infoReq = 0;
    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "cameras");
    if (!success || !cameras.isArray() || cameras.empty() || !cameras[0u].isObject()) {
        m_bottomBar->SlotClearStatus();
        SlotUnmask();
        return;
    }
    // A camera whose server address is unknown still gets its pages; only its video stays dark.
    ParseMediaInfoFromInfoV8(data, m_mediaInfo);
    BuildTabs(cameras[0u]);
}

// Takes the same path as a real successful reply, with null params and owner, which
// LoadCamInfoBack does not read.
void PtzAppMain::ApplyCamInfo(const Json::Value &data)
{
    LoadCamInfoBack(true, data, Json::Value(), QSharedPointer<Destructible>());
}

// May run more than once, since ApplyCamInfo can deliver further descriptions. Each page is
// therefore created only while its pointer is null, whereas the sort settings, the tab choice and
// the video are renewed on every call.
void PtzAppMain::BuildTabs(const Json::Value &camera)
{
    if (m_mediaInfo.presetNum > 0) {
        if (!m_preset) {
            m_preset = new PtzAppPreset(m_tabs->GetPageParent(), this);
            connect(m_preset, &PtzAppPreset::SigUpdatePlayerHolder, this,
                    &PtzAppMain::SlotUpdatePlayerHolder);
            connect(m_preset, &PtzAppPreset::SigSetOsdEnabled, this, &PtzAppMain::SlotSetOsdEnabled);
            connect(m_preset, &PtzAppPreset::SigExecPreset, this, &PtzAppMain::SlotExecPreset);
            connect(m_preset, &PtzAppPreset::SigShowStatus, m_bottomBar, &BorvBottomBar::SlotShowStatus);
            connect(m_preset, &PtzAppPreset::SigSetStatusWidget, this, &PtzAppMain::SlotSetStatusWidget);
            connect(m_preset, &PtzAppPreset::SigClearStatus, m_bottomBar,
                    [this] { m_bottomBar->SlotClearStatus(); });
            m_patrol = new PtzAppPatrol(m_tabs->GetPageParent(), this);
            // The preset page is the source of the preset list. The patrol page takes each loaded
            // list to offer presets and to notice that a patrol visits one that is gone.
            connect(m_preset, &PtzAppPreset::SigLoadPresetDone, m_patrol,
                    &PtzAppPatrol::SlotUpdatePresetList);
            connect(m_patrol, &PtzAppPatrol::SigSetViewFocus, this, &PtzAppMain::SlotSetViewFocus);
            connect(m_patrol, &PtzAppPatrol::SigShowStatus, m_bottomBar, &BorvBottomBar::SlotShowStatus);
            connect(m_patrol, &PtzAppPatrol::SigSetStatusWidget, this, &PtzAppMain::SlotSetStatusWidget);
            connect(m_patrol, &PtzAppPatrol::SigClearStatus, m_bottomBar,
                    [this] { m_bottomBar->SlotClearStatus(); });
            // Tabs are added after the signals are connected, so what a page emits on its first
            // showing already reaches the window and the bottom bar.
            m_tabs->AddTab(m_preset, StrTable::LoadStr(StrTable::camera_camera_preset));
            m_tabs->AddTab(m_patrol, StrTable::LoadStr(StrTable::camera_camera_patrol));
        }
    }
    if (!m_advanced) {
        m_advanced = new PtzAppAdvanced(m_tabs->GetPageParent(), this);
        connect(m_advanced, &PtzAppAdvanced::SigUpdatePlayerHolder, this,
                &PtzAppMain::SlotUpdatePlayerHolder);
        connect(m_advanced, &PtzAppAdvanced::SigSetOsdEnabled, this, &PtzAppMain::SlotSetOsdEnabled);
        connect(m_advanced, &PtzAppAdvanced::SigShowStatus, m_bottomBar, &BorvBottomBar::SlotShowStatus);
        connect(m_advanced, &PtzAppAdvanced::SigSetStatusWidget, this, &PtzAppMain::SlotSetStatusWidget);
        connect(m_advanced, &PtzAppAdvanced::SigClearStatus, m_bottomBar,
                [this] { m_bottomBar->SlotClearStatus(); });
        if (m_preset) {
            connect(m_preset, &PtzAppPreset::SigLoadPresetDone, m_advanced,
                    &PtzAppAdvanced::SlotUpdatePresetList);
        }
        m_tabs->AddTab(m_advanced, StrTable::LoadStr(StrTable::vtry_common_advanced));
    }
    if (m_mediaInfo.presetNum > 0) {
        m_preset->SetSortInfo(
            BorvSortInfo(QString::fromStdString(JsonIn(camera, "presetSortInfo", "id,asc"))));
        m_patrol->SetSortInfo(
            BorvSortInfo(QString::fromStdString(JsonIn(camera, "patrolSortInfo", "id,asc"))));
    }
    // Index 0 is the preset page for a camera with presets and the advanced page for one without,
    // where it is the only tab.
    m_tabs->setCurrentIndex(0);
    m_tabs->show();
    PlayVideo();
}

void PtzAppMain::PlayVideo()
{
    if (!m_view) {
        return;
    }
    // Video only: the PTZ window never plays the camera's sound.
    m_mediaInfo.hasAudio = false;
    m_view->show();
    m_view->PlayVideo(m_mediaInfo);
    m_view->SetFocus(true, true);
    // Drops an earlier registration first. Without this a second PlayVideo would connect the
    // signal twice, and SlotUpdateCamStatus would run twice for each change.
    UnregisterCamStatus();
    if (CamStatusMgr *status = CamStatusMgr::GetInstance()) {
        connect(status, &CamStatusMgr::SigCamStatusChanged, this, &PtzAppMain::SlotUpdateCamStatus);
        status->RegisterCrvInfo(m_mediaInfo.serverId);
        status->RegisterClient(
            this, {ItemIdentifier(LAYOUT_ITEM_CAMERA, m_mediaInfo.cameraId, m_mediaInfo.serverId)}, nullptr);
    }
}

// Can be called repeatedly: it runs before each new registration, on close and again in the
// destructor. The disconnect removes every connection from the status manager to this window,
// whatever the signal.
void PtzAppMain::UnregisterCamStatus()
{
    if (CamStatusMgr *status = CamStatusMgr::GetInstance()) {
        disconnect(status, nullptr, this, nullptr);
        status->UnregisterClient(this);
    }
}

void PtzAppMain::SlotUpdateCamStatus(CameraStatusInfo Status)
{
    if (m_view) {
        m_view->UpdateCamStatus(Status);
    }
}

QString PtzAppMain::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

void PtzAppMain::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    const QString title =
        StrTable::LoadStr(StrTable::camera_edit_ptz_control) + QStringLiteral(" - ") + m_camName;
    SetTitle(title);
    SetIconTooltip(title);
    m_bottomBar->RetranslateUi();
    // SetCamData calls this before any page exists, hence the null checks. One check covers two
    // pages here, because BuildTabs creates the preset and patrol pages together.
    if (m_preset) {
        m_preset->RetranslateUi();
        m_patrol->RetranslateUi();
        m_tabs->setTabText(m_tabs->indexOf(m_preset), StrTable::LoadStr(StrTable::camera_camera_preset));
        m_tabs->setTabText(m_tabs->indexOf(m_patrol), StrTable::LoadStr(StrTable::camera_camera_patrol));
    }
    if (m_advanced) {
        m_advanced->RetranslateUi();
        m_tabs->setTabText(m_tabs->indexOf(m_advanced), StrTable::LoadStr(StrTable::vtry_common_advanced));
    }
}

void PtzAppMain::UpdateViewZOrder(int zorder)
{
    if (m_view) {
        m_view->UpdateZOrder(zorder);
    }
}

// A gain of focus reaches the view only while it is not hidden. The panel is then set from
// m_osdEnabled in either case, so a focus change does not overrule what the page last chose.
void PtzAppMain::UpdateViewFocus(bool focus)
{
    if (!m_view) {
        return;
    }
    if (focus && !m_view->isHidden()) {
        m_view->SetFocus(true, false);
    }
    SlotSetOsdEnabled(m_osdEnabled);
}

// Status updates and video are stopped before the base class closes the window, so neither goes on
// for a window that is on its way out.
void PtzAppMain::SlotClose()
{
    UnregisterCamStatus();
    if (m_view) {
        m_view->StopVideo();
    }
    BorvAppWindow::SlotClose();
}

void PtzAppMain::SlotTabChanged()
{
    if (m_view) {
        m_view->hide();
    }
    m_bottomBar->SlotClearStatus();
}

// Adding the view to the holder's layout also makes the holder its parent, which takes it out of
// the previous page. The layout is created on first use and kept, so returning to a page reuses
// it.
void PtzAppMain::SlotUpdatePlayerHolder(QWidget *pWidget)
{
    if (!pWidget || !m_view) {
        return;
    }
    if (!pWidget->layout()) {
        auto *layout = new QVBoxLayout(pWidget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    pWidget->layout()->addWidget(m_view);
    // SlotTabChanged hides the view explicitly, and such a widget stays hidden after a move until
    // it is shown again.
    m_view->show();
    m_view->SetFocus(true, true);
}

void PtzAppMain::SlotSetViewFocus(bool blFocus)
{
    if (m_view) {
        m_view->SetFocus(blFocus, true);
    }
}

// The choice is stored even without a view or panel, so that SigPlayVideoDone and UpdateViewFocus
// can apply it later.
void PtzAppMain::SlotSetOsdEnabled(bool blEnabled)
{
    m_osdEnabled = blEnabled;
    if (m_view) {
        if (BorvOsdPanel *osd = m_view->GetOsdPanel()) {
            osd->SetFocus(blEnabled, true);
        }
    }
}

void PtzAppMain::SlotExecPreset(const PtzPresetInfo &Info)
{
    if (!m_view) {
        return;
    }
    BorvOsdPanel *osd = m_view->GetOsdPanel();
    PtzActionHelper *ptz = osd ? osd->GetPtzControl() : nullptr;
    if (!ptz) {
        return;
    }
    ptz->LensPreset(Info);
}

void PtzAppMain::SlotSave()
{
    QWidget *page = m_tabs->currentWidget();
    // currentWidget is null while there are no tabs, and so are the page pointers. The pointer is
    // tested first, because null would otherwise equal null and the save would be called on no
    // page.
    if (m_preset && page == m_preset) {
        m_preset->SavePreset();
    } else if (m_patrol && page == m_patrol) {
        m_patrol->SavePatrol();
    } else if (m_advanced && page == m_advanced) {
        m_advanced->SaveAdvanced();
    }
}

// Lets a page change text and mask in one signal. After a failed patrol save, for example, Type 2,
// Mask 2 and Interval 5000 show a warning with 5000 and lift the mask. A Mask other than 1 or 2
// leaves the mask as it is.
void PtzAppMain::SlotSetStatusWidget(int Type, const QString &strText, int Mask, int Interval)
{
    // Zero and negative intervals are all passed on as 0.
    const int clearMs = Interval >= 1 ? Interval : 0;
    switch (Type) {
        case 0:
            m_bottomBar->SlotShowLoading(strText, clearMs);
            break;
        case 1:
            m_bottomBar->SlotShowSuccess(strText, clearMs);
            break;
        case 2:
            m_bottomBar->SlotShowWarning(strText, clearMs);
            break;
        default:
            m_bottomBar->SlotClearStatus();
            break;
    }
    if (Mask == 1) {
        SlotMask(true);
    } else if (Mask == 2) {
        SlotUnmask();
    }
}
