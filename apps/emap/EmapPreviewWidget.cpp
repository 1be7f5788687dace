/*
 * Finds, opens and feeds e-map viewer windows through a table of open viewers kept by server id.
 * Construction registers the window and builds its view cell; Init must follow with the map id and
 * name, and it starts the load and the device status subscription. The load has two stages:
 * LoadEmapData asks for the setting, and SettingAnswered plays the map when the answer signal
 * arrives. Status and alert signals pass through thin slots to m_view. That pointer stays null
 * when the cell could not be made, so the slots test it first.
 */
#include "apps/emap/EmapPreviewWidget.h"

#include <QCursor>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/camera/CamStatusMgr.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvEmapView.h"
#include "player/view/EmapPreviewOpener.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/MainDialogBase.h"

namespace EmapPreviewWidgetLocal {

// The table is built on first use and does not own the windows. Its pointers stay valid because
// each window adds itself in the constructor and takes itself out in the destructor.
QMap<int, QList<EmapPreviewWidget *>> &PreviewerMap()
{
    static QMap<int, QList<EmapPreviewWidget *>> map;
    return map;
}

QString ViewerWord()
{
    return StrTable::LoadStr(StrTable::emap_emap_viewer);
}

// The player's cells open the viewer here; a cell of a live-view layout ties its panel to it.
class Opener : public EmapPreviewOpener::If
{
public:
    // The panel pointer turns into the alertCap flag in the call below: a panel asks for a viewer
    // tied to a live view, null for one that is not.
    QWidget *OpenPreviewer(QWidget *parent, int serverId, int emapId, const QString &name,
                           BorvPlayerLayoutPanel *panel) override
    {
        EmapPreviewWidget *window = EmapPreviewWidget::OpenPreviewerWin(parent, serverId, emapId, name, panel);
        if (!window || !panel) {
            return window;
        }
        window->SetLvPanelPlayer(panel);
        // A viewer that was already open comes through here again, so the connections are unique;
        // without that, opening it twice from the same panel would deliver each alert twice.
        QObject::connect(panel, &BorvPlayerLayoutPanel::SigChangeLayout, window, &EmapPreviewWidget::SlotClose,
                         Qt::UniqueConnection);
        QObject::connect(panel, &BorvPlayerLayoutPanel::SigSetAlertDetectType, window,
                         &EmapPreviewWidget::SlotUpdateAlertDetectType, Qt::UniqueConnection);
        QObject::connect(panel, &BorvPlayerLayoutPanel::SigUpdateItemAlerting, window,
                         &EmapPreviewWidget::SlotUpdateItemAlerting, Qt::UniqueConnection);
        return window;
    }
};

}  // namespace EmapPreviewWidgetLocal

using namespace EmapPreviewWidgetLocal;

EmapPreviewWidget::EmapPreviewWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_EMAP_PREVIEWER, serverId, screen, WINDOW_MARGIN_BORDER), BorvViewContainer(this)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(APP_EMAP_PREVIEWER));
    // A viewer is never restored at the next sign-in.
    ClearWindowFlag(WINDOW_FLAG_APP_STATE);
    // At this point m_emapId is still 0, so GetPreviewer does not find the window under its real
    // map id until Init has run.
    PreviewerMap()[serverId].append(this);
    InitUi();
}

EmapPreviewWidget::~EmapPreviewWidget()
{
    // The setting answer may still be due; cutting the connection first keeps its lambda from
    // running on a window that is being torn down.
    if (m_settingWait) {
        disconnect(m_settingWait);
    }
    QMap<int, QList<EmapPreviewWidget *>> &map = PreviewerMap();
    // Scanning all lists makes the removal independent of the server id; removeAll does nothing in
    // a list that lacks the window.
    for (auto it = map.begin(); it != map.end(); ++it) {
        it.value().removeAll(this);
    }
    UnregisterCamStatusClient();
}

void EmapPreviewWidget::InitUi()
{
    m_view = qobject_cast<BorvEmapView *>(BorvBaseView::CreateView(VIEW_TYPE_EMAP_PREVIEW, this));
    if (!m_view) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_ERROR, "The e-map viewer's cell could not be made");
        return;
    }
    // The name is still empty here because Init runs after construction; the info bar gets its
    // text through SlotUpdateEmapName.
    m_view->SetInfoBarTitle(m_emapName, QString());
    m_view->SetFocus(true, true);
    m_view->ShowInfoBar(true);
    RetranslateUi();
    if (const Skin *skin = GetSkinInstance()) {
        setMinimumSize(skin->GetSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_PREVIEW));
    }
    connect(m_view, &BorvEmapView::SigUpdateEmapName, this, &EmapPreviewWidget::SlotUpdateEmapName);
    if (BorvPlayer *player = m_view->GetPlayer()) {
        connect(player, &BorvPlayer::SigFixedAspectRatio, m_view, &BorvEmapView::SetFixedAspectRatio);
    }
    AddContent(m_view);
}

EmapPreviewWidget *EmapPreviewWidget::OpenPreviewerWin(QWidget *parent, int serverId, int emapId,
                                                       const QString &name, bool alertCap)
{
    EmapPreviewWidget *window = GetPreviewer(serverId, emapId, alertCap);
    if (!window) {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        if (!windows) {
            return nullptr;
        }
        MainDialogBase *main = GetMainDialog();
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        // The cast also turns a refused window into null. The screen may be null too, when there
        // is no main dialog to ask.
        window = qobject_cast<EmapPreviewWidget *>(windows->CreateApp(screen, APP_EMAP_PREVIEWER, serverId, parent));
        if (!window) {
            return nullptr;
        }
        // Done for a new window only. A viewer found above skips it, so a different name passed
        // for the same map has no effect.
        window->Init(emapId, name);
    }
    window->Show(nullptr);
    return window;
}

EmapPreviewWidget *EmapPreviewWidget::GetPreviewer(int serverId, int emapId, bool alertCap)
{
    const QMap<int, QList<EmapPreviewWidget *>> &map = PreviewerMap();
    const auto it = map.constFind(serverId);
    if (it == map.constEnd()) {
        return nullptr;
    }
    for (EmapPreviewWidget *window : it.value()) {
        // A viewer of map 7 opened without a panel does not match a request for map 7 with one, so
        // both can be open side by side.
        if (window->GetCrvId() == serverId && window->m_emapId == emapId && window->GetAlertCap() == alertCap) {
            return window;
        }
    }
    return nullptr;
}

QMap<int, QList<EmapPreviewWidget *>> EmapPreviewWidget::GetPreviewerMap()
{
    // The caller gets a snapshot: later openings and closings do not show in it, and its window
    // pointers may outlive their windows.
    return PreviewerMap();
}

void EmapPreviewWidget::InstallOpener()
{
    // Static because the installed pointer must stay valid for as long as cells may open viewers.
    static Opener opener;
    EmapPreviewOpener::Install(&opener);
}

void EmapPreviewWidget::Init(int emapId, const QString &name)
{
    // The id has to be set first, since both the load and the status registration below read it.
    m_emapId = emapId;
    m_emapName = name;
    RetranslateUi();
    LoadEmapData();
    RegisterCamStatusClient();
}

void EmapPreviewWidget::SetLvPanelPlayer(BorvPlayerLayoutPanel *panel)
{
    if (m_view) {
        m_view->SetLvPanelPlayer(panel);
    }
}

bool EmapPreviewWidget::GetAlertCap() const
{
    return m_view && m_view->GetAlertCap();
}

void EmapPreviewWidget::LoadEmapData()
{
    // An id of 0 means no map; LaunchCustom passes it on when a shortcut carries no emapId.
    if (m_emapId == 0) {
        VTRY_LOG(LOG_CATEG_EMAP, LOG_LEVEL_WARNING, "EmapId is invalid.");
        return;
    }
    if (!m_view) {
        return;
    }
    m_view->StopVideo();
    m_view->SetRootEmapId(m_emapId);
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    // Without the settings store there is no answer to wait for, so the map plays at once with the
    // aspect ratio not fixed.
    if (!info) {
        SettingAnswered();
        return;
    }
    // Loading again before the answer came replaces the old wait, so a single answer does not play
    // the map twice.
    if (m_settingWait) {
        disconnect(m_settingWait);
    }
    // One answer serves every viewer, editor and settings tab waiting on it: this one removes
    // only its own connection.
    m_settingWait = connect(info, &BorvGlobalInfo::SigQueryEmapSettingBack, this, [this] {
        // One shot: the signal comes again whenever another window asks for the setting, and that
        // must not restart this map.
        disconnect(m_settingWait);
        m_settingWait = QMetaObject::Connection();
        SettingAnswered();
    });
    // Sent after connecting, so that even an immediate answer is caught.
    info->QueryEmapSetting(GetCrvId());
}

// Relies on LoadEmapData having checked m_view. The button and the view get the same value so that
// they agree.
void EmapPreviewWidget::SettingAnswered()
{
    const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    const bool fixed = info && info->GetEmapFixedAspectRatio(GetCrvId());
    if (BorvOsdPanel *osd = m_view->GetOsdPanel()) {
        osd->SetBtnChecked(OSD_BTN_FIX_ASPECT_RATIO, fixed, true);
    }
    m_view->SetFixedAspectRatio(fixed);
    sMediaInfo media;
    media.videoType = VIDEO_TYPE_EMAP_IMAGE;
    media.itemType = LAYOUT_ITEM_EMAP;
    media.serverId = GetCrvId();
    media.lvInfo.itemId = m_emapId;
    m_view->PlayVideo(media);
}

void EmapPreviewWidget::RegisterCamStatusClient()
{
    // Makes a repeated call harmless: the old signal connections go before new ones are made.
    UnregisterCamStatusClient();
    CamStatusMgr *mgr = CamStatusMgr::GetInstance();
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (!mgr || !sources) {
        return;
    }
    connect(mgr, &CamStatusMgr::SigCamStatusChanged, this, &EmapPreviewWidget::SlotUpdateCamStatus);
    connect(mgr, &CamStatusMgr::SigIoModuleStatusChanged, this, &EmapPreviewWidget::SlotUpdateIoModuleStatus);
    QSet<ItemIdentifier> tree;
    sources->GetEmapTreeItemSet(m_emapId, tree);
    m_registered.clear();
    for (const ItemIdentifier &item : tree) {
        // Entries of the map tree without a positive device id are left out of the status
        // registration.
        if (item.GetDevId() <= 0) {
            continue;
        }
        // The server is taken from the item and not from the window, so each server that has a
        // device in the tree is registered.
        mgr->RegisterCrvInfo(item.GetCrvId());
        m_registered.insert(ItemIdentifier(item.GetType(), item.GetDevId(), item.GetCrvId()));
    }
    mgr->RegisterClient(this, m_registered, nullptr);
}

void EmapPreviewWidget::UnregisterCamStatusClient()
{
    if (CamStatusMgr *mgr = CamStatusMgr::GetInstance()) {
        disconnect(mgr, nullptr, this, nullptr);
        mgr->UnregisterClient(this);
    }
}

QString EmapPreviewWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(QStringLiteral("EmapViewer"));
}

void EmapPreviewWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    SetTitle(ViewerWord());
    SetIconTooltip(ViewerWord() + QStringLiteral(" - ") + m_emapName);
}

void EmapPreviewWidget::LaunchCustom(const Json::Value &launch)
{
    const Json::Value &param = VTRYJson::MemberOrNull(launch, "param");
    Init(JsonIn(param, "emapId", 0), QString::fromStdString(JsonIn(param, "title", "")));
}

void EmapPreviewWidget::UpdateViewZOrder(int zorder)
{
    if (m_view) {
        m_view->UpdateZOrder(zorder);
    }
}

void EmapPreviewWidget::UpdateViewFocus(bool focus)
{
    if (m_view) {
        m_view->SetFocus(focus, false);
    }
}

void EmapPreviewWidget::SlotUpdateCamStatus(CameraStatusInfo CamStatus)
{
    if (m_view) {
        m_view->UpdateCamStatus(CamStatus);
    }
}

void EmapPreviewWidget::SlotUpdateIoModuleStatus(IoModuleStatusInfo IoModuleStats)
{
    if (m_view) {
        m_view->UpdateIoModuleStatus(IoModuleStats);
    }
}

void EmapPreviewWidget::SlotUpdateAlertDetectType(const QMap<ItemIdentifier, QString> &AlertDetectTypeMap)
{
    if (m_view) {
        m_view->UpdateAlertDetectType(AlertDetectTypeMap, ImageAnalysisInfo());
    }
}

void EmapPreviewWidget::SlotUpdateItemAlerting(const QSet<ItemIdentifier> &AlertingSet, bool blIndicatorPaintable,
                                               bool)
{
    if (!m_view) {
        return;
    }
    const QSet<ItemIdentifier> shown = m_view->UpdateItemAlerting(AlertingSet);
    // When the view reports no alerting item, the indicator is set paintable whatever the signal
    // says: false with an empty result becomes true, false with a non-empty one stays false.
    m_view->SetItemAlertPaintable(shown.isEmpty() ? true : blIndicatorPaintable, false);
}

// The window title holds just the viewer word, so a rename touches the tooltip and the info bar.
void EmapPreviewWidget::SlotUpdateEmapName(QString strName)
{
    m_emapName = strName;
    SetIconTooltip(ViewerWord() + QStringLiteral(" - ") + strName);
    if (m_view) {
        m_view->SetInfoBarTitle(strName, QString());
    }
}
