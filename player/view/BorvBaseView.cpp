#include "player/view/BorvBaseView.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "desktop/AppSignaler.h"
#include "desktop/UserSettingMgr.h"
#include "player/BorvPlayer.h"
#include "player/transactions/TransOsdMsgWidget.h"
#include "player/view/BorvDoorView.h"
#include "player/view/BorvEmapView.h"
#include "player/view/BorvIntercomView.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/BorvPlaybackView.h"
#include "player/view/BorvSeqView.h"
#include "player/view/BorvIvaView.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/MediaInfoUtils.h"
#include "widget/window/MainDialogBase.h"

BorvBaseView *BorvBaseView::CreateView(VIEW_TYPE type, QWidget *parent)
{
    const int t = static_cast<int>(type);
    const VIEW_TYPE stored = t < 0 || t > VIEW_TYPE_VA_PLAYBACK ? VIEW_TYPE_NONE : type;
    BorvBaseView *view = nullptr;
    switch (stored) {
    case VIEW_TYPE_DOOR:
    case VIEW_TYPE_DOOR_PREVIEW:
        view = new BorvDoorView(parent, stored);
        break;
    case VIEW_TYPE_INTERCOM:
    case VIEW_TYPE_INTERCOM_PREVIEW:
        view = new BorvIntercomView(parent, stored);
        break;
    case VIEW_TYPE_SEQUENCE:
        view = new BorvSeqView(parent, stored);
        break;
    case VIEW_TYPE_LIVEVIEW:
    case VIEW_TYPE_POS:
    case VIEW_TYPE_SPEAKER:
    case VIEW_TYPE_SPEAKER_GROUP:
    case VIEW_TYPE_PREVIEW:
    case VIEW_TYPE_POS_PREVIEW:
    case VIEW_TYPE_PTZ_APP:
    case VIEW_TYPE_PATROL_PREVIEW:
    case VIEW_TYPE_FISHEYE_SETTING:
    case VIEW_TYPE_VA_SIMULATION:
    case VIEW_TYPE_SPEAKER_PREVIEW:
    case VIEW_TYPE_SPEAKER_GROUP_PREVIEW:
        view = new BorvLiveviewView(parent, stored);
        break;
    case VIEW_TYPE_TIMELINE:
    case VIEW_TYPE_RECORDING:
    case VIEW_TYPE_TRANSACTION_RECORDING:
    case VIEW_TYPE_SMART_SEARCH:
    case VIEW_TYPE_PLAYBACK_OTHER:
        view = new BorvPlaybackView(parent, stored);
        break;
    case VIEW_TYPE_EMAP:
    case VIEW_TYPE_EMAP_PREVIEW:
        view = new BorvEmapView(parent, stored);
        break;
    case VIEW_TYPE_IVA:
    case VIEW_TYPE_IVA_PREVIEW:
    case VIEW_TYPE_VA_PARAM:
        view = new BorvIvaView(parent, stored);
        break;
    default:
        view = new BorvBaseView(parent, stored);
        break;
    }
    view->PostInitialization();
    return view;
}

BorvBaseView::BorvBaseView(QWidget *parent, VIEW_TYPE type) : QWidget(parent), m_type(type)
{
    InitUi();
}

BorvBaseView::~BorvBaseView()
{
    // The player goes first, while this view is not yet deleting its children: its stop signals
    // reach this view's own signals, and a signal sent by a widget in the middle of deleting its
    // children is misread as connected to QML once Qt Qml is loaded (the camera editor's rule
    // engine), which crashed the editor's players on close.
    // The view's own parts (a derived view's slots and members) are gone by now: nothing the
    // player's stop sets off (the on-screen display resetting its buttons, say) may reach them.
    if (m_player) {
        disconnect(m_player, nullptr, this, nullptr);
        for (QObject *child : findChildren<QObject *>()) {
            disconnect(child, nullptr, this, nullptr);
        }
        delete m_player;
        m_player = nullptr;
    }
}

void BorvBaseView::InitUi()
{
    QString gray = QStringLiteral("#767B80");
    QString black = QStringLiteral("#25282B");
    if (Skin *skin = GetSkinInstance()) {
        const QColor g = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PLAYER_INFOBAR_BG_COLOR_GRAY);
        const QColor b = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PLAYER_INFOBAR_BG_COLOR_BLACK);
        gray = g.isValid() ? g.name().toUpper() : gray;
        black = b.isValid() ? b.name().toUpper() : black;
    }
    setStyleSheet(QStringLiteral("BorvBaseView[ColorScheme=\"0\"]{background-color: %1; }"
                                 "BorvBaseView[ColorScheme=\"1\"]{background-color: %2; }")
                      .arg(gray, black));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (MainDialogBase *dialog = MainDialogBase::GetInstance()) {
        connect(dialog, &MainDialogBase::SigSignInDone, this, &BorvBaseView::SlotUpdateBgColor);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this, &BorvBaseView::SlotUpdateBgColor);
    }
    m_player = new BorvPlayer(this);
    connect(m_player, &BorvPlayer::SigStmTypeChanged, this, &BorvBaseView::SigStmTypeChanged);
    connect(m_player, &BorvPlayer::SigOsdPanelResized, this, &BorvBaseView::SigOsdPanelResized);
    SlotUpdateBgColor();
}

BorvPlayerInfoBar *BorvBaseView::GetInfoBar() const
{
    if (!m_infoBar) {
        const_cast<BorvBaseView *>(this)->MakeInfoBar();
    }
    return m_infoBar;
}

void BorvBaseView::MakeInfoBar()
{
    // Hidden, above the player, with what the view was given for it so far.
    m_infoBar = new BorvPlayerInfoBar(this);
    m_infoBar->hide();
    if (m_barFocus) {
        m_infoBar->SetFocus(true);
    }
    if (!m_barTitle.isEmpty() || !m_barTooltip.isEmpty()) {
        m_infoBar->SetTitle(m_barTitle, m_barTooltip);
    }
    // A view of its own layout places the bar when it asks for it.
    if (m_ownLayout) {
        m_ownLayout->insertWidget(0, m_infoBar);
    }
}

void BorvBaseView::SlotUpdateBgColor()
{
    UserSettingMgr *settings = UserSettingMgr::GetInstance();
    const int color = settings ? settings->GetPlayerBgColor() : 0;
    if (color == m_colorScheme) {
        return;
    }
    m_colorScheme = color;
    setProperty("ColorScheme", color);
    // A view not polished yet reads it at its first polish.
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
    }
    update();
}

void BorvBaseView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BorvBaseView::RetranslateUi()
{
    m_player->RetranslateUi();
}

bool BorvBaseView::PlayVideo(const sMediaInfo &info)
{
    if (!IsMulticastSettingAvailable(info)) {
        GetPlayer()->SetMediaInfo(info);
        StopVideo();
        GetPlayer()->ShowMask(MASK_UNPLAYABLE_SETTING);
        return false;
    }
    if (m_type == VIEW_TYPE_NONE) {
        // A cell the layout holds nothing in says so, as every other state does.
        GetPlayer()->ShowMask(MASK_NO_CAM_AVAILABLE);
        return false;
    }
    if (!IsPlayableView()) {
        return false;
    }
    if (m_type != VIEW_TYPE_TIMELINE) {
        GetPlayer()->ResetZoomAudioWhenPlay();
    }
    const bool result = GetPlayer()->Play(info, false);
    if (info.itemType == LAYOUT_ITEM_POS) {
        if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
            GetPlayer()->GetTransOsdRegion()->SetBorvPosInfo(sources->GetPosInfo(info.serverId, 0, info.lvInfo.itemId));
        }
    }
    return result;
}

void BorvBaseView::StopVideo()
{
    if (!IsPlayableView()) {
        return;
    }
    GetPlayer()->ShowMask(MASK_NONE);
    GetPlayer()->Stop(true);
    // An overlay not made shows no message.
    if (GetPlayer()->IsTransOsdRegionMade()) {
        GetPlayer()->GetTransOsdRegion()->CloseTransMsg();
    }
}

void BorvBaseView::SetFixedAspectRatio(bool set)
{
    m_player->SlotSetFixedAspectRatio(set);
}

void BorvBaseView::UpdateZOrder(int zOrder)
{
    m_player->UpdateZOrder(zOrder);
}

void BorvBaseView::ShowVideoLabel(bool show)
{
    m_player->SlotShowVideoLabel(show);
}

const sMediaInfo &BorvBaseView::GetMediaInfo() const
{
    return m_player->GetMediaInfo();
}

BorvOsdPanel *BorvBaseView::GetOsdPanel() const
{
    return GetPlayer()->GetOsdPanel();
}

void BorvBaseView::SetSingleView(bool single)
{
    const bool changed = single != m_singleView;
    m_singleView = single;
    GetPlayer()->UpdateSingleView(changed);
}

void BorvBaseView::SetFocus(bool focus, bool updateInfoBar)
{
    if (focus == m_focus) {
        return;
    }
    m_focus = focus;
    UpdatePlayerFocus();
    if (updateInfoBar) {
        if (m_infoBar) {
            m_infoBar->SetFocus(focus);
        } else {
            m_barFocus = focus;
        }
    }
}

void BorvBaseView::UpdatePlayerFocus()
{
    m_player->SetFocus(m_focus);
}

void BorvBaseView::ShowInfoBar(bool show)
{
    if (show || m_infoBar) {
        GetInfoBar()->setVisible(show);
    }
}

QString BorvBaseView::GetInfoBarTitle() const
{
    return m_infoBar ? m_infoBar->GetTitle() : m_barTitle;
}

void BorvBaseView::SetInfoBarTitle(QString title, QString tooltip)
{
    if (m_infoBar) {
        m_infoBar->SetTitle(title, tooltip);
        return;
    }
    // The bar elides the title to its width when it is made; the tooltip defaults to the title
    // there too.
    m_barTitle = title;
    m_barTooltip = tooltip;
}

void BorvBaseView::UpdateCamStatus(CameraStatusInfo status)
{
    m_latestCamStatus = status.connStatus;
}

void BorvBaseView::PostInitialization()
{
    InitLayout();
}

void BorvBaseView::InitLayout()
{
    auto *layout = new QVBoxLayout(this);
    m_ownLayout = layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_infoBar) {
        layout->addWidget(m_infoBar);
    }
    layout->addWidget(m_player);
}
