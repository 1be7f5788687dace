/*
 * Loads the help contents as two trees, how-to and tutorial, from an online or an offline index,
 * and turns a tree entry or a search hit into an address for the web view. A load sends one
 * compound request: its callbacks store the trees and set m_online, then a done slot fills the
 * index panel and opens the initial page or the home page. An online load that ends with m_online
 * false goes on to the offline index. After that, m_online and the mode (IsHowTo) together choose
 * the tree, the form of the address and the title. A page asked for while no web view is set waits
 * in m_pendingUrl.
 */
#include "apps/help/HelpAppController.h"

#include <QMap>
#include <QTimer>

#include "apps/help/HelpHandler.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpReplies.h"
#include "apps/help/HelpTutorialWidget.h"
#include "apps/help/HelpSearchPanel.h"
#include "apps/help/HelpWebView.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/HelpUtils.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvCompoundWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/WebApiUtils.h"

namespace HelpAppControllerFile {

const char kApi[] = "BORV.Vantory.Help";
const char kHomeHowTo[] = "vtryc_desktop.html";
// Both home pages are relative paths: the offline address appends them to the help folder of the
// language, the online one sends them as the link parameter.
const char kHomeTutorial[] = "Tutorial/add_ipcamera.html";

// A missing key gives an empty string, so callers test the text and not the presence of the key.
QString Text(const QVariantMap &node, const char *key)
{
    return node.value(QLatin1String(key)).toString();
}

}  // namespace HelpAppControllerFile


// The handler is a child of the controller and is deleted with it; its search results are passed
// on signal to signal, so windows need to know only the controller.
HelpAppController::HelpAppController(QObject *parent) : QObject(parent), m_handler(new HelpHandler(this))
{
    connect(m_handler, &HelpHandler::SigSearchDone, this, &HelpAppController::SigSearchDone);
}

HelpAppController::~HelpAppController() = default;

// Brings a new view up to date with what was set before it existed: the font level and the waiting
// page. Null detaches the view, and later pages wait again.
void HelpAppController::SetWebView(HelpWebView *view)
{
    m_webView = view;
    if (m_webView) {
        // Each font level adds a quarter to the zoom: level 0 gives 1.0 and level 2 gives 1.5.
        // SetFontSizeLevel uses the same formula, so the two must change together.
        m_webView->SetZoomFactor(1.0 + 0.25 * m_fontLevel);
        if (m_pendingUrl.isValid()) {
            // A turn later: a page asked for right after the view was made (a help button's
            // topic, a hit) is loaded in its place, not after it (a load cut short by another
            // costs the engine seconds).
            QTimer::singleShot(0, this, [this] {
                // Both are tested again because, by this turn, the view may have been detached or
                // LoadPageByUrl may have loaded another page and cleared the waiting one.
                if (m_webView && m_pendingUrl.isValid()) {
                    const QUrl url = m_pendingUrl;
                    // Cleared before the load, so that the same page is not loaded again into the
                    // next view.
                    m_pendingUrl = QUrl();
                    m_webView->LoadUrl(url, true);
                }
            });
        }
    }
}

void HelpAppController::SetTutorialWidget(HelpTutorialWidget *widget)
{
    m_tutorialWidget = widget;
}

void HelpAppController::SetTreeWidget(HelpIndexPanel *panel)
{
    m_indexPanel = panel;
    if (!panel) {
        return;
    }
    // Connected before the signal below; Qt calls directly connected slots in connection order, so
    // the page is already requested when SigEnterNewPage goes out.
    connect(panel, &HelpIndexPanel::SigItemClicked, this,
            [this](const QVariantMap &node) { SlotShowPage(node, false); });
    connect(panel, &HelpIndexPanel::SigItemClicked, this, &HelpAppController::SigEnterNewPage);
}

void HelpAppController::SetSearchPanel(HelpSearchPanel *panel)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Controller set search panel");
    m_searchPanel = panel;
    if (!panel) {
        return;
    }
    panel->SetController(this);
    connect(panel, &HelpSearchPanel::SigClicked, this, &HelpAppController::SlotShowSearchPage);
}

void HelpAppController::SetPortalSearchPanel(HelpSearchPanel *panel)
{
    m_portalSearchPanel = panel;
    if (!panel) {
        return;
    }
    panel->SetController(this);
    // Connected ahead of the page slot, so direct listeners of SigPortalSearchClicked run before
    // the hit's page is requested.
    connect(panel, &HelpSearchPanel::SigClicked, this, &HelpAppController::SigPortalSearchClicked);
    connect(panel, &HelpSearchPanel::SigClicked, this, &HelpAppController::SlotShowSearchPage);
}

// Only stores the id. It is used when the next content panel is built, since the id can be looked
// up only once the tree is in the index panel.
void HelpAppController::SetInitialPageId(const QString &id)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Set initial page id = [%s]", id.toUtf8().constData());
    m_initialPageId = id;
}

void HelpAppController::SetFontSizeLevel(int level)
{
    // Kept even without a view; SetWebView applies it later.
    m_fontLevel = level;
    if (m_webView) {
        m_webView->SetZoomFactor(1.0 + 0.25 * level);
    }
}

void HelpAppController::ResetDefault()
{
    SetFontSizeLevel(0);
    if (m_webView) {
        m_webView->ClearHistory();
    }
}

void HelpAppController::ShowPrevPage()
{
    if (m_webView) {
        m_webView->Back();
    }
}

void HelpAppController::ShowNextPage()
{
    if (m_webView) {
        m_webView->Forward();
    }
}

// Gives an empty string both for an unknown class name and for an app without a tooltip string, as
// both end in a negative string id.
QString HelpAppController::GetAppNameById(const QString &id)
{
    const BORV_APP type = BorvAppFactory::GetTypeByClassName(id);
    const int strId = type == APP_INVALID ? -1 : BorvAppFactory::GetAppTooltipStringId(type);
    return strId < 0 ? QString() : StrTable::LoadStr(strId);
}

bool HelpAppController::IsOnlineReady() const
{
    // Slot 0 is how-to and slot 1 is tutorial, in both ready arrays; the mode at the time of the
    // call picks the slot.
    return m_onlineReady[IsHowTo() ? 0 : 1];
}

void HelpAppController::SetOnlineReady(bool ready)
{
    m_onlineReady[IsHowTo() ? 0 : 1] = ready;
}

bool HelpAppController::IsOfflineReady() const
{
    return m_offlineReady[IsHowTo() ? 0 : 1];
}

void HelpAppController::SetOfflineReady(bool ready)
{
    m_offlineReady[IsHowTo() ? 0 : 1] = ready;
}

void HelpAppController::Search(const QString &keyword, bool online)
{
    if (online) {
        m_handler->SearchOnline(keyword);
    } else {
        m_handler->SearchOffline(keyword);
    }
}

// Every page goes through here. Without a view only the last address asked for is kept, as each
// one replaces the one before.
void HelpAppController::LoadPageByUrl(const QUrl &url, bool force)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Load page by url, url = [%s]",
             url.toString().toUtf8().constData());
    if (m_webView) {
        // Drops an older waiting page; otherwise the timer started in SetWebView would load it
        // over this one.
        m_pendingUrl = QUrl();
        m_webView->LoadUrl(url, force);
    } else {
        m_pendingUrl = url;
    }
}

void HelpAppController::LoadIndex(bool online, bool force)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Load index, online = [%d], force = [%d]", int(online),
             int(force));
    // Lowering the flag of the current mode is enough to defeat the early return below.
    if (force) {
        SetOnlineReady(false);
    }
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Ready = [%d], old online = [%d], new online = [%d]",
             int(IsOnlineReady()), int(m_online), int(online));
    // Both must hold: with an online index loaded, asking for online again returns here, while
    // asking for offline goes on to load.
    if (IsOnlineReady() && online == m_online) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Index already loaded");
        return;
    }
    if (online) {
        LoadOnlineIndex();
    } else {
        LoadOfflineIndex();
    }
}

void HelpAppController::LoadOnlineIndex()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Load online index");
    SetOnlineReady(false);
    SendIndexRequest(false);
}

void HelpAppController::LoadOfflineIndex()
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Load offline index");
    SetOfflineReady(false);
    // Reset for each attempt, so that a retry is not judged by the failure before it.
    m_offlineFailed = false;
    SendIndexRequest(true);
}

// Asks for both trees in one request, whatever the mode, so that switching between how-to and
// tutorial has its tree at hand. Online and offline differ in the "offline" parameter and in the
// callbacks and done slot that take the answer.
void HelpAppController::SendIndexRequest(bool offline)
{
    auto *compound = new BorvCompoundWebApi(
        this, offline ? SLOT(SlotLoadOfflineIndexDone()) : SLOT(SlotLoadOnlineIndexDone()));
    auto adapter = [this](void (HelpAppController::*handler)(bool, const Json::Value &, const Json::Value &,
                                                             QSharedPointer<Destructible>)) {
        return QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<HelpAppController>(this, handler));
    };
    Json::Value params = HelpUtils::GetOnlineBaseParam(true);
    params["offline"] = offline;
    // A copy, so that "node" goes only with the how-to call and not with the tutorial call, which
    // sends params as they are.
    Json::Value tree = params;
    tree["node"] = "source";
    compound->AddApi(
        QLatin1String(HelpAppControllerFile::kApi), QStringLiteral("GetTreeList"), 1, tree, QSharedPointer<Destructible>(),
        adapter(offline ? &HelpAppController::LoadOfflineCallback : &HelpAppController::LoadOnlineCallback));
    compound->AddApi(QLatin1String(HelpAppControllerFile::kApi), QStringLiteral("GetTutorTreeList"), 1, params,
                     QSharedPointer<Destructible>(),
                     adapter(offline ? &HelpAppController::LoadOfflineTutorialCallback
                                     : &HelpAppController::LoadOnlineTutorialCallback));
    // Counted before sending, because the failure branch below calls the done slot directly and
    // that slot counts down.
    ++m_loadsPending;
    if (compound->Process(false, true, 0) == 0) {
        // Nothing was sent: the calls never answer, and the request that deletes it never ends.
        delete compound;
        if (offline) {
            // Set before the done slot runs, which reads it to choose between reporting the
            // failure and building the panel.
            m_offlineFailed = true;
            SlotLoadOfflineIndexDone();
        } else {
            emit SigOnlineStatus(false);
            SlotLoadOnlineIndexDone();
        }
    }
}

void HelpAppController::LoadOnlineCallback(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG2, "Help online load back, success = [%d], response = [%s]",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_INFO, "WebApi failed. Switch to Offline");
        emit SigOnlineStatus(false);
        LoadOfflineIndex();
        return;
    }
    m_onlineIndex = HelpReplies::ReadIndex(data);
    // Taken from the reply and not from the request: a successful answer that says online is
    // false, or has no such key, makes the done slot load the offline index.
    m_online = m_onlineIndex.value(QStringLiteral("online")).toBool();
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_INFO, "Load Online Index Successfully. blOnline: [%d]", int(m_online));
}

void HelpAppController::LoadOfflineCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG2, "Help online load back, success = [%d], response = [%s]",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    if (!success) {
        // Not sent again by itself: the window offers a retry (SigIndexFailed).
        m_offlineFailed = true;
        emit SigOnlineStatus(false);
        return;
    }
    m_offlineIndex = HelpReplies::ReadIndex(data);
    // This also decides which stored tree GetTreeQVariantList returns, so it is set before the
    // done slot builds the panel.
    m_online = m_offlineIndex.value(QStringLiteral("online")).toBool();
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_INFO, "Load Online Index Successfully. blOnline: [%d]", int(m_online));
    emit SigOnlineStatus(m_online);
}

// A failure here leaves m_online and the stored tutorial tree as they were; only the how-to reply
// decides whether the help counts as online.
void HelpAppController::LoadOnlineTutorialCallback(bool success, const Json::Value &data, const Json::Value &,
                                                   QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Failed to load tutorial tree index");
        return;
    }
    m_onlineTutorial = HelpReplies::ReadIndex(data);
    if (m_tutorialWidget) {
        m_tutorialWidget->UpdateList(m_onlineTutorial);
    }
}

void HelpAppController::LoadOfflineTutorialCallback(bool success, const Json::Value &data,
                                                    const Json::Value &, QSharedPointer<Destructible>)
{
    if (!success) {
        VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_WARNING, "Failed to load tutorial tree index");
        return;
    }
    m_offlineTutorial = HelpReplies::ReadIndex(data);
    if (m_tutorialWidget) {
        m_tutorialWidget->UpdateList(m_offlineTutorial);
    }
}

void HelpAppController::SlotLoadOnlineIndexDone()
{
    // The lower bound keeps the count from going negative.
    m_loadsPending = qMax(0, m_loadsPending - 1);
    emit SigOnlineStatus(m_online);
    if (m_online) {
        ConstructOnlineContentPanel();
    } else {
        LoadOfflineIndex();
    }
}

void HelpAppController::SlotLoadOfflineIndexDone()
{
    m_loadsPending = qMax(0, m_loadsPending - 1);
    // A failed load gives up only when no tree is held for the current state; with one left from
    // an earlier load, the panel is built from that.
    if (m_offlineFailed && GetTreeQVariantList().isEmpty()) {
        // Nothing to show: the pending page waits for a retry.
        emit SigIndexFailed();
        return;
    }
    ConstructOfflineContentPanel();
}

void HelpAppController::ConstructOnlineContentPanel()
{
    const QVariantMap &document = IsHowTo() ? m_onlineIndex : m_onlineTutorial;
    // Must be read before any page is opened, since CreateOnlineUrl builds on it. It comes from
    // the document of the current mode.
    m_onlineBaseUrl = document.value(QStringLiteral("onlineURL")).toString();
    SetupIndexTree();
    if (!m_initialPageId.isEmpty()) {
        if (!LoadPageById(m_initialPageId)) {
            VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_ERROR, "Load Page(Id: %s) Failed",
                     m_initialPageId.toUtf8().constData());
            // The id is deliberately still set on this path, so a following offline load can try
            // the same page. The ready flags are not raised either, so the index does not count as
            // loaded.
            emit SigForceSelectOffline();
            return;
        }
        m_initialPageId.clear();
    } else {
        ShowHomePage(true);
    }
    if (m_webView) {
        m_webView->ResetAfterNextLoad();
    }
    // One request fetched the trees of both modes, so both flags go up together.
    m_onlineReady[0] = m_onlineReady[1] = true;
    emit SigIndexReady();
}

void HelpAppController::ConstructOfflineContentPanel()
{
    SetupIndexTree();
    if (!m_initialPageId.isEmpty()) {
        const QString id = m_initialPageId;
        // Cleared before the try, unlike online: there is no further source to fall back to, so an
        // id that is not found gives way to the home page and is not tried again on the next load.
        m_initialPageId.clear();
        if (!LoadPageById(id)) {
            VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_ERROR, "Load Page(Id: %s) Failed", id.toUtf8().constData());
            ShowHomePage(true);
        }
    } else {
        ShowHomePage(true);
    }
    m_offlineReady[0] = m_offlineReady[1] = true;
    emit SigIndexReady();
}

// Returns the top entries for the index panel. The how-to tree is used whole, while the tutorial
// tree loses its root: a tree [root [A, B]] gives A and B. An index that was not loaded gives an
// empty list.
QVariantList HelpAppController::GetTreeQVariantList() const
{
    if (IsHowTo()) {
        return (m_online ? m_onlineIndex : m_offlineIndex).value(QStringLiteral("tree")).toList();
    }
    const QVariantList tree =
        (m_online ? m_onlineTutorial : m_offlineTutorial).value(QStringLiteral("tree")).toList();
    // first() must not be called on an empty list.
    if (tree.isEmpty()) {
        return QVariantList();
    }
    return tree.first().toMap().value(QStringLiteral("children")).toList();
}

void HelpAppController::SetupIndexTree()
{
    if (!m_indexPanel) {
        return;
    }
    m_indexPanel->SetMode(m_mode);
    m_indexPanel->SetupIndexTree(GetTreeQVariantList());
}

QUrl HelpAppController::CreateUrl(const QVariantMap &node) const
{
    return m_online ? CreateOnlineUrl(node) : CreateOfflineUrl(node);
}

QUrl HelpAppController::CreateOfflineUrl(const QVariantMap &node) const
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Create offline url");
    return QUrl(QStringLiteral("%1/webman/3rdparty/Vantory/help/%2/%3")
                    .arg(WebApiUtils::GetSchemeIpRootPath(0), HelpUtils::GetHelpSupportedLanguage(),
                         HelpAppControllerFile::Text(node, "topic")),
                QUrl::TolerantMode);
}

// Online pages are found by a query. The how-to tree names its page in "link" and the tutorial
// tree in "topic". QMap keeps the parameters sorted by key, so the same page gives the same
// address each time, which FollowShownPage relies on when it compares.
QUrl HelpAppController::CreateOnlineUrl(const QVariantMap &node) const
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Create online url");
    QMap<QString, QString> pairs;
    pairs.insert(QStringLiteral("action"), QStringLiteral("findHelpFile"));
    pairs.insert(QStringLiteral("lang"), HelpUtils::GetHelpSupportedLanguage());
    pairs.insert(QStringLiteral("link"), HelpAppControllerFile::Text(node, IsHowTo() ? "link" : "topic"));
    pairs.insert(QStringLiteral("section"), QStringLiteral("VantoryClient"));
    pairs.insert(QStringLiteral("unique"), HelpUtils::GetDeviceUnique());
    pairs.insert(QStringLiteral("version"), HelpUtils::GetClientVersion());
    pairs.insert(QStringLiteral("vnt"), VersionUtils::GetServerFullVersion(true));
    QStringList query;
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        // Values are percent-encoded as UTF-8, so an "&" or "=" inside one cannot split the query:
        // "Tutorial/add_ipcamera.html" becomes "Tutorial%2Fadd_ipcamera.html".
        query << QStringLiteral("%1=%2").arg(it.key(),
                                             QString::fromLatin1(it.value().toUtf8().toPercentEncoding()));
    }
    return HelpReplies::OnlineAddress(m_onlineBaseUrl,
                                      QStringLiteral("cgi/knowledgebase?") + query.join(QLatin1Char('&')));
}

void HelpAppController::SlotShowPage(QVariantMap const &Data, bool blForceRefresh)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Slot show page");
    if (m_indexPanel) {
        emit SigTitleChange(TitleOf(Data));
    }
    LoadPageByUrl(CreateUrl(Data), blForceRefresh);
}

QString HelpAppController::TitleOf(const QVariantMap &node) const
{
    QString title = HelpAppControllerFile::Text(node, "text");
    // Offline entries carry a string key in place of a title. Its colons become underscores before
    // the lookup, so "a:b" is looked up as "a_b"; online text is shown as it came.
    if (!m_online) {
        title = StrTable::LoadStr(StrTable::LookupStrID(title.replace(QLatin1Char(':'), QLatin1Char('_'))));
    }
    return title;
}

// Finds the entry whose address is the shown page, then selects it and sends its title, for pages
// reached without a click in the contents. Without a match the title is emptied and the selection
// stays.
void HelpAppController::FollowShownPage(const QUrl &url)
{
    // Depth first over the contents; the tree's depth is bounded by its reader.
    QVariantList pending = GetTreeQVariantList();
    while (!pending.isEmpty()) {
        const QVariantMap node = pending.takeFirst().toMap();
        const QString id = HelpAppControllerFile::Text(node, "id");
        // Fragments are ignored, so a jump within a page still matches its entry. An entry without
        // an id cannot be selected and is passed over, but its children are still searched.
        if (!id.isEmpty() && CreateUrl(node).adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment)) {
            if (m_indexPanel) {
                m_indexPanel->SetSelectedById(id);
            }
            emit SigTitleChange(TitleOf(node));
            return;
        }
        // Children go in front of the remaining siblings, which gives the order of the contents:
        // [A [A1], B] is visited as A, A1, B.
        pending = node.value(QStringLiteral("children")).toList() + pending;
    }
    emit SigTitleChange(QString());
}

bool HelpAppController::LoadPageById(const QString &id)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Load page by id, id = [%s]", id.toUtf8().constData());
    if (!m_indexPanel) {
        return true;
    }
    const QVariantMap node = m_indexPanel->GetDataFromId(id);
    // An empty node means the contents have no such id; the caller then chooses the fallback.
    if (node.isEmpty()) {
        return false;
    }
    SlotShowPage(node, false);
    m_indexPanel->SetSelectedById(HelpAppControllerFile::Text(node, "id"));
    return true;
}

void HelpAppController::ShowHomePage(bool force)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Show home page");
    const QString home = QLatin1String(IsHowTo() ? HelpAppControllerFile::kHomeHowTo : HelpAppControllerFile::kHomeTutorial);
    // Both keys are filled because the address builders read "topic" or "link" depending on the
    // mode and on m_online.
    QVariantMap node;
    node.insert(QStringLiteral("topic"), home);
    node.insert(QStringLiteral("link"), home);
    SlotShowPage(node, force);
}

void HelpAppController::SlotShowSearchPage(QVariantMap const &Data)
{
    // The contents follow the hit: its entry selected, or none when the contents have no entry
    // for it (never the entry of the page shown before).
    if (m_indexPanel) {
        m_indexPanel->SetSelectedById(HelpAppControllerFile::Text(Data, "id"));
    }
    if (m_online) {
        // Online, the hit itself holds what the address needs, so it opens even without an index
        // panel.
        LoadPageByUrl(CreateOnlineUrl(Data), false);
        return;
    }
    if (m_indexPanel) {
        // Offline, only the id of the hit is used and the topic comes from the entry in the
        // contents, so this branch needs the panel.
        LoadPageByUrl(CreateOfflineUrl(m_indexPanel->GetDataFromId(HelpAppControllerFile::Text(Data, "id"))), false);
    }
}
