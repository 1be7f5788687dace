// The desktop's shortcut widgets without a server: the shortcut JSON a creator writes (per app
// type, category and date entries, titles, icon and server paths), the launcher's parsing, date
// entries, answers to its item checks and its waits on the category panel and the list (by their
// signals), the drag label and icon (geometry and states) and the test on dropped local files,
// the shortcut group's icon (badges, picture, hover slices) and the taskbar search panel (the
// typing pause, result rows, the tab switch of a result, the validity filter, its height).

#include <QAbstractItemView>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryFile>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QtTest>

#include "TestDesk.h"
#include "core/DateTimeFormatter.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/Shortcut/CustomShortcutCreator.h"
#include "desktop/Shortcut/CustomShortcutLauncher.h"
#include "desktop/drag/BorvDragIcon.h"
#include "desktop/drag/BorvDragLabel.h"
#include "desktop/drag/DragUtil.h"
#include "desktop/icon/AppIconImage.h"
#include "desktop/icon/TwoLineLabel.h"
#include "desktop/search/SearchBox.h"
#include "desktop/search/SearchListDelegate.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/shadow/BorvDropShadowEffect.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/shadow/BorvRoundedShadow.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryUtils.h"
#include "widget/testsupport/FakeMainDialog.h"

// Drives the shortcut widgets by calling their slots and emitting the signals they listen to, so
// that each test decides when an answer arrives. The helpers in the unnamed namespace replace the
// collaborators: a creator with settable category, a list view, a category panel with hand-fed
// counts and rows, a launcher that counts its steps and an app with tabs. The tests share
// process-wide singletons made in initTestCase, and cleanup puts the privilege and the app
// registry back after a test has changed them. Functions ending in _data supply the rows that the
// slot of the same name fetches by column name.
Q_DECLARE_METATYPE(Json::Value)

namespace {

// The outcome of the parse is not checked here, so a literal handed in has to be valid JSON; a
// typing mistake shows up later, as a failed comparison in the test that used it.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A creator whose category panel is the test's: its current key and entry are set directly.
class TestCreator : public CustomShortcutCreator
{
public:
    // The base gets no panel at all, so the two getters below are the sole source of the category
    // key and entry in these tests.
    TestCreator() : CustomShortcutCreator(nullptr) {}
    QString GetCurrentCategType() const override { return key; }
    Json::Value GetCurrentCategEntry() const override { return entry; }
    QString key;
    Json::Value entry;
};

// The message boxes shown over a widget, newest last.
QStringList BoxTexts(QWidget *)
{
    // The widget argument is unused: boxes are collected from the top-level widgets of the whole
    // application, whatever widget they were raised for. A box left over from an earlier launch
    // therefore counts too.
    QStringList texts;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<BorvMsgWidget *> boxes = top->findChildren<BorvMsgWidget *>();
        // findChildren lists descendants and not the widget it is called on, so a box that is
        // itself a top-level window has to be added by the cast.
        if (auto *box = qobject_cast<BorvMsgWidget *>(top)) {
            boxes << box;
        }
        for (BorvMsgWidget *box : boxes) {
            if (!box->isHidden()) {
                // Message text can carry markup. Converting it to plain text lets the tests
                // compare with the bare sentence.
                texts << QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
            }
        }
    }
    return texts;
}

// Hiding takes a box out of BoxTexts at once, while deleteLater only posts the deletion. cleanup
// therefore sends the posted deletions right after calling this, before the next test starts.
void CloseBoxes()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<BorvMsgWidget *> boxes = top->findChildren<BorvMsgWidget *>();
        if (auto *box = qobject_cast<BorvMsgWidget *>(top)) {
            boxes << box;
        }
        for (BorvMsgWidget *box : boxes) {
            box->hide();
            box->deleteLater();
        }
    }
}

// A list app's list: rows whose role 300 holds the item ids, in a view the launcher clicks.
struct TestList
{
    TestList()
    {
        // The view has no layout, so window and view are given the same size by hand. With three
        // rows of height 40 in a view 600 high, no row is scrolled out of sight.
        window.resize(400, 600);
        view = new QListView(&window);
        view->resize(400, 600);
        view->setModel(&model);
        // Rows 0, 1 and 2 hold the ids 11, 12 and 13. Tests rely on this mapping, for instance
        // when they expect row 1 to be selected after launching item 12.
        for (int id : {11, 12, 13}) {
            auto *item = new QStandardItem(QStringLiteral("Item %1").arg(id));
            item->setData(id, 300);
            item->setSizeHint(QSize(380, 40));
            model.appendRow(item);
        }
        window.show();
    }
    QWidget window;
    // A child of window, which deletes it. The model is declared last and so is destroyed first;
    // the view copes with a model that goes away before it does.
    QListView *view = nullptr;
    QStandardItemModel model;
};

// A category panel fed by the test: counts and list rows arrive when the test hands them over.
class LocalCategory : public BorvCategoryDelegate
{
public:
    // The frame is created under the given parent and is not deleted here. The store gets its
    // structure and fields and is set up before the frame receives it, and this object is made the
    // delegate before any test calls Load on the frame.
    explicit LocalCategory(QWidget *parent) : frame(new BorvCategory(parent, CATEG_ONE_LAYER))
    {
        store.reset(new BorvWebApiStore);
        store->SetStructure(QStringLiteral("data"), QString(), QString());
        store->SetFields(std::set<std::string>{"name"});
        store->Setup();
        frame->SetWebApiStore(store);
        frame->SetDelegate(this);
        frame->InitShortcutSignal();
        frame->resize(200, 400);
    }
    BorvWebApiStoreCallback *CreateLoadCallback() override { return nullptr; }
    Json::Value GetFilterParams(const Json::Value &) override { return Json::Value(Json::objectValue); }
    Json::Value GetJsonCategRule() override { return Parse(R"({"type":"object"})"); }
    Json::Value CreateEmptyCateg() override { return Json::Value(Json::objectValue); }
    // Answering true sends the panel to the two LoadLocalData methods below instead of a request.
    // They only count, so the panel stays in its loading state until a test calls AnswerCounts or
    // AnswerRows.
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &) override { ++countLoads; }
    void LoadLocalDataRecord(const Json::Value &) override { ++listLoads; }
    // The counts of the current category: entries 1, 7 and the total.
    void AnswerCounts()
    {
        // The key is read when the answer is given, so after a switch to cam_group the counts
        // belong to cam_group. For cam_status the data is
        // {"cam_status":{"-1":3,"1":2,"7":1},"total":3}, where 3 is 2 + 1. An entry such as 42 is
        // absent, which is what makes it count as gone.
        Json::Value data(Json::objectValue);
        const std::string key = frame->GetCurrentCateg().toStdString();
        data[key]["-1"] = 3;
        data[key]["1"] = 2;
        data[key]["7"] = 1;
        data["total"] = 3;
        frame->SlotLocalDataCategoryReady(JsonValuePtr(new Json::Value(data)), JsonValuePtr(new Json::Value));
    }
    void AnswerRows()
    {
        // The content of this row does not reach TestList, which has its own model. What matters
        // to the launcher is that the panel reports its list as loaded.
        frame->SlotLocalDataRecordReady(JsonValuePtr(new Json::Value(Parse(R"({"data":[{"id":1,"name":"a"}]})"))),
                                        JsonValuePtr(new Json::Value));
    }
    BorvCategory *frame;
    QSharedPointer<BorvWebApiStore> store;
    int countLoads = 0;
    int listLoads = 0;
};

// A launcher that records the app-specific steps; its category switch loads the new counts.
class TestLauncher : public CustomShortcutLauncher
{
public:
    // Role 300 is the one TestList stores its item ids under; with another role the launcher would
    // find no row to select.
    explicit TestLauncher(QWidget *list) : CustomShortcutLauncher(list) { SetItemIdRole(300); }
    bool NeedItemValidation() override { return validate; }
    // Nothing is sent and nothing is answered here. A test that turns validation on has to call
    // CheckValidCallback itself for the launch to go on.
    void CheckShortcutValid() override { ++checks; }
    void CloseFilter() override { ++filtersClosed; }
    // The category is switched before the load, so that the load asks for the counts of the new
    // category. The load raises countLoads in LocalCategory, which lets a test see that the switch
    // took place.
    void ChangeCategoryType() override
    {
        GetCategory()->SetCurrentCateg(GetCategType());
        GetCategory()->Load(false, false);
    }
    void PatchCategoryInfoFromWebJson() override
    {
        // Date patching is off by default and, when switched on, still applies to date categories
        // alone, so the other launches keep the entry exactly as parsed from the shortcut.
        if (patchDates && IsDateCategoryShortcut()) {
            PatchDateCategEntryFromWebJson();
        }
    }
    bool validate = false;
    bool patchDates = false;
    int checks = 0;
    int filtersClosed = 0;
};

// An app with tabs registered under class names, as the recording app registers its pages.
class TabbedApp : public BorvAppWindow
{
    Q_OBJECT
public:
    // The tabs get the indexes 0 for List, 1 for Export and 2 for Mount. searchOpensTheAppOnItsTab
    // looks a tab up by its class name and then compares the index, so changing the order here
    // breaks that test.
    TabbedApp(int serverId, ScreenBaseIf *screen) : BorvAppWindow(APP_EVENT, serverId, screen, WINDOW_MARGIN_NORMAL)
    {
        m_pTabWidget = new BorvTabWidget(GetContent());
        AddContent(m_pTabWidget);
        m_pTabWidget->AddTab(new QWidget, QStringLiteral("List"), QStringLiteral("BORV.VTRY.App.Event.List"));
        m_pTabWidget->AddTab(new QWidget, QStringLiteral("Export"), QStringLiteral("BORV.VTRY.App.Event.Export"));
        m_pTabWidget->AddTab(new QWidget, QStringLiteral("Mount"), QStringLiteral("BORV.VTRY.App.Event.Mount"));
        resize(600, 400);
    }
    // One instance at the most: after a second result of the same app is clicked, the search test
    // still expects a single window.
    static int GetMaxInstance() { return 1; }
    static bool CloseLastApp() { return false; }
};

// The id is turned into text, so records may carry numeric ids, such as 14 in searchRows or the
// loop index in searchPanelStopsAtItsMaximum.
QSharedPointer<Record> MakeRecord(const Json::Value &data)
{
    QSharedPointer<Record> record(new Record);
    record->data = data;
    record->id = VTRYJson::ToText(data["id"]);
    return record;
}

RecordPtrList Records(const char *items)
{
    RecordPtrList records;
    // The array returned by Parse is a temporary, and the range-based loop keeps it alive because
    // it is bound directly. Calling a member on it in the loop header would leave the loop with a
    // destroyed object.
    for (const Json::Value &item : Parse(items)) {
        records << MakeRecord(item);
    }
    return records;
}

// True as soon as one pixel is not fully transparent; the colour itself does not matter. The area
// is in image pixels, so callers scale it by the device pixel ratio first, and it must lie inside
// the image. QRect's bottom and right are the last row and column, hence the <= in the loops; an
// empty area gives false.
bool HasColour(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

class TestDesktopShortcuts : public QObject
{
    Q_OBJECT
private slots:
    // The order matters: the global store has to exist before its info object is used, and the
    // signaler and the queue have to exist before a group icon or a test asks for their instance.
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // Together with the metatype declaration this lets QSignalSpy record a Json::Value
        // argument, which emptyGroupKeepsItsPicture reads back from the toggle signal.
        qRegisterMetaType<Json::Value>();
        GlobalStore::InitGlobalStore();
        // Privilege 1 is the one the administrator row of searchRows uses. It is the starting
        // point of the tests, and cleanup sets it again.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        BorvAppFactory::Install();
        AppSignaler::CreateInstance();
        TaskQueueMgr::CreateInstance();
    }
    // Takes the objects down in the reverse order of their creation.
    void cleanupTestCase()
    {
        TaskQueueMgr::FreeInstance();
        AppSignaler::FreeInstance();
        BorvAppFactory::Uninstall();
    }
    // Runs after each test and each data row, also after a failed one, so a test may change the
    // privilege or the registry and return early without affecting the next.
    void cleanup()
    {
        CloseBoxes();
        // deleteLater takes effect when its event is delivered, and most of these tests do not run
        // an event loop of their own. Sending the posted deletions here makes sure that the boxes
        // are gone before the next test calls BoxTexts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
        // A test desk takes the registry with it.
        BorvAppFactory::Install();
    }

    // Creator ------------------------------------------------------------------------------

    void baseMembersByAppType_data()
    {
        // The {0} and {1} in the icon paths are expected as they stand: the creator stores the
        // pattern and does not fill it in. Types 4 and 11 have neither description nor icon, yet
        // the test still demands a class name for them.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("icon");
        QTest::newRow("live view") << int(APP_LIVEVIEW) << "vtry_common:common_liveview"
                                   << "images/{0}/liveview_{1}.png";
        QTest::newRow("cameras") << int(APP_CAMERA) << "camera:ip_camera" << "images/{0}/Camera_{1}.png";
        QTest::newRow("recordings") << int(APP_EVENT) << "vtry_common:common_event" << "images/{0}/event_{1}.png";
        QTest::newRow("analytics") << int(APP_VIDEO_ANALYTICS) << "video_analytics:video_analytics"
                                   << "images/{0}/QVA_{1}.png";
        QTest::newRow("type 4, not in the table") << 4 << "" << "";
        QTest::newRow("type 11, not in the table") << 11 << "" << "";
    }
    void baseMembersByAppType()
    {
        QFETCH(int, type);
        QFETCH(QString, desc);
        QFETCH(QString, icon);
        Json::Value json(Json::objectValue);
        CustomShortcutCreator::GetShortcutBaseParam(BORV_APP(type), json);
        QCOMPARE(QString::fromStdString(json["className"].asString()), BorvAppFactory::GetAppClassName(BORV_APP(type)));
        // Checked separately because the comparison above would also pass if the factory and the
        // creator both gave an empty name.
        QVERIFY(!json["className"].asString().empty());
        QCOMPARE(QString::fromStdString(json["desc"].asString()), desc);
        QCOMPARE(QString::fromStdString(json["icon"].asString()), icon);
        QCOMPARE(json["title"].asString(), std::string());
        QVERIFY(json["removable"].asBool());
        CustomShortcutCreator::GetListItemShortcutBaseParam(json);
        // The whole param object is compared, so an extra member fails the test as well. The item
        // id starts at 0 here, before a concrete item has been filled in.
        QCOMPARE(json["param"], Parse(R"({"blIconPathInModule":true,"itemId":0,"blHasPriv":true})"));
    }

    // Only the scales 1 and 2 have a folder of their own. Any other value leaves the path as it
    // came, without the resources/images prefix: scale 3 gives camera/error.png back.
    void imagePaths_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("path");
        QTest::newRow("1x") << 1 << "resources/images/1x/camera/error.png";
        QTest::newRow("2x") << 2 << "resources/images/2x/camera/error.png";
        QTest::newRow("3x unchanged") << 3 << "camera/error.png";
        QTest::newRow("0 unchanged") << 0 << "camera/error.png";
    }
    void imagePaths()
    {
        QFETCH(int, scale);
        QFETCH(QString, path);
        QCOMPARE(CustomShortcutCreator::ImgToSize(QStringLiteral("camera/error.png"), scale), path);
        // The picture text is placed behind the data URI prefix unchanged, so the caller has to
        // supply it already encoded as base64.
        QCOMPARE(CustomShortcutCreator::GetDisplayIcon(QStringLiteral("QUJD")),
                 QStringLiteral("data:image/jpeg;base64,QUJD"));
    }

    // Id 0 means the host itself, whose icon is loaded directly. A recording server's icon goes
    // through a redirect, which adds the server id and the image flag to the request.
    void serverIconPath_data()
    {
        QTest::addColumn<int>("crvId");
        QTest::addColumn<bool>("redirected");
        QTest::newRow("the host") << 0 << false;
        QTest::newRow("recording server 3") << 3 << true;
    }
    void serverIconPath()
    {
        QFETCH(int, crvId);
        QFETCH(bool, redirected);
        const QString path = CustomShortcutCreator::GetRedirectIconPath(QStringLiteral("BORV.Vantory.Emap"), crvId,
                                                                        QStringLiteral("map 1.png"));
        QVERIFY2(path.startsWith(QStringLiteral("/webapi/entry.cgi?")), qPrintable(path));
        QVERIFY2(path.endsWith(QStringLiteral("&BorvToken=--------")), qPrintable(path));
        // The start and the end are checked on the path as built, the members on a decoded copy.
        // Encoded, the space in "map 1.png" and the quotes around values would not match the plain
        // texts searched for below.
        const QString query = QUrl::fromPercentEncoding(path.toUtf8());
        QCOMPARE(query.contains(QStringLiteral("Redirect")), redirected);
        QVERIFY(query.contains(QStringLiteral("Load")));
        QVERIFY(query.contains(QStringLiteral("map 1.png")));
        QCOMPARE(query.contains(QStringLiteral("crvId=3")), redirected);
        QCOMPARE(query.contains(QStringLiteral("isImage")), redirected);
    }

    // The clock text depends on the time zone in force, so the test checks the shape alone: name,
    // underscore and date in the first div, the time in the second.
    void twoLineTitle()
    {
        const QString title = CustomShortcutCreator::GetDisplayTitle(QStringLiteral("Lobby"), 1700000000);
        const QRegularExpression form(QStringLiteral("^<div>Lobby_\\d{4}/\\d\\d/\\d\\d</div><div>\\d\\d:\\d\\d:\\d\\d</div>$"));
        QVERIFY2(form.match(title).hasMatch(), qPrintable(title));
    }

    // Entry -1 stands for all entries and gets the two-part title [{0}-{1}]; the others get [{0}].
    // Text that is a number is stored as an int, so "7" becomes 7 while "Ambrel" stays text. A
    // missing entry, or one that is an object, becomes the int 0.
    void categoryMembers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typeLocal");
        QTest::addColumn<QString>("entryVal");
        QTest::addColumn<bool>("entryIsInt");
        QTest::newRow("a status entry") << "cam_status" << R"({"entry":"7"})" << "[{0}]" << "vtry_common:status" << "7"
                                        << true;
        QTest::newRow("the all entry") << "cam_brand" << R"({"entry":"-1"})" << "[{0}-{1}]"
                                       << "camera:camera_attr_vendor" << "-1" << true;
        QTest::newRow("a text entry") << "cam_brand" << R"({"entry":"Ambrel"})" << "[{0}]" << "camera:camera_attr_vendor"
                                      << "Ambrel" << false;
        QTest::newRow("an unknown key is its own name") << "mood" << R"({"entry":"calm"})" << "[{0}]" << "mood"
                                                        << "calm" << false;
        QTest::newRow("no entry member") << "server" << R"({})" << "[{0}]" << "vtry_common:wardex_server" << "0"
                                         << true;
        QTest::newRow("an entry of another kind") << "server" << R"({"entry":{"x":1}})" << "[{0}]"
                                                  << "vtry_common:wardex_server" << "0" << true;
    }
    void categoryMembers()
    {
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, typeLocal);
        QFETCH(QString, entryVal);
        QFETCH(bool, entryIsInt);
        TestCreator creator;
        creator.key = key;
        creator.entry = Parse(entry.toUtf8().constData());
        Json::Value json(Json::objectValue);
        creator.GetCategItemShortcutBaseParam(json);
        QCOMPARE(QString::fromStdString(json["title"].asString()), title);
        const Json::Value &categ = json["param"]["categInfo"];
        QVERIFY(json["param"]["blCategItem"].asBool());
        QCOMPARE(QString::fromStdString(categ["type"].asString()), key);
        QCOMPARE(QString::fromStdString(categ["typeLocalStr"].asString()), typeLocal);
        // The JSON type is checked as well as the value, since the launcher reads int and text
        // entries from a shortcut and a 7 stored as text would print the same.
        QCOMPARE(categ["entryVal"].isInt(), entryIsInt);
        QCOMPARE(entryIsInt ? QString::number(categ["entryVal"].asInt()) : QString::fromStdString(categ["entryVal"].asString()),
                 entryVal);
        // The expected name comes from the same helper that other code can call, fed with the
        // entry text or, when the entry is missing or not a string, with "0". This mirrors the
        // fallback expected for entryVal.
        QCOMPARE(QString::fromStdString(categ["entryValLocalStr"].asString()),
                 GetCategEntryNameStrIdWithColonFormat(key, creator.entry.isMember("entry") && creator.entry["entry"].isString()
                                                                ? QString::fromStdString(creator.entry["entry"].asString())
                                                                : QStringLiteral("0")));
    }

    // The entry is built in the formatter's date format, which the creator reads, while the stored
    // value has the fixed form 2024/03/05 with a time range. Any half-day text other than am and
    // pm means the whole day, 00:00 - 24:00. An unreadable date leaves an empty day before the
    // range, and -1 passes through with its half-day ignored.
    void dateEntries_data()
    {
        const QString day = QDate(2024, 3, 5).toString(DateTimeFormatter::GetQtDateFotmat());
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("entryVal");
        QTest::addColumn<QString>("local");
        QTest::newRow("morning") << day << "am" << "2024/03/05 00:00 - 12:00" << "2024/03/05 AM";
        QTest::newRow("afternoon") << day << "pm" << "2024/03/05 12:00 - 24:00" << "2024/03/05 PM";
        QTest::newRow("the whole day") << day << "" << "2024/03/05 00:00 - 24:00" << "2024/03/05";
        QTest::newRow("another half-day text") << day << "evening" << "2024/03/05 00:00 - 24:00" << "2024/03/05";
        QTest::newRow("no date in the server's format") << "not a day" << "" << " 00:00 - 24:00" << "";
        QTest::newRow("the all entry") << "-1" << "am" << "-1" << "-1";
    }
    void dateEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, half);
        QFETCH(QString, entryVal);
        QFETCH(QString, local);
        TestCreator creator;
        creator.key = QStringLiteral("date");
        // The entry starts as a null value; assigning a member turns it into an object.
        creator.entry["entry"] = entry.toStdString();
        // The whole-day row leaves the member out altogether, so it covers a missing half-day,
        // whereas the "evening" row covers an unknown one.
        if (!half.isEmpty()) {
            creator.entry["time_duration"] = half.toStdString();
        }
        QVERIFY(creator.IsDateCategoryShortcut());
        Json::Value categ(Json::objectValue);
        creator.PatchCategoryDateInfoToWebJson(categ);
        QCOMPARE(QString::fromStdString(categ["entryVal"].asString()), entryVal);
        QCOMPARE(QString::fromStdString(categ["entryValLocalStr"].asString()), local);
    }

    // Launcher -----------------------------------------------------------------------------

    void launcherParsing_data()
    {
        // What cannot be read falls back to an empty type, entry "-1" (all entries) and an invalid
        // variant for the item. Kinds are strict: a type given as the number 4, an entry of 1.5
        // and an item id that is an array are treated as absent.
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QVariant>("itemId");
        QTest::newRow("int entry and item") << R"({"param":{"itemId":5,"categInfo":{"type":"server","entryVal":3}}})"
                                            << "server" << "3" << QVariant(5);
        QTest::newRow("text entry and item")
            << R"({"param":{"itemId":"ev-9","categInfo":{"type":"date","entryVal":"2024/03/05 00:00 - 24:00"}}})"
            << "date" << "2024/03/05 00:00 - 24:00" << QVariant(QStringLiteral("ev-9"));
        QTest::newRow("no category") << R"({"param":{"itemId":5}})" << "" << "-1" << QVariant(5);
        QTest::newRow("null entry, no item") << R"({"param":{"categInfo":{"type":"cam_group","entryVal":null}}})"
                                             << "cam_group" << "-1" << QVariant();
        QTest::newRow("members of other kinds") << R"({"param":{"itemId":[1],"categInfo":{"type":4,"entryVal":1.5}}})"
                                                << "" << "-1" << QVariant();
        QTest::newRow("param of another kind") << R"({"param":"x"})" << "" << "-1" << QVariant();
    }
    void launcherParsing()
    {
        QFETCH(QString, shortcut);
        QFETCH(QString, type);
        QFETCH(QString, entry);
        QFETCH(QVariant, itemId);
        const Json::Value json = Parse(shortcut.toUtf8().constData());
        // The starting text shows that the parser writes its output even when it finds no
        // category: the row without one expects an empty type, not "stale". The entry starts empty
        // for the same reason, since its fallback is "-1".
        QString parsedType = QStringLiteral("stale");
        QString parsedEntry;
        CustomShortcutLauncher::ParseCategInfoFromShortcutParam(json, parsedType, parsedEntry);
        QCOMPARE(parsedType, type);
        QCOMPARE(parsedEntry, entry);
        const QVariant id = CustomShortcutLauncher::ParseListItemIdFromShortcutParam(json);
        QCOMPARE(id.isValid(), itemId.isValid());
        // Comparing two variants can convert between a number and its text, so 5 and "5" might
        // pass as equal. The separate type check keeps an int id from silently becoming a string.
        QCOMPARE(id.type(), itemId.type());
        QCOMPARE(id, itemId);
    }

    // A well-formed value has four parts separated by spaces: the date, the start, the dash and
    // the end. Without the dash there are three, and the day stays empty. With no value at all,
    // the day and its half come from the start time.
    void launcherDateEntries_data()
    {
        QTest::addColumn<QString>("entryVal");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("half");
        QTest::newRow("afternoon") << "2024/03/05 12:00 - 24:00" << qint64(0) << "2024/03/05" << "pm";
        QTest::newRow("morning") << "2024/03/05 00:00 - 12:00" << qint64(0) << "2024/03/05" << "am";
        QTest::newRow("the whole day") << "2024/03/05 00:00 - 24:00" << qint64(0) << "2024/03/05" << "";
        QTest::newRow("three parts") << "2024/03/05 00:00 12:00" << qint64(0) << "" << "";
        const TimeInfo *times = GlobalStore::GetTimeInfo();
        // Builds the moment in the zone that TimeInfo itself uses, so the noon rows hold on a
        // machine in any time zone. The shortcut's start time is in milliseconds; the cast to 64
        // bits comes before the multiplication by 1000, which would overflow 32 bits.
        auto at = [times](int hour, int minute, int second) {
            const QDateTime local = times->GetDateTimeFromUtc(0, true);
            QDateTime when(QDate(2024, 3, 5), QTime(hour, minute, second), local.timeZone());
            return qint64(times->GetUtcInSecFromDateTime(when, true)) * 1000;
        };
        // These two rows sit on either side of the boundary: one second before noon is still
        // morning, and noon itself is already afternoon.
        QTest::newRow("from the start time, 11:59:59") << "" << at(11, 59, 59) << "2024/03/05" << "am";
        QTest::newRow("from the start time, 12:00:00") << "" << at(12, 0, 0) << "2024/03/05" << "pm";
    }
    // No view and no category panel are set, so the launch comes down to parsing and patching. The
    // expected entry is built with GetDateEntryId from the day in the formatter's date format, as
    // a category panel would name it.
    void launcherDateEntries()
    {
        QFETCH(QString, entryVal);
        QFETCH(qint64, startMs);
        QFETCH(QString, day);
        QFETCH(QString, half);
        TestList list;
        TestLauncher launcher(&list.window);
        launcher.patchDates = true;
        Json::Value shortcut(Json::objectValue);
        shortcut["param"]["categInfo"]["type"] = "date";
        shortcut["param"]["categInfo"]["entryVal"] = entryVal.toStdString();
        shortcut["param"]["startTime"] = Json::Int64(startMs);
        launcher.Launch(shortcut);
        QCOMPARE(launcher.GetCategEntry(), GetDateEntryId(DateTimeFormatter::ApplyDateStrFotmatFromDef(day), half));
    }

    // A failed request outweighs the status in its data, so itemStatus 0 does not help there. A
    // missing status, or "0" as text, counts as gone rather than as present. Status 2 has a
    // message of its own, and another number such as 3 lets the launch go on.
    void validationAnswers_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("message");
        const QString gone = QStringLiteral("The item this shortcut refers to no longer exists.");
        QTest::newRow("a failed request") << false << R"({"itemStatus":0})" << false << gone;
        QTest::newRow("the item is there") << true << R"({"itemStatus":0})" << true << "";
        QTest::newRow("the item is gone") << true << R"({"itemStatus":1})" << false << gone;
        QTest::newRow("no status") << true << R"({})" << false << gone;
        QTest::newRow("a status of another kind") << true << R"({"itemStatus":"0"})" << false << gone;
        QTest::newRow("no privilege") << true << R"({"itemStatus":2})" << false
                                      << "You have insufficient privileges to launch this shortcut. Please contact the "
                                         "administrator.";
        QTest::newRow("another status") << true << R"({"itemStatus":3})" << true << "";
    }
    void validationAnswers()
    {
        QFETCH(bool, ok);
        QFETCH(QString, data);
        QFETCH(bool, valid);
        QFETCH(QString, message);
        TestList list;
        TestLauncher launcher(list.view);
        launcher.SetAbstractItemView(list.view);
        launcher.validate = true;
        launcher.Launch(Parse(R"({"param":{"itemId":12}})"));
        // With validation on, the launch stops after asking. The count of closed filters serves as
        // the sign that it went further: 0 before the answer, and 1 after an answer that accepts
        // the item.
        QCOMPARE(launcher.checks, 1);
        QCOMPARE(launcher.filtersClosed, 0);
        launcher.CheckValidCallback(ok, Parse(data.toUtf8().constData()), Json::Value(), QSharedPointer<Destructible>());
        QCOMPARE(BoxTexts(list.view), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(launcher.filtersClosed, valid ? 1 : 0);
        // Item 12 is row 1 of TestList. A refused answer must leave it unselected, not just show a
        // message.
        QCOMPARE(list.view->selectionModel()->isRowSelected(1, QModelIndex()), valid);
    }

    // Validation is asked for when the shortcut names an item or a filter. The mere presence of
    // filterInfo is enough, even when it is an empty object, as the second launch shows.
    void nothingToValidateSelectsAtOnce()
    {
        TestList list;
        TestLauncher launcher(list.view);
        launcher.SetAbstractItemView(list.view);
        launcher.validate = true;
        // A category shortcut has neither item nor filter: nothing is asked.
        launcher.Launch(Parse(R"({"param":{"categInfo":{"type":"x","entryVal":1}}})"));
        QCOMPARE(launcher.checks, 0);
        QCOMPARE(launcher.filtersClosed, 1);
        launcher.Launch(Parse(R"({"param":{"filterInfo":{}}})"));
        QCOMPARE(launcher.checks, 1);
    }

    // The launch must hold back its selection while the list is loading and carry it out once when
    // the loading ends, however many launches came in between.
    void waitsForTheList()
    {
        TestList list;
        TestLauncher launcher(list.view);
        launcher.SetAbstractItemView(list.view);
        QSignalSpy loaded(&launcher, &CustomShortcutLauncher::SigListItemLoaded);
        // Ending a load that was not running must not send the signal; otherwise a waiting launch
        // could be released by it too early.
        launcher.SetListLoading(false);
        QCOMPARE(loaded.count(), 0);
        launcher.SetListLoading(true);
        launcher.Launch(Parse(R"({"param":{"itemId":13}})"));
        QVERIFY(!list.view->currentIndex().isValid());
        // A second launch before the list loads: one selection, the last launch's item.
        launcher.Launch(Parse(R"({"param":{"itemId":12}})"));
        launcher.SetListLoading(false);
        // One signal for one load, although two launches were waiting for it. Item 12 wins over
        // 13, so the later launch replaces the earlier one.
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(list.view->currentIndex().data(300).toInt(), 12);
        QVERIFY(list.view->selectionModel()->isRowSelected(1, QModelIndex()));
        QVERIFY(BoxTexts(list.view).isEmpty());
        // A gone row: the message, the selection kept.
        launcher.Launch(Parse(R"({"param":{"itemId":99}})"));
        QCOMPARE(BoxTexts(list.view), QStringList{QStringLiteral("The item this shortcut refers to no longer exists.")});
        QCOMPARE(list.view->currentIndex().data(300).toInt(), 12);
        // A text id compares as a variant with the rows' numbers.
        list.model.item(2)->setData(QStringLiteral("ev-3"), 300);
        launcher.Launch(Parse(R"({"param":{"itemId":"ev-3"}})"));
        QCOMPARE(list.view->currentIndex().row(), 2);
    }

    // The rows differ in what the launcher has to wait for: counts that are already on their way,
    // counts requested by its own switch to another category, and the current category when the
    // shortcut names none. Entry 42 is not among the counts of LocalCategory, so its wait ends
    // with the message.
    void waitsForTheCategory_data()
    {
        QTest::addColumn<QString>("shortcutType");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("found");
        QTest::newRow("same category, counts loading") << "cam_status" << "7" << true;
        QTest::newRow("another category") << "cam_group" << "7" << true;
        QTest::newRow("no category named: the current one") << "" << "1" << true;
        QTest::newRow("an entry that is gone") << "cam_status" << "42" << false;
    }
    void waitsForTheCategory()
    {
        QFETCH(QString, shortcutType);
        QFETCH(QString, entry);
        QFETCH(bool, found);
        TestList list;
        // Declared after the list, and therefore destroyed before the window that owns the frame.
        LocalCategory category(&list.window);
        category.frame->SetCurrentCateg(QStringLiteral("cam_status"));
        category.frame->Load(false, false);
        // A precondition for the rest: if the counts were not loading at the launch, the test
        // would pass without covering the wait.
        QVERIFY(category.frame->IsCategLoading());
        TestLauncher launcher(list.view);
        launcher.SetAbstractItemView(list.view);
        launcher.SetCategory(category.frame);
        Json::Value shortcut(Json::objectValue);
        shortcut["param"]["itemId"] = 11;
        // The type is left out rather than set to an empty text, so this row covers a shortcut
        // with an entry value and no category name.
        if (!shortcutType.isEmpty()) {
            shortcut["param"]["categInfo"]["type"] = shortcutType.toStdString();
        }
        shortcut["param"]["categInfo"]["entryVal"] = entry.toStdString();
        launcher.Launch(shortcut);
        // Neither counts nor rows have arrived, so nothing may be selected yet. The entry comes
        // first, with the counts, and the item second, with the rows.
        QVERIFY(!list.view->currentIndex().isValid());
        if (shortcutType == QLatin1String("cam_group")) {
            // The switch asked for the other category's counts; the first counts end nothing.
            QCOMPARE(category.countLoads, 2);
            QCOMPARE(category.frame->GetCurrentCateg(), QStringLiteral("cam_group"));
        }
        category.AnswerCounts();
        category.AnswerRows();
        if (!found) {
            QCOMPARE(BoxTexts(list.view), QStringList{QStringLiteral("The item this shortcut refers to no longer exists.")});
            QVERIFY(!list.view->selectionModel()->hasSelection());
            return;
        }
        QVERIFY(BoxTexts(list.view).isEmpty());
        // The panel moved to the shortcut's entry before the list row was chosen. Item 11 is row 0
        // of TestList; the single row from AnswerRows, with id 1, plays no part in the selection.
        QCOMPARE(category.frame->GetCurrentEntry()["entry"].asString(), entry.toStdString());
        QCOMPARE(list.view->currentIndex().data(300).toInt(), 11);
        // Each wait was one-off: another load selects nothing again.
        list.view->setCurrentIndex(QModelIndex());
        category.AnswerRows();
        QVERIFY(!list.view->currentIndex().isValid());
    }

    // Drag visuals -------------------------------------------------------------------------

    void dragLabel()
    {
        // The parent stands before the label, so the label is destroyed first and removes itself
        // from its parent. In the other order the parent would try to delete an object on the
        // stack. The icon tests below keep to the same order.
        QWidget parent;
        BorvDragLabel label(&parent);
        QVERIFY(label.isHidden());
        QVERIFY(label.testAttribute(Qt::WA_TransparentForMouseEvents));
        // Setting the count only stores it. The text is written by SetValid, which is why the
        // label is still empty here and why it keeps saying 3 after the count has changed to 12
        // further down.
        label.SetSelectedCount(3);
        QVERIFY(label.GetTextLabel()->GetCompleteText().isEmpty());
        label.SetValid(true);
        QCOMPARE(label.GetTextLabel()->GetCompleteText(), QStringLiteral("3 item(s) selected"));
        const QImage add = label.GetIconLabel()->pixmap()->toImage();
        label.SetSelectedCount(12);
        QCOMPARE(label.GetTextLabel()->GetCompleteText(), QStringLiteral("3 item(s) selected"));
        label.SetValid(false);
        QCOMPARE(label.GetTextLabel()->GetCompleteText(), QStringLiteral("12 item(s) selected"));
        // The icon follows the validity, so the picture kept from the valid state must differ from
        // the one shown now.
        QVERIFY(label.GetIconLabel()->pixmap()->toImage() != add);
        QCOMPARE(label.GetIconLabel()->size(),
                 GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_LABEL_ICON_SIZE));
        label.MoveByMousePosition(QPoint(100, 50));
        // The label sits 16 to the right of the pointer and 20 below it: 100 + 16 and 50 + 20.
        QCOMPARE(label.pos(), QPoint(116, 70));
    }

    // The label's shadow is painted under it, not cast by a graphics effect that renders the
    // label anew into an image at every move of a drag; it shows the pixels that effect showed.
    void dragLabelShadowAsItsEffect_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << qreal(1);
        QTest::newRow("2x") << qreal(2);
    }
    // The label is painted twice at the same spot, first with its own shadow widget and then with
    // the graphics effect, and the two pictures are compared pixel by pixel.
    void dragLabelShadowAsItsEffect()
    {
        QFETCH(qreal, ratio);
        QWidget desktop;
        desktop.resize(320, 140);
        auto *label = new BorvDragLabel(&desktop);
        label->SetSelectedCount(12);
        label->SetValid(true);
        desktop.show();
        label->MoveByMousePosition(QPoint(40, 30));
        label->show();
        QVERIFY(!label->graphicsEffect());
        auto *shadow = qobject_cast<BorvRoundedShadow *>(label->GetShadow());
        QVERIFY(shadow);
        QVERIFY(shadow->isVisible());
        // Renders the desktop at the wanted ratio into an image of matching pixel size. Only the
        // children are drawn, so the plain fill shows as the background; its blue of 200 is the
        // reference for the darkness check at the end.
        auto screen = [ratio, &desktop]() {
            QImage image(desktop.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(40, 90, 200));
            desktop.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        // A drag's moves paint the label and its shadow again; the shadow is made once.
        QImage painted;
        // The label goes through the offsets 0 to 2 across and 0 to 1 down. The last move, 11,
        // leaves it at 42, 31, and the picture kept is the one from there. The effect is rendered
        // later without another move, so both pictures line up.
        for (int move = 0; move < 12; ++move) {
            label->MoveByMousePosition(QPoint(40 + move % 3, 30 + move % 2));
            painted = screen();
        }
        // Twelve moves and paints, one shadow image: it depends on neither the position nor the
        // paint count. A higher number means that it is made again while dragging.
        QCOMPARE(shadow->MadeCount(), 1);
        QCOMPARE(shadow->geometry(),
                 label->geometry().adjusted(-shadow->ExtentLeftRight(), -shadow->ExtentTop(),
                                            shadow->ExtentLeftRight(), shadow->ExtentBottom()));
        // What the label showed with its effect (which renders it whole at every paint).
        shadow->hide();
        BorvDropShadowEffect::EffectArguments soft{};
        QVERIFY(BorvDropShadowEffect::PresetArguments(BorvDropShadowEffect::EFFECT_PRESET_SOFT, soft));
        // The shadow widget was hidden first; with both visible the shadow would be counted twice
        // and the comparison would be meaningless.
        BorvDropShadowEffect::ApplyEffect(label, soft);
        QVERIFY(label->graphicsEffect());
        const QImage withEffect = screen();
        QCOMPARE(painted.size(), withEffect.size());
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb a = painted.pixel(x, y);
                const QRgb b = withEffect.pixel(x, y);
                // The difference of a pixel is the largest of its three colour differences. Alpha
                // is left out because the background is opaque in both pictures.
                const int difference = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                                            qAbs(qBlue(a) - qBlue(b)));
                if (difference > worst) {
                    worst = difference;
                    worstAt = QPoint(x, y);
                }
            }
        }
        // The box's anti-aliased corners are drawn by the style sheet, the shadow's outline by a
        // painter path: a few levels apart at most where the blur spreads them (a shadow one
        // pixel off is twice that).
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("%1 levels apart at %2,%3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
        // And the shadow shows: below the box the desktop is darker than far from it.
        const QPoint below = (label->geometry().bottomLeft() + QPoint(label->width() / 2, 2)) * ratio;
        // The point lies 2 below the middle of the label's bottom edge, scaled to image pixels.
        // The untouched desktop has blue 200, so anything under 190 is taken as shadow. Without
        // this check the comparison would also pass if neither picture had a shadow.
        QVERIFY(qBlue(painted.pixel(below)) < 200 - 10);
    }

    // The drag manager cuts every connection of a label it lets go before deleting it: the
    // label's shadow goes with it all the same, never left painting for a label that is gone.
    void dragLabelTakesItsShadowAlong()
    {
        QWidget desktop;
        desktop.resize(320, 140);
        auto *label = new BorvDragLabel(&desktop);
        label->SetSelectedCount(2);
        label->SetValid(true);
        desktop.show();
        label->show();
        // The guarded pointer turns null when the shadow is deleted, so it can be tested after the
        // label is gone without touching freed memory.
        QPointer<BorvShadow> shadow = label->GetShadow();
        QVERIFY(shadow);
        // Cuts the connections made from the label's signals, its destroyed signal included. The
        // shadow's removal must therefore not hang on such a connection.
        label->disconnect();
        label->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(shadow.isNull());
        QVERIFY(desktop.findChildren<BorvShadow *>().isEmpty());
        // Paints the desktop once more after both are gone, so a leftover reference to the label
        // would show up here.
        desktop.repaint();
    }

    // An invalid target gives the ban mark unless the icon is forced valid, in which case the
    // status stays as it was. A valid target clears a ban back to normal but leaves an add mark in
    // place.
    void dragIconStates_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("end");
        QTest::newRow("invalid: ban") << int(DRAG_STATUS_NORMAL) << false << false << int(DRAG_STATUS_BAN);
        QTest::newRow("invalid but forced: stays") << int(DRAG_STATUS_NORMAL) << true << false << int(DRAG_STATUS_NORMAL);
        QTest::newRow("forced keeps add") << int(DRAG_STATUS_ADD) << true << false << int(DRAG_STATUS_ADD);
        QTest::newRow("valid keeps add") << int(DRAG_STATUS_ADD) << false << true << int(DRAG_STATUS_ADD);
        QTest::newRow("valid after a ban: plain") << int(DRAG_STATUS_BAN) << false << true << int(DRAG_STATUS_NORMAL);
    }
    void dragIconStates()
    {
        QFETCH(int, start);
        QFETCH(bool, forced);
        QFETCH(bool, valid);
        QFETCH(int, end);
        QWidget parent;
        BorvDragIcon icon(&parent, 64);
        icon.SetDragStatus(DRAG_STATUS(start));
        // The force flag has to be set before SetValid, which works out the new status from the
        // flag and the status at that moment.
        icon.SetForceValid(forced);
        icon.SetValid(valid);
        QCOMPARE(int(icon.GetCurDragStatus()), end);
    }

    void dragIconGeometry_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("ratio 1") << 1.0;
        QTest::newRow("ratio 2") << 2.0;
    }
    void dragIconGeometry()
    {
        QFETCH(double, ratio);
        const QSize status = GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::DRAG_ICON_STS_SIZE);
        QWidget parent;
        BorvDragIcon icon(&parent, 64);
        QCOMPARE(icon.size(), QSize(64 + status.width(), 64 + status.height()));
        QCOMPARE(icon.GetPictureLabel()->size(), icon.size());
        // The mark overlaps the picture's bottom-right corner and sticks out by 12 to the right
        // and by 4 below, so its far edges lie at 76 and 68 whatever its own size is.
        QCOMPARE(icon.GetOverlayRect(),
                 QRect(64 + 12 - status.width(), 64 + 4 - status.height(), status.width(), status.height()));
        // The pixel size grows with the ratio, so the picture measures 64 by 64 in widget units in
        // both rows.
        QPixmap picture(qRound(64 * ratio), qRound(64 * ratio));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::red);
        icon.SetPixmap(picture);
        // Plain: the picture as given.
        QCOMPARE(icon.GetPictureLabel()->pixmap()->cacheKey(), picture.cacheKey());
        icon.SetDragStatus(DRAG_STATUS_ADD);
        const QImage drawn = icon.GetPictureLabel()->pixmap()->toImage();
        // The ratio is read from the drawn pixmap and not taken from the test row, since all the
        // positions below have to be scaled by what the icon actually used.
        const qreal dpr = icon.GetPictureLabel()->pixmap()->devicePixelRatio();
        QCOMPARE(drawn.size(), (QSizeF(icon.size()) * dpr).toSize());
        // The picture in the top-left square, the mark over its corner, nothing beyond the mark.
        QCOMPARE(QColor(drawn.pixel(int(10 * dpr), int(10 * dpr))), QColor(Qt::red));
        const QRect overlay = icon.GetOverlayRect();
        QVERIFY(HasColour(drawn, QRect((overlay.topLeft() + QPoint(overlay.width() / 2, overlay.height() / 2)) * dpr,
                                       QSize(2, 2))));
        // The mark ends at 76 by 68, while the widget extends to 64 plus the mark's full size, so
        // the last pixel must stay transparent.
        QCOMPARE(qAlpha(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), 0);
        icon.MoveByMousePosition(QPoint(30, 40));
        // The icon's left edge is at the pointer and its top lies 4 below it: 40 + 4.
        QCOMPARE(icon.pos(), QPoint(30, 44));
    }

    // The expected answers follow the first URL in the list: a local file or folder that exists
    // makes the drop external, whatever comes after it, and a web address in front makes it not
    // external even with a real file behind it.
    void externalFileDrops_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("external");
        QTest::newRow("an existing file") << "file" << true;
        QTest::newRow("a folder, then a web address") << "folder+web" << true;
        QTest::newRow("a web address first") << "web+file" << false;
        QTest::newRow("a file that is gone") << "gone" << false;
        QTest::newRow("no URLs") << "none" << false;
    }
    void externalFileDrops()
    {
        QFETCH(QString, kind);
        QFETCH(bool, external);
        QTemporaryFile file;
        // Opening creates the file on disk, which the existence test needs. It is removed again
        // when the object goes out of scope; the "gone" row uses a name next to it that is not
        // created.
        QVERIFY(file.open());
        QList<QUrl> urls;
        const QUrl web(QStringLiteral("https://example.invalid/a.png"));
        if (kind == QLatin1String("file")) {
            urls << QUrl::fromLocalFile(file.fileName());
        } else if (kind == QLatin1String("folder+web")) {
            urls << QUrl::fromLocalFile(QDir::tempPath()) << web;
        } else if (kind == QLatin1String("web+file")) {
            urls << web << QUrl::fromLocalFile(file.fileName());
        } else if (kind == QLatin1String("gone")) {
            urls << QUrl::fromLocalFile(file.fileName() + QStringLiteral(".gone"));
        }
        // The drop event keeps a plain pointer to this data and does not own it, so the data has
        // to outlive the event.
        QMimeData data;
        data.setUrls(urls);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCOMPARE(DragUtil::IsDraggingExternFile(&drop), external);
    }

    // Group icon ---------------------------------------------------------------------------

    void groupBadges()
    {
        // Two plain shortcuts of the recording app, one recording list shortcut, one live view.
        ShortcutGroupIcon icon(nullptr, nullptr, Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"Work",
            "subItems":[{"className":"BORV.VTRY.App.Event.Instance"},
                        {"className":"BORV.VTRY.App.Event.Instance","title":"Lobby","param":{"itemId":3}},
                        {"className":"BORV.VTRY.App.Liveview.Instance"},
                        {"className":"BORV.VTRY.App.Event.Instance"}]})"));
        // The types follow the order of subItems and keep duplicates: the number for the group
        // depends on how many plain shortcuts of an app it holds.
        QCOMPARE(icon.GetMemberTypes(), (QList<BORV_APP>{APP_EVENT, APP_EVENT, APP_LIVEVIEW, APP_EVENT}));
        TaskQueueMgr *queue = TaskQueueMgr::GetInstance();
        emit queue->SigSetBadgeNum(APP_EVENT, 3);
        // Each plain shortcut counts; the list shortcut adds nothing.
        QCOMPARE(icon.GetBadgeNum(), 6);
        emit queue->SigSetBadgeNum(APP_LIVEVIEW, 2);
        // Two plain recording shortcuts with 3 each make 6, and the live view adds 2.
        QCOMPARE(icon.GetBadgeNum(), 8);
        emit queue->SigSetBadgeNum(APP_CAMERA, 50);
        // An app that is not in the group must not leave a number behind, neither under its own
        // type nor in the sum.
        QCOMPARE(icon.GetBadgeNum(APP_CAMERA), 0);
        QCOMPARE(icon.GetBadgeNum(), 8);
        // A warning can come from the signaler or from the task queue. Here one sets it and the
        // other clears it, so both must act on the same state in the icon; the number stays
        // untouched.
        emit AppSignaler::GetInstance()->SigSetBadgeWarning(APP_LIVEVIEW, true);
        QVERIFY(icon.IsWarnBadge());
        QVERIFY(icon.GetBadgeAlert(APP_LIVEVIEW));
        emit queue->SigSetBadgeWarning(APP_LIVEVIEW, false);
        QVERIFY(!icon.IsWarnBadge());
        QCOMPARE(icon.GetBadgeNum(), 8);
        // The icon itself is not shown, so isVisible would be false in any case. isVisibleTo tells
        // whether the badge would be seen once the icon is.
        QVERIFY(icon.GetBadgeWidget()->isVisibleTo(&icon));
        // The live view leaves the group: its number is dropped.
        icon.SetShortcutJsonParam(Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"Work",
            "subItems":[{"className":"BORV.VTRY.App.Event.Instance"}]})"));
        icon.UpdateShortcut();
        QCOMPARE(icon.GetBadgeNum(APP_LIVEVIEW), 0);
        // One plain recording shortcut is left, and its number 3 survives the change without being
        // sent again.
        QCOMPARE(icon.GetBadgeNum(), 3);
        QCOMPARE(icon.toolTip(), QStringLiteral("Work"));
    }

    // Covers one filled cell, all four filled, and a fifth member for which the picture has no
    // cell.
    void groupPicture_data()
    {
        QTest::addColumn<int>("members");
        QTest::newRow("one member") << 1;
        QTest::newRow("four members") << 4;
        QTest::newRow("five members") << 5;
    }
    void groupPicture()
    {
        QFETCH(int, members);
        const QList<BORV_APP> types{APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA, APP_EVENT, APP_LOG};
        Json::Value group = Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"G","subItems":[]})");
        for (int i = 0; i < members; ++i) {
            group["subItems"].append(BorvAppFactory::GetAppClassNameJson(types.at(i)));
        }
        ShortcutGroupIcon icon(nullptr, nullptr, group);
        const QImage picture = icon.GetCompositeImage();
        const QSize size = GetSkinInstance()->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::APP_ICON_SIZE);
        // The skin gives the size in widget units and the image has real pixels, so the size is
        // multiplied by the image's ratio.
        QCOMPARE(picture.size(), size * picture.devicePixelRatio());
        const int c = GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_WIDTH_HEIGHT);
        const int s = GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_SPACING);
        const int m = GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::GRP_QUARTER_MARGIN);
        // The cells stay inside the icon.
        QVERIFY(m + 2 * c + s <= size.width());
        // Cells are filled row by row: top left, top right, bottom left, bottom right. The second
        // row or column starts after the margin, one cell and the spacing.
        const QPoint cells[4] = {QPoint(m, m), QPoint(m + c + s, m), QPoint(m, m + c + s), QPoint(m + c + s, m + c + s)};
        for (int i = 0; i < 4; ++i) {
            const QRect cell(cells[i] * picture.devicePixelRatio(), QSize(c, c) * picture.devicePixelRatio());
            // Works in both directions: a cell with a member must show something, and one without
            // must be fully transparent. With one member that is cell 0 filled and cells 1 to 3
            // empty.
            QCOMPARE(HasColour(picture, cell), i < members);
        }
        // Hovering previews every member, each in its slice of the width.
        for (int i = 0; i < members; ++i) {
            // The integer division gives the width of a slice, so the position tested is the first
            // pixel of slice i.
            QCOMPARE(icon.SliceAt(i * (icon.width() / members)), i);
        }
        // With five members this is the one that has no cell in the composite picture; hovering
        // must still have a picture for it.
        QVERIFY(!icon.MemberPicture(members - 1).isNull());
        QVERIFY(icon.GetIconPixmap().width() >= size.width());
    }

    // The width is divided without remainder: 73 / 3 gives slices of 24, so 0 to 23 is the first,
    // 24 to 47 the second and 48 to 71 the third. Pixel 72 belongs to none and gives -1. With 5
    // members on 3 pixels a slice would be 0 wide, which must give -1 and not a division by zero.
    void hoverSlices_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("slice");
        QTest::newRow("73 wide, three: first") << 73 << 3 << 0 << 0;
        QTest::newRow("73 wide, three: end of the first") << 73 << 3 << 23 << 0;
        QTest::newRow("73 wide, three: second") << 73 << 3 << 24 << 1;
        QTest::newRow("73 wide, three: last slice") << 73 << 3 << 71 << 2;
        QTest::newRow("73 wide, three: the pixel left over") << 73 << 3 << 72 << -1;
        QTest::newRow("more members than pixels") << 3 << 5 << 1 << -1;
    }
    void hoverSlices()
    {
        QFETCH(int, width);
        QFETCH(int, members);
        QFETCH(int, x);
        QFETCH(int, slice);
        Json::Value group = Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"G","subItems":[]})");
        for (int i = 0; i < members; ++i) {
            group["subItems"].append(BorvAppFactory::GetAppClassNameJson(APP_EVENT));
        }
        ShortcutGroupIcon icon(nullptr, nullptr, group);
        icon.setFixedWidth(width);
        QCOMPARE(icon.SliceAt(x), slice);
        // A move there shows the member's picture, or the composite one.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&icon, &move);
        auto *image = icon.findChild<AppIconImage *>();
        QVERIFY(image);
        // The expected picture is rendered with the size and ratio of the image widget itself,
        // since the widget holds the rendered result and not the raw composite.
        const QImage composite = AppIconImage::Render(icon.GetCompositeImage(), false, image->size(),
                                                      image->devicePixelRatioF(), 0, QColor(), QColor());
        // Both directions are tested: outside the slices the composite stays, and inside one it
        // must have been replaced by the member's picture.
        QCOMPARE(image->GetCustomImage() == composite, slice < 0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&icon, &leave);
        QVERIFY(image->GetCustomImage() == composite);
    }

    // New JSON without subItems changes the title but is not taken as a group without members: the
    // picture and the badge number stay as they were.
    void emptyGroupKeepsItsPicture()
    {
        ShortcutGroupIcon icon(nullptr, nullptr, Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"G",
            "subItems":[{"className":"BORV.VTRY.App.Event.Instance"}]})"));
        const QImage before = icon.GetCompositeImage();
        emit TaskQueueMgr::GetInstance()->SigSetBadgeNum(APP_EVENT, 4);
        icon.SetShortcutJsonParam(Parse(R"({"className":"BORV.BQX.VirtualGroup","title":"Renamed"})"));
        icon.UpdateShortcut();
        QCOMPARE(icon.GetCompositeImage(), before);
        QCOMPARE(icon.GetBadgeNum(), 4);
        QCOMPARE(icon.toolTip(), QStringLiteral("Renamed"));
        QCOMPARE(icon.GetMimeType(), QStringLiteral("DragShortcutFromDesktop"));
        QSignalSpy toggled(&icon, &ShortcutGroupIcon::SigToggleShortcutGroupIcon);
        icon.SlotClick();
        QCOMPARE(toggled.count(), 1);
        // The signal carries the shortcut's JSON as it is after the update, so the title must be
        // the new one.
        QCOMPARE(toggled.first().first().value<Json::Value>()["title"].asString(), std::string("Renamed"));
    }

    // Search -------------------------------------------------------------------------------

    void searchWaitsForAPause()
    {
        // The box is tied to this desk's screen and is declared after it, so it is destroyed
        // first. The other search tests use the same order.
        TestDesk<FakeMainDialog> desk(QSize(1280, 800), QList<QRect>{QRect(0, 0, 1280, 800)}, 40);
        SearchBox box(nullptr, &desk.screen);
        QSignalSpy sent(box.GetStore(), &BorvWebApiStore::SigBeforeLoad);
        QCOMPARE(box.GetTypingTimer()->interval(), 500);
        QVERIFY(box.GetTypingTimer()->isSingleShot());
        // No event loop runs between these changes, so the timer cannot fire and the test does not
        // depend on the speed of the machine. The timer must be running after each change of the
        // text.
        for (const char *text : {"r", "re", "rec"}) {
            box.GetSearchField()->setText(QString::fromLatin1(text));
            QVERIFY(box.GetTypingTimer()->isActive());
        }
        QCOMPARE(sent.count(), 0);
        // The pause ends: one search with the whole word.
        box.GetTypingTimer()->stop();
        // Called directly in place of the timer's timeout, which spares the test the wait of 500
        // ms.
        box.SlotQuery();
        QCOMPARE(sent.count(), 1);
        QCOMPARE(box.GetQueryKey(), QStringLiteral("rec"));
        QCOMPARE(box.GetContentStack()->currentIndex(), int(SearchBox::CONTENT_MESSAGE));
        QCOMPARE(box.GetMessageLabel()->GetCompleteText(), QStringLiteral("Searching..."));
        // Typed and erased within the pause: nothing goes out, the panel shrinks to the field.
        box.GetSearchField()->setText(QStringLiteral("x"));
        box.GetSearchField()->clear();
        QVERIFY(!box.GetTypingTimer()->isActive());
        QVERIFY(box.GetContentStack()->isHidden());
        // Without content the panel is the field plus 30. Later checks add the message's height or
        // 28 for each row to this same base.
        QCOMPARE(box.height(), box.GetSearchField()->height() + 30);
        QCOMPARE(sent.count(), 1);
        // A failed or refused reply reads as no match.
        box.SlotQueryDone(box.GetStore(), RecordPtrList());
        QCOMPARE(box.GetMessageLabel()->GetCompleteText(), QStringLiteral("No match found."));
        QCOMPARE(box.height(), box.GetSearchField()->height() + 30 + box.GetMessageLabel()->height());
    }

    // The difference between the two rows is the user app, which privilege 1 may see and privilege
    // 2 may not.
    void searchRows_data()
    {
        QTest::addColumn<int>("priv");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("administrator") << 1 << QStringList{"Recording", "Export", "User"};
        QTest::newRow("manager: no user app") << 2 << QStringList{"Recording", "Export"};
    }
    void searchRows()
    {
        QFETCH(int, priv);
        QFETCH(QStringList, titles);
        // Set before the results arrive, because they are filtered by privilege as they are turned
        // into rows. cleanup puts 1 back.
        GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(priv));
        TestDesk<FakeMainDialog> desk(QSize(1280, 800), QList<QRect>{QRect(0, 0, 1280, 800)}, 40);
        SearchBox box(nullptr, &desk.screen);
        box.GetSearchField()->setText(QStringLiteral("rec"));
        // Of the five records, the second has an owner that names no known app and the fifth an
        // owner that is a number; both are dropped without a row. The fourth stays or goes with
        // the privilege. The numeric id 14 is no obstacle.
        box.SlotQueryDone(box.GetStore(), Records(R"([
            {"owner":"BORV.VTRY.App.Event.Instance","title":"vtry_common:common_event","desc":"VTRY_COMMON:COMMON_EVENT",
             "id":"BORV.VTRY.App.Event.Instance","type":"app"},
            {"owner":"BORV.VTRY.App.Teleporter.Instance","title":"vtry_common:common_event","desc":"","id":"x","type":"app"},
            {"owner":"BORV.VTRY.App.Event.Instance","title":"event:achieving:event_export","desc":"no:such:key",
             "id":"a?fn=BORV.VTRY.App.Event.Mount?fn=BORV.VTRY.App.Event.Export","type":"page"},
            {"owner":"BORV.VTRY.App.User.Instance","title":"vtry_common:common_user","desc":"","id":14,"type":"app"},
            {"owner":7,"title":"vtry_common:common_user","desc":"","id":15,"type":"app"}])"));
        QStandardItemModel *model = box.GetModel();
        // The additional row is the header at the top, so result i is found in row i + 1.
        QCOMPARE(model->rowCount(), titles.size() + 1);
        QCOMPARE(model->item(0)->text(), QStringLiteral("Application"));
        QVERIFY(model->item(0)->data(SearchListDelegate::ROLE_HEADER).toBool());
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(model->item(i + 1)->text(), titles.at(i));
            QVERIFY(!model->item(i + 1)->data(Qt::DecorationRole).value<QImage>().isNull());
        }
        // Keys are looked up without case; an unknown one gives an empty text.
        QCOMPARE(model->item(1)->data(Qt::ToolTipRole).toString(), QStringLiteral("Recording"));
        QCOMPARE(model->item(2)->data(Qt::ToolTipRole).toString(), QString());
        // A page inside an app names the app on its right.
        QCOMPARE(model->item(1)->data(SearchListDelegate::ROLE_APP_NAME).toString(), QString());
        QCOMPARE(model->item(2)->data(SearchListDelegate::ROLE_APP_NAME).toString(),
                 StrTable::LoadStr(BorvAppFactory::GetAppTooltipStringId(APP_EVENT)));
        QCOMPARE(model->item(2)->data(SearchListDelegate::ROLE_APP_TYPE).toInt(), int(APP_EVENT));
        QCOMPARE(box.GetContentStack()->currentIndex(), int(SearchBox::CONTENT_LIST));
        // The header counts as a row: with three results there are four rows, and the list takes 4
        // * 28 = 112.
        QCOMPARE(box.height(), box.GetSearchField()->height() + 30 + 28 * model->rowCount());
    }

    void searchOpensTheAppOnItsTab()
    {
        // Replaces the recording app's factory by one for TabbedApp, whose tabs have known names
        // and indexes.
        BorvAppFactory::RegisterFactory(APP_EVENT, [] { return new AppFactory<TabbedApp>(); });
        // Runs on an early return from a failed check too. Being declared before the desk and the
        // box, it runs after both are destroyed, so the factory is not taken away while the window
        // still exists.
        auto restore = qScopeGuard([] { BorvAppFactory::RegisterFactory(APP_EVENT, nullptr); });
        TestDesk<FakeMainDialog> desk(QSize(1280, 800), QList<QRect>{QRect(0, 0, 1280, 800)}, 40);
        SearchBox box(nullptr, &desk.screen);
        box.SlotQueryDone(box.GetStore(), Records(R"([
            {"owner":"BORV.VTRY.App.Event.Instance","title":"vtry_common:common_event","desc":"","id":"e","type":"app"},
            {"owner":"BORV.VTRY.App.Event.Instance","title":"event:achieving_event_export","desc":"",
             "id":"e?fn=BORV.VTRY.App.Event.Mount?fn=BORV.VTRY.App.Event.Export","type":"page"}])"));
        // The header opens nothing.
        box.SlotItemClick(box.GetModel()->index(0, 0));
        QVERIFY(desk.windows->RetrieveAppListByType(APP_EVENT, 0).isEmpty());
        box.SetVisible(true);
        QVERIFY(box.isVisible());
        box.SlotItemClick(box.GetModel()->index(2, 0));
        // The window may need the event loop before it appears, so the check is repeated until it
        // succeeds or times out.
        QTRY_COMPARE(desk.windows->RetrieveAppListByType(APP_EVENT, 0).size(), 1);
        auto *app = qobject_cast<TabbedApp *>(desk.windows->RetrieveAppListByType(APP_EVENT, 0).first());
        QVERIFY(app);
        QVERIFY(box.isHidden());
        // The text after the last "?fn=".
        QCOMPARE(app->GetTabWidget()->currentIndex(), 1);
        // A result without a tab just brings the app.
        box.SlotItemClick(box.GetModel()->index(1, 0));
        QCOMPARE(desk.windows->RetrieveAppListByType(APP_EVENT, 0).size(), 1);
        QCOMPARE(app->GetTabWidget()->currentIndex(), 1);
        // The text and the results stay for the next opening.
        QCOMPARE(box.GetModel()->rowCount(), 3);
    }

    // 61 rows at 28 each would need 1708 for the list alone. The panel must stop at its maximum
    // and let the list scroll instead.
    void searchPanelStopsAtItsMaximum()
    {
        TestDesk<FakeMainDialog> desk(QSize(1280, 800), QList<QRect>{QRect(0, 0, 1280, 800)}, 40);
        SearchBox box(nullptr, &desk.screen);
        Json::Value items(Json::arrayValue);
        for (int i = 0; i < 60; ++i) {
            Json::Value item = Parse(R"({"owner":"BORV.VTRY.App.Log.Instance","title":"vtry_common:common_log","desc":""})");
            item["id"] = i;
            items.append(item);
        }
        RecordPtrList records;
        for (const Json::Value &item : items) {
            records << MakeRecord(item);
        }
        box.SlotQueryDone(box.GetStore(), records);
        QCOMPARE(box.GetModel()->rowCount(), 61);
        QCOMPARE(box.height(), SearchBox::kMaxHeight);
        box.show();
        // The scroll range is worked out when the list is laid out, which happens after it is
        // shown, hence the repeated check.
        QTRY_VERIFY(box.GetListView()->verticalScrollBar()->maximum() > 0);
    }

    void searchCursorAndLanguage()
    {
        TestDesk<FakeMainDialog> desk(QSize(1280, 800), QList<QRect>{QRect(0, 0, 1280, 800)}, 40);
        SearchBox box(nullptr, &desk.screen);
        box.GetSearchField()->setText(QStringLiteral("log"));
        box.SlotQueryDone(box.GetStore(), Records(R"([
            {"owner":"BORV.VTRY.App.Log.Instance","title":"vtry_common:common_log","desc":"","id":"l","type":"app"}])"));
        box.SetVisible(true);
        QListView *list = box.GetListView();
        // A row has no valid rectangle until the list has been laid out, and the mouse positions
        // below are taken from these rectangles.
        QTRY_VERIFY(list->visualRect(box.GetModel()->index(1, 0)).isValid());
        QMouseEvent overResult(QEvent::MouseMove, list->visualRect(box.GetModel()->index(1, 0)).center(), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
        // Sent to the viewport, because the rectangles are in its coordinates and an item view
        // receives its mouse events there.
        QApplication::sendEvent(list->viewport(), &overResult);
        QCOMPARE(list->cursor().shape(), GetCursor(CURSOR_POINTING_HAND).shape());
        QMouseEvent overHeader(QEvent::MouseMove, list->visualRect(box.GetModel()->index(0, 0)).center(), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &overHeader);
        QCOMPARE(list->cursor().shape(), GetCursor(CURSOR_ARROW).shape());
        // Hidden and shown again: the text and the cursor position stay.
        box.GetSearchField()->setCursorPosition(1);
        box.SetVisible(false);
        // The cursor is moved while the panel is hidden. Finding it at 1 afterwards shows that the
        // position is stored on hiding and restored on showing, not merely left alone.
        box.GetSearchField()->setCursorPosition(3);
        box.SetVisible(true);
        QCOMPARE(box.GetSearchField()->cursorPosition(), 1);
        QCOMPARE(box.GetSearchField()->text(), QStringLiteral("log"));
        // A language change clears the field and hides the results.
        box.RetranslateUi();
        QVERIFY(box.GetSearchField()->text().isEmpty());
        QVERIFY(box.GetContentStack()->isHidden());
    }
};

// Supplies a main function with an application object, which widgets need. The moc file is
// included after it because TabbedApp and the test class carry Q_OBJECT and are declared in this
// source, so their generated code must see the definitions.
QTEST_MAIN(TestDesktopShortcuts)
#include "tst_DesktopShortcuts.moc"
