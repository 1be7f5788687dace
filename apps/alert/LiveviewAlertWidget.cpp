/*
 * Hosts the alert pages as tabs of one window and decides when each page loads, resets and gives
 * way to a close. Showing the window, switching tabs and changes reported from outside lead to
 * SlotLoadOnDemand(), which uses the marks in m_loaded so that a page loads once until
 * ClearLoaded() runs. The layout passed to SetLayoutData() is kept here to match detection changes
 * against, and its name goes into the title. A user's close runs from SlotClose() through
 * SlotConfirmedClose() to hideEvent(), where the pages are reset.
 */
#include "apps/alert/LiveviewAlertWidget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "apps/alert/LiveviewAlertAdvancedWidget.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

// An anchor that is not a BorvAppWindow still serves as anchor and ends this window's life, but it
// leaves m_liveview null and gives the base no screen.
LiveviewAlertWidget::LiveviewAlertWidget(QWidget *anchor)
    : BorvBaseWindow(WINDOW_MARGIN_NONE, qobject_cast<BorvAppWindow *>(anchor)
                                             ? qobject_cast<BorvAppWindow *>(anchor)->GetScreen()
                                             : nullptr),
      m_liveview(qobject_cast<BorvAppWindow *>(anchor))
{
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_HELP, true);
    // InitSignals() and RetranslateUi() dereference the tab widget and the pages, so InitTabs()
    // has to come first.
    InitTabs();
    InitSignals();
    RetranslateUi();
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::LIVEVIEW, SKIN_LIVEVIEW::ALERT_SETTING_MIN_SIZE));
    resize(minimumSize());
    KeepContentWhole();
    if (anchor) {
        SetAnchorWidget(anchor);
        // The deletion is deferred to the event loop, so this window is not torn down in the
        // middle of the anchor's own destruction.
        connect(anchor, &QObject::destroyed, this, &QObject::deleteLater);
    }
    hide();
}

LiveviewAlertWidget::~LiveviewAlertWidget() = default;

void LiveviewAlertWidget::InitTabs()
{
    const Skin *skin = GetSkinInstance();
    auto *holder = new QWidget(GetContent());
    auto *column = new QVBoxLayout(holder);
    m_tabs = new BorvTabWidget(holder);
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tabs->EnableDirtyCheck(true);
    QWidget *pages = m_tabs->GetTabWidgetContent();
    m_settings = new LiveviewAlertSettingsWidget(pages);
    m_history = new LiveviewAlertHistoryWidget(pages);
    m_advanced = new LiveviewAlertAdvancedWidget(pages);
    // The pages must be added in the order of TAB_INDEX, because tab texts, enabled states and
    // m_loaded are all addressed by those numbers. The titles stay empty until RetranslateUi()
    // sets them.
    for (QWidget *page : {static_cast<QWidget *>(m_settings), static_cast<QWidget *>(m_history),
                          static_cast<QWidget *>(m_advanced)}) {
        m_tabs->AddTab(page, QString());
    }
    column->addWidget(m_tabs);
    const int margin = skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(0);
    const int side = skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    holder->setContentsMargins(side, 0, side, 0);
    AddContent(holder);
}

void LiveviewAlertWidget::InitSignals()
{
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &LiveviewAlertWidget::SlotClose);
    connect(m_settings, &LiveviewAlertSettingsWidget::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_settings, &LiveviewAlertSettingsWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    connect(m_history, &LiveviewAlertHistoryWidget::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_history, &LiveviewAlertHistoryWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    connect(m_advanced, &LiveviewAlertAdvancedWidget::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_advanced, &LiveviewAlertAdvancedWidget::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    connect(m_advanced, &LiveviewAlertAdvancedWidget::SigRequestClose, this, &LiveviewAlertWidget::SlotClose);
    // Connected only after InitTabs() has added the pages, so a current-tab change raised while
    // the tabs are being added cannot start a load.
    connect(m_tabs, &QTabWidget::currentChanged, this, &LiveviewAlertWidget::SlotLoadOnDemand);
    if (MainDialogBase *main = MainDialogBase::GetInstance()) {
        connect(main, &MainDialogBase::SigNonRecModeChanged, this, &LiveviewAlertWidget::SlotForceReload);
    }
    connect(m_settings, &LiveviewAlertSettingsWidget::SigAlertSettingsChanged, this,
            &LiveviewAlertWidget::SigAlertSettingsChanged);
    connect(m_advanced, &LiveviewAlertAdvancedWidget::SigAlertAdvancedChanged, this,
            &LiveviewAlertWidget::SigAlertAdvancedChanged);
    // This runs once, from the constructor: if the signaler does not exist by then, the window
    // goes without its detection updates. The same holds for the main dialog and the notifier.
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigEventDetectionChanged, this, &LiveviewAlertWidget::SlotUpdateDetection);
    }
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &LiveviewAlertWidget::SlotWebSocketUpdate,
                Qt::UniqueConnection);
    }
}

void LiveviewAlertWidget::RetranslateUi()
{
    m_settings->RetranslateUi();
    m_history->RetranslateUi();
    m_advanced->RetranslateUi();
    m_tabs->setTabText(TAB_SETTINGS, StrTable::LoadStr(StrTable::vtry_common_setting));
    m_tabs->setTabText(TAB_HISTORY, StrTable::LoadStr(StrTable::liveview_alert_history));
    m_tabs->setTabText(TAB_ADVANCED, StrTable::LoadStr(StrTable::liveview_alert_advanced));
    SetTitle(StrTable::LoadStr(StrTable::liveview_alert_management));
}

// Adds the layout name to the given text: "Alerts" with a layout named "Lobby" becomes "Alerts -
// Lobby", while an empty name leaves "Alerts". Callers pass the bare text, otherwise the name
// would appear twice.
void LiveviewAlertWidget::SetTitle(const QString &text)
{
    BorvBaseWindow::SetTitle(m_layoutName.isEmpty() ? text : text + QStringLiteral(" - ") + m_layoutName);
}

QString LiveviewAlertWidget::GetHelpIndex()
{
    return m_tabs->GetHelpIndex();
}

// ---- Layout and loading -------------------------------------------------------------------------

void LiveviewAlertWidget::SetLayoutData(const Json::Value &layout)
{
    m_layout = layout;
    m_settings->SetLayoutData(layout);
    m_history->SetLayoutData(layout);
    // The name has to be stored before SetTitle(), which reads m_layoutName.
    m_layoutName = QString::fromStdString(JsonIn(layout, "name", ""));
    SetTitle(StrTable::LoadStr(StrTable::liveview_alert_management));
}

void LiveviewAlertWidget::SlotUpdateLayoutConf(const Json::Value &jsonLayoutConf)
{
    SetLayoutData(jsonLayoutConf);
    if (!isHidden()) {
        Refresh();
    }
}

// Starts the current page's load again and leaves the others to load when their tabs are next
// shown. Unlike SlotForceReload(), it resets the history page only.
void LiveviewAlertWidget::Refresh()
{
    const int current = m_tabs->currentIndex();
    if (current < 0 || current >= TAB_COUNT) {
        return;
    }
    ClearLoaded();
    m_history->Reset();
    SlotLoadOnDemand(current);
}

void LiveviewAlertWidget::ClearLoaded()
{
    for (bool &loaded : m_loaded) {
        loaded = false;
    }
}

void LiveviewAlertWidget::SlotLoadOnDemand(int Index)
{
    // Hiding moves back to the first tab; that move loads nothing.
    if (m_hiding || Index < 0 || Index >= TAB_COUNT || m_loaded[Index]) {
        return;
    }
    // Marked when the load starts, not when it succeeds, so a failed load is not repeated by
    // switching tabs; it takes a ClearLoaded() first.
    m_loaded[Index] = true;
    switch (Index) {
    case TAB_SETTINGS:
        m_settings->Load();
        break;
    case TAB_HISTORY:
        m_history->Load(true, false);
        break;
    case TAB_ADVANCED:
        m_advanced->Load();
        break;
    default:
        break;
    }
}

void LiveviewAlertWidget::SlotForceReload()
{
    if (isHidden()) {
        return;
    }
    m_tabs->Reset();
    ClearLoaded();
    // The index is read after the reset, so the page loaded is the one current at that point.
    SlotLoadOnDemand(m_tabs->currentIndex());
}

void LiveviewAlertWidget::SlotUpdateDetection(int CamId, int CrvId)
{
    const Json::Value &channels = VTRYJson::MemberOrNull(m_layout, "Channels");
    if (!channels.isArray()) {
        return;
    }
    for (const Json::Value &channel : channels) {
        // Both ids must match: a channel with id 5 and crvId 2 ignores a change for (5, 0), while
        // a channel without a crvId counts as 0. The first match ends the search, so a camera
        // listed twice causes one reload.
        if (JsonIn(channel, "id", 0) == CamId && JsonIn(channel, "crvId", 0) == CrvId) {
            SlotForceReload();
            return;
        }
    }
}

void LiveviewAlertWidget::SlotWebSocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (CmdType != WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE) {
        return;
    }
    // A message lacking one of the six members is dropped whole; otherwise the defaults below
    // (false and 0) would be sent on as if they were settings.
    for (const char *key :
         {"enableBeep", "enableEmapTraversing", "enableIconFlash", "frameType", "maxPopout", "beepDuration"}) {
        if (!HasJsonMember(jsonData, key)) {
            return;
        }
    }
    const bool emapTraverse = JsonIn(jsonData, "enableEmapTraversing", false);
    // Stored before the signal goes out, so a receiver that reads the global value already finds
    // the new one.
    if (BorvGlobalInfo *info = GlobalStore::GetGlobalInfo()) {
        info->SetEmapTraverse(emapTraverse);
    }
    emit SigAlertAdvancedChanged(emapTraverse, JsonIn(jsonData, "enableBeep", false),
                                 JsonIn(jsonData, "enableIconFlash", false), JsonIn(jsonData, "frameType", 0),
                                 JsonIn(jsonData, "maxPopout", 0), JsonIn(jsonData, "beepDuration", 0));
}

// ---- Showing, hiding, closing -------------------------------------------------------------------

void LiveviewAlertWidget::SlotOpen()
{
    // m_liveview is a QPointer and turns null once the live view is destroyed; the call then does
    // nothing.
    if (m_liveview) {
        Show(m_liveview);
    }
}

void LiveviewAlertWidget::showEvent(QShowEvent *event)
{
    // Privileges are read at each show, so a change takes effect the next time the window is
    // shown.
    m_tabs->setTabEnabled(TAB_SETTINGS, PrivUtils::HasMgrPriv());
    m_tabs->setTabEnabled(TAB_ADVANCED, PrivUtils::IsAdmin());
    if (PrivUtils::IsViewer()) {
        m_tabs->setCurrentIndex(TAB_HISTORY);
    }
    BorvBaseWindow::showEvent(event);
    m_settings->UpdateCategoryBtn();
    m_settings->RetranslateUi();
    // Needed because currentChanged is not emitted when the tab stays the same, as when the window
    // reopens on tab 0. If the viewer's switch above has already loaded the history page, its mark
    // makes this call do nothing.
    SlotLoadOnDemand(m_tabs->currentIndex());
}

void LiveviewAlertWidget::hideEvent(QHideEvent *event)
{
    // Only the window's own hide (or close) resets it. Hidden with what holds it (a parent
    // hidden or destroyed) it keeps its pages: the parent may be going away, and building the
    // reset's hints then would work on its half-destroyed children.
    if (!isHidden()) {
        BorvBaseWindow::hideEvent(event);
        return;
    }
    m_tabs->Reset();
    // setCurrentIndex() emits currentChanged synchronously, so the flag has to be set only around
    // this one call. Without it, a window closed on tab 2 would load the settings page while
    // hiding.
    m_hiding = true;
    m_tabs->setCurrentIndex(TAB_SETTINGS);
    m_hiding = false;
    ClearLoaded();
    BorvBaseWindow::hideEvent(event);
}

// Does not wait for the answer: with unsaved changes it returns at once with the window still
// open, and only Yes leads on to SlotConfirmedClose().
void LiveviewAlertWidget::SlotClose()
{
    if (!m_tabs->IsDirty()) {
        SlotConfirmedClose();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &LiveviewAlertWidget::SlotConfirmedClose);
    }
}

void LiveviewAlertWidget::SlotConfirmedClose()
{
    // Leaves the maximized state before resizing, so that the minimum size applies to the normal
    // window and the next opening starts from it.
    if (IsMaximized()) {
        SlotMaximize();
    }
    resize(minimumSize());
    close();
}
