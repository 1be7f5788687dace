// The joystick controller: the settings and audio-source replies it reads, the replies of a
// save, routing of stick and buttons with and without a controlled cell, the 3 s hold of the
// "Joystick settings" button that opens and closes the settings window, the joystick indicator
// of the controlled cell, and the settings window's access operations. Replies are fed to the
// controller's handlers; the window manager, app registry and cells are the real ones over a
// fake main dialog.

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include <memory>

#include "apps/joystick/JoystickController.h"
#include "apps/joystick/JoystickMenu.h"
#include "apps/joystick/JoystickPtzProcessor.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/JoystickLink.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskbar/JoystickBtn.h"
#include "player/BorvPlayer.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdButtonPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvLiveviewView.h"
#include "player/view/JoystickIndicator.h"
#include "store/AudioSourceInfo.h"
#include "store/sMediaInfo.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"

// Lets the enum travel inside a QVariant, as meta-type argument passing requires. The macro
// specialises a Qt template, so it stays at global scope, ahead of the namespace.
Q_DECLARE_METATYPE(JOYSTICK_SETTING_ITEM)

namespace tst_JoystickController_ {

// The product names that the controller takes with axis and button changes. Replies, save
// parameters and the menu name the same models by title instead: "AXIS - T8311" and "CH Products -
// IPD-USB". Mixing the two forms up makes a lookup miss its model.
const QString kAxis = QStringLiteral("AXIS T8311");
const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

// Accepts any JSON root, not only an object, which the "data an array" row of settingReplies
// needs.
Json::Value Parse(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// The view is created without a parent, so the returned pointer is its only owner. A test that
// hands the cell to the controller therefore keeps it alive for as long as the controller is
// expected to use it. The default status stands for a playing cell; indicatorFollowsActiveCell
// passes 2 for one that does not play.
std::unique_ptr<BorvLiveviewView> Cell(int ptzCap, int status = 1)
{
    auto *cell = qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_LIVEVIEW, nullptr));
    sMediaInfo info;
    info.cameraId = 0;  // nothing to stream
    info.ptzCap = ptzCap;
    info.ptzContinuous = 0x03;
    info.ptzDirection = 8;
    info.lvInfo.status = status;
    cell->PlayVideo(info);
    // The buttons of a playing camera, whatever this cell without a stream would mask.
    cell->GetOsdPanel()->SetBtnPanelMode(OSD_BTN_PANEL_MODE_NORMAL);
    return std::unique_ptr<BorvLiveviewView>(cell);
}

// The AXIS model's setting with one pair, at the first listed button; returns that button.
int BindFirstButton(JoystickController *joystick, int item, int sub)
{
    // The binding goes in through GetSettingCallback, the handler that settingReplies tests, so
    // button tests use a setting that was parsed like a loaded one and not one planted in a field.
    Json::Value reply;
    Json::Value element;
    element["modelName"] = "AXIS - T8311";
    // The value is a string that itself contains JSON, with both numbers quoted: item 4 and sub 0
    // give [["4","0"]]. A real array here would be rejected, as the "options not a string" row
    // shows.
    element["options"] = QStringLiteral("[[\"%1\",\"%2\"]]").arg(item).arg(sub).toStdString();
    // Must be present even though button tests do not use it, because an element without
    // speedControl makes the controller drop the whole reply.
    element["speedControl"] = 0;
    reply["joystick"].append(element);
    joystick->GetSettingCallback(true, reply, Json::Value(), {});
    // The single pair belongs to the first entry of the setting order, and that entry is the
    // button index to press. It need not be 0, so callers use the returned value.
    return GetSettingOrder(kAxis).first();
}

// Builds the state list of the six AXIS buttons: Buttons(2) gives 0,0,1,0,0,0. An index that
// matches no position, such as -1, gives all zeros, which is how the tests express a release.
QList<int> Buttons(int pressed)
{
    QList<int> buttons;
    for (int i = 0; i < 6; ++i) {
        buttons.append(i == pressed ? 1 : 0);
    }
    return buttons;
}

// Receives what the controller sends to the active window.
class FakeWindow : public BorvAppWindow
{
    Q_OBJECT
public:
    // Registers as a live view window, number 0, without going through the window manager.
    FakeWindow() : BorvAppWindow(APP_LIVEVIEW, 0) {}
    // Calls are kept in arrival order, so a test can check both how many came and what each
    // carried.
    QList<QList<int>> axes;
    QList<QPair<int, int>> buttons;
public slots:
    // The controller is given these slots as SLOT() strings, which are matched by name and
    // argument types at run time. Changing a signature here still compiles, but the connection
    // fails and the lists stay empty.
    void SlotAxis(QList<int> Axis) { axes.append(Axis); }
    // The enum is stored as a plain int so that whole lists can be compared with the numbers of a
    // data row.
    void SlotButton(JOYSTICK_SETTING_ITEM Option, int SubOption) { buttons.append({int(Option), SubOption}); }
};

}  // namespace tst_JoystickController_

using namespace tst_JoystickController_;

// Qt Test runs init() and cleanup() around every data row, not just around every test function, so
// each row starts with a new controller, window manager and dialog and with factory default
// settings. JoystickLink is not recreated, so whatever a test reports to it has to be taken back.
class tst_JoystickController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void settingReplies_data();
    void settingReplies();
    void patternReplies_data();
    void patternReplies();
    void saveReplies_data();
    void saveReplies();
    void buttonsWithoutView_data();
    void buttonsWithoutView();
    void buttonsWithView_data();
    void buttonsWithView();
    void startStopButtons_data();
    void startStopButtons();
    void axisRouting();
    void holdTimer();
    void holdReleasedByModeSwitch();
    void indicatorFollowsActiveCell();
    void unplugForgetsView();
    void windowAccess();
    void linkControlForLowerLayers();
    void menuPicksModel_data();
    void menuPicksModel();
    void menuFollowsButton();
    void taskbarButtonOpensMenuOrWindow();

private:
    // Looks the controller up on each call because it is replaced for every row and
    // linkControlForLowerLayers frees it midway; a stored pointer would dangle.
    JoystickController *C() { return JoystickController::GetInstance(); }
    // Parent of the settings windows and of the menu tests' buttons. It therefore has to outlive
    // the window closing in cleanup().
    std::unique_ptr<FakeMainDialog> m_dialog;
};

void tst_JoystickController::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    // String-based connections look types up by name, and QSignalSpy stores arguments through the
    // meta-type system. Both types are registered once, before any test connects or spies.
    qRegisterMetaType<JOYSTICK_SETTING_ITEM>("JOYSTICK_SETTING_ITEM");
    qRegisterMetaType<LMX_PTZ_TYPE>("LMX_PTZ_TYPE");
    // Created once for the whole run, unlike the window manager and the controller, which are made
    // anew for each row.
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
}

void tst_JoystickController::cleanupTestCase()
{
    UserSettingMgr::FreeInstance();
}

// Builds from the bottom up: a shown and signed-in dialog, then the app registry, then the window
// manager, and the controller last. The controller reacts to this dialog's sign-out, so the dialog
// has to be there first.
void tst_JoystickController::init()
{
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 800)}, 30));
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvAppFactory::Install();
    // Maps APP_JOYSTICK to the real JoystickSettingWidget, so the tests that open the settings
    // window get the actual class and can cast to it.
    BorvAppFactory::RegisterFactory(APP_JOYSTICK, [] { return new AppFactory<JoystickSettingWidget>(); });
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    JoystickController::CreateInstance();
}

// Takes things down in the reverse order of init(). It also runs after a row that failed halfway,
// so it makes no assumption about which windows are still open.
void tst_JoystickController::cleanup()
{
    JoystickController::FreeInstance();
    // Clears the plugged state, which would otherwise carry over into the next row. The controller
    // is already gone at this point, so nothing reacts to the change.
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(false);
    // Open settings windows are found as children of the dialog, which catches those a test left
    // open on purpose or by failing early.
    for (JoystickSettingWidget *window : m_dialog->findChildren<JoystickSettingWidget *>()) {
        window->SlotClose();
    }
    // No event loop runs here, so objects scheduled with deleteLater() would linger. Delivering
    // only the DeferredDelete events destroys the closed windows while the window manager and the
    // dialog still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    m_dialog.reset();
    // A second pass for deletions that were scheduled while the window manager and the dialog were
    // being torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- replies ----

void tst_JoystickController::settingReplies_data()
{
    // The speed column watches the AXIS model only; the first item is checked for both models, so
    // a value that lands on the wrong model shows up.
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("axisSpeed");
    QTest::addColumn<int>("axisFirstItem");
    QTest::addColumn<int>("chFirstItem");
    // Read from the factory defaults rather than written as numbers, so the "nothing changed" rows
    // stay valid when the default button map changes.
    const int axisDefault = GetDefaultSetting(kAxis).buttonMap.first().first;
    const int chDefault = GetDefaultSetting(kCh).buttonMap.first().first;
    // The two elements carry different items and speeds (4 with 1, 9 with 0), so swapped models
    // cannot pass by accident.
    QTest::newRow("both models")
        << true << R"({"joystick":[{"modelName":"AXIS - T8311","options":"[[\"4\",\"0\"]]","speedControl":1},
                                      {"modelName":"CH Products - IPD-USB","options":"[[\"9\",\"0\"]]","speedControl":0}]})"
        << 1 << 4 << 9;
    // CH is sent with speed 1 while the AXIS speed is expected to stay 0: a setting must not
    // spread to a model that the reply does not name.
    QTest::newRow("one model, the other kept")
        << true
        << R"({"joystick":[{"modelName":"CH Products - IPD-USB","options":"[[\"9\",\"0\"]]","speedControl":1}]})"
        << 0 << axisDefault << 9;
    QTest::newRow("a third model changes nothing")
        << true
        << R"({"joystick":[{"modelName":"Logitech - Extreme 3D","options":"[[\"4\",\"0\"]]","speedControl":1}]})"
        << 0 << axisDefault << chDefault;
    QTest::newRow("a title in other case is another model")
        << true
        << R"({"joystick":[{"modelName":"axis - t8311","options":"[[\"4\",\"0\"]]","speedControl":1}]})" << 0
        << axisDefault << chDefault;
    // The second element is complete, yet CH is expected to keep its default. So the whole reply
    // has to be checked before any element is applied; applying elements one by one would let CH
    // change to 9.
    QTest::newRow("no speedControl in one element: nothing at all")
        << true << R"({"joystick":[{"modelName":"AXIS - T8311","options":"[[\"4\",\"0\"]]"},
             {"modelName":"CH Products - IPD-USB","options":"[[\"9\",\"0\"]]","speedControl":1}]})"
        << 0 << axisDefault << chDefault;
    // The type counts, not just the presence: the string "1" is not read as the number 1.
    QTest::newRow("speedControl a string")
        << true << R"({"joystick":[{"modelName":"AXIS - T8311","options":"[]","speedControl":"1"}]})" << 0
        << axisDefault << chDefault;
    // The reverse of the usual form: a genuine nested array where a string with JSON text is
    // expected.
    QTest::newRow("options not a string")
        << true << R"({"joystick":[{"modelName":"AXIS - T8311","options":[["4","0"]],"speedControl":1}]})"
        << 0 << axisDefault << chDefault;
    QTest::newRow("joystick an object")
        << true << R"({"joystick":{"modelName":"AXIS - T8311"}})" << 0 << axisDefault << chDefault;
    QTest::newRow("data an array") << true << R"([1,2])" << 0 << axisDefault << chDefault;
    // The element is valid on its own, so only the success flag can keep it from being applied.
    QTest::newRow("failed call")
        << false
        << R"({"joystick":[{"modelName":"AXIS - T8311","options":"[[\"4\",\"0\"]]","speedControl":1}]})" << 0
        << axisDefault << chDefault;
}

void tst_JoystickController::settingReplies()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(int, axisSpeed);
    QFETCH(int, axisFirstItem);
    QFETCH(int, chFirstItem);
    // Before any load: the factory defaults.
    QCOMPARE(C()->GetSettingItems(kAxis).buttonMap, GetDefaultSetting(kAxis).buttonMap);
    // Without this check, a row that expects the defaults could not tell "kept" from "never set".
    QCOMPARE(C()->GetSettingItems(kCh).buttonMap, GetDefaultSetting(kCh).buttonMap);
    C()->GetSettingCallback(success, Parse(reply.toUtf8().constData()), Json::Value(), {});
    QCOMPARE(C()->GetSettingItems(kAxis).speedControl, axisSpeed);
    // value(0) gives a default pair when there is no entry, so a lost map ends in a failed
    // comparison and not in an assertion that stops the whole run.
    QCOMPARE(int(C()->GetSettingItems(kAxis).buttonMap.value(0).first), axisFirstItem);
    QCOMPARE(int(C()->GetSettingItems(kCh).buttonMap.value(0).first), chFirstItem);
    // A model the controller does not support gets an empty map, not the defaults of some other
    // model.
    QVERIFY(C()->GetSettingItems(QStringLiteral("LOGITECH EXTREME 3D")).buttonMap.isEmpty());
}

void tst_JoystickController::patternReplies_data()
{
    // A sourceId of -1 marks a row in which the index must lead to no source at all.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("sourceId");
    QTest::addColumn<int>("sourceLength");
    const char *both =
        R"({"total":3,"audioPattern":[{"id":1,"name":"Alarm Sound","length":8,"isDefault":true},
        {"id":2,"name":"Alarm beeping","length":40,"isDefault":true},{"id":12,"name":"Mine","length":3}]})";
    // The list position 1 is the settings app's separator: positions 0 and 1 lead to the
    // microphone, 2 and 3 to patterns 1 and 2.
    QTest::newRow("microphone at 0") << both << QStringList{"Microphone", "Alarm", "Beep"} << 0 << 0 << 0;
    QTest::newRow("the separator's position")
        << both << QStringList{"Microphone", "Alarm", "Beep"} << 1 << 0 << 0;
    // The index is the pattern id plus one: id 1 is found at 2 and id 2 at 3. The built-in names
    // are shown in a short form, "Alarm Sound" as Alarm and "Alarm beeping" as Beep.
    QTest::newRow("first built-in") << both << QStringList{"Microphone", "Alarm", "Beep"} << 2 << 1 << 8;
    QTest::newRow("second built-in") << both << QStringList{"Microphone", "Alarm", "Beep"} << 3 << 2 << 40;
    // By the same arithmetic, index 13 would be id 12, which is in the reply but lacks isDefault.
    // It has to be missing from the names and from the index lookup alike.
    QTest::newRow("own pattern not offered")
        << both << QStringList{"Microphone", "Alarm", "Beep"} << 13 << -1 << 0;
    // Only two names are listed, yet the pattern is found at 5, which is id 4 plus one. The index
    // follows the id, not the place in the name list. A missing length is passed on as -1,
    // distinct from the microphone's 0.
    QTest::newRow("no length") << R"({"total":1,"audioPattern":[{"id":4,"name":"Siren","isDefault":true}]})"
                               << QStringList{"Microphone", "Siren"} << 5 << 4 << -1;
    // One bad entry discards the whole list; not even the microphone is offered.
    QTest::newRow("a name that is no string: nothing changes")
        << R"({"total":1,"audioPattern":[{"id":4,"name":4,"isDefault":true}]})" << QStringList() << 0 << -1
        << 0;
    QTest::newRow("no total: nothing changes") << R"({"audioPattern":[]})" << QStringList() << 0 << -1 << 0;
}

void tst_JoystickController::patternReplies()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, names);
    QFETCH(int, index);
    QFETCH(int, sourceId);
    QFETCH(int, sourceLength);
    // Before the first good reply the list is completely empty, so the microphone entry too
    // arrives only with a successful read.
    QVERIFY(C()->GetAudioPatternNameList().isEmpty());
    C()->AudioPatternCallback(true, Parse(reply.toUtf8().constData()), Json::Value(), {});
    QCOMPARE(C()->GetAudioPatternNameList(), names);
    const JoystickController::AudioSource source = C()->GetAudioPatternFromIndex(index);
    // Rows without a source end here, which means the check of a later failed reply runs only for
    // rows that found one.
    if (sourceId < 0) {
        QVERIFY(!source.source.isValid());
        QVERIFY(source.name.isEmpty());
        return;
    }
    QVERIFY(source.source.canConvert<AudioSourceInfo>());
    const AudioSourceInfo info = source.source.value<AudioSourceInfo>();
    QCOMPARE(info.id, sourceId);
    // Id 0 is the microphone; every other id in these rows is an audio pattern. The type has to
    // agree, since the id alone does not tell a consumer what to play.
    QCOMPARE(info.type, sourceId == 0 ? int(AudioSourceInfo::SOURCE_MICROPHONE)
                                      : int(AudioSourceInfo::SOURCE_AUDIO_PATTERN));
    QCOMPARE(info.length, sourceLength);
    // A failed list afterwards keeps what was read.
    C()->AudioPatternCallback(false, Json::Value(), Json::Value(), {});
    QCOMPARE(C()->GetAudioPatternNameList(), names);
}

void tst_JoystickController::saveReplies_data()
{
    // The values to keep come from the request's parameters, not from the reply: saveReplies
    // passes an empty object as the reply data. Both models are checked afterwards, with CH as the
    // one being saved.
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("chSpeed");
    QTest::addColumn<int>("chFirstItem");
    const int chDefault = GetDefaultSetting(kCh).buttonMap.first().first;
    QTest::newRow("saved: what was sent is kept")
        << true << R"({"model":"CH Products - IPD-USB","options":"[[\"9\",\"0\"]]","speedControl":1})" << true
        << "CH Products - IPD-USB" << 1 << 9;
    // The two missing fields are treated differently. Missing options leave the present map alone,
    // while a missing speedControl, in the next row, counts as 0.
    QTest::newRow("saved without options: the map stays, the speed is read")
        << true << R"({"model":"CH Products - IPD-USB","speedControl":1})" << true << "CH Products - IPD-USB"
        << 1 << chDefault;
    QTest::newRow("saved without speed: fixed")
        << true << R"({"model":"CH Products - IPD-USB","options":"[[\"9\",\"0\"]]"})" << true
        << "CH Products - IPD-USB" << 0 << 9;
    // A failure is still announced, with false and the model's title, so that a waiting window
    // learns the outcome.
    QTest::newRow("failed: nothing changes")
        << false << R"({"model":"CH Products - IPD-USB","options":"[[\"9\",\"0\"]]","speedControl":1})"
        << false << "CH Products - IPD-USB" << 0 << chDefault;
    // For a model other than the two supported ones, the success flag is passed through but
    // neither stored setting changes.
    QTest::newRow("another model: the server's flag")
        << true << R"({"model":"Logitech - Extreme 3D","options":"[[\"9\",\"0\"]]","speedControl":1})" << true
        << "Logitech - Extreme 3D" << 0 << chDefault;
    QTest::newRow("another model failed") << false << R"({"model":"Logitech - Extreme 3D","speedControl":1})"
                                          << false << "Logitech - Extreme 3D" << 0 << chDefault;
}

void tst_JoystickController::saveReplies()
{
    QFETCH(bool, success);
    QFETCH(QString, params);
    QFETCH(bool, reported);
    QFETCH(QString, model);
    QFETCH(int, chSpeed);
    QFETCH(int, chFirstItem);
    // The spy has to exist before the call, because the signal is emitted from within SaveCallback
    // and is counted straight after it.
    QSignalSpy done(C(), &JoystickController::SigSaveSettingFinished);
    C()->SaveCallback(success, Json::Value(Json::objectValue), Parse(params.toUtf8().constData()), {});
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), reported);
    QCOMPARE(done.at(0).at(1).toString(), model);
    QCOMPARE(C()->GetSettingItems(kCh).speedControl, chSpeed);
    QCOMPARE(int(C()->GetSettingItems(kCh).buttonMap.value(0).first), chFirstItem);
    // Saving CH must leave the AXIS map alone.
    QCOMPARE(C()->GetSettingItems(kAxis).buttonMap, GetDefaultSetting(kAxis).buttonMap);
}

// ---- buttons ----

void tst_JoystickController::buttonsWithoutView_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("sub");
    // Item 16 is sent with sub-option 3 and item 13 with 1, the rest with 0. The non-zero ones
    // prove that the sub-option reaches the window instead of being replaced by 0.
    for (int item : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) {
        QTest::addRow("item %d", item) << item << (item == 16 ? 3 : item == 13 ? 1 : 0);
    }
}

void tst_JoystickController::buttonsWithoutView()
{
    QFETCH(int, item);
    QFETCH(int, sub);
    FakeWindow window;
    C()->SetActiveWindow(&window, SLOT(SlotAxis(QList<int>)), SLOT(SlotButton(JOYSTICK_SETTING_ITEM, int)));
    const int button = BindFirstButton(C(), item, sub);
    // The list holds the state of all buttons and the last argument names the one that changed.
    // For item 4 with sub 0, this press must leave exactly one entry, {4, 0}, in the window's
    // list.
    C()->SlotButtonChanged(Buttons(button), kAxis, button);
    C()->SlotButtonChanged(Buttons(-1), kAxis, button);  // the release acts not
    QCOMPARE(window.buttons, (QList<QPair<int, int>>{{item, sub}}));
    // A removed window hears nothing.
    window.buttons.clear();
    // After the removal the same press is repeated; without the removal it would add an entry
    // again.
    C()->RemoveActiveWindow(&window);
    QVERIFY(!C()->GetActiveWindow());
    C()->SlotButtonChanged(Buttons(button), kAxis, button);
    QVERIFY(window.buttons.isEmpty());
    QVERIFY(!C()->GetOpenSettingTimer()->isActive());
}

void tst_JoystickController::buttonsWithView_data()
{
    // "emitted" says whether the press is passed on to the window. Where the cell handles the
    // action itself the window must hear nothing, or the action would run twice.
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<int>("toggled");  // the OSD button whose check flips, -1 none
    QTest::newRow("snapshot on the cell") << int(JOYSTICK_OPT_SNAPSHOT) << false << -1;
    QTest::newRow("home on the cell") << int(JOYSTICK_OPT_HOME) << false << -1;
    QTest::newRow("pause on the cell") << int(JOYSTICK_OPT_PAUSE_RESUME) << false << int(OSD_BTN_PAUSE);
    // A live cell has no fixed-ratio button of its own: the window's acts.
    QTest::newRow("fixed ratio without its button")
        << int(JOYSTICK_OPT_FIX_ASPECT_RATIO_SWITCH) << true << -1;
    QTest::newRow("auto pan without its button") << int(JOYSTICK_OPT_AUTO_PAN) << true << -1;
    QTest::newRow("tracking without its button") << int(JOYSTICK_OPT_OBJ_TRACKING) << true << -1;
    // These items belong to the window even when a cell is under control.
    for (int item : {0, 1, 3, 6, 8, 11, 12, 15, 16}) {
        QTest::addRow("item %d to the window", item) << item << true << -1;
    }
}

void tst_JoystickController::buttonsWithView()
{
    QFETCH(int, item);
    QFETCH(bool, emitted);
    QFETCH(int, toggled);
    FakeWindow window;
    C()->SetActiveWindow(&window, SLOT(SlotAxis(QList<int>)), SLOT(SlotButton(JOYSTICK_SETTING_ITEM, int)));
    // Declared after the window, so the cell is destroyed first when the test ends.
    std::unique_ptr<BorvLiveviewView> cell = Cell(PTZ_CAP_PAN | PTZ_CAP_TILT);
    C()->SetActiveView(cell.get(), true);
    BorvOsdPanel *osd = cell->GetOsdPanel();
    // The pause button is made visible first, since a cell without a stream cannot be relied on to
    // show it.
    if (toggled >= 0) {
        cell->GetPlayer()->SetOsdBtnVisible(OSD_BUTTON_TYPE(toggled), true);
    }
    // The state before the press is recorded because the action flips the check; the test expects
    // the opposite, not a particular value.
    const bool before = toggled >= 0 && osd->IsBtnChecked(OSD_BUTTON_TYPE(toggled));
    const int button = BindFirstButton(C(), item, 0);
    C()->SlotButtonChanged(Buttons(button), kAxis, button);
    QCOMPARE(window.buttons.size(), emitted ? 1 : 0);
    if (toggled >= 0) {
        QCOMPARE(osd->IsBtnChecked(OSD_BUTTON_TYPE(toggled)), !before);
    }
    // The cell is taken out of control before it is destroyed at the end of the scope, so the
    // controller is not left to find out by itself.
    C()->RemoveActiveView(cell.get());
}

void tst_JoystickController::startStopButtons_data()
{
    // "shown" is the OSD button that makes the function available on the cell, and "clicked" is
    // the start or stop button that the press must trigger. Sub-option 0 starts and 1 stops; 2
    // matches neither.
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("sub");
    QTest::addColumn<int>("clicked");  // -1 none
    QTest::newRow("auto pan start") << int(JOYSTICK_OPT_AUTO_PAN) << int(OSD_BTN_AUTO_PAN) << 0
                                    << int(OSD_BTN_AUTO_PAN_START);
    QTest::newRow("auto pan stop") << int(JOYSTICK_OPT_AUTO_PAN) << int(OSD_BTN_AUTO_PAN) << 1
                                   << int(OSD_BTN_AUTO_PAN_STOP);
    QTest::newRow("auto pan sub 2") << int(JOYSTICK_OPT_AUTO_PAN) << int(OSD_BTN_AUTO_PAN) << 2 << -1;
    QTest::newRow("tracking start") << int(JOYSTICK_OPT_OBJ_TRACKING) << int(OSD_BTN_OBJ_TRACKING) << 0
                                    << int(OSD_BTN_OBJ_TRACKING_START);
    QTest::newRow("tracking stop") << int(JOYSTICK_OPT_OBJ_TRACKING) << int(OSD_BTN_OBJ_TRACKING) << 1
                                   << int(OSD_BTN_OBJ_TRACKING_STOP);
}

void tst_JoystickController::startStopButtons()
{
    QFETCH(int, item);
    QFETCH(int, shown);
    QFETCH(int, sub);
    QFETCH(int, clicked);
    FakeWindow window;
    C()->SetActiveWindow(&window, SLOT(SlotAxis(QList<int>)), SLOT(SlotButton(JOYSTICK_SETTING_ITEM, int)));
    std::unique_ptr<BorvLiveviewView> cell = Cell(PTZ_CAP_PAN | PTZ_CAP_TILT);
    C()->SetActiveView(cell.get(), true);
    // Visibility decides the route. With this button shown, auto pan or tracking stays with the
    // cell; without it the same items go to the window, as the "without its button" rows of
    // buttonsWithView expect.
    cell->GetPlayer()->SetOsdBtnVisible(OSD_BUTTON_TYPE(shown), true);
    QVERIFY(cell->GetPlayer()->IsOsdBtnVisible(OSD_BUTTON_TYPE(shown)));
    // Held by pointer because a QSignalSpy cannot be copied into a list; they are deleted at the
    // end of the test.
    QList<QSignalSpy *> spies;
    // Both start and stop are watched, so clicking the wrong one is noticed as well as clicking
    // none.
    QList<int> types{
        item == JOYSTICK_OPT_AUTO_PAN ? int(OSD_BTN_AUTO_PAN_START) : int(OSD_BTN_OBJ_TRACKING_START),
        item == JOYSTICK_OPT_AUTO_PAN ? int(OSD_BTN_AUTO_PAN_STOP) : int(OSD_BTN_OBJ_TRACKING_STOP)};
    for (int type : types) {
        BorvOsdButton *osdButton = cell->GetOsdPanel()->GetOsdButton(OSD_BUTTON_TYPE(type));
        QVERIFY(osdButton);
        spies.append(new QSignalSpy(osdButton, &QAbstractButton::clicked));
    }
    const int button = BindFirstButton(C(), item, sub);
    C()->SlotButtonChanged(Buttons(button), kAxis, button);
    // Holds for sub-option 2 too: a visible button claims the press even when there is nothing to
    // click, and the window does not get it as a fallback.
    QVERIFY(window.buttons.isEmpty());
    for (int i = 0; i < types.size(); ++i) {
        // For "auto pan stop" the expected counts are 0 for start and 1 for stop; for "auto pan
        // sub 2" both are 0.
        QCOMPARE(spies.at(i)->size(), types.at(i) == clicked ? 1 : 0);
    }
    qDeleteAll(spies);
    C()->RemoveActiveView(cell.get());
}

// ---- the stick ----

void tst_JoystickController::axisRouting()
{
    FakeWindow window;
    C()->SetActiveWindow(&window, SLOT(SlotAxis(QList<int>)), SLOT(SlotButton(JOYSTICK_SETTING_ITEM, int)));
    QSignalSpy ptz(C()->GetPtzProcessor(), &JoystickPtzProcessor::SigPtzRequest);
    // PTZ mode off: every change goes to the window.
    C()->SlotAxisChanged({300, 0, 0}, kAxis);
    C()->SlotAxisChanged({0, 0, 0}, kAxis);
    QCOMPARE(window.axes, (QList<QList<int>>{{300, 0, 0}, {0, 0, 0}}));
    // PTZ mode on and no cell: nothing.
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(true);
    // Giving the controller a cell and removing it again is how the test reaches "mode on, no
    // cell": the removal drops the cell but leaves the PTZ mode set.
    std::unique_ptr<BorvLiveviewView> cell = Cell(PTZ_CAP_PAN | PTZ_CAP_TILT);
    C()->SetActiveView(cell.get(), true);
    C()->RemoveActiveView(cell.get());
    QVERIFY(C()->IsPtzViewMode());
    C()->SlotAxisChanged({300, 0, 0}, kAxis);
    // Still the two entries from before the mode was switched on. In PTZ mode the window is not a
    // fallback for a missing cell.
    QCOMPARE(window.axes.size(), 2);
    QCOMPARE(ptz.size(), 0);
    // A pan-tilt cell: the processor moves it; the window hears nothing.
    C()->SetActiveView(cell.get(), true);
    QCOMPARE(C()->GetPtzProcessor()->GetView()->Key(), cell.get());
    C()->SlotAxisChanged({400, 0, 0}, kAxis);
    QCOMPARE(ptz.size(), 1);
    // The second argument of the request tells a move from its end: true when the stick leaves the
    // centre, false when it returns.
    QCOMPARE(ptz.at(0).at(1).toBool(), true);
    C()->SlotAxisChanged({0, 0, 0}, kAxis);
    QCOMPARE(ptz.size(), 2);
    QCOMPARE(ptz.at(1).at(1).toBool(), false);
    QCOMPARE(window.axes.size(), 2);
    // A cell without pan or tilt moves nothing.
    std::unique_ptr<BorvLiveviewView> fixed = Cell(0);
    // Replaces the previous cell without removing it first; the controller has to switch over
    // directly.
    C()->SetActiveView(fixed.get(), true);
    C()->SlotAxisChanged({400, 0, 0}, kAxis);
    QCOMPARE(ptz.size(), 2);
    // Too few axes are ignored.
    C()->SlotAxisChanged({400}, kAxis);
    C()->RemoveActiveView(fixed.get());
    QVERIFY(!C()->GetPtzProcessor()->GetView());
}

// ---- the long press ----

void tst_JoystickController::holdTimer()
{
    const int button = C()->GetSettingBtnIndex(kAxis, {JOYSTICK_OPT_SETTING, 0});
    // A negative index would make Buttons() press nothing, and the checks below would then fail
    // for a misleading reason.
    QVERIFY(button >= 0);
    QTimer *timer = C()->GetOpenSettingTimer();
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(timer->isSingleShot());
    QSignalSpy fullScreen(C(), &JoystickController::SigToggleFullScreen);
    // Pressed and released before the 3 s: nothing opens.
    C()->SlotButtonChanged(Buttons(button), kAxis, button);
    QVERIFY(timer->isActive());
    // The model is remembered with the press because the timer's expiry carries no argument and
    // still has to open the right model's window.
    QCOMPARE(C()->GetHeldProductName(), kAxis);
    C()->SlotButtonChanged(Buttons(-1), kAxis, button);
    QVERIFY(!timer->isActive());
    QVERIFY(C()->GetHeldProductName().isEmpty());
    QVERIFY(!JoystickSettingWidget::IsSettingWidgetOpen());
    // Held for the 3 s (the timer's expiry): full screen is left, the window opens for the model.
    C()->SlotButtonChanged(Buttons(button), kAxis, button);
    QVERIFY(timer->isActive());
    // The expiry is played by calling the slot directly, which saves the wait. The timer has to be
    // stopped first, or it could fire later during event processing and toggle the window a second
    // time.
    timer->stop();
    C()->SlotToggleSettingWidget();
    QCOMPARE(fullScreen.size(), 1);
    QCOMPARE(fullScreen.at(0).at(0).toBool(), false);
    JoystickSettingWidget *window = JoystickSettingWidget::GetCurSettingWidget();
    QVERIFY(window);
    QCOMPARE(window->GetProductName(), kAxis);
    QVERIFY(window->isVisible());
    // One row for each button of the AXIS model, the same six that Buttons() lists.
    QCOMPARE(window->GetRows().size(), 6);
    QCOMPARE(window->GetRow(4)->GetLabelText(), QStringLiteral("Button L:"));
    C()->SlotButtonChanged(Buttons(-1), kAxis, button);
    // Held again while it is open: it closes.
    C()->SlotButtonChanged(Buttons(button), kAxis, button);
    timer->stop();
    C()->SlotToggleSettingWidget();
    // Closing may only schedule the window's deletion, so pending deletions are delivered before
    // the check, and QTRY_VERIFY allows for further events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!JoystickSettingWidget::IsSettingWidgetOpen());
    // Full screen is left only on opening. Closing emits nothing, so the count stays at 1.
    QCOMPARE(fullScreen.size(), 1);
    // An expiry with nothing held opens nothing.
    C()->SlotToggleSettingWidget();
    QVERIFY(!JoystickSettingWidget::IsSettingWidgetOpen());
}

void tst_JoystickController::holdReleasedByModeSwitch()
{
    const int button = C()->GetSettingBtnIndex(kCh, {JOYSTICK_OPT_SETTING, 0});
    QVERIFY(button >= 0);
    QList<int> buttons;
    // The CH model has 12 buttons, so the six-entry helper does not fit here.
    for (int i = 0; i < 12; ++i) {
        buttons.append(i == button ? 1 : 0);
    }
    C()->SlotButtonChanged(buttons, kCh, button);
    QVERIFY(C()->GetOpenSettingTimer()->isActive());
    // The switch into mouse mode reports every button released, index -1.
    buttons[button] = 0;
    // The index names no button, so the end of the hold has to be recognised from the state list.
    // Relying on the index would leave the timer running and open the window without anyone
    // holding the button.
    C()->SlotButtonChanged(buttons, kCh, -1);
    QVERIFY(!C()->GetOpenSettingTimer()->isActive());
    QVERIFY(C()->GetHeldProductName().isEmpty());
    // Sign-out forgets a hold as well.
    buttons[button] = 1;
    C()->SlotButtonChanged(buttons, kCh, button);
    // Emitted directly on the dialog to reach the controller's sign-out handling without a real
    // session. The button is still down at this moment, so only the sign-out can end the hold.
    emit m_dialog->SigSignOut();
    QVERIFY(!C()->GetOpenSettingTimer()->isActive());
    QVERIFY(!C()->IsLoading());
}

// ---- the controlled cell ----

void tst_JoystickController::indicatorFollowsActiveCell()
{
    std::unique_ptr<BorvLiveviewView> first = Cell(PTZ_CAP_PAN);
    std::unique_ptr<BorvLiveviewView> second = Cell(PTZ_CAP_PAN);
    std::unique_ptr<BorvLiveviewView> stopped = Cell(PTZ_CAP_PAN, 2);
    // No joystick: the active cell shows nothing, also in PTZ mode.
    C()->SetActiveView(first.get(), true);
    // isHidden() is used throughout because the cells themselves are never shown: isVisible()
    // would be false in every case, while isHidden() reflects what was asked of the indicator.
    QVERIFY(first->GetJoystickIndicator()->isHidden());
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(true);
    // Plugging in must update the cell that is already active, without a new SetActiveView call.
    QVERIFY(!first->GetJoystickIndicator()->isHidden());
    C()->SetActiveView(second.get(), true);
    // Only one cell may carry the indicator, so activating the second has to clear the first.
    QVERIFY(first->GetJoystickIndicator()->isHidden());
    QVERIFY(!second->GetJoystickIndicator()->isHidden());
    // Out of PTZ mode the target shows no indicator.
    C()->SetActiveView(second.get(), false);
    QVERIFY(second->GetJoystickIndicator()->isHidden());
    C()->SetActiveView(second.get(), true);
    // A cell that does not play shows none.
    C()->SetActiveView(stopped.get(), true);
    QVERIFY(stopped->GetJoystickIndicator()->isHidden());
    C()->SetActiveView(second.get(), true);
    // Removing a cell that is not the active one changes nothing.
    C()->RemoveActiveView(first.get());
    // Cells may report their removal late or out of order. The removal is matched against the
    // active cell, so one that lost control earlier cannot take it away from its successor.
    QVERIFY(!second->GetJoystickIndicator()->isHidden());
    C()->RemoveActiveView(second.get());
    QVERIFY(second->GetJoystickIndicator()->isHidden());
    QVERIFY(!C()->GetActiveView());
    // A cell deleted while controlled is forgotten.
    C()->SetActiveView(first.get(), true);
    // Deleted without RemoveActiveView, so the controller must notice the destruction itself and
    // return null rather than a stale pointer.
    first.reset();
    QVERIFY(!C()->GetActiveView());
}

void tst_JoystickController::unplugForgetsView()
{
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(true);
    std::unique_ptr<BorvLiveviewView> cell = Cell(PTZ_CAP_PAN | PTZ_CAP_TILT);
    C()->SetActiveView(cell.get(), true);
    QSignalSpy ptz(C()->GetPtzProcessor(), &JoystickPtzProcessor::SigPtzRequest);
    C()->SlotAxisChanged({400, 0, 0}, kAxis);
    // Confirms that a move is under way; otherwise the idle timer at the end would prove nothing.
    QCOMPARE(ptz.size(), 1);
    QVERIFY(!cell->GetJoystickIndicator()->isHidden());
    // The last joystick goes: the move stops, the indicator hides, the cell is forgotten.
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(false);
    QVERIFY(cell->GetJoystickIndicator()->isHidden());
    QVERIFY(!C()->GetActiveView());
    QVERIFY(!C()->GetPtzProcessor()->GetView());
    // A timer still running here would go on working for a cell that is no longer under control.
    QVERIFY(!C()->GetPtzProcessor()->GetMoveTimer()->isActive());
}

// ---- the settings window ----

void tst_JoystickController::windowAccess()
{
    QVERIFY(!JoystickSettingWidget::IsSettingWidgetOpen());
    QVERIFY(!JoystickSettingWidget::GetCurSettingWidget());
    JoystickSettingWidget::CloseSettingWidget();  // nothing to close
    JoystickSettingWidget *window = JoystickSettingWidget::ShowSettingWidget(kCh);
    QVERIFY(window);
    QCOMPARE(window->GetProductName(), kCh);
    // Twelve rows for the CH model against six for AXIS, so the count also shows that the window
    // was built for the requested model.
    QCOMPARE(window->GetRows().size(), 12);
    QCOMPARE(window->GetRow(11)->GetLabelText(), QStringLiteral("Button R:"));
    // While one is open no second opens, whatever the model; the open one keeps its model.
    QVERIFY(!JoystickSettingWidget::ShowSettingWidget(kAxis));
    QCOMPARE(JoystickSettingWidget::GetCurSettingWidget(), window);
    QCOMPARE(window->GetProductName(), kCh);
    // The model is settled once the window has one, since its rows were built for it; a later name
    // is ignored.
    window->SetProductName(kAxis);
    QCOMPARE(window->GetProductName(), kCh);
    QSignalSpy closed(window, &BorvBaseWindow::SigClose);
    JoystickSettingWidget::CloseSettingWidget();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!JoystickSettingWidget::IsSettingWidgetOpen());
}

void tst_JoystickController::linkControlForLowerLayers()
{
    // The interface through which code below the joystick layer reaches the controller, knowing
    // only plain widgets. The calls are expected to act just like those made on the controller
    // directly.
    JoystickLink::Control *link = JoystickLink::GetControl();
    QVERIFY(link);
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(true);
    std::unique_ptr<BorvLiveviewView> cell = Cell(PTZ_CAP_PAN);
    link->SetActiveView(cell.get(), true);
    QCOMPARE(C()->GetActiveView(), cell.get());
    QVERIFY(!cell->GetJoystickIndicator()->isHidden());
    // A widget that is no live cell is no view.
    QWidget other;
    link->SetActiveView(&other, true);
    // The unsuitable widget is ignored rather than treated as "no view", so the cell that had
    // control keeps it.
    QCOMPARE(C()->GetActiveView(), cell.get());
    link->RemoveActiveView(cell.get());
    QVERIFY(!C()->GetActiveView());
    QWidget *window = link->ShowSettingWidget(kAxis);
    QVERIFY(qobject_cast<JoystickSettingWidget *>(window));
    QCOMPARE(link->GetCurSettingWidget(), window);
    // The controller gone, the lower layers find no control.
    JoystickController::FreeInstance();
    QVERIFY(!JoystickLink::GetControl());
}

// ---- the taskbar's menu ----

void tst_JoystickController::menuPicksModel_data()
{
    // Selects which of the two menu entries is clicked; the other one serves for the second pick.
    QTest::addColumn<bool>("ch");
    QTest::addColumn<QString>("product");
    QTest::newRow("AXIS - T8311") << false << kAxis;
    QTest::newRow("CH Products - IPD-USB") << true << kCh;
}

void tst_JoystickController::menuPicksModel()
{
    QFETCH(bool, ch);
    QFETCH(QString, product);
    // Lives on the stack although it has a parent: it is destroyed first and removes itself from
    // the dialog, so it is not deleted twice.
    QPushButton button(m_dialog.get());
    button.setCheckable(true);
    button.show();
    QWidget *made = JoystickLink::GetControl()->MakeMenu(&button, m_dialog->GetScreen(0));
    auto *menu = qobject_cast<JoystickMenu *>(made);
    QVERIFY(menu);
    QVERIFY(menu->isHidden());
    QCOMPARE(menu->GetTitle()->text(), QStringLiteral("<b>Joystick</b>"));
    QCOMPARE(menu->GetAxisItem()->GetButton()->text(), QStringLiteral("AXIS - T8311"));
    QCOMPARE(menu->GetChItem()->GetButton()->text(), QStringLiteral("CH Products - IPD-USB"));
    // Checking the button does not show the menu; showing it checks the button.
    button.setChecked(true);
    QVERIFY(menu->isHidden());
    // Unchecked again so that the next check proves that showing the menu sets it.
    button.setChecked(false);
    menu->SetVisible(true);
    QVERIFY(menu->isVisible());
    QVERIFY(button.isChecked());
    // The pick opens the model's window and hides the menu; the button stays checked.
    (ch ? menu->GetChItem() : menu->GetAxisItem())->GetButton()->click();
    JoystickSettingWidget *window = JoystickSettingWidget::GetCurSettingWidget();
    QVERIFY(window);
    QCOMPARE(window->GetProductName(), product);
    QVERIFY(menu->isHidden());
    // Hiding the menu would normally uncheck the button. The open window keeps it checked, so the
    // window has to be known to the menu before the menu hides.
    QVERIFY(button.isChecked());
    // The checked state follows the window's activation and its close.
    emit window->SigDeactivated();
    QVERIFY(!button.isChecked());
    emit window->SigActivated();
    QVERIFY(button.isChecked());
    // Shown and hidden again while the window is open: still checked.
    menu->SetVisible(true);
    menu->SetVisible(false);
    QVERIFY(button.isChecked());
    // A second pick while the window is open opens no other.
    menu->SetVisible(true);
    (ch ? menu->GetAxisItem() : menu->GetChItem())->GetButton()->click();
    QCOMPARE(JoystickSettingWidget::GetCurSettingWidget(), window);
    // Counts the windows under the dialog, which would also reveal a second one that was created
    // but did not become the current one.
    QCOMPARE(m_dialog->findChildren<JoystickSettingWidget *>().size(), 1);
    window->SlotClose();
    // Checked without processing events, so the button has to follow the close itself and not the
    // later deletion of the window.
    QVERIFY(!button.isChecked());
    delete menu;
}

void tst_JoystickController::menuFollowsButton()
{
    QPushButton button(m_dialog.get());
    button.setCheckable(true);
    button.show();
    auto *menu =
        qobject_cast<JoystickMenu *>(JoystickLink::GetControl()->MakeMenu(&button, m_dialog->GetScreen(0)));
    QVERIFY(menu);
    menu->SetVisible(true);
    QVERIFY(menu->isVisible());
    // Unchecking the button hides the menu; without a window it stays unchecked.
    button.setChecked(false);
    QVERIFY(menu->isHidden());
    QVERIFY(!button.isChecked());
    // With no settings window open, showing and hiding leaves the button unchecked, the opposite
    // of the same steps in menuPicksModel.
    menu->SetVisible(true);
    menu->SetVisible(false);
    QVERIFY(!button.isChecked());
    // The menu goes with its button.
    QPointer<JoystickMenu> guard(menu);
    QPushButton *other = new QPushButton(m_dialog.get());
    other->setCheckable(true);
    // QPointer turns null when its object is destroyed, so the test can ask about the menu after
    // its button is gone.
    QPointer<QWidget> second = JoystickLink::GetControl()->MakeMenu(other, m_dialog->GetScreen(0));
    delete other;
    // Covers a menu that is deleted through deleteLater() as well as one deleted at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!second);
    delete menu;
}

// The taskbar's joystick button with the joystick layer's menu: one joystick opens its window at
// once, two open the menu, whose pick opens the window; the button stays checked while it is open.
void tst_JoystickController::taskbarButtonOpensMenuOrWindow()
{
    // Gets its menu through JoystickLink, which works only while a controller exists; init() has
    // created one.
    auto *button = new JoystickBtn(m_dialog.get());
    auto *menu = qobject_cast<JoystickMenu *>(button->GetPopup());
    QVERIFY(menu);
    // Reports the model before the plugged state, so that the button already knows its one
    // joystick when it appears.
    JoystickLink::GetInstance()->SlotUpdateJoystickNotify(true, kAxis);
    JoystickLink::GetInstance()->SlotShowJoystickPlugged(true);
    QVERIFY(!button->isHidden());
    button->click();
    JoystickSettingWidget *window = JoystickSettingWidget::GetCurSettingWidget();
    QVERIFY(window);
    QCOMPARE(window->GetProductName(), kAxis);
    QVERIFY(menu->isHidden());
    window->SlotClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The button is given time to uncheck before the next click, which would otherwise meet a
    // button that is still checked.
    QTRY_VERIFY(!button->isChecked());
    // Two plugged: the menu, then its pick.
    JoystickLink::GetInstance()->SlotUpdateJoystickNotify(true, kCh);
    button->click();
    QVERIFY(menu->isVisible());
    QVERIFY(!JoystickSettingWidget::IsSettingWidgetOpen());
    menu->GetChItem()->GetButton()->click();
    window = JoystickSettingWidget::GetCurSettingWidget();
    QVERIFY(window);
    QCOMPARE(window->GetProductName(), kCh);
    QVERIFY(menu->isHidden());
    QVERIFY(button->isChecked());
    window->SlotClose();
    QVERIFY(!button->isChecked());
    // JoystickLink outlives this test and cleanup() resets only the plugged state, so both models
    // are reported as gone here; otherwise they would still be listed in later tests.
    JoystickLink::GetInstance()->SlotUpdateJoystickNotify(false, kCh);
    JoystickLink::GetInstance()->SlotUpdateJoystickNotify(false, kAxis);
    delete button;
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(tst_JoystickController)
#include "tst_JoystickController.moc"
