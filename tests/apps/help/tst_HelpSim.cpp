// The help's controller, searches and contents against the simulator's help, with a page view
// that only records what it is asked to load: page addresses online and offline per mode (the
// knowledge base's query in key order, its values percent-encoded), titles from the string
// table offline and as they stand online; the offline index loaded at first, a page asked for
// before it was ready shown and selected once it is, the online index only when asked and its
// fallback to the offline one, a page only the offline index holds, a failed index said and
// retried; both searches with hits of several apps and none, a hit opening its page. The
// contents tree: categories expanded and bold, pages found by id (the later node, a node over
// its descendant), selection revealing a deep page, clicks that expand and never collapse, the
// icons, the drag width bounds and the collapse. The tutorial list: categories, their icons by
// topic and texts, links clicked, rows expanded and collapsed, the server's tree filling it. And
// the help window over a page view with a history of its own: the page switches and the window's
// history, its Options menu (source, font size, opening after sign-in saved for the user), the
// source and size kept for a window opened again until sign-out, both search boxes, and the
// portal's links.
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimeLine>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/help/HelpAppController.h"
#include "apps/help/HelpAppWidget.h"
#include "apps/help/HelpHowToWidget.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpIndexTreeWidget.h"
#include "apps/help/HelpPortalWidget.h"
#include "apps/help/HelpReplies.h"
#include "apps/help/HelpSearchPanel.h"
#include "apps/help/HelpTutorialDelegate.h"
#include "apps/help/HelpTutorialWidget.h"
#include "apps/help/HelpWebView.h"
#include "apps/help/LinkButton.h"
#include "apps/help/PortalButton.h"
#include "apps/help/PortalTitleLabel.h"
#include "apps/help/ShadowLabelWidget.h"
#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/HelpUtils.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvListView.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {

const char kLayout[] = "BORV.VTRY.App.Liveview.Instance:liveview_layout.html";
const char kEmail[] = "BORV.VTRY.App.Notification.Instance";

// A page view that records the addresses it is asked to load; a load "finishes" at once.
class RecordingView : public HelpWebView
{
public:
    RecordingView() : HelpWebView(nullptr) {}

    void ClearHistory() override { ++cleared; }
    void Back() override {}
    void Forward() override {}
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }
    QUrl CurrentUrl() const override { return current; }

    QList<QUrl> loads;
    QUrl current;
    double zoom = 0;
    int cleared = 0;

protected:
    void Load(const QUrl &url) override
    {
        loads << url;
        current = url;
        LoadFinished(true);
    }
    void ApplyZoom(double factor) override { zoom = factor; }
};

// A page view with a browser's history: Back and Forward move through the pages loaded.
class HistoryView : public HelpWebView
{
public:
    explicit HistoryView(QWidget *parent) : HelpWebView(parent) {}

    void ClearHistory() override
    {
        pages = current.isEmpty() ? QList<QUrl>() : QList<QUrl>{current};
        at = pages.size() - 1;
    }
    // Each step ends with the page loaded, as the engine's does.
    void Back() override
    {
        if (CanGoBack()) {
            current = pages.at(--at);
            LoadFinished(true);
        }
    }
    void Forward() override
    {
        if (CanGoForward()) {
            current = pages.at(++at);
            LoadFinished(true);
        }
    }
    bool CanGoBack() const override { return at > 0; }
    bool CanGoForward() const override { return at + 1 < pages.size(); }
    QUrl CurrentUrl() const override { return current; }

    QList<QUrl> pages;
    int at = -1;
    QUrl current;
    double zoom = 1.0;

protected:
    void Load(const QUrl &url) override
    {
        pages = pages.mid(0, at + 1);
        pages << url;
        at = pages.size() - 1;
        current = url;
        LoadFinished(true);
    }
    void ApplyZoom(double factor) override { zoom = factor; }
};

QVariantMap Node(const QString &id, const QString &text, const QVariantList &children = {})
{
    QVariantMap node;
    node.insert(QStringLiteral("id"), id);
    node.insert(QStringLiteral("text"), text);
    if (!children.isEmpty()) {
        node.insert(QStringLiteral("children"), children);
    }
    return node;
}

Json::Value Index(bool online, const QString &base)
{
    Json::Value data(Json::objectValue);
    data["online"] = online;
    data["onlineURL"] = base.toStdString();
    data["tree"] = Json::Value(Json::arrayValue);
    return data;
}

Json::Value Body(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

QString Offline(const QString &topic)
{
    return WebApiUtils::GetSchemeIpRootPath(0) + QStringLiteral("/webman/3rdparty/Vantory/help/enu/") + topic;
}

// A tutorial tree: one root whose children are the categories given.
QVariantMap Tutorials(const QVariantList &categories)
{
    QVariantMap root;
    root.insert(QStringLiteral("id"), QStringLiteral("Tutorial"));
    root.insert(QStringLiteral("children"), categories);
    QVariantMap data;
    data.insert(QStringLiteral("tree"), QVariantList{root});
    return data;
}

// A category with entries given as id, text and topic triples.
QVariant Category(const QString &text, const QString &desc, const QList<QStringList> &entries)
{
    QVariantList children;
    for (const QStringList &entry : entries) {
        QVariantMap child;
        child.insert(QStringLiteral("id"), entry.value(0));
        child.insert(QStringLiteral("text"), entry.value(1));
        child.insert(QStringLiteral("topic"), entry.value(2));
        children << child;
    }
    QVariantMap category;
    category.insert(QStringLiteral("text"), text);
    category.insert(QStringLiteral("desc"), desc);
    category.insert(QStringLiteral("children"), children);
    return category;
}

QString HelpImage(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::HELP, key);
}

}  // namespace

class TestHelpSim : public QObject
{
    Q_OBJECT

    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;

    Json::Value Requests() { return m_sim.Control("GET", QStringLiteral("/__sim/help"))["data"]["requests"]; }

    // A controller with a recording view and a contents panel (both owned by the caller).
    struct Rig
    {
        HelpAppController controller;
        RecordingView view;
        HelpIndexPanel panel;
        Rig()
        {
            controller.SetWebView(&view);
            controller.SetTreeWidget(&panel);
        }
    };

    static bool WaitReady(HelpAppController &controller)
    {
        QSignalSpy ready(&controller, &HelpAppController::SigIndexReady);
        return ready.wait(kWaitMs);
    }

    // A help window over a page view with a history (the test's own), its offline contents in.
    HelpAppWidget *MakeWindow()
    {
        auto *window = new HelpAppWidget(0, m_main->GetScreen(0));
        window->resize(1100, 700);
        window->Activate();
        if (!QTest::qWaitFor([&] { return window->GetController()->IsOfflineReady(); }, kWaitMs)) {
            delete window;
            return nullptr;
        }
        return window;
    }

    // Whether the window's contents from the source are in.
    static bool Shows(HelpAppWidget *window, int source)
    {
        HelpAppController *controller = window->GetController();
        const bool online = source == HelpAppWidget::SOURCE_ONLINE;
        return controller->IsOnline() == online &&
               (online ? controller->IsOnlineReady() : controller->IsOfflineReady());
    }

    // The how-to page's view, made now if the page has not shown yet (as its first showing does).
    static HistoryView *View(HelpAppWidget *window)
    {
        return static_cast<HistoryView *>(window->GetHowToPage()->MakeWebView());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        TaskQueueMgr::CreateInstance();
        RecSimSession::SignIn(m_sim, "admin", false);
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 800)}, 28);
        m_main->show();
        m_main->SetUserSignIn(true);
        HelpWebView::SetMaker([](QWidget *parent) -> HelpWebView * { return new HistoryView(parent); });
    }

    void cleanupTestCase()
    {
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    void init()
    {
        // Every case starts as a sign-in does.
        HelpAppWidget::ForgetKeptChoices();
        QVERIFY(m_sim
                    .Control("POST", QStringLiteral("/__sim/help"),
                             Body("{\"fail\": [], \"online\": true}"))["success"]
                    .asBool());
    }

    void pageUrls_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("expected");
        const QString query =
            QStringLiteral("&section=VantoryClient&unique=%1&version=%2&vnt=%3")
                .arg(QString::fromLatin1(HelpUtils::GetDeviceUnique().toUtf8().toPercentEncoding()),
                     QString::fromLatin1(HelpUtils::GetClientVersion().toUtf8().toPercentEncoding()),
                     QString::fromLatin1(
                         VersionUtils::GetServerFullVersion(true).toUtf8().toPercentEncoding()));
        QTest::newRow("offline how-to") << false << int(HELP_VIEW_MODE_HOWTO) << "Liveview/liveview.html"
                                        << "x" << Offline(QStringLiteral("Liveview/liveview.html"));
        QTest::newRow("offline tutorial")
            << false << int(HELP_VIEW_MODE_TUTORIAL) << "Tutorial/add_ipcamera.html"
            << "" << Offline(QStringLiteral("Tutorial/add_ipcamera.html"));
        QTest::newRow("offline without topic") << false << int(HELP_VIEW_MODE_HOWTO) << ""
                                               << "" << Offline(QString());
        QTest::newRow("online how-to: the link, encoded")
            << true << int(HELP_VIEW_MODE_HOWTO) << "Camera/camera.html"
            << "Camera/camera & more"
            << "https://kb.example/help/cgi/"
               "knowledgebase?action=findHelpFile&lang=enu&link=Camera%2Fcamera%20%26%20more" +
                   query;
        QTest::newRow("online tutorial: the topic")
            << true << int(HELP_VIEW_MODE_TUTORIAL) << "Tutorial/add_ipcamera.html"
            << "other"
            << "https://kb.example/help/cgi/knowledgebase?action=findHelpFile&lang=enu"
               "&link=Tutorial%2Fadd_ipcamera.html" +
                   query;
    }

    void pageUrls()
    {
        QFETCH(bool, online);
        QFETCH(int, mode);
        QFETCH(QString, topic);
        QFETCH(QString, link);
        QFETCH(QString, expected);
        HelpAppController controller;
        controller.SetMode(static_cast<HELP_VIEW_MODE>(mode));
        controller.LoadOnlineCallback(true, Index(online, QStringLiteral("https://kb.example/help/")),
                                      Json::Value(), {});
        controller.LoadOnlineTutorialCallback(true, Index(online, QStringLiteral("https://kb.example/help/")),
                                              Json::Value(), {});
        if (online) {
            controller.SlotLoadOnlineIndexDone();
        }
        QCOMPARE(controller.IsOnline(), online);
        QVariantMap node;
        if (!topic.isEmpty()) {
            node.insert(QStringLiteral("topic"), topic);
        }
        node.insert(QStringLiteral("link"), link);
        QCOMPARE(controller.CreateUrl(node).toString(QUrl::FullyEncoded), expected);
    }

    void onlineAddresses_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected");
        const QString page = QStringLiteral("cgi/knowledgebase?action=findHelpFile&link=a%2Fb");
        QTest::newRow("with its slash") << "https://kb.exa/" << "https://kb.exa/" + page;
        QTest::newRow("without a slash: the same host") << "https://kb.exa" << "https://kb.exa/" + page;
        QTest::newRow("a folder without a slash") << "https://kb.exa/help" << "https://kb.exa/help/" + page;
        QTest::newRow("a port") << "http://127.0.0.1:5000/kb/" << "http://127.0.0.1:5000/kb/" + page;
        QTest::newRow("a query of its own is dropped") << "https://kb.exa/kb/?x=1" << "https://kb.exa/kb/" + page;
        QTest::newRow("no address") << "" << "";
        QTest::newRow("another scheme") << "file:///etc/" << "";
        QTest::newRow("no host") << "https:///kb/" << "";
    }

    void onlineAddresses()
    {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        const QUrl url = HelpReplies::OnlineAddress(
            base, QStringLiteral("cgi/knowledgebase?action=findHelpFile&link=a%2Fb"));
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
        // A reference that would leave the host gives nothing.
        QVERIFY(HelpReplies::OnlineAddress(base, QStringLiteral("//evil.example/x")).isEmpty());
    }

    void hostileKnowledgeBaseAddressIsNotUsed()
    {
        HelpAppController controller;
        RecordingView view;
        controller.SetWebView(&view);
        controller.LoadOnlineCallback(true, Index(true, QStringLiteral("javascript:alert(1)//")),
                                      Json::Value(), {});
        controller.SlotLoadOnlineIndexDone();
        QCOMPARE(view.loads.size(), 1);
        QVERIFY(view.loads.first().scheme().isEmpty());
    }

    void titles_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("offline key") << false << "vtry_common:common_liveview"
                                     << StrTable::LoadStr(StrTable::vtry_common_common_liveview);
        QTest::newRow("offline: the window's own name") << false << "helpbrowser:apptitle"
                                                        << "Help";
        QTest::newRow("offline unknown key") << false << "nosuch:key"
                                             << "";
        QTest::newRow("online as it stands") << true << "Live View: basics"
                                             << "Live View: basics";
    }

    void titles()
    {
        QFETCH(bool, online);
        QFETCH(QString, text);
        QFETCH(QString, title);
        Rig rig;
        rig.controller.LoadOnlineCallback(true, Index(online, QStringLiteral("https://kb.example/")),
                                          Json::Value(), {});
        QSignalSpy titles(&rig.controller, &HelpAppController::SigTitleChange);
        rig.controller.SlotShowPage(Node(QStringLiteral("x"), text));
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles.first().first().toString(), title);
    }

    void fontLevelAndReset()
    {
        Rig rig;
        rig.controller.SetFontSizeLevel(2);
        QCOMPARE(rig.view.zoom, 1.5);
        QCOMPARE(rig.view.GetZoomFactor(), 1.5);
        rig.controller.ResetDefault();
        QCOMPARE(rig.view.zoom, 1.0);
        QCOMPARE(rig.view.cleared, 1);
    }

    void offlineIndexShowsThePendingPage()
    {
        Rig rig;
        rig.controller.SetInitialPageId(QLatin1String(kLayout));
        QSignalSpy status(&rig.controller, &HelpAppController::SigOnlineStatus);
        rig.controller.LoadIndex(false, false);
        QVERIFY(WaitReady(rig.controller));
        QCOMPARE(rig.view.loads.size(), 1);
        QCOMPARE(rig.view.loads.last().toString(), Offline(QStringLiteral("Liveview/liveview_layout.html")));
        QVERIFY(rig.controller.GetInitialPageId().isEmpty());
        QVERIFY(rig.controller.IsOfflineReady());
        QVERIFY(!rig.controller.IsOnlineReady());
        QCOMPARE(status.last().first().toBool(), false);
        // The page is selected, its category and parent expanded.
        HelpIndexTreeWidget *tree = rig.panel.GetTree();
        QTreeWidgetItem *item = tree->ItemFromId(QLatin1String(kLayout));
        QVERIFY(item && item->isSelected());
        QVERIFY(item->parent()->isExpanded() && item->parent()->parent()->isExpanded());
        QCOMPARE(item->text(0), StrTable::LoadStr(StrTable::liveview_liveview_layout));
        QCOMPARE(tree->topLevelItemCount(), 2);
        // Only the online index counts as loaded: asking for the offline one loads it again.
        const Json::Value before = Requests();
        rig.controller.LoadIndex(false, false);
        QVERIFY(WaitReady(rig.controller));
        QCOMPARE(Requests().size(), before.size() + 2);
        // An id the index does not know: nothing is shown.
        QVERIFY(!rig.controller.LoadPageById(QStringLiteral("BORV.VTRY.App.Nothing.Instance")));
    }

    void onlineIndexOnlyWhenAskedAndItsFallback()
    {
        Rig rig;
        QSignalSpy status(&rig.controller, &HelpAppController::SigOnlineStatus);
        rig.controller.LoadIndex(true, false);
        QVERIFY(WaitReady(rig.controller));
        QVERIFY(rig.controller.IsOnline());
        QCOMPARE(status.last().first().toBool(), true);
        const QUrl home = rig.view.loads.last();
        QCOMPARE(home.path(), QStringLiteral("/kb/cgi/knowledgebase"));
        QCOMPARE(QUrlQuery(home).queryItemValue(QStringLiteral("link")),
                 QStringLiteral("vtryc_desktop.html"));
        // Loaded: asked again, nothing is sent.
        const int sent = int(Requests().size());
        rig.controller.LoadIndex(true, false);
        QCOMPARE(int(Requests().size()), sent);

        // The knowledge base unreachable: the server says so, and the offline index is loaded.
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/help"), Body("{\"online\": false}"))["success"]
                    .asBool());
        Rig fallback;
        fallback.controller.LoadIndex(true, false);
        QVERIFY(WaitReady(fallback.controller));
        QVERIFY(!fallback.controller.IsOnline());
        QCOMPARE(fallback.view.loads.last().toString(), Offline(QStringLiteral("vtryc_desktop.html")));
        const Json::Value requests = Requests();
        QCOMPARE(requests[requests.size() - 2]["offline"].asBool(), true);
        QCOMPARE(requests[requests.size() - 4]["offline"].asBool(), false);
    }

    void pageOnlyOfflineMakesTheWindowChooseOffline()
    {
        Rig rig;
        QSignalSpy offline(&rig.controller, &HelpAppController::SigForceSelectOffline);
        rig.controller.SetInitialPageId(QLatin1String(kEmail));
        rig.controller.LoadIndex(true, false);
        QVERIFY(offline.wait(kWaitMs));
        QCOMPARE(rig.controller.GetInitialPageId(), QString::fromLatin1(kEmail));
        QVERIFY(!rig.controller.IsOnlineReady());
        rig.controller.LoadIndex(false, false);
        // The offline reply turns the online flag off; the pending page shows from it.
        QVERIFY(WaitReady(rig.controller));
        QCOMPARE(rig.view.loads.last().toString(), Offline(QStringLiteral("Notification/notification.html")));
    }

    void failedIndexIsSaidAndRetried()
    {
        QVERIFY(m_sim
                    .Control("POST", QStringLiteral("/__sim/help"),
                             Body("{\"fail\": [\"GetTreeList\"]}"))["success"]
                    .asBool());
        Rig rig;
        QSignalSpy failed(&rig.controller, &HelpAppController::SigIndexFailed);
        rig.controller.SetInitialPageId(QLatin1String(kLayout));
        rig.controller.LoadIndex(false, false);
        QVERIFY(failed.wait(kWaitMs));
        QVERIFY(rig.view.loads.isEmpty());
        QCOMPARE(rig.controller.GetInitialPageId(), QString::fromLatin1(kLayout));
        QVERIFY(
            m_sim.Control("POST", QStringLiteral("/__sim/help"), Body("{\"fail\": []}"))["success"].asBool());
        rig.controller.LoadIndex(false, true);
        QVERIFY(WaitReady(rig.controller));
        QCOMPARE(rig.view.loads.last().toString(), Offline(QStringLiteral("Liveview/liveview_layout.html")));
    }

    void searches_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("offline, two apps")
            << false << "mail" << QStringList{StrTable::LoadStr(StrTable::helptoc_email_notification)};
        QTest::newRow("offline, one app twice")
            << false << "camera"
            << QStringList{StrTable::LoadStr(StrTable::camera_ip_camera),
                           StrTable::LoadStr(StrTable::helptoc_camera_preset)};
        QTest::newRow("online") << true << "layout" << QStringList{QStringLiteral("Layout")};
        QTest::newRow("offline, none") << false << "zzz" << QStringList();
        QTest::newRow("online, none") << true << "zzz" << QStringList();
    }

    void searches()
    {
        QFETCH(bool, online);
        QFETCH(QString, word);
        QFETCH(QStringList, titles);
        Rig rig;
        HelpSearchPanel panel(nullptr, true);
        rig.controller.SetSearchPanel(&panel);
        int done = 0;
        connect(&rig.controller, &HelpAppController::SigSearchDone, this, [&done] { ++done; });
        panel.Search(word, online);
        QCOMPARE(panel.GetStyle(), int(HelpSearchPanel::STYLE_SEARCHING));
        QVERIFY(QTest::qWaitFor([&done] { return done > 0; }, kWaitMs));
        QCOMPARE(panel.GetStyle(),
                 int(titles.isEmpty() ? HelpSearchPanel::STYLE_NO_RESULT : HelpSearchPanel::STYLE_RESULTS));
        if (titles.isEmpty()) {
            QCOMPARE(panel.height(), 84);
        } else {
            // As tall as its hits: the list holds every row, with less than a row's height below
            // them (the panel is never shorter than its searching state).
            panel.layout()->invalidate();
        panel.layout()->activate();
            const int rowsHeight = int(titles.size()) * 28;
            QVERIFY2(panel.GetList()->height() >= rowsHeight && panel.GetList()->height() < rowsHeight + 28,
                     qPrintable(QString::number(panel.GetList()->height())));
        }
        QStringList shown;
        for (int row = 0; row < panel.GetModel()->rowCount(); ++row) {
            const QModelIndex index = panel.GetModel()->index(row, 0);
            shown << index.data().toString();
            QVERIFY(!index.data(HelpSearchPanel::kAppNameRole).toString().isEmpty());
            QCOMPARE(index.data(Qt::SizeHintRole).toSize(), QSize(0, 28));
        }
        QCOMPARE(shown, titles);
    }

    // A search with more hits than the panel holds: the panel stops at its most and the list
    // scrolls; a later search with fewer hits makes it short again.
    void manyHitsScroll()
    {
        HelpSearchPanel panel(nullptr, true);
        const auto reply = [](int count) {
            Json::Value data;
            data["items"] = Json::Value(Json::arrayValue);
            for (int i = 0; i < count; ++i) {
                Json::Value hit;
                hit["id"] = "hit" + std::to_string(i);
                hit["title"] = "Hit " + std::to_string(i);
                hit["owner"] = "BORV.VTRY.App.Camera.Instance";
                data["items"].append(hit);
            }
            return data;
        };
        panel.SearchCallback(true, reply(40));
        QCOMPARE(panel.GetModel()->rowCount(), 40);
        QCOMPARE(panel.height(), HelpSearchPanel::kResultsMaxHeight);
        panel.layout()->invalidate();
        panel.layout()->activate();
        QVERIFY(panel.GetList()->height() < 40 * 28);
        panel.SearchCallback(true, reply(3));
        QCOMPARE(panel.GetModel()->rowCount(), 3);
        panel.layout()->invalidate();
        panel.layout()->activate();
        QCOMPARE(panel.GetList()->height(), 3 * 28);
    }

    void hitOpensItsPage()
    {
        Rig rig;
        HelpSearchPanel panel(nullptr, false);
        rig.controller.SetSearchPanel(&panel);
        rig.controller.LoadIndex(false, false);
        QVERIFY(WaitReady(rig.controller));
        int done = 0;
        connect(&rig.controller, &HelpAppController::SigSearchDone, this, [&done] { ++done; });
        panel.Search(QStringLiteral("preset"), false);
        QVERIFY(QTest::qWaitFor([&done] { return done > 0; }, kWaitMs));
        QCOMPARE(panel.GetModel()->rowCount(), 1);
        QCOMPARE(panel.width(), 654);
        // The hit's app: the camera app's name and icon.
        const QModelIndex hit = panel.GetModel()->index(0, 0);
        QCOMPARE(hit.data(HelpSearchPanel::kAppNameRole).toString(),
                 HelpAppController::GetAppNameById(QStringLiteral("BORV.VTRY.App.Camera.Instance")));
        QVERIFY(!hit.data(Qt::DecorationRole).value<QPixmap>().isNull());
        // The contents follow the hit: the entry shown before is no longer the one selected.
        rig.panel.SetSelectedById(QLatin1String(kLayout));
        panel.SlotItemClick(hit);
        QCOMPARE(rig.view.loads.last().toString(), Offline(QStringLiteral("Camera/camera_preset.html")));
        QCOMPARE(rig.panel.GetSelectedId(), hit.data(HelpSearchPanel::kHitRole).toMap().value(QStringLiteral("id")).toString());
        QVERIFY(rig.panel.GetTree()->selectedItems().size() <= 1);
        QVERIFY(!rig.panel.GetTree()->ItemFromId(QLatin1String(kLayout))->isSelected());
    }

    void treeLookUps()
    {
        HelpIndexTreeWidget tree;
        const QVariantList nodes{Node(QStringLiteral("catA"), QStringLiteral("First"),
                                      {Node(QStringLiteral("dup"), QStringLiteral("early")),
                                       Node(QStringLiteral("parent"), QStringLiteral("Parent"),
                                            {Node(QStringLiteral("parent"), QStringLiteral("child")),
                                             Node(QStringLiteral("deep"), QStringLiteral("Deep"))})}),
                                 Node(QStringLiteral("catB"), QStringLiteral("helpbrowser:hbtoc"),
                                      {Node(QStringLiteral("dup"), QStringLiteral("late"))})};
        tree.SetupIndexTree(nodes);
        QCOMPARE(tree.topLevelItemCount(), 2);
        QVERIFY(tree.topLevelItem(0)->isExpanded() && tree.topLevelItem(1)->isExpanded());
        QVERIFY(!tree.ItemFromId(QStringLiteral("parent"))->isExpanded());
        QCOMPARE(tree.topLevelItem(1)->text(0), QStringLiteral("Contents"));
        QCOMPARE(tree.GetDataFromId(QStringLiteral("dup")).value(QStringLiteral("text")).toString(),
                 QStringLiteral("late"));
        QCOMPARE(tree.GetTextFromId(QStringLiteral("parent")), QStringLiteral("Parent"));
        QVERIFY(tree.GetDataFromId(QStringLiteral("none")).isEmpty());
        QCOMPARE(HelpIndexTreeWidget::ItemDepth(tree.ItemFromId(QStringLiteral("deep"))), 2);

        tree.SetSelectedById(QStringLiteral("deep"));
        QTreeWidgetItem *deep = tree.ItemFromId(QStringLiteral("deep"));
        QVERIFY(deep->isSelected() && deep->parent()->isExpanded());
        tree.SetSelectedById(QStringLiteral("none"));
        QVERIFY(tree.selectedItems().isEmpty());

        // Clicks: a category reports nothing; a page reports once and expands, and stays so.
        QSignalSpy clicked(&tree, &HelpIndexTreeWidget::SigItemClicked);
        tree.SlotItemClick(tree.topLevelItem(0), 0);
        QCOMPARE(clicked.size(), 0);
        QTreeWidgetItem *parent = tree.ItemFromId(QStringLiteral("parent"));
        parent->setExpanded(false);
        tree.SlotItemClick(parent, 0);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().toMap().value(QStringLiteral("id")).toString(),
                 QStringLiteral("parent"));
        QVERIFY(parent->isExpanded());
        tree.SlotItemClick(parent, 0);
        QVERIFY(parent->isExpanded());
    }

    void treeIcons_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("topLevel");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("children");
        QTest::addColumn<QString>("iconOf");
        QTest::newRow("category of the help index")
            << int(HELP_VIEW_MODE_HOWTO) << true << "BORV.VTRY.App.Camera.Instance" << true << "";
        QTest::newRow("category of the tutorials")
            << int(HELP_VIEW_MODE_TUTORIAL) << true << "BORV.VTRY.App.Camera.Instance" << true
            << "BORV.VTRY.App.Camera.Instance";
        QTest::newRow("edge recording: the camera app")
            << int(HELP_VIEW_MODE_HOWTO) << false << "EdgeRecording" << false << "Camera";
        QTest::newRow("failover: central management")
            << int(HELP_VIEW_MODE_HOWTO) << false << "Failover" << false << "CMS";
        QTest::newRow("unknown leaf: a note")
            << int(HELP_VIEW_MODE_HOWTO) << false << "NoSuchPage" << false << "note";
        QTest::newRow("unknown with children: a folder")
            << int(HELP_VIEW_MODE_HOWTO) << false << "NoSuchPage" << true << "folder";
    }

    void treeIcons()
    {
        QFETCH(int, mode);
        QFETCH(bool, topLevel);
        QFETCH(QString, id);
        QFETCH(bool, children);
        QFETCH(QString, iconOf);
        HelpIndexTreeWidget tree;
        tree.SetMode(static_cast<HELP_VIEW_MODE>(mode));
        const QVariantMap node =
            Node(id, QStringLiteral("x"),
                 children ? QVariantList{Node(QStringLiteral("c"), QStringLiteral("c"))} : QVariantList());
        const QImage icon = tree.GetIcon(node, topLevel).toImage().convertToFormat(QImage::Format_ARGB32);
        QImage expected;
        if (iconOf == QLatin1String("note") || iconOf == QLatin1String("folder")) {
            expected = LoadSkinPixmap(DpiUtils::GetImageDprReplacedPath(
                                          GetSkinInstance()->GetPath(SKIN_MODULE::HELP,
                                                                     iconOf == QLatin1String("note")
                                                                         ? SKIN_HELP::INDEX_ICON_NOTE
                                                                         : SKIN_HELP::INDEX_ICON_FOLDER),
                                          0))
                           .toImage();
            // The skin's images, never none.
            QVERIFY(!expected.isNull());
        } else if (!iconOf.isEmpty()) {
            expected = HelpUtils::GetHelpIndexIcon(iconOf).toImage();
        }
        QCOMPARE(icon.isNull(), expected.isNull());
        QCOMPARE(icon, expected.convertToFormat(QImage::Format_ARGB32));
    }

    void panelWidths_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("width");
        QTest::newRow("wider than the most") << 500 << 360;
        QTest::newRow("narrower than the least") << 120 << 200;
        QTest::newRow("within") << 300 << 300;
    }

    void panelWidths()
    {
        QFETCH(int, dragged);
        QFETCH(int, width);
        HelpIndexPanel panel;
        panel.SlotSetGeometry(QRect(0, 0, dragged, 400));
        QCOMPARE(panel.maximumWidth(), width);
    }

    void panelCollapses()
    {
        QWidget holder;
        auto *panel = new HelpIndexPanel(&holder);
        panel->setGeometry(0, 0, 300, 400);
        panel->SlotSetGeometry(QRect(0, 0, 300, 400));
        holder.resize(600, 400);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        panel->resize(300, 400);
        QTimeLine *animation = nullptr;
        panel->GetCollapseButton()->click();
        animation = panel->findChild<QTimeLine *>();
        QVERIFY(animation);
        QCOMPARE(animation->duration(), 200);
        QVERIFY(panel->IsCollapsed());
        // The contents go when the collapse has finished.
        QVERIFY(panel->GetTree()->isVisible());
        QSignalSpy finished(animation, &QTimeLine::finished);
        QVERIFY(finished.wait(kWaitMs));
        QCOMPARE(panel->maximumWidth(), HelpIndexPanel::kCollapsedWidth);
        QVERIFY(!panel->GetTree()->isVisible());
        QVERIFY(panel->GetCollapseButton()->isVisible());
        // Expanded again: the contents at once, back to the width it had.
        panel->GetCollapseButton()->click();
        QVERIFY(!panel->IsCollapsed());
        QVERIFY(panel->GetTree()->isVisible());
        QVERIFY(finished.wait(kWaitMs));
        QCOMPARE(panel->maximumWidth(), 300);
    }

    void tutorialRows_data()
    {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("descs");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("no tree") << QVariantMap() << QStringList() << QStringList() << QStringList() << QList<int>();
        QVariantMap bare;
        bare.insert(QStringLiteral("tree"), QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("T")}}});
        QTest::newRow("root without categories")
            << bare << QStringList() << QStringList() << QStringList() << QList<int>();
        // The icon follows the first entry's topic, which need only contain the word.
        QTest::newRow("icons by topic")
            << Tutorials({Category("A", "a", {{"1", "x", "Tutorial/my_add_ipcamera_v2.html"}, {"2", "y", "other"}}),
                          Category("B", "b", {{"3", "x", "search_recording.html"}}),
                          Category("C", "c", {{"4", "x", "Tutorial/homemode_schedule.html"}}),
                          Category("D", "d", {{"5", "x", "Tutorial/other.html"}, {"6", "y", "add_ipcamera.html"}}),
                          Category("E", "e", {}),
                          Category("F", "f", {{"7", "x", "Tutorial/Add_IPCamera.html"}})})
            << QStringList{"A", "B", "C", "D", "E", "F"} << QStringList{"a", "b", "c", "d", "e", "f"}
            << QStringList{HelpImage(SKIN_HELP::LIST_ADD), HelpImage(SKIN_HELP::LIST_SEARCH),
                           HelpImage(SKIN_HELP::LIST_SCHEDULE), QString(), QString(), QString()}
            << QList<int>{2, 1, 1, 2, 0, 1};
        QTest::newRow("string-table texts")
            << Tutorials({Category("helpbrowser:vnt_get_started", "helpbrowser:vnt_get_started_desc", {})})
            << QStringList{StrTable::LoadStr(StrTable::helpbrowser_vnt_get_started)}
            << QStringList{StrTable::LoadStr(StrTable::helpbrowser_vnt_get_started_desc)} << QStringList{QString()}
            << QList<int>{0};
    }

    void tutorialRows()
    {
        QFETCH(QVariantMap, data);
        HelpTutorialWidget widget;
        QVERIFY(!widget.GetModel() && !widget.GetListView());
        widget.show();
        widget.UpdateList(data);
        QStandardItemModel *model = widget.GetModel();
        QVERIFY(model);
        QStringList titles, descs, icons;
        QList<int> counts;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            titles << index.data(HELP_TUTORIAL_ROLE_TITLE).toString();
            descs << index.data(HELP_TUTORIAL_ROLE_DESC).toString();
            icons << index.data(HELP_TUTORIAL_ROLE_ICON).toString();
            counts << index.data(HELP_TUTORIAL_ROLE_COUNT).toInt();
            QCOMPARE(index.data(HELP_TUTORIAL_ROLE_ENTRIES).value<HelpTutorialEntries>().size(), counts.last());
            QCOMPARE(index.data(HELP_TUTORIAL_ROLE_EXPANDED).toBool(), false);
        }
        QTEST(titles, "titles");
        QTEST(descs, "descs");
        QTEST(icons, "icons");
        QTEST(counts, "counts");
    }

    // The tutorial page makes its rows when it shows: a tree that arrives while it is hidden is
    // kept (the later of two), one that arrives while it shows fills it at once; either way the
    // first paint of the page holds the rows.
    void tutorialRowsMadeWhenThePageShows_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("tree, then shown") << "one show" << QStringList{"First"};
        QTest::newRow("shown, then tree") << "show one" << QStringList{"First"};
        QTest::newRow("two trees, then shown") << "one two show" << QStringList{"Second", "Third"};
        QTest::newRow("tree, shown, hidden, tree, shown") << "one show hide two show" << QStringList{"Second", "Third"};
    }
    void tutorialRowsMadeWhenThePageShows()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, titles);
        const QVariantMap one = Tutorials({Category("First", "Steps", {{"AddCamera", "Add a camera", "add_ipcamera"}})});
        const QVariantMap two = Tutorials({Category("Second", "More", {{"Search", "Search recordings", "x"}}),
                                           Category("Third", "Nothing yet", {})});
        HelpTutorialWidget widget;
        widget.resize(800, 700);
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("show")) {
                widget.show();
            } else if (step == QLatin1String("hide")) {
                widget.hide();
            } else {
                widget.UpdateList(step == QLatin1String("one") ? one : two);
                QCOMPARE(widget.HasPendingList(), !widget.isVisible());
            }
        }
        // Shown before the page's first paint, not after a turn of the event loop.
        QVERIFY(!widget.HasPendingList());
        QVERIFY(widget.GetModel() && widget.GetListView());
        QVERIFY(widget.GetListView()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QStringList shown;
        for (int row = 0; row < widget.GetModel()->rowCount(); ++row) {
            shown << widget.GetModel()->index(row, 0).data(HELP_TUTORIAL_ROLE_TITLE).toString();
        }
        QCOMPARE(shown, titles);
        // The first paint shows the first row's card.
        QVERIFY(!widget.GetListView()->visualRect(widget.GetModel()->index(0, 0)).isEmpty());
    }

    void tutorialLinks()
    {
        const QString wide = QStringLiteral("Set up a recording server with several storage volumes, archive its "
                                            "recordings to a second server every night and keep them a year");
        const QVariantMap data =
            Tutorials({Category("Get started", "Steps", {{"AddCamera", "helptoc:camera_preset", "add_ipcamera"},
                                                         {"Search", "Search recordings", "x"},
                                                         {"Archive", wide, "y"}}),
                       Category("Empty", "Nothing yet", {})});
        HelpTutorialWidget widget;
        widget.resize(800, 700);
        widget.UpdateList(data);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        BorvListView *view = widget.GetListView();
        HelpTutorialDelegate *delegate = widget.GetDelegate();
        const QModelIndex first = widget.GetModel()->index(0, 0);
        const QModelIndex empty = widget.GetModel()->index(1, 0);
        QCOMPARE(view->visualRect(first).height(), 99);
        widget.SlotToggleExpList(first);
        widget.SlotToggleExpList(empty);
        QCOMPARE(view->visualRect(first).height(), 99 + 3 * 48 + 20);
        QCOMPARE(view->visualRect(empty).height(), 99 + 20);
        widget.grab();
        const QMap<QString, QRect> links = delegate->GetLinkRects(0);
        QCOMPARE(links.keys(), (QStringList{"AddCamera", "Archive", "Search"}));
        const int textWidth = view->visualRect(first).width() - 190;
        QCOMPARE(links.value("AddCamera").topLeft(), QPoint(154 + 30, view->visualRect(first).top() + 99 + 4));
        QCOMPARE(links.value("AddCamera").height(), 14);
        QCOMPARE(links.value("Search").top(), links.value("AddCamera").top() + 48);
        // The long title wraps: its link is as wide as the text column and two lines high.
        QCOMPARE(links.value("Archive").size(), QSize(textWidth, 28));
        QVERIFY(links.value("AddCamera").width() < textWidth);
        QCOMPARE(delegate->GetHoverStrId(first, links.value("Search").center()), QStringLiteral("Search"));
        QVERIFY(delegate->GetHoverStrId(first, links.value("Search").bottomRight() + QPoint(2, 2)).isEmpty());

        QSignalSpy clicked(&widget, &HelpTutorialWidget::SigItemClicked);
        QWidget *viewport = view->viewport();
        // Pressed on one link and released on another of the same row: the one under the release.
        QTest::mouseMove(viewport, links.value("AddCamera").center());
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, links.value("AddCamera").center());
        QTest::mouseMove(viewport, links.value("Search").center());
        QCOMPARE(delegate->GetLinkState(), int(QStyle::State_On));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, links.value("Search").center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.takeFirst().first().toString(), QStringLiteral("Search"));
        QCOMPARE(delegate->GetLinkState(), int(QStyle::State_MouseOver));
        // A press beside the links and a release on one opens nothing.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(60, view->visualRect(first).top() + 50));
        QCOMPARE(delegate->GetLinkState(), int(QStyle::State_Off));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(60, view->visualRect(first).top() + 50));
        QCOMPARE(clicked.size(), 0);
        // A double-click on a link (press, release, double-click, release) opens it and folds the row.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, links.value("AddCamera").center());
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, links.value("AddCamera").center());
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, links.value("AddCamera").center());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.last().first().toString(), QStringLiteral("AddCamera"));
        QCOMPARE(first.data(HELP_TUTORIAL_ROLE_EXPANDED).toBool(), false);
        QCOMPARE(view->visualRect(first).height(), 99);
        // A tree loaded again folds every row.
        QVERIFY(empty.data(HELP_TUTORIAL_ROLE_EXPANDED).toBool());
        widget.UpdateList(data);
        QCOMPARE(widget.GetModel()->rowCount(), 2);
        QCOMPARE(widget.GetModel()->index(1, 0).data(HELP_TUTORIAL_ROLE_EXPANDED).toBool(), false);
    }

    void foldedRowOpensNothing()
    {
        // The second row unfolded and painted, folded again, then pushed down by the first row
        // unfolding: a click on the folded row where one of its links was painted opens nothing.
        const QVariantMap data = Tutorials(
            {Category("First", "a", {{"1", "one", "x"}, {"2", "two", "x"}, {"3", "three", "x"}}),
             Category("Second", "b", {{"4", "four", "x"}, {"5", "five", "x"}, {"6", "six", "x"}, {"7", "seven", "x"}})});
        HelpTutorialWidget widget;
        widget.resize(800, 900);
        widget.UpdateList(data);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QModelIndex first = widget.GetModel()->index(0, 0);
        const QModelIndex second = widget.GetModel()->index(1, 0);
        widget.SlotToggleExpList(second);
        widget.grab();
        const QRect stale = widget.GetDelegate()->GetLinkRects(1).value(QStringLiteral("6"));
        widget.SlotToggleExpList(second);
        widget.SlotToggleExpList(first);
        widget.grab();
        BorvListView *view = widget.GetListView();
        QVERIFY(view->visualRect(second).contains(stale.center()));
        QSignalSpy clicked(&widget, &HelpTutorialWidget::SigItemClicked);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, stale.center());
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(widget.GetDelegate()->GetLinkState(), int(QStyle::State_Off));
    }

    void tutorialListFromTheServer()
    {
        Rig rig;
        HelpTutorialWidget tutorials;
        tutorials.show();
        rig.controller.SetTutorialWidget(&tutorials);
        rig.controller.LoadIndex(false, false);
        QVERIFY(WaitReady(rig.controller));
        QTRY_VERIFY_WITH_TIMEOUT(tutorials.GetModel() && tutorials.GetModel()->rowCount() == 3, kWaitMs);
        QStandardItemModel *model = tutorials.GetModel();
        QCOMPARE(model->index(0, 0).data(HELP_TUTORIAL_ROLE_TITLE).toString(),
                 StrTable::LoadStr(StrTable::helpbrowser_vnt_get_started));
        QCOMPARE(model->index(0, 0).data(HELP_TUTORIAL_ROLE_DESC).toString(),
                 StrTable::LoadStr(StrTable::helpbrowser_vnt_get_started_desc));
        QCOMPARE(model->index(0, 0).data(HELP_TUTORIAL_ROLE_ICON).toString(), HelpImage(SKIN_HELP::LIST_ADD));
        QCOMPARE(model->index(1, 0).data(HELP_TUTORIAL_ROLE_ICON).toString(), HelpImage(SKIN_HELP::LIST_SCHEDULE));
        QCOMPARE(model->index(2, 0).data(HELP_TUTORIAL_ROLE_COUNT).toInt(), 0);
        const HelpTutorialEntries entries = model->index(0, 0).data(HELP_TUTORIAL_ROLE_ENTRIES).value<HelpTutorialEntries>();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.first(), qMakePair(QStringLiteral("AddCamera"),
                                            StrTable::LoadStr(StrTable::helptoc_trigger_digital_input)));
        // A failed tutorial load keeps what the list shows.
        QVERIFY(m_sim
                    .Control("POST", QStringLiteral("/__sim/help"),
                             Body("{\"fail\": [\"GetTutorTreeList\"], \"online\": true}"))["success"]
                    .asBool());
        rig.controller.LoadIndex(false, false);
        QVERIFY(WaitReady(rig.controller));
        QCOMPARE(model->rowCount(), 3);
    }

    // The window's page switches and history: each row a run of steps ("howto" the portal's
    // how-to entry, "home", "tutorial" the portal's tutorial entry, "item:<id>" a tutorial link,
    // "page:<id>" a contents page clicked, "prev", "next"), then the page shown, the buttons, the
    // entries kept and the page view's address (none: the how-to page never showed and has made no
    // view, which, made, shows the contents' home page).
    void windowHistory_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        QTest::newRow("built") << "" << "portal" << false << false << 1 << "" << "Help";
        QTest::newRow("previous at the oldest end") << "prev" << "portal" << false << false << 1 << "" << "Help";
        QTest::newRow("back to the first portal")
            << "howto home tutorial prev prev prev" << "portal" << false << true << 4 << "vtryc_desktop.html" << "Help";
        QTest::newRow("next at the newest end")
            << "howto home tutorial prev next next next" << "tutorial" << true << false << 4 << "vtryc_desktop.html" << "Help";
        QTest::newRow("a new page drops those ahead")
            << "howto home tutorial prev prev prev tutorial" << "tutorial" << true << false << 2 << "vtryc_desktop.html" << "Help";
        // Back from a tutorial article over the list and the portal to a how-to entry: the
        // contents are rebuilt for how-to and the view goes back one page, to the how-to article.
        QTest::newRow("back to a how-to article from a tutorial")
            << "howto page:BORV.VTRY.App.Camera.Instance home tutorial item:SearchRecording prev prev prev"
            << "howto" << true << true << 6 << "Camera/camera.html" << "Help - IP Camera";
        QTest::newRow("the list and the portal leave the view alone")
            << "howto page:BORV.VTRY.App.Camera.Instance home tutorial item:SearchRecording prev prev"
            << "portal" << true << true << 6 << "Tutorial/search_recording.html" << "Help";
        QTest::newRow("back within the how-to page")
            << "howto page:BORV.VTRY.App.Camera.Instance prev" << "howto" << true << true << 3
            << "vtryc_desktop.html" << "Help";
        QTest::newRow("and forward again")
            << "howto page:BORV.VTRY.App.Camera.Instance prev next" << "howto" << true << false << 3
            << "Camera/camera.html" << "Help - IP Camera";
        // Only the how-to page carries its topic's name: the portal is "Help", and back on the
        // how-to page the topic's name is back.
        QTest::newRow("the portal over a topic is Help")
            << "howto page:BORV.VTRY.App.Camera.Instance home" << "portal" << true << false << 4
            << "Camera/camera.html" << "Help";
        QTest::newRow("back from the portal to the topic")
            << "howto page:BORV.VTRY.App.Camera.Instance home prev" << "howto" << true << true << 4
            << "Camera/camera.html" << "Help - IP Camera";
    }

    void windowHistory()
    {
        QFETCH(QString, steps);
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        const QMap<QString, QWidget *> pages{{QStringLiteral("portal"), window->GetPortal()},
                                             {QStringLiteral("tutorial"), window->GetTutorialWidget()},
                                             {QStringLiteral("howto"), window->GetHowToPage()}};
        for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (step == QLatin1String("howto")) {
                QTest::mouseClick(window->GetPortal()->GetHowToButton(), Qt::LeftButton);
                // The home page follows a turn later.
                QVERIFY(QTest::qWaitFor([&] { return View(window)->current.path().endsWith(QLatin1String("vtryc_desktop.html")); }, kWaitMs));
            } else if (step == QLatin1String("home")) {
                QTest::mouseClick(window->GetHomeButton(), Qt::LeftButton);
            } else if (step == QLatin1String("tutorial")) {
                QTest::mouseClick(window->GetPortal()->GetTutorialButton(), Qt::LeftButton);
            } else if (step.startsWith(QLatin1String("item:"))) {
                window->SlotTutorialItemClicked(step.mid(5));
            } else if (step.startsWith(QLatin1String("page:"))) {
                HelpIndexTreeWidget *tree = window->GetHowToPage()->GetIndexPanel()->GetTree();
                QTreeWidgetItem *item = tree->ItemFromId(step.mid(5));
                QVERIFY(item);
                emit tree->itemClicked(item, 0);
            } else if (step == QLatin1String("prev")) {
                window->SlotPrevPage();
            } else if (step == QLatin1String("next")) {
                window->SlotNextPage();
            }
            QCOMPARE(window->GetPrevButton()->isEnabled(), window->CanGoPrev());
            QCOMPARE(window->GetNextButton()->isEnabled(), window->CanGoNext());
        }
        QFETCH(QString, page);
        QFETCH(bool, prev);
        QFETCH(bool, next);
        QFETCH(int, entries);
        QFETCH(QString, address);
        QFETCH(QString, title);
        QCOMPARE(window->GetCurrentPage(), pages.value(page));
        // Back and forward name the window after the page they reach (the home page: "Help").
        QCOMPARE(window->GetAppTitle(), title);
        QCOMPARE(window->GetPrevButton()->isEnabled(), prev);
        QCOMPARE(window->GetNextButton()->isEnabled(), next);
        QCOMPARE(window->GetHistoryCount(), entries);
        if (address.isEmpty()) {
            QVERIFY(!window->GetHowToPage()->GetWebView());
            address = QStringLiteral("vtryc_desktop.html");
        }
        QVERIFY(QTest::qWaitFor([&] { return View(window)->current.path().endsWith(address); }, kWaitMs));
        // The search box is the how-to page's and the tutorial list's, not the portal's.
        QCOMPARE(window->GetSearchBox()->isVisibleTo(window), page != QLatin1String("portal"));
        delete window;
    }

    // A window opened and closed leaves no widget behind (its floating hit panels go with it):
    // after the first, every opening ends with the widgets there were before it.
    void windowsLeaveNoWidget()
    {
        auto openAndClose = [this]() {
            HelpAppWidget *window = MakeWindow();
            if (!window)
                return false;
            window->show();
            QCoreApplication::processEvents();
            delete window;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        };
        QVERIFY(openAndClose());
        const int widgets = QApplication::allWidgets().size();
        for (int i = 0; i < 3; ++i)
            QVERIFY(openAndClose());
        QCOMPARE(QApplication::allWidgets().size(), widgets);
    }

    // The window starts on the server's own pages with the portal shown, never a blank page: the
    // offline contents asked for, "Help from the server" ticked, the title "Help".
    void windowStartsOffline()
    {
        const int sent = int(Requests().size());
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        QCOMPARE(window->GetCurrentPage(), window->GetPortal());
        QCOMPARE(window->GetAppTitle(), QStringLiteral("Help"));
        QCOMPARE(window->GetHelpSource(), int(HelpAppWidget::SOURCE_OFFLINE));
        QVERIFY(window->GetSourceButton(HelpAppWidget::SOURCE_OFFLINE)->isChecked());
        QVERIFY(!window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->isChecked());
        const Json::Value requests = Requests();
        QVERIFY(int(requests.size()) > sent);
        QCOMPARE(requests[sent]["offline"].asBool(), true);
        // A header's help button before the contents are in: the how-to page says it is loading,
        // then shows the topic asked for.
        delete window;
        window = new HelpAppWidget(0, m_main->GetScreen(0));
        window->SlotHowTo();
        window->LoadPageById(QStringLiteral("BORV.VTRY.App.Camera.Instance"));
        QCOMPARE(window->GetHowToPage()->GetStateText(), QStringLiteral("Loading the help contents..."));
        window->Activate();
        QVERIFY(QTest::qWaitFor([&] { return View(window)->current.path().endsWith(QLatin1String("Camera/camera.html")); }, kWaitMs));
        QVERIFY(window->GetHowToPage()->GetStateText().isEmpty());
        QCOMPARE(window->GetAppTitle(), QStringLiteral("Help - IP Camera"));
        delete window;
    }

    // Font size: each entry ticks itself alone and zooms the page; a reset keeps it until the user
    // signs out, then returns to Normal.
    void windowFontSize_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("zoom");
        QTest::newRow("extra large") << 2 << 1.5;
        QTest::newRow("large") << 1 << 1.25;
        QTest::newRow("normal") << 0 << 1.0;
    }

    void windowFontSize()
    {
        QFETCH(int, level);
        QFETCH(double, zoom);
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->GetFontButton(level == 0 ? 2 : 0)->click();
        window->GetFontButton(level)->click();
        for (int key = 0; key < 3; ++key) {
            QCOMPARE(window->GetFontButton(key)->isChecked(), key == level);
        }
        QCOMPARE(View(window)->zoom, zoom);
        window->ResetDefault();
        for (int key = 0; key < 3; ++key) {
            QCOMPARE(window->GetFontButton(key)->isChecked(), key == level);
        }
        QCOMPARE(View(window)->zoom, zoom);
        emit m_main->SigSignOut();
        window->ResetDefault();
        QVERIFY(window->GetFontButton(0)->isChecked());
        QVERIFY(!window->GetFontButton(level == 0 ? 2 : level)->isChecked());
        QCOMPARE(View(window)->zoom, 1.0);
        delete window;
    }

    // The Options menu's entries are made when it first opens: the source and size chosen before
    // then are the ones ticked in it.
    void optionsMenuTicksTheChoicesMadeBeforeIt()
    {
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->SlotSwitchToLargeFont();
        window->SlotSwitchToOnlineHelp();
        QVERIFY(window->GetFontButton(1)->isChecked());
        QVERIFY(!window->GetFontButton(0)->isChecked());
        QVERIFY(window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->isChecked());
        QVERIFY(!window->GetSourceButton(HelpAppWidget::SOURCE_OFFLINE)->isChecked());
        // Without the user's settings the window launches with the client.
        QVERIFY(window->GetLaunchButton(0)->isChecked());
        QVERIFY(!window->GetLaunchButton(1)->isChecked());
        delete window;
    }

    // A window closed and opened again in the same sign-in: the source and size last shown, in
    // the menu and in the page, the contents asked for from that source, which still falls back
    // to the server's own pages when the knowledge base is out of reach. After a sign-out a new
    // window is back on the server's pages at the normal size.
    void windowKeepsItsChoices_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("shown");
        QTest::newRow("online, large") << int(HelpAppWidget::SOURCE_ONLINE) << 1 << 1.25 << true
                                       << int(HelpAppWidget::SOURCE_ONLINE);
        QTest::newRow("offline, extra large") << int(HelpAppWidget::SOURCE_OFFLINE) << 2 << 1.5 << true
                                              << int(HelpAppWidget::SOURCE_OFFLINE);
        QTest::newRow("online out of reach at the reopening")
            << int(HelpAppWidget::SOURCE_ONLINE) << 2 << 1.5 << false << int(HelpAppWidget::SOURCE_OFFLINE);
    }

    void windowKeepsItsChoices()
    {
        QFETCH(int, source);
        QFETCH(int, level);
        QFETCH(double, zoom);
        QFETCH(bool, reachable);
        QFETCH(int, shown);
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->GetFontButton(level)->click();
        for (int key : {1 - source, source}) {
            window->GetSourceButton(key)->click();
            QVERIFY(QTest::qWaitFor([&] { return Shows(window, key); }, kWaitMs));
        }
        delete window;

        if (!reachable) {
            QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/help"), Body("{\"online\": false}"))["success"]
                        .asBool());
        }
        const int sent = int(Requests().size());
        window = new HelpAppWidget(0, m_main->GetScreen(0));
        window->Activate();
        QCOMPARE(window->GetHelpSource(), source);
        QVERIFY(window->GetSourceButton(source)->isChecked());
        QVERIFY(!window->GetSourceButton(1 - source)->isChecked());
        for (int key = 0; key < 3; ++key) {
            QCOMPARE(window->GetFontButton(key)->isChecked(), key == level);
        }
        QCOMPARE(View(window)->zoom, zoom);
        QVERIFY(QTest::qWaitFor([&] { return int(Requests().size()) > sent; }, kWaitMs));
        QCOMPARE(Requests()[sent]["offline"].asBool(), source == HelpAppWidget::SOURCE_OFFLINE);
        QVERIFY(QTest::qWaitFor([&] { return Shows(window, shown); }, kWaitMs));
        QCOMPARE(window->GetHelpSource(), shown);
        QVERIFY(window->GetSourceButton(shown)->isChecked());
        QVERIFY(!window->GetSourceButton(1 - shown)->isChecked());
        delete window;

        emit m_main->SigSignOut();
        window = MakeWindow();
        QVERIFY(window);
        QCOMPARE(window->GetHelpSource(), int(HelpAppWidget::SOURCE_OFFLINE));
        QVERIFY(window->GetSourceButton(HelpAppWidget::SOURCE_OFFLINE)->isChecked());
        QVERIFY(!window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->isChecked());
        QVERIFY(window->GetFontButton(0)->isChecked());
        QVERIFY(!window->GetFontButton(level)->isChecked());
        QCOMPARE(View(window)->zoom, 1.0);
        delete window;
    }

    // A silent re-sign-in reopens the windows as they were: the size and source stay with them.
    void windowChoicesOutliveASilentReSignIn()
    {
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->GetFontButton(2)->click();
        delete window;
        WindowMgr::GetInstance()->TryLocalRestoreParamOnNextSignIn();
        emit m_main->SigSignOut();
        WindowMgr::FreeInstance();
        window = MakeWindow();
        QVERIFY(window);
        QVERIFY(window->GetFontButton(2)->isChecked());
        QCOMPARE(View(window)->zoom, 1.5);
        delete window;
    }

    // The user's choice of source: the box emptied, the history down to the page shown, the new
    // source's contents asked for; choosing the same again asks for nothing.
    void windowSource()
    {
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        QTest::mouseClick(window->GetPortal()->GetHowToButton(), Qt::LeftButton);
        window->GetSearchBox()->setText(QStringLiteral("camera"));
        QCOMPARE(window->GetHistoryCount(), 2);
        int sent = int(Requests().size());
        window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->click();
        QVERIFY(window->GetSearchBox()->text().isEmpty());
        QVERIFY(!window->GetSearchPanel()->isVisible());
        QCOMPARE(window->GetHistoryCount(), 1);
        QCOMPARE(window->GetCurrentPage(), window->GetHowToPage());
        QVERIFY(window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->isChecked());
        QVERIFY(!window->GetSourceButton(HelpAppWidget::SOURCE_OFFLINE)->isChecked());
        QVERIFY(QTest::qWaitFor([&] { return int(Requests().size()) > sent; }, kWaitMs));
        QCOMPARE(Requests()[sent]["offline"].asBool(), false);
        QVERIFY(QTest::qWaitFor([&] { return window->GetController()->IsOnlineReady(); }, kWaitMs));
        sent = int(Requests().size());
        window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->click();
        QTest::qWait(50);
        QCOMPARE(int(Requests().size()), sent);
        QVERIFY(window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->isChecked());
        delete window;
    }

    // A header's help button on a window that opened on its portal, the contents in: the how-to
    // page's view, made for it, loads the topic alone, not the contents' home page first (a load
    // cut short by the next costs the engine seconds).
    void helpButtonLoadsItsTopicAlone()
    {
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        QVERIFY(!window->GetHowToPage()->GetWebView());
        window->SlotHowTo();
        window->LoadPageById(QStringLiteral("BORV.VTRY.App.Camera.Instance"));
        QTest::qWait(50);
        QCOMPARE(View(window)->pages.size(), 1);
        QVERIFY2(View(window)->current.path().endsWith(QLatin1String("Camera/camera.html")),
                 qPrintable(View(window)->current.toString()));
        delete window;
    }

    // A window shown on its portal makes no page view; the how-to page makes one as it first
    // shows, which then shows the contents' home page, and keeps it when shown again.
    void howToViewMadeWhenFirstShown()
    {
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitFor([&] { return window->isVisible(); }, kWaitMs));
        QCoreApplication::processEvents();
        QCOMPARE(window->GetCurrentPage(), window->GetPortal());
        QVERIFY(!window->GetHowToPage()->GetWebView());
        QTest::mouseClick(window->GetPortal()->GetHowToButton(), Qt::LeftButton);
        auto *made = static_cast<HistoryView *>(window->GetHowToPage()->GetWebView());
        QVERIFY(made);
        QVERIFY(made->isVisible());
        QVERIFY2(QTest::qWaitFor([&] { return made->current.path().endsWith(QLatin1String("vtryc_desktop.html")); },
                                 kWaitMs),
                 qPrintable(made->current.toString()));
        QTest::mouseClick(window->GetHomeButton(), Qt::LeftButton);
        QCOMPARE(window->GetCurrentPage(), window->GetPortal());
        QTest::mouseClick(window->GetPortal()->GetHowToButton(), Qt::LeftButton);
        QCOMPARE(window->GetHowToPage()->findChildren<HelpWebView *>(), QList<HelpWebView *>{made});
        delete window;
    }

    // The how-to page alone: no view while it has not shown, one at its first showing, with the
    // loading words over it until a page loads.
    void howToPageMakesItsViewAtItsFirstShowing()
    {
        QWidget host;
        auto *page = new HelpHowToWidget(&host);
        host.resize(800, 500);
        QVERIFY(!page->GetWebView());
        QCOMPARE(page->GetState(), HelpHowToWidget::STATE_LOADING);
        int made = 0;
        connect(page, &HelpHowToWidget::SigWebViewMade, page, [&] { ++made; });
        host.show();
        QCOMPARE(made, 1);
        QVERIFY(page->GetWebView());
        QCOMPARE(page->GetState(), HelpHowToWidget::STATE_LOADING);
        QVERIFY(!page->GetStateText().isEmpty());
        host.hide();
        host.show();
        QCOMPARE(made, 1);
    }

    // A client without the web view module: the how-to page says so from its first showing,
    // and Retry stays hidden (nothing to retry).
    void howToPageWithoutTheModuleSaysSo()
    {
        HelpWebView::SetMaker([](QWidget *) -> HelpWebView * { return nullptr; });
        auto restore = qScopeGuard(
            [] { HelpWebView::SetMaker([](QWidget *parent) -> HelpWebView * { return new HistoryView(parent); }); });
        QWidget host;
        auto *page = new HelpHowToWidget(&host);
        host.resize(800, 500);
        host.show();
        QVERIFY(!page->GetWebView());
        QCOMPARE(page->GetState(), HelpHowToWidget::STATE_NO_VIEW);
        QCOMPARE(page->GetStateText(), StrTable::LoadStr(StrTable::helpbrowser_view_unavailable));
        QVERIFY(!page->GetRetryButton()->isVisible());
        // A contents failure later does not hide that there is no view.
        page->ShowState(HelpHowToWidget::STATE_INDEX_FAILED);
        QCOMPARE(page->GetState(), HelpHowToWidget::STATE_NO_VIEW);
    }

    // A topic open on the how-to page stays open when the source changes: the new source's
    // contents show it, selected.
    void windowSourceKeepsTheTopic()
    {
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        QTest::mouseClick(window->GetPortal()->GetHowToButton(), Qt::LeftButton);
        const QString camera = QStringLiteral("BORV.VTRY.App.Camera.Instance");
        QVERIFY(QTest::qWaitFor([&] { return View(window)->current.path().endsWith(QLatin1String("vtryc_desktop.html")); },
                                kWaitMs));
        window->LoadPageById(camera);
        QVERIFY(View(window)->current.path().endsWith(QLatin1String("Camera/camera.html")));
        HelpIndexPanel *contents = window->GetHowToPage()->GetIndexPanel();
        QCOMPARE(contents->GetSelectedId(), camera);
        window->GetSourceButton(HelpAppWidget::SOURCE_ONLINE)->click();
        QVERIFY(QTest::qWaitFor([&] { return Shows(window, HelpAppWidget::SOURCE_ONLINE); }, kWaitMs));
        QCOMPARE(contents->GetSelectedId(), camera);
        QCOMPARE(View(window)->current, window->GetController()->CreateUrl(contents->GetDataFromId(camera)));
        QCOMPARE(window->GetAppTitle(), QStringLiteral("Help - IP Camera"));
        delete window;
    }

    // Typing a word sends one search, once the text rests; the panel says it searches meanwhile.
    void windowSearchesOnceAWord()
    {
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->show();
        BorvFilterTextBar *box = window->GetPortal()->GetSearchBox();
        HelpSearchPanel *panel = window->GetPortal()->GetSearchPanel();
        const auto searches = [this] {
            QStringList queries;
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["api"].asString() == "BORV.Vantory.GlobalSearch" && entry["api_method"].asString() == "Search")
                    queries << QString::fromStdString(entry["params"]["query"].asString());
            }
            return queries;
        };
        const QStringList before = searches();
        QTest::keyClicks(box, QStringLiteral("camera"));
        QCOMPARE(panel->GetStyle(), int(HelpSearchPanel::STYLE_SEARCHING));
        QVERIFY(panel->GetSearchTimer()->isActive());
        QCOMPARE(panel->GetSearchTimer()->interval(), HelpSearchPanel::kSearchDelayMs);
        QCoreApplication::processEvents();
        QCOMPARE(searches(), before);
        // The text has rested.
        panel->GetSearchTimer()->stop();
        QMetaObject::invokeMethod(panel->GetSearchTimer(), "timeout");
        QVERIFY(QTest::qWaitFor([&] { return panel->GetStyle() == HelpSearchPanel::STYLE_RESULTS; }, kWaitMs));
        QCOMPARE(searches(), before + QStringList{QStringLiteral("camera")});
        delete window;
    }

    // The font size the user picks is saved with the user's settings: a window of the next
    // sign-in opens at it.
    void windowFontSizeKeptForNextSignIn()
    {
        UserSettingMgr::CreateInstance();
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->GetFontButton(2)->click();
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        Json::Value account;
        account["account"] = "admin";
        const Json::Value document =
            m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), account)["data"];
        QCOMPARE(document["Desktop"]["helpFontLevel"].asInt(), 2);
        delete window;
        emit m_main->SigSignOut();
        window = MakeWindow();
        QVERIFY(window);
        QVERIFY(window->GetFontButton(2)->isChecked());
        QVERIFY(!window->GetFontButton(0)->isChecked());
        QCOMPARE(View(window)->zoom, 1.5);
        // Back to normal: saved too.
        window->GetFontButton(0)->click();
        QCOMPARE(UserSettingMgr::GetInstance()->GetHelpFontLevel(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        delete window;
        UserSettingMgr::FreeInstance();
    }

    // Auto launch: the entry chosen is saved as the user's "helpOnLaunch" on the server, and a
    // new window ticks what the setting holds.
    void windowAutoLaunch_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << 1 << false;
        QTest::newRow("on") << 0 << true;
    }

    void windowAutoLaunch()
    {
        QFETCH(int, key);
        QFETCH(bool, on);
        UserSettingMgr::CreateInstance();
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->GetLaunchButton(1 - key)->click();
        window->GetLaunchButton(key)->click();
        QVERIFY(window->GetLaunchButton(key)->isChecked());
        QVERIFY(!window->GetLaunchButton(1 - key)->isChecked());
        QCOMPARE(UserSettingMgr::GetInstance()->IsShowHelpAppOnLaunch(), on);
        QTRY_VERIFY_WITH_TIMEOUT(UserSettingMgr::GetInstance()->GetUnsavedKeys().isEmpty(), kWaitMs);
        Json::Value account;
        account["account"] = "admin";
        const Json::Value document =
            m_sim.Control("POST", QStringLiteral("/__sim/personal/settings"), account)["data"];
        QVERIFY(document["Desktop"]["helpOnLaunch"].isBool());
        QCOMPARE(document["Desktop"]["helpOnLaunch"].asBool(), on);
        delete window;
        window = MakeWindow();
        QVERIFY(window->GetLaunchButton(key)->isChecked());
        QVERIFY(!window->GetLaunchButton(1 - key)->isChecked());
        delete window;
        UserSettingMgr::FreeInstance();
    }

    // Opened by itself after a sign-in, the window says so and where that is switched off, in
    // the words of its own menu and of the options window; switched off here, the note goes. A
    // window the user opens says nothing of it.
    void openedAtSignInSaysWhereTheSwitchIs_data()
    {
        QTest::addColumn<bool>("atSignIn");
        QTest::newRow("opened by itself after sign-in") << true;
        QTest::newRow("opened by the user") << false;
    }

    void openedAtSignInSaysWhereTheSwitchIs()
    {
        QFETCH(bool, atSignIn);
        UserSettingMgr::CreateInstance();
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->show();
        Json::Value launch;
        if (atSignIn) {
            launch["param"]["openedAtSignIn"] = true;
        }
        window->LaunchCustom(launch);
        QLabel *note = window->GetLaunchNote();
        QCOMPARE(note && note->isVisible(), atSignIn);
        if (atSignIn) {
            QCOMPARE(note->text(),
                     QStringLiteral("Help opens by itself after every sign-in. To stop that, choose Help options > "
                                    "Open help > Off above, or tick \"Do not automatically launch Vantory Help at "
                                    "every login\" in Personal > Preferences."));
            // Under the button bar, above the pages.
            QVERIFY(note->geometry().top() >= window->GetOptionsButton()->mapTo(window->GetContent(), QPoint(0, 0)).y());
            window->GetLaunchButton(1)->click();
            QVERIFY(note->isHidden());
            QVERIFY(!UserSettingMgr::GetInstance()->IsShowHelpAppOnLaunch());
        }
        delete window;
        UserSettingMgr::FreeInstance();
    }

    // Both search boxes search at every change of their text and hide their panel when emptied,
    // without a request; the portal's wide panel lies 1 px left of its box and 4 px below it.
    void windowSearches_data()
    {
        QTest::addColumn<bool>("portal");
        QTest::newRow("portal") << true;
        QTest::newRow("window") << false;
    }

    void windowSearches()
    {
        QFETCH(bool, portal);
        HelpAppWidget *window = MakeWindow();
        QVERIFY(window);
        window->show();
        if (!portal) {
            QTest::mouseClick(window->GetPortal()->GetHowToButton(), Qt::LeftButton);
        }
        BorvFilterTextBar *box = portal ? window->GetPortal()->GetSearchBox() : window->GetSearchBox();
        QVERIFY(box->isVisible());
        // The window's hit panel comes with its first search.
        QCOMPARE(window->HasSearchPanel(), false);
        QTest::keyClicks(box, QStringLiteral("ca"));
        QCOMPARE(window->HasSearchPanel(), !portal);
        HelpSearchPanel *panel = portal ? window->GetPortal()->GetSearchPanel() : window->GetSearchPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->width(), portal ? 654 : 360);
        QCOMPARE(panel->GetStyle(), int(HelpSearchPanel::STYLE_SEARCHING));
        if (portal) {
            const QPoint under = box->mapToGlobal(QPoint(0, box->height()));
            QCOMPARE(panel->mapToGlobal(QPoint(0, 0)), under + QPoint(-1, 4));
        }
        QVERIFY(QTest::qWaitFor([&] { return panel->GetStyle() == HelpSearchPanel::STYLE_RESULTS; }, kWaitMs));
        const int rows = panel->GetModel()->rowCount();
        QVERIFY(rows > 0);
        const int sent = int(Requests().size());
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(!panel->isVisible());
        QCOMPARE(panel->GetModel()->rowCount(), 0);
        QTest::qWait(50);
        QCOMPARE(int(Requests().size()), sent);
        delete window;
    }

    // The portal: its entries lead to the tutorial list and the how-to page; its links are the
    // short-link service's addresses (none for a base that is not set), and a long title wraps
    // 18 px a line.
    void portalEntriesAndLinks()
    {
        ClientSettings settings;
        const QString before = settings.GetShortLinkBase();
        settings.SetShortLinkBase(QStringLiteral("http://127.0.0.1:9/s"));
        settings.Save();
        HelpPortalWidget portal;
        QSignalSpy tutorial(&portal, &HelpPortalWidget::SigTutorial);
        QSignalSpy howTo(&portal, &HelpPortalWidget::SigHowTo);
        QCOMPARE(portal.GetTutorialButton()->GetTitle()->text(), QStringLiteral("Get Started With Vantory"));
        QCOMPARE(portal.GetHowToButton()->GetTitle()->text(), QStringLiteral("Vantory & Application Center"));
        QTest::mouseClick(portal.GetTutorialButton(), Qt::LeftButton);
        QTest::mouseClick(portal.GetHowToButton(), Qt::LeftButton);
        QCOMPARE(tutorial.count(), 1);
        QCOMPARE(howTo.count(), 1);
        QStringList links;
        for (LinkButton *link : portal.GetLinkButtons()) {
            links << link->GetLink();
        }
        QCOMPARE(links, QStringList({QStringLiteral("http://127.0.0.1:9/s/vnttutor"),
                                     QStringLiteral("http://127.0.0.1:9/s/camsupport"),
                                     QStringLiteral("http://127.0.0.1:9/s/vntvideotutor")}));
        // An unknown kind: no text and no address.
        LinkButton *odd = portal.GetLinkButtons().first();
        odd->SetUiLink(static_cast<LinkButton::BTN>(7));
        QVERIFY(odd->GetLink().isEmpty());
        // Hovered: the shadow shows; left: it hides.
        LinkButton *link = portal.GetLinkButtons().value(1);
        link->SetHover(true);
        QVERIFY(!link->GetLabel()->GetShadowLabel()->isHidden());
        link->SetHover(false);
        QVERIFY(link->GetLabel()->GetShadowLabel()->isHidden());
        portal.resize(1000, 700);
        portal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&portal));
        PortalTitleLabel *title = portal.GetHowToButton()->GetTitle();
        QCOMPARE(title->sizeHint().height(), 18);
        title->setText(QStringLiteral("Get Started With Vantory and its Applications"));
        QCOMPARE(title->sizeHint().height(), 36);
        settings.SetShortLinkBase(before);
        settings.Save();
    }
};

QTEST_MAIN(TestHelpSim)

#include "tst_HelpSim.moc"
