/*
 * Runs the application centre for one server: it loads the add-on list, shows it as tabs, cards
 * and one add-on's page, and carries out what the user starts there. List replies are merged into
 * m_statusMap and m_tagMap, which feed the pages, and two signals pass the news on: SigGetAppReady
 * for the first list, SigStatusReloaded for later changes. Operations pass through SlotHandleOp to
 * local windows or to requests whose reply handlers form chains, many of them ending in
 * ReloadAppListBack. An operation request masks the window, so its chain has to reach SigUnmask.
 */
#include "apps/appcenter/AppCntrWidget.h"

#include <json/json.h>

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QMetaType>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/appcenter/AppCntrCategPage.h"
#include "apps/appcenter/AppCntrContentWidget.h"
#include "apps/appcenter/AppCntrDownloadWin.h"
#include "apps/appcenter/AppCntrItemWidgetBase.h"
#include "apps/appcenter/AppCntrOpRules.h"
#include "apps/appcenter/BorvNavigationButton.h"
#include "apps/appcenter/ManualInstUtils.h"
#include "apps/appcenter/ManualInstWizard.h"
#include "apps/cms/CMSAppUtil.h"
#include "core/JournalSender.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/CmsUtil.h"
#include "desktop/HelpUtils.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "desktop/taskbar/DividerBtn.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/osd/ActionHelper/ObjectActionHolder.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/tab/BorvLeftTabSinglePageWidget.h"
#include "widget/tab/BorvTabButton.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvSingleChkMsgBox.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace AppCntrWidgetFile {

const char *const kApi = "BORV.Vantory.AppCenter";
constexpr int kSearchMaxLength = 256;
// How long the result of a manual install stays in sight.
constexpr int kResultNoticeMs = 8000;
constexpr int kRowSpace = 6;

// History entries are compared by value (the navigation skips an entry equal to the current).
void RegisterEntryType()
{
    // Runs once, on the first entry made. Without the comparator two variants with equal JSON
    // inside would not compare equal, and repeated entries would pile up in the history.
    static const bool done = [] {
        qRegisterMetaType<Json::Value>("Json::Value");
        QMetaType::registerEqualsComparator<Json::Value>();
        return true;
    }();
    (void)done;
}

// Wraps one member as a history entry: TagEntry for retail gives an object whose "tag" is 1.
// SlotHandleHistory tells the kinds apart by the member's name, so a new kind needs a branch
// there.
QVariant Entry(const char *member, const Json::Value &value)
{
    RegisterEntryType();
    Json::Value entry(Json::objectValue);
    entry[member] = value;
    return QVariant::fromValue(entry);
}

}  // namespace AppCntrWidgetFile

QVariant AppCntrWidget::TagEntry(APPLICATION_TAG tag)
{
    return AppCntrWidgetFile::Entry("tag", static_cast<int>(tag));
}

QVariant AppCntrWidget::AppEntry(APPLICATION app)
{
    return AppCntrWidgetFile::Entry("application", static_cast<int>(app));
}

QVariant AppCntrWidget::KeywordEntry(const QString &keyword)
{
    return AppCntrWidgetFile::Entry("keyword", keyword.toStdString());
}

AppCntrWidget::AppCntrWidget(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_APP_CENTER, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    FitOpeningToRows();
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::WINDOW_DEFAULT_SIZE));
    // The tag map has to be complete before InitUi: the category page is handed it and InitTabs
    // makes one tab for each key in it.
    for (const AppCntrTag &tag : GetAppCntrTags()) {
        m_tagMap.insert(tag.tag, tag);
    }
    // Running and All are the client's own categories, absent from the server table, with the
    // numbers -2 and -1 that sort them ahead of it.
    m_tagMap.insert(APPLICATION_TAG_ENABLED, {StrTable::common_running, QStringLiteral("enabled"),
                                              APPLICATION_TAG_ENABLED, {}});
    m_tagMap.insert(APPLICATION_TAG_ALL, {StrTable::vtry_common_common_all, QStringLiteral("all"),
                                          APPLICATION_TAG_ALL, {}});
    GetUpdateInfo();
    InitUi();
    // Masks the window until InitAppListBack unmasks it, on success and on failure alike.
    emit SigMask();
    UpdateAppList(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<AppCntrWidget>(this, &AppCntrWidget::InitAppListBack)));
    RetranslateUi();

    connect(m_manualInstall, &QPushButton::clicked, this, &AppCntrWidget::SlotManualInstClick);
    // Either source may be absent; the window then learns of changes only through its own
    // requests.
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        connect(tasks, &TaskQueueMgr::SigServiceComplete, this, &AppCntrWidget::SlotServiceComplete);
    }
    if (WebSocketNotifier *notifier = WebSocketNotifier::GetInstance()) {
        connect(notifier, &WebSocketNotifier::SigWebsocketUpdate, this, &AppCntrWidget::SlotWebsocketUpdate);
    }
}

AppCntrWidget::~AppCntrWidget() = default;

void AppCntrWidget::InitUi()
{
    QWidget *content = new QWidget(GetContent());
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 12, 0);
    layout->setSpacing(0);

    const int left = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(left, 0, left, 0);
    row->setSpacing(0);
    m_navigation = new BorvNavigationButton(content);
    m_search = new BorvFilterTextBar(content, true, VTYPE_NONE);
    m_search->SetMaxLength(AppCntrWidgetFile::kSearchMaxLength);
    m_manualInstall = new BorvButton(content);
    row->addWidget(m_navigation);
    row->addWidget(m_search, 1);
    row->addWidget(new DividerBtn(content));
    row->addWidget(m_manualInstall);
    layout->addLayout(row);
    layout->addSpacing(AppCntrWidgetFile::kRowSpace);

    m_tabs = new BorvLeftTabSinglePageWidget(content);
    m_tabs->HideBottomBar();
    // The pages are made inside the page stack: moving a made page into the styled stack would
    // polish its whole tree a second time.
    QStackedWidget *stack = m_tabs->GetTabWidgetContent();
    m_hintPage = new BorvHintPanel(stack);
    m_hintPage->SetText(StrTable::LoadStr(StrTable::vtry_common_no_search_result));
    m_hintPage->SetIcon(ICON_TYPE_EXCLAMATION);
    m_categPage = new AppCntrCategPage(stack, m_tagMap, m_statusMap);
    // The add-on's page is made when an add-on is first opened.
    m_tabs->AddPage(m_hintPage);
    m_tabs->AddPage(m_categPage);
    layout->addWidget(m_tabs, 1);
    AddContent(content);

    connect(m_search, &QLineEdit::returnPressed, this, &AppCntrWidget::SlotSearch);
    // Clearing the box does not raise returnPressed, so the clear button starts the search itself.
    if (QPushButton *clean = m_search->GetCleanBtn()) {
        connect(clean, &QPushButton::clicked, this, &AppCntrWidget::SlotSearch);
    }
    InitTabs();
}

void AppCntrWidget::InitTabs()
{
    QList<APPLICATION_TAG> keys = m_tagMap.keys();
    std::sort(keys.begin(), keys.end(), [](APPLICATION_TAG a, APPLICATION_TAG b) { return LessThanByAppTag(a, b); });
    for (APPLICATION_TAG tag : keys) {
        // Keys run from -2 upwards, so the split with the explore title lands between the Running
        // tab and All.
        if (tag == APPLICATION_TAG_ALL) {
            m_tabs->AddSplit(StrTable::appcenter_explore_title);
        }
        // The category pictures are not among the resources: the tabs carry their labels only.
        m_tabs->AddTab(QString(), static_cast<StrTable::StringID>(m_tagMap[tag].strId), static_cast<int>(tag));
    }
    connect(m_navigation, &BorvNavigationButton::SigForwardClicked, this, &AppCntrWidget::SlotHandleHistory);
    connect(m_navigation, &BorvNavigationButton::SigBackwardClicked, this, &AppCntrWidget::SlotHandleHistory);
    connect(this, &AppCntrWidget::SigGetAppReady, this, [this]() {
        // The Running tab's cards now, the other tabs' when first shown.
        m_categPage->SlotUpdateRunningGroups();
        ChangeShowPage(APPLICATION_TAG_ENABLED, QString(), false);
    });
    // A reload refreshes the cards in place and applies the tab and search text again, since an
    // add-on may now match or no longer match them. The last argument keeps an open add-on's page
    // in front.
    connect(this, &AppCntrWidget::SigStatusReloaded, this, [this]() {
        m_categPage->SlotUpdateStatus();
        CheckUpdateAvailable();
        ChangeShowPage(static_cast<APPLICATION_TAG>(m_tabs->GetCheckedId().toInt()), m_search->text(), true);
    });
    connect(m_tabs, &BorvLeftTabSinglePageWidget::SigTabChanged, this, &AppCntrWidget::SlotTabChanged);
    // SigTabChanged is already connected, so this can run SlotTabChanged and enter history; the
    // clearing below takes that away again.
    m_tabs->SetTabChecked(QVariant(static_cast<int>(APPLICATION_TAG_ENABLED)));
    m_tabs->ShowPage(m_categPage);
    // The opening tab is the current entry, so that the first move elsewhere enables Back.
    m_navigation->ClearHistory();
    m_navigation->EnterNewPage(TagEntry(APPLICATION_TAG_ENABLED));
}

void AppCntrWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::appcenter_appcenter));
    m_manualInstall->setText(StrTable::LoadStr(StrTable::appcenter_manual_install));
}

bool AppCntrWidget::IsDirty()
{
    return false;
}

void AppCntrWidget::Activate()
{
}

void AppCntrWidget::Abort()
{
}

QString AppCntrWidget::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_APP_CENTER);
}

void AppCntrWidget::LaunchCustom(const Json::Value &launch)
{
    const Json::Value &param = VTRYJson::MemberOrNull(launch, "param");
    // A missing member leaves the preset alone; one of another type gives -1, which is
    // APPLICATION_NONE. The preset is read only when the first list arrives, so a launch after
    // that does not switch pages.
    if (HasJsonMember(param, "defaultOpenApp")) {
        SetDefaultOpenApp(static_cast<APPLICATION>(JsonIn(param, "defaultOpenApp", -1)));
    }
}

void AppCntrWidget::SetDefaultOpenApp(APPLICATION app)
{
    m_defaultOpenApp = app;
}

QWidget *AppCntrWidget::GetShownPage() const
{
    return m_tabs->CurPage();
}

// ---- Loading --------------------------------------------------------------------------------

void AppCntrWidget::UpdateAppList(QSharedPointer<BorvWebApiCallback> callback)
{
    Json::Value params(Json::objectValue);
    params["includeCMSSync"] = GetCrvId() == 0;
    SendWebApi(QString::fromLatin1(AppCntrWidgetFile::kApi), QStringLiteral("List"), 1, GetCrvId(), params, callback);
}

void AppCntrWidget::GetUpdateInfo()
{
    Json::Value params(Json::objectValue);
    params["blRefresh"] = true;
    SendWebApi(QStringLiteral("BORV.Vantory.AddOns"), QStringLiteral("GetUpdateInfo"), 2, GetCrvId(), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<AppCntrWidget>(this, &AppCntrWidget::GetUpdateInfoBack)));
}

void AppCntrWidget::GetUpdateInfoBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // Only a window of server 0 may set the application's badge; a window on another server would
    // otherwise overwrite it with that server's count. A failed reply leaves the badge as it was.
    if (!success || GetCrvId() != 0) {
        return;
    }
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        tasks->SlotSetBadgeNum(APP_APP_CENTER, JsonIn(data, "newUpdateCnt", 0));
    }
}

void AppCntrWidget::InitAppListBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // m_listLoaded stays false here, so the next successful reload is treated as the first list
    // and builds the cards.
    if (!success) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "failed to init app list");
        // The mask would say "loading" for ever: the hint page says what happened instead.
        m_hintPage->SetText(StrTable::LoadStr(StrTable::appcenter_list_failed));
        m_tabs->ShowPage(m_hintPage);
        emit SigUnmask();
        return;
    }
    // The order matters: the maps are filled before SigGetAppReady, whose handler builds the
    // Running cards from them, and the preset page opens after that.
    UpdateStatusMap(VTRYJson::MemberOrNull(data, "appList"));
    m_listLoaded = true;
    emit SigUnmask();
    emit SigGetAppReady();
    const auto preset = m_statusMap.find(m_defaultOpenApp);
    if (m_defaultOpenApp == APPLICATION_NONE || preset == m_statusMap.end()) {
        // An add-on the server did not list has no page to show.
        m_tabs->ShowPage(m_categPage);
    } else {
        // The preset add-on's page is the opening page: nothing to go back to.
        m_navigation->ClearHistory();
        SlotOpenDecs(preset.value());
    }
    CheckUpdateAvailable();
}

void AppCntrWidget::ReloadAppListBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // A failed reload changes no record and leaves the pages as they are. ClearStatus runs either
    // way, and it is what lifts the mask for the operations that end in a reload.
    if (success) {
        UpdateStatusMap(VTRYJson::MemberOrNull(data, "appList"));
        if (!m_listLoaded) {
            // The first list had failed: this one is the first to show.
            m_listLoaded = true;
            m_hintPage->SetText(StrTable::LoadStr(StrTable::vtry_common_no_search_result));
            emit SigGetAppReady();
            CheckUpdateAvailable();
        } else {
            emit SigStatusReloaded();
        }
    } else {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "failed to reload app list");
    }
    ClearStatus();
}

void AppCntrWidget::UpdateStatusMap(const Json::Value &appList)
{
    MergeAppList(m_statusMap, m_tagMap, appList);
}

// Merges a list into the maps without clearing them first: a record the reply leaves out keeps its
// last state, and an add-on stays in a category it once had.
void AppCntrWidget::MergeAppList(QMap<APPLICATION, AppCntrItemStatus> &statusMap,
                                 QMap<APPLICATION_TAG, AppCntrTag> &tagMap, const Json::Value &appList)
{
    if (!appList.isArray()) {
        return;
    }
    const Json::ArrayIndex count = std::min<Json::ArrayIndex>(appList.size(), kMaxApps);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &element = appList[i];
        const int id = JsonIn(element, "id", -1);
        // An add-on number this client does not know has no key, icon or download: such an
        // element (often a newer server's) is not shown.
        if (id < 0 || id > APPLICATION_LAST) {
            continue;
        }
        // Creates the record on first sight and finds the same node later, which keeps the
        // references held by cards valid. A copy of the map alive during a write would make it
        // detach and move the records to new addresses.
        AppCntrItemStatus &record = statusMap[static_cast<APPLICATION>(id)];
        record.ApplyJson(element);
        for (APPLICATION_TAG tag : record.m_tags) {
            AppCntrTag &entry = tagMap[tag];
            // The set ignores an add-on that is already in it, so repeated reloads add nothing
            // twice.
            entry.apps.insert(static_cast<APPLICATION>(id));
        }
    }
}

int AppCntrWidget::GetUpdateAvailableCount() const
{
    int count = 0;
    for (const AppCntrItemStatus &record : m_statusMap) {
        if (record.UpdateAvailable()) {
            ++count;
        }
    }
    return count;
}

void AppCntrWidget::CheckUpdateAvailable()
{
    if (BorvTabButton *running = m_tabs->GetTabBtn(static_cast<int>(APPLICATION_TAG_ENABLED))) {
        // Shows the number of updatable add-ons on the Running tab, counted over the whole map and
        // not only over the running ones.
        running->SetUpdateAvailable(GetUpdateAvailableCount());
    }
}

void AppCntrWidget::ClearStatus()
{
    emit SigUnmask();
}

// The completed service, its result and the last argument are ignored: any finished service asks
// for the whole list again.
void AppCntrWidget::SlotServiceComplete(ADDON_SERVICE, bool, int)
{
    UpdateAppList(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<AppCntrWidget>(this, &AppCntrWidget::ReloadAppListBack)));
}

// ---- Pages and history ----------------------------------------------------------------------

void AppCntrWidget::ChangeShowPage(APPLICATION_TAG tag, const QString &keyword, bool keepContent)
{
    // Filters first, because IsGroupVisible below answers for the filter now in force.
    m_categPage->SlotFilterTag(tag, keyword);
    // Lets a background reload update the hidden category page while the user goes on reading an
    // add-on's page.
    if (keepContent && m_tabs->CurPage() == m_contentPage) {
        return;
    }
    m_tabs->ShowPage(m_categPage->IsGroupVisible() ? static_cast<QWidget *>(m_categPage)
                                                   : static_cast<QWidget *>(m_hintPage));
}

void AppCntrWidget::SlotTabChanged(const QVariant &key)
{
    const APPLICATION_TAG tag = static_cast<APPLICATION_TAG>(key.toInt());
    const QVariant entry = TagEntry(tag);
    m_search->clear();
    ChangeShowPage(tag, QString(), false);
    // The navigation skips an entry equal to its current one, which matters here because
    // SlotHandleHistory checks tabs too and so reaches this slot.
    m_navigation->EnterNewPage(entry);
}

void AppCntrWidget::SlotSearch()
{
    if (m_search->Validate() != REASON_NONE) {
        return;
    }
    // Copied before the All tab is checked, because a tab change clears the box.
    const QString text = m_search->text();
    m_navigation->EnterNewPage(KeywordEntry(text));
    if (BorvTabButton *all = m_tabs->GetTabBtn(static_cast<int>(APPLICATION_TAG_ALL))) {
        all->setChecked(true);
    }
    ChangeShowPage(APPLICATION_TAG_ALL, text, false);
}

void AppCntrWidget::OpenDecs(APPLICATION app)
{
    SlotOpenDecs(m_statusMap[app]);
}

AppCntrContentWidget *AppCntrWidget::EnsureContentPage()
{
    // Made once, on first use, and wired here: its operations take the same route as the cards',
    // and reloads reach it through SigStatusReloaded. m_contentPage may still be null elsewhere,
    // so code that refreshes the page tests it first.
    if (!m_contentPage) {
        m_contentPage = new AppCntrContentWidget(m_tabs->GetTabWidgetContent(), m_statusMap);
        m_tabs->AddPage(m_contentPage);
        connect(m_contentPage, &AppCntrContentWidget::SigTriggerOp, this, &AppCntrWidget::SlotHandleOp);
        connect(this, &AppCntrWidget::SigStatusReloaded, m_contentPage, &AppCntrContentWidget::SlotUpdateAppStatus);
    }
    return m_contentPage;
}

void AppCntrWidget::SlotOpenDecs(AppCntrItemStatus &Status)
{
    // Page and history entry both take the add-on's number, not its record, so a return to it
    // shows the state held then.
    const QVariant entry = AppEntry(Status.m_application);
    EnsureContentPage()->SetItemStatus(Status.m_application);
    m_tabs->ShowPage(m_contentPage);
    m_navigation->EnterNewPage(entry);
}

void AppCntrWidget::SlotHandleHistory(const QVariant &Var)
{
    if (!Var.canConvert<Json::Value>()) {
        return;
    }
    const Json::Value entry = Var.value<Json::Value>();
    // One kind of entry per branch. A tag entry just checks the tab and leaves the filtering to
    // SlotTabChanged, while a keyword entry must fill the box and filter itself.
    if (HasJsonMember(entry, "tag")) {
        m_tabs->SetTabChecked(QVariant(JsonIn(entry, "tag", static_cast<int>(APPLICATION_TAG_ALL))));
    } else if (HasJsonMember(entry, "application")) {
        OpenDecs(static_cast<APPLICATION>(JsonIn(entry, "application", -1)));
    } else if (HasJsonMember(entry, "keyword")) {
        const QString keyword = QString::fromStdString(JsonIn(entry, "keyword", ""));
        m_search->setText(keyword);
        if (BorvTabButton *all = m_tabs->GetTabBtn(static_cast<int>(APPLICATION_TAG_ALL))) {
            all->setChecked(true);
        }
        ChangeShowPage(APPLICATION_TAG_ALL, keyword, false);
    }
}

// ---- Operations -----------------------------------------------------------------------------

void AppCntrWidget::SlotHandleOp(APPLICATION App, APPLICATION_OPERATION Op)
{
    // Open and Download are handled on the client; the other six operations go to HandleServerOp.
    // An unknown number is dropped.
    switch (Op) {
    case APPLICATION_OPERATION_OPEN:
        OpenApplication(App);
        break;
    case APPLICATION_OPERATION_DOWNLOAD:
        OpenDownloadWidget(App);
        break;
    case APPLICATION_OPERATION_RUN:
    case APPLICATION_OPERATION_STOP:
    case APPLICATION_OPERATION_UPDATE:
    case APPLICATION_OPERATION_RESTORE:
    case APPLICATION_OPERATION_AUTO_UPDATE_ON:
    case APPLICATION_OPERATION_AUTO_UPDATE_OFF:
        HandleServerOp(App, Op);
        break;
    default:
        break;
    }
}

void AppCntrWidget::OpenApplication(APPLICATION app)
{
    // constFind neither adds a record nor detaches the map, as the index operator could.
    const auto it = m_statusMap.constFind(app);
    if (it == m_statusMap.constEnd() || it.value().m_appType == APP_INVALID) {
        return;
    }
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    const BORV_APP type = it.value().m_appType;
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(type, GetCrvId());
    // Brings up the first window of this type already open for the server and creates one only if
    // there is none.
    BorvBaseWindow *window = open.isEmpty() ? windows->CreateApp(GetScreen(), type, GetCrvId(), nullptr)
                                            : static_cast<BorvBaseWindow *>(open.first());
    if (window) {
        window->Show(nullptr);
    }
}

void AppCntrWidget::OpenDownloadWidget(APPLICATION app)
{
    AppCntrDownloadWin::Open(this, app, GetCrvId());
}

void AppCntrWidget::SlotManualInstClick()
{
    auto *wizard = new ManualInstWizard(GetCrvId());
    connect(wizard, &ManualInstWizard::SigStartUpdate, this, &AppCntrWidget::SlotStartUpdate);
    OpenModalWin(this, wizard);
}

void AppCntrWidget::SlotStartUpdate(int ServiceId, QString strFileName)
{
    // Kept for ManualInstallBack, which names the product from it and ignores the request
    // parameters it is handed.
    m_manualService = ServiceId;
    ManualInstUtils::StartUpgrade(false, GetCrvId(), ServiceId, strFileName, Back(&AppCntrWidget::ManualInstallBack));
    StartProcessMask();
}

QString AppCntrWidget::ManualInstallName(int service)
{
    // As the restart question named it: the local display, else the recording package.
    return service == 6 ? StrTable::LoadStr(StrTable::localdisplay_local_display)
                        : QStringLiteral("Vantory");
}

// Ends a manual install. A failure removes the progress mask, unmasks the window and leaves it
// open with the reason; a success goes to FinishProcess, which closes it.
void AppCntrWidget::ManualInstallBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    const QString name = ManualInstallName(m_manualService);
    if (!success) {
        // Nothing was installed and nothing restarts: the window stays and says why.
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Manual install failed");
        if (m_progressMask) {
            m_progressMask->deleteLater();
            m_progressMask = nullptr;
        }
        emit SigUnmask();
        // Escaping comes last, after the name and the error text are in place, so an angle bracket
        // in either shows as a character and not as markup.
        m_manualResult = BorvMsgWidget::ShowMsgBox(this,
                                                   StrTable::LoadStr(StrTable::addons_manual_install_failed)
                                                       .replace(QLatin1String("{0}"), name)
                                                       .replace(QLatin1String("{1}"), GetErrorMsg(data))
                                                       .toHtmlEscaped(),
                                                   ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    // Said once the client is signed in again (the windows close and open again on the way).
    FinishProcess(StrTable::LoadStr(StrTable::addons_manual_install_done).replace(QLatin1String("{0}"), name));
}

void AppCntrWidget::SlotUpdateAvailable(int, bool)
{
}

void AppCntrWidget::SlotWebsocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (CmdType != WS_CMD_APPLICATION_UPDATE) {
        return;
    }
    // The push carries enough to change the record directly, so no list request is made;
    // SigStatusReloaded is emitted only if a record matched.
    if (ApplyAppUpdate(m_statusMap, jsonData)) {
        emit SigStatusReloaded();
    }
}

bool AppCntrWidget::ApplyAppUpdate(QMap<APPLICATION, AppCntrItemStatus> &statusMap, const Json::Value &data)
{
    const int service = JsonIn(data, "service", 0);
    if (service == 0) {
        // No service number (or one of another type): no record is meant, though records
        // without a "service" object hold 0.
        return false;
    }
    const bool autoUpdate = JsonIn(data, "autoUpdate", false);
    for (auto it = statusMap.begin(); it != statusMap.end(); ++it) {
        AppCntrItemStatus &record = it.value();
        if (record.m_serviceId != service) {
            continue;
        }
        record.m_autoUpdate = autoUpdate;
        // Removing both switches first leaves exactly one afterwards, even if the list held
        // neither or both. It goes to the end, so another operation in front, which the card's
        // button shows, keeps its place: Stop and switch on (6) become Stop and switch off (7)
        // when autoUpdate is true.
        record.m_ops.removeAll(APPLICATION_OPERATION_AUTO_UPDATE_ON);
        record.m_ops.removeAll(APPLICATION_OPERATION_AUTO_UPDATE_OFF);
        record.m_ops.append(autoUpdate ? APPLICATION_OPERATION_AUTO_UPDATE_OFF : APPLICATION_OPERATION_AUTO_UPDATE_ON);
        return true;
    }
    return false;
}

// ---- Server operations ----------------------------------------------------------------------

namespace AppCntrWidgetFile {

const char *const kAddOnsApi = "BORV.Vantory.AddOns";

// Milliseconds since the first call, from Qt's elapsed timer, which uses a monotonic clock where
// the platform has one. Only the difference of two readings means anything.
qint64 SteadyMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer.elapsed();
}

}  // namespace AppCntrWidgetFile

// Wraps a member function of this window as a reply handler; the member gets the success flag, the
// reply data, the request's parameters and the owner object.
QSharedPointer<BorvWebApiCallback> AppCntrWidget::Back(Handler member)
{
    return QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<AppCntrWidget>(this, member));
}

BorvProgressWidget *AppCntrWidget::GetProgressMask() const
{
    return m_progressMask.data();
}

// Replaces the time source of the enable wait; an empty function brings SteadyMs back.
void AppCntrWidget::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void AppCntrWidget::Ask(const QString &text, std::function<void()> onYes)
{
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        // Only a Yes is listened for, so any other way out of the box ends the flow. With the
        // window as context, the continuation is not run once the window is gone.
        connect(box, &BorvMsgWidget::SigYesClicked, this, std::move(onYes));
    }
}

void AppCntrWidget::Notice(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

void AppCntrWidget::HandleServerOp(APPLICATION app, APPLICATION_OPERATION op)
{
    switch (op) {
    case APPLICATION_OPERATION_RUN:
    case APPLICATION_OPERATION_STOP: {
        const BorvServerList *servers = GlobalStore::GetServerList();
        const BorvAppsStatus *status = GlobalStore::GetAppsStatus();
        // Missing stores count as no server in failover and no running central management. An
        // add-on without a record gets a default one, whose m_isCmsSync is true, so on a paired
        // server it leads to the notice.
        const AppCntrOpRules::RUN_STOP_STEP step = AppCntrOpRules::RunStopStep(
            m_statusMap.value(app), app, op, CmsUtil::IsCmsPaired(), servers ? servers->GetRecServInFailoverCnt() : 0,
            status && status->IsServiceEnabled(ADDON_SERVICE_CMS));
        switch (step) {
        case AppCntrOpRules::STEP_NOTICE_CMS_PAIRED:
            Notice(StrTable::LoadStr(StrTable::addons_cms_paired_privilege));
            break;
        case AppCntrOpRules::STEP_FAILOVER_ALERT:
            FailoverOpenAlertWin();
            break;
        case AppCntrOpRules::STEP_FAILOVER_NEEDS_CMS:
            FailoverOpenEnableCMSWin();
            break;
        case AppCntrOpRules::STEP_CMS_CHANGE:
            ShowCmsChangeMsg(APPLICATION_CMS, op);
            break;
        case AppCntrOpRules::STEP_SEND:
            SendEnableDisableOp(app, op);
            break;
        }
        break;
    }
    case APPLICATION_OPERATION_UPDATE:
        StartUpdate(app);
        break;
    case APPLICATION_OPERATION_RESTORE:
        RestoreDefault(app);
        break;
    case APPLICATION_OPERATION_AUTO_UPDATE_ON:
    case APPLICATION_OPERATION_AUTO_UPDATE_OFF:
        // The switch needs no wait and no question; its handler reloads the list, which lifts the
        // mask set by the send.
        SendOpWebApi(app, op, nullptr, Back(&AppCntrWidget::SendServiceUpdateBack), Json::Value(Json::objectValue));
        break;
    default:
        break;
    }
}

// Sends one operation and masks the window; the handler has to see to the unmasking. owner travels
// with the request and comes back to the handler, which lets a chain keep an action for its end.
void AppCntrWidget::SendOpWebApi(APPLICATION application, APPLICATION_OPERATION operation,
                                 QSharedPointer<Destructible> owner, QSharedPointer<BorvWebApiCallback> handler,
                                 const Json::Value &extra)
{
    if (application == APPLICATION_NONE) {
        emit SigUnmask();
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Failed to apply operation [%d]", static_cast<int>(operation));
        return;
    }
    emit SigMask();
    // extra adds members, but id and operation are written after it and win over members of the
    // same name.
    Json::Value params = extra.isObject() ? extra : Json::Value(Json::objectValue);
    params["id"] = static_cast<int>(application);
    params["operation"] = static_cast<int>(operation);
    ::SendWebApi(QString::fromLatin1(AppCntrWidgetFile::kApi), QStringLiteral("Operation"), 1, GetCrvId(), params,
                 owner, handler, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void AppCntrWidget::SendEnableDisableOp(APPLICATION application, APPLICATION_OPERATION operation)
{
    // The card is needed for the callback at the end of the wait; with no card for the add-on
    // nothing is sent.
    AppCntrItemWidgetBase *item = m_categPage->GetItemWidget(application);
    if (!item) {
        return;
    }
    // Binds the card's EnabledCallback to the request. WaitEnableDone and the polling pass the
    // holder on, and WaitEnableDoneBack runs it once, when the polling ends.
    QSharedPointer<Destructible> owner(
        new ObjectActionHolder<AppCntrItemWidgetBase>(item, &AppCntrItemWidgetBase::EnabledCallback));
    SendOpWebApi(application, operation, owner, Back(&AppCntrWidget::WaitEnableDone), Json::Value(Json::objectValue));
}

void AppCntrWidget::WaitEnableDone(bool success, const Json::Value &data, const Json::Value &params,
                                   QSharedPointer<Destructible> owner)
{
    if (!success) {
        // The server refused the operation: say why, and show the list as it now stands.
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        UpdateAppList(Back(&AppCntrWidget::ReloadAppListBack));
        return;
    }
    // The id is read back from the request's own parameters, not from the reply.
    const APPLICATION app = static_cast<APPLICATION>(JsonIn(params, "id", -1));
    const int service = m_statusMap.value(app).m_serviceId;
    if (service == 0) {
        // Nothing to wait for: the list shows what changed.
        UpdateAppList(Back(&AppCntrWidget::ReloadAppListBack));
        return;
    }
    Json::Value wait(Json::objectValue);
    wait["service"] = service;
    // Taken once, before the first poll, so kWaitMs covers the whole wait and not each request.
    m_waitStartMs = m_clock ? m_clock() : AppCntrWidgetFile::SteadyMs();
    SendWaitEnable(wait, owner);
}

void AppCntrWidget::SendWaitEnable(const Json::Value &params, QSharedPointer<Destructible> owner)
{
    ::SendWebApi(QString::fromLatin1(AppCntrWidgetFile::kAddOnsApi), QStringLiteral("CheckEnableDone"), 1, GetCrvId(),
                 params, owner, Back(&AppCntrWidget::WaitEnableDoneBack), nullptr, BorvWebApi::REDIRECT_NONE, false,
                 false);
}

void AppCntrWidget::WaitEnableDoneBack(bool success, const Json::Value &data, const Json::Value &params,
                                       QSharedPointer<Destructible> owner)
{
    const qint64 now = m_clock ? m_clock() : AppCntrWidgetFile::SteadyMs();
    // A missing blDone counts as not done. WAIT_AGAIN returns early with the mask still up; the
    // other three results leave the switch, run the owner's action and reload the list, so a
    // failure or timeout refreshes the cards too.
    switch (AppCntrOpRules::WaitStep(success, JsonIn(data, "blDone", false), m_waitStartMs, now)) {
    case AppCntrOpRules::WAIT_AGAIN:
        // The lambda holds owner, which keeps the action alive between polls, and the timer's call
        // is dropped if the window goes first.
        QTimer::singleShot(m_pollMs, this, [this, params, owner]() { SendWaitEnable(params, owner); });
        return;
    case AppCntrOpRules::WAIT_FAILED:
        Notice(StrTable::LoadStr(StrTable::common_error_system));
        break;
    case AppCntrOpRules::WAIT_TIMED_OUT:
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "service %d not done in time", JsonIn(params, "service", 0));
        Notice(StrTable::LoadStr(StrTable::addons_wait_timeout));
        break;
    case AppCntrOpRules::WAIT_DONE:
        break;
    }
    // A null owner or one of another kind makes the cast null, and only the reload follows.
    if (auto *holder = dynamic_cast<ActionHolderBase *>(owner.data())) {
        holder->DoAction();
    }
    UpdateAppList(Back(&AppCntrWidget::ReloadAppListBack));
}

// Asks before central management is switched, then follows one of two paths. Stop checks for a
// running failover service, which needs a question of its own. Run goes through the Samba check
// first. application is what Run finally sends, and it is failover when FailoverOpenEnableCMSWin
// brought the user here.
void AppCntrWidget::ShowCmsChangeMsg(APPLICATION application, APPLICATION_OPERATION operation)
{
    const QString text = StrTable::LoadStr(operation == APPLICATION_OPERATION_RUN ? StrTable::addons_cms_enable_confirm
                                                                                  : StrTable::cms_leave_host_msg);
    Ask(text, [this, application, operation]() {
        if (operation == APPLICATION_OPERATION_STOP) {
            const BorvAppsStatus *status = GlobalStore::GetAppsStatus();
            if (status && status->IsServiceEnabled(ADDON_SERVICE_CMS_FAILOVER)) {
                CMSOpenDisableFailoverWin();
            } else {
                SendEnableDisableOp(application, APPLICATION_OPERATION_STOP);
            }
            return;
        }
        // A flow abandoned earlier (No, or a failed check) left its continuation connected: it
        // would run beside this one and send its operation a second time.
        disconnect(this, &AppCntrWidget::SigCheckSambaEnabledDone, nullptr, nullptr);
        // Connected before CheckSambaEnabled, which may emit the signal before it returns; a later
        // connection would miss it.
        connect(this, &AppCntrWidget::SigCheckSambaEnabledDone, this,
                [this, application, operation]() { SendEnableDisableOp(application, operation); });
        CheckSambaEnabled();
    });
}

void AppCntrWidget::CheckSambaEnabled()
{
    // Only mode 2 needs the server's answer; in other modes the continuation runs at once.
    if (CmsUtil::GetCmsMode() != 2) {
        EmitSambaEnabledDone();
        return;
    }
    ::SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("CheckSambaEnabled"), 1, GetCrvId(),
                 Json::Value(Json::objectValue), Back(&AppCntrWidget::CheckSambaEnabledDone));
}

void AppCntrWidget::CheckSambaEnabledDone(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (!success) {
        Notice(StrTable::LoadStr(StrTable::common_error_system));
        return;
    }
    // Samba already enabled continues at once; otherwise the user is asked, a Yes continues by way
    // of EnableSambaDone, and a No sends nothing.
    if (JsonIn(data, "sambaEnabled", false)) {
        EmitSambaEnabledDone();
        return;
    }
    Ask(StrTable::LoadStr(StrTable::cms_enable_samba_confirm), [this]() {
        ::SendWebApi(QStringLiteral("BORV.Vantory.CMS"), QStringLiteral("EnableSamba"), 1, GetCrvId(),
                     Json::Value(Json::objectValue), Back(&AppCntrWidget::EnableSambaDone));
    });
}

void AppCntrWidget::EnableSambaDone(bool success, const Json::Value &, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    if (!success) {
        Notice(StrTable::LoadStr(StrTable::common_error_system));
        return;
    }
    EmitSambaEnabledDone();
}

// Emits first and disconnects after, so the waiting continuation runs once. The disconnect drops
// every receiver of this signal, so nothing lasting may be connected to it.
void AppCntrWidget::EmitSambaEnabledDone()
{
    emit SigCheckSambaEnabledDone();
    disconnect(this, &AppCntrWidget::SigCheckSambaEnabledDone, nullptr, nullptr);
}

void AppCntrWidget::FailoverOpenEnableCMSWin()
{
    // Passes failover with Run, so the question about central management is followed by a request
    // for the failover add-on itself.
    Ask(StrTable::LoadStr(StrTable::addons_failover_need_cms),
        [this]() { ShowCmsChangeMsg(APPLICATION_FAILOVER, APPLICATION_OPERATION_RUN); });
}

void AppCntrWidget::CMSOpenDisableFailoverWin()
{
    Ask(StrTable::LoadStr(StrTable::addons_cms_disable_failover), [this]() {
        // The count is read after the answer, not before the question, because servers can enter
        // or leave failover while the box is open.
        const BorvServerList *servers = GlobalStore::GetServerList();
        if (servers && servers->GetRecServInFailoverCnt() != 0) {
            CMSOpenConfirmDisableFailoverWin();
        } else {
            SendEnableDisableOp(APPLICATION_CMS, APPLICATION_OPERATION_STOP);
        }
    });
}

namespace AppCntrWidgetFile {

// Builds the confirmation both failover flows use; next is the member to run once failover has
// been disabled for the servers in it. Confirm starts DoFailoverCrvDisable and masks the box,
// which stays until SigCloseAlertWin closes it, from next or from a failed reply.
BorvSingleChkMsgBox *OpenFailoverBox(AppCntrWidget *window, void (AppCntrWidget::*next)())
{
    auto *box = new BorvSingleChkMsgBox(StrTable::LoadStr(StrTable::addons_disable_failover_title),
                                        StrTable::LoadStr(StrTable::addons_disable_failover_msg),
                                        StrTable::LoadStr(StrTable::cms_confirm_leave_failover_chk),
                                        BorvSingleChkMsgBox::CHK_BTNS_CONFIRM, false);
    QObject::connect(window, &AppCntrWidget::SigCloseAlertWin, box, &QWidget::close);
    QObject::connect(box, &BorvSingleChkMsgBox::SigConfirm, window, [window, box, next]() {
        window->DoFailoverCrvDisable(
            QSharedPointer<Destructible>(new ObjectActionHolder<AppCntrWidget>(window, next)));
        if (box) {
            box->SlotMask(true);
        }
    });
    OpenModalWin(window, box);
    return box;
}

}  // namespace AppCntrWidgetFile

void AppCntrWidget::FailoverOpenAlertWin()
{
    AppCntrWidgetFile::OpenFailoverBox(this, &AppCntrWidget::FailOverCloseAlertWinAndContinue);
}

void AppCntrWidget::CMSOpenConfirmDisableFailoverWin()
{
    AppCntrWidgetFile::OpenFailoverBox(this, &AppCntrWidget::CMSCloseAlertWinAndContinue);
}

void AppCntrWidget::DoFailoverCrvDisable(QSharedPointer<Destructible> owner)
{
    const BorvServerList *servers = GlobalStore::GetServerList();
    const QList<BorvServerInfo> failing = servers ? servers->GetRecServInFailoverList() : QList<BorvServerInfo>();
    // Nothing to disable, for instance because the last server left failover while the box was
    // open: the owner's action runs at once.
    if (failing.isEmpty()) {
        if (auto *holder = dynamic_cast<ActionHolderBase *>(owner.data())) {
            holder->DoAction();
        }
        return;
    }
    QStringList ids;
    for (const BorvServerInfo &server : failing) {
        ids << QString::number(server.GetCrvId());
    }
    Json::Value params(Json::objectValue);
    // Servers 3 and 7 give the text 3,7. The request goes to server 0 and not to this window's
    // server.
    params["slavedslist"] = ids.join(QLatin1Char(',')).toStdString();
    ::SendWebApi(QStringLiteral("BORV.Vantory.CMS.SlavedsList"), QStringLiteral("Disable"), 1, 0, params, owner,
                 Back(&AppCntrWidget::SlaveCrvDisableBack), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void AppCntrWidget::SlaveCrvDisableBack(bool success, const Json::Value &, const Json::Value &params,
                                        QSharedPointer<Destructible> owner)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "DoFailoverCrvDisable fail");
        // The box would stay masked: it goes, and the notice says what happened.
        emit SigCloseAlertWin();
        Notice(StrTable::LoadStr(StrTable::common_error_system));
        return;
    }
    QList<int> ids;
    // The ids come back out of the request, so 3,7 gives 3 and 7. An empty text would give one
    // part read as 0, but DoFailoverCrvDisable does not send an empty list.
    for (const QString &part : QString::fromStdString(JsonIn(params, "slavedslist", "")).split(QLatin1Char(','))) {
        ids << part.toInt();
    }
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        sources->CamGrpRefresh();
    }
    // The source refresh and this call for the listed servers both come before the owner's action,
    // which sends the Stop.
    CMSAppUtil::CloseAppByCrvId(ids);
    if (auto *holder = dynamic_cast<ActionHolderBase *>(owner.data())) {
        holder->DoAction();
    }
}

void AppCntrWidget::FailOverCloseAlertWinAndContinue()
{
    emit SigCloseAlertWin();
    // Sent directly and not through HandleServerOp, whose rules would ask the question again while
    // servers still count as in failover.
    SendEnableDisableOp(APPLICATION_FAILOVER, APPLICATION_OPERATION_STOP);
}

void AppCntrWidget::CMSCloseAlertWinAndContinue()
{
    emit SigCloseAlertWin();
    SendEnableDisableOp(APPLICATION_CMS, APPLICATION_OPERATION_STOP);
}

// Update comes in three stages: the operation request, the polling of the download started by
// UpdateDone, and the Update request sent once it has reached 100 percent. The user confirms just
// the first.
void AppCntrWidget::StartUpdate(APPLICATION application)
{
    if (!AppCntrOpRules::HandlesUpdate(application)) {
        return;
    }
    const QString text = application == APPLICATION_DEVICE_PACK
                             ? StrTable::LoadStr(StrTable::addons_update_restart_confirm)
                             : StrTable::LoadStr(StrTable::addons_restart_confirm)
                                   .replace(QLatin1String("{0}"), StrTable::LoadStr(StrTable::localdisplay_local_display));
    Ask(text, [this, application]() {
        if (AppCntrItemStatus::GetServiceName(application).isEmpty()) {
            VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Can get service name");
            return;
        }
        SendOpWebApi(application, APPLICATION_OPERATION_UPDATE, nullptr, Back(&AppCntrWidget::UpdateDone),
                     Json::Value(Json::objectValue));
    });
}

void AppCntrWidget::RestoreDefault(APPLICATION application)
{
    if (!AppCntrOpRules::HandlesUpdate(application)) {
        return;
    }
    const QString text = application == APPLICATION_DEVICE_PACK
                             ? StrTable::LoadStr(StrTable::addons_restore_lensmod_confirm)
                             : StrTable::LoadStr(StrTable::addons_restart_confirm)
                                   .replace(QLatin1String("{0}"), StrTable::LoadStr(StrTable::localdisplay_local_display));
    Ask(text, [this, application]() {
        const QString name = AppCntrItemStatus::GetServiceName(application);
        if (name.isEmpty()) {
            VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Can get service name");
            return;
        }
        Json::Value extra(Json::objectValue);
        extra["serviceName"] = name.toStdString();
        extra["description"] = "addons:addons_restored";
        // Shows the progress mask before the request, since UpdateRestoreBack takes it down
        // through FinishProcess whether the restore succeeded or not.
        StartProcessMask();
        SendOpWebApi(application, APPLICATION_OPERATION_RESTORE, nullptr, Back(&AppCntrWidget::UpdateRestoreBack),
                     extra);
    });
}

void AppCntrWidget::UpdateDone(bool success, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible>)
{
    // The mask goes at once: the download is shown in the cards while the window stays usable.
    emit SigUnmask();
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
        return;
    }
    const APPLICATION app = static_cast<APPLICATION>(JsonIn(params, "id", -1));
    const auto it = m_statusMap.find(app);
    if (it == m_statusMap.end()) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "unknown app updated");
        return;
    }
    // Set before the cards are refreshed, so they show the progress text; later reloads leave this
    // flag alone.
    it.value().m_downloading = true;
    m_categPage->SlotUpdateStatus();
    SlotGetDownloadProcess(it.value().m_serviceId);
}

void AppCntrWidget::SlotGetDownloadProcess(int service)
{
    Json::Value params(Json::objectValue);
    params["service"] = service;
    ::SendWebApi(QString::fromLatin1(AppCntrWidgetFile::kAddOnsApi), QStringLiteral("DownloadProgress"), 1,
                 GetCrvId(), params, Back(&AppCntrWidget::GetDownloadProcessBack));
}

void AppCntrWidget::GetDownloadProcessBack(bool success, const Json::Value &data, const Json::Value &params,
                                           QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "get download progress failed");
        return;
    }
    // A reply without a percentage gives -1, which is stored as 0 further down and polled again.
    const int percent = JsonIn(data, "percent", -1);
    const int service = JsonIn(params, "service", -1);
    const APPLICATION app = AppCntrOpRules::AppOfProgressService(service);
    const auto it = m_statusMap.find(app);
    // AppOfProgressService knows services 1 and 6; others give APPLICATION_NONE, which
    // MergeAppList does not add to the map, so the polling ends here.
    if (it == m_statusMap.end()) {
        return;
    }
    AppCntrItemStatus &record = it.value();
    // At 100 the download state is reset before the refresh, so the cards drop the progress text,
    // and the window is masked until the Update request and its reload are through. At 99 the
    // figure is stored and the next poll is set.
    if (percent >= 100) {
        record.m_downloading = false;
        record.m_downloadPercent = 0;
        m_categPage->SlotUpdateStatus();
        if (m_contentPage) {
            m_contentPage->SlotUpdateAppStatus();
        }
        emit SigMask();
        SendServiceUpdate(service);
        return;
    }
    record.m_downloadPercent = std::max(0, percent);
    m_categPage->SlotUpdateStatus();
    if (m_contentPage) {
        m_contentPage->SlotUpdateAppStatus();
    }
    // One poll follows another only after its reply, so requests of one download do not overlap.
    // No time limit applies here, unlike the enable wait.
    QTimer::singleShot(m_pollMs, this, [this, service]() { SlotGetDownloadProcess(service); });
}

void AppCntrWidget::SendServiceUpdate(int service)
{
    Json::Value params(Json::objectValue);
    params["service"] = service;
    ::SendWebApi(QString::fromLatin1(AppCntrWidgetFile::kAddOnsApi), QStringLiteral("Update"), 1, GetCrvId(), params,
                 Back(&AppCntrWidget::SendServiceUpdateBack));
}

void AppCntrWidget::SendServiceUpdateBack(bool success, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "send service update failed");
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
    }
    // Also after a failure: the reload's handler is what lifts the mask.
    UpdateAppList(Back(&AppCntrWidget::ReloadAppListBack));
}

void AppCntrWidget::StartProcessMask()
{
    // Only server 0 gets the progress bar, which matches FinishProcess, where just that server
    // leads to a new sign-in.
    if (GetCrvId() == 0) {
        ShowProgressBar();
    }
    emit SigMask();
}

void AppCntrWidget::ShowProgressBar()
{
    if (m_progressMask) {
        m_progressMask->deleteLater();
    }
    m_progressMask = BorvProgressWidget::ShowMask(StrTable::LoadStr(StrTable::addons_updating),
                                                  BorvProgressWidget::AUTO_UPDATE, SCREEN_MASK_PRIORITY_FEATURE);
}

void AppCntrWidget::UpdateRestoreBack(bool success, const Json::Value &, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "Fail to Update/Restore");
    }
    // A failure takes the same way out as a success, with no notice: the window closes in both
    // cases.
    FinishProcess();
}

void AppCntrWidget::FinishProcess(const QString &notice)
{
    if (m_progressMask) {
        m_progressMask->deleteLater();
        m_progressMask = nullptr;
    }
    if (GetCrvId() == 0) {
        // Runs from the event loop, after this window has been told to close. It therefore has no
        // context object and captures just a copy of the notice; using this in the lambda would
        // reach a window that may be gone. The panel is made after FakeReSignIn, so it is not
        // closed along with the old windows.
        QTimer::singleShot(0, [notice] {
            if (MainDialogBase *main = GetMainDialog()) {
                main->FakeReSignIn(false);
            }
            if (!notice.isEmpty() && MainDialogBase::GetInstance()) {
                new TaskQueueAnimatedPanel(StrTable::LoadStr(StrTable::appcenter_manual_install), notice,
                                           AppCntrWidgetFile::kResultNoticeMs);
            }
        });
    } else if (!notice.isEmpty() && MainDialogBase::GetInstance()) {
        new TaskQueueAnimatedPanel(StrTable::LoadStr(StrTable::appcenter_manual_install), notice,
                                   AppCntrWidgetFile::kResultNoticeMs);
    }
    emit SigUnmask();
    SlotClose();
}
