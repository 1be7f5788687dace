// The users app's account windows against the simulator, opened from the app's lists: the upload
// part headers of odd file names; the status editor per status; the photo selector (uploads,
// replacement, removal, revert, a refused upload, an unreadable file, drawn sizes); the account
// form per type and account kind (rows, the name check, the rule request, Data() and the password
// pair); the user editor (no change, language only, a new password, the photo question, 419 and
// other refusals, the leave question with an uploaded photo cancelled, a saved photo kept); the
// add wizard (both routes, entries kept going back with the rules asked once, the upload mask, a
// refused Next, the photo kept by a creation); the profile selection pages (defaults, None,
// refusal); and the profile selectors (a shared profile, differing ones, built-ins and None
// locked, the shared-profile question, the conflict question, "editPrivContent").

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/AppRegistrar.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/privilege/PrivilegeFormDelegate.h"
#include "apps/user/CreateProfilePage.h"
#include "apps/user/GroupAddWizard.h"
#include "apps/user/GroupListWidget.h"
#include "apps/user/GroupProfileSelectPage.h"
#include "apps/user/GroupProfileSelector.h"
#include "apps/user/PhotoSelector.h"
#include "apps/user/StatusEditor.h"
#include "apps/user/ThumbnailHandle.h"
#include "apps/user/UserAddWizard.h"
#include "apps/user/UserAppWidget.h"
#include "apps/user/UserController.h"
#include "apps/user/UserEditor.h"
#include "apps/user/UserInfoForm.h"
#include "apps/user/UserInfoPage.h"
#include "apps/user/UserListWidget.h"
#include "apps/user/UserProfileSelectPage.h"
#include "apps/user/UserProfileSelector.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Privilege.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/ServerApart.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLangComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvPasswordInputManager.h"
#include "widget/itemview/BorvCheckBoxDelegateHelper.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemLimitProxyModel.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

namespace {

// Collects the visible windows of type T, whether they are top-level themselves or nested inside a
// top-level widget. Hidden ones are left out, so a window that was closed but still waits for its
// deletion no longer counts. The list is a snapshot: polls have to call this again on each try.
template <typename T>
QList<T *> Windows()
{
    QList<T *> out;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<T *> found = top->findChildren<T *>();
        if (auto *window = qobject_cast<T *>(top)) {
            // findChildren() does not return the object it is called on, so the top-level widget
            // is tested separately.
            found.prepend(window);
        }
        for (T *window : found) {
            // A dialog with a parent is met twice, once as a top-level widget and once as a child
            // of its parent. Without the contains() check it would be listed twice.
            if (window->isVisible() && !out.contains(window)) {
                out.append(window);
            }
        }
    }
    return out;
}

// Finds an open message box by a part of its text, or returns null if none shows it. Tests first
// poll this until it is non-null and then call it again to click a button, so the text has to be
// specific enough to pick the right box when several are open.
BorvMsgWidget *BoxWith(const QString &text)
{
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        if (box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

QString StatusOf(BorvBottomBar *bar)
{
    return bar->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

// The status text expected when the user editor, the wizard's profile page or a profile selector
// refuses its entries. The wizard's account page is compared with GeneralRefusal() instead.
const QString kInvalid = QStringLiteral("Some of your settings are invalid. Please enter them again.");

}  // namespace

// Drives the real windows of the users app and checks both ends: what the widgets show, and what
// the simulator recorded. init() gives each test function and data row a reset server, a new
// session and a new main dialog; a test that needs the app calls Open() first, since the other
// Open functions and Controller() work on m_app. Helpers return null or false on failure, and the
// caller turns that into a QVERIFY, because a QVERIFY inside a helper would end just the helper.
class tst_UserAccounts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void uploadHeaders_data();
    void uploadHeaders();
    void replyReaders_data();
    void replyReaders();
    void statusEditor_data();
    void statusEditor();
    void statusEditorTodayIsTheServers();
    void drawnSizes_data();
    void drawnSizes();
    void photoSelector();
    void photoFailures();
    void formPerType_data();
    void formPerType();
    void formNamesAndRules();
    void editor_data();
    void editor();
    void editorPhotoQuestion();
    void editorUploadKeptOrCancelled();
    void wizard_data();
    void wizard();
    void wizardBackAndRefusal();
    void wizardPasswordRefusals_data();
    void wizardPasswordRefusals();
    void selectionPages_data();
    void selectionPages();
    void userSelector_data();
    void userSelector();
    void selectorQuestions();
    void selectorRefusesTypedDescription();
    void selectorServerRows();
    void groupSelector();

private:
    bool Control(const Json::Value &body);
    Json::Value Runtime();
    QList<Json::Value> Calls(const char *method);
    int CountCalls(const char *api, const char *method);
    UserAppWidget *Open();
    // Dereferences m_app without a check, so it may be used only after a successful Open().
    UserController *Controller() const { return m_app->GetController(); }
    bool Idle() const;
    // Runs what the last step left pending (deferred deletions too) and waits until every request
    // sent has been answered: what the step sent is then in the server's record.
    bool Settled();
    UserEditor *OpenEditor(int userId);
    UserAddWizard *OpenWizard();
    UserProfileSelector *OpenUserSelector(const QList<int> &ids);
    QString WritePng(const QString &name, int width, int height);
    bool Upload(PhotoSelector *selector, const QString &path);

    SimServer m_sim;
    // Holds the configuration, the settings and the pictures the tests write; the directory goes
    // away with the test object.
    QTemporaryDir m_home;
    FakeMainDialog *m_dialog = nullptr;
    // Turns null by itself when the window is deleted, so cleanup() can test it whether or not the
    // test opened the app.
    QPointer<UserAppWidget> m_app;
};

// Sets up once what outlives the single tests: the simulator process and the client's managers. If
// a check fails here, Qt Test runs none of the test functions.
void tst_UserAccounts::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Both paths are moved before the test environment and the managers start, because
    // QSettings::setPath() has no effect on QSettings objects that already exist. Set later, the
    // settings could come from, and go to, the home of whoever runs the test.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    // Json::Value is no Qt type: queued connections and QSignalSpy can carry it as an argument
    // only once it is registered under the name used in the signals.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
}

// The notifier and the web API manager go first and the server last, so that the client is not
// left talking to a server that has stopped.
void tst_UserAccounts::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Prepares every test function and data row. The tests rely on the reset: they read uploads[0] as
// their own first upload and expect the list of cancelled photos to start empty.
void tst_UserAccounts::init()
{
    QVERIFY(m_sim.Reset());
    RecSimSession::SignIn(m_sim, "admin", false);
    // A check that fails inside a helper leaves just the helper, so the failure has to be asked
    // for here. Otherwise the setup would go on without a session.
    if (QTest::currentTestFailed()) {
        return;
    }
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // Open() asks WindowMgr for the users app by its type, so the factory and the app registration
    // have to be in place before a test body runs.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

// Also runs after a test that stopped halfway at a failed check, so any mix of boxes, editors,
// wizards and selectors may still be open. They are closed from the top down: questions first,
// then the windows they belong to, then the app, and only after that the managers and the dialog
// below them.
void tst_UserAccounts::cleanup()
{
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        box->close();
    }
    for (BorvBaseWindow *window : Windows<BorvBaseWindow>()) {
        // The search by base class also finds the app window, which has to stay until the windows
        // opened from it are closed. BorvWizard covers the user and the group wizard alike.
        if (window != m_app.data() && (qobject_cast<UserEditor *>(window) || qobject_cast<BorvWizard *>(window) ||
                                       qobject_cast<PrivilegeProfileSelector *>(window))) {
            window->close();
        }
    }
    if (m_app) {
        m_app->close();
    }
    QVERIFY(Settled());  // what the closes sent goes out before the task queue stops
    // From here on nothing more may be sent: the queue and the notifier stop before the window
    // manager and the dialog they served are freed.
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // Deletions posted by the teardown itself run now, not in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Changes how the simulator behaves for the running test: refusals ("fail"), slow answers
// ("delay"), password rules ("rules"), profiles in conflict ("conflict") or more accounts
// ("generate"). False means that the simulator did not accept the request, so callers wrap this in
// QVERIFY; a setting that was not taken would make the rest of the test meaningless.
bool tst_UserAccounts::Control(const Json::Value &body)
{
    return m_sim.Control("POST", QStringLiteral("/__sim/user_privilege"), body)["success"].asBool();
}

// Fetches the simulator's record anew on each call and returns a copy. A poll therefore has to
// call Runtime() inside the polled expression; a value kept in a variable does not change.
Json::Value tst_UserAccounts::Runtime()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/user_privilege"), Json::Value())["data"];
}

// Returns the recorded calls of one method in the order of the record, with their parameters and
// with the names of what came encrypted and what came in clear. Refused calls are in it too: the
// editor test expects one "EditUser" even when the answer is 419.
QList<Json::Value> tst_UserAccounts::Calls(const char *method)
{
    QList<Json::Value> out;
    // The value is kept in a variable because a range-for over a member of a temporary would
    // iterate over an object that is already destroyed.
    const Json::Value runtime = Runtime();
    for (const Json::Value &call : runtime["calls"]) {
        if (call["method"].asString() == method) {
            out << call;
        }
    }
    return out;
}

// Counts in the request log by API and method, for calls outside the privilege record such as the
// password rules. The count covers everything logged so far, requests made while the app opened
// included, so a test that wants one step's share subtracts a count taken before it.
int tst_UserAccounts::CountCalls(const char *api, const char *method)
{
    int n = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            ++n;
        }
    }
    return n;
}

// False also when the app window is gone, so a poll can use it without touching a null pointer.
bool tst_UserAccounts::Idle() const
{
    return m_app && m_app->GetController()->IsUserDataReady();
}

// The base for every check that nothing was sent. Without this wait such a check could pass simply
// because the request was still on its way. Returns false if requests are still open after
// kWaitMs.
bool tst_UserAccounts::Settled()
{
    QCoreApplication::sendPostedEvents();
    // A second pass by type is needed: outside a running event loop, a plain sendPostedEvents()
    // does not carry out deletions posted at this same level. Destructors can send requests of
    // their own, such as the cancelling of a photo, so they have to run before the wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QTest::qWaitFor(
        [] {
            const BorvWebApiMgr *mgr = BorvWebApiMgr::GetInstance();
            return mgr->GetReqIdList(false).isEmpty() && mgr->GetReqIdList(true).isEmpty();
        },
        kWaitMs);
}

// Creates the users app through the window manager and waits until its data is ready and the list
// has rows. On a timeout it returns null, but m_app stays set, so cleanup() still closes the
// window.
UserAppWidget *tst_UserAccounts::Open()
{
    m_app = qobject_cast<UserAppWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_USER, 0, nullptr));
    if (!m_app) {
        return nullptr;
    }
    m_app->resize(1200, 760);
    m_app->show();
    if (!QTest::qWaitFor([&] { return Idle() && Controller()->UserModel()->rowCount() > 0; }, kWaitMs)) {
        return nullptr;
    }
    return m_app;
}

// Opens the editor the way a user does, by a double click on the row of the account. It looks only
// at the page the list shows at the moment; if the id is not on it, nothing is clicked and the
// wait below ends with null after kWaitMs. It takes the first editor found, so an earlier one has
// to be gone by then.
UserEditor *tst_UserAccounts::OpenEditor(int userId)
{
    UserListWidget *list = m_app->GetUserList();
    QAbstractItemModel *page = list->GetPageProxy();
    for (int row = 0; row < page->rowCount(); ++row) {
        if (page->index(row, 0).data(UserController::ROLE_USER_ID).toInt() == userId) {
            list->SlotDoubleClickItem(page->index(row, 0));
            break;
        }
    }
    if (!QTest::qWaitFor([] { return !Windows<UserEditor>().isEmpty(); }, kWaitMs)) {
        return nullptr;
    }
    UserEditor *editor = Windows<UserEditor>().first();
    // The rules asked for at loading have come back.
    if (!QTest::qWaitFor([editor] { return editor->GetForm()->GetPendingReqId() == 0; }, kWaitMs)) {
        return nullptr;
    }
    return editor;
}

// Starts the add wizard from the list and waits until its account page has the password rules.
// Typing and pressing Next before that would check the password without the rules the server is
// about to send.
UserAddWizard *tst_UserAccounts::OpenWizard()
{
    m_app->GetUserList()->SlotAdd();
    if (!QTest::qWaitFor([] { return !Windows<UserAddWizard>().isEmpty(); }, kWaitMs)) {
        return nullptr;
    }
    UserAddWizard *wizard = Windows<UserAddWizard>().first();
    auto *page = qobject_cast<UserInfoPage *>(wizard->GetPage(UserAddWizard::PAGE_USER_INFO));
    if (!page || !QTest::qWaitFor([page] { return page->GetForm()->GetPendingReqId() == 0; }, kWaitMs)) {
        return nullptr;
    }
    return wizard;
}

// Selects the rows of the given accounts and opens the profile selector for them. Ids that are not
// on the page shown are passed over without a failure.
UserProfileSelector *tst_UserAccounts::OpenUserSelector(const QList<int> &ids)
{
    UserListWidget *list = m_app->GetUserList();
    QAbstractItemModel *page = list->GetPageProxy();
    QItemSelectionModel *selection = list->GetListView()->selectionModel();
    // A row selected earlier, by the app or by the test, would otherwise be edited along with the
    // wanted ones.
    selection->clearSelection();
    for (int row = 0; row < page->rowCount(); ++row) {
        if (ids.contains(page->index(row, 0).data(UserController::ROLE_USER_ID).toInt())) {
            selection->select(page->index(row, 0), QItemSelectionModel::Select);
        }
    }
    list->SlotEditProfile();
    if (!QTest::qWaitFor([] { return !Windows<UserProfileSelector>().isEmpty(); }, kWaitMs)) {
        return nullptr;
    }
    return Windows<UserProfileSelector>().first();
}

// Writes a one-colour picture of the given size and returns its path, or an empty string if it
// could not be saved. Despite the name the format follows the extension: "again.jpg" gives "JPG"
// and is saved as JPEG; any other extension gives PNG data.
QString tst_UserAccounts::WritePng(const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    const QString path = m_home.filePath(name);
    const QString format = name.section(QLatin1Char('.'), -1).toUpper();
    return image.save(path, format == QLatin1String("JPG") ? "JPEG" : "PNG") ? path : QString();
}

// Uploads a file and waits until the selector lifts its mask. True means that the upload has
// ended, not that it succeeded: photoFailures() gets true for a file the server refuses.
bool tst_UserAccounts::Upload(PhotoSelector *selector, const QString &path)
{
    // The spy is set up before the call, because a file that cannot be opened raises and lifts the
    // mask before SlotUploadPhoto() returns.
    QSignalSpy done(selector, &PhotoSelector::SigShowUploadMask);
    selector->SlotUploadPhoto(path);
    // The signal comes first with true and then with false, so the last one decides.
    return QTest::qWaitFor([&] { return !done.isEmpty() && !done.last().first().toBool(); }, kWaitMs);
}

// ---- Upload part headers -----------------------------------------------------------------------

void tst_UserAccounts::uploadHeaders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("disposition");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("plain") << "/home/a/me.png" << QByteArray(R"(form-data; name="userPhoto"; filename="me.png")")
                           << QByteArray("image/png");
    // The subtype is the extension as written: "JPG" gives "image/JPG", with neither lower-casing
    // nor a change to "jpeg".
    QTest::newRow("upper-case extension kept") << "/x/ME.JPG"
                                               << QByteArray(R"(form-data; name="userPhoto"; filename="ME.JPG")")
                                               << QByteArray("image/JPG");
    // An unescaped quote would end the quoted file name early, and the server would read a
    // shortened one.
    QTest::newRow("quote escaped") << "/x/a\"b.gif"
                                   << QByteArray(R"(form-data; name="userPhoto"; filename="a\"b.gif")")
                                   << QByteArray("image/gif");
    QTest::newRow("backslash escaped") << "/x/a\\b.bmp"
                                       << QByteArray(R"(form-data; name="userPhoto"; filename="a\\b.bmp")")
                                       << QByteArray("image/bmp");
    // A line break in the name would end the header line and make "X-Y: z" a header of its own.
    // With the breaks removed, the name is one line, "aX-Y: z.png", and the type comes from what
    // follows its last dot.
    QTest::newRow("line breaks dropped")
        << "/x/a\r\nX-Y: z\r\n.png"
        << QByteArray(R"(form-data; name="userPhoto"; filename="aX-Y: z.png")")
        << QByteArray("image/png");
    // The extension is looked for in the file name and not in the whole path; "my.pics" must not
    // lead to a type such as "image/pics/photo". Without an extension nothing follows the slash.
    QTest::newRow("a dot in a folder only") << "/x/my.pics/photo"
                                            << QByteArray(R"(form-data; name="userPhoto"; filename="photo")")
                                            << QByteArray("image/");
    // The type is cut down further than the name: the extension here is "png", a line break and
    // "X: y". The name loses just the break, while the type also loses the colon and the space and
    // ends as "pngXy".
    QTest::newRow("extension with header text") << "/x/p.png\r\nX: y"
                                                << QByteArray(R"(form-data; name="userPhoto"; filename="p.pngX: y")")
                                                << QByteArray("image/pngXy");
    // The name travels as its UTF-8 bytes, neither percent-encoded nor replaced.
    QTest::newRow("non-ASCII name") << QString::fromUtf8("/x/\xE7\x85\xA7\xE7\x89\x87.png")
                                    << QByteArray("form-data; name=\"userPhoto\"; filename=\"\xE7\x85\xA7\xE7\x89\x87.png\"")
                                    << QByteArray("image/png");
}

// Calls the two header builders directly, so neither the app nor an upload is involved.
void tst_UserAccounts::uploadHeaders()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, disposition);
    QFETCH(QByteArray, type);
    QCOMPARE(ThumbnailHandle::UploadDisposition(path), disposition);
    QCOMPARE(ThumbnailHandle::UploadContentType(path), type);
}

void tst_UserAccounts::replyReaders_data()
{
    // Each reply is given to both readers, the one for uploads and the one for password rules. An
    // upload reply therefore expects no rules, and a rules reply expects an empty name and a size
    // of 0 x 0.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("mixedCase");
    QTest::newRow("an upload") << R"({"filename": "u1.img", "imgWidth": 640, "imgHeight": 480})" << "u1.img"
                               << QSize(640, 480) << false;
    // Values of the wrong type are not converted: the string "640" gives width 0, not 640, and the
    // number 5 gives an empty name.
    QTest::newRow("members of another type") << R"({"filename": 5, "imgWidth": "640", "imgHeight": true})" << ""
                                             << QSize(0, 0) << false;
    // Each member is judged by itself: both sizes fall back to 0, while the name beside them is
    // still taken.
    QTest::newRow("sizes out of range") << R"({"filename": "x", "imgWidth": -1, "imgHeight": 99999999})" << "x"
                                        << QSize(0, 0) << false;
    // A name of 1025 characters is dropped as a whole and not cut, since a shortened name would
    // point to another file.
    QTest::newRow("a name too long") << QStringLiteral(R"({"filename": "%1"})").arg(QString(1025, QLatin1Char('n')))
                                     << "" << QSize(0, 0) << false;
    QTest::newRow("rules") << R"({"passwdRules": {"strong_password": {"mixed_case": true}}})" << "" << QSize(0, 0)
                           << true;
    QTest::newRow("rules of another type") << R"({"passwdRules": {"strong_password": [true]}})" << "" << QSize(0, 0)
                                           << false;
    QTest::newRow("rules not an object") << R"({"passwdRules": "strong"})" << "" << QSize(0, 0) << false;
    QTest::newRow("not an object") << "[1, 2]" << "" << QSize(0, 0) << false;
}

void tst_UserAccounts::replyReaders()
{
    QFETCH(QString, reply);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, mixedCase);
    Json::Value data;
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    // The start values differ from every expected result. A reader that left its outputs untouched
    // on a broken reply would therefore fail, where empty and 0 would have hidden it.
    QString readName = QStringLiteral("unset");
    int width = -1;
    int height = -1;
    ThumbnailHandle::ReadUploadReply(data, &readName, &width, &height);
    QCOMPARE(readName, name);
    QCOMPARE(QSize(width, height), size);
    const Json::Value rules = UserInfoForm::ReadPasswordRule(data);
    // Whatever the reply holds, the rules come back as an object, so that the form can look
    // members up in them without checking the type first.
    QVERIFY(rules.isObject());
    QCOMPARE(JsonIn(rules, "mixed_case", false), mixedCase);
}

// ---- Status editor -----------------------------------------------------------------------------

void tst_UserAccounts::statusEditor_data()
{
    // "status" is what the record holds and "readBack" is what the editor answers after loading
    // it; the two can differ, because the editor offers fewer states than a record can have.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expire");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QDate>("date");  // none: today, the day the editor is filled on
    QTest::addColumn<int>("readBack");
    // A null date. statusEditor() replaces it with the date the editor shows, because a day worked
    // out here could be over by the time the row runs.
    const QDate today;
    QTest::newRow("enabled") << 1 << "" << false << false << today << 1;
    QTest::newRow("disabled now, no date") << 2 << "" << true << false << today << 2;
    QTest::newRow("disabled from a date") << 3 << "2030/01/31" << true << true << QDate(2030, 1, 31) << 3;
    // The editor knows enabled, disabled now and disabled from a date. Status 4 is shown as the
    // last of these, so it reads back as 3.
    QTest::newRow("expires on a date") << 4 << "2027/06/30" << true << true << QDate(2027, 6, 30) << 3;
    // The text is not in the form yyyy/MM/dd. The editor then offers today's date, but keeps the
    // choice "from a date" and the status 3.
    QTest::newRow("a broken date") << 3 << "31.01.2030" << true << true << today << 3;
}

// Fills an editor from a record, checks each control and the values read back, then toggles the
// box and reverts. No server is asked: the record is made here.
void tst_UserAccounts::statusEditor()
{
    QFETCH(int, status);
    QFETCH(QString, expire);
    QFETCH(bool, disabled);
    QFETCH(bool, after);
    QFETCH(QDate, date);
    QFETCH(int, readBack);
    StatusEditor editor(nullptr);
    QVariantMap record{{QStringLiteral("status"), status}, {QStringLiteral("expiredDate"), expire}};
    // Taken before the editor is filled, to bound its date from below. If midnight falls in
    // between, the editor may show the new day; the check then accepts it through the second
    // comparison, which asks the clock again.
    const QDate before = ServerClock::Today();
    editor.FromData(UserData(record));
    if (!date.isValid()) {
        // The day may turn while the editor is filled.
        date = editor.GetDateField()->GetDate();
        QVERIFY2(date == before || date == ServerClock::Today(), qPrintable(date.toString(Qt::ISODate)));
    }
    // Makes the state just loaded the one that IsDirty() and Revert() compare with and return to.
    editor.CommitChange();
    QCOMPARE(editor.GetDisableBox()->isChecked(), disabled);
    QCOMPARE(editor.GetAfterButton()->isChecked(), after);
    QCOMPARE(editor.GetImmediatelyButton()->isChecked(), !after);
    QCOMPARE(editor.GetDateField()->GetDate(), date);
    QCOMPARE(editor.GetOptions()->isEnabled(), disabled);
    // The date field needs both: the box ticked and "after" chosen. One of them alone leaves it
    // off.
    QCOMPARE(editor.GetDateField()->isEnabled(), disabled && after);
    QCOMPARE(editor.UserStatus(), readBack);
    // The date answers also while its field is off.
    QCOMPARE(editor.ExpireDate(), date.toString(QStringLiteral("yyyy/MM/dd")));
    QVERIFY(!editor.IsDirty());

    if (!after) {
        // A date changed behind "Immediately" (or behind an unticked box) changes nothing.
        editor.GetDateField()->SetDate(date.addDays(3));
        QVERIFY(!editor.IsDirty());
    }
    editor.GetDisableBox()->setChecked(!disabled);
    QVERIFY(editor.IsDirty());
    QCOMPARE(editor.GetOptions()->isEnabled(), !disabled);
    // The box has just been flipped. A row that began disabled is now enabled and reads 1 whatever
    // the date says; the row that began enabled is now disabled, and choosing the date takes it to
    // 3.
    if (disabled) {
        QCOMPARE(editor.UserStatus(), 1);
    } else {
        editor.GetAfterButton()->setChecked(true);
        QVERIFY(editor.GetDateField()->isEnabled());
        QCOMPARE(editor.UserStatus(), 3);
    }
    editor.Revert();
    // The state returned to is the committed one as the editor reads it, so the row loaded with
    // status 4 comes back as 3.
    QCOMPARE(editor.UserStatus(), readBack);
    QVERIFY(!editor.IsDirty());
}

void tst_UserAccounts::statusEditorTodayIsTheServers()
{
    // Without an expiry date the date offered is the server's today, with the server's clock in
    // use and its date never the machine's.
    ServerApart apart(GlobalStore::GetTimeInfo());
    const QDate today = ServerClock::Today();
    // Checks the ground the test stands on: if the two dates were equal, the comparisons below
    // would also pass for an editor that used the machine's clock.
    QVERIFY(today != QDate::currentDate());
    StatusEditor editor(nullptr);
    editor.FromData(
        UserData(QVariantMap{{QStringLiteral("status"), 1}, {QStringLiteral("expiredDate"), QString()}}));
    QCOMPARE(editor.GetDateField()->GetDate(), today);
    QCOMPARE(editor.ExpireDate(), today.toString(QStringLiteral("yyyy/MM/dd")));
}

// ---- Photo selector ----------------------------------------------------------------------------

void tst_UserAccounts::drawnSizes_data()
{
    // The label is the drawn picture plus 2 pixels each way for the frame. 640 x 480 is scaled
    // into the box of 120 x 90 and gives 120 x 90, so the label is 122 x 92; 60 x 40 already fits,
    // stays as it is and gives 62 x 42.
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("label");
    QTest::newRow("640 x 480 scaled into the box") << QSize(640, 480) << 1.0 << QSize(122, 92);
    QTest::newRow("60 x 40 not enlarged") << QSize(60, 40) << 1.0 << QSize(62, 42);
    // The height decides: 180 is halved to 90, so the width goes from 90 to 45, and the frame
    // makes it 47 x 92.
    QTest::newRow("tall one fits the height") << QSize(90, 180) << 1.0 << QSize(47, 92);
    QTest::newRow("wide one fits the width") << QSize(600, 100) << 1.0 << QSize(122, 22);
    // At ratio 2 the 480 x 360 pixels are 240 x 180 logical ones, which are scaled to 120 x 90.
    // The row below has 100 x 60 pixels, or 50 x 30 logical ones; these fit and are not scaled.
    QTest::newRow("ratio 2: the box in logical pixels") << QSize(480, 360) << 2.0 << QSize(122, 92);
    QTest::newRow("ratio 2, small") << QSize(100, 60) << 2.0 << QSize(52, 32);
    QTest::newRow("the box exactly") << QSize(120, 90) << 1.0 << QSize(122, 92);
}

void tst_UserAccounts::drawnSizes()
{
    QFETCH(QSize, pixels);
    QFETCH(qreal, ratio);
    QFETCH(QSize, label);
    // Drawing needs no controller: the picture is handed to ShowPhoto() directly and nothing is
    // fetched.
    PhotoSelector selector(nullptr, QSize(120, 90), nullptr);
    QPixmap picture(pixels);
    picture.fill(Qt::red);
    picture.setDevicePixelRatio(ratio);
    selector.ShowPhoto(picture);
    QCOMPARE(selector.GetPhotoLabel()->size(), label);
    const QPixmap *drawn = selector.GetPhotoLabel()->pixmap();
    QVERIFY(drawn);
    // The pixmap holds device pixels, the label logical ones. At ratio 2 a label of 122 x 92 needs
    // a pixmap of 244 x 184; a smaller one would look blurred.
    QCOMPARE(drawn->size(), label * ratio);
    // The frame runs along the edge, the picture inside it.
    const QImage image = drawn->toImage();
    QVERIFY(image.pixelColor(0, 0) != QColor(Qt::red));
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::red));
    // A null picture leaves the label as it was.
    selector.ShowPhoto(QPixmap());
    QCOMPARE(selector.GetPhotoLabel()->size(), label);
}

// One selector goes through load, upload, replacement, revert, removal and commit. The steps build
// on each other: the simulator's list of cancelled photos grows from 0 to 1 to 2 and must then
// stay at 2, so a step put in between changes the numbers after it.
void tst_UserAccounts::photoSelector()
{
    QVERIFY(Open());
    // admin has the saved photo admin.png.
    PhotoSelector selector(Controller(), QSize(120, 90), nullptr);
    // The record is kept because the revert further down has to bring back exactly this photo
    // name.
    UserData admin = Controller()->GetUserById(1);
    QVERIFY(!admin.PhotoName().isEmpty());
    selector.FromData(admin);
    QVERIFY(selector.GetDeleteButton()->isEnabled());
    QVERIFY(!selector.IsDirty());
    QTRY_VERIFY_WITH_TIMEOUT(selector.GetPhotoLabel()->pixmap() && !selector.GetPhotoLabel()->pixmap()->isNull(),
                             kWaitMs);

    // An upload: one part "userPhoto" with the file's name and type, no JSON parameters.
    const QString first = WritePng(QStringLiteral("me.png"), 640, 480);
    QVERIFY(Upload(&selector, first));
    Json::Value uploads = Runtime()["uploads"];
    QCOMPARE(int(uploads.size()), 1);
    QCOMPARE(uploads[0]["parts"].size(), 1u);
    QCOMPARE(uploads[0]["parts"][0].asString(), std::string("userPhoto"));
    QCOMPARE(uploads[0]["filename"].asString(), std::string("me.png"));
    QCOMPARE(uploads[0]["content_type"].asString(), std::string("image/png"));
    const QString stored1 = QString::fromStdString(uploads[0]["stored"].asString());
    QCOMPARE(selector.PhotoName(), stored1);
    QCOMPARE(selector.PhotoSize(), QSize(640, 480));
    QVERIFY(selector.IsDirty());
    // Replacing a saved photo is not the same as removing it. Only a removal makes the editor ask
    // before it saves.
    QVERIFY(!selector.IsOriPhotoDelete());
    QTRY_COMPARE_WITH_TIMEOUT(selector.GetPhotoLabel()->size(), QSize(122, 92), kWaitMs);

    // A second upload cancels the first on the server.
    QVERIFY(Upload(&selector, WritePng(QStringLiteral("again.jpg"), 60, 40)));
    uploads = Runtime()["uploads"];
    // The type follows the extension, so a JPEG file named .jpg is sent as "image/jpg".
    QCOMPARE(uploads[1]["content_type"].asString(), std::string("image/jpg"));
    const QString stored2 = QString::fromStdString(uploads[1]["stored"].asString());
    QCOMPARE(selector.PhotoSize(), QSize(60, 40));
    // The cancelling is a request of its own that nobody waits for, so the record is polled. It
    // must name the first file, since the second one is in use now.
    QTRY_COMPARE_WITH_TIMEOUT(Runtime()["cancelled"].size(), 1u, kWaitMs);
    QCOMPARE(QString::fromStdString(Runtime()["cancelled"][0].asString()), stored1);

    // Revert: the second one is cancelled too, the saved photo is back.
    selector.Revert();
    QTRY_COMPARE_WITH_TIMEOUT(Runtime()["cancelled"].size(), 2u, kWaitMs);
    QCOMPARE(QString::fromStdString(Runtime()["cancelled"][1].asString()), stored2);
    QCOMPARE(selector.PhotoName(), admin.PhotoName());
    QVERIFY(!selector.IsDirty());

    // Removal of the saved photo: no request, the editing picture, the box size.
    selector.GetDeleteButton()->click();
    QVERIFY(selector.IsOriPhotoDelete());
    QVERIFY(selector.PhotoName().isEmpty());
    // With no photo the size reported is that of the box and not 0 x 0. The same width goes to the
    // server when an account is saved after a removal; editorPhotoQuestion() checks it.
    QCOMPARE(selector.PhotoSize(), QSize(120, 90));
    QVERIFY(!selector.GetDeleteButton()->isEnabled());
    QVERIFY(selector.IsDirty());
    QVERIFY(selector.IsDefault());

    // Commit keeps the choice; nothing more is cancelled.
    QVERIFY(Upload(&selector, WritePng(QStringLiteral("kept.png"), 64, 48)));
    // After the commit the photo belongs to the account and no longer to the selector. The
    // selector lets go of its handle, so that neither a revert nor its end can cancel a picture
    // that is in use.
    selector.CommitChange();
    QVERIFY(!selector.IsDirty());
    QVERIFY(!selector.HasNewHandle());
    // A wrongly sent cancel request would arrive late, so the count is compared only after
    // everything has been answered.
    QVERIFY(Settled());
    QCOMPARE(Runtime()["cancelled"].size(), 2u);

    // An account without a photo: removing leaves the selector clean.
    PhotoSelector bare(Controller(), QSize(120, 90), nullptr);
    bare.FromData(Controller()->GetUserById(3));
    QVERIFY(bare.IsDefault());
    QVERIFY(!bare.GetDeleteButton()->isEnabled());
    // The slot is called directly because the button is disabled and a click on it would do
    // nothing.
    bare.SlotDeleteSelection();
    QVERIFY(!bare.IsDirty());
}

// Covers the ways an upload comes to nothing: refused by the server, failed before sending, and
// dropped with its selector.
void tst_UserAccounts::photoFailures()
{
    QVERIFY(Open());
    // On the heap, since the last step deletes the selector midway to see what its end sends. The
    // pointer turns null with that deletion.
    QPointer<PhotoSelector> selector = new PhotoSelector(Controller(), QSize(120, 90), m_app);
    selector->FromData(Controller()->GetUserById(3));

    // A file that is no image: the server refuses it, the photo stays, the message shows.
    const QString text = m_home.filePath(QStringLiteral("notes.png"));
    {
        // The inner block closes the file, and so writes its content out, before the upload reads
        // it.
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("hello, not a picture");
    }
    QVERIFY(Upload(selector, text));
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Failed to upload the image. Please try again.")), kWaitMs);
    QVERIFY(selector->PhotoName().isEmpty());
    QVERIFY(!selector->IsDirty());
    QVERIFY(!selector->IsUploading());
    // The next failure shows the same text. With this box still open the check after it would find
    // the old one and prove nothing.
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        box->close();
    }

    // A file that cannot be opened fails at once, inside the upload call, and nothing is sent.
    const int before = int(Runtime()["uploads"].size());
    QSignalSpy mask(selector.data(), &PhotoSelector::SigShowUploadMask);
    selector->SlotUploadPhoto(m_home.filePath(QStringLiteral("missing.png")));
    // Compared without waiting: both signals, mask on and mask off, have to come before the slot
    // returns. A caller that raises a mask on the first must get the second even if no request was
    // made.
    QCOMPARE(mask.size(), 2);
    QVERIFY(!mask.last().first().toBool());
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("Failed to upload the image. Please try again.")), kWaitMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!selector->IsUploading());
    QCOMPARE(int(Runtime()["uploads"].size()), before);

    // A selector dropped with an uploaded photo cancels it.
    QVERIFY(Upload(selector, WritePng(QStringLiteral("dropped.png"), 30, 30)));
    // The unreadable file added nothing to the record, so the next upload stands at the index
    // equal to the count taken before it.
    const std::string stored = Runtime()["uploads"][before]["stored"].asString();
    delete selector.data();
    QTRY_COMPARE_WITH_TIMEOUT(Runtime()["cancelled"].size(), 1u, kWaitMs);
    QCOMPARE(Runtime()["cancelled"][0].asString(), stored);
}

// ---- Account form ------------------------------------------------------------------------------

void tst_UserAccounts::formPerType_data()
{
    // "type" is what the form is created with and "finalType" what it has become after loading.
    // The form itself turns an edit (1) into the reduced kind (2) when the account comes from a
    // directory.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("userId");  // 0: an empty record
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("statusShown");
    QTest::addColumn<int>("finalType");
    QTest::addColumn<QString>("rulesMethod");
    QTest::addColumn<QString>("passwordText");
    const QStringList full{"User name:", "Description:", "Password:", "Confirm password:", "Display language:",
                           "Photo:"};
    // Without the two password rows: a directory account has its password elsewhere, so for it no
    // rules are asked for either.
    const QStringList reduced{"User name:", "Description:", "Display language:", "Photo:"};
    QTest::newRow("add, empty record") << 0 << 0 << full << false << 0 << "CheckPwdrules" << QString();
    QTest::newRow("edit, local account") << 1 << 3 << full << true << 1 << "Detail"
                                         << QString(8, QChar(0x1f));
    QTest::newRow("edit, directory account") << 1 << 500 << reduced << false << 2 << "" << QString();
}

// Loads one record into a form and checks rows, requests and results. The three kinds part ways
// further down: the directory account returns first, then the local one, and what follows is for
// adding.
void tst_UserAccounts::formPerType()
{
    QFETCH(int, type);
    QFETCH(int, userId);
    QFETCH(QStringList, rows);
    QFETCH(bool, statusShown);
    QFETCH(int, finalType);
    QFETCH(QString, rulesMethod);
    QFETCH(QString, passwordText);
    QVERIFY(Open());
    // Opening the app can already have called these methods, so the form's own share is the
    // difference from here.
    const int detailBefore = CountCalls("BORV.Vantory.UserPrivilege", "Detail");
    const int rulesBefore = CountCalls("BORV.Vantory.UserPrivilege", "CheckPwdrules");
    UserInfoForm form(Controller(), USER_INFO_FORM_TYPE(type), nullptr);
    const UserData loaded = userId ? Controller()->GetUserById(userId) : UserData();
    form.FromData(loaded);
    QCOMPARE(form.RowLabels(), rows);
    QCOMPARE(!form.GetStatusEditor()->isHidden(), statusShown);
    QCOMPARE(int(form.FormType()), finalType);
    QTRY_COMPARE_WITH_TIMEOUT(form.GetPendingReqId(), 0, kWaitMs);
    QCOMPARE(CountCalls("BORV.Vantory.UserPrivilege", "Detail") - detailBefore, rulesMethod == "Detail" ? 1 : 0);
    QCOMPARE(CountCalls("BORV.Vantory.UserPrivilege", "CheckPwdrules") - rulesBefore,
             rulesMethod == "CheckPwdrules" ? 1 : 0);
    QVERIFY(!form.IsDirty());
    if (finalType == 2) {
        QCOMPARE(form.GetNameLabel()->text(), loaded.Name());
        QVERIFY(form.Validate());
        // Only language and photo count; the record keeps its name and description.
        form.GetLangBox()->SelectByLangCode(QStringLiteral("fre"), 0);
        // Loading left the form clean, so the language alone has to make it dirty.
        QVERIFY(form.IsDirty());
        const UserData data = form.Data();
        QCOMPARE(data.Name(), loaded.Name());
        QCOMPARE(data.Desc(), loaded.Desc());
        // The mode tells the receiver which members count: 0 for adding, 1 for editing a local
        // account, 2 for a directory account.
        QCOMPARE(data.EditMode(), 2);
        QCOMPARE(data.Lang(), QStringLiteral("fre"));
        return;
    }
    QCOMPARE(form.GetPasswordEdit()->text(), passwordText);
    if (type == 1) {
        // Untouched: valid, and the pair that means "unchanged".
        QVERIFY(form.Validate());
        UserData data = form.Data();
        // The password field holds eight filler characters and never the real password. Left
        // untouched, it gives the unequal pair "1" and "2". A new password cannot be mistaken for
        // it, because Validate() lets a new pair through only when both parts are equal.
        QCOMPARE(data.Password(), QStringLiteral("1"));
        QCOMPARE(data.PasswordConfirm(), QStringLiteral("2"));
        QCOMPARE(data.EditMode(), 1);
        QCOMPARE(data.Status(), loaded.Status());
        // Account 3 has no photo and none was chosen, so name and size stay empty. This differs
        // from a removed photo, which reports the size of the box.
        QVERIFY(data.PhotoName().isEmpty());
        QCOMPARE(data.PhotoSize(), QSize(0, 0));
        // A new password is an equal pair.
        form.GetPasswordEdit()->setText(QStringLiteral("NewPass99"));
        form.GetConfirmEdit()->setText(QStringLiteral("NewPass99"));
        QVERIFY(form.Validate());
        data = form.Data();
        QCOMPARE(data.Password(), QStringLiteral("NewPass99"));
        QCOMPARE(data.PasswordConfirm(), QStringLiteral("NewPass99"));
        return;
    }
    // Add: the name is required, the rules of the fixture apply.
    QVERIFY(!form.Validate());
    // Validate() does more than answer: it marks the field and puts the reason in its tooltip. The
    // steps below mend one field after another, so that each refusal has a single cause.
    QVERIFY(!form.GetNameEdit()->IsLegal());
    QCOMPARE(form.GetNameEdit()->toolTip(), QStringLiteral("No user name was entered."));
    form.GetNameEdit()->setText(QStringLiteral("newbie"));
    form.GetPasswordEdit()->setText(QStringLiteral("weak"));
    form.GetConfirmEdit()->setText(QStringLiteral("weak"));
    QVERIFY(!form.Validate());
    // Only the beginning is compared, since the broken rules are listed after it and depend on
    // what the simulator has set.
    QVERIFY(form.GetPasswordEdit()->toolTip().startsWith(QStringLiteral("Stronger password is required.")));
    form.GetPasswordEdit()->setText(QStringLiteral("Strong123"));
    form.GetConfirmEdit()->setText(QStringLiteral("Strong124"));
    QVERIFY(!form.Validate());
    QCOMPARE(form.GetConfirmEdit()->toolTip(), QStringLiteral("Failed to confirm password. Please enter it again."));
    form.GetConfirmEdit()->setText(QStringLiteral("Strong123"));
    QVERIFY(form.Validate());
    const UserData data = form.Data();
    QCOMPARE(data.Name(), QStringLiteral("newbie"));
    QCOMPARE(data.Password(), QStringLiteral("Strong123"));
    QCOMPARE(data.PasswordConfirm(), QStringLiteral("Strong123"));
    // A new account starts enabled and without an expiry date; the status editor is hidden when
    // adding.
    QCOMPARE(data.Status(), 1);
    QVERIFY(data.ExpireDate().isEmpty());
    QCOMPARE(data.EditMode(), 0);
}

// Goes on with one form for account 3 through the name check and through the ways a request for
// the rules can end. The order matters: the failure counted in the third step must still be the
// only one at the end.
void tst_UserAccounts::formNamesAndRules()
{
    QVERIFY(Open());
    // Without rules only the confirmation applies.
    Json::Value none;
    // Null instead of a set of rules; even the one-letter password below then has to pass.
    none["rules"] = Json::Value();
    QVERIFY(Control(none));
    UserInfoForm form(Controller(), USER_INFO_FORM_EDIT, nullptr);
    UserData viewer = Controller()->GetUserById(3);
    form.FromData(viewer);
    QTRY_COMPARE_WITH_TIMEOUT(form.GetPendingReqId(), 0, kWaitMs);
    form.GetPasswordEdit()->setText(QStringLiteral("a"));
    form.GetConfirmEdit()->setText(QStringLiteral("a"));
    QVERIFY(form.Validate());

    // Renaming to its own name in other case is accepted, to another local account's is not.
    form.GetNameEdit()->setText(QStringLiteral("VIEWER"));
    QVERIFY(form.Validate());
    const QStringList locals = Controller()->StorageUserNames();
    QVERIFY(!locals.isEmpty());
    // Picks a local account other than the one edited. If the list starts with "viewer", the
    // second name is taken, otherwise the first. It is typed in capitals, so a check that told
    // upper from lower case would wrongly accept it.
    const QString other = locals.first().compare(QStringLiteral("viewer"), Qt::CaseInsensitive) == 0
                              ? locals.value(1)
                              : locals.first();
    form.GetNameEdit()->setText(other.toUpper());
    QVERIFY(!form.Validate());
    QVERIFY(!form.GetNameEdit()->IsLegal());

    // A failed rule request says so.
    Json::Value fail;
    fail["fail"]["method"] = "Detail";
    fail["fail"]["code"] = 117;
    QVERIFY(Control(fail));
    QSignalSpy failure(&form, &UserInfoForm::SigWebFailure);
    form.FromData(viewer);
    QTRY_COMPARE_WITH_TIMEOUT(failure.size(), 1, kWaitMs);

    // Loading again aborts a pending request: one reply only for the last load.
    Json::Value delay;
    // The answer is held back for 300 ms, so that the first request is still open when the second
    // load starts. Without the delay there might be nothing left to abort.
    delay["delay"]["method"] = "Detail";
    delay["delay"]["ms"] = 300;
    QVERIFY(Control(delay));
    form.FromData(viewer);
    const int first = form.GetPendingReqId();
    // Id 0 stands for no request pending, so this makes sure that there is something to abort.
    QVERIFY(first > 0);
    form.FromData(viewer);
    QVERIFY(form.GetPendingReqId() != first);
    QTRY_COMPARE_WITH_TIMEOUT(form.GetPendingReqId(), 0, kWaitMs);
    // Still the one failure from the step before: an aborted request must not be reported as a
    // failed one.
    QCOMPARE(failure.size(), 1);
}

// ---- User editor -------------------------------------------------------------------------------

void tst_UserAccounts::editor_data()
{
    // "sent" and "closes" are separate because all combinations but one occur: nothing to save
    // closes without a request, a success sends and closes, and a refusal sends and stays open.
    QTest::addColumn<QString>("change");  // "", "lang", "password", "rename"
    QTest::addColumn<int>("failure");     // 0: none
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no change: closes without a request") << "" << 0 << false << true;
    QTest::newRow("language only") << "lang" << 0 << true << true;
    QTest::newRow("a new password") << "password" << 0 << true << true;
    QTest::newRow("a name in use: 419") << "rename" << 419 << true << false;
    QTest::newRow("another refusal") << "lang" << 117 << true << false;
}

// Edits account 3 once per row, presses Save and compares the editor, the recorded call and the
// simulator's stored passwords.
void tst_UserAccounts::editor()
{
    QFETCH(QString, change);
    QFETCH(int, failure);
    QFETCH(bool, sent);
    QFETCH(bool, closes);
    QVERIFY(Open());
    // The refusal is set before the editor opens but names "EditUser", so the loading of the
    // editor is not hit by it.
    if (failure) {
        Json::Value fail;
        fail["fail"]["method"] = "EditUser";
        fail["fail"]["code"] = failure;
        QVERIFY(Control(fail));
    }
    UserEditor *editor = OpenEditor(3);
    QVERIFY(editor);
    QCOMPARE(editor->GetHeader()->GetTitle(), QStringLiteral("Edit User Info - viewer"));
    UserInfoForm *form = editor->GetForm();
    QCOMPARE(form->GetPasswordEdit()->text(), QString(8, QChar(0x1f)));
    // The server stores the account's German as "deu": shown as German.
    QCOMPARE(form->GetLangBox()->CurrentLangCode(), QStringLiteral("ger"));
    if (change == "lang") {
        form->GetLangBox()->SelectByLangCode(QStringLiteral("fre"), 0);
    } else if (change == "password") {
        form->GetPasswordEdit()->setText(QStringLiteral("Better123"));
        form->GetConfirmEdit()->setText(QStringLiteral("Better123"));
    } else if (change == "rename") {
        form->GetNameEdit()->setText(QStringLiteral("viewer2"));
    }
    QPointer<UserEditor> alive(editor);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    // A successful save ends in the deletion of the editor, so only the guarded pointer may be
    // asked. After a refusal the editor lives on, and the end of the saving state shows that the
    // answer has come.
    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!editor->IsSaving(), kWaitMs);
    }
    const QList<Json::Value> calls = Calls("EditUser");
    QCOMPARE(calls.size(), sent ? 1 : 0);
    if (!sent) {
        return;
    }
    const Json::Value params = calls.first()["params"];
    // The account is named by its stored name, also in the "rename" row, where the field already
    // holds "viewer2". Otherwise the server could not find the account to rename.
    QCOMPARE(params["userName"].asString(), std::string("viewer"));
    QCOMPARE(params["oriDisplayLang"].asString(), std::string("deu"));
    QVERIFY(params["editInfo"].asBool());
    // An account left enabled ("Disable this account" unticked) carries no expiry date.
    QCOMPARE(params["status"].asInt(), 1);
    QCOMPARE(params["expiredDate"].asString(), std::string());
    // The passwords travel only encrypted.
    Json::Value encrypted = calls.first()["encrypted"];
    // The encrypted part holds the password and its confirmation, and nothing may appear among the
    // values sent in clear. This holds for every row, also when the password was not touched.
    QCOMPARE(encrypted.size(), 2u);
    QCOMPARE(calls.first()["clear"].size(), 0u);
    const Json::Value passwords = Runtime()["passwords"];
    if (change == "lang") {
        QCOMPARE(params["displayLang"].asString(), std::string("fre"));
        if (!failure) {
            // The controller learns the new language when the lists are loaded again after the
            // save, which takes a moment longer than the editor's closing.
            QTRY_COMPARE_WITH_TIMEOUT(Controller()->GetUserById(3).Lang(), QStringLiteral("fre"), kWaitMs);
            // "1"/"2": left as it was.
            QVERIFY(!passwords.isMember("viewer"));
        }
    } else {
        // Not chosen by the user: the language goes back as it was stored.
        QCOMPARE(params["displayLang"].asString(), std::string("deu"));
    }
    if (change == "password") {
        QCOMPARE(passwords["viewer"].asString(), std::string("Better123"));
    }
    // 419 is a name already in use. It can be mended in the form, so it is shown at the field and
    // not in a message box; the text typed stays there to be corrected.
    if (failure == 419) {
        QCOMPARE(StatusOf(editor->GetBottomBar()), kInvalid);
        QVERIFY(Windows<BorvMsgWidget>().isEmpty());
        QCOMPARE(form->GetNameEdit()->text(), QStringLiteral("viewer2"));
        // The name another account has is focused with the reason beside it.
        QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(form->GetNameEdit()));
        QCOMPARE(RefusalShown(editor), QStringLiteral("User name: ") +
                                           StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(form->GetNameEdit()));
    } else if (failure) {
        QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
        // A refused save must not count as saved: the change is still there, still dirty, and can
        // be sent again.
        QVERIFY(form->IsDirty());
    }
    if (!closes) {
        QVERIFY(alive);
        // The mask raised for the saving has to go after a refusal too, or the editor could not be
        // used any more.
        QVERIFY(!editor->IsMasking());
    }
}

// Saving account 1 with its photo removed asks first. The test answers No and then Yes on the same
// editor, which also shows that No leaves the removal in place for the next try.
void tst_UserAccounts::editorPhotoQuestion()
{
    QVERIFY(Open());
    UserEditor *editor = OpenEditor(1);
    QVERIFY(editor);
    editor->GetForm()->GetPhotoSelector()->GetDeleteButton()->click();
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    const QString question = QStringLiteral("The user's photo will be deleted. Do you want to continue?");
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(question), kWaitMs);
    BoxWith(question)->GetButton(MSG_BTN_NO)->click();
    // Waits first, so that a request sent in spite of the No would be in the record.
    QVERIFY(Settled());
    QVERIFY(Calls("EditUser").isEmpty());
    QVERIFY(!editor->IsMasking());
    QPointer<UserEditor> alive(editor);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(question), kWaitMs);
    BoxWith(question)->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
    QCOMPARE(Calls("EditUser").size(), 1);
    const Json::Value params = Calls("EditUser").first()["params"];
    QCOMPARE(params["photoName"].asString(), std::string());
    // The name is empty but the width is that of the selector's box, as PhotoSelector reports it
    // after a removal.
    QCOMPARE(params["photoWidth"].asInt(), 120);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Controller()->GetUserById(1).PhotoName().isEmpty(), kWaitMs);
}

// Follows an uploaded photo to both ends: given up with the editor, it must be cancelled on the
// server; saved with the account, it must be kept. The second half uses the same account, so its
// numbers go on from the first.
void tst_UserAccounts::editorUploadKeptOrCancelled()
{
    QVERIFY(Open());
    // Closing with an upload asks; Yes closes and cancels the photo on the server.
    UserEditor *editor = OpenEditor(3);
    QVERIFY(editor);
    PhotoSelector *photo = editor->GetForm()->GetPhotoSelector();
    // The upload is started by hand and not through Upload(), because the mask and the status text
    // have to be seen while it is still running.
    QSignalSpy masked(photo, &PhotoSelector::SigShowUploadMask);
    photo->SlotUploadPhoto(WritePng(QStringLiteral("face.png"), 200, 100));
    QVERIFY(editor->IsMasking());
    QCOMPARE(StatusOf(editor->GetBottomBar()), QStringLiteral("Uploading..."));
    QTRY_COMPARE_WITH_TIMEOUT(masked.size(), 2, kWaitMs);
    QVERIFY(!editor->IsMasking());
    const std::string first = Runtime()["uploads"][0]["stored"].asString();
    QPointer<UserEditor> alive(editor);
    editor->SlotClose();
    const QString leave = QStringLiteral("Changes are not saved. Are you sure you want to leave?");
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(leave), kWaitMs);
    BoxWith(leave)->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Runtime()["cancelled"].size(), 1u, kWaitMs);
    // Closing the editor gives up the photo, and the server must be told which one, or the file
    // would stay there unused.
    QCOMPARE(Runtime()["cancelled"][0].asString(), first);

    // Saved: the account takes the photo and nothing is cancelled when the editor goes.
    editor = OpenEditor(3);
    QVERIFY(editor);
    QVERIFY(Upload(editor->GetForm()->GetPhotoSelector(), WritePng(QStringLiteral("face2.png"), 200, 100)));
    const std::string second = Runtime()["uploads"][1]["stored"].asString();
    // The pointer turned null with the first editor, so it can watch the second one now.
    alive = editor;
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
    const Json::Value params = Calls("EditUser").last()["params"];
    QCOMPARE(params["photoName"].asString(), second);
    QCOMPARE(params["photoWidth"].asInt(), 200);
    QCOMPARE(params["photoHeight"].asInt(), 100);
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Controller()->GetUserById(3).PhotoName() == QString::fromStdString(second),
                             kWaitMs);
    // The editor is gone at this point. Settling first makes sure that a cancel sent by its end
    // would be counted; the list must still hold just the photo from the first half.
    QVERIFY(Settled());
    QCOMPARE(Runtime()["cancelled"].size(), 1u);
    QCOMPARE(Runtime()["kept"][0].asString(), second);
}

// ---- Add wizard --------------------------------------------------------------------------------

void tst_UserAccounts::wizard_data()
{
    // The rows cross the two routes with the refusals. Code 419 does not say which name is taken,
    // so the wizard has to work it out, and the rows with 419 differ in what it should conclude.
    QTest::addColumn<bool>("newProfile");
    QTest::addColumn<int>("failure");
    // Another account takes the name once page 0 is passed, and the lists learn it.
    QTest::addColumn<bool>("takenMeanwhile");
    QTest::newRow("an existing profile") << false << 0 << false;
    QTest::newRow("a new profile") << true << 0 << false;
    QTest::newRow("refused: stays on the last page") << false << 117 << false;
    QTest::newRow("the new profile's name taken meanwhile") << true << 419 << false;
    QTest::newRow("the account's name taken meanwhile") << false << 419 << false;
    // The failure is 0 because no refusal is set up: the name is really taken on the server, which
    // then refuses by itself.
    QTest::newRow("the account's name taken, with a new profile") << true << 0 << true;
}

// Goes through the whole wizard: the account page with a photo, the choice of a profile, the route
// that follows from it, and Finish. Then it checks the single "CreateUser" call and where the
// wizard stands afterwards.
void tst_UserAccounts::wizard()
{
    QFETCH(bool, newProfile);
    QFETCH(int, failure);
    QFETCH(bool, takenMeanwhile);
    // The first account the simulator generates on request.
    const QString name = takenMeanwhile ? QStringLiteral("user00001") : QStringLiteral("newcomer");
    QVERIFY(Open());
    if (failure) {
        Json::Value fail;
        fail["fail"]["method"] = "CreateUser";
        fail["fail"]["code"] = failure;
        QVERIFY(Control(fail));
    }
    UserAddWizard *wizard = OpenWizard();
    QVERIFY(wizard);
    QCOMPARE(wizard->GetHeader()->GetTitle(), QStringLiteral("Add User Wizard"));
    auto *info = qobject_cast<UserInfoPage *>(wizard->GetPage(UserAddWizard::PAGE_USER_INFO));
    UserInfoForm *form = info->GetForm();
    form->GetNameEdit()->setText(name);
    form->GetDescEdit()->setText(QStringLiteral("Front desk"));
    form->GetPasswordEdit()->setText(QStringLiteral("Welcome123"));
    form->GetConfirmEdit()->setText(QStringLiteral("Welcome123"));
    // A photo uploaded here masks the wizard meanwhile; the account takes it.
    QSignalSpy masked(form, &UserInfoForm::SigShowUploadMask);
    form->GetPhotoSelector()->SlotUploadPhoto(WritePng(QStringLiteral("new.png"), 50, 40));
    // While the photo is on its way the wizard is masked, so Next cannot be pressed before the
    // photo's name is known.
    QVERIFY(wizard->IsMasking());
    QTRY_COMPARE_WITH_TIMEOUT(masked.size(), 2, kWaitMs);
    QVERIFY(!wizard->IsMasking());
    const std::string stored = Runtime()["uploads"][0]["stored"].asString();

    QList<int> route;
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetPage(UserAddWizard::PAGE_PROFILE_SELECT), kWaitMs);
    auto *select = qobject_cast<UserProfileSelectPage *>(wizard->CurrentPage());
    QVERIFY(select);
    if (newProfile) {
        select->GetNewButton()->setChecked(true);
    }
    // The number of pages depends on the route and on the sections, so the loop runs until the
    // wizard calls its page the last. Each round has to leave the page it began on; the guard of
    // 20 ends the loop if the last page is never reached.
    for (int guard = 0; guard < 20 && !wizard->IsLastPage(wizard->CurrentPage()); ++guard) {
        BorvWizardPage *from = wizard->CurrentPage();
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() != from, kWaitMs);
    }
    // The ids of the pages visited. Both routes begin with 0 and 1; an existing profile leads to
    // 2, a new one to 3 and then to one page for each section.
    route = wizard->GetHistory();
    const int sections = int(Privilege::GetSectionList().size());
    if (newProfile) {
        QCOMPARE(route.mid(0, 3), (QList<int>{0, 1, 3}));
        // The section pages have consecutive ids, so the last one is the first plus the number of
        // sections less 1.
        QCOMPARE(wizard->CurrentPage(), wizard->GetPage(UserAddWizard::PAGE_FIRST_SECTION + sections - 1));
    } else {
        QCOMPARE(route, (QList<int>{0, 1, 2}));
    }
    if (takenMeanwhile) {
        Json::Value generate;
        generate["generate"] = 1;
        QVERIFY(Control(generate));
        // Creating the account on the server is not enough: the client must load the lists again,
        // since it decides by its own list which of the two names was refused.
        Controller()->Load();
        QTRY_VERIFY_WITH_TIMEOUT(Idle() && Controller()->IsUserNameExisted(name), kWaitMs);
        // Sets only what is expected from here on. No refusal was asked of the simulator.
        failure = 419;
    }
    QPointer<UserAddWizard> alive(wizard);
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("CreateUser").size(), 1, kWaitMs);
    const Json::Value call = Calls("CreateUser").first();
    const Json::Value params = call["params"];
    QCOMPARE(params["userName"].asString(), name.toStdString());
    QCOMPARE(params["userDesc"].asString(), std::string("Front desk"));
    QCOMPARE(params["editPrivContent"].asBool(), false);
    QCOMPARE(params["photoName"].asString(), stored);
    // A profile that does not exist yet has the id -1. Otherwise it is the one the page proposes
    // by itself, here the id 2, since the test leaves that choice as it is.
    QCOMPARE(params["privProfileId"].asInt(), newProfile ? -1 : 2);
    QCOMPARE(call["clear"].size(), 0u);
    if (failure == 419) {
        // Back on the page of the name refused (the new profile's, unless the account's is
        // known to be taken or no profile was made), the reason beside it, no box.
        auto *created = qobject_cast<CreateProfilePage *>(wizard->GetPage(UserAddWizard::PAGE_CREATE_PROFILE));
        const bool profileName = newProfile && !takenMeanwhile;
        // On the route with an existing profile the page for a new one may never have been
        // created, so null is accepted unless that page is the one to go back to.
        QVERIFY(created || !profileName);
        BorvWizardPage *page = profileName ? static_cast<BorvWizardPage *>(created) : info;
        QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), page, kWaitMs);
        QVERIFY(alive && !wizard->IsMasking());
        QVERIFY(Windows<BorvMsgWidget>().isEmpty());
        QCOMPARE(ShownReasonField(wizard),
                 static_cast<QWidget *>(profileName ? created->GetNameEdit() : form->GetNameEdit()));
        QCOMPARE(ShownReason(wizard), StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
        QCOMPARE(StatusOf(wizard->GetBottomBar()), GeneralRefusal());
        return;
    }
    if (failure) {
        // Any other refusal belongs to no field: a box shows it, and the wizard stays where Finish
        // can be pressed again.
        QTRY_VERIFY_WITH_TIMEOUT(!Windows<BorvMsgWidget>().isEmpty(), kWaitMs);
        QVERIFY(alive);
        QVERIFY(!wizard->IsMasking());
        QVERIFY(wizard->IsLastPage(wizard->CurrentPage()));
        return;
    }
    // A closed wizard can be hidden for a moment before it is deleted; either state means that it
    // has finished.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull() || !alive->isVisible(), kWaitMs);
    QCOMPARE(Runtime()["passwords"]["newcomer"].asString(), std::string("Welcome123"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Controller()->IsUserNameExisted(QStringLiteral("newcomer")), kWaitMs);
    // The form was committed before closing: the new account's photo is not cancelled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Settled());
    QCOMPARE(Runtime()["cancelled"].size(), 0u);
    QCOMPARE(Runtime()["kept"][0].asString(), stored);
}

// Next is refused on the account page, then the wizard goes forward, back and forward again, and
// is refused on the profile page. The account page must keep what was typed all along.
void tst_UserAccounts::wizardBackAndRefusal()
{
    QVERIFY(Open());
    const int rulesBefore = CountCalls("BORV.Vantory.UserPrivilege", "CheckPwdrules");
    UserAddWizard *wizard = OpenWizard();
    QVERIFY(wizard);
    QCOMPARE(CountCalls("BORV.Vantory.UserPrivilege", "CheckPwdrules") - rulesBefore, 1);
    auto *info = qobject_cast<UserInfoPage *>(wizard->GetPage(UserAddWizard::PAGE_USER_INFO));
    UserInfoForm *form = info->GetForm();
    // Next with an empty name: the warning naming the field, which takes the focus; no move.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    // Nothing is supposed to happen, so there is no change to wait for. Settling gives a wrong
    // move the time to show.
    QVERIFY(Settled());
    QCOMPARE(wizard->CurrentPage(), info);
    QCOMPARE(StatusOf(wizard->GetBottomBar()), GeneralRefusal());
    QCOMPARE(RefusalShown(wizard), QStringLiteral("User name: No user name was entered."));
    QCOMPARE(form->GetNameEdit()->window()->focusWidget(), static_cast<QWidget *>(form->GetNameEdit()));
    QCOMPARE(form->GetNameEdit()->toolTip(), QStringLiteral("No user name was entered."));

    form->GetNameEdit()->setText(QStringLiteral("later"));
    form->GetPasswordEdit()->setText(QStringLiteral("Sunny1234"));
    form->GetConfirmEdit()->setText(QStringLiteral("Sunny1234"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetPage(UserAddWizard::PAGE_PROFILE_SELECT), kWaitMs);
    wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
    QTRY_COMPARE_WITH_TIMEOUT(wizard->CurrentPage(), static_cast<BorvWizardPage *>(info), kWaitMs);
    // The password is kept as well, so the page is not loaded afresh on the way back; a new load
    // would empty the fields.
    QCOMPARE(form->GetNameEdit()->text(), QStringLiteral("later"));
    QCOMPARE(form->GetPasswordEdit()->text(), QStringLiteral("Sunny1234"));
    QVERIFY(Settled());
    // Still 1, the request made on opening: coming back to the page does not ask for the rules
    // again.
    QCOMPARE(CountCalls("BORV.Vantory.UserPrivilege", "CheckPwdrules") - rulesBefore, 1);

    // The profile page refuses Next with nothing chosen.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QTRY_VERIFY_WITH_TIMEOUT(wizard->CurrentPage() == wizard->GetPage(UserAddWizard::PAGE_PROFILE_SELECT), kWaitMs);
    auto *select = qobject_cast<UserProfileSelectPage *>(wizard->CurrentPage());
    // Leaves the box with no choice at all, which a user would not get by picking from the list.
    select->GetProfileBox()->setCurrentIndex(-1);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QVERIFY(Settled());
    QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(select));
    QCOMPARE(StatusOf(wizard->GetBottomBar()), kInvalid);
}

// Next on the user page with a password the rules refuse: the general status text, and beside
// the password field the rules it breaks, the user's name among them.
void tst_UserAccounts::wizardPasswordRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("shown");
    // The message is put together from parts: this opening, the broken rules separated by commas,
    // and a full stop at the end.
    const QString stronger = StrTable::LoadStr(StrTable::password_rule_stronger_required) + QLatin1Char(' ');
    // "xSunny12" has upper and lower case and exactly 8 characters, so those two rules pass. It
    // contains "sunny" when case is ignored, which leaves one rule to be named.
    QTest::newRow("holds the user's name")
        << "sunny"
        << "xSunny12"
        << "xSunny12"
        << "Password: " + stronger + StrTable::LoadStr(StrTable::password_rule_exclude_user) + QLatin1Char('.');
    // "sunny1" breaks three rules at once: no capital, the user's name inside, and 6 characters
    // where 8 are needed. They are listed in a fixed order, with the required length after the
    // last.
    QTest::newRow("holds it in other case, too short")
        << "Sunny"
        << "sunny1"
        << "sunny1"
        << "Password: " + stronger + StrTable::LoadStr(StrTable::password_rule_mixed_case) + QStringLiteral(", ") +
               StrTable::LoadStr(StrTable::password_rule_exclude_user) + QStringLiteral(", ") +
               StrTable::LoadStr(StrTable::password_rule_min_length) + QStringLiteral(" 8.");
    // "Moon1234" meets every rule set in the test, so the refusal is about the confirmation and
    // appears at that field.
    QTest::newRow("confirmed otherwise") << "sunny"
                                         << "Moon1234"
                                         << "Moon1235"
                                         << StrTable::LoadStr(StrTable::options_account_confirm_password) +
                                                QStringLiteral(": ") +
                                                StrTable::LoadStr(StrTable::vtype_password_confirm_failed);
}

void tst_UserAccounts::wizardPasswordRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, shown);
    QVERIFY(Open());
    Json::Value rules;
    rules["rules"]["mixed_case"] = true;
    rules["rules"]["exclude_username"] = true;
    rules["rules"]["min_length_enable"] = true;
    rules["rules"]["min_length"] = 8;
    // The rules have to be in place before the wizard opens, because its form asks for them once,
    // on loading.
    QVERIFY(Control(rules));
    UserAddWizard *wizard = OpenWizard();
    QVERIFY(wizard);
    auto *info = qobject_cast<UserInfoPage *>(wizard->GetPage(UserAddWizard::PAGE_USER_INFO));
    UserInfoForm *form = info->GetForm();
    form->GetNameEdit()->setText(name);
    form->GetPasswordEdit()->setText(password);
    form->GetConfirmEdit()->setText(confirm);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QVERIFY(Settled());
    QCOMPARE(wizard->CurrentPage(), info);
    QCOMPARE(StatusOf(wizard->GetBottomBar()), GeneralRefusal());
    QCOMPARE(RefusalShown(wizard), shown);
}

// ---- Profile selection pages -------------------------------------------------------------------

void tst_UserAccounts::selectionPages_data()
{
    // The same checks run for the user and the group wizard. What differs is what the box offers
    // first and what is chosen at the start.
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("firstItem");
    QTest::addColumn<QString>("selected");
    QTest::newRow("users: the built-in spectator") << false << "All-Object Manager (Manager)"
                                                   << "All-Object Spectator (Spectator)";
    QTest::newRow("groups: None, then a separator") << true << "None" << "None";
}

// Tests the profile page without running a wizard: the page is created by its id, and
// InitializePage() and ValidatePage() are called by hand in the order the wizard would use.
void tst_UserAccounts::selectionPages()
{
    QFETCH(bool, group);
    QFETCH(QString, firstItem);
    QFETCH(QString, selected);
    QVERIFY(Open());
    BorvWizard *wizard = nullptr;
    const int selectId = 1;
    if (group) {
        auto *groupWizard = new GroupAddWizard(Controller());
        groupWizard->CreatePage(selectId);
        wizard = groupWizard;
    } else {
        auto *userWizard = new UserAddWizard(Controller());
        userWizard->CreatePage(selectId);
        wizard = userWizard;
    }
    auto *page = qobject_cast<BaseProfileSelectPage *>(wizard->GetPage(selectId));
    QVERIFY(page);
    page->InitializePage();
    BorvComboBox *box = page->GetProfileBox();
    QCOMPARE(box->itemText(0), firstItem);
    if (group) {
        QVERIFY(box->IsSeparator(1));
    }
    QCOMPARE(box->currentText(), selected);
    QVERIFY(page->GetExistingButton()->isChecked());
    QCOMPARE(page->NextId(), 2);
    QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
    // The box shows a name with its type in brackets, while the record handed on holds the name
    // alone. "All-Object Spectator (Spectator)" is cut at " (" to "All-Object Spectator"; "None"
    // has no bracket and stays whole.
    QCOMPARE(ProfileData(wizard->Field(QStringLiteral("profile"))).Name(), selected.section(QLatin1String(" ("), 0, 0));

    // Another existing profile: kept on a return.
    const int other = box->findText(QStringLiteral("Night Watch (Spectator)"));
    QVERIFY(other >= 0);
    box->setCurrentIndex(other);
    QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
    // A second call stands for coming back to the page. It must not put the proposal of the first
    // visit over the user's choice.
    page->InitializePage();
    QCOMPARE(box->currentIndex(), other);

    // A new profile: on a return the second choice is on and the box off.
    page->GetNewButton()->setChecked(true);
    QVERIFY(!box->isEnabled());
    QCOMPARE(page->NextId(), 3);
    QCOMPARE(page->ValidatePage(), VALIDATE_PASS);
    // The page hands on a record with the id -1, the mark of a profile still to be created. The
    // later pages fill it in.
    QCOMPARE(ProfileData(wizard->Field(QStringLiteral("profile"))).Id(), -1);
    page->InitializePage();
    QVERIFY(page->GetNewButton()->isChecked());
    QVERIFY(!box->isEnabled());

    // Nothing selected: refused rather than handing on an empty record, at the box with its
    // reason (the wizard reveals the page's first invalid field).
    page->GetExistingButton()->setChecked(true);
    box->setCurrentIndex(-1);
    QCOMPARE(page->ValidatePage(), VALIDATE_INVALID);
    QCOMPARE(BorvInvalidField::FirstField(page), static_cast<QWidget *>(box));
    QVERIFY(!BorvInvalidField::ReasonOf(box).isEmpty());
    // A profile chosen again lifts the refusal.
    box->setCurrentIndex(other);
    QVERIFY(!BorvInvalidField::FirstField(page));
    // The wizard was never shown, so no closing would delete it; the test has to.
    delete wizard;
}

// ---- Profile selectors -------------------------------------------------------------------------

void tst_UserAccounts::userSelector_data()
{
    // The type can be changed only in a custom profile that is chosen. It is locked for a built-in
    // one, and also when nothing is chosen because the accounts differ.
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("shown");  // empty: nothing chosen
    QTest::addColumn<bool>("typeEnabled");
    // viewer (3) and no-instant-playback (6) hold the built-in spectator; operator (2) Operators.
    QTest::newRow("one shared built-in profile") << QList<int>{3, 6} << "All-Object Spectator (Spectator)" << false;
    QTest::newRow("one shared custom profile") << QList<int>{2} << "Operators (Spectator)" << true;
    QTest::newRow("different profiles: nothing chosen") << QList<int>{1, 2} << "" << false;
}

// Opens the selector for one or two accounts, saves without a change, then assigns another profile
// and saves again.
void tst_UserAccounts::userSelector()
{
    QFETCH(QList<int>, ids);
    QFETCH(QString, shown);
    QFETCH(bool, typeEnabled);
    QVERIFY(Open());
    UserProfileSelector *selector = OpenUserSelector(ids);
    QVERIFY(selector);
    QVERIFY(selector->GetHeader()->GetTitle().startsWith(QStringLiteral("Edit Privilege - ")));
    BorvComboBox *box = selector->GetProfileBox();
    // Index -1 means no choice. It is turned into an empty text, so that one column of the data
    // can stand for both cases.
    QCOMPARE(box->currentIndex() < 0 ? QString() : box->currentText(), shown);
    QCOMPARE(selector->GetTypeBox()->isEnabled(), typeEnabled);
    BorvBottomBar *bar = selector->GetTabs()->GetBottomBar();
    bar->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(Settled());
    // Neither case may send anything, but the reasons differ: without a choice the save is
    // refused, with an unchanged one there is nothing to do.
    QVERIFY(Calls("EditPrivilege").isEmpty());
    QCOMPARE(StatusOf(bar), shown.isEmpty() ? kInvalid : QStringLiteral("No settings were changed."));
    if (shown.isEmpty()) {
        // Refused at the profile box, focused, with its reason beside it.
        QCOMPARE(ShownReasonField(selector), static_cast<QWidget *>(box));
        QVERIFY2(RefusalNamed(selector, QStringLiteral("Privilege profile")), qPrintable(RefusalShown(selector)));
        QCOMPARE(selector->focusWidget(), static_cast<QWidget *>(box));
    }

    // Choosing another profile: dirty window, clean content: an assignment only.
    const int target = box->findText(QStringLiteral("Site Managers (Manager)"));
    QVERIFY(target >= 0);
    box->setCurrentIndex(target);
    QVERIFY(selector->IsDirty());
    // Choosing a profile and changing its content are told apart. Only changed content is written
    // back, which would affect everyone who holds the profile.
    QVERIFY(!selector->IsProfileEdited());
    QVERIFY(selector->GetTypeBox()->isEnabled());
    bar->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("EditPrivilege").size(), 1, kWaitMs);
    const Json::Value params = Calls("EditPrivilege").first()["params"];
    // One call covers all the accounts: the ids are joined with commas in the order of the data
    // row, as in "3,6".
    QStringList sent;
    for (int id : ids) {
        sent << QString::number(id);
    }
    QCOMPARE(QString::fromStdString(params["id"].asString()), sent.join(QLatin1Char(',')));
    QCOMPARE(params["isGroup"].asBool(), false);
    QCOMPARE(params["editPrivContent"].asBool(), false);
    QCOMPARE(params["privProfileId"].asInt(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(!selector->IsSaving() && !selector->IsMasking(), kWaitMs);
    QCOMPARE(StatusOf(bar), QStringLiteral("Setting applied."));
    QVERIFY(!selector->IsDirty());
    // The save shows in the lists only after they are loaded again.
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Controller()->GetUserById(ids.first()).ProfileId() == 4, kWaitMs);
    // Clean after the save: closing asks nothing.
    QPointer<UserProfileSelector> alive(selector);
    selector->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), kWaitMs);
}

// A description that is too long must be refused on Save even though the field never lost the
// focus, so the check cannot depend on the end of editing.
void tst_UserAccounts::selectorRefusesTypedDescription()
{
    QVERIFY(Open());
    UserProfileSelector *selector = OpenUserSelector({2});
    QVERIFY(selector);
    BorvBottomBar *bar = selector->GetTabs()->GetBottomBar();
    // Typed with the focus still in the field (the Save button takes none): one over the limit.
    BorvLineEdit *desc = selector->GetDescEdit();
    // The shortest text that is too long: one character beyond the limit.
    desc->setText(QString(PrivilegeProfileSelector::kDescMaxLength + 1, QLatin1Char('d')));
    bar->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(Settled());
    QVERIFY(Calls("EditPrivilege").isEmpty());
    QCOMPARE(StatusOf(bar), kInvalid);
    QCOMPARE(ShownReasonField(selector), static_cast<QWidget *>(desc));
    QVERIFY2(RefusalNamed(selector, QStringLiteral("Description")), qPrintable(RefusalShown(selector)));
    QCOMPARE(selector->focusWidget(), static_cast<QWidget *>(desc));
}

// Saves the same change again and again on one selector, each time getting one question further:
// No at the first, No at the second, a failed check, and Yes to both. The description stays edited
// throughout, so every Save begins with the first question.
void tst_UserAccounts::selectorQuestions()
{
    QVERIFY(Open());
    // operator (2) holds Operators (3), which corp\alice also holds: editing it asks first.
    UserProfileSelector *selector = OpenUserSelector({2});
    QVERIFY(selector);
    BorvBottomBar *bar = selector->GetTabs()->GetBottomBar();
    selector->GetDescEdit()->setText(QStringLiteral("Changed here"));
    QVERIFY(selector->IsProfileEdited());
    bar->GetButton(BOTTOM_BTN_SAVE)->click();
    const QString shared = QStringLiteral("Editing this privilege profile might affect other users.");
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(shared), kWaitMs);
    BoxWith(shared)->GetButton(MSG_BTN_NO)->click();
    QVERIFY(Settled());
    QVERIFY(Calls("EditPrivilege").isEmpty());
    // The first question comes before the conflict check: after a No the server is not even asked.
    QCOMPARE(CountCalls("BORV.Vantory.DualAuth", "CheckProfile"), 0);

    // Yes goes on to the conflict check; the profile is a rule's: asked, No sends nothing.
    Json::Value conflict;
    // 3 is the id of Operators, the profile being edited, so the check is bound to find it.
    conflict["conflict"].append(3);
    QVERIFY(Control(conflict));
    bar->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(shared), kWaitMs);
    BoxWith(shared)->GetButton(MSG_BTN_YES)->click();
    const QString rule = QStringLiteral("has already been set as the dual authorization privilege profile");
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(rule), kWaitMs);
    QVERIFY(BoxWith(rule)->GetMsgLabel()->text().contains(QStringLiteral("<b>Operators</b>")));
    // The window was masked for the check. It has to be free again while the question is open, as
    // the answer may be No.
    QVERIFY(!selector->IsMasking());
    BoxWith(rule)->GetButton(MSG_BTN_NO)->click();
    QVERIFY(Settled());
    QVERIFY(Calls("EditPrivilege").isEmpty());

    // A failed check sends nothing and leaves the window unmasked.
    Json::Value fail;
    fail["fail"]["method"] = "CheckProfile";
    fail["fail"]["code"] = 117;
    QVERIFY(Control(fail));
    bar->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(shared), kWaitMs);
    BoxWith(shared)->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(QStringLiteral("The operation failed.")), kWaitMs);
    QVERIFY(!selector->IsMasking());
    QVERIFY(Calls("EditPrivilege").isEmpty());
    for (BorvMsgWidget *box : Windows<BorvMsgWidget>()) {
        box->close();
    }

    // Yes twice: the profile is rewritten with the assignment.
    bar->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(shared), kWaitMs);
    BoxWith(shared)->GetButton(MSG_BTN_YES)->click();
    // The rule question appears again, so the refusal set above hit one check, while the conflict
    // is still in force.
    QTRY_VERIFY_WITH_TIMEOUT(BoxWith(rule), kWaitMs);
    BoxWith(rule)->GetButton(MSG_BTN_YES)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("EditPrivilege").size(), 1, kWaitMs);
    const Json::Value params = Calls("EditPrivilege").first()["params"];
    // True this time, because the content was edited; with a mere assignment it is false, as in
    // userSelector().
    QCOMPARE(params["editPrivContent"].asBool(), true);
    QCOMPARE(params["desc"].asString(), std::string("Changed here"));
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Controller()->GetProfileById(3).Desc() == QStringLiteral("Changed here"),
                             kWaitMs);
}

// Follows one effect across the sections: a recording server that a profile withdraws takes its
// cameras out of the camera list, and granting it brings them back.
void tst_UserAccounts::selectorServerRows()
{
    QVERIFY(Open());
    UserProfileSelector *selector = OpenUserSelector({3});
    QVERIFY(selector);
    // The forms are in the order of the section list, so the index of the section is the index of
    // its form.
    const int camera = Privilege::GetSectionList().indexOf(Privilege::SECTION_CAMERA);
    QVERIFY(camera >= 0);
    PrivilegeEditForm *cameras = selector->GetForms().value(camera);
    // Reads the names the camera list shows now. Rows inside a collapsed group would be missing
    // from the proxy, so everything is expanded first, and again on each call, because a change of
    // profile can rebuild the rows.
    const auto shown = [cameras] {
        cameras->SlotExpandAll();
        QStringList names;
        const QAbstractItemModel *proxy = cameras->GetProxy();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            names << proxy->index(row, 0).data().toString();
        }
        return names;
    };
    BorvComboBox *box = selector->GetProfileBox();
    // Night Watch withdraws recording server 5: its camera is hidden, also without a server tab.
    box->setCurrentIndex(box->findText(QStringLiteral("Night Watch (Spectator)")));
    // The camera of another server is still there, which shows that the list was filtered and not
    // simply empty.
    QVERIFY(shown().contains(QStringLiteral("Gate")));
    QVERIFY(!shown().contains(QStringLiteral("Dock")));
    // Site Managers grants it again.
    box->setCurrentIndex(box->findText(QStringLiteral("Site Managers (Manager)")));
    QVERIFY(shown().contains(QStringLiteral("Dock")));
    // A server withdrawn in one section hides its rows in the others.
    const int other = Privilege::GetSectionList().indexOf(Privilege::SECTION_IOMODULE);
    // The section list may lack this section; there is then no second form to send the change
    // from.
    if (other >= 0) {
        // The signal is sent as if server 5 had been switched off in that other form. The selector
        // has to pass it on to the camera form.
        emit selector->GetForms().value(other)->SigServerToggled(5, false);
        QVERIFY(!shown().contains(QStringLiteral("Dock")));
    }
}

// Covers what sets groups apart from users: they can be given no profile at all, and their changes
// are saved without the conflict check.
void tst_UserAccounts::groupSelector()
{
    QVERIFY(Open());
    // night-shift (3) and corp\security (4) share Operators; users (2) has the spectator.
    GroupProfileSelector *selector = new GroupProfileSelector(Controller());
    // The groups are set before the window is shown, since they decide which profile the box
    // starts with.
    selector->SetGroups({3, 4});
    selector->ShowAsModalWindow(m_app);
    BorvComboBox *box = selector->GetProfileBox();
    QCOMPARE(box->itemText(0), QStringLiteral("None"));
    QVERIFY(box->IsSeparator(1));
    QCOMPARE(box->currentText(), QStringLiteral("Operators (Spectator)"));

    // None locks everything; a built-in keeps its description editable only.
    box->setCurrentIndex(0);
    // Without a profile there is nothing to describe, so even the description is locked here,
    // unlike with a built-in one.
    QVERIFY(!selector->GetDescEdit()->isEnabled());
    QVERIFY(!selector->GetTypeBox()->isEnabled());
    for (PrivilegeEditForm *form : selector->GetForms()) {
        QVERIFY(form->GetDelegate()->GetCheckBoxHelper()->IsDisabledMode());
    }
    box->setCurrentIndex(box->findText(QStringLiteral("All-Object Manager (Manager)")));
    QVERIFY(selector->GetDescEdit()->isEnabled());
    QVERIFY(!selector->GetTypeBox()->isEnabled());
    // The permission forms stay locked for a built-in profile; only its description can be edited.
    QVERIFY(selector->GetForms().first()->GetDelegate()->GetCheckBoxHelper()->IsDisabledMode());

    // Groups skip the conflict check and are assigned None.
    box->setCurrentIndex(0);
    selector->GetTabs()->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("EditPrivilege").size(), 1, kWaitMs);
    const Json::Value params = Calls("EditPrivilege").first()["params"];
    QCOMPARE(params["isGroup"].asBool(), true);
    QCOMPARE(params["id"].asString(), std::string("3,4"));
    // -2 stands for no profile. It differs from -1, which marks a profile that is still to be
    // created.
    QCOMPARE(params["privProfileId"].asInt(), -2);
    QCOMPARE(CountCalls("BORV.Vantory.DualAuth", "CheckProfile"), 0);
    // After the new load the group itself holds -2, which is the state the second selector starts
    // from.
    QTRY_VERIFY_WITH_TIMEOUT(Idle() && Controller()->GetGroupById(3).ProfileId() == -2, kWaitMs);

    // A group whose profile is not listed opens on None.
    GroupProfileSelector *second = new GroupProfileSelector(Controller());
    second->SetGroups({3});
    // Group 3 now has the id -2, which matches no listed profile. The box falls back to the first
    // entry, "None", instead of showing no choice.
    QCOMPARE(second->GetProfileBox()->currentIndex(), 0);
    // This selector was never shown, so no closing would delete it.
    delete second;
}

QTEST_MAIN(tst_UserAccounts)
#include "tst_UserAccounts.moc"
