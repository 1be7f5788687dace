#include "apps/appcenter/AppCntrWidget.h"

#include <json/json.h>

#include <QHBoxLayout>
#include <QMetaType>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/appcenter/AppCntrCategPage.h"
#include "apps/appcenter/BorvNavigationButton.h"
#include "apps/appcenter/standin/AppCntrContentWidget.h"
#include "apps/appcenter/standin/AppCntrDownloadWin.h"
#include "apps/appcenter/standin/AppCntrOperations.h"
#include "apps/appcenter/standin/ManualInstWizard.h"
#include "core/JournalSender.h"
#include "core/JsonMetaType.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "desktop/taskbar/DividerBtn.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/BorvButton.h"
#include "widget/BorvFilterTextBar.h"
#include "widget/BorvHintPanel.h"
#include "widget/BorvLeftTabSinglePageWidget.h"
#include "widget/BorvTabButton.h"
#include "widget/WindowMgrIf.h"

namespace AppCntrWidgetFile {

const char *const kApi = "BORV.Vantory.AppCenter";
constexpr int kSearchMaxLength = 256;
constexpr int kRowSpace = 6;

// History entries are compared by value (the navigation skips an entry equal to the current).
void RegisterEntryType()
{
    static const bool done = [] {
        qRegisterMetaType<Json::Value>("Json::Value");
        QMetaType::registerEqualsComparator<Json::Value>();
        return true;
    }();
    (void)done;
}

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
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::WINDOW_DEFAULT_SIZE));
    for (const AppCntrTag &tag : GetAppCntrTags()) {
        m_tagMap.insert(tag.tag, tag);
    }
    m_tagMap.insert(APPLICATION_TAG_ENABLED, {StrTable::common_running, QStringLiteral("enabled"),
                                              APPLICATION_TAG_ENABLED, {}});
    m_tagMap.insert(APPLICATION_TAG_ALL, {StrTable::vtry_common_common_all, QStringLiteral("all"),
                                          APPLICATION_TAG_ALL, {}});
    GetUpdateInfo();
    InitUi();
    emit SigMask();
    UpdateAppList(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<AppCntrWidget>(this, &AppCntrWidget::InitAppListBack)));
    RetranslateUi();

    connect(m_manualInstall, &QPushButton::clicked, this, &AppCntrWidget::SlotManualInstClick);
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
    m_hintPage = new BorvHintPanel(m_tabs);
    m_hintPage->SetText(StrTable::LoadStr(StrTable::vtry_common_no_search_result));
    m_hintPage->SetIcon(ICON_TYPE_EXCLAMATION);
    m_categPage = new AppCntrCategPage(m_tabs, m_tagMap, m_statusMap);
    // The add-on's page is made when an add-on is first opened.
    m_tabs->AddPage(m_hintPage);
    m_tabs->AddPage(m_categPage);
    layout->addWidget(m_tabs, 1);
    AddContent(content);

    connect(m_search, &QLineEdit::returnPressed, this, &AppCntrWidget::SlotSearch);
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
        if (tag == APPLICATION_TAG_ALL) {
            m_tabs->AddSplit(StrTable::appcenter_explore_title);
        }
        // The category pictures are not among the resources: the tabs carry their labels only.
        m_tabs->AddTab(QString(), static_cast<StrTable::StringID>(m_tagMap[tag].strId), static_cast<int>(tag));
    }
    connect(m_navigation, &BorvNavigationButton::SigForwardClicked, this, &AppCntrWidget::SlotHandleHistory);
    connect(m_navigation, &BorvNavigationButton::SigBackwardClicked, this, &AppCntrWidget::SlotHandleHistory);
    connect(this, &AppCntrWidget::SigGetAppReady, this, [this]() {
        m_categPage->SlotUpdateStatus();
        ChangeShowPage(APPLICATION_TAG_ENABLED, QString(), false);
    });
    connect(this, &AppCntrWidget::SigStatusReloaded, this, [this]() {
        m_categPage->SlotUpdateStatus();
        CheckUpdateAvailable();
        ChangeShowPage(static_cast<APPLICATION_TAG>(m_tabs->GetCheckedId().toInt()), m_search->text(), true);
    });
    connect(m_tabs, &BorvLeftTabSinglePageWidget::SigTabChanged, this, &AppCntrWidget::SlotTabChanged);
    m_tabs->SetTabChecked(QVariant(static_cast<int>(APPLICATION_TAG_ENABLED)));
    m_tabs->ShowPage(m_categPage);
    m_navigation->ClearHistory();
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
    if (!success) {
        VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_ERROR, "failed to init app list");
        // The mask would say "loading" for ever: the hint page says what happened instead.
        m_hintPage->SetText(StrTable::LoadStr(StrTable::appcenter_list_failed));
        m_tabs->ShowPage(m_hintPage);
        emit SigUnmask();
        return;
    }
    UpdateStatusMap(VTRYJson::MemberOrNull(data, "appList"));
    m_listLoaded = true;
    emit SigUnmask();
    emit SigGetAppReady();
    const auto preset = m_statusMap.find(m_defaultOpenApp);
    if (m_defaultOpenApp == APPLICATION_NONE || preset == m_statusMap.end()) {
        // An add-on the server did not list has no page to show.
        m_tabs->ShowPage(m_categPage);
    } else {
        SlotOpenDecs(preset.value());
    }
    CheckUpdateAvailable();
}

void AppCntrWidget::ReloadAppListBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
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
        AppCntrItemStatus &record = statusMap[static_cast<APPLICATION>(id)];
        record.ApplyJson(element);
        for (APPLICATION_TAG tag : record.m_tags) {
            AppCntrTag &entry = tagMap[tag];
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
        running->SetUpdateAvailable(GetUpdateAvailableCount());
    }
}

void AppCntrWidget::ClearStatus()
{
    emit SigUnmask();
}

void AppCntrWidget::SlotServiceComplete(ADDON_SERVICE, bool, int)
{
    UpdateAppList(QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<AppCntrWidget>(this, &AppCntrWidget::ReloadAppListBack)));
}

// ---- Pages and history ----------------------------------------------------------------------

void AppCntrWidget::ChangeShowPage(APPLICATION_TAG tag, const QString &keyword, bool keepContent)
{
    m_categPage->SlotFilterTag(tag, keyword);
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
    m_navigation->EnterNewPage(entry);
}

void AppCntrWidget::SlotSearch()
{
    if (m_search->Validate() != REASON_NONE) {
        return;
    }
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
    if (!m_contentPage) {
        m_contentPage = new AppCntrContentWidget(m_tabs, m_tagMap, m_statusMap);
        m_tabs->AddPage(m_contentPage);
        connect(m_contentPage, &AppCntrContentWidget::SigTriggerOp, this, &AppCntrWidget::SlotHandleOp);
        connect(this, &AppCntrWidget::SigStatusReloaded, m_contentPage, &AppCntrContentWidget::SlotUpdateAppStatus);
    }
    return m_contentPage;
}

void AppCntrWidget::SlotOpenDecs(AppCntrItemStatus &Status)
{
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
        AppCntrOperations::Start(this, App, Op);
        break;
    default:
        break;
    }
}

void AppCntrWidget::OpenApplication(APPLICATION app)
{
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
    BorvBaseWindow *window = open.isEmpty() ? windows->CreateApp(GetScreen(), type, GetCrvId(), nullptr)
                                            : static_cast<BorvBaseWindow *>(open.first());
    if (window) {
        window->Show(nullptr);
    }
}

void AppCntrWidget::OpenDownloadWidget(APPLICATION app)
{
    AppCntrDownloadWin::Open(this, app);
}

void AppCntrWidget::SlotManualInstClick()
{
    ManualInstWizard::Open(this, GetCrvId());
}

void AppCntrWidget::SlotUpdateAvailable(int, bool)
{
}

void AppCntrWidget::SlotWebsocketUpdate(WEBSOCKET_MSG_CMD CmdType, const Json::Value &jsonData)
{
    if (CmdType != WS_CMD_APPLICATION_UPDATE) {
        return;
    }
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
        record.m_ops.removeAll(APPLICATION_OPERATION_AUTO_UPDATE_ON);
        record.m_ops.removeAll(APPLICATION_OPERATION_AUTO_UPDATE_OFF);
        record.m_ops.append(autoUpdate ? APPLICATION_OPERATION_AUTO_UPDATE_OFF : APPLICATION_OPERATION_AUTO_UPDATE_ON);
        return true;
    }
    return false;
}
