// The PTZ app's window and pages without a server: the window takes a camera description as its
// camera-info reply would bring it, the pages take their replies through their handlers, and the
// requests a save would send are read from the pages. The tabs by preset count, the speed and
// stay-time choices, the preset list (home first in either order, the binding choice, the first
// free position), the preset form per kind and home bits, dirtiness and each save's request, the
// advanced page's changed-only parameters, the deletion job polled on an injected clock (done,
// stalled, without progress), the patrol list editor's copies, removals and block moves, and the
// patrol page's dirtiness, two-preset rule and unique names.

#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include <QLabel>
#include "apps/ptz/PatrolListEditWidget.h"
#include "apps/ptz/PtzAppAdvanced.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/ptz/PtzAppPatrol.h"
#include "apps/ptz/PtzAppPreset.h"
#include "apps/ptz/PtzReplyReader.h"
#include "core/VTRYJson.h"
#include "player/BorvPlayer.h"
#include "player/view/BorvBaseView.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// Lets a test write a server reply as text and hand the parsed value to a page's handler, the way
// the reply itself would reach it.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The camera-info reply of a PTZ camera; members of extra replace the defaults.
Json::Value CamInfoReply(const Json::Value &extra = Json::Value(Json::objectValue))
{
    // The defaults are chosen for the tests below: room for 8 presets while kPresets lists 4, home
    // type 6, which combines the separate values 4 and 2 of presetFormByKind, and -2 as the pan
    // start, which the advanced page shows as the current position.
    Json::Value camera =
        Parse(R"({"id": 2, "name": "Parking Lot", "ownerCrvId": 0, "type": 3, "privilege": 31,
        "audioType": 1, "presetNum": 8, "ptzCap": 1023, "ptzHomeType": 6, "ptzSpeedConfig": 1, "autoPan": 1,
        "autoPanInitPos": -2, "autoPanPreSleepTime": 10, "blPresetSpeed": true, "presetSortInfo": "name,asc",
        "stm_info": [{"type": 0, "stmNo": 1, "resolution": "640x360", "fps": 25}]})");
    // Replaces whole top-level members. A nested one such as stm_info would have to be given
    // complete, as it is not merged.
    for (const std::string &key : extra.getMemberNames())
        camera[key] = extra[key];
    // The handler expects an array of cameras, so the single camera is wrapped in one.
    Json::Value data(Json::objectValue);
    data["cameras"].append(camera);
    return data;
}

// Positions 0, 1, 2 and 4 are taken, which leaves 3 as the first free one. Reply order, name order
// and id order all differ, so a test can tell which of them a list follows. The home preset is
// bound to position 2, "Entrance".
const char kPresets[] = R"({"presets": [
    {"id": 1, "name": "Home", "position": 0, "speed": 3, "type": 1},
    {"id": 4, "name": "Gate", "position": 1, "speed": 2, "type": 0},
    {"id": 2, "name": "Entrance", "position": 2, "speed": 5, "type": 0},
    {"id": 3, "name": "Ramp", "position": 4, "speed": 3, "type": 0}], "homeBindPosition": 2})";

// Reads the first column in the model's own order. Callers pass the model of the view, so the
// result is the order the user sees.
QStringList Rows(const QAbstractItemModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, 0).data().toString();
    return out;
}

// QComboBox stores a separator as an item marked through its accessible description. It is
// returned as "--", so that expected lists can show where it stands and not just an empty text.
QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << (box->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")
                    ? QStringLiteral("--")
                    : box->itemText(i));
    return out;
}

// Builds a record for server 0 and camera 2, the same ones Window() opens, so that it can be
// compared as a whole. The id is left as constructed, because the editor tests work without server
// ids.
PtzPresetInfo Preset(const QString &name, int position, int type = 0, int speed = 3)
{
    PtzPresetInfo info;
    info.name = name;
    info.position = position;
    info.type = type;
    info.speed = speed;
    info.crvId = 0;
    info.camId = 2;
    return info;
}

}  // namespace

// Each test opens its own window through one of three helpers that build on each other: Window()
// applies the camera info, LoadedPresets() adds the preset reply, and LoadedPatrols() adds the
// patrol reply on top. Replies go straight into the pages' handlers, so what a test sees depends
// on the literals above and on no server.
class tst_PtzApp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void tabsByPresetNum_data();
    void tabsByPresetNum();
    void speedAndStayTimeItems();
    void cellMaskReadable_data();
    void cellMaskReadable();
    void presetListHomeFirst_data();
    void presetListHomeFirst();
    void firstFreePosition_data();
    void firstFreePosition();
    void presetFormByKind_data();
    void presetFormByKind();
    void presetSave_data();
    void presetSave();
    void addRefusedAtMaximum();
    void deletionJob_data();
    void deletionJob();
    void advancedParams_data();
    void advancedParams();
    void advancedWithoutSpeedBitsOrAutoPan();
    void editorCopiesInSelectionOrder();
    void editorRemovesSelectedRows();
    void editorBlockMoves_data();
    void editorBlockMoves();
    void editorWithoutSelectionMode();
    void patrolDirty_data();
    void patrolDirty();
    void patrolNeedsTwoPresets();
    void patrolNameRefused();
    void patrolUniqueNames_data();
    void patrolUniqueNames();

private:
    // Call one of these three per test. Each ends in Window(), which overwrites m_window, and
    // cleanup() deletes just the window stored there.
    PtzAppMain *Window(const Json::Value &extra = Json::Value(Json::objectValue));
    PtzAppPreset *LoadedPresets(const Json::Value &extra = Json::Value(Json::objectValue));
    PtzAppPatrol *LoadedPatrols(const Json::Value &extra, const char *patrols);
    void SelectRows(QAbstractItemView *view, const QList<int> &rows);
    void PickPreset(PtzAppPreset *page, const QString &name);

    // Stays null in tests that open no window, and turns null by itself when the window is
    // deleted, so cleanup() can delete it without asking.
    QPointer<PtzAppMain> m_window;
};

void tst_PtzApp::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
    // The spies store signal arguments as QVariant. The types must be known to the meta-type
    // system, or value<>() on a recorded argument could not give the record or status back.
    qRegisterMetaType<PtzPresetInfo>();
    qRegisterMetaType<WIDGET_STATUS_ID>();
}

void tst_PtzApp::cleanup()
{
    // Message boxes are counted by several tests, so leftovers of one test would falsify the count
    // of the next.
    DropMsgBoxes();
    delete m_window;
    // Objects released with deleteLater() are deleted on return to an event loop, which does not
    // happen between two tests here. Sending the deferred deletions now keeps them from living on
    // into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PtzAppMain *tst_PtzApp::Window(const Json::Value &extra)
{
    // The window has no parent, so the test owns it and cleanup() has to delete it.
    m_window = new PtzAppMain(0, nullptr);
    // The camera id has to be set before the reply is applied and matches the id 2 in
    // CamInfoReply().
    m_window->SetCamData(2, QStringLiteral("Parking Lot"));
    m_window->ApplyCamInfo(CamInfoReply(extra));
    m_window->resize(900, 600);
    m_window->show();
    // Lets the show and layout events run, so that the tests find a window with its pages laid out
    // and not one that is still waiting for its events.
    QCoreApplication::processEvents();
    return m_window;
}

PtzAppPreset *tst_PtzApp::LoadedPresets(const Json::Value &extra)
{
    PtzAppPreset *page = Window(extra)->GetPresetPage();
    // A camera without presets has no preset page, as tabsByPresetNum checks. The null pointer is
    // passed on for the caller to test.
    if (page)
        page->ListPresetBack(true, Parse(kPresets), Json::Value(), {});
    return page;
}

PtzAppPatrol *tst_PtzApp::LoadedPatrols(const Json::Value &extra, const char *patrols)
{
    // Loads the presets first, since the patrol editor picks from the camera's presets and the
    // patrol reply brings just the ones already in a patrol.
    PtzAppPreset *presets = LoadedPresets(extra);
    // The page is shown and its events are handled before the reply is handed over, so that
    // nothing the page does on being shown comes after the data and replaces it.
    m_window->GetTabs()->setCurrentWidget(m_window->GetPatrolPage());
    QCoreApplication::processEvents();
    PtzAppPatrol *page = m_window->GetPatrolPage();
    page->LoadPatrolBack(true, Parse(patrols), Json::Value(), {});
    (void)presets;
    return page;
}

// Adds the rows one by one in the given order, because the order of selection decides the order in
// which the editor copies presets. {2, 0} is therefore not the same as {0, 2}.
void tst_PtzApp::SelectRows(QAbstractItemView *view, const QList<int> &rows)
{
    view->clearSelection();
    for (int row : rows) {
        const QModelIndex index = view->model()->index(row, 0);
        view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Changing the selection model does not emit clicked(), which a real click would. It is
        // emitted by hand so that whatever listens to it, such as the state of the editor's
        // buttons, is updated.
        emit view->clicked(index);
    }
}

// Finds the row by its shown text, so tests do not depend on the sort order. The slot is called
// directly with the index, after the selection has been set as a click would leave it.
void tst_PtzApp::PickPreset(PtzAppPreset *page, const QString &name)
{
    QAbstractItemView *view = page->GetPanel()->GetListView();
    const QModelIndex index = page->GetPanel()->GetItem(name, Qt::DisplayRole);
    view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    page->SlotItemSelected(index);
}

// ---- Window ----

void tst_PtzApp::tabsByPresetNum_data()
{
    // The number of presets the camera can hold decides the tabs. With 0 there is nothing to list
    // or to patrol, and the advanced page moves up to be the first tab.
    QTest::addColumn<int>("presetNum");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("no presets") << 0 << QStringList{QStringLiteral("Advanced")};
    QTest::newRow("presets") << 8
                             << QStringList{QStringLiteral("Preset Position"), QStringLiteral("Patrol"),
                                            QStringLiteral("Advanced")};
}

void tst_PtzApp::tabsByPresetNum()
{
    QFETCH(int, presetNum);
    QFETCH(QStringList, tabs);
    Json::Value extra(Json::objectValue);
    extra["presetNum"] = presetNum;
    PtzAppMain *window = Window(extra);
    QStringList shown;
    for (int i = 0; i < window->GetTabs()->count(); ++i)
        shown << window->GetTabs()->tabText(i);
    QCOMPARE(shown, tabs);
    // The first tab is current in both rows, which means the advanced page for the camera without
    // presets.
    QCOMPARE(window->GetTabs()->currentIndex(), 0);
    QCOMPARE(window->GetAppTitle(), QStringLiteral("PTZ Control - Parking Lot"));
    // The camera has sound; the window plays video only.
    QVERIFY(!window->GetCamMediaInfo()->hasAudio);
    // The page object itself exists only if the camera has presets. The helpers above rely on the
    // null pointer in the other case.
    QCOMPARE(window->GetPresetPage() != nullptr, presetNum > 0);
}

// The video cell of each page says what keeps it empty in the cells' own light text on their dark
// background; the page's form labels keep their dark text.
void tst_PtzApp::cellMaskReadable_data()
{
    QTest::addColumn<bool>("advanced");
    // The hint and the speed of the advanced case travel as simple types; the enum is cast to int
    // so that the column needs no meta-type of its own and is cast back when the mask is shown.
    QTest::addColumn<int>("hint");
    QTest::newRow("preset page, no signal") << false << int(MASK_NO_SIGNAL);
    QTest::newRow("preset page, reconnecting") << false << int(MASK_RECONNECTING);
    QTest::newRow("advanced page, no signal") << true << int(MASK_NO_SIGNAL);
}

void tst_PtzApp::cellMaskReadable()
{
    QFETCH(bool, advanced);
    QFETCH(int, hint);
    PtzAppPreset *presets = LoadedPresets();
    QVERIFY(presets);
    if (advanced) {
        m_window->GetTabs()->setCurrentWidget(m_window->GetAdvancedPage());
        // Gives the advanced page an empty but successful speed reply, so that it is past its
        // loading state when the cell is examined.
        m_window->GetAdvancedPage()->LoadSpeedBack(true, Json::Value(Json::objectValue), Json::Value(), {});
    }
    QCoreApplication::processEvents();
    // The window has one view, which has to be on whichever page is shown. The ancestor check
    // below would fail if it had stayed behind on the preset page.
    BorvPlayer *player = m_window->GetView() ? m_window->GetView()->GetPlayer() : nullptr;
    QVERIFY(player);
    QWidget *page = advanced ? static_cast<QWidget *>(m_window->GetAdvancedPage()) : presets;
    QVERIFY2(page->isAncestorOf(player), "the cell is on the page shown");
    player->ShowMask(MASK_HINT_TYPE(hint));
    BorvElideLabel *mask = player->GetMaskLabel();
    QVERIFY(mask->isVisible());
    // Colours from a style sheet reach the palette when the widget is polished. Reading the
    // palette earlier could give the default colour and make the comparison meaningless.
    mask->ensurePolished();
    // The cells' mask text (the style sheet's #DADEE0), never a form's dark label colour.
    QCOMPARE(mask->palette().color(QPalette::WindowText).name(), QStringLiteral("#dadee0"));
    if (!advanced) {
        QLabel *name = nullptr;
        // The form's label is found by its text, as the page has no accessor for it. If the
        // caption changes, the null check below fails and not the colour comparison.
        for (QLabel *label : presets->findChildren<QLabel *>()) {
            if (label->text() == QStringLiteral("Name:")) {
                name = label;
            }
        }
        QVERIFY(name);
        name->ensurePolished();
        QCOMPARE(name->palette().color(QPalette::WindowText),
                 GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    }
}

void tst_PtzApp::speedAndStayTimeItems()
{
    BorvComboBox speeds;
    PtzAppMain::GenSpeedCmbItem(&speeds);
    QCOMPARE(Items(&speeds),
             (QStringList{QStringLiteral("1 (Slow)"), QStringLiteral("2"), QStringLiteral("3"),
                          QStringLiteral("4"), QStringLiteral("5 (Fast)")}));
    // The item data is the speed itself and starts at 1, so index 4 carries 5. Code that takes the
    // index for the speed would be one too low.
    QCOMPARE(speeds.itemData(4).toInt(), 5);
    BorvComboBox stays;
    PtzAppPatrol::GenStayTimeCmbItem(&stays);
    // 29 entries: index 23 is 120 seconds, and the last five, index 24 to 28, go on in larger
    // steps up to 900.
    QCOMPARE(stays.count(), 29);
    QCOMPARE(stays.itemData(23).toInt(), 120);
    QCOMPARE(Items(&stays).mid(24),
             (QStringList{QStringLiteral("180"), QStringLiteral("240"), QStringLiteral("300"),
                          QStringLiteral("600"), QStringLiteral("900")}));
}

// ---- Presets ----

void tst_PtzApp::presetListHomeFirst_data()
{
    // Home has the lowest id, so "id desc" would put it last if it were sorted with the others; it
    // has to stay first. The others follow the chosen order: by falling id that is Gate (4), Ramp
    // (3), Entrance (2).
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("name asc") << "name,asc" << QStringList{"Home", "Entrance", "Gate", "Ramp"};
    QTest::newRow("name desc") << "name,desc" << QStringList{"Home", "Ramp", "Gate", "Entrance"};
    QTest::newRow("id asc") << "id,asc" << QStringList{"Home", "Entrance", "Ramp", "Gate"};
    QTest::newRow("id desc") << "id,desc" << QStringList{"Home", "Gate", "Ramp", "Entrance"};
}

void tst_PtzApp::presetListHomeFirst()
{
    QFETCH(QString, sort);
    QFETCH(QStringList, rows);
    Json::Value extra(Json::objectValue);
    // Overrides nothing but the sort order. The reply with the presets is the same in each row, so
    // a difference in the list comes from sorting alone.
    extra["presetSortInfo"] = sort.toStdString();
    PtzAppPreset *page = LoadedPresets(extra);
    QCOMPARE(Rows(page->GetPanel()->GetListView()->model()), rows);
    // Every preset but the reply's first, after a separator.
    QCOMPARE(Items(page->GetPositionBox()),
             (QStringList{QStringLiteral("Default"), QStringLiteral("--"), QStringLiteral("Gate"),
                          QStringLiteral("Entrance"), QStringLiteral("Ramp")}));
    // The binding comes from the reply beside the presets and is kept apart from the box, as later
    // saves are compared with it.
    QCOMPARE(page->GetSavedHomeBinding(), 2);
}

void tst_PtzApp::firstFreePosition_data()
{
    // The result is the smallest number from 0 that is not taken. {0, 1, 2, 4} gives 3 although 4
    // is the highest one, and {1, 2} gives 0. The last row shows that the input does not have to
    // be sorted.
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("free");
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("gap") << QList<int>{0, 1, 2, 4} << 3;
    QTest::newRow("zero free") << QList<int>{1, 2} << 0;
    QTest::newRow("unordered") << QList<int>{2, 0, 1} << 3;
}

void tst_PtzApp::firstFreePosition()
{
    QFETCH(QList<int>, positions);
    QFETCH(int, free);
    QList<PtzPresetInfo> presets;
    // The names are all the same, as positions alone decide the result.
    for (int position : positions)
        presets << Preset(QStringLiteral("p"), position);
    QCOMPARE(PtzAppPreset::FirstFreePosition(presets), free);
}

void tst_PtzApp::presetFormByKind_data()
{
    // The expected form has three shapes. A listed preset shows its speed, read-only; home hides
    // the speed and shows the binding box; a new preset shows an enabled speed box that starts at
    // 3. The value -1 stands for a box without a selection.
    QTest::addColumn<int>("homeType");
    QTest::addColumn<bool>("presetSpeed");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<bool>("speedShown");
    QTest::addColumn<bool>("speedEnabled");
    QTest::addColumn<int>("speedSelected");  // -1: no selection
    QTest::addColumn<bool>("positionShown");
    QTest::addColumn<bool>("positionEnabled");
    QTest::addColumn<bool>("hintShown");
    QTest::addColumn<bool>("osd");
    QTest::newRow("preset") << 6 << true << "Gate" << true << false << 2 << false << false << false << false;
    // Gate is stored with speed 2, but on a camera without preset speeds the box stays visible and
    // has nothing selected.
    QTest::newRow("preset no speed") << 6 << false << "Gate" << true << false << -1 << false << false << false
                                     << false;
    QTest::newRow("home bindable from lens")
        << 6 << true << "Home" << false << false << -1 << true << true << true << false;
    QTest::newRow("home bindable only")
        << 4 << true << "Home" << false << false << -1 << true << true << true << false;
    // With home type 2 the binding is shown but cannot be changed, and the hint is hidden. It is
    // the one home row in which the on-screen text may be edited, as for a new preset.
    QTest::newRow("home from lens only")
        << 2 << true << "Home" << false << false << -1 << true << false << false << true;
    QTest::newRow("new preset") << 6 << true << "" << true << true << 3 << false << false << false << true;
}

void tst_PtzApp::presetFormByKind()
{
    QFETCH(int, homeType);
    QFETCH(bool, presetSpeed);
    QFETCH(QString, pick);
    QFETCH(bool, speedShown);
    QFETCH(bool, speedEnabled);
    QFETCH(int, speedSelected);
    QFETCH(bool, positionShown);
    QFETCH(bool, positionEnabled);
    QFETCH(bool, hintShown);
    QFETCH(bool, osd);
    Json::Value extra(Json::objectValue);
    extra["ptzHomeType"] = homeType;
    extra["blPresetSpeed"] = presetSpeed;
    PtzAppPreset *page = LoadedPresets(extra);
    // The spies are attached after loading, so that they record what the pick or the new preset
    // causes and nothing from opening the window.
    QSignalSpy osdSpy(page, &PtzAppPreset::SigSetOsdEnabled);
    QSignalSpy moves(page, &PtzAppPreset::SigExecPreset);
    if (pick.isEmpty()) {
        page->SlotAddPreset();
        // A new preset gets the first free position at once, before it is saved: 0, 1, 2 and 4 are
        // taken, so 3.
        QCOMPARE(page->GetShownRecord().position, 3);
        QVERIFY(page->GetNameEdit()->isEnabled());
    } else {
        PickPreset(page, pick);
        // Picking a preset also moves the camera there. It must ask for this exactly once, and
        // with the picked preset's own record.
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first().first().value<PtzPresetInfo>().name, pick);
        QVERIFY(!page->GetNameEdit()->isEnabled());
    }
    // isHidden() tells what was set on the widget itself. isVisible() would also be false if a
    // parent or the whole window were not shown.
    QCOMPARE(!page->GetSpeedBox()->isHidden(), speedShown);
    QCOMPARE(page->GetSpeedBox()->isEnabled(), speedEnabled);
    QCOMPARE(page->GetSpeedBox()->GetCurrentData(-1).toInt(), speedSelected);
    QCOMPARE(!page->GetPositionBox()->isHidden(), positionShown);
    // The enabled state of the box is compared just for rows that show it; for a hidden box it has
    // no effect on the user.
    if (positionShown)
        QCOMPARE(page->GetPositionBox()->isEnabled(), positionEnabled);
    QCOMPARE(!page->GetHintLabel()->isHidden(), hintShown);
    // Calling last() on an empty list is not allowed, so the signal has to have arrived before its
    // value is read. The last value counts, as the form may announce more than one state while it
    // changes.
    QVERIFY(!osdSpy.isEmpty());
    QCOMPARE(osdSpy.last().first().toBool(), osd);
}

// A row describes the edits after the pick, with a marker for "leave it alone" in each column: a
// null name, speed 0, and -3 for the binding. -1 could not serve there, because it is the real
// choice "Default". The rows with status 514 send a request; those with 257 or 259 send none.
void tst_PtzApp::presetSave_data()
{
    QTest::addColumn<QString>("pick");  // empty: a new preset
    QTest::addColumn<QString>("name");  // null: untouched
    QTest::addColumn<int>("speed");     // 0: untouched
    QTest::addColumn<int>("bind");      // home binding chosen; -3 untouched
    QTest::addColumn<int>("homeType");
    QTest::addColumn<int>("status");       // shown status id
    QTest::addColumn<QString>("request");  // method and parameters sent, empty for none
    QTest::newRow("untouched") << "Gate" << QString() << 0 << -3 << 6 << 257 << "";
    QTest::newRow("new, speed") << ""
                                << "Dock" << 4 << -3 << 6 << 514
                                << R"(SetPreset {"cameraId":2,"name":"Dock","position":3,"speed":4})";
    // Names are compared with regard to case: "gate" may stand beside the listed "Gate", whereas
    // the same spelling in the duplicate row below is refused.
    QTest::newRow("new, other case") << ""
                                     << "gate" << 0 << -3 << 6 << 514
                                     << R"(SetPreset {"cameraId":2,"name":"gate","position":3,"speed":3})";
    QTest::newRow("new") << ""
                         << "Dock" << 0 << -3 << 6 << 514
                         << R"(SetPreset {"cameraId":2,"name":"Dock","position":3,"speed":3})";
    // The name starts with a blank, which is enough to refuse it.
    QTest::newRow("illegal name") << ""
                                  << " Dock" << 0 << -3 << 6 << 259 << "";
    QTest::newRow("duplicate name") << ""
                                    << "Gate" << 0 << -3 << 6 << 259 << "";
    // Binding is a request of its own, SetHome, with no name or speed in it. Position 4 is "Ramp",
    // a change from the 2 in the reply.
    QTest::newRow("home bound") << "Home" << QString() << 0 << 4 << 6 << 514
                                << R"(SetHome {"bindPosition":4,"cameraId":2})";
    // "Default" is -1 in the box but 0 in the request, so the choice has to be translated on the
    // way out.
    QTest::newRow("home unbound to default")
        << "Home" << QString() << 0 << -1 << 6 << 514 << R"(SetHome {"bindPosition":0,"cameraId":2})";
    QTest::newRow("home untouched, bound") << "Home" << QString() << 0 << -3 << 6 << 257 << "";
    // For this home type the box is disabled for the user, but selecting by data still works from
    // code, so the change to the default can be saved here too.
    QTest::newRow("home from lens at default")
        << "Home" << QString() << 0 << -1 << 2 << 514 << R"(SetHome {"bindPosition":0,"cameraId":2})";
}

void tst_PtzApp::presetSave()
{
    QFETCH(QString, pick);
    QFETCH(QString, name);
    QFETCH(int, speed);
    QFETCH(int, bind);
    QFETCH(int, homeType);
    QFETCH(int, status);
    QFETCH(QString, request);
    Json::Value extra(Json::objectValue);
    extra["ptzHomeType"] = homeType;
    PtzAppPreset *page = LoadedPresets(extra);
    if (pick.isEmpty()) {
        page->SlotAddPreset();
    } else {
        PickPreset(page, pick);
        // A listed preset shows read-only.
        QVERIFY(!page->GetNameEdit()->isEnabled() && !page->GetSpeedBox()->isEnabled());
    }
    // Tests for null and not for empty, so that a row could also set an empty name as an edit.
    if (!name.isNull())
        page->GetNameEdit()->setText(name);
    if (speed)
        page->GetSpeedBox()->SelectByData(speed, -1);
    if (bind != -3)
        page->GetPositionBox()->SelectByData(bind, -1);
    // Attached right before saving, so the first signal recorded is the outcome of SavePreset and
    // not a status from loading or editing.
    QSignalSpy shown(page, &PtzAppPreset::SigShowStatus);
    page->SavePreset();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(int(shown.first().first().value<WIDGET_STATUS_ID>()), status);
    if (status == STATUS_WARN_FORM_INVALID) {
        // The refused name is focused with its rule beside it.
        QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(page->GetNameEdit()));
        QVERIFY2(RefusalNamed(page, BorvInvalidField::NameOf(page->GetNameEdit())), qPrintable(RefusalShown(page)));
    }
    if (!request.isEmpty()) {
        QString method;
        // BuildSaveParams names the method through its argument and returns the parameters. It
        // reads the form again after the save, so the form must still hold the edits.
        const Json::Value params = page->BuildSaveParams(method);
        // Json::Value keeps the members of an object sorted by key, which makes the written text
        // stable: bindPosition comes before cameraId whatever order the page sets them in.
        QCOMPARE(method + QLatin1Char(' ') + QString::fromStdString(VTRYJson::Write(params, true)), request);
    }
}

void tst_PtzApp::addRefusedAtMaximum()
{
    Json::Value extra(Json::objectValue);
    // The camera may hold 4 presets and the reply lists 4, home included, so the limit is reached
    // without any room for another.
    extra["presetNum"] = 4;
    PtzAppPreset *page = LoadedPresets(extra);
    page->SlotAddPreset();
    QCOMPARE(MsgBoxes().size(), 1);
    QVERIFY(MsgBoxes().first()->GetMsgLabel()->text().contains(QStringLiteral("exceeds the maximum number")));
    // The name field stays disabled, which shows that the refusal left the form as it was and did
    // not start a new preset.
    QVERIFY(!page->GetNameEdit()->isEnabled());
}

void tst_PtzApp::deletionJob_data()
{
    // In the stalled rows the replies arrive at 0, 10, 20 and 30 seconds. The first three are
    // followed by another poll and the fourth ends the job, giving 3. The slow job has run just as
    // long at its fourth reply but goes on, because each step forward starts the wait anew.
    QTest::addColumn<QStringList>("replies");  // progress replies, a step of 10 s apart
    QTest::addColumn<int>("polls");            // polls scheduled before the job ended
    QTest::addColumn<bool>("success");
    QTest::newRow("done") << QStringList{R"({"progress": 0})", R"({"progress": 50})", R"({"progress": 100})"}
                          << 2 << true;
    // Progress beyond 100 counts as done and not as an invalid reply.
    QTest::newRow("above 100") << QStringList{R"({"progress": 120})"} << 0 << true;
    QTest::newRow("stalled") << QStringList{R"({"progress": 40})", R"({"progress": 40})",
                                            R"({"progress": 40})", R"({"progress": 40})"}
                             << 3 << false;
    // A reply without progress is treated like one that has not moved: the job is given the same
    // time and then ends as failed.
    QTest::newRow("no progress") << QStringList{"{}", "{}", "{}", "{}"} << 3 << false;
    QTest::newRow("slow but moving") << QStringList{R"({"progress": 10})", R"({"progress": 20})",
                                                    R"({"progress": 30})", R"({"progress": 40})",
                                                    R"({"progress": 100})"}
                                     << 4 << true;
    QTest::newRow("failed") << QStringList{R"({"code": 117})"} << 0 << false;
}

void tst_PtzApp::deletionJob()
{
    QFETCH(QStringList, replies);
    QFETCH(int, polls);
    QFETCH(bool, success);
    PtzAppPreset *page = LoadedPresets();
    qint64 now = 1000000;
    // The lambda refers to the local variable, so adding to it in the loop moves the page's time
    // forward without any real waiting.
    page->SetClock([&now] { return now; });
    QSignalSpy statuses(page, &PtzAppPreset::SigShowStatus);
    QSignalSpy warnings(page, &PtzAppPreset::SigSetStatusWidget);
    // The reply to the deletion brings the job's id, here 7, which the page keeps as long as it
    // polls.
    page->DelPresetBack(true, Parse(R"({"pid": 7})"), Json::Value(), {});
    QCOMPARE(page->GetDelJobId(), 7);
    int scheduled = 0;
    for (const QString &reply : replies) {
        const Json::Value data = Parse(reply.toUtf8().constData());
        // A reply literal with a code stands for a failed request. It is passed in the shape of a
        // failure, with the code inside an error member beside success = false.
        const bool ok = !data.isMember("code");
        Json::Value failure(Json::objectValue);
        failure["success"] = false;
        failure["error"] = data;
        page->DelProgressBack(ok, ok ? data : failure, Json::Value(), {});
        // No running timer means that the page regards the job as ended; replies after that would
        // not have been asked for.
        if (!page->GetPollTimer()->isActive())
            break;
        QCOMPARE(page->GetPollTimer()->interval(), PtzAppPreset::kPollMs);
        ++scheduled;
        now += 10000;
        // Stops the real timer, so that no actual poll is sent. It also makes the isActive() check
        // of the next round meaningful: the timer runs then only if that reply has started it
        // again.
        page->GetPollTimer()->stop();
    }
    QCOMPARE(scheduled, polls);
    // The id is reset on success and on failure alike, so that a later reply cannot be taken for
    // one of this job.
    QCOMPARE(page->GetDelJobId(), -1);
    // A success reloads the list ("Loading..."); a failure warns and unmasks.
    QCOMPARE(!statuses.isEmpty() && statuses.last().first().value<WIDGET_STATUS_ID>() == STATUS_LOADING,
             success);
    // The two outcomes exclude each other: a success gives no warning and a failure exactly one,
    // which has to carry a text.
    QCOMPARE(warnings.size(), success ? 0 : 1);
    if (!success) {
        QCOMPARE(warnings.first().at(0).toInt(), 2);
        QCOMPARE(warnings.first().at(2).toInt(), 2);
        QVERIFY(!warnings.first().at(1).toString().isEmpty());
    }
}

// ---- Advanced ----

void tst_PtzApp::advancedParams_data()
{
    // The parameters hold the camera and, besides it, only what differs from the loaded state. As
    // with presetSave, 0, -3 and an empty text mean that a field is left alone.
    QTest::addColumn<bool>("keep");     // the box after the edit
    QTest::addColumn<int>("pt");        // 0: untouched
    QTest::addColumn<int>("initPos");   // -3: untouched
    QTest::addColumn<QString>("idle");  // empty: untouched
    QTest::addColumn<QString>("params");
    QTest::newRow("nothing") << false << 0 << -3 << ""
                             << R"({"cameraIds":2})";
    // The speed is changed to 5 first, but switching the box on takes that edit back, so no
    // pt_speed is sent.
    QTest::newRow("keep on") << true << 5 << -3 << ""
                             << R"({"cameraIds":2,"ptz_speed_keep_origin":true})";
    QTest::newRow("pan/tilt") << false << 5 << -3 << ""
                              << R"({"cameraIds":2,"pt_speed":5})";
    // Start position and idle time go together once the start is a preset, here position 4. The
    // idle time is sent as text, exactly as the box holds it.
    QTest::newRow("idle only, at a preset")
        << false << 0 << 4 << "30"
        << R"({"auto_pan_init_pos":4,"auto_pan_pre_sleep_time":"30","cameraIds":2})";
    // While the start is the current position the idle time does not apply: the typed 30 is
    // neither sent nor counted as a change.
    QTest::newRow("idle at current position") << false << 0 << -3 << "30"
                                              << R"({"cameraIds":2})";
}

void tst_PtzApp::advancedParams()
{
    QFETCH(bool, keep);
    QFETCH(int, pt);
    QFETCH(int, initPos);
    QFETCH(QString, idle);
    QFETCH(QString, params);
    LoadedPresets();
    PtzAppAdvanced *page = m_window->GetAdvancedPage();
    m_window->GetTabs()->setCurrentWidget(page);
    QCoreApplication::processEvents();
    // Sets the saved state that the edits are measured against: box off, pan/tilt 4, zoom 2.
    page->LoadSpeedBack(true, Parse(R"({"ptz_speed_keep_origin": false, "pt_speed": 4, "zoom_speed": 2})"),
                        Json::Value(), {});
    QCOMPARE(page->GetPanTiltBox()->GetCurrentData().toInt(), 4);
    QCOMPARE(page->GetZoomBox()->GetCurrentData().toInt(), 2);
    QVERIFY(!page->GetIdleBox()->isEnabled());  // at the current position
    // The speed is edited before the box is set, so that the "keep on" row has an edit for the box
    // to undo.
    if (pt)
        page->GetPanTiltBox()->SelectByData(pt, -1);
    page->GetKeepBox()->setChecked(keep);
    // The start position is chosen before the idle time, because the idle box is disabled until a
    // preset is the start.
    if (initPos != -3)
        page->GetInitPosBox()->SelectByData(initPos, -1);
    if (!idle.isEmpty())
        page->GetIdleBox()->setCurrentText(idle);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(page->BuildSaveParams(), true)), params);
    // Being dirty and having something to send must agree. If they did not, the page could ask to
    // save with nothing changed or lose an edit in silence.
    QCOMPARE(page->IsDirty(), params != QLatin1String(R"({"cameraIds":2})"));
    // Turning the box on puts the speeds back to the saved ones and disables them.
    if (keep) {
        QVERIFY(!page->GetPanTiltBox()->isEnabled());
        QCOMPARE(page->GetPanTiltBox()->GetCurrentData().toInt(), 4);
    }
}

void tst_PtzApp::advancedWithoutSpeedBitsOrAutoPan()
{
    Json::Value extra(Json::objectValue);
    // 255 lacks the two bits 256 and 512 that the default 1023 has. Speed configuration and auto
    // pan are switched off as well, so each part of the page has a reason to be unavailable.
    extra["ptzCap"] = 255;
    extra["autoPan"] = 0;
    extra["ptzSpeedConfig"] = 0;
    // Stored values for the start position and the idle time are given on purpose: with auto pan
    // off they must not show, and the boxes keep their first entry and "10".
    extra["autoPanInitPos"] = 4;
    extra["autoPanPreSleepTime"] = 30;
    LoadedPresets(extra);
    PtzAppAdvanced *page = m_window->GetAdvancedPage();
    m_window->GetTabs()->setCurrentWidget(page);
    QCoreApplication::processEvents();
    // A failed reply without data. The page must still leave its loading state and show its
    // content, which the last check makes sure of.
    page->LoadSpeedBack(false, Json::Value(), Json::Value(), {});
    QVERIFY(page->GetKeepBox()->isHidden());
    QVERIFY(!page->GetKeepBox()->isEnabled());
    // Disabled is not enough: without a known speed nothing may be selected, or the box would
    // claim a value the camera never reported.
    QVERIFY(!page->GetPanTiltBox()->isEnabled() && page->GetPanTiltBox()->currentIndex() == -1);
    QVERIFY(!page->GetZoomBox()->isEnabled() && page->GetZoomBox()->currentIndex() == -1);
    QVERIFY(!page->GetInitPosBox()->isEnabled() && !page->GetIdleBox()->isEnabled());
    QCOMPARE(page->GetInitPosBox()->currentIndex(), 0);
    QCOMPARE(page->GetIdleBox()->currentText(), QStringLiteral("10"));
    // Empty and disabled boxes must not count as edits, or leaving the page would ask to save
    // something that nobody changed.
    QVERIFY(!page->IsDirty());
    QVERIFY(!page->GetPageContent()->isHidden());
}

// ---- Patrol list editor ----

void tst_PtzApp::editorCopiesInSelectionOrder()
{
    PatrolListEditWidget editor;
    editor.UpdateAllPresetList({Preset("A", 1), Preset("B", 2), Preset("C", 3, 0, 4)});
    // Selection has to be turned on first. An editor as constructed lets nothing be selected by
    // clicking, as editorWithoutSelectionMode shows.
    editor.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    editor.show();
    // Row 2 is selected before row 0, so C is copied before A. Sorting the selection by row would
    // give A, C.
    SelectRows(editor.GetAllList(), {2, 0});
    QVERIFY(editor.GetRightBtn()->isEnabled());
    editor.SlotBtnRightClicked();
    // C is copied a second time. Copies are added at the end and the same preset may appear more
    // than once, as a patrol can pass it repeatedly.
    SelectRows(editor.GetAllList(), {2});
    editor.SlotBtnRightClicked();
    QCOMPARE(Rows(editor.GetIncludedList()->model()), (QStringList{"C", "A", "C"}));
    // After copying, the button waits for a new selection, so a second click cannot add the same
    // rows again by accident.
    QVERIFY(!editor.GetRightBtn()->isEnabled());
    const QList<PtzPresetInfo> included = editor.GetIncludedPresetList();
    QCOMPARE(included.size(), 3);
    // Speed and position have to travel with the copy and not just the name; C is the one with
    // speed 4.
    QCOMPARE(included.first(), Preset("C", 3, 0, 4));
    QCOMPARE(included.first().id, 0);
}

void tst_PtzApp::editorRemovesSelectedRows()
{
    PatrolListEditWidget editor;
    QList<PtzPresetInfo> presets;
    for (int i = 0; i < 7; ++i)
        presets << Preset(QString::number(i), i);
    editor.UpdateIncludedPresetList(presets);
    editor.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    editor.show();
    // The rows are selected from the bottom up. Both removals have to refer to the rows as they
    // were: after row 2 is gone, "5" has moved up to row 4, and removing row 5 then would take
    // "6".
    SelectRows(editor.GetIncludedList(), {5, 2});
    QVERIFY(editor.GetLeftBtn()->isEnabled());
    editor.SlotBtnLeftClicked();
    QCOMPARE(Rows(editor.GetIncludedList()->model()), (QStringList{"0", "1", "3", "4", "6"}));
    QVERIFY(!editor.GetLeftBtn()->isEnabled() && !editor.GetUpBtn()->isEnabled());
    // The delete icon removes its own row whatever is selected.
    SelectRows(editor.GetIncludedList(), {0});
    // Row 3 holds "4" by now, since 2 and 5 are gone. Row 0 is selected and must survive, but the
    // selection itself is cleared.
    editor.SlotRemovePreset(3);
    QCOMPARE(Rows(editor.GetIncludedList()->model()), (QStringList{"0", "1", "3", "6"}));
    QVERIFY(!editor.GetIncludedList()->selectionModel()->hasSelection());
}

void tst_PtzApp::editorBlockMoves_data()
{
    // Moving gathers the selected rows into one block. Upwards it starts one row above the first
    // of them: 3 and 5 go to 2 and 3. Downwards it ends one row below the last: 1 and 3 go to 3
    // and 4. At the edge the block stops there, so 0 and 2 become 0 and 1.
    QTest::addColumn<bool>("up");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("selectedAfter");
    QTest::newRow("up 0 and 2") << true << QList<int>{0, 2} << "021345" << QList<int>{0, 1};
    QTest::newRow("up 3 and 5") << true << QList<int>{3, 5} << "013524" << QList<int>{2, 3};
    // The same move as the row above with the selection made in reverse. The result has to be the
    // same, so moving goes by row and not by order of selection, unlike copying.
    QTest::newRow("up selected in reverse") << true << QList<int>{5, 3} << "013524" << QList<int>{2, 3};
    QTest::newRow("down last") << false << QList<int>{5} << "012345" << QList<int>{5};
    QTest::newRow("down 1 and 3") << false << QList<int>{1, 3} << "024135" << QList<int>{3, 4};
    QTest::newRow("down 2 and 4") << false << QList<int>{2, 4} << "013524" << QList<int>{4, 5};
}

void tst_PtzApp::editorBlockMoves()
{
    QFETCH(bool, up);
    QFETCH(QList<int>, selected);
    QFETCH(QString, order);
    QFETCH(QList<int>, selectedAfter);
    PatrolListEditWidget editor;
    QList<PtzPresetInfo> presets;
    // Position and speed are derived from the number in the name, so each preset is recognisable
    // by its fields. A move that swapped just the texts would be noticed below.
    for (int i = 0; i < 6; ++i)
        presets << Preset(QString::number(i), 10 + i, 0, 1 + i % 5);
    // The same preset twice moves as two rows.
    editor.UpdateIncludedPresetList(presets);
    editor.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    editor.show();
    SelectRows(editor.GetIncludedList(), selected);
    if (up)
        editor.SlotBtnUpClicked();
    else
        editor.SlotBtnDownClicked();
    QCOMPARE(Rows(editor.GetIncludedList()->model()).join(QString()), order);
    QList<int> rows;
    // selectedIndexes() promises no order, so the rows are sorted before they are compared. The
    // moved presets have to stay selected, which allows the button to be pressed again.
    for (const QModelIndex &index : PatrolListEditWidget::GetSortedSelectedList(
             editor.GetIncludedList()->selectionModel()->selectedIndexes()))
        rows << index.row();
    QCOMPARE(rows, selectedAfter);
    // Each preset keeps its own fields.
    for (const PtzPresetInfo &info : editor.GetIncludedPresetList()) {
        // The name tells which preset it was at the start, and from that its expected position and
        // speed are worked out again.
        const int i = info.name.toInt();
        QCOMPARE(info, Preset(QString::number(i), 10 + i, 0, 1 + i % 5));
    }
}

void tst_PtzApp::editorWithoutSelectionMode()
{
    PatrolListEditWidget editor;
    editor.UpdateAllPresetList({Preset("A", 1), Preset("B", 2)});
    editor.UpdateIncludedPresetList({Preset("A", 1), Preset("B", 2)});
    editor.show();
    // Mouse events need a window that is really on the screen, and the row's rectangle is known
    // only after it has been laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(editor.GetAllList()),
                                    static_cast<QAbstractItemView *>(editor.GetIncludedList())}) {
        const QRect row = view->visualRect(view->model()->index(0, 0));
        // A real click is sent here in place of SelectRows(), because the selection model would
        // select the row whatever the view's selection mode is.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center() - QPoint(row.width() / 4, 0));
        QVERIFY(!view->selectionModel()->hasSelection());
    }
    // With nothing selected none of the four buttons has a row to work on.
    QVERIFY(!editor.GetRightBtn()->isEnabled() && !editor.GetLeftBtn()->isEnabled());
    QVERIFY(!editor.GetUpBtn()->isEnabled() && !editor.GetDownBtn()->isEnabled());
}

// ---- Patrols ----

namespace {

// The second patrol has two peculiarities: a stay time of 7, which the box does not offer, and the
// same preset twice. Both patrols hold two presets.
const char kPatrols[] = R"({"patrol": [
    {"id": 1, "name": "Perimeter", "speed": 4, "stayTime": 10,
     "presetList": [{"name": "Gate", "position": 1, "type": 0}, {"name": "Entrance", "position": 2, "type": 0}]},
    {"id": 2, "name": "Odd", "speed": 2, "stayTime": 7,
     "presetList": [{"name": "Ramp", "position": 4, "type": 0}, {"name": "Ramp", "position": 4, "type": 0}]}]})";

}  // namespace

void tst_PtzApp::patrolDirty_data()
{
    // All rows load a patrol and edit nothing. A patrol can still be dirty, namely if the form
    // cannot show what was stored and would therefore save something else.
    QTest::addColumn<QString>("patrol");
    QTest::addColumn<bool>("presetSpeed");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QString>("params");
    QTest::newRow("untouched") << "Perimeter" << true << false << "";
    // The stay time 7 finds no entry in the box, so nothing is selected and 0 would be sent. That
    // differs from the stored 7 and makes the patrol dirty.
    QTest::newRow("stay time outside the choices")
        << "Odd" << true << true
        << R"({"camId":2,"id":2,"name":"Odd","presetList":[{"name":"Ramp","position":4,"type":0},)"
           R"({"name":"Ramp","position":4,"type":0}],"speed":2,"stayTime":0})";
    // Without preset speeds the form gives 3 in place of the stored 4, which again counts as a
    // change.
    QTest::newRow("no preset speed")
        << "Perimeter" << false << true
        << R"({"camId":2,"id":1,"name":"Perimeter","presetList":[{"name":"Gate","position":1,"type":0},)"
           R"({"name":"Entrance","position":2,"type":0}],"speed":3,"stayTime":10})";
}

void tst_PtzApp::patrolDirty()
{
    QFETCH(QString, patrol);
    QFETCH(bool, presetSpeed);
    QFETCH(bool, dirty);
    QFETCH(QString, params);
    Json::Value extra(Json::objectValue);
    extra["blPresetSpeed"] = presetSpeed;
    PtzAppPatrol *page = LoadedPatrols(extra, kPatrols);
    QCOMPARE(Rows(page->GetPanel()->GetListView()->model()), (QStringList{"Perimeter", "Odd"}));
    // Setting the current row is enough for the page to load the patrol into its form; the name
    // check in the next line would fail otherwise.
    page->GetPanel()->GetListView()->setCurrentIndex(page->GetPanel()->GetItem(patrol, Qt::DisplayRole));
    QCOMPARE(page->GetNameEdit()->text(), patrol);
    QCOMPARE(page->GetSpeedBox()->isEnabled(), presetSpeed);
    QCOMPARE(page->GetEditor()->GetIncludedRowCnt(), 2);
    // The loaded presets carry the patrol's speed and the patrol flag.
    QVERIFY(page->GetSavedRecord().presets.first().isPatrol);
    // The presets of a patrol reply have no speed of their own, so they take over that of the
    // patrol.
    QCOMPARE(page->GetSavedRecord().presets.first().speed, page->GetSavedRecord().speed);
    QCOMPARE(page->IsDirty(), dirty);
    QSignalSpy shown(page, &PtzAppPatrol::SigShowStatus);
    page->SavePatrol();
    // An unchanged patrol is answered with its own status and no request, so saving twice in a row
    // does no harm.
    QCOMPARE(shown.first().first().value<WIDGET_STATUS_ID>(), dirty ? STATUS_SAVING : STATUS_WARN_NO_CHANGE);
    if (dirty)
        QCOMPARE(QString::fromStdString(VTRYJson::Write(page->BuildSaveParams(), true)), params);
}

// A new patrol without a name is refused: the name is focused with its rule beside it and
// nothing is sent.
void tst_PtzApp::patrolNameRefused()
{
    PtzAppPatrol *page = LoadedPatrols(Json::Value(Json::objectValue), kPatrols);
    page->SlotAddPatrol();
    page->GetNameEdit()->setText(QString());
    // Attached after the name is cleared, so that the one signal expected below can only come from
    // the save.
    QSignalSpy shown(page, &PtzAppPatrol::SigShowStatus);
    page->SavePatrol();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().value<WIDGET_STATUS_ID>(), STATUS_WARN_FORM_INVALID);
    QCOMPARE(ShownReasonField(page), static_cast<QWidget *>(page->GetNameEdit()));
    QVERIFY2(RefusalNamed(page, BorvInvalidField::NameOf(page->GetNameEdit())), qPrintable(RefusalShown(page)));
    // A bad name is reported at the field itself, unlike too few presets, which open a message
    // box.
    QVERIFY(MsgBoxes().isEmpty());
}

void tst_PtzApp::patrolNeedsTwoPresets()
{
    PtzAppPatrol *page = LoadedPatrols(Json::Value(Json::objectValue), kPatrols);
    page->SlotAddPatrol();
    page->GetNameEdit()->setText(QStringLiteral("Short"));
    PatrolListEditWidget *editor = page->GetEditor();
    SelectRows(editor->GetAllList(), {1});
    // One preset is included, one fewer than a patrol needs, while the name is valid. That makes
    // the number of presets the sole reason to refuse.
    editor->SlotBtnRightClicked();
    QSignalSpy shown(page, &PtzAppPatrol::SigShowStatus);
    page->SavePatrol();
    // The refusal comes before any status is shown, so the page never claims to be saving.
    QVERIFY(shown.isEmpty());
    QCOMPARE(MsgBoxes().size(), 1);
    BorvMsgWidget *box = MsgBoxes().first();
    // The text is looked for between > and <, because the label holds it inside rich-text markup.
    QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral(">Please include at least 2 presets.<")));
    // The refusal keeps the form as it is, so the user can add a preset and save again without
    // typing the name anew.
    QCOMPARE(page->GetNameEdit()->text(), QStringLiteral("Short"));
    // Removes the box of the first attempt before the second save is made.
    DropMsgBoxes();
    // Adds the same row once more. Two entries of one preset satisfy the rule, so it counts rows
    // and not different presets.
    SelectRows(editor->GetAllList(), {1});
    editor->SlotBtnRightClicked();
    page->SavePatrol();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().value<WIDGET_STATUS_ID>(), STATUS_SAVING);
    QCOMPARE(
        QString::fromStdString(VTRYJson::Write(page->BuildSaveParams()["presetList"], true)),
        QStringLiteral(R"([{"name":"Gate","position":1,"type":0},{"name":"Gate","position":1,"type":0}])"));
    // A patrol that has not been saved yet is sent with id 0; the loaded ones have ids from 1.
    QCOMPARE(page->BuildSaveParams()["id"].asInt(), 0);
}

void tst_PtzApp::patrolUniqueNames_data()
{
    // The limit is 32 characters: 32 pass and 33 do not. Names are compared with regard to case,
    // so "perimeter" is free although "Perimeter" is taken.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("legal");
    QTest::newRow("taken") << "Perimeter" << false;
    QTest::newRow("other case") << "perimeter" << true;
    QTest::newRow("blank") << "" << false;
    QTest::newRow("too long") << QString(33, QLatin1Char('a')) << false;
    QTest::newRow("longest") << QString(32, QLatin1Char('a')) << true;
}

void tst_PtzApp::patrolUniqueNames()
{
    QFETCH(QString, name);
    QFETCH(bool, legal);
    PtzAppPatrol *page = LoadedPatrols(Json::Value(Json::objectValue), kPatrols);
    // The name is tried on a new patrol, so "Perimeter" belongs to another one and not to the
    // patrol being edited.
    page->SlotAddPatrol();
    page->GetNameEdit()->setText(name);
    // Asks the field's own check for the result, so the rule is tested without a save and without
    // any message.
    QCOMPARE(page->GetNameEdit()->Validate() == REASON_NONE, legal);
}

QTEST_MAIN(tst_PtzApp)
#include "tst_PtzApp.moc"
