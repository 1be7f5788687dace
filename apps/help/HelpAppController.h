#pragma once
// The help window's hub: loads the help index and the tutorial tree from the signed-in server
// (online, from the maker's knowledge base when the server can reach it, or offline, the
// server's own help pages), turns index nodes into page addresses, drives the page view and
// relays clicks and searches between the index panel, the search panels and the view.
//
// Page addresses follow the online flag of the last index reply: offline
// "<server>/webman/3rdparty/Vantory/help/<language>/<topic>", online the knowledge base's
// "cgi/knowledgebase" with the page's reference. A page asked for before an index is ready is
// kept and shown when the next index is built; one the online index lacks makes the window
// choose the offline source (SigForceSelectOffline). When the offline index cannot be loaded
// either, SigIndexFailed says so (the window offers a retry). GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QUrl>
#include <QVariant>

#include <json/json.h>

#include "apps/help/HelpDefs.h"
#include "webapi/Destructible.h"

class HelpHandler;
class HelpIndexPanel;
class HelpTutorialWidget;
class HelpSearchPanel;
class HelpWebView;

class HelpAppController : public QObject
{
    Q_OBJECT
public:
    explicit HelpAppController(QObject *parent = nullptr);
    ~HelpAppController() override;

    // The page view, once made: a turn later it loads the page asked for before it was, unless
    // another page was asked for meanwhile.
    void SetWebView(HelpWebView *view);
    // The tutorial list: each tutorial tree that arrives fills it (the last reply wins).
    void SetTutorialWidget(HelpTutorialWidget *widget);
    void SetTreeWidget(HelpIndexPanel *panel);
    void SetSearchPanel(HelpSearchPanel *panel);
    void SetPortalSearchPanel(HelpSearchPanel *panel);

    void SetMode(HELP_VIEW_MODE mode) { m_mode = mode; }
    HELP_VIEW_MODE GetMode() const { return m_mode; }
    void SetInitialPageId(const QString &id);
    QString GetInitialPageId() const { return m_initialPageId; }
    // Level 0, 1, 2: zoom 1.0, 1.25, 1.5.
    void SetFontSizeLevel(int level);
    int GetFontSizeLevel() const { return m_fontLevel; }
    void ResetDefault();
    void ShowPrevPage();
    void ShowNextPage();

    // The display name of an app by its class name ("BORV.VTRY.App.<name>.Instance").
    static QString GetAppNameById(const QString &id);

    bool IsOnlineReady() const;
    void SetOnlineReady(bool ready);
    bool IsOfflineReady() const;
    void SetOfflineReady(bool ready);
    bool IsOnline() const { return m_online; }
    // Whether an index request is on its way.
    bool IsLoading() const { return m_loadsPending > 0; }

    void Search(const QString &keyword, bool online);
    void LoadPageByUrl(const QUrl &url, bool force);
    void LoadIndex(bool online, bool force);
    void LoadOnlineIndex();
    void LoadOfflineIndex();

    QUrl CreateUrl(const QVariantMap &node) const;
    QUrl CreateOnlineUrl(const QVariantMap &node) const;
    QUrl CreateOfflineUrl(const QVariantMap &node) const;
    QVariantList GetTreeQVariantList() const;
    void SetupIndexTree();
    // The view went back or forward to url: the title and the contents' selection follow the
    // page (none for a page the contents do not hold, such as the home page).
    void FollowShownPage(const QUrl &url);
    void ShowHomePage(bool force);
    bool LoadPageById(const QString &id);

    // The index replies (also a fuzz program's way in).
    void LoadOnlineCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void LoadOfflineCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void LoadOnlineTutorialCallback(bool success, const Json::Value &data, const Json::Value &params,
                                    QSharedPointer<Destructible> owner);
    void LoadOfflineTutorialCallback(bool success, const Json::Value &data, const Json::Value &params,
                                     QSharedPointer<Destructible> owner);

signals:
    void SigEnterNewPage();
    void SigOnlineStatus(bool online);
    void SigTitleChange(QString title);
    void SigSearchDone(bool const &blSuccess, Json::Value const &jsonResponse);
    void SigPortalSearchClicked();
    void SigForceSelectOffline();
    // Neither index could be loaded; the index panel shows nothing new.
    void SigIndexFailed();
    // An index was built into the panel.
    void SigIndexReady();

public slots:
    void SlotShowPage(QVariantMap const &Data, bool blForceRefresh = false);
    void SlotShowSearchPage(QVariantMap const &Data);
    void SlotLoadOnlineIndexDone();
    void SlotLoadOfflineIndexDone();

private:
    void SendIndexRequest(bool offline);
    QString TitleOf(const QVariantMap &node) const;
    void ConstructOnlineContentPanel();
    void ConstructOfflineContentPanel();
    bool IsHowTo() const { return m_mode == HELP_VIEW_MODE_HOWTO; }

    HELP_VIEW_MODE m_mode = HELP_VIEW_MODE_HOWTO;
    // [0] the help index's mode, [1] every other mode.
    bool m_onlineReady[2] = {false, false};
    bool m_offlineReady[2] = {false, false};
    bool m_online = false;
    bool m_offlineFailed = false;
    int m_fontLevel = 0;
    int m_loadsPending = 0;
    QString m_initialPageId;
    // The last page asked for while there was no page view.
    QUrl m_pendingUrl;
    QString m_onlineBaseUrl;
    QVariantMap m_onlineIndex;
    QVariantMap m_onlineTutorial;
    QVariantMap m_offlineIndex;
    QVariantMap m_offlineTutorial;
    QPointer<HelpSearchPanel> m_searchPanel;
    QPointer<HelpSearchPanel> m_portalSearchPanel;
    QPointer<HelpWebView> m_webView;
    QPointer<HelpIndexPanel> m_indexPanel;
    QPointer<HelpTutorialWidget> m_tutorialWidget;
    HelpHandler *m_handler = nullptr;
};
