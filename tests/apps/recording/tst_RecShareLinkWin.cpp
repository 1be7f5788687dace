// The recording share-link window, under an Xvfb display of its own so that copies go through a
// real clipboard: root addresses (signed-in connection over HTTP and HTTPS, IPv4 and IPv6; a
// recording server's "host"; members of other types), the link and embedded pages with supported
// and unsupported links, the embedded code with the root address put before its first player
// address, the play buttons (the view address, the embedded-player address with its query values
// percent-encoded, never anything but an http or https address: a URL handler installed for
// every scheme records what would have gone to the browser), copies with the bottom bar's
// confirmation, closing; and end to end against the simulator, the links of a shared recording
// on the host and on a recording server copied.

#include <QClipboard>
#include <QDesktopServices>
#include <QPointer>
#include <QStackedLayout>
#include <QTextDocumentFragment>
#include <QtTest>

#include <cstdio>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/recording/EmbeddedPage.h"
#include "apps/recording/LinkPage.h"
#include "apps/recording/RecShareLinkWin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "tests/common/XvfbDisplay.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace {

// Both notes are compared in full with the label's text, so a change of wording on a page has to
// be made here as well.
const char kViewNote[] = "This recording file does not support view links. View links are supported for recording "
                         "files with H.264 or MJPEG video format.";
const char kEmbedNote[] = "This recording file does not support embedding HTML codes. Embedding HTML codes is "
                          "supported for recording files with H.264 or MJPEG video format.";
// The bound 11 fits the longest name, "javascript", with its terminating null. The array drives
// both the installing and the removing of the URL handlers. An address whose scheme is not listed
// would go to the platform's opener and leave no trace in the recorder.
const char kSchemes[][11] = {"http", "https", "file", "ftp", "javascript", "mailto", "smb"};

// What one page shows, in order: a text box's text, or "note: " and the note's plain text.
QStringList Areas(const ShareLinkPageBase *page)
{
    QStringList out;
    // Children come back in the order in which they were added to the link area, and the tests
    // rely on it: download before view. The search stops at direct children, so widgets nested
    // inside a text box or a note's container add no entries of their own.
    const QList<QWidget *> children = page->GetLinkArea()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // A note is found by its object name inside a child, not as the child itself. A child that
        // is neither a text box nor holds a note adds nothing, so titles do not appear in the
        // result.
        if (auto *edit = qobject_cast<BorvTextEdit *>(child))
            out << edit->toPlainText();
        else if (auto *note = child->findChild<BorvWrapLabel *>(QStringLiteral("ShareLinkNote")))
            out << QStringLiteral("note: ") + note->text();
    }
    return out;
}

// Goes through a document fragment because a title's text may hold markup; the expected values,
// such as "* View Link", are then free of it.
QStringList Titles(const ShareLinkPageBase *page)
{
    QStringList out;
    for (BorvWrapLabel *title : page->GetLinkArea()->findChildren<BorvWrapLabel *>(QStringLiteral("ShareLinkTitle")))
        out << QTextDocumentFragment::fromHtml(title->text()).toPlainText();
    return out;
}

// Searches at any depth by object name. For the copy buttons, callers use the position in the list
// as the number of the text box, which holds as long as no note comes before that box.
QList<BorvIconButton *> Buttons(const ShareLinkPageBase *page, const char *name)
{
    return page->GetLinkArea()->findChildren<BorvIconButton *>(QLatin1String(name));
}

BorvStatusWidget *Status(RecShareLinkWin *window)
{
    return window->GetBottomBar()->GetStatusWidget();
}

}  // namespace

// Has to be a QObject with Open as a slot taking a QUrl, because QDesktopServices calls its
// handler by the slot's name.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList urls;
public slots:
    // Fully encoded text keeps escapes such as %26 visible, so a test can tell an encoded "&"
    // inside a value from one that separates two parameters.
    void Open(const QUrl &url) { urls << url.toString(QUrl::FullyEncoded); }
};

// Receives the reply of the share request the recording list would send.
class ShareRequester : public QObject
{
    Q_OBJECT
public:
    // Kept apart from ok so that a refused request ends the wait at once and fails on ok, instead
    // of running into the timeout.
    bool answered = false;
    bool ok = false;
    Json::Value data;
    void Back(bool success, const Json::Value &reply, const Json::Value &, QSharedPointer<Destructible>)
    {
        answered = true;
        ok = success;
        data = reply;
    }
};

// Qt Test pairs each test with the "_data" slot of the same name and runs init() and cleanup()
// around every row, so no row sees the window or the recorded addresses of the one before. The
// simulator and the URL handlers are shared by the whole run.
class tst_RecShareLinkWin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rootAddress_data();
    void rootAddress();
    void linkPage_data();
    void linkPage();
    void embeddedCode_data();
    void embeddedCode();
    void playOpensOnlyWebAddresses_data();
    void playOpensOnlyWebAddresses();
    void copyPutsTheShownTextOnTheClipboard_data();
    void copyPutsTheShownTextOnTheClipboard();
    void windowFrameAndClosing();
    void sharedLinksCopied_data();
    void sharedLinksCopied();
    void screenshots();

private:
    RecShareLinkWin *Open(const Json::Value &reply);
    void SignInAs(const QString &host, int port, bool https);

    // QDesktopServices holds a bare pointer to this object, so the handlers are removed in
    // cleanupTestCase(), while it still exists.
    UrlRecorder m_recorder;
    SimServer m_sim;
    // Turns null when the window is destroyed, whoever destroys it. That is how the closing test
    // sees that the window is gone, and why cleanup() may delete it without asking first.
    QPointer<RecShareLinkWin> m_window;
};

void tst_RecShareLinkWin::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // The slot is given by name and looked up at run time: renaming UrlRecorder::Open would still
    // compile, but the addresses would no longer be recorded.
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_recorder, "Open");
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_RecShareLinkWin::cleanupTestCase()
{
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // Runs in the reverse order of initTestCase(): the web API manager goes while the simulator it
    // talked to is still up.
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_RecShareLinkWin::init()
{
    m_recorder.urls.clear();
    // A known text on the clipboard shows the difference between "nothing was copied" and "an
    // empty text was copied".
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    SignInAs(QStringLiteral("192.0.2.10"), 5000, false);
}

void tst_RecShareLinkWin::cleanup()
{
    delete m_window;
}

// Writes the connection straight into the global store, from which the root address of the
// signed-in host is built. It has to be called before a page is made if the page is to show that
// address.
void tst_RecShareLinkWin::SignInAs(const QString &host, int port, bool https)
{
    GlobalStore::GetGlobalInfo()->SetConnectionInfo(host, port, QStringLiteral("sid"), https, QString(), QString());
}

// Shows a window for the reply and keeps it in m_window, whose earlier value is overwritten: a
// window opened before must have closed or been deleted first. If the new one is not exposed in
// time the result is null, yet m_window still holds it for cleanup() to delete.
RecShareLinkWin *tst_RecShareLinkWin::Open(const Json::Value &reply)
{
    m_window = new RecShareLinkWin(reply);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    return m_window;
}

void tst_RecShareLinkWin::rootAddress_data()
{
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("root");
    // The test signs in on port 5001 for every row, so the plain HTTP address carries it too.
    QTest::newRow("host over http, IPv4") << false << "192.0.2.10" << R"({"crvId": 0})" << "http://192.0.2.10:5001";
    QTest::newRow("host over https, IPv6") << true << "fd00::5" << R"({})" << "https://[fd00::5]:5001";
    QTest::newRow("recording server's host")
        << false << "192.0.2.10" << R"({"crvId": 3, "host": "https://127.0.0.3:5001"})" << "https://127.0.0.3:5001";
    // Without a "host" the root is empty rather than the signed-in host's address, which would
    // name the wrong machine for a recording kept on server 3.
    QTest::newRow("recording server without host") << true << "192.0.2.10" << R"({"crvId": 3})" << "";
    // The number 42 must not be turned into text and used as an address, nor raise an error while
    // being read.
    QTest::newRow("host of another type") << false << "192.0.2.10" << R"({"crvId": 5, "host": 42})" << "";
    // A server id that is no integer counts as the signed-in host's.
    QTest::newRow("server id as text")
        << true << "nvr.example" << R"({"crvId": "3", "host": "http://127.0.0.3"})" << "https://nvr.example:5001";
}

void tst_RecShareLinkWin::rootAddress()
{
    QFETCH(bool, https);
    QFETCH(QString, address);
    QFETCH(QString, reply);
    QFETCH(QString, root);
    SignInAs(address, 5001, https);
    QCOMPARE(GetUrlRootPath(ParseJsonOk(reply)), root);
}

void tst_RecShareLinkWin::linkPage_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<int>("playButtons");
    // Matches the connection made by init(); each expected link is this root with the reply's path
    // appended, for example root + "/d/1".
    const QString root = QStringLiteral("http://192.0.2.10:5000");
    QTest::newRow("both links") << R"({"evtDownloadLink": "/d/1", "evtPlayLink": "/v/1"})"
                                << QStringList{root + "/d/1", root + "/v/1"} << 1;
    QTest::newRow("no view link: a note, no button")
        << R"({"evtDownloadLink": "/d/1", "evtPlayLink": ""})"
        << QStringList{root + "/d/1", QStringLiteral("note: ") + kViewNote} << 0;
    // An empty path stays empty: never the bare root address.
    QTest::newRow("no download link") << R"({"evtPlayLink": "/v/1"})" << QStringList{"", root + "/v/1"} << 1;
    // The root is empty here, so each box shows its path alone. The play button is still there,
    // since it depends on the view path and not on the root.
    QTest::newRow("recording server without host: bare paths")
        << R"({"crvId": 3, "evtDownloadLink": "/d/1", "evtPlayLink": "/v/1"})" << QStringList{"/d/1", "/v/1"} << 1;
    // A number and an array both count as an absent text: the download box is empty and the view
    // link gives way to its note.
    QTest::newRow("members of other types")
        << R"({"evtDownloadLink": 7, "evtPlayLink": ["/v/1"]})" << QStringList{"", QStringLiteral("note: ") + kViewNote}
        << 0;
}

void tst_RecShareLinkWin::linkPage()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, areas);
    QFETCH(int, playButtons);
    // The page is built on its own, without the window; init() has already set the connection its
    // links are built from.
    LinkPage page(nullptr, ParseJsonOk(reply));
    QCOMPARE(Areas(&page), areas);
    QCOMPARE(Titles(&page), (QStringList{"* Download Link", "* View Link"}));
    // Each text box has one copy button and a note has none. With two areas of which the last is a
    // note, 2 - 1 = 1 button is expected. Only the last area is looked at, as no row has a note in
    // the download link's place.
    QCOMPARE(Buttons(&page, "BtnCpyXs").size(), areas.count() - (areas.last().startsWith("note: ") ? 1 : 0));
    QCOMPARE(Buttons(&page, "BtnPlyMn").size(), playButtons);
    QVERIFY(page.GetDescLabel()->text().startsWith(QLatin1String("You can get the download and view link")));
    for (BorvTextEdit *edit : page.GetLinkArea()->findChildren<BorvTextEdit *>())
        QVERIFY(edit->isReadOnly());
}

void tst_RecShareLinkWin::embeddedCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    const QString root = QStringLiteral("http://192.0.2.10:5000");
    QTest::newRow("empty: a note") << "" << "";
    QTest::newRow("without a player address: unchanged") << "<video src='/x.mp4'></video>"
                                                          << "<video src='/x.mp4'></video>";
    // The root goes directly before "/webapi/entry.cgi?", inside the quotes of the src attribute;
    // the rest of the code stays as it was.
    QTest::newRow("player address")
        << "<iframe src=\"/webapi/entry.cgi?api=A&evtHash=h\"></iframe>"
        << "<iframe src=\"" + root + "/webapi/entry.cgi?api=A&evtHash=h\"></iframe>";
    QTest::newRow("two player addresses: the first only")
        << "<a href=\"/webapi/entry.cgi?a=1\">/webapi/entry.cgi?b=2</a>"
        << "<a href=\"" + root + "/webapi/entry.cgi?a=1\">/webapi/entry.cgi?b=2</a>";
    // The search for the player address respects case, so "/WebApi/" is no match and the code is
    // shown as received.
    QTest::newRow("another case: unchanged") << "<iframe src=\"/WebApi/entry.cgi?a=1\">"
                                             << "<iframe src=\"/WebApi/entry.cgi?a=1\">";
}

void tst_RecShareLinkWin::embeddedCode()
{
    QFETCH(QString, code);
    QFETCH(QString, shown);
    Json::Value reply(Json::objectValue);
    reply["evtEmbeddedCode"] = code.toStdString();
    // The hash is present in every row, so the note in the empty row is caused by the missing code
    // alone.
    reply["evtHash"] = "h";
    // The static function is checked before the page, so a failure tells wrong text from wrong
    // display.
    QCOMPARE(EmbeddedPage::GetEmbeddedPath(reply), shown);
    EmbeddedPage page(nullptr, reply);
    const QStringList areas = Areas(&page);
    QCOMPARE(areas.size(), 1);
    if (shown.isEmpty()) {
        QCOMPARE(areas.first(), QLatin1String("note: ") + kEmbedNote);
        QVERIFY(Buttons(&page, "BtnCpyXs").isEmpty());
        QVERIFY(Buttons(&page, "BtnPlyMn").isEmpty());
    } else {
        // Shown as code, never rendered as HTML.
        QCOMPARE(areas.first(), shown);
        QCOMPARE(Buttons(&page, "BtnCpyXs").size(), 1);
        QCOMPARE(Buttons(&page, "BtnPlyMn").size(), 1);
    }
    QCOMPARE(Titles(&page), QStringList{"* Embedded HTML Code"});
}

void tst_RecShareLinkWin::playOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<QString>("opened");
    // A fragment to be put in place of %1 in the replies below. In the raw string the backslashes
    // reach the JSON parser, which turns \" into a plain quote inside the code.
    const char code[] = R"("evtEmbeddedCode": "<iframe src=\"/webapi/entry.cgi?x=1\"></iframe>")";
    QTest::newRow("view link") << R"({"evtPlayLink": "/sharing/abc"})" << false << "http://192.0.2.10:5000/sharing/abc";
    // The code's own address ends in x=1, but the one opened does not: it is built from the root
    // and "evtHash", and the code merely has to be there for the button to exist.
    QTest::newRow("embedded: the player address, not the code")
        << QStringLiteral(R"({%1, "evtHash": "0f3a"})").arg(code) << true
        << "http://192.0.2.10:5000/webapi/entry.cgi?api=BORV.Vantory.Recording.ShareRecording&version=1"
           "&method=PlayHtmlEmbedded&evtHash=0f3a";
    // A hash that would add parameters of its own stays one value.
    QTest::newRow("embedded: hash percent-encoded")
        << QStringLiteral(R"({%1, "evtHash": "a&method=Delete#b c"})").arg(code) << true
        << "http://192.0.2.10:5000/webapi/entry.cgi?api=BORV.Vantory.Recording.ShareRecording&version=1"
           "&method=PlayHtmlEmbedded&evtHash=a%26method%3DDelete%23b%20c";
    QTest::newRow("recording server over https")
        << R"({"crvId": 3, "host": "https://127.0.0.3:5001", "evtPlayLink": "/sharing/abc"})" << false
        << "https://127.0.0.3:5001/sharing/abc";
    QTest::newRow("a file address from the server") << R"({"crvId": 3, "host": "file:///etc", "evtPlayLink": "/passwd"})"
                                                     << false << "";
    QTest::newRow("a script address from the server")
        << R"({"crvId": 3, "host": "javascript:alert(1)//", "evtPlayLink": "x"})" << false << "";
    // The empty root leaves "/webapi/entry.cgi?..." without a scheme, which is no web address.
    QTest::newRow("embedded on a server without host: no address")
        << QStringLiteral(R"({%1, "crvId": 3, "evtHash": "h"})").arg(code) << true << "";
    // With an empty root the path is the whole address, so the scheme test has to look at the
    // joined result and not just at the host.
    QTest::newRow("a view path that is an address of another scheme")
        << R"({"crvId": 3, "evtPlayLink": "smb://127.0.0.9/share"})" << false << "";
}

void tst_RecShareLinkWin::playOpensOnlyWebAddresses()
{
    QFETCH(QString, reply);
    QFETCH(bool, embedded);
    QFETCH(QString, opened);
    QVERIFY(Open(ParseJsonOk(reply)));
    // The casts give both branches of the conditional the same type; two different derived
    // pointers would not compile here.
    ShareLinkPageBase *page = embedded ? static_cast<ShareLinkPageBase *>(m_window->GetEmbeddedPage())
                                       : static_cast<ShareLinkPageBase *>(m_window->GetLinkPage());
    const QList<BorvIconButton *> play = Buttons(page, "BtnPlyMn");
    QCOMPARE(play.size(), 1);
    QTest::mouseClick(play.first(), Qt::LeftButton);
    // Comparing the whole list also catches an address opened twice by one click. No wait is
    // needed, as the handler is called directly during the click.
    QCOMPARE(m_recorder.urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    // Playing is no copy.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void tst_RecShareLinkWin::copyPutsTheShownTextOnTheClipboard_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("copied");
    const QString reply = QStringLiteral(
        R"({"evtDownloadLink": "/d/9", "evtPlayLink": "/v/9", "evtHash": "h",
            "evtEmbeddedCode": "<iframe src=\"/webapi/entry.cgi?a=1\"></iframe>"})");
    QTest::newRow("download link") << reply << 0 << 0 << "http://192.0.2.10:5000/d/9";
    QTest::newRow("view link") << reply << 0 << 1 << "http://192.0.2.10:5000/v/9";
    QTest::newRow("embedded code as shown")
        << reply << 1 << 0 << "<iframe src=\"http://192.0.2.10:5000/webapi/entry.cgi?a=1\"></iframe>";
    // Copying an empty box still counts as a copy: the clipboard changes from "before" to empty
    // and the confirmation appears.
    QTest::newRow("empty download link") << R"({"evtPlayLink": "/v/9"})" << 0 << 0 << "";
}

void tst_RecShareLinkWin::copyPutsTheShownTextOnTheClipboard()
{
    QFETCH(QString, reply);
    QFETCH(int, tab);
    QFETCH(int, area);
    QFETCH(QString, copied);
    QVERIFY(Open(ParseJsonOk(reply)));
    // The page must be the visible one, because the copy also moves the focus into its text box,
    // which is checked below.
    m_window->GetTabWidget()->setCurrentIndex(tab);
    auto *page = qobject_cast<ShareLinkPageBase *>(m_window->GetTabWidget()->currentWidget());
    QVERIFY(page);
    // value() gives null for an index out of range where operator[] would assert, so a missing
    // button or box fails the QVERIFY below instead of ending the program.
    BorvIconButton *copy = Buttons(page, "BtnCpyXs").value(area);
    BorvTextEdit *edit = page->GetLinkArea()->findChildren<BorvTextEdit *>().value(area);
    QVERIFY(copy && edit);
    QSignalSpy done(page, &ShareLinkPageBase::SigTextCopyDone);
    BorvStatusWidget *status = Status(m_window);
    for (int round = 0; round < 2; ++round) {
        // A second copy before the first confirmation went shows it again.
        status->ClearStatus();
        // Reset in each round; otherwise the text left by the first copy would let the second pass
        // without copying.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(copy, Qt::LeftButton);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
        // One signal for each click: 1 after the first round, 2 after the second.
        QCOMPARE(done.count(), round + 1);
        QCOMPARE(status->GetStyle(), QStringLiteral("Success"));
        QCOMPARE(status->GetTextLabel()->GetCompleteText(), QStringLiteral("Copied to clipboard."));
        // Checked in both rounds: the second confirmation has to start the clearing timer again,
        // though ClearStatus() was called just before.
        QVERIFY(status->GetClearTimer()->isActive());
        QCOMPARE(status->GetClearTimer()->interval(), 5000);
        // The copied text is also left selected in its box. selectedText() would give line breaks
        // as U+2029, so the direct comparison suits the one-line texts used here.
        QCOMPARE(edit->textCursor().selectedText(), copied);
        // The window's own focusWidget() holds even when the window is not the active one, which
        // cannot be counted on without a window manager.
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget *>(edit));
    }
    QVERIFY(m_recorder.urls.isEmpty());
}

void tst_RecShareLinkWin::windowFrameAndClosing()
{
    // With neither a view link nor embedded code both pages show their long wrapped notes, which
    // puts the window's height to the test.
    QVERIFY(Open(ParseJsonOk(R"({"evtDownloadLink": "/d/1"})")));
    // The skin's 660 x 450, taller where the pages' wrapped texts need it (at 450 the link row
    // lost 10 px): no part of the window is laid out below what its layout needs.
    QCOMPARE(m_window->width(), 660);
    QVERIFY(m_window->height() >= 450);
    for (const QWidget *part : m_window->findChildren<QWidget *>()) {
        const QLayout *layout = part->layout();
        // Hidden parts need not have been laid out. A stacked layout is passed over because its
        // minimum covers all its pages, the hidden ones included, and not just the one shown.
        if (!part->isVisible() || !layout || qobject_cast<const QStackedLayout *>(layout)) {
            continue;
        }
        // Wrapped text needs more height the narrower it gets, so the need is worked out for the
        // width the part really has; other layouts have a fixed minimum.
        const int need = layout->hasHeightForWidth() ? layout->totalHeightForWidth(part->width())
                                                     : layout->totalMinimumSize().height();
        // One pixel of rounding is allowed: for a need of 450 a height of 449 passes and 448
        // fails.
        QVERIFY2(part->height() + 1 >= need, qPrintable(QStringLiteral("%1 %2 of %3").arg(
                                                 QString::fromLatin1(part->metaObject()->className()))
                                                 .arg(part->height()).arg(need)));
    }
    QCOMPARE(m_window->GetHeader()->GetTitle(), QStringLiteral("Share Link"));
    BorvTabWidget *tabs = m_window->GetTabWidget();
    // The order of the tabs matters beyond this test, as others select the link page by 0 and the
    // embedded page by 1.
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Link"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Embedded"));
    QCOMPARE(tabs->widget(0), static_cast<QWidget *>(m_window->GetLinkPage()));
    QCOMPARE(tabs->widget(1), static_cast<QWidget *>(m_window->GetEmbeddedPage()));
    // The embedded page of a recording without code: its note.
    QCOMPARE(Areas(m_window->GetEmbeddedPage()), QStringList{QLatin1String("note: ") + kEmbedNote});
    QVERIFY(m_window->GetButton(BOTTOM_BTN_CLOSE)->isVisible());
    m_window->GetButton(BOTTOM_BTN_CLOSE)->click();
    // Waits for the window to be destroyed, not just hidden; the QPointer turning null is the
    // proof. The next Open() relies on it, since it overwrites m_window.
    QTRY_VERIFY(m_window.isNull());
    QVERIFY(Open(ParseJsonOk("{}")));
    // Stands in for the second way to close: the window's own close signal must lead to the same
    // destruction as the bottom button.
    emit m_window->SigCloseClicked();
    QTRY_VERIFY(m_window.isNull());
}

void tst_RecShareLinkWin::sharedLinksCopied_data()
{
    QTest::addColumn<int>("recording");
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("viewable");
    // An empty root stands for the simulator's own address, which the test fills in with the port
    // in use.
    QTest::newRow("on the host") << 5 << 0 << "" << true;
    QTest::newRow("without view link or embedding") << 7 << 0 << "" << false;
    QTest::newRow("on recording server 3") << 5 << 3 << "https://127.0.0.3:5001" << true;
}

void tst_RecShareLinkWin::sharedLinksCopied()
{
    QFETCH(int, recording);
    QFETCH(int, server);
    QFETCH(QString, root);
    QFETCH(bool, viewable);
    // Order matters: stores and simulator go back to their initial state first, then the sign-in
    // replaces the connection set by init() with a real one to the simulator.
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    if (root.isEmpty())
        root = QStringLiteral("http://127.0.0.1:%1").arg(m_sim.Port());
    // The request and reply the recording list's share command makes.
    Json::Value params(Json::objectValue);
    params["id"] = recording;
    params["crvId"] = server;
    params["evtType"] = 0;
    params["evtSrcId"] = 0;
    ShareRequester requester;
    // The reply comes later through the event loop, to ShareRequester::Back, so the test has to
    // wait on its flag before reading any of the data.
    SendWebApi(QStringLiteral("BORV.Vantory.Recording.ShareRecording"), QStringLiteral("EnableShare"), 1, server, params,
               QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<ShareRequester>(&requester, &ShareRequester::Back)),
               nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    QTRY_VERIFY_WITH_TIMEOUT(requester.answered, kWaitMs);
    QVERIFY(requester.ok);
    Json::Value reply = requester.data;
    // The window picks the root by this id: with 0 the signed-in host's address, with 3 the "host"
    // of the reply. It is set here to the server that was asked.
    reply["crvId"] = server;
    const QString hash = QString::fromStdString(reply["evtHash"].asString());
    QCOMPARE(hash.size(), 32);
    QVERIFY(Open(reply));

    const QStringList links = Areas(m_window->GetLinkPage());
    const QString download = root + QStringLiteral("/sharing/download/") + hash;
    QCOMPARE(links.first(), download);
    // For a recording that cannot be viewed the last area is the note; the download link is
    // expected in either case.
    QCOMPARE(links.last(), viewable ? root + QStringLiteral("/sharing/") + hash : QStringLiteral("note: ") + kViewNote);
    QTest::mouseClick(Buttons(m_window->GetLinkPage(), "BtnCpyXs").first(), Qt::LeftButton);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), download);
    QCOMPARE(Status(m_window)->GetTextLabel()->GetCompleteText(), QStringLiteral("Copied to clipboard."));

    const QStringList embedded = Areas(m_window->GetEmbeddedPage());
    if (!viewable) {
        QCOMPARE(embedded, QStringList{QLatin1String("note: ") + kEmbedNote});
        // Without embedded code there is no play button, so the steps below do not apply.
        return;
    }
    // Only the start of the player address is checked, up to the question mark; the query is the
    // server's own.
    QVERIFY2(embedded.first().contains(QStringLiteral("src=\"%1/webapi/entry.cgi?").arg(root)), qPrintable(embedded.first()));
    m_window->GetTabWidget()->setCurrentIndex(1);
    QTest::mouseClick(Buttons(m_window->GetEmbeddedPage(), "BtnPlyMn").first(), Qt::LeftButton);
    // The hash is appended unescaped, which fits as long as it holds no characters that
    // percent-encoding would change.
    QCOMPARE(m_recorder.urls,
             QStringList{root + QStringLiteral("/webapi/entry.cgi?api=BORV.Vantory.Recording.ShareRecording&version=1"
                                               "&method=PlayHtmlEmbedded&evtHash=") + hash});
}

void tst_RecShareLinkWin::screenshots()
{
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("VANTORY_SCREENSHOT_DIR is not set");
    // Used just for the file names, so that runs at different scales do not overwrite each other's
    // pictures; Qt reads the variable itself when the application starts.
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    QVERIFY(Open(ParseJsonOk(R"({"evtDownloadLink": "/sharing/download/4f0c2a", "evtPlayLink": "/sharing/4f0c2a",
        "evtHash": "4f0c2a",
        "evtEmbeddedCode": "<iframe width=\"640\" height=\"360\" src=\"/webapi/entry.cgi?api=BORV.Vantory.Recording.ShareRecording&version=1&method=PlayHtmlEmbedded&evtHash=4f0c2a\" allowfullscreen></iframe>"})")));
    QTest::mouseClick(Buttons(m_window->GetLinkPage(), "BtnCpyXs").first(), Qt::LeftButton);
    QTRY_COMPARE(Status(m_window)->GetTextLabel()->GetCompleteText(), QStringLiteral("Copied to clipboard."));
    QCoreApplication::processEvents();  // the layouts the confirmation asked for
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/share-link-x%1.png").arg(scale)));
    m_window->GetTabWidget()->setCurrentIndex(1);
    // Switching tabs is waited for, or the picture could still show the link page.
    QTRY_VERIFY(m_window->GetEmbeddedPage()->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/share-link-embedded-x%1.png").arg(scale)));
    // Needed before the next Open(), which would otherwise overwrite the pointer and leave this
    // window without an owner.
    delete m_window;
    QVERIFY(Open(ParseJsonOk(R"({"evtDownloadLink": "/sharing/download/77aa"})")));
    QCoreApplication::processEvents();
    QVERIFY(m_window->grab().save(folder + QStringLiteral("/share-link-unsupported-x%1.png").arg(scale)));
}

static int RunRecShareLinkWin(int argc, char **argv)
{
    // The display has to run before QApplication is constructed, because Qt connects to it there.
    // Locals are destroyed in reverse order, so the test object and the application are gone
    // before the display stops.
    XvfbDisplay display;
    if (!display.Start(QSize(1280, 800))) {
        std::fprintf(stderr, "tst_RecShareLinkWin: Xvfb could not be started\n");
        // A missing display fails the run rather than skipping it, so that the tests cannot drop
        // out unnoticed.
        return 1;
    }
    QApplication app(argc, argv);
    tst_RecShareLinkWin test;
    return QTest::qExec(&test, argc, argv);
}
VANTORY_TEST_MAIN(RunRecShareLinkWin)

#include "tst_RecShareLinkWin.moc"
