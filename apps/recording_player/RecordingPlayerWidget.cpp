#include "apps/recording_player/RecordingPlayerWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalMapper>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimeLine>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "apps/recording/Bookmark.h"
#include "apps/recording/BorvClipsDownloadWidget.h"
#include "apps/recording/RecPlaylistDelegate.h"
#include "apps/recording/RecUtils.h"
#include "apps/recording_player/BkmSortProxyModel.h"
#include "apps/recording_player/BookmarkDelegate.h"
#include "apps/recording_player/FadeOutImgWidget.h"
#include "apps/recording_player/RatePanelWidget.h"
#include "apps/recording_player/RecBookmarkListMenu.h"
#include "apps/recording_player/RecBookmarkRules.h"
#include "apps/recording_player/RecBookmarkSettingMenu.h"
#include "apps/recording_player/RecControlRules.h"
#include "apps/recording_player/RecPlaybackMath.h"
#include "apps/recording_player/RecPlayerDownload.h"
#include "apps/recording_player/RecPlayerReplies.h"
#include "apps/recording_player/RecPlayerSettingItem.h"
#include "apps/recording_player/RecPlaylistBuilder.h"
#include "apps/recording_player/RecPlaylistPanel.h"
#include "apps/recording_player/RecSettingPanel.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "desktop/Privilege.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "media/MediaUtils.h"
#include "media/gpu/Common/GpuUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvPlayerLayoutPanel.h"
#include "player/BorvVideoOutWidget.h"
#include "player/ImageEnhancePanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/view/BorvBaseView.h"
#include "player/view/BorvDewarpInteractor.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "player/view/BorvPlayerTimeLabel.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "store/TimeInfo.h"
#include "storeutil/TimeStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvStateImagePainter.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvFloatMenu.h"
#include "widget/slider/BorvProgressSlider.h"
#include "widget/slider/BorvSlider.h"
#include "widget/slider/SliderColorInfo.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace RecordingPlayerWidgetFile {

constexpr int kOperPlay = Privilege::PRIV_OPER_PLAY_RECORDING;
constexpr int kOperPlayArchived = Privilege::PRIV_OPER_PLAY_ARCHIVE_RECORDING;
constexpr int kRateMax = 10;
constexpr int kPlaylistStyle = 6;
constexpr int kWindowFlagNoMask = 0x80;
constexpr int kDeviceTypeIntercom = 128;
constexpr int kPeopleDisplayDefault = -1;
constexpr qint64 kNever = std::numeric_limits<qint64>::min();
constexpr int kProgressGroove = 6;
constexpr int kProgressGrooveHover = 8;
constexpr int kProgressHandle = 0;
constexpr int kProgressHandleHover = 16;
constexpr int kImgEnhanceWidth = 211;
constexpr int kImgEnhanceHeight = 303;
constexpr int kIndicatorWidth = 6;
constexpr int kIndicatorHeight = 10;

const char *const kRecApi = "BORV.Vantory.Recording";

RecordingPlayerWidget::BudgetHooks &Budget()
{
    static RecordingPlayerWidget::BudgetHooks hooks;
    return hooks;
}

int SkinInt(int module, int key)
{
    return GetSkinInstance()->GetInt(module, key);
}

QSize SkinSize(int module, int key)
{
    return GetSkinInstance()->GetSize(module, key);
}

QString SkinPath(int key, const QString &name = QString())
{
    const QString path = GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key);
    return name.isEmpty() || !path.contains(QLatin1String("%1")) ? path : path.arg(name);
}

QString SkinColor(int module, int key)
{
    return GetSkinInstance()->GetColor(module, key).name(QColor::HexRgb);
}

// The control button's image of each look, as its rules gave them ("enabled; :hover; :pressed;
// :checked; :disabled", a checked button looking pressed).
void AddControlButton(BorvStateImagePainter *painter, QPushButton *button, const QString &key)
{
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {
        SkinPath(SKIN_RECORDING_PLAYER::BTN_CTRL_NORMAL, key),
        SkinPath(SKIN_RECORDING_PLAYER::BTN_CTRL_HOVER, key),
        SkinPath(SKIN_RECORDING_PLAYER::BTN_CTRL_PRESSED, key),
        SkinPath(SKIN_RECORDING_PLAYER::BTN_CTRL_DISABLED, key)};
    painter->AddButton(button, paths);
}

BorvBaseButton *MakeButton(QWidget *parent, const char *name)
{
    auto *button = new BorvBaseButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QColor MarkColour()
{
    return QColor(QLatin1String(RecordingPlayerWidget::BookmarkColor()));
}

void Repolish(QWidget *widget)
{
    // A widget not polished yet reads its properties at its first polish, when the window shows.
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace RecordingPlayerWidgetFile
using namespace RecordingPlayerWidgetFile;

// ---- opening ------------------------------------------------------------------------------------

void RecordingPlayerWidget::SetBudgetHooks(BudgetHooks hooks)
{
    Budget() = std::move(hooks);
}

int RecordingPlayerWidget::GetMaxInstance()
{
    return SkinInt(SKIN_MODULE::BORV_PLAYER, SKIN_BORV_PLAYER::MAX_INSTANCE_CNT);
}

RecordingPlayerWidget *RecordingPlayerWidget::OpenPlayerWin(QWidget *parent, QWidget *msgParent,
                                                            const QItemSelectionModel *selection, bool showPlaylist,
                                                            bool withBookmarks, const QString &title)
{
    const QAbstractItemModel *model = selection ? selection->model() : nullptr;
    if (!model) {
        return nullptr;
    }
    const bool archived = model->rowCount() > 0 && model->index(0, 0).data(REC_ROLE_ARCH_ID).toInt() >= 1;
    if (!PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(archived ? kOperPlayArchived : kOperPlay))) {
        BorvMsgWidget::ShowMsgBox(msgParent ? msgParent : parent,
                                  StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return nullptr;
    }
    QSet<int> rows;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        rows.insert(index.row());
    }
    const int selected = rows.size();
    // Play on a clip that a player shows already brings that player forward: a second click
    // opens no second player of the same recording.
    if (selected == 1 && !showPlaylist) {
        const QModelIndex chosen = model->index(*rows.begin(), 0);
        if (RecordingPlayerWidget *open = FindPlayerOf(chosen)) {
            if (WindowMgrIf *windows = WindowMgrIf::GetInstance()) {
                windows->ShowApp(open);
            }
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
    player->SetPlayListItemDeletable(selected > 1);
    if (selected > 1 || showPlaylist) {
        player->ShowPlaylist();
    }
    return player;
}

void RecordingPlayerWidget::OpenShortcutRecPlayer(QWidget *parent, const Json::Value &params)
{
    if (!PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(kOperPlay))) {
        QWidget *over = MainDialogBase::GetInstance() ? static_cast<QWidget *>(MainDialogBase::GetInstance()) : parent;
        BorvMsgWidget::ShowMsgBox(over, StrTable::LoadStr(StrTable::vtry_privilege_no_permission_play_video),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    if (RecordingPlayerWidget *player = CreatePlayer(parent)) {
        player->LoadShorcuttRecInfo(params);
    }
}

RecordingPlayerWidget *RecordingPlayerWidget::FindPlayerOf(const QModelIndex &index)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows || !index.isValid()) {
        return nullptr;
    }
    const QString wanted = RecUtils::GetRecUniqueId(index);
    for (BorvAppWindow *app : windows->RetrieveAppListByType(APP_RECORDING_PLAYER, 0)) {
        auto *player = qobject_cast<RecordingPlayerWidget *>(app);
        const QStandardItemModel *playlist = player ? player->GetPlaylistModel() : nullptr;
        const int row = player ? player->GetCurRow() : -1;
        if (playlist && row >= 0 && row < playlist->rowCount() &&
            RecUtils::GetRecUniqueId(playlist->index(row, 0)) == wanted) {
            return player;
        }
    }
    return nullptr;
}

RecordingPlayerWidget *RecordingPlayerWidget::CreatePlayer(QWidget *parent)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return nullptr;
    }
    MainDialogBase *main = MainDialogBase::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    BorvAppWindow *anchorApp = parent ? GetAppWindow(parent) : nullptr;
    if (!screen && anchorApp) {
        screen = anchorApp->GetScreen();
    }
    BorvBaseWindow *created = windows->CreateApp(screen, APP_RECORDING_PLAYER, 0, parent);
    auto *player = qobject_cast<RecordingPlayerWidget *>(created);
    if (!player) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "No recording player window was created");
        return nullptr;
    }
    const BorvGlobalInfo *global = GlobalStore::GetGlobalInfo();
    if (global && global->IsStandaloneAppMode() && anchorApp) {
        player->ShowAsModalWindow(anchorApp);
    } else {
        windows->ShowApp(player);
    }
    return player;
}

// ---- construction -----------------------------------------------------------------------------

RecordingPlayerWidget::RecordingPlayerWidget(int serverId, ScreenBaseIf *screen)
    : RecordingPlayerWidget(APP_RECORDING_PLAYER, serverId, screen)
{
}

RecordingPlayerWidget::RecordingPlayerWidget(BORV_APP type, int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(type, serverId, screen), BorvViewContainer(this)
{
    setObjectName(BorvAppFactory::GetAppMainWinName(type));
    Init();
}

RecordingPlayerWidget::~RecordingPlayerWidget()
{
    // The window's menus are hidden by the base's destructor, after this part is gone: what
    // their hiding would tell this widget (play on after the bookmark menu) must not reach it.
    for (BorvFloatMenu *menu : findChildren<BorvFloatMenu *>()) {
        menu->disconnect(this);
    }
    AbortCheckRecValid();
    AbortAllRequests();
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->StopVideo();
    }
    ApplyBudgetRelease();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Destroy RecordingPlayerWidget");
}

void RecordingPlayerWidget::Init()
{
    m_clock = [] { return UTIL_GetCurrentTimeMS(); };
    m_regions[0].id = -1;
    for (int i = 1; i < kViewCount; ++i) {
        m_regions[i].id = 0;
        m_regions[i].subregions.append(FisheyeSubregionInfo(0, 250 * i, 600, 40));
    }
    m_playlist = new QStandardItemModel(this);
    m_playlistSelection = new QItemSelectionModel(m_playlist, this);
    m_repeatRetryTimer = new QTimer(this);
    m_repeatRetryTimer->setSingleShot(true);
    m_repeatRetryTimer->setInterval(kRepeatRetryMs);
    connect(m_repeatRetryTimer, &QTimer::timeout, this, [this] {
        // One round over the playlist at most: the retry stops once every row was tried.
        ++m_retryRound;
        m_inRetry = true;
        RepeatRec();
        m_inRetry = false;
    });

    // The panel gets its first cell in InitPlayerPanel: it needs no empty layout before.
    m_layoutPanel = new BorvPlayerLayoutPanel(GetContent(), m_views, false);
    m_dewarp = new BorvDewarpInteractor(this);
    m_bottomPanel = new QWidget(GetContent());
    m_prevRecBtn = MakeButton(m_bottomPanel, "BtnPrevRec");
    m_prevFrameBtn = MakeButton(m_bottomPanel, "BtnPrevFrame");
    m_reverseBtn = MakeButton(m_bottomPanel, "BtnReverse");
    m_playBtn = MakeButton(m_bottomPanel, "BtnPlay");
    m_pauseBtn = MakeButton(m_bottomPanel, "BtnPause");
    m_forwardBtn = MakeButton(m_bottomPanel, "BtnForward");
    m_nextFrameBtn = MakeButton(m_bottomPanel, "BtnNextFrame");
    m_nextRecBtn = MakeButton(m_bottomPanel, "BtnNextRec");
    m_volumeBtn = MakeButton(m_bottomPanel, "BtnVolume");
    m_volumeSlider = new BorvSlider(m_bottomPanel, Qt::Horizontal);
    m_volumeSlider->setObjectName(QStringLiteral("SliderVolume"));
    m_volumeSlider->setRange(0, 100);
    m_volumeAnimation = new QTimeLine(200, this);
    m_timeLabel = new BorvElideLabel(m_bottomPanel);
    m_timeLabel->setTextFormat(Qt::RichText);
    m_downloadBtn = MakeButton(m_bottomPanel, "BtnDownload");
    m_settingBtn = MakeButton(m_bottomPanel, "BtnSetting");
    // The settings panel follows the button's check state from its binding on.
    m_settingBtn->setCheckable(true);
    m_repeatBtn = MakeButton(m_bottomPanel, "BtnRepeat");
    m_playlistBtn = MakeButton(m_bottomPanel, "BtnPlaylist");
    m_ratePanel = new RatePanelWidget(m_bottomPanel, true);
    m_fadeOut = new FadeOutImgWidget(GetContent());
    m_fadeOut->setObjectName(QStringLiteral("RecFadeOutImage"));
    m_playAgainBtn = MakeButton(m_fadeOut, "BtnPlayAgain");
    m_progressSlider = new BorvProgressSlider(GetContent());
    m_progressSlider->setObjectName(QStringLiteral("RecProgressSlider"));
    m_timeTipLabel = new QLabel(GetContent());
    m_timeTipLabel->setObjectName(QStringLiteral("RecTimeTipLabel"));
    m_timeTipArrow = new QWidget(GetContent());
    m_timeTipArrow->setObjectName(QStringLiteral("RecTimeTipArrow"));
    m_settingPanel = new RecSettingPanel(m_settingBtn, m_layoutPanel);
    m_settingPanel->setObjectName(QStringLiteral("RecPlayerSettingPanel"));
    // Its two rows are made when it first shows or they are asked for.
    m_settingPanel->installEventFilter(this);
    m_bookmarks = new QStandardItemModel(this);
    m_bkmIndicator = new QWidget(GetContent());
    m_bkmIndicator->setObjectName(QStringLiteral("RecBkmHoverIndicator"));
    m_bkmIndicator->setFixedSize(kIndicatorWidth, kIndicatorHeight);
    m_bkmIndicator->setStyleSheet(QStringLiteral(".QWidget {background-color:#FFE02E; border: 1px solid #B19600;}"));
    m_bkmIndicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bkmIndicator->setAttribute(Qt::WA_StyledBackground);
    m_bkmIndicator->hide();
    m_reverseBtn->setCheckable(true);
    m_forwardBtn->setCheckable(true);
    m_directionGroup = new QButtonGroup(this);
    m_directionGroup->setExclusive(true);
    m_directionGroup->addButton(m_reverseBtn);
    m_directionGroup->addButton(m_forwardBtn);
    m_volumeBtn->setCheckable(true);
    m_playlistBtn->setCheckable(true);

    InitUi();
    InitSignal();
    m_layoutPanel->installEventFilter(this);
    m_bottomPanel->installEventFilter(this);
    RetranslateUi();
    setMouseTracking(true);
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    SlotPlayerBgColorChanged(settings ? settings->GetPlayerBgColor() : 0);
    SlotHideTimeTip();
    ClearWindowFlag(kWindowFlagNoMask);
    SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player));
    SlotStop();
    m_tickTimerId = startTimer(kTickMs, Qt::CoarseTimer);
}

RecPlaylistPanel *RecordingPlayerWidget::GetPlaylistPanel() const
{
    if (!m_playlistPanel) {
        const_cast<RecordingPlayerWidget *>(this)->MakePlaylistPanel();
    }
    return m_playlistPanel;
}

void RecordingPlayerWidget::MakePlaylistPanel()
{
    // Made hidden; it takes the place at the right of the content that it would have had from
    // the start, since nothing else is added to the content row after InitUi.
    m_playlistPanel = new RecPlaylistPanel(GetContent(), m_playlist, m_bookmarks, CreatePlayListDelegate(), this);
    m_playlistPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_playlistPanel->setFixedWidth(SkinInt(SKIN_MODULE::RECORDING_PLAYER, GetType() == APP_TRANSACTIONS_PLAYER
                                                                              ? SKIN_RECORDING_PLAYER::TRANS_PLAYLIST_WIDTH
                                                                              : SKIN_RECORDING_PLAYER::PLAYLIST_WIDTH));
    if (m_expandHeader >= 0) {
        m_playlistPanel->InitExpandPanel(m_expandHeader == 1);
    }
    // Also translates the panel and counts the rows of its page.
    m_playlistPanel->SetPlayListItemDeletable(m_playlistDeletable);
    m_playlistPanel->GetBookmarkDelegate()->SetBtnEnabled(m_bookmarkRowBtnEnabled);
    BorvListView *view = m_playlistPanel->GetPlaylistView();
    view->setSelectionModel(m_playlistSelection);
    if (QStandardItem *item = GetCurItem()) {
        view->scrollTo(item->index());
    }
    m_playlistPanel->UpdateExplistIndex();
    GetContentLayout(QBoxLayout::LeftToRight)->addWidget(m_playlistPanel);
}

QModelIndex RecordingPlayerWidget::PlaylistCurrentIndex() const
{
    return m_playlistSelection->currentIndex();
}

BorvListDelegate *RecordingPlayerWidget::CreatePlayListDelegate()
{
    return new RecPlaylistDelegate(this, kPlaylistStyle);
}

void RecordingPlayerWidget::InitExpandPanel(bool withTabs)
{
    // The first header asked for stays, as the panel keeps the first one it builds.
    if (m_expandHeader < 0) {
        m_expandHeader = withTabs ? 1 : 0;
    }
    if (m_playlistPanel) {
        m_playlistPanel->InitExpandPanel(withTabs);
    }
    if (withTabs) {
        if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
            connect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &RecordingPlayerWidget::SlotWebSocketUpdate,
                    Qt::UniqueConnection);
        }
    }
    SetBookmarkBtnVisible(withTabs);
}

void RecordingPlayerWidget::SetBookmarkBtnVisible(bool visible)
{
    m_bookmarkBtnVisible = visible;
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (BorvOsdPanel *osd = view->GetOsdPanel()) {
            osd->SetBookmarkBtnVisible(visible);
        }
    }
}

void RecordingPlayerWidget::SetPlayListItemDeletable(bool deletable)
{
    m_playlistDeletable = deletable;
    if (m_playlistPanel) {
        m_playlistPanel->SetPlayListItemDeletable(deletable);
    }
}

void RecordingPlayerWidget::UpdateExplistIndex()
{
    if (m_playlistPanel) {
        m_playlistPanel->UpdateExplistIndex();
    }
}

void RecordingPlayerWidget::UpdateExpandCount()
{
    if (m_playlistPanel) {
        m_playlistPanel->UpdateExpandCount();
    }
}

void RecordingPlayerWidget::InitUi()
{
    setMinimumSize(SkinSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_RECORDING));
    InitPlayerPanel();
    InitBottomPanel();
    InitFloatingWidget();
    auto *left = new QVBoxLayout();
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_layoutPanel, 1);
    left->addSpacing(6);
    left->addWidget(m_bottomPanel, 0);
    QBoxLayout *content = GetContentLayout(QBoxLayout::LeftToRight);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addLayout(left);
}

void RecordingPlayerWidget::InitPlayerPanel()
{
    // One view fills the panel in one-screen mode; the other three come with the first mode
    // that shows them (MakeSpareViews).
    m_layoutPanel->UpdateLayout({LayoutLocationInfo(0, 0, 1, 1, MakeView(0))});
    m_layoutPanel->SetDoubleClickEnabled(false);
    m_layoutPanel->SetOneScreenMode(true, -1);
    SlotUpdatePlayerPanelStyle();
}

BorvBaseView *RecordingPlayerWidget::MakeView(int index)
{
    const VIEW_TYPE type = GetType() == APP_TRANSACTIONS_PLAYER ? VIEW_TYPE_TRANSACTION_RECORDING : VIEW_TYPE_RECORDING;
    BorvBaseView *view = BorvBaseView::CreateView(type, m_layoutPanel);
    view->ShowInfoBar(true);
    if (auto *label = qobject_cast<BorvPlayerTimeLabel *>(view->GetTimeLabel())) {
        label->ShowDefaultText();
    }
    QWidget *badge = view->CreateInfoBarLeftWidget();
    if (!badge) {
        badge = new QWidget(view);
    }
    badge->setObjectName(QStringLiteral("SectionBadge%1").arg(index));
    badge->setStyleSheet(QStringLiteral("#%1{border-image: url(%2);}")
                             .arg(badge->objectName(),
                                  SkinPath(SKIN_RECORDING_PLAYER::ICON_SECTION, QString::number(index))));
    badge->setFixedSize(SkinSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::ICON_SECTION_SIZE));
    badge->hide();
    m_badges.append(badge);
    return view;
}

void RecordingPlayerWidget::MakeSpareViews()
{
    if (m_views.isEmpty() || m_views.size() >= kViewCount) {
        return;
    }
    BorvBaseView *first = m_views.first();
    const BorvPlayer *model = first->GetPlayer();
    const BorvVideoOutWidget *modelVo = model->GetVoWidget();
    const bool one = m_layoutPanel->IsOneScreenMode();
    QList<LayoutLocationInfo> cells{LayoutLocationInfo(0, 0, 1, 1, first)};
    for (int i = m_views.size(); i < kViewCount; ++i) {
        BorvBaseView *view = MakeView(i);
        // What the window gave every view so far, read back from the first one where it keeps it.
        view->RetranslateUi();
        view->ShowInfoBar(!first->GetInfoBar()->isHidden());
        if (QWidget *label = view->GetTimeLabel(); label && m_timeLabelsHidden) {
            label->hide();
        }
        if (BorvOsdPanel *osd = view->GetOsdPanel()) {
            osd->SetBookmarkBtnVisible(m_bookmarkBtnVisible);
        }
        BorvPlayer *player = view->GetPlayer();
        player->UpdateZOrder(model->GetZOrder());
        player->SetReverse(m_reverse);
        player->SetRate(model->GetRateIndex());
        player->SlotSetAudio(model->IsAudioMute(), model->GetAudioVolume());
        if (player->IsFixedAspectRatio() != model->IsFixedAspectRatio()) {
            player->SlotSetFixedAspectRatio(model->IsFixedAspectRatio());
        }
        if (BorvVideoOutWidget *vo = player->GetVoWidget(); vo && modelVo) {
            const BorvImgEnhParam &levels = modelVo->GetImgEnhConfig();
            const BorvImgEnhParam &own = vo->GetImgEnhConfig();
            if (own.GetBrightness() != levels.GetBrightness()) {
                vo->SetBrightness(levels.GetBrightness());
            }
            if (own.GetContrast() != levels.GetContrast()) {
                vo->SetContrast(levels.GetContrast());
            }
            if (own.GetSaturation() != levels.GetSaturation()) {
                vo->SetSaturation(levels.GetSaturation());
            }
            if (own.GetSharpness() != levels.GetSharpness()) {
                vo->SetSharpness(levels.GetSharpness());
            }
        }
        cells.append(LayoutLocationInfo(i % 2, i / 2, 1, 1, view));
    }
    const int before = m_badges.size() - (cells.size() - 1);
    m_layoutPanel->UpdateLayout(cells);
    if (one) {
        m_layoutPanel->SetOneScreenMode(true, -1);
    }
    for (int i = before; i < m_views.size(); ++i) {
        ConnectView(i);
        m_badges[i]->setVisible(m_badgesVisible);
    }
    SlotUpdatePlayerPanelStyle();
}

void RecordingPlayerWidget::SetOneScreen(bool on)
{
    if (!on) {
        MakeSpareViews();
    }
    m_layoutPanel->SetOneScreenMode(on, -1);
}

const QList<BorvBaseView *> &RecordingPlayerWidget::GetViews() const
{
    const_cast<RecordingPlayerWidget *>(this)->MakeSpareViews();
    return m_views;
}

QWidget *RecordingPlayerWidget::GetSectionBadge(int view) const
{
    if (view > 0) {
        const_cast<RecordingPlayerWidget *>(this)->MakeSpareViews();
    }
    return m_badges.value(view);
}

void RecordingPlayerWidget::SetTimeLabelsHidden(bool hidden)
{
    m_timeLabelsHidden = hidden;
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (QWidget *label = view->GetTimeLabel()) {
            label->setVisible(!hidden);
        }
    }
}

void RecordingPlayerWidget::InitBottomPanel()
{
    m_bottomPanel->setObjectName(QStringLiteral("RecPlayerBottomPanel"));
    m_bottomPanel->setAttribute(Qt::WA_StyledBackground);
    m_bottomPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_bottomPanel->setFixedHeight(SkinInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BOTTOM_PANEL_HEIGHT));
    const QString style = QStringLiteral("#RecPlayerBottomPanel{border-image: url(%1); border-width: 1px 3px 3px 3px;}")
                              .arg(SkinPath(SKIN_RECORDING_PLAYER::BOTTOM_PANEL_BG));
    // The control buttons are painted with their images in place of five rules each in the
    // panel's sheet, which every window parsed again and matched against each of its widgets.
    m_controlPainter = new BorvStateImagePainter(m_bottomPanel, true);
    m_controlPainter->SetHoverOutranked(true);
    const QPair<QPushButton *, const char *> keyed[] = {{m_prevRecBtn, "prev_s"},
                                                        {m_prevFrameBtn, "prev_frame_s"},
                                                        {m_reverseBtn, "slow_s"},
                                                        {m_playBtn, "play"},
                                                        {m_pauseBtn, "pause"},
                                                        {m_forwardBtn, "fast_s"},
                                                        {m_nextFrameBtn, "next_frame_s"},
                                                        {m_nextRecBtn, "next_s"},
                                                        {m_downloadBtn, "download_s"},
                                                        {m_settingBtn, "setting_s"}};
    for (const auto &one : keyed) {
        AddControlButton(m_controlPainter, one.first, QLatin1String(one.second));
    }
    const QString playlist[BorvStateImagePainter::LOOK_COUNT] = {
        SkinPath(SKIN_RECORDING_PLAYER::BTN_PLAYLIST_NORMAL), SkinPath(SKIN_RECORDING_PLAYER::BTN_PLAYLIST_HOVER),
        SkinPath(SKIN_RECORDING_PLAYER::BTN_PLAYLIST_PRESSED), SkinPath(SKIN_RECORDING_PLAYER::BTN_PLAYLIST_DISABLED)};
    m_controlPainter->AddButton(m_playlistBtn, playlist);
    // The volume button shows the mute images while checked; the repeat button the images of its
    // repeat mode (UpdateBtnRepeatMode). Hover wins over normal, pressed over hover.
    m_statePainter = new BorvStateImagePainter(m_bottomPanel, false);
    const QString volume[BorvStateImagePainter::LOOK_COUNT] = {
        SkinPath(SKIN_RECORDING_PLAYER::BTN_VOL_NORMAL), SkinPath(SKIN_RECORDING_PLAYER::BTN_VOL_HOVER),
        SkinPath(SKIN_RECORDING_PLAYER::BTN_VOL_PRESSED), SkinPath(SKIN_RECORDING_PLAYER::BTN_VOL_DISABLED)};
    const QString mute[BorvStateImagePainter::LOOK_COUNT] = {
        SkinPath(SKIN_RECORDING_PLAYER::BTN_MUTE_NORMAL), SkinPath(SKIN_RECORDING_PLAYER::BTN_MUTE_HOVER),
        SkinPath(SKIN_RECORDING_PLAYER::BTN_MUTE_PRESSED), SkinPath(SKIN_RECORDING_PLAYER::BTN_VOL_DISABLED)};
    m_statePainter->AddButton(m_volumeBtn, volume, mute);
    UpdateBtnRepeatMode();
    // The volume slider's parts, on the slider alone, so that no other widget of the panel is
    // matched against them.
    m_volumeSlider->setStyleSheet(
        QStringLiteral("#SliderVolume{height: 32px; padding-left: 4px; padding-right: 8px; background: none;}"
                       "#SliderVolume::groove:horizontal{height: 6px;}"
                       "#SliderVolume::sub-page:horizontal{background: %1; border: 1px solid %2;}"
                       "#SliderVolume::add-page:horizontal{background: %3; border: 1px solid %4;}"
                       "#SliderVolume::handle:horizontal{width: 9px; height: 16px; margin: -4px -2px -6px -2px;"
                       "border-image: url(%5);}"
                       "#SliderVolume::handle:horizontal:hover{border-image: url(%6);}"
                       "#SliderVolume::handle:horizontal:pressed{border-image: url(%7);}")
            .arg(SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_SUB_PAGE_BGC),
                 SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_SUB_PAGE_BDC),
                 SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_ADD_PAGE_BGC),
                 SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::SLIDER_VOL_ADD_PAGE_BDC),
                 SkinPath(SKIN_RECORDING_PLAYER::SLIDER_VOL_HANDLE_NORMAL),
                 SkinPath(SKIN_RECORDING_PLAYER::SLIDER_VOL_HANDLE_HOVER),
                 SkinPath(SKIN_RECORDING_PLAYER::SLIDER_VOL_HANDLE_PRESSED)));
    m_bottomPanel->setStyleSheet(style);
    m_volumeSlider->setFixedWidth(0);
    m_volumeSlider->hide();
    m_volumeAnimation->setCurveShape(QTimeLine::EaseInOutCurve);

    const QSize small = SkinSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_CTRL_SIZE_S);
    const QSize medium = SkinSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_CTRL_SIZE_M);
    for (BorvBaseButton *button : m_bottomPanel->findChildren<BorvBaseButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(button == m_playBtn || button == m_pauseBtn ? medium : small);
    }
    m_ratePanel->setFixedSize(SkinSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_RATE_PANEL_SIZE));

    auto *rateCell = new QHBoxLayout();
    rateCell->setAlignment(Qt::AlignCenter);
    auto *separator = new QWidget(m_bottomPanel);
    separator->setFixedSize(1, 26);
    separator->setStyleSheet(QStringLiteral("QWidget{border-image: none; border:1px solid rgba(0, 0, 0, 0.1);}"));
    rateCell->addWidget(separator);
    rateCell->addSpacing(8);
    rateCell->addWidget(m_ratePanel);
    auto *volumeCell = new QHBoxLayout();
    volumeCell->setContentsMargins(0, 0, 0, 0);
    volumeCell->setSpacing(0);
    volumeCell->addWidget(m_volumeBtn);
    volumeCell->addWidget(m_volumeSlider);

    const int border = SkinInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    m_bottomGrid = new QGridLayout(m_bottomPanel);
    m_bottomGrid->setContentsMargins(border, 0, border, border);
    m_bottomGrid->setVerticalSpacing(0);
    m_bottomGrid->setHorizontalSpacing(SkinInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::CTRL_SPACING));
    m_bottomGrid->setRowStretch(0, 1);
    m_bottomGrid->setRowStretch(2, 1);
    const int margin = SkinInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::CTRL_MARGIN);
    m_bottomGrid->setColumnMinimumWidth(0, margin);
    m_bottomGrid->setColumnMinimumWidth(13, margin);
    m_bottomGrid->setColumnStretch(8, 1);
    m_bottomGrid->addWidget(m_prevRecBtn, 1, 1, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_prevFrameBtn, 1, 2, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_reverseBtn, 1, 2, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_playBtn, 1, 3, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_pauseBtn, 1, 3, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_forwardBtn, 1, 4, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_nextFrameBtn, 1, 4, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_nextRecBtn, 1, 5, Qt::AlignVCenter);
    m_bottomGrid->addLayout(volumeCell, 1, 6, Qt::AlignCenter);
    m_bottomGrid->addLayout(rateCell, 1, 7, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_timeLabel, 1, 8, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_downloadBtn, 1, 9, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_settingBtn, 1, 10, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_repeatBtn, 1, 11, Qt::AlignVCenter);
    m_bottomGrid->addWidget(m_playlistBtn, 1, 12, Qt::AlignVCenter);
}

void RecordingPlayerWidget::InitFloatingWidget()
{
    m_fadeOut->raise();
    m_fadeOut->hide();
    m_playAgainBtn->setFixedSize(SkinSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_SIZE));
    auto *fadeGrid = new QGridLayout(m_fadeOut);
    fadeGrid->setContentsMargins(0, 0, 0, 0);
    fadeGrid->addWidget(m_playAgainBtn, 0, 0, Qt::AlignCenter);

    m_progressSlider->SetAnimationDirection(BorvProgressSlider::GROW_BOTH_WAYS);
    m_progressSlider->SetGrooveHandleHeight(kProgressGroove, kProgressGrooveHover, kProgressHandle,
                                            kProgressHandleHover);
    m_progressSlider->setRange(0, 0);
    m_progressSlider->setEnabled(false);
    m_progressSlider->setSingleStep(0);
    m_progressSlider->setPageStep(0);
    m_progressSlider->setMouseTracking(true);

    const QString fontPx = QString::number(SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_timeTipLabel->setStyleSheet(
        QStringLiteral("#RecTimeTipLabel{color: %1; font-size: %2px; border-image: url(%3) 3 3 3 3; border-width: 3px; "
                       "background: none;}")
            .arg(SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_COLOR), fontPx,
                 SkinPath(SKIN_RECORDING_PLAYER::TIMETIP_LABEL)));
    m_timeTipLabel->setFixedSize(SkinSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_LABEL_SIZE));
    m_timeTipLabel->setAlignment(Qt::AlignCenter);
    m_timeTipArrow->setAttribute(Qt::WA_StyledBackground);
    m_timeTipArrow->setStyleSheet(QStringLiteral("#RecTimeTipArrow{background: none;}"
                                                 "#RecTimeTipArrow[blDashlineVisible=\"true\"]{border-image: url(%1);}"
                                                 "#RecTimeTipArrow[blDashlineVisible=\"false\"]{border-image: url(%2);}")
                                      .arg(SkinPath(SKIN_RECORDING_PLAYER::TIMETIP_ARROW_NORMAL),
                                           SkinPath(SKIN_RECORDING_PLAYER::TIMETIP_ARROW_PRESSED)));
    m_timeTipArrow->setProperty("blDashlineVisible", true);
    m_timeTipArrow->setFixedSize(SkinSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMETIP_ARROW_SIZE));
    m_timeTipArrow->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_reverseBtn->setCheckable(true);
    m_forwardBtn->setCheckable(true);
    m_reverseBtn->setChecked(m_reverse);
    m_forwardBtn->setChecked(!m_reverse);
}

void RecordingPlayerWidget::MakeSettingRows()
{
    if (m_timeSliceBtn) {
        return;
    }
    using namespace RecordingPlayerWidgetFile;
    m_timeSliceBtn = new BorvBaseButton(m_settingPanel);
    m_timeSliceBtn->setObjectName(QStringLiteral("BtnTimeSlicing"));
    m_timeSliceBtn->setCheckable(true);
    auto *forward = new BorvFlatButton();
    forward->setObjectName(QStringLiteral("BtnSettingForward"));
    m_imgEnhanceItem = new RecPlayerSettingItem(QString(), forward, m_settingPanel);
    const QString fontPx = QString::number(SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_settingPanel->setAttribute(Qt::WA_NoMousePropagation);
    auto *settings = new QVBoxLayout(m_settingPanel);
    settings->setContentsMargins(0, 10, 0, 10);
    settings->setSpacing(0);
    settings->setSizeConstraint(QLayout::SetFixedSize);
    settings->addWidget(m_timeSliceBtn);
    settings->addWidget(m_imgEnhanceItem);
    auto checkImage = [](int key) { return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_CHECK_BOX, key); };
    m_timeSliceBtn->setStyleSheet(
        QStringLiteral("#BtnTimeSlicing{text-align: left; border-left: 20px solid; border-right: 20px solid; "
                       "padding-right: 40px; background-repeat: no-repeat; background-position: right center; "
                       "background-origin: padding; background-clip: padding; color: %1; font-size: %2px; "
                       "min-height: 30px; max-height: 30px;"
                       "background-color: %3; border-color: %4;}"
                       "#BtnTimeSlicing:hover{background-color: %5; border-color: %6;}"
                       "#BtnTimeSlicing:disabled{color: %7;}"
                       "#BtnTimeSlicing:!checked{background-image: url(%8);}"
                       "#BtnTimeSlicing:!checked:hover, #BtnTimeSlicing:!checked:pressed{background-image: url(%9);}"
                       "#BtnTimeSlicing:!checked:disabled{background-image: url(%10);}"
                       "#BtnTimeSlicing:checked{background-image: url(%11);}"
                       "#BtnTimeSlicing:checked:hover, #BtnTimeSlicing:checked:pressed{background-image: url(%12);}"
                       "#BtnTimeSlicing:checked:disabled{background-image: url(%13);}")
            .arg(SkinColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR), fontPx,
                 SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BGC_NORMAL),
                 SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BDC_NORMAL),
                 SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BGC_HOVER),
                 SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_SETTING_BDC_HOVER),
                 SkinColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR),
                 checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL), checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_HOVERED))
            .arg(checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL_DISABLED), checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED),
                 checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_HOVERED),
                 checkImage(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED_DISABLED)));
    connect(m_timeSliceBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotChangeTimeSliceMode);
    connect(m_imgEnhanceItem, &RecPlayerSettingItem::SigClicked, this,
            &RecordingPlayerWidget::SlotSwitchImgEnhance);
    m_timeSliceBtn->setText(StrTable::LoadStr(StrTable::event_player_section));
    m_imgEnhanceItem->SetText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    // The states the control rules gave so far. Rows made in a hidden panel show with it; in a
    // panel showing now (its first show) they are shown here.
    m_timeSliceBtn->setEnabled(m_sliceEnabled);
    const bool showing = m_settingPanel->isVisible();
    if (showing || !m_sliceVisible) {
        m_timeSliceBtn->setVisible(m_sliceVisible);
    }
    if (showing || !m_imgEnhanceItemVisible) {
        m_imgEnhanceItem->setVisible(m_imgEnhanceItemVisible);
    }
    m_settingPanel->adjustSize();
}

BorvBaseButton *RecordingPlayerWidget::GetTimeSliceCheckBtn() const
{
    const_cast<RecordingPlayerWidget *>(this)->MakeSettingRows();
    return m_timeSliceBtn;
}

RecPlayerSettingItem *RecordingPlayerWidget::GetImgEnhanceItem() const
{
    const_cast<RecordingPlayerWidget *>(this)->MakeSettingRows();
    return m_imgEnhanceItem;
}

bool RecordingPlayerWidget::IsTimeSliceChecked() const
{
    // Rows not made yet were never clicked.
    return m_timeSliceBtn && m_timeSliceBtn->isChecked();
}

RecSettingPanel *RecordingPlayerWidget::GetImgEnhanceSettingPanel() const
{
    const_cast<RecordingPlayerWidget *>(this)->InitWidgetImgEnhance();
    return m_imgEnhancePanel;
}

ImageEnhancePanel *RecordingPlayerWidget::GetImageEnhancePanel() const
{
    const_cast<RecordingPlayerWidget *>(this)->InitWidgetImgEnhance();
    return m_imgEnhance;
}

void RecordingPlayerWidget::InitWidgetImgEnhance()
{
    if (m_imgEnhancePanel) {
        return;
    }
    m_imgEnhancePanel = new RecSettingPanel(this, m_layoutPanel);
    m_imgEnhancePanel->setObjectName(QStringLiteral("RecImgEnhancePanel"));
    m_imgEnhancePanel->setFixedSize(kImgEnhanceWidth, kImgEnhanceHeight);
    auto *back = new BorvFlatButton(m_imgEnhancePanel);
    back->setObjectName(QStringLiteral("BtnSettingBackward"));
    auto *backText = new BorvFlatButton(m_imgEnhancePanel);
    backText->setObjectName(QStringLiteral("BtnSettingBackwardText"));
    backText->setFixedHeight(30);
    Repolish(backText);
    auto *header = new QHBoxLayout();
    header->setContentsMargins(0, 4, 0, 4);
    header->setSpacing(0);
    header->addWidget(back);
    header->addWidget(backText);
    header->addStretch();
    auto *separator = new QWidget(m_imgEnhancePanel);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background-color: #C4C4C4;"));
    m_imgEnhance = new ImageEnhancePanel(m_imgEnhancePanel);
    auto *layout = new QVBoxLayout(m_imgEnhancePanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(separator);
    layout->addWidget(m_imgEnhance, 1);
    connect(backText, &QAbstractButton::clicked, back, &QAbstractButton::click);
    connect(back, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotSwitchImgEnhance);
    connect(m_imgEnhance, &ImageEnhancePanel::SigBrightnessChanged, m_layoutPanel,
            &BorvPlayerLayoutPanel::SlotSetBrightness);
    connect(m_imgEnhance, &ImageEnhancePanel::SigContrastChanged, m_layoutPanel, &BorvPlayerLayoutPanel::SlotSetContrast);
    connect(m_imgEnhance, &ImageEnhancePanel::SigSaturationChanged, m_layoutPanel,
            &BorvPlayerLayoutPanel::SlotSetSaturation);
    connect(m_imgEnhance, &ImageEnhancePanel::SigSharpnessChanged, m_layoutPanel,
            &BorvPlayerLayoutPanel::SlotSetSharpness);
    backText->setText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    m_imgEnhancePanel->hide();
}

void RecordingPlayerWidget::ConnectView(int index)
{
    BorvPlayer *player = m_views[index]->GetPlayer();
    connect(player, &BorvPlayer::SigPlayVideoDone, this, &RecordingPlayerWidget::SlotPlayVideoDone);
    connect(player, &BorvPlayer::SigFixedAspectRatio, this, &RecordingPlayerWidget::SlotFixedAspectRatio);
    if (BorvVideoOutWidget *vo = player->GetVoWidget()) {
        connect(vo, SIGNAL(SigRegionInfoUpdated(FisheyeRegionInfo)), m_regionMapper, SLOT(map()));
        m_regionMapper->setMapping(vo, index);
    }
    if (BorvOsdPanel *osd = player->GetOsdPanel()) {
        connect(osd, &BorvOsdPanel::SigBookmark, this, [this] { SlotShowBkmSettingMenu(QModelIndex()); });
    }
}

void RecordingPlayerWidget::InitSignal()
{
    m_regionMapper = new QSignalMapper(this);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(m_layoutPanel, &BorvPlayerLayoutPanel::SigChangeFocusIdx, this, [this](int) {
        const int s = m_state.Get();
        if (s == RecPlayState::PLAYING || s == RecPlayState::PAUSED) {
            m_dewarp->ConnectOriginalPlayer(FocusPlayer());
            if (m_viewMode == VIEW_MODE_TIME_SLICE) {
                UpdateSliderTime(true);
            }
        }
    });
    connect(m_layoutPanel, &BorvPlayerLayoutPanel::SigOneScreenModeChanged, this,
            &RecordingPlayerWidget::SlotUpdatePlayerPanelStyle);
    connect(m_layoutPanel, &BorvPlayerLayoutPanel::SigDoubleClicked, this, &RecordingPlayerWidget::SlotSwitchScreenMode);
    for (int i = 0; i < m_views.size(); ++i) {
        ConnectView(i);
    }
    connect(m_regionMapper, SIGNAL(mapped(int)), this, SLOT(SlotUpdateRegionInfo(int)));
    connect(m_playBtn, &QAbstractButton::clicked, this, [this] { SlotPlay(); });
    connect(m_playAgainBtn, &QAbstractButton::clicked, this, [this] { SlotPlay(); });
    connect(m_pauseBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotPause);
    connect(m_prevRecBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotPrevRec);
    connect(m_nextRecBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotNextRec);
    connect(m_prevFrameBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotPrevFrame);
    connect(m_nextFrameBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotNextFrame);
    connect(m_reverseBtn, &QAbstractButton::clicked, this, [this] { SetReverse(true); });
    connect(m_forwardBtn, &QAbstractButton::clicked, this, [this] { SetReverse(false); });
    connect(m_ratePanel, &RatePanelWidget::SigValChanged, this, &RecordingPlayerWidget::SlotSetRate);
    connect(m_volumeBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotSetAudioMute);
    connect(m_volumeBtn, &QAbstractButton::toggled, this, &RecordingPlayerWidget::SlotSetAudioMuteToolTip);
    connect(m_volumeSlider, &QSlider::valueChanged, this, &RecordingPlayerWidget::SlotSetAudioVolume);
    connect(m_volumeBtn, &BorvBaseButton::SigMouseEnter, this, &RecordingPlayerWidget::SlotStartVolumeAnimation);
    connect(m_volumeBtn, &BorvBaseButton::SigMouseLeave, this, &RecordingPlayerWidget::SlotStartVolumeAnimation);
    connect(m_volumeSlider, &BorvSlider::SigMouseEnter, this, &RecordingPlayerWidget::SlotStartVolumeAnimation);
    connect(m_volumeSlider, &BorvSlider::SigMouseLeave, this, &RecordingPlayerWidget::SlotStartVolumeAnimation);
    connect(m_volumeAnimation, &QTimeLine::valueChanged, this, &RecordingPlayerWidget::SlotResizeVolumeSlider);
    connect(m_downloadBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotDownload);
    connect(m_repeatBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotToggleRepeatMode);
    connect(m_playlistBtn, &QAbstractButton::clicked, this, &RecordingPlayerWidget::SlotTogglePlaylist);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigPlayerBgColorChanged, this, &RecordingPlayerWidget::SlotPlayerBgColorChanged);
    }
    connect(m_progressSlider, &QSlider::valueChanged, this, &RecordingPlayerWidget::SlotProgSliderMoved);
    connect(m_progressSlider, &QSlider::sliderPressed, this, &RecordingPlayerWidget::SlotProgSliderPressed);
    connect(m_progressSlider, &QSlider::sliderReleased, this, &RecordingPlayerWidget::SlotProgSliderReleased);
    connect(m_progressSlider, &BorvSlider::SigMouseMove, this, &RecordingPlayerWidget::SlotUpdateTimeTip);
    connect(m_progressSlider, &BorvSlider::SigMouseLeave, this, &RecordingPlayerWidget::SlotHideTimeTip);
}

RecBookmarkSettingMenu *RecordingPlayerWidget::GetBkmSettingMenu() const
{
    if (!m_bkmSettingMenu) {
        const_cast<RecordingPlayerWidget *>(this)->MakeBkmSettingMenu();
    }
    return m_bkmSettingMenu;
}

RecBookmarkListMenu *RecordingPlayerWidget::GetBkmListMenu() const
{
    if (!m_bkmListMenu) {
        const_cast<RecordingPlayerWidget *>(this)->MakeBkmListMenu();
    }
    return m_bkmListMenu;
}

void RecordingPlayerWidget::MakeBkmSettingMenu()
{
    m_bkmSettingMenu = new RecBookmarkSettingMenu(m_bottomPanel);
    if (m_bkmRecGiven) {
        // The recording as it was when given, not as its row reads now.
        QStandardItemModel given;
        given.appendRow(new QStandardItem);
        given.setItemData(given.index(0, 0), m_bkmRecData);
        m_bkmSettingMenu->UpdateFromRec(given.index(0, 0));
    }
    connect(m_bkmSettingMenu, &RecBookmarkSettingMenu::SigFloatMenuHide, this, [this] {
        UpdateControlStatus();
        m_progressSlider->GetRectDecoration()->ClearEditingInfo();
        m_progressSlider->GetRectDecoration()->EnableAllInfo();
        m_progressSlider->update();
        SlotHideBkmSettingMenu();
    });
    connect(m_bkmSettingMenu, &RecBookmarkSettingMenu::SigUpdateBkmTime, this,
            &RecordingPlayerWidget::SlotUpdateBkmSettingTime);
}

void RecordingPlayerWidget::MakeBkmListMenu()
{
    m_bkmListMenu = new RecBookmarkListMenu(m_bottomPanel);
    m_bkmListMenu->SetModel(m_bookmarks);
    m_bkmListMenu->GetDelegate()->SetBtnEnabled(m_bookmarkRowBtnEnabled);
    connect(m_bkmListMenu->GetDelegate(), &BookmarkDelegate::SigEditBookmark, this,
            &RecordingPlayerWidget::SlotEditBookmark);
    connect(m_bkmListMenu->GetDelegate(), &BookmarkDelegate::SigDeleteBookmark, this,
            &RecordingPlayerWidget::SlotDeleteBookmark);
}

bool RecordingPlayerWidget::IsBkmSettingMenuShown() const
{
    return m_bkmSettingMenu && !m_bkmSettingMenu->isHidden();
}

// ---- clock, budget, requests --------------------------------------------------------------------

void RecordingPlayerWidget::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return UTIL_GetCurrentTimeMS(); });
}

qint64 RecordingPlayerWidget::Now() const
{
    return m_clock();
}

void RecordingPlayerWidget::ApplyBudgetRelease()
{
    if (Budget().release) {
        Budget().release(this);
    } else {
        GpuUtils::Release(this);
    }
}

int RecordingPlayerWidget::SendTracked(const QString &api, const QString &method, int version, int serverId,
                                       const Json::Value &params, ReplyMember member)
{
    const int token = ++m_reqToken;
    const int id = SendWebApi(api, method, version, serverId, params, QSharedPointer<Destructible>(new IdHolder(token)),
                              QSharedPointer<BorvWebApiCallback>(
                                  new BorvWebApiCallbackAdapter<RecordingPlayerWidget>(this, member)),
                              nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (id > 0) {
        m_pendingReqs.insert(token, id);
    }
    return id;
}

void RecordingPlayerWidget::ForgetRequest(const QSharedPointer<Destructible> &owner)
{
    if (const auto *holder = dynamic_cast<const IdHolder *>(owner.data())) {
        m_pendingReqs.remove(holder->GetId());
    }
}

void RecordingPlayerWidget::AbortAllRequests()
{
    for (int id : qAsConst(m_pendingReqs)) {
        AbortReq(id);
    }
    m_pendingReqs.clear();
    if (m_vaReqId != 0) {
        AbortReq(m_vaReqId);
        m_vaReqId = 0;
    }
}

// ---- window hooks -------------------------------------------------------------------------------

QString RecordingPlayerWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(QStringLiteral("EventPlayer"));
}

void RecordingPlayerWidget::Activate()
{
    // A pooled window's tick was stopped by ResetDefault.
    if (m_tickTimerId == 0) {
        m_tickTimerId = startTimer(kTickMs, Qt::CoarseTimer);
    }
}

void RecordingPlayerWidget::Deactivate()
{
}

void RecordingPlayerWidget::Abort()
{
}

void RecordingPlayerWidget::ResetDefault()
{
    BorvAppWindow::ResetDefault();
    StopRec(true);
    AbortAllRequests();
    if (m_tickTimerId != 0) {
        killTimer(m_tickTimerId);
        m_tickTimerId = 0;
    }
    StopRepeatRetry();
    ApplyBudgetRelease();
    if (WebSocketNotifier *push = WebSocketNotifier::GetInstance()) {
        disconnect(push, &WebSocketNotifier::SigWebsocketUpdate, this, &RecordingPlayerWidget::SlotWebSocketUpdate);
    }
    m_playlist->clear();
    m_itemHash.clear();
    m_curRow = -1;
    m_retryRound = 0;
    m_mediaInfo = sMediaInfo();
    m_viewMode = VIEW_MODE_SINGLE;
    m_repeatMode = REPEAT_OFF;
    UpdateBtnRepeatMode();
    SetReverse(false);
    m_ratePanel->ResetIndexToDefault();
    m_layoutPanel->SetOneScreenMode(true, -1);
    m_fadeOut->hide();
    if (m_playlistBtn->isChecked()) {
        m_playlistBtn->click();
    }
    m_settingBtn->setChecked(false);
    if (m_imgEnhancePanel) {
        m_imgEnhancePanel->SetVisible(false);
    }
    if (m_bkmSettingMenu) {
        m_bkmSettingMenu->SetVisible(false);
    }
    if (m_timeSliceBtn) {
        m_timeSliceBtn->setChecked(false);
    }
    m_pendingBkmRow = -1;
    disconnect(m_seekBkmConnection);
    ResetSliderDecorations();
    UpdateBookmarkList();
    UpdateExplistIndex();
    SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player));
    UpdateControlStatus();
}

void RecordingPlayerWidget::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    const BORV_APP type = GetType();
    SetTitle(StrTable::LoadStr(type == APP_TRANSACTIONS_PLAYER ? StrTable::transactions_transactions_player
                               : type == APP_TIME_LAPSE_PLAYER ? StrTable::time_lapse_timelapse_player
                                                               : StrTable::event_event_player));
    m_prevFrameBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_pre_frame));
    m_playBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_play));
    m_nextFrameBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_next_frame));
    m_prevRecBtn->setToolTip(StrTable::LoadStr(StrTable::event_previous_event));
    m_pauseBtn->setToolTip(StrTable::LoadStr(StrTable::event_event_pause));
    m_nextRecBtn->setToolTip(StrTable::LoadStr(StrTable::event_next_event));
    SlotSetAudioMuteToolTip(m_volumeBtn->isChecked());
    m_downloadBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_log_log_save));
    m_settingBtn->setToolTip(StrTable::LoadStr(StrTable::vtry_common_setting));
    m_playlistBtn->setToolTip(StrTable::LoadStr(StrTable::event_playlist));
    m_reverseBtn->setToolTip(StrTable::LoadStr(StrTable::event_play_reverse));
    m_forwardBtn->setToolTip(StrTable::LoadStr(StrTable::event_play_positive));
    m_ratePanel->GetBtn(RatePanelWidget::BTN_FASTER)->setToolTip(StrTable::LoadStr(StrTable::event_fast_forward));
    m_ratePanel->GetBtn(RatePanelWidget::BTN_SLOWER)->setToolTip(StrTable::LoadStr(StrTable::event_slow_down));
    m_ratePanel->GetBtn(RatePanelWidget::BTN_RATE)->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_reset));
    if (m_timeSliceBtn) {
        m_timeSliceBtn->setText(StrTable::LoadStr(StrTable::event_player_section));
        m_imgEnhanceItem->SetText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    }
    if (auto *title = m_imgEnhancePanel ? m_imgEnhancePanel->findChild<BorvFlatButton *>(
                                              QStringLiteral("BtnSettingBackwardText"))
                                        : nullptr) {
        title->setText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    }
    if (m_bkmSettingMenu) {
        m_bkmSettingMenu->RetranslateUi();
    }
    if (m_timeSliceBtn) {
        m_settingPanel->adjustSize();
    }
    UpdateBtnRepeatMode();
    if (m_playlistPanel) {
        m_playlistPanel->RetranslateUi();
    }
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->RetranslateUi();
    }
}

void RecordingPlayerWidget::UpdateViewZOrder(int z)
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->UpdateZOrder(z);
    }
}

void RecordingPlayerWidget::UpdateViewFocus(bool focused)
{
    if (BorvBaseView *view = m_layoutPanel->GetFocusView()) {
        view->SetFocus(focused, false);
    }
}

// ---- helpers ------------------------------------------------------------------------------------

BorvBaseView *RecordingPlayerWidget::FocusView() const
{
    BorvBaseView *view = m_layoutPanel->GetFocusView();
    return view && m_views.contains(view) ? view : m_views.value(0);
}

BorvPlayer *RecordingPlayerWidget::FocusPlayer() const
{
    BorvBaseView *view = FocusView();
    return view ? view->GetPlayer() : nullptr;
}

BorvPlayer *RecordingPlayerWidget::GetPlayer(int view) const
{
    if (view > 0) {
        const_cast<RecordingPlayerWidget *>(this)->MakeSpareViews();
    }
    BorvBaseView *one = m_views.value(view);
    return one ? one->GetPlayer() : nullptr;
}

QStandardItemModel *RecordingPlayerWidget::GetBookmarkModel() const
{
    return m_bookmarks;
}

bool RecordingPlayerWidget::IsPlayingOrPaused() const
{
    const int s = m_state.Get();
    return s == RecPlayState::PLAYING || s == RecPlayState::PAUSED;
}

QStandardItem *RecordingPlayerWidget::GetCurItem() const
{
    return m_curRow >= 0 && m_curRow < m_playlist->rowCount() ? m_playlist->item(m_curRow) : nullptr;
}

int RecordingPlayerWidget::CurEventType() const
{
    return m_mediaInfo.recInfo.recEvtType;
}

int RecordingPlayerWidget::GetDurationSec() const
{
    return std::max(0, m_mediaInfo.recInfo.stopTime - m_mediaInfo.recInfo.startTime);
}

qint64 RecordingPlayerWidget::GetTimeSliceLengthMS() const
{
    return RecPlaybackMath::TimeSliceLength(qint64(GetDurationSec()) * 1000, m_viewMode);
}

qint64 RecordingPlayerWidget::GetTimeMsForSect(int section, qint64 ms) const
{
    return RecPlaybackMath::TimeMsForSect(section, ms, m_mediaInfo.recInfo.seekMs, GetTimeSliceLengthMS());
}

qint64 RecordingPlayerWidget::GetRevStartTimeMsForSect(int section) const
{
    return RecPlaybackMath::RevStartTimeMsForSect(section, GetTimeSliceLengthMS());
}

int RecordingPlayerWidget::GetTimeSliceFocusIdx() const
{
    return RecPlaybackMath::TimeSliceFocusIdx(m_mediaInfo.recInfo.seekMs, GetTimeSliceLengthMS());
}

bool RecordingPlayerWidget::IsRepeatRetryPending() const
{
    return m_repeatRetryTimer->isActive();
}

void RecordingPlayerWidget::ApplyEvent(RecPlayState::EVENT event)
{
    const int before = m_state.Get();
    if (m_state.Apply(event)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG2, "Play state %d -> %d on %s", before, m_state.Get(),
                 RecPlayState::EventName(event));
    }
}

void RecordingPlayerWidget::StopRepeatRetry()
{
    m_repeatRetryTimer->stop();
}

void RecordingPlayerWidget::ResetSliderDecorations()
{
    m_progressSlider->SetSliderColorInfo(SliderColorInfo());
    m_progressSlider->GetPlayedDecoration()->Reset();
    m_progressSlider->GetUnplayedDecoration()->Reset();
    m_progressSlider->update();
}

// ---- playlist -----------------------------------------------------------------------------------

QStandardItemModel *RecordingPlayerWidget::GetExplistModel() const
{
    return m_playlistPanel && m_playlistPanel->GetPageIndex() == RecPlaylistPanel::PAGE_BOOKMARK ? m_bookmarks
                                                                                                  : m_playlist;
}

void RecordingPlayerWidget::SetPlaylistModel(const QItemSelectionModel *selection)
{
    m_retryRound = 0;
    m_curRow = RecPlaylistBuilder::Build(selection, *m_playlist, m_itemHash);
    UpdateExplistIndex();
    if (m_playlist->rowCount() > 0) {
        const QModelIndex current = m_playlist->index(m_curRow, 0);
        if (m_playlistPanel) {
            m_playlistPanel->GetPlaylistView()->setCurrentIndex(current);
        } else if (!current.isValid() || (current.flags() & Qt::ItemIsEnabled)) {
            // What the view's setCurrentIndex does in its single-row selection.
            m_playlistSelection->setCurrentIndex(current,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        SlotPlayItemOnPlaylist(PlaylistCurrentIndex());
        return;
    }
    PlayRec();
    UpdateControlStatus();
}

void RecordingPlayerWidget::LoadShorcuttRecInfo(const Json::Value &params)
{
    SendTracked(QString::fromLatin1(kRecApi), QStringLiteral("List"), 5, 0, params,
                &RecordingPlayerWidget::LoadShorcuttRecInfoBack);
}

void RecordingPlayerWidget::LoadShorcuttRecInfoBack(bool ok, const Json::Value &data, const Json::Value &,
                                                    QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    static const Json::Value kEmpty(Json::objectValue);
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR,
                 "Failed to load shortcut recording info. Still do play process to play empty.");
    }
    QStandardItemModel model;
    RecUtils::ParseRespToModel(ok ? data : kEmpty, model);
    QItemSelectionModel selection(&model);
    const bool withBookmarks = model.rowCount() == 0 || model.item(0)->data(REC_ROLE_MOUNT_ID).toInt() == 0;
    InitExpandPanel(withBookmarks);
    SetPlaylistModel(&selection);
    SetPlayListItemDeletable(true);
}

void RecordingPlayerWidget::ShowPlaylist()
{
    if (!m_playlistBtn->isChecked()) {
        m_playlistBtn->click();
    }
}

void RecordingPlayerWidget::ShowBookmarkList()
{
    ShowPlaylist();
    GetPlaylistPanel()->ShowBookmarkPage();
}

void RecordingPlayerWidget::SlotPlayItemOnPlaylist(QModelIndex ItemIdx)
{
    if (!m_inRetry) {
        m_retryRound = 0;
    }
    if (QStandardItem *previous = GetCurItem()) {
        previous->setData(false, REC_ROLE_PLAYING);
    }
    m_curRow = ItemIdx.row();
    if (m_bkmSettingMenu) {
        m_bkmSettingMenu->UpdateFromRec(ItemIdx);
    } else {
        // The playlist's rows are standard items, whose data map holds every role.
        m_bkmRecData = ItemIdx.isValid() ? ItemIdx.model()->itemData(ItemIdx) : QMap<int, QVariant>();
        m_bkmRecGiven = true;
    }
    if (QStandardItem *item = GetCurItem()) {
        item->setData(true, REC_ROLE_PLAYING);
        if (m_playlistPanel) {
            m_playlistPanel->GetPlaylistView()->scrollTo(item->index());
        }
    }
    StopRec(false);
    UpdateMediaInfo();
    UpdateBookmarkList();
    SlotPlay();
}

void RecordingPlayerWidget::SlotLogThenPlayItemOnPlaylist(QModelIndex ItemIdx)
{
    RecUtils::LogPlayRec(ItemIdx);
    SlotPlayItemOnPlaylist(ItemIdx);
}

bool RecordingPlayerWidget::PlayNavRow(bool next)
{
    qint64 &last = next ? m_lastNextPressMs : m_lastPrevPressMs;
    const qint64 now = Now();
    if (last != kNever && now - last < kNavDebounceMs) {
        return false;
    }
    const qint64 since = last == kNever ? now : now - last;
    if (next) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Fire OnNextEvent %lld.", static_cast<long long>(since));
    } else {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Fire PreviousEvent %lld.", static_cast<long long>(since));
    }
    last = now;
    const int row = m_curRow + (next ? 1 : -1);
    if (row < 0 || row >= m_playlist->rowCount()) {
        return false;
    }
    const QModelIndex index = m_playlist->index(row, 0);
    RecUtils::LogPlayRec(index);
    SlotPlayItemOnPlaylist(index);
    return true;
}

void RecordingPlayerWidget::SlotPrevRec()
{
    PlayNavRow(false);
}

void RecordingPlayerWidget::SlotNextRec()
{
    PlayNavRow(true);
}

void RecordingPlayerWidget::SlotHandleItemDeleted(QModelIndex ItemIdx)
{
    const int row = ItemIdx.row();
    QStandardItem *item = row >= 0 && row < m_playlist->rowCount() ? m_playlist->item(row) : nullptr;
    if (!item) {
        return;
    }
    m_itemHash.remove(RecUtils::GetRecUniqueId(item));
    m_playlist->removeRow(row);
    if (m_playlistPanel) {
        m_playlistPanel->UpdateExpandCount();
        // The row under the pointer changed: its hover buttons follow.
        QWidget *viewport = m_playlistPanel->GetPlaylistView()->viewport();
        const QPoint at = viewport->mapFromGlobal(QCursor::pos());
        QMouseEvent move(QEvent::MouseMove, at, QCursor::pos(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    if (row == m_curRow) {
        if (m_playlist->rowCount() > 0) {
            SlotPlayItemOnPlaylist(m_playlist->index(std::min(row, m_playlist->rowCount() - 1), 0));
        } else {
            m_curRow = 0;
            StopRec(false);
            SlotPlay();
            SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player));
            UpdateBookmarkList();
            UpdateExplistIndex();
        }
        return;
    }
    if (row < m_curRow) {
        --m_curRow;
    }
    UpdateBookmarkList();
    UpdateControlStatus();
}

void RecordingPlayerWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, Json::Value jsonData)
{
    if (CmdType != WS_CMD_BOOKMARK_UPDATE || m_playlist->rowCount() == 0) {
        return;
    }
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG2, "RecordingPlayerWidget update bookmark");
    const QList<QString> updated = RecUtils::UpdateRecBkmList(jsonData, m_itemHash);
    if (QStandardItem *item = GetCurItem()) {
        if (updated.contains(RecUtils::GetRecUniqueId(item))) {
            VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG2, "Update current play recording's bookmark list");
            UpdateBookmarkList();
        }
    }
}

// ---- view modes ---------------------------------------------------------------------------------

RecordingPlayerWidget::VIEW_MODE RecordingPlayerWidget::GetDefaultViewMode() const
{
    const QStandardItem *item = GetCurItem();
    if (item && item->data(REC_ROLE_IVA_TASK_ID).toInt() >= 1) {
        return VIEW_MODE_SINGLE;
    }
    if (IsTimeSliceChecked()) {
        return VIEW_MODE_TIME_SLICE;
    }
    // An event played from the event log shows in one cell, a fisheye one as its whole picture:
    // the split into regions (a stream per cell) is the screen-mode button's.
    if (m_mediaInfo.fisheyeRegion.param.valid && !(item && item->data(REC_ROLE_FROM_EVENT_LOG).toBool())) {
        return VIEW_MODE_FISHEYE;
    }
    return VIEW_MODE_SINGLE;
}

void RecordingPlayerWidget::SlotChangeTimeSliceMode()
{
    const VIEW_MODE mode = GetDefaultViewMode();
    SetOneScreen(mode == VIEW_MODE_SINGLE);
    ChangeViewMode(mode);
}

void RecordingPlayerWidget::ChangeViewMode(VIEW_MODE mode)
{
    if (mode != VIEW_MODE_SINGLE) {
        MakeSpareViews();
    }
    const VIEW_MODE previous = m_viewMode;
    m_viewMode = mode;
    if (mode == previous || !m_PlayVideoList.isEmpty() || m_state.Get() != RecPlayState::PLAYING ||
        CurEventType() == REC_EVENT_TRANSACTION) {
        UpdateControlStatus();
        return;
    }
    ResetRateIfNotPreserved();
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->Pause();
        view->GetPlayer()->ResetZoom();
    }
    m_dewarp->Clear();
    m_mediaInfo.recInfo.seekMs = static_cast<int>(FocusPlayer()->GetPlayerCurrentTime(Now()));
    if (!m_state.IsMultiViewStarted() && mode != VIEW_MODE_SINGLE) {
        PlayRec();
        UpdateControlStatus();
        return;
    }
    if (m_mediaInfo.fisheyeRegion.param.valid) {
        if (mode == VIEW_MODE_TIME_SLICE) {
            const FisheyeRegionInfo &kept = m_regions[m_layoutPanel->GetFocusIdx()];
            m_mediaInfo.fisheyeRegion.id = kept.id;
            m_mediaInfo.fisheyeRegion.subregions = kept.subregions;
            for (BorvBaseView *view : qAsConst(m_views)) {
                view->GetPlayer()->UpdateRegionInfo(m_mediaInfo.fisheyeRegion);
            }
        } else if (mode == VIEW_MODE_FISHEYE) {
            m_layoutPanel->SetFocusView(0);
            for (int i = 0; i < m_views.size(); ++i) {
                BorvPlayer *player = m_views[i]->GetPlayer();
                FisheyeRegionInfo region = player->GetMediaInfo().fisheyeRegion;
                region.id = m_regions[i].id;
                region.subregions = m_regions[i].subregions;
                player->UpdateRegionInfo(region);
                m_dewarp->InsertOriginalPlayerMap(player);
            }
        }
    }
    SeekRec(m_mediaInfo.recInfo.seekMs);
    if (mode == VIEW_MODE_FISHEYE) {
        m_dewarp->ConnectOriginalPlayer(FocusPlayer());
    }
    UpdateControlStatus();
}

void RecordingPlayerWidget::SlotSwitchScreenMode()
{
    if (!m_mediaInfo.fisheyeRegion.param.valid) {
        GetTimeSliceCheckBtn()->click();
        return;
    }
    // A fisheye recording switches between its whole picture and the multi-view mode of the
    // time-slicing check button, through the full view-mode change.
    const VIEW_MODE mode = m_viewMode != VIEW_MODE_SINGLE
                               ? VIEW_MODE_SINGLE
                               : (IsTimeSliceChecked() ? VIEW_MODE_TIME_SLICE : VIEW_MODE_FISHEYE);
    SetOneScreen(mode == VIEW_MODE_SINGLE);
    ChangeViewMode(mode);
}

void RecordingPlayerWidget::SlotUpdateRegionInfo(int ViewIdx)
{
    if (m_viewMode != VIEW_MODE_FISHEYE || ViewIdx != m_layoutPanel->GetFocusIdx()) {
        return;
    }
    BorvPlayer *player = GetPlayer(ViewIdx);
    if (!player || !player->GetVoWidget() || ViewIdx < 0 || ViewIdx >= kViewCount) {
        return;
    }
    FisheyeRegionInfo region = player->GetVoWidget()->GetFisheyeRegionInfo();
    const FisheyeSubregionInfo fresh;
    for (FisheyeSubregionInfo &sub : region.subregions) {
        sub.rect = fresh.rect;
        sub.posMap = fresh.posMap;
        sub.posMapReady = fresh.posMapReady;
    }
    m_regions[ViewIdx] = region;
}

void RecordingPlayerWidget::AssignPrevRegionInfo(FisheyeRegionInfo &region, int view) const
{
    if (view < 0 || view >= kViewCount) {
        return;
    }
    region.id = m_regions[view].id;
    if (!(region.subregions == m_regions[view].subregions)) {
        region.subregions = m_regions[view].subregions;
    }
}

// ---- playback -----------------------------------------------------------------------------------

void RecordingPlayerWidget::UpdateMediaInfo()
{
    m_mediaInfo = sMediaInfo();
    QStandardItem *item = GetCurItem();
    if (item) {
        RecUtils::FillMediaInfo(m_mediaInfo, item);
    }
    m_mediaInfo.reverse = m_reverse;
    if (item) {
        SetIconTooltip(StrTable::LoadStr(StrTable::event_event_player) + QStringLiteral(" - ") +
                       item->data(REC_ROLE_DISP_CAM_NAME).toString() + QStringLiteral(" - ") +
                       GetFormatedDateTime(item->data(REC_ROLE_START_TIME).toLongLong(), false, true, false, false));
    }
    SlotUpdatePlayerPanelStyle();
}

void RecordingPlayerWidget::SlotPlay()
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Start playing");
    if (m_state.Get() == RecPlayState::PAUSED) {
        ResumeRec();
    } else {
        PlayRec();
    }
    UpdateControlStatus();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Play done");
}

void RecordingPlayerWidget::PlayRec()
{
    m_fadeOut->hide();
    if (!CheckPlayValid()) {
        QStandardItem *item = GetCurItem();
        if (m_repeatMode == REPEAT_ALL && item && !item->data(REC_ROLE_FLUSHING).toBool() &&
            m_retryRound + 1 < m_playlist->rowCount()) {
            m_repeatRetryTimer->start();
        }
        return;
    }
    m_retryRound = 0;
    AbortCheckRecValid();
    QStandardItem *item = GetCurItem();
    const int kind = CurEventType();
    if (kind == REC_EVENT_ALERT) {
        SetAlertRecViewed(item);
    } else if (kind == REC_EVENT_RECORDING || kind == REC_EVENT_TRANSACTION) {
        StartValidityTimer();
    }
    if (item->data(REC_ROLE_RECORDING).toBool() && !item->data(REC_ROLE_SMART_SEARCH).toBool()) {
        item->setData(false, REC_ROLE_FLUSHED);
    }
    item->setData(true, REC_ROLE_VIEWED);
    if (GetDurationSec() < RecPlaybackMath::kMinSliceSeconds && m_timeSliceBtn) {
        m_timeSliceBtn->setChecked(false);
    }
    m_viewMode = GetDefaultViewMode();
    SetOneScreen(m_viewMode == VIEW_MODE_SINGLE);
    ResetRateIfNotPreserved();
    ApplyEvent(RecPlayState::CHECK_PASSED);
    m_PlayVideoList.clear();
    m_progressSlider->setRange(0, GetDurationSec() * 1000);
    // Every play sequence starts with a plain slider; an analytics item draws its own.
    ResetSliderDecorations();
    if (item->data(REC_ROLE_IVA_TASK_ID).toInt() >= 1) {
        LoadVAResult(item);
    } else {
        StartPlay();
    }
}

bool RecordingPlayerWidget::CheckPlayValid()
{
    QStandardItem *item = GetCurItem();
    auto refuse = [this](MASK_HINT_TYPE mask) {
        ApplyEvent(RecPlayState::CHECK_FAILED);
        m_layoutPanel->SetOneScreenMode(true, -1);
        m_layoutPanel->ShowInfoBar(false);
        if (BorvPlayer *player = FocusPlayer()) {
            player->ShowMask(mask);
        }
        return false;
    };
    if (!item) {
        return refuse(MASK_NO_REC);
    }
    if (item->data(REC_ROLE_MARK_AS_DEL).toBool()) {
        return refuse(MASK_REC_DELETED);
    }
    if (!item->data(REC_ROLE_RECORDING).toBool() || item->data(REC_ROLE_FLUSHED).toBool()) {
        m_layoutPanel->ShowInfoBar(true);
        return true;
    }
    ApplyEvent(RecPlayState::CHECK_FAILED);
    FlushHeader(item);
    m_layoutPanel->SetOneScreenMode(true, -1);
    m_layoutPanel->ShowInfoBar(false);
    if (BorvPlayer *player = FocusPlayer()) {
        player->ShowMask(MASK_REC_ARCHIVING);
    }
    return false;
}

void RecordingPlayerWidget::StartPlay()
{
    const int sequence = m_playSeq;
    ApplyBudgetRelease();
    if (Budget().occupy) {
        Budget().occupy(this, m_mediaInfo);
    } else {
        GpuUtils::Occupy(this, m_mediaInfo, true, 4);
    }
    if (!StartPlayer()) {
        StopRec(true);
        return;
    }
    if (sequence != m_playSeq) {
        // A player's report stopped this start and began another sequence meanwhile.
        return;
    }
    if (BorvPlayer *player = FocusPlayer()) {
        m_volumeBtn->setChecked(player->IsAudioMute());
        const QSignalBlocker blocker(m_volumeSlider);
        m_volumeSlider->setValue(player->GetAudioVolume());
    }
    if (m_PlayVideoList.isEmpty()) {
        PostPlayAllVideo();
    } else {
        UpdateTimeWidget(-1, true);
    }
}

bool RecordingPlayerWidget::StartPlayer()
{
    const int sequence = m_playSeq;
    sMediaInfo copy = m_mediaInfo;
    m_dewarp->Clear();
    const qint64 durMs = qint64(GetDurationSec()) * 1000;
    const bool multi = m_viewMode != VIEW_MODE_SINGLE;
    QList<int> targets;
    if (multi) {
        for (int i = 0; i < m_views.size(); ++i) {
            targets.append(i);
        }
    } else {
        targets.append(m_views.indexOf(FocusView()));
    }
    // Players that start are listed before any of them starts: a report may come back at once.
    QList<int> starting;
    for (int i : qAsConst(targets)) {
        BorvPlayer *player = m_views[i]->GetPlayer();
        if (player->GetPlayerStatus() == PLAYER_STATUS_STOP) {
            starting.append(i);
            m_PlayVideoList.append(player);
        }
    }
    for (int i : qAsConst(targets)) {
        BorvPlayer *player = m_views[i]->GetPlayer();
        const qint64 start = RecPlaybackMath::StartPosition(m_viewMode, multi ? i : 0, m_reverse,
                                                            m_mediaInfo.recInfo.seekMs, m_mediaInfo.recInfo.offsetMs,
                                                            durMs);
        if (!starting.contains(i)) {
            player->Seek(static_cast<int>(start));
            continue;
        }
        player->ShowMask(MASK_LOADING);
        if (m_viewMode == VIEW_MODE_FISHEYE) {
            AssignPrevRegionInfo(copy.fisheyeRegion, i);
        }
        copy.recInfo.seekMs = static_cast<int>(start);
        copy.reverse = m_reverse;
        if (!m_views[i]->PlayVideo(copy)) {
            if (sequence == m_playSeq) {
                m_PlayVideoList.removeAll(player);
            }
            return false;
        }
        if (sequence != m_playSeq) {
            return true;
        }
        if (multi) {
            m_dewarp->InsertOriginalPlayerMap(player);
        }
    }
    if (m_viewMode == VIEW_MODE_TIME_SLICE) {
        m_layoutPanel->SetFocusView(GetTimeSliceFocusIdx(), true);
    } else {
        m_layoutPanel->SetFocusView(m_layoutPanel->GetFocusIdx(), true);
    }
    if (multi) {
        ApplyEvent(RecPlayState::MULTI_VIEW_STARTED);
    }
    if (BorvPlayer *player = FocusPlayer()) {
        const QSignalBlocker blocker(m_progressSlider);
        m_progressSlider->setValue(player->GetMediaInfo().recInfo.seekMs);
    }
    return true;
}

void RecordingPlayerWidget::SlotPlayVideoDone(bool blPlaySuccessful)
{
    auto *player = qobject_cast<BorvPlayer *>(sender());
    if (!m_PlayVideoList.removeOne(player)) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Player %p is not in m_PlayVideoList", static_cast<void *>(player));
        return;
    }
    if (!blPlaySuccessful) {
        if (QStandardItem *item = GetCurItem()) {
            item->setData(true, REC_ROLE_MARK_AS_DEL);
        }
        StopRec(false);
        SlotPlay();
        return;
    }
    if (m_PlayVideoList.isEmpty()) {
        m_dewarp->ConnectOriginalPlayer(FocusPlayer());
        PostPlayAllVideo();
        UpdateControlStatus();
    }
}

void RecordingPlayerWidget::PostPlayAllVideo()
{
    ApplyEvent(RecPlayState::ALL_STARTED);
    UpdateTimeWidget(-1, true);
}

void RecordingPlayerWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_tickTimerId) {
        if (RecPlayState::TickActs(m_state.Get()) && m_PlayVideoList.isEmpty()) {
            if (!IsAllViewPlaying()) {
                RepeatRec();
                UpdateControlStatus();
            } else if (m_state.Get() == RecPlayState::PLAYING && isVisible()) {
                UpdateTimeWidget(-1, true);
            }
        }
        return;
    }
    if (event->timerId() == m_validityTimerId) {
        CheckRecValid();
        return;
    }
    BorvAppWindow::timerEvent(event);
}

bool RecordingPlayerWidget::IsAllViewPlaying() const
{
    const qint64 now = Now();
    QVector<qint64> positions;
    QVector<bool> stopped;
    for (int i = 0; i < kViewCount; ++i) {
        BorvPlayer *player = GetPlayer(i);
        positions.append(player ? player->GetPlayerCurrentTime(now) : 0);
        stopped.append(IsPlayerStopped(i));
    }
    return RecPlaybackMath::IsStillPlaying(m_viewMode, m_reverse, GetDurationSec(), positions, stopped,
                                           m_views.indexOf(FocusView()));
}

bool RecordingPlayerWidget::IsPlayerStopped(int view) const
{
    BorvPlayer *player = GetPlayer(view);
    return !player || player->IsMediaPlayerStop();
}

qint64 RecordingPlayerWidget::GetPlayerElapseTime(int view, qint64 nowMs) const
{
    BorvPlayer *player = GetPlayer(view);
    if (!player) {
        return 0;
    }
    const qint64 shown = player->GetLastVideoOutPts();
    return shown > 0 ? shown : player->GetPlayerCurrentTime(nowMs);
}

void RecordingPlayerWidget::RepeatRec()
{
    switch (m_repeatMode) {
    case REPEAT_ALL: {
        const int rows = m_playlist->rowCount();
        if (rows == 0) {
            return;
        }
        const int next = m_curRow + 1 < rows ? m_curRow + 1 : 0;
        const QModelIndex index = m_playlist->index(next, 0);
        RecUtils::LogPlayRec(index);
        SlotPlayItemOnPlaylist(index);
        break;
    }
    case REPEAT_ONE:
        StopRec(false);
        PlayRec();
        if (QStandardItem *item = GetCurItem()) {
            RecUtils::LogPlayRec(item->index());
        }
        break;
    default: {
        PrepareFadeOutImg();
        m_fadeOut->Start();
        UpdateFloatingWidgetGeometry();
        m_fadeOut->show();
        m_fadeOut->raise();
        m_layoutPanel->SetOneScreenMode(true, -1);
        StopRec(false);
        break;
    }
    }
}

void RecordingPlayerWidget::SlotToggleRepeatMode()
{
    m_repeatMode = (m_repeatMode + 1) % 3;
    UpdateBtnRepeatMode();
}

void RecordingPlayerWidget::UpdateBtnRepeatMode()
{
    m_repeatBtn->setToolTip(StrTable::LoadStr(m_repeatMode == REPEAT_ONE ? StrTable::event_repeat_one_btn_title
                                                                        : StrTable::event_repeat_all_btn_title));
    m_repeatBtn->setProperty("RepeatStatus", m_repeatMode);
    if (!m_statePainter) {
        return;  // InitBottomPanel gives the images of the mode set by then
    }
    // Mode 0 hovers and presses as the other buttons do; the other two show their image in
    // every enabled state.
    const bool plain = m_repeatMode != REPEAT_ALL && m_repeatMode != REPEAT_ONE;
    const int normal = m_repeatMode == REPEAT_ALL   ? SKIN_RECORDING_PLAYER::BTN_REPEAT_LOOP
                       : m_repeatMode == REPEAT_ONE ? SKIN_RECORDING_PLAYER::BTN_REPEAT_ONE
                                                    : SKIN_RECORDING_PLAYER::BTN_REPEAT_NORMAL;
    const QString repeat[BorvStateImagePainter::LOOK_COUNT] = {
        SkinPath(normal), SkinPath(plain ? SKIN_RECORDING_PLAYER::BTN_REPEAT_HOVER : normal),
        SkinPath(plain ? SKIN_RECORDING_PLAYER::BTN_REPEAT_LOOP : normal),
        SkinPath(SKIN_RECORDING_PLAYER::BTN_REPEAT_DISABLED)};
    m_statePainter->AddButton(m_repeatBtn, repeat);
}

void RecordingPlayerWidget::SlotStop()
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnStop().");
    StopRec(false);
    UpdateControlStatus();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnStop() done");
}

void RecordingPlayerWidget::StopRec(bool stopPlayers)
{
    AbortCheckRecValid();
    StopRepeatRetry();
    ++m_playSeq;
    // A pending analytics list would start the players of an item that is no longer played.
    if (m_vaReqId != 0) {
        AbortReq(m_vaReqId);
        m_vaReqId = 0;
    }
    ApplyEvent(RecPlayState::STOP);
    m_mediaInfo.recInfo.seekMs = 0;
    {
        const QSignalBlocker blocker(m_progressSlider);
        m_progressSlider->setValue(0);
    }
    m_PlayVideoList.clear();
    m_dewarp->Clear();
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (stopPlayers) {
            view->GetPlayer()->Stop(true);
        } else {
            view->StopVideo();
        }
    }
    ApplyBudgetRelease();
    if (m_bkmListMenu) {
        m_bkmListMenu->SetVisible(false);
    }
    ResetRateIfNotPreserved();
    UpdateTimeWidget(-1, true);
}

void RecordingPlayerWidget::SlotPause()
{
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnPause()");
    PauseRec();
    UpdateControlStatus();
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "RecordingPlayerWidget::OnPause() done.");
}

void RecordingPlayerWidget::PauseRec()
{
    if (m_viewMode != VIEW_MODE_SINGLE) {
        for (BorvBaseView *view : qAsConst(m_views)) {
            view->GetPlayer()->Pause();
        }
    } else if (BorvPlayer *player = FocusPlayer()) {
        player->Pause();
    }
    if (BorvPlayer *player = FocusPlayer()) {
        m_mediaInfo.recInfo.seekMs = static_cast<int>(player->GetPlayerCurrentTime(Now()));
    }
    ApplyEvent(RecPlayState::PAUSE);
}

void RecordingPlayerWidget::ResumeRec()
{
    if (m_viewMode != VIEW_MODE_SINGLE) {
        for (BorvBaseView *view : qAsConst(m_views)) {
            view->GetPlayer()->Resume();
        }
    } else if (BorvPlayer *player = FocusPlayer()) {
        player->Resume();
    }
    ApplyEvent(RecPlayState::RESUME);
}

void RecordingPlayerWidget::SeekRec(int ms)
{
    m_mediaInfo.recInfo.seekMs = ms;
    bool ok = true;
    if (m_viewMode == VIEW_MODE_SINGLE) {
        BorvPlayer *player = FocusPlayer();
        ok = player && player->Seek(ms) != 0;
    } else if (m_viewMode == VIEW_MODE_TIME_SLICE) {
        const qint64 length = GetTimeSliceLengthMS();
        for (int i = 0; i < m_views.size() && ok; ++i) {
            ok = m_views[i]->GetPlayer()->Seek(static_cast<int>(GetTimeMsForSect(i, ms))) != 0;
        }
        if (ok) {
            m_layoutPanel->SetFocusView(RecPlaybackMath::TimeSliceFocusIdx(ms, length), false);
        }
    } else {
        for (int i = 0; i < m_views.size() && ok; ++i) {
            ok = m_views[i]->GetPlayer()->Seek(ms) != 0;
        }
    }
    if (!ok) {
        RepeatRec();
        return;
    }
    ApplyEvent(RecPlayState::SEEK_DONE);
}

void RecordingPlayerWidget::SeekDoneWithoutPlayer(int ms)
{
    m_mediaInfo.recInfo.seekMs = ms;
    ApplyEvent(RecPlayState::SEEK_DONE);
}

void RecordingPlayerWidget::SlotProgSliderPressed()
{
    if (m_state.Get() == RecPlayState::PLAYING) {
        PauseRec();
    }
    UpdateTimeWidget(m_progressSlider->value(), false);
}

void RecordingPlayerWidget::SlotProgSliderMoved(int Value)
{
    if (m_progressSlider->isSliderDown()) {
        UpdateTimeWidget(Value, false);
    }
}

void RecordingPlayerWidget::SlotProgSliderReleased()
{
    const int s = m_state.Get();
    if (s == RecPlayState::PLAYING || s == RecPlayState::PAUSED) {
        const int value = m_progressSlider->value();
        if (value < GetDurationSec() * 1000) {
            SeekRec(value);
        } else {
            RepeatRec();
        }
    }
    UpdateControlStatus();
}

void RecordingPlayerWidget::SetReverse(bool reverse)
{
    if (reverse == m_reverse) {
        return;
    }
    m_reverse = reverse;
    m_mediaInfo.reverse = reverse;
    const QSignalBlocker reverseBlocker(m_reverseBtn);
    const QSignalBlocker forwardBlocker(m_forwardBtn);
    m_reverseBtn->setChecked(reverse);
    m_forwardBtn->setChecked(!reverse);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SetReverse(reverse);
    }
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Set reverse: %d.", reverse ? 1 : 0);
    m_ratePanel->SetReverse(reverse);
    m_ratePanel->ResetIndexToDefault();
}

void RecordingPlayerWidget::SlotSetRate(int Rate)
{
    m_rateLevel = std::clamp(Rate, 0, kRateMax);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SetRate(m_rateLevel);
    }
    VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_DEBUG, "Set rate level: %d.", Rate);
}

void RecordingPlayerWidget::ResetRateIfNotPreserved()
{
    const UserSettingMgr *settings = UserSettingMgr::GetInstance();
    if (!settings || !settings->GetAdvancedParam().preservePlayRate) {
        m_ratePanel->ResetIndexToDefault();
    }
}

void RecordingPlayerWidget::SlotPrevFrame()
{
    const qint64 now = Now();
    BorvPlayer *reference = m_layoutPanel->IsOneScreenMode() ? FocusPlayer() : GetPlayer(0);
    if (!reference || reference->GetPlayerCurrentTime(now) <= RecPlaybackMath::kMinPrevFrameMs) {
        return;
    }
    if (m_viewMode != VIEW_MODE_SINGLE) {
        for (BorvBaseView *view : qAsConst(m_views)) {
            view->GetPlayer()->PreviousFrame(now);
        }
    } else {
        FocusPlayer()->PreviousFrame(now);
    }
    m_mediaInfo.recInfo.seekMs = static_cast<int>(FocusPlayer()->GetPlayerCurrentTime(Now()));
    UpdateTimeWidget(-1, true);
}

void RecordingPlayerWidget::SlotNextFrame()
{
    const qint64 now = Now();
    if (m_viewMode != VIEW_MODE_SINGLE) {
        for (BorvBaseView *view : qAsConst(m_views)) {
            view->GetPlayer()->NextFrame(now);
        }
    } else if (BorvPlayer *player = FocusPlayer()) {
        player->NextFrame(now);
    }
    if (BorvPlayer *player = FocusPlayer()) {
        m_mediaInfo.recInfo.seekMs = static_cast<int>(player->GetPlayerCurrentTime(Now()));
    }
    UpdateTimeWidget(-1, true);
}

// ---- time display -------------------------------------------------------------------------------

void RecordingPlayerWidget::UpdateTimeWidget(int ms, bool moveSlider)
{
    UpdatePlayerTime(ms);
    UpdateSliderTime(moveSlider);
}

void RecordingPlayerWidget::UpdatePlayerTime(int ms)
{
    const qint64 now = Now();
    const int focus = m_views.indexOf(FocusView());
    const int duration = GetDurationSec();
    const TimeInfo *time = GlobalStore::GetTimeInfo();
    for (int i = 0; i < m_views.size(); ++i) {
        auto *label = qobject_cast<BorvPlayerTimeLabel *>(m_views[i]->GetTimeLabel());
        if (!label) {
            continue;
        }
        qint64 position = -1;
        if (ms == -1) {
            position = GetPlayerElapseTime(i, now);
        } else if (m_viewMode == VIEW_MODE_TIME_SLICE) {
            position = GetTimeMsForSect(i, ms);
        } else if (i == focus) {
            position = ms;
        }
        if (position < -1 || IsPlayerStopped(i) || !time) {
            label->ShowDefaultText();
            continue;
        }
        const qint64 seconds = std::clamp<qint64>(position / 1000, 0, duration);
        label->SetTime(time->GetDateTimeFromUtc(m_mediaInfo.recInfo.startTime + seconds, true));
    }
}

int RecordingPlayerWidget::UpdateSliderTime(bool moveSlider)
{
    const int focus = m_views.indexOf(FocusView());
    const int duration = GetDurationSec();
    const qint64 elapsed = GetPlayerElapseTime(focus, Now());
    const int seconds = RecPlaybackMath::ElapsedSeconds(IsPlayerStopped(focus), elapsed, duration);
    m_timeLabel->setText(RecPlaybackMath::SliderTimeHtml(
        seconds, duration, SkinInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL),
        SkinColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR),
        SkinColor(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::TIMESTAMP_ELAPSE_COLOR)));
    if (moveSlider && !m_progressSlider->isSliderDown()) {
        const QSignalBlocker blocker(m_progressSlider);
        m_progressSlider->setValue(seconds >= 0 ? static_cast<int>(std::clamp<qint64>(elapsed, 0, qint64(duration) * 1000))
                                                : 0);
    }
    return std::max(0, seconds);
}

// ---- control states -----------------------------------------------------------------------------

void RecordingPlayerWidget::UpdateControlStatus()
{
    const QStandardItem *item = GetCurItem();
    RecControlInput in;
    in.state = m_state.Get();
    in.curRow = m_curRow;
    in.rowCount = m_playlist->rowCount();
    in.eventType = CurEventType();
    in.eventId = item ? item->data(REC_ROLE_ID).toInt() : 0;
    in.durationSec = GetDurationSec();
    in.hasAudio = item && item->data(REC_ROLE_HAS_AUDIO).toBool();
    in.viewMode = m_viewMode;
    in.oneScreen = m_layoutPanel->IsOneScreenMode();
    const RecControlState out = RecControlRules::Compute(
        in, [](int oper) { return PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(oper)); });

    m_bottomGrid->setEnabled(false);
    m_playBtn->setVisible(out.playVisible);
    m_playBtn->setEnabled(out.playEnabled);
    m_prevFrameBtn->setVisible(out.frameVisible);
    m_nextFrameBtn->setVisible(out.frameVisible);
    m_prevFrameBtn->setEnabled(out.frameEnabled);
    m_nextFrameBtn->setEnabled(out.frameEnabled);
    m_pauseBtn->setVisible(out.pauseVisible);
    m_pauseBtn->setEnabled(out.pauseEnabled);
    m_reverseBtn->setVisible(out.directionVisible);
    m_forwardBtn->setVisible(out.directionVisible);
    m_reverseBtn->setEnabled(out.directionEnabled);
    m_forwardBtn->setEnabled(out.directionEnabled);
    {
        const QSignalBlocker reverseBlocker(m_reverseBtn);
        const QSignalBlocker forwardBlocker(m_forwardBtn);
        m_reverseBtn->setChecked(m_reverse);
        m_forwardBtn->setChecked(!m_reverse);
    }
    m_prevRecBtn->setEnabled(out.prevEnabled);
    m_nextRecBtn->setEnabled(out.nextEnabled);
    m_volumeBtn->setEnabled(out.audioEnabled);
    m_volumeSlider->setEnabled(out.audioEnabled);
    if (!out.audioEnabled) {
        m_volumeBtn->setChecked(false);
    }
    m_downloadBtn->setEnabled(out.downloadEnabled);
    m_progressSlider->setEnabled(out.sliderEnabled);
    m_settingBtn->setVisible(out.settingsVisible);
    m_sliceVisible = out.sliceVisible;
    m_sliceEnabled = out.sliceEnabled;
    m_imgEnhanceItemVisible = out.imageEnhanceVisible;
    if (m_timeSliceBtn) {
        m_timeSliceBtn->setVisible(out.sliceVisible);
        m_timeSliceBtn->setEnabled(out.sliceEnabled);
        m_imgEnhanceItem->setVisible(out.imageEnhanceVisible);
    }
    m_bookmarkRowBtnEnabled = out.bookmarkEnabled;
    if (m_playlistPanel) {
        m_playlistPanel->GetBookmarkDelegate()->SetBtnEnabled(out.bookmarkEnabled);
    }
    if (m_bkmListMenu) {
        m_bkmListMenu->GetDelegate()->SetBtnEnabled(out.bookmarkEnabled);
    }
    m_doubleClickEnabled = out.doubleClickEnabled;
    m_layoutPanel->SetDoubleClickEnabled(out.doubleClickEnabled);
    m_badgesVisible = out.badgesVisible;
    for (QWidget *badge : qAsConst(m_badges)) {
        badge->setVisible(out.badgesVisible);
    }
    m_bottomGrid->setEnabled(true);
    if (m_timeSliceBtn) {
        m_settingPanel->adjustSize();
    }
    SlotUpdateTimeTip();
}

// ---- volume -------------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotSetAudioMute(bool blMute)
{
    {
        const QSignalBlocker blocker(m_volumeSlider);
        BorvPlayer *player = m_layoutPanel->GetFocusPlayer();
        m_volumeSlider->setValue(blMute ? 0 : (player ? player->GetAudioVolume() : 0));
    }
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SlotSetAudioMute(blMute);
    }
}

void RecordingPlayerWidget::SlotSetAudioVolume(int Volume)
{
    m_volumeBtn->setChecked(Volume <= 0);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->GetPlayer()->SlotSetAudio(Volume <= 0, Volume);
    }
}

void RecordingPlayerWidget::SlotSetAudioMuteToolTip(bool blMute)
{
    m_volumeBtn->setToolTip(StrTable::LoadStr(blMute ? StrTable::liveview_audio_on : StrTable::liveview_audio_off));
}

bool RecordingPlayerWidget::IsAudioUnderMouse() const
{
    if (!m_volumeBtn->isEnabled()) {
        return false;
    }
    return m_volumeBtn->underMouse() || m_volumeSlider->underMouse();
}

void RecordingPlayerWidget::SlotStartVolumeAnimation()
{
    const bool under = IsAudioUnderMouse();
    if (m_volumeAnimation->state() == QTimeLine::Running) {
        const bool backward = m_volumeAnimation->direction() == QTimeLine::Backward;
        if ((backward && under) || (!backward && !under)) {
            m_volumeAnimation->toggleDirection();
        }
        return;
    }
    if (under && m_volumeSlider->isHidden()) {
        m_volumeAnimation->setDirection(QTimeLine::Forward);
        m_volumeAnimation->start();
    } else if (!under && m_volumeSlider->isVisible()) {
        m_volumeAnimation->setDirection(QTimeLine::Backward);
        m_volumeAnimation->start();
    }
}

void RecordingPlayerWidget::SlotResizeVolumeSlider(qreal Factor)
{
    const int width = static_cast<int>(m_volumeFullWidth * Factor);
    m_volumeSlider->setFixedWidth(width);
    m_volumeSlider->setVisible(width > 0);
}

// ---- panels -------------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotUpdatePlayerPanelStyle()
{
    const bool one = m_layoutPanel->IsOneScreenMode();
    QString title;
    if (one) {
        const int kind = CurEventType();
        title = kind == REC_EVENT_TRANSACTION || kind == REC_EVENT_IVA ? m_mediaInfo.name : m_mediaInfo.cameraName;
    }
    m_layoutPanel->SetFocusWidgetVisible(!one);
    m_layoutPanel->SetBottomBorderVisible(!one);
    for (BorvBaseView *view : qAsConst(m_views)) {
        view->SetInfoBarTitle(title, QString());
    }
}

void RecordingPlayerWidget::SlotFixedAspectRatio(bool blFixed)
{
    for (BorvBaseView *view : qAsConst(m_views)) {
        if (view->GetPlayer() != sender()) {
            view->GetPlayer()->SlotSetFixedAspectRatio(blFixed);
        }
    }
}

void RecordingPlayerWidget::SlotPlayerBgColorChanged(int BgColor)
{
    if (BgColor == m_bgColor) {
        return;
    }
    m_bgColor = BgColor;
    const bool black = BgColor == 1;
    m_playAgainBtn->setStyleSheet(
        QStringLiteral("#BtnPlayAgain{background: transparent;}#BtnPlayAgain:enabled{border-image: url(%1);}"
                       "#BtnPlayAgain:hover{border-image: url(%2);}#BtnPlayAgain:pressed{border-image: url(%3);}")
            .arg(SkinPath(black ? SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_NORMAL
                                : SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_NORMAL),
                 SkinPath(black ? SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_HOVER
                                : SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_HOVER),
                 SkinPath(black ? SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_BLACK_PRESSED
                                : SKIN_RECORDING_PLAYER::BTN_PLAY_AGAIN_GRAY_PRESSED)));
}

void RecordingPlayerWidget::SlotTogglePlaylist(bool blShow)
{
    // The window grows or shrinks by the panel's width, so that the video keeps its size; a
    // maximised window keeps its size and only the geometry it returns to changes.
    RecPlaylistPanel *panel = GetPlaylistPanel();
    const int width = panel->width();
    const QSize base = SkinSize(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::WINDOW_DEFAULT_SIZE_RECORDING);
    QBoxLayout *content = GetContentLayout(QBoxLayout::LeftToRight);
    content->setEnabled(false);
    const int delta = blShow ? width : -width;
    if (!blShow) {
        setMinimumSize(base);
    }
    if (IsMaximized()) {
        QRect normal = GetNormalGeometry();
        normal.setRight(normal.right() + delta);
        SetNormalGeometry(normal);
    } else {
        QRect rect = geometry();
        rect.setRight(rect.right() + delta);
        FitInScreen(rect, GetScreen(), ShouldBoundInScreen());
    }
    if (blShow) {
        setMinimumSize(base.width() + width, base.height());
    }
    m_layoutPanel->UpdateVoWidgetRect();
    panel->setVisible(blShow);
    content->setEnabled(true);
    content->activate();
    UpdateFloatingWidgetGeometry();
}

void RecordingPlayerWidget::SwitchSettingUi(SETTING_TYPE type)
{
    if (type == SETTING_PANEL) {
        MakeSettingRows();
        if (m_imgEnhancePanel) {
            m_imgEnhancePanel->SetVisible(false);
        }
        m_settingPanel->SetVisible(true);
    } else if (type == SETTING_IMG_ENHANCE) {
        m_settingPanel->SetVisible(false);
        GetImgEnhanceSettingPanel()->SetVisible(true);
    }
}

void RecordingPlayerWidget::SlotSwitchImgEnhance()
{
    const QObject *from = sender();
    SwitchSettingUi(from && from->objectName() == QLatin1String("BtnSettingBackward") ? SETTING_PANEL
                                                                                      : SETTING_IMG_ENHANCE);
}

void RecordingPlayerWidget::PrepareFadeOutImg()
{
    QImage image;
    BorvPlayer *first = GetPlayer(0);
    if (first && first->GetSnapshotImage(image, true)) {
        m_fadeOut->SetFadeOutImg(image);
    } else {
        m_fadeOut->SetFadeOutImg(QImage());
    }
}

void RecordingPlayerWidget::UpdateFloatingWidgetGeometry()
{
    const int b = SkinInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    const int h = SkinInt(SKIN_MODULE::BORV_PLAYER_INFO_BAR, SKIN_BORV_PLAYER_INFO_BAR::INFO_BAR_HEIGHT);
    const QRect panel = m_layoutPanel->geometry();
    m_fadeOut->setGeometry(panel.adjusted(b, b + h, -b, 0));
    QWidget *parent = m_progressSlider->parentWidget();
    const QPoint at = parent->mapFromGlobal(
        m_bottomPanel->mapToGlobal(QPoint(b, -((m_progressSlider->height() + 6) / 2))));
    m_progressSlider->setGeometry(at.x(), at.y(), panel.width() - 2 * b, m_progressSlider->height());
    m_progressSlider->raise();
    if (m_bkmSettingMenu) {
        m_bkmSettingMenu->AdjustPos();
    }
}

// ---- time tip -----------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotUpdateTimeTip()
{
    const QPoint cursor = QCursor::pos();
    const QPoint inSlider = m_progressSlider->mapFromGlobal(cursor);
    if (!IsPlayingOrPaused() || !m_progressSlider->isVisible() || !m_progressSlider->rect().contains(inSlider)) {
        SlotHideTimeTip();
        return;
    }
    QWidget *content = GetContent();
    const int xc = content->mapFromGlobal(cursor).x();
    const int xs = inSlider.x();
    const int b = SkinInt(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BORDER_WIDTH);
    const int left = m_layoutPanel->x() + b;
    const int right = m_layoutPanel->width() - b;
    const int arrowX = RecPlaybackMath::ClampTipX(xc, m_timeTipArrow->width(), left, right);
    const int arrowY = content->height() - m_bottomPanel->height() - m_timeTipArrow->height();
    const int labelX = RecPlaybackMath::ClampTipX(xc, m_timeTipLabel->width(), left, right);
    const int labelY = arrowY - m_timeTipLabel->height() + 4;
    const bool listMayOpen = !m_progressSlider->isSliderDown() && !IsBkmSettingMenuShown();

    QList<BorvSliderRectDecoration::RectDecorationInfo> &marks =
        m_progressSlider->GetRectDecoration()->GetDecorationRectList();
    const int hovered = RecBookmarkRules::HoveredMark(marks, xs);
    if (hovered >= 0) {
        const BorvSliderRectDecoration::RectDecorationInfo &mark = marks.at(hovered);
        GetBkmListMenu()->SetOffsetRange(static_cast<int>(mark.value / 1000),
                                      static_cast<int>(marks.at(hovered + 1).value / 1000));
        UpdateSelectedBkmWhenHowerIndicator(mark.editing);
        const QPoint corner = m_progressSlider->mapTo(content, mark.rect.bottomLeft());
        const int x = std::max(left, std::min(corner.x() - 1, right - kIndicatorWidth));
        const int y = m_progressSlider->geometry().bottom() + 1 - m_progressSlider->GetEmptyAreaHeight() - kIndicatorHeight;
        m_bkmIndicator->move(x, y);
        m_bkmIndicator->show();
        m_bkmIndicator->raise();
        if (listMayOpen) {
            const QPoint topRight = m_bottomPanel->mapFromGlobal(m_progressSlider->mapToGlobal(mark.rect.topRight()));
            m_bkmListMenu->AdjustPos(topRight);
            m_bkmListMenu->SetVisible(true);
            m_bkmListMenu->raise();
            m_bkmListMenu->StartHideTimer();
            return;
        }
    }
    m_timeTipArrow->move(arrowX, arrowY);
    m_timeTipLabel->move(labelX, labelY);
    const bool down = m_progressSlider->isSliderDown();
    const qint64 value = down ? m_progressSlider->value() : m_progressSlider->GetValueFromPos(xc - b);
    m_timeTipLabel->setText(RecPlaybackMath::ShortTime(static_cast<int>(value / 1000)));
    m_timeTipArrow->setProperty("blDashlineVisible", !down);
    Repolish(m_timeTipArrow);
    m_timeTipLabel->show();
    m_timeTipLabel->raise();
    m_timeTipArrow->show();
    m_timeTipArrow->raise();
    CheckCursorForHideBkmHoverIndicator();
}

void RecordingPlayerWidget::SlotHideTimeTip()
{
    m_timeTipLabel->hide();
    m_timeTipArrow->hide();
    m_bkmIndicator->hide();
}

// ---- bookmarks ----------------------------------------------------------------------------------

void RecordingPlayerWidget::UpdateBookmarkList()
{
    QStandardItemModel *model = GetBookmarkModel();
    model->removeRows(0, model->rowCount());
    BorvSliderRectDecoration *marks = m_progressSlider->GetRectDecoration();
    marks->Reset();
    m_bkmListIndex.clear();
    if (!HasBookmarkTab()) {
        return;
    }
    if (QStandardItem *item = GetCurItem()) {
        const qint64 start = item->data(REC_ROLE_START_TIME).toLongLong();
        qint64 length = 0;
        // A length the server gives is limited, so that its milliseconds fit.
        if (__builtin_sub_overflow(item->data(REC_ROLE_STOP_TIME).toLongLong(), start, &length)) {
            length = 0;
        }
        length = std::clamp<qint64>(length, 0, std::numeric_limits<int>::max());
        if (length > 0) {
            marks->SetMinMaxRange(0, length * 1000);
        }
        const RecBookmarkRules::Rows rows =
            RecBookmarkRules::BuildRows(item->data(REC_ROLE_BKM_LIST).toList(), start, length);
        const QColor colour = MarkColour();
        m_bkmListIndex = rows.listIndex;
        // One insertion for all rows: the views and the hover list's filter follow it once.
        model->invisibleRootItem()->appendRows(rows.items);
        for (qint64 mark : rows.marks) {
            marks->SetRegionColor(mark, mark, colour);
        }
    }
    m_progressSlider->update();
    UpdateExplistIndex();
}

void RecordingPlayerWidget::SlotShowBkmSettingMenu(const QModelIndex &BkmIndex)
{
    if (!IsPlayingOrPaused() || !HasBookmarkTab()) {
        return;
    }
    QModelIndex row = BkmIndex;
    if (row.isValid() && m_bkmListMenu && row.model() == m_bkmListMenu->GetProxy()) {
        row = m_bkmListMenu->GetProxy()->mapToSource(row);
    }
    int position = m_progressSlider->value();
    const QColor colour = MarkColour();
    BorvSliderRectDecoration *marks = m_progressSlider->GetRectDecoration();
    if (!row.isValid()) {
        if (RecBookmarkRules::FindRowAt(*GetBookmarkModel(), position / 1000) >= 0) {
            BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_bookmark_same_timestamp), ICON_TYPE_NONE,
                                      MSG_BTNS_OK);
            return;
        }
    } else {
        // The bookmark's own mark gives way to the editing mark while the menu is open.
        position = row.data(BKM_ROLE_OFFSET).toInt() * 1000;
        marks->DisableInfo(position, position, colour);
    }
    marks->SetEditingInfo(position, position, colour);
    m_progressSlider->update();
    GetBkmSettingMenu();
    if (m_bkmSettingMenu->isHidden()) {
        m_playStateAtMenu = m_state.Get();
    }
    SlotPause();
    m_bkmSettingMenu->UpdateFromBookmark(row, position / 1000);
    m_bkmSettingMenu->SetVisible(true);
    UpdateControlStatus();
}

void RecordingPlayerWidget::SlotHideBkmSettingMenu()
{
    if (m_playStateAtMenu == RecPlayState::PLAYING) {
        m_playStateAtMenu = 0;
        SlotPlay();
    }
}

void RecordingPlayerWidget::SlotUpdateBkmSettingTime(int BkmTime)
{
    const QModelIndex editing = GetBkmSettingMenu()->GetEdittingBkmIndex();
    if (RecBookmarkRules::FindDuplicateRow(*GetBookmarkModel(), BkmTime, editing.isValid() ? editing.row() : -1) >= 0) {
        m_bkmSettingMenu->SetInvalidDuplicateTime();
        return;
    }
    const qint64 ms = qint64(BkmTime) * 1000;
    m_progressSlider->GetRectDecoration()->SetEditingInfo(ms, ms, MarkColour());
    m_progressSlider->update();
    SeekRec(static_cast<int>(ms));
    UpdateTimeWidget(-1, true);
    SlotPause();
}

void RecordingPlayerWidget::SlotEditBookmark(const QModelIndex &BkmIndex)
{
    if (!BkmIndex.isValid()) {
        return;
    }
    if (m_bkmListMenu) {
        m_bkmListMenu->SetVisible(false);
    }
    SeekRec(BkmIndex.data(BKM_ROLE_OFFSET).toInt() * 1000);
    UpdateTimeWidget(-1, true);
    SlotShowBkmSettingMenu(BkmIndex);
}

void RecordingPlayerWidget::SlotEditBkmFromMenu()
{
    BorvMultiSelectListView *view = GetPlaylistPanel()->GetBookmarkView();
    if (view->selectionModel()->selectedRows().size() == 1) {
        SlotEditBookmark(view->currentIndex());
    }
}

void RecordingPlayerWidget::SlotDeleteBookmark(const QList<QModelIndex> &BkmIndexList)
{
    if (m_bkmListMenu) {
        m_bkmListMenu->SetVisible(false);
    }
    QStringList ids;
    for (const QModelIndex &index : BkmIndexList) {
        if (index.isValid()) {
            ids.append(QString::number(index.data(BKM_ROLE_ID).toInt()));
        }
    }
    if (ids.isEmpty()) {
        return;
    }
    const QModelIndex current = PlaylistCurrentIndex();
    Json::Value params(Json::objectValue);
    params["bookmarkIds"] = ids.join(QLatin1Char(',')).toStdString();
    SendTracked(QStringLiteral("BORV.Vantory.Recording.Bookmark"), QStringLiteral("DeleteBookmark"), 1,
                current.data(REC_ROLE_PLAY_CRV_ID).toInt(), params, &RecordingPlayerWidget::DeleteBookmarkBack);
}

void RecordingPlayerWidget::SlotDeleteBkmFromMenu()
{
    SlotDeleteBookmark(GetPlaylistPanel()->GetBookmarkView()->selectionModel()->selectedRows());
}

void RecordingPlayerWidget::DeleteBookmarkBack(bool ok, const Json::Value &data, const Json::Value &,
                                               QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    // On success the list changes with the server's push.
    if (!ok) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
}

void RecordingPlayerWidget::SeekBookmark(QModelIndex BookmarkIdx)
{
    SeekRec(BookmarkIdx.data(BKM_ROLE_OFFSET).toInt() * 1000);
    UpdateControlStatus();
}

void RecordingPlayerWidget::SlotBkmListDbClicked(QModelIndex BookmarkIdx)
{
    m_pendingBkmRow = BookmarkIdx.row();
    switch (m_state.Get()) {
    case RecPlayState::PLAYING:
    case RecPlayState::PAUSED:
        SeekBookmark(BookmarkIdx);
        break;
    case RecPlayState::STARTING:
        WaitForPlayerThenSeekBkm();
        break;
    case RecPlayState::STOPPED:
        // The wait is set up first: a player may report at once.
        WaitForPlayerThenSeekBkm();
        SlotPlay();
        break;
    default:
        break;
    }
}

void RecordingPlayerWidget::PlayBkmFromRecApp(int row)
{
    m_pendingBkmRow = row;
    if (IsPlayingOrPaused() && m_PlayVideoList.isEmpty()) {
        SlotReadySeekBkm();
        return;
    }
    WaitForPlayerThenSeekBkm();
}

void RecordingPlayerWidget::WaitForPlayerThenSeekBkm()
{
    disconnect(m_seekBkmConnection);
    if (BorvPlayer *player = FocusPlayer()) {
        m_seekBkmConnection = connect(player, &BorvPlayer::SigPlayVideoDone, this,
                                      &RecordingPlayerWidget::SlotReadySeekBkm, Qt::UniqueConnection);
    }
}

void RecordingPlayerWidget::SlotReadySeekBkm()
{
    disconnect(m_seekBkmConnection);
    QStandardItemModel *model = GetBookmarkModel();
    if (m_pendingBkmRow < 0 || m_pendingBkmRow >= model->rowCount()) {
        return;
    }
    const QModelIndex index = model->index(m_pendingBkmRow, 0);
    BorvMultiSelectListView *view = GetPlaylistPanel()->GetBookmarkView();
    view->clearSelection();
    view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->scrollTo(index, QAbstractItemView::PositionAtTop);
    SeekBookmark(index);
}

void RecordingPlayerWidget::UpdateSelectedBkmWhenHowerIndicator(bool editing)
{
    const QList<QModelIndex> rows = RecBookmarkRules::HoverSelection(
        m_bkmListMenu ? m_bkmListMenu->GetFilteredSourceIndexList() : QList<QModelIndex>(),
        m_bkmSettingMenu ? m_bkmSettingMenu->GetEdittingBkmIndex() : QModelIndex(), editing);
    if (rows.isEmpty() || GetBookmarkModel()->rowCount() == 0) {
        return;
    }
    BorvMultiSelectListView *view = GetPlaylistPanel()->GetBookmarkView();
    QItemSelection selection;
    for (const QModelIndex &index : rows) {
        selection.select(index, index);
    }
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(rows.first(), QAbstractItemView::PositionAtTop);
}

void RecordingPlayerWidget::CheckCursorForHideBkmHoverIndicator()
{
    if (m_bkmIndicator->isHidden()) {
        return;
    }
    const QRect area(m_bkmIndicator->mapToGlobal(QPoint(0, 0)), m_bkmIndicator->size());
    if (!area.contains(QCursor::pos())) {
        m_bkmIndicator->hide();
    }
}

void RecordingPlayerWidget::showEvent(QShowEvent *event)
{
    UpdateFloatingWidgetGeometry();
    UpdateTimeWidget(-1, true);
    BorvAppWindow::showEvent(event);
    if (m_volumeFullWidth == 0) {
        m_volumeFullWidth = m_volumeSlider->sizeHint().width();
    }
}

void RecordingPlayerWidget::resizeEvent(QResizeEvent *event)
{
    UpdateFloatingWidgetGeometry();
    BorvAppWindow::resizeEvent(event);
}

bool RecordingPlayerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The floating widgets follow the video area and the bottom panel once the layout has
    // placed them.
    if (watched == m_settingPanel && event->type() == QEvent::Show) {
        // Made and fitted before the panel places itself (its own show handling comes next).
        MakeSettingRows();
    }
    if ((watched == m_layoutPanel || watched == m_bottomPanel) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        UpdateFloatingWidgetGeometry();
    }
    return BorvAppWindow::eventFilter(watched, event);
}

// ---- server requests ----------------------------------------------------------------------------

void RecordingPlayerWidget::StartValidityTimer()
{
    if (m_validityTimerId != 0) {
        killTimer(m_validityTimerId);
    }
    m_validityTimerId = startTimer(kValidityMs, Qt::CoarseTimer);
}

void RecordingPlayerWidget::AbortCheckRecValid()
{
    if (m_validityTimerId != 0) {
        killTimer(m_validityTimerId);
        m_validityTimerId = 0;
    }
    if (m_validityReqId != 0) {
        AbortReq(m_validityReqId);
        m_validityReqId = 0;
    }
}

void RecordingPlayerWidget::CheckRecValid()
{
    AbortCheckRecValid();
    Json::Value params(Json::objectValue);
    params["eventId"] = m_mediaInfo.recInfo.recordingId;
    params["mountId"] = m_mediaInfo.mountId;
    params["archId"] = m_mediaInfo.archId;
    params["crvId"] = m_mediaInfo.serverId;
    params["recEventType"] = m_mediaInfo.recInfo.recEvtType;
    m_validityReqId = SendWebApi(QString::fromLatin1(kRecApi), QStringLiteral("CheckEventValid"), 5, 0, params,
                                 QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<RecordingPlayerWidget>(
                                     this, &RecordingPlayerWidget::CheckRecValidBack)));
}

void RecordingPlayerWidget::CheckRecValidBack(bool ok, const Json::Value &data, const Json::Value &params,
                                              QSharedPointer<Destructible>)
{
    m_validityReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Check rec valid webapi failed.");
        return;
    }
    int status = 1;
    if (!RecPlayerReplies::ReadItemStatus(data, &status)) {
        // A reply that says nothing about the recording is no verdict: keep playing, ask again.
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_WARNING, "Check rec valid reply without itemStatus; asked again.");
        StartValidityTimer();
        return;
    }
    if (status == 0) {
        StartValidityTimer();
        return;
    }
    // Every row of the recording is gone, not only the first: smart-search results are several
    // rows of one recording, and marking only the first would play the current one again and
    // ask again every few seconds.
    const int eventId = JsonIn(params, "eventId", 0);
    bool found = false;
    for (int row = 0; row < m_playlist->rowCount(); ++row) {
        QStandardItem *item = m_playlist->item(row);
        if (item->data(REC_ROLE_ID).toInt() == eventId) {
            item->setData(true, REC_ROLE_MARK_AS_DEL);
            found = true;
        }
    }
    if (found) {
        StopRec(false);
        PlayRec();
        UpdateControlStatus();
    }
}

bool RecordingPlayerWidget::IsFlushingHeader() const
{
    const QStandardItem *item = GetCurItem();
    return item && item->data(REC_ROLE_FLUSHING).toBool();
}

void RecordingPlayerWidget::FlushHeader(QStandardItem *item)
{
    if (!item || item->data(REC_ROLE_FLUSHING).toBool()) {
        return;
    }
    const int kind = item->data(REC_ROLE_EVENT_TYPE).toInt();
    QString api;
    int version = 1;
    switch (kind) {
    case REC_EVENT_RECORDING:
        api = QString::fromLatin1(kRecApi);
        version = 5;
        break;
    case REC_EVENT_ALERT:
        api = QStringLiteral("BORV.Vantory.Alert");
        break;
    case REC_EVENT_TRANSACTION:
        api = QStringLiteral("BORV.Vantory.Transactions.Transaction");
        break;
    case REC_EVENT_TIME_LAPSE:
        api = QStringLiteral("BORV.Vantory.TimeLapse.Recording");
        break;
    case REC_EVENT_IVA:
        api = QStringLiteral("BORV.Vantory.IVA.Recording");
        break;
    default:
        return;
    }
    item->setData(true, REC_ROLE_FLUSHING);
    Json::Value params(Json::objectValue);
    params["eventId"] = item->data(REC_ROLE_ID).toInt();
    if (kind == REC_EVENT_RECORDING) {
        params["isRetrieved"] = true;
    }
    SendTracked(api, QStringLiteral("EventFlushHeader"), version, item->data(REC_ROLE_PLAY_CRV_ID).toInt(), params,
                &RecordingPlayerWidget::FlushHeaderBack);
}

void RecordingPlayerWidget::FlushHeaderBack(bool ok, const Json::Value &data, const Json::Value &params,
                                            QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    const int eventId = JsonIn(params, "eventId", 0);
    QList<QStandardItem *> rows;
    for (int row = 0; row < m_playlist->rowCount(); ++row) {
        QStandardItem *item = m_playlist->item(row);
        if (item->data(REC_ROLE_ID).toInt() == eventId) {
            rows.append(item);
        }
    }
    const bool current = eventId != 0 && eventId == m_mediaInfo.recInfo.recordingId;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_ERROR, "Failed to send flush header cgi.");
        // The rows may be flushed again: Play asks anew, and the error is said once.
        for (QStandardItem *item : qAsConst(rows)) {
            item->setData(false, REC_ROLE_FLUSHING);
        }
        if (current) {
            StopRec(false);
            UpdateControlStatus();
            BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        }
        return;
    }
    qint64 stopTime = 0;
    const bool hasStop = RecPlayerReplies::ReadFlushStopTime(data, &stopTime);
    QStandardItem *remembered = nullptr;
    for (QStandardItem *item : qAsConst(rows)) {
        if (hasStop) {
            qint64 stop = stopTime;
            if (item->data(REC_ROLE_SRC_KIND).toInt() == kDeviceTypeIntercom) {
                stop = std::min(stop, item->data(REC_ROLE_STOP_TIME).toLongLong());
            }
            item->setData(stop, REC_ROLE_STOP_TIME);
            item->setData(SecToDurationStr(static_cast<int>(stop - item->data(REC_ROLE_START_TIME).toLongLong())),
                          REC_ROLE_DURATION_TEXT);
        }
        item->setData(true, REC_ROLE_FLUSHED);
        item->setData(false, REC_ROLE_FLUSHING);
        if (item->data(REC_ROLE_START_TIME).toLongLong() == m_mediaInfo.recInfo.startTime) {
            remembered = item;
        }
    }
    if (!remembered && !rows.isEmpty()) {
        remembered = rows.first();
    }
    if (current && remembered) {
        SlotPlayItemOnPlaylist(remembered->index());
    }
}

void RecordingPlayerWidget::SetAlertRecViewed(QStandardItem *item)
{
    if (!item || item->data(REC_ROLE_RECORDING).toBool()) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["eventId"] = item->data(REC_ROLE_ID).toInt();
    params["crvId"] = item->data(REC_ROLE_PLAY_CRV_ID).toInt();
    SendTracked(QStringLiteral("BORV.Vantory.Alert"), QStringLiteral("MarkAsViewed"), 1,
                item->data(REC_ROLE_PLAY_CRV_ID).toInt(), params, &RecordingPlayerWidget::SetAlertRecViewedBack);
}

void RecordingPlayerWidget::SetAlertRecViewedBack(bool ok, const Json::Value &, const Json::Value &params,
                                                  QSharedPointer<Destructible> owner)
{
    ForgetRequest(owner);
    if (!ok) {
        return;
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyAlertRecViewed(JsonIn(params, "crvId", 0), JsonIn(params, "eventId", 0));
    }
}

void RecordingPlayerWidget::LoadVAResult(QStandardItem *item)
{
    if (BorvPlayer *first = GetPlayer(0)) {
        if (first->GetOsdPanel() && first->GetOsdPanel()->GetVAPanel()) {
            first->GetOsdPanel()->GetVAPanel()->SetPanelMode(VA_PANEL_MODE_NONE);
        }
    }
    SliderColorInfo colours;
    colours.playedColor = GetSkinInstance()->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PROGBAR_NORMAL_PLAYED);
    colours.backwardHoverColor = QColor(255, 255, 255, 77);
    colours.forwardHoverColor = QColor(255, 255, 255, 77);
    colours.noBackwardHover = true;
    m_progressSlider->SetSliderColorInfo(colours);
    Json::Value params(Json::objectValue);
    params["taskId"] = item->data(REC_ROLE_IVA_TASK_ID).toInt();
    params["eventId"] = item->data(REC_ROLE_ID).toInt();
    params["startTime"] = Json::Int64(item->data(REC_ROLE_START_TIME).toLongLong());
    params["blAlertEvt"] = item->data(REC_ROLE_EVENT_TYPE).toInt() == REC_EVENT_ALERT;
    QVariantMap owner;
    owner.insert(QStringLiteral("CrvId"), item->data(REC_ROLE_PLAY_CRV_ID).toInt());
    owner.insert(QStringLiteral("DisplayInfo"), item->data(REC_ROLE_PEOPLE_DISPLAY).isValid()
                                                    ? item->data(REC_ROLE_PEOPLE_DISPLAY).toInt()
                                                    : kPeopleDisplayDefault);
    owner.insert(QStringLiteral("FromEventLog"), item->data(REC_ROLE_FROM_EVENT_LOG).toBool());
    m_vaReqId = SendWebApi(
        QStringLiteral("BORV.Vantory.IVA.Recording"), QStringLiteral("GetAnalyticsResult"), 1,
        item->data(REC_ROLE_PLAY_CRV_ID).toInt(), params, QSharedPointer<Destructible>(new DestructibleVar(owner)),
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<RecordingPlayerWidget>(this, &RecordingPlayerWidget::LoadVAResultBack)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void RecordingPlayerWidget::LoadVAResultBack(bool ok, const Json::Value &data, const Json::Value &params,
                                             QSharedPointer<Destructible> owner)
{
    m_vaReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_REC, LOG_LEVEL_NOTICE, "Fail to Load VA Result, param = %s",
                 VTRYJson::WriteRedacted(params).c_str());
        StartPlay();
        return;
    }
    int display = kPeopleDisplayDefault;
    const auto *held = dynamic_cast<DestructibleVar *>(owner.data());
    if (held) {
        const QVariantMap map = held->GetValue().toMap();
        display = map.value(QStringLiteral("DisplayInfo"), kPeopleDisplayDefault).toInt();
        const Json::Value &setting = VTRYJson::MemberOrNull(data, "setting");
        if (map.value(QStringLiteral("CrvId")).toInt() == 0) {
            if (const BorvIvaInfo *iva = GlobalStore::GetIvaInfo()) {
                display = iva->GetDisplayInfo(JsonIn(params, "taskId", 0));
            }
        } else if (map.value(QStringLiteral("FromEventLog")).toBool()) {
            display = JsonIn(setting, "people_display_info", kPeopleDisplayDefault);
        }
    }
    DrawVADetectToProgressBar(data);
    if (BorvPlayer *first = GetPlayer(0)) {
        if (first->GetOsdPanel() && first->GetOsdPanel()->GetVAPanel()) {
            BorvOsdVideoAnalysisPanel *panel = first->GetOsdPanel()->GetVAPanel();
            panel->Import(VTRYJson::MemberOrNull(data, "setting"), false, display);
            panel->ImportResult(VTRYJson::MemberOrNull(data, "ivaResult"), JsonIn(data, "startId", 0));
        }
    }
    StartPlay();
}

void RecordingPlayerWidget::DrawVADetectToProgressBar(const Json::Value &data)
{
    BorvSliderDecoration *played = m_progressSlider->GetPlayedDecoration();
    BorvSliderDecoration *unplayed = m_progressSlider->GetUnplayedDecoration();
    played->Reset();
    unplayed->Reset();
    const RecVAMarks marks = RecPlayerReplies::ComputeVAMarks(data, qint64(GetDurationSec()) * 1000);
    played->SetMinMaxRange(marks.startId, marks.rangeEnd);
    unplayed->SetMinMaxRange(marks.startId, marks.rangeEnd);
    const QColor dark = GetSkinInstance()->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PROGBAR_TRIGGER_UNPLAYED);
    const QColor ahead = GetSkinInstance()->GetColor(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::PROGBAR_TRIGGER_PLAYED);
    for (const auto &region : marks.regions) {
        played->SetRegionColor(region.first, region.second, dark);
        unplayed->SetRegionColor(region.first, region.second, ahead);
    }
    m_progressSlider->update();
}

// ---- download -----------------------------------------------------------------------------------

void RecordingPlayerWidget::SlotDownload()
{
    QStandardItem *item = GetCurItem();
    if (!item) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_recording_event_undownloadable),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    bool clipWindow = false;
    const DownloadInfo info = RecPlayerDownload::BuildInfo(item, &clipWindow);
    if (clipWindow) {
        auto *window = new BorvClipsDownloadWidget(info, static_cast<REC_EVENT_TYPE>(CurEventType()),
                                                   item->data(REC_ROLE_PLAY_CAM_ID_ON_REC).toInt());
        window->SetClipMode();
        OpenModalWin(this, window);
        return;
    }
    if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
        downloads->InsertTask(info);
    }
}

void RecordingPlayerWidget::SlotConfirmDownload()
{
    auto *box = qobject_cast<BorvMsgWidget *>(sender());
    if (!box) {
        return;
    }
    const QVariant data = box->GetCustomData();
    if (data.canConvert<DownloadInfo>()) {
        if (FileDownloadMgr *downloads = FileDownloadMgr::GetInstance()) {
            downloads->InsertTask(data.value<DownloadInfo>());
        }
    }
}
