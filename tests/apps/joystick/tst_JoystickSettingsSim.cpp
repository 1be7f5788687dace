// The joystick settings window, its test panels and level bars and its export and import
// windows. Offscreen over a fake main dialog with the real window manager and app registry: the
// action and sub-option values of every row, the row labels, the PTZ row's hand-over, the
// options text, the dirty rules, save results by model, reset, mode note, highlight and close on
// unplug; the stick, arrows and markers of both panels; the level bars' widths and label colours.
// Against the simulator: save, export with and without a name conflict, the folder and file
// lists, and import into the window without any save. With SDL's virtual joysticks: a held
// button lights its row and marker, and unplugging the model closes the window (asking first
// when changed).

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/joystick/BorvJoystickConfig.h"
#include "apps/joystick/JoystickAT8311Panel.h"
#include "apps/joystick/JoystickCHProductsIPDPanel.h"
#include "apps/joystick/JoystickConfigReplies.h"
#include "apps/joystick/JoystickController.h"
#include "apps/joystick/JoystickExportWidget.h"
#include "apps/joystick/JoystickImportWidget.h"
#include "apps/joystick/JoystickLevelBar.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "apps/joystick/JoystickThread.h"
#include "apps/joystick/JoystickVirtual.h"
#include "apps/joystick/JoystickWorker.h"
#include "core/VTRYJson.h"
#include "desktop/AppFactory.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/JoystickLink.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/WindowMgr.h"
#include "store/AudioSourceInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace tst_JoystickSettingsSim_ {

// The product name is what a device reports: it opens a window, picks the rows and the panel and
// tags every stick or button report. The title below it keys the stored settings and the save
// results. They can't stand in for each other: saveResultByModel sends kAxis where a title belongs
// and the window stays masked.
const QString kAxis = QStringLiteral("AXIS T8311");
const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");
const QString kAxisTitle = QStringLiteral("AXIS - T8311");
const QString kChTitle = QStringLiteral("CH Products - IPD-USB");
// Pairs of action and sub-option value in screen order, which is L, R, then buttons 1 to 4, while
// rows are addressed by button index, where L is 4 and R is 5. So the first pair, action 1,
// belongs to GetRow(4), and the third, action 3, to GetRow(0).
const char *const kAxisDefault = R"([["1","0"],["2","0"],["3","0"],["8","0"],["5","0"],["6","0"]])";

// Lets data rows carry server replies as plain text. A list at the top level works as well as an
// object; folderChoices counts its folders that way.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Stores a model's setting in the controller as a load reply would.
void Store(const QString &title, const QString &options, int speed)
{
    // One entry of the reply's "joystick" list. The options travel as text inside the JSON, not as
    // a nested array, and the entry is found by the model's title, so callers must pass kAxisTitle
    // or kChTitle here and not the product name.
    Json::Value element;
    element["modelName"] = title.toStdString();
    element["options"] = options.toStdString();
    element["speedControl"] = speed;
    Json::Value reply;
    reply["joystick"].append(element);
    // Both steps of a load are run by hand, so no request is needed: the callback takes the reply
    // in, then the slot reports the load as finished. resetAndLateLoad relies on the pair, as it
    // expects IsSettingLoaded and an unmasked window afterwards.
    JoystickController::GetInstance()->GetSettingCallback(true, reply, Json::Value(), {});
    JoystickController::GetInstance()->SlotLoadSettingFinished();
}

// A hidden status reads as an empty text, so "" in a data row means that no status is shown, even
// if the label still holds an old one. The complete text is taken because the label may show a
// shortened one.
QString StatusText(BorvBottomBar *bar)
{
    BorvStatusWidget *status = bar->GetStatusWidget();
    return status->isVisible() ? status->GetTextLabel()->GetCompleteText() : QString();
}

// Builds a button report of count entries with 1 at the pressed indexes: States(6, {2}) gives 0,
// 0, 1, 0, 0, 0. An index at or beyond count has no effect, so States(6, {}) is the "all released"
// report.
QList<int> States(int count, const QList<int> &pressed)
{
    QList<int> states;
    for (int i = 0; i < count; ++i) {
        states.append(pressed.contains(i) ? 1 : 0);
    }
    return states;
}

// Finds a window that a button click has opened, where the test gets no pointer back. allWidgets
// has no useful order and the first match wins, so one window of the type at most may be alive
// when this is called.
template <class T>
T *FindWidget()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<T *>(widget)) {
            return found;
        }
    }
    return nullptr;
}

// The message box with that text, or null (one over a hidden window stays hidden).
BorvMsgWidget *MessageBox(const QString &text)
{
    for (BorvMsgWidget *box : MsgBoxes()) {
        // The label is compared with the escaped form of the text, since a character such as &
        // stands there as &amp;. A part of the message is enough for a match.
        if (box->GetMsgLabel()->text().contains(text.toHtmlEscaped())) {
            return box;
        }
    }
    return nullptr;
}

// Takes the seven characters after the first "color: ", such as #7f8993, and turns them to upper
// case so that the spelling in the style sheet doesn't matter. The first hit counts, so a
// background colour set ahead of the text colour would be read instead. Without any colour the
// result is empty.
QString LabelColour(QLabel *label)
{
    const QString style = label->styleSheet();
    const int at = style.indexOf(QLatin1String("color: "));
    return at < 0 ? QString() : style.mid(at + 7, 7).toUpper();
}

}  // namespace tst_JoystickSettingsSim_

using namespace tst_JoystickSettingsSim_;

// The simulator, the web api manager and the user settings live for the whole run; the dialog, the
// app registry, the window manager and the joystick controller are made anew for every test row.
// Tests that only need a window feed the controller through Store; those that check requests call
// SignIn first and read the simulator's log through Calls after waiting with Idle.
class tst_JoystickSettingsSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around each data row, not just around each test function, so
    // rows can't see one another's windows or stored settings.
    void init();
    void cleanup();

    // rows
    void subOptions_data();
    void subOptions();
    void audioNames();
    void rowLabels_data();
    void rowLabels();
    void groupBoxesFitTheDesktop_data();
    void groupBoxesFitTheDesktop();
    void ptzHandOver();
    void optionsString_data();
    void optionsString();
    void unknownProduct();
    void dirtyRules_data();
    void dirtyRules();
    void saveResultByModel_data();
    void saveResultByModel();
    void resetAndLateLoad();
    void modeNote();
    void highlight_data();
    void highlight();
    void closeOnUnplug_data();
    void closeOnUnplug();
    // panels and bars
    void stickAndArrows_data();
    void stickAndArrows();
    void markers_data();
    void markers();
    void levelBars_data();
    void levelBars();
    // replies
    void importReplies_data();
    void importReplies();
    void listReplies_data();
    void listReplies();
    // against the simulator
    void saveToServer();
    void exportNameValidation_data();
    void exportNameValidation();
    void exportConflict_data();
    void exportConflict();
    void folderChoices_data();
    void folderChoices();
    void importFillsWithoutSaving_data();
    void importFillsWithoutSaving();
    void importWithoutFiles();
    void failuresSayWhy_data();
    void failuresSayWhy();
    // virtual joysticks
    void virtualJoystickDrivesWindow();

private:
    JoystickSettingWidget *Open(const QString &product);
    bool SignIn();
    Json::Value Calls(const char *api, const char *method);
    bool Idle(BorvBaseWindow *window);

    SimServer m_sim;
    bool m_simUp = false;
    bool m_signedIn = false;
    // Owns the fake main dialog, under which the joystick windows live as children; cleanup finds
    // them there. groupBoxesFitTheDesktop replaces it with one of another screen size before it
    // opens a window.
    std::unique_ptr<FakeMainDialog> m_dialog;
};

void tst_JoystickSettingsSim::initTestCase()
{
    // Types carried through queued signals are looked up by their registered name, so they have to
    // be registered before the first such signal is sent.
    qRegisterMetaType<Json::Value>("Json::Value");
    QVERIFY(InitKitTestEnv());
    qRegisterMetaType<JOYSTICK_SETTING_ITEM>("JOYSTICK_SETTING_ITEM");
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    m_simUp = m_sim.Start();
    // A simulator that doesn't start ends the run here: when initTestCase fails, Qt Test runs none
    // of the test functions. The web api manager is created after this point, with the server
    // already up.
    QVERIFY2(m_simUp, qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_JoystickSettingsSim::cleanupTestCase()
{
    // The clients go before the server: first the notifier is switched off, then the managers are
    // freed, and the simulator stops last.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    UserSettingMgr::FreeInstance();
    m_sim.Stop();
}

void tst_JoystickSettingsSim::init()
{
    m_signedIn = false;
    // One screen of 1400 by 900, large enough for tests that don't look at sizes. The dialog must
    // be shown, because the windows below it count as visible only if their ancestors are.
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30));
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    // The registry has to be installed before a factory can be entered. From then on the joystick
    // window is created by its app id, as in the real desktop, and cleanup takes the registry down
    // again.
    BorvAppFactory::Install();
    BorvAppFactory::RegisterFactory(APP_JOYSTICK, [] { return new AppFactory<JoystickSettingWidget>(); });
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    // A fresh controller has no settings loaded. resetAndLateLoad needs this to see the
    // "Loading..." mask, and optionsString needs it to see the defaults when a row stores nothing.
    JoystickController::CreateInstance();
}

void tst_JoystickSettingsSim::cleanup()
{
    // Message boxes go first, then the windows that raised them, and only then the objects those
    // windows use.
    DropMsgBoxes();
    for (JoystickSettingWidget *window : m_dialog->findChildren<JoystickSettingWidget *>()) {
        window->SlotClose();
    }
    // A deleteLater is not carried out until control returns to an event loop, and there is none
    // between test steps. Sending the events by hand destroys the closed windows now, while the
    // controller and the window manager still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    JoystickController::FreeInstance();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    m_dialog.reset();
    // A second round for objects whose deletion was requested while the managers and the dialog
    // were taken down; otherwise they would live on into the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the window through its own static entry and not with new, so the window manager and the
// registry take part. Callers check the result, as it may be null.
JoystickSettingWidget *tst_JoystickSettingsSim::Open(const QString &product)
{
    return JoystickSettingWidget::ShowSettingWidget(product);
}

// Needed by every test that talks to the simulator, since init only tells the dialog that a user
// is signed in. Resetting the store and the simulator first is what lets tests compare exact
// request counts, such as a single Import call, in each of their rows.
bool tst_JoystickSettingsSim::SignIn()
{
    GlobalStore::Reset();
    if (!m_sim.Reset() || !SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin"))) {
        return false;
    }
    m_signedIn = true;
    return true;
}

// Filters the simulator's log by api and method and keeps its order, so the last entry is the
// latest request. Without a match the result is an empty array, whose size of 0 is how tests prove
// that nothing was sent.
Json::Value tst_JoystickSettingsSim::Calls(const char *api, const char *method)
{
    Json::Value out(Json::arrayValue);
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
            out.append(entry);
        }
    }
    return out;
}

// Runs the event loop until the window's mask is gone. A window that isn't masked passes at once,
// so the action under test has to put the mask up before this is called. If the window is
// destroyed during the wait, the guard turns null and the result is false after the timeout, with
// no access to the dead window.
bool tst_JoystickSettingsSim::Idle(BorvBaseWindow *window)
{
    QPointer<BorvBaseWindow> guard(window);
    return QTest::qWaitFor([guard] { return guard && !guard->IsMasking(); }, kWaitMs);
}

// ---- rows ----

void tst_JoystickSettingsSim::subOptions_data()
{
    // The item is both the position in the action box and the action's number in the stored pair.
    // The pick is a position in the sub-option box and the value is the second number of the pair.
    // A separator of -1 means there is none, and a count of 0 means the sub-option box is hidden.
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("separator");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("pick");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("optionInfo");
    QTest::addColumn<bool>("subInfo");
    QTest::newRow("no action") << 0 << 0 << -1 << "" << "" << -1 << 0 << false << false;
    QTest::newRow("joystick settings: its hold tip") << 2 << 0 << -1 << "" << "" << -1 << 0 << true << false;
    QTest::newRow("snapshot") << 4 << 0 << -1 << "" << "" << -1 << 0 << false << false;
    // Presets, patrols and digital outputs store the list position plus one. In the preset list
    // the separator takes up position 2, so Preset1 is at position 3 with value 4, and Preset50 at
    // position 52 with value 53. The count of 53 is next, previous, the separator and fifty
    // presets.
    QTest::newRow("next preset") << 11 << 53 << 2 << "Next preset" << "Preset50" << 0 << 1 << false << true;
    QTest::newRow("previous preset") << 11 << 53 << 2 << "Next preset" << "Preset50" << 1 << 2 << false << true;
    QTest::newRow("first numbered preset") << 11 << 53 << 2 << "Next preset" << "Preset50" << 3 << 4 << false << true;
    QTest::newRow("last preset") << 11 << 53 << 2 << "Next preset" << "Preset50" << 52 << 53 << false << true;
    QTest::newRow("patrol 1") << 12 << 50 << -1 << "Patrol1" << "Patrol50" << 0 << 1 << false << true;
    // Start and stop store the position itself, 0 or 1, without the plus one of the lists around
    // them. Changing one rule to match the other would shift every stored setting of that kind.
    QTest::newRow("auto pan start") << 13 << 2 << -1 << "Start" << "Stop" << 0 << 0 << false << false;
    QTest::newRow("object tracking stop") << 14 << 2 << -1 << "Start" << "Stop" << 1 << 1 << false << false;
    QTest::newRow("digital output 4")
        << 15 << 4 << -1 << "Digital output1" << "Digital output4" << 3 << 4 << false << false;
}

void tst_JoystickSettingsSim::subOptions()
{
    QFETCH(int, item);
    QFETCH(int, count);
    QFETCH(int, separator);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, pick);
    QFETCH(int, value);
    QFETCH(bool, optionInfo);
    QFETCH(bool, subInfo);
    QWidget parent;
    BorvJoystickConfig row(&parent, 0, kAxis);
    // Without a shown parent isVisible would be false for every part of the row and the visibility
    // checks below could not tell the cases apart.
    parent.show();
    // Choosing the action fills the sub-option box and switches the info icons, so the sub-option
    // can be picked only after this line.
    row.GetOptionBox()->setCurrentIndex(item);
    BorvComboBox *sub = row.GetSubOptionBox();
    QCOMPARE(sub->count(), count);
    QCOMPARE(sub->isVisible(), count > 0);
    QCOMPARE(row.GetOptionInfo()->isVisible(), optionInfo);
    QCOMPARE(row.GetSubOptionInfo()->isVisible(), subInfo);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(sub->IsSeparator(i), i == separator);
    }
    if (count > 0) {
        QCOMPARE(sub->itemText(0), first);
        QCOMPARE(sub->itemText(count - 1), last);
        sub->setCurrentIndex(pick);
    }
    // The pair is read from the two boxes, so for "last preset" it is action 11 with 53 although
    // the box stands at 52. An action without sub-options gives 0 as its value.
    QCOMPARE(row.GetOption(), JoystickButtonItem(JOYSTICK_SETTING_ITEM(item), value));
    // The pair set back shows the same entry.
    BorvJoystickConfig other(&parent, 1, kAxis);
    // The way back: a second row gets the pair and must land on the same list position. With an
    // empty sub-option box the position is -1.
    other.SetOption({JOYSTICK_SETTING_ITEM(item), value});
    QCOMPARE(other.GetOption(), row.GetOption());
    QCOMPARE(other.GetSubOptionBox()->currentIndex(), count > 0 ? pick : -1);
}

// The audio output's sources: the microphone, a separator, the server's built-in patterns.
void tst_JoystickSettingsSim::audioNames()
{
    // The patterns are handed to the controller as the server's reply would be. It must happen
    // before the row gets its option, because the sub-option list is built from the sources known
    // at that time.
    JoystickController::GetInstance()->AudioPatternCallback(
        true, Parse(R"({"total":2,"audioPattern":[{"id":1,"name":"Alarm Sound","length":8,"isDefault":true},
                    {"id":2,"name":"Alarm beeping","length":40,"isDefault":true}]})"),
        Json::Value(), {});
    QWidget parent;
    BorvJoystickConfig row(&parent, 0, kCh);
    // The value is the list position plus one, with the separator counted: 1 is the microphone, 2
    // the separator, 3 the first pattern and 4 the second, so 4 selects position 3.
    row.SetOption({JOYSTICK_OPT_AUDIO_OUTPUT, 4});
    BorvComboBox *sub = row.GetSubOptionBox();
    QCOMPARE(sub->count(), 4);
    QCOMPARE(sub->itemText(0), QStringLiteral("Microphone"));
    QVERIFY(sub->IsSeparator(1));
    // A built-in pattern is shown under a display name and not under the server's: "Alarm beeping"
    // appears as "Beep". A name such as "Siren" further down appears as it is.
    QCOMPARE(sub->itemText(3), QStringLiteral("Beep"));
    QCOMPARE(sub->currentIndex(), 3);
    // The live view maps the saved value (less one: the list position) back to the same source.
    const AudioSourceInfo chosen = JoystickController::GetInstance()
                                       ->GetAudioPatternFromIndex(row.GetOption().second - 1)
                                       .source.value<AudioSourceInfo>();
    QCOMPARE(chosen.id, 2);
    sub->setCurrentIndex(0);
    QCOMPARE(row.GetOption().second, 1);
    // The separator's value selects nothing and reads as 0, never as a negative value.
    row.SetOption({JOYSTICK_OPT_AUDIO_OUTPUT, 2});
    QCOMPARE(sub->currentIndex(), -1);
    QCOMPARE(row.GetOption(), JoystickButtonItem(JOYSTICK_OPT_AUDIO_OUTPUT, 0));
    // A pattern without a name keeps its place, so later positions still match the sources.
    JoystickController::GetInstance()->AudioPatternCallback(
        true, Parse(R"({"total":2,"audioPattern":[{"id":1,"name":"","length":8,"isDefault":true},
                    {"id":2,"name":"Siren","length":4,"isDefault":true}]})"),
        Json::Value(), {});
    // Setting the option again refills the list from the new patterns. The nameless one still
    // occupies position 2, so value 4 means position 3, "Siren". If it were left out, "Siren"
    // would move up and saved values would point to the wrong sound.
    row.SetOption({JOYSTICK_OPT_AUDIO_OUTPUT, 4});
    QCOMPARE(sub->count(), 4);
    QCOMPARE(sub->currentText(), QStringLiteral("Siren"));
    QCOMPARE(JoystickController::GetInstance()
                 ->GetAudioPatternFromIndex(row.GetOption().second - 1)
                 .source.value<AudioSourceInfo>()
                 .id,
             2);
}

void tst_JoystickSettingsSim::rowLabels_data()
{
    QTest::addColumn<QString>("product");
    // The labels are listed from top to bottom as on screen, L and R first, while L and R have the
    // highest button indexes: 4 and 5 on the AXIS model, 10 and 11 on the CH one.
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("AXIS") << kAxis
                          << QStringList{"Button L:", "Button R:", "Button 1:", "Button 2:", "Button 3:", "Button 4:"};
    QTest::newRow("CH Products") << kCh
                                 << QStringList{"Button L:", "Button R:", "Button 1:", "Button 2:",
                                                "Button 3:", "Button 4:", "Button 5:", "Button 6:",
                                                "Button 7:", "Button 8:", "Button 9:", "Button 10:"};
}

void tst_JoystickSettingsSim::rowLabels()
{
    QFETCH(QString, product);
    QFETCH(QStringList, labels);
    JoystickSettingWidget *window = Open(product);
    QVERIFY(window);
    const QList<int> order = GetSettingOrder(product);
    QCOMPARE(window->GetRows().size(), labels.size());
    // GetSettingOrder turns a screen position into a button index. For AXIS, position 0 is row 4
    // with "Button L:" and position 2 is row 0 with "Button 1:".
    for (int j = 0; j < order.size(); ++j) {
        QCOMPARE(window->GetRow(order.at(j))->GetLabelText(), labels.at(j));
    }
    // The lookup goes by product name. Given the title instead, it knows no model and falls back
    // to the bare label without a button name.
    QCOMPARE(BorvJoystickConfig::LabelText(QStringLiteral("AXIS - T8311"), 4), QStringLiteral("Button:"));
}

void tst_JoystickSettingsSim::groupBoxesFitTheDesktop_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("AXIS, full-HD desktop") << kAxis << QRect(0, 0, 1920, 1080) << false;
    QTest::newRow("CH Products, full-HD desktop") << kCh << QRect(0, 0, 1920, 1080) << false;
    // Lower than the window needs (the run-client desktop; scale 2 on a full-HD screen has 540).
    QTest::newRow("AXIS, low desktop") << kAxis << QRect(0, 0, 1280, 620) << true;
    QTest::newRow("CH Products, low desktop") << kCh << QRect(0, 0, 960, 540) << true;
}

// The window opens within the desktop, its group boxes each at its content's height and none
// over another; on a desktop lower than it needs their row scrolls instead, every part of it in
// reach, and the bottom bar stays below it, whole.
void tst_JoystickSettingsSim::groupBoxesFitTheDesktop()
{
    QFETCH(QString, product);
    QFETCH(QRect, screen);
    QFETCH(bool, scrolls);
    // Takes the place of the dialog made in init, so that the window is opened on a screen of the
    // row's size. This has to be done before Open.
    m_dialog.reset(new FakeMainDialog({screen}, 30));
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    JoystickSettingWidget *window = Open(product);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // Laying out an inner widget can post a new layout request for the one around it, so one pass
    // isn't enough for nested layouts. A fixed number of rounds lets the sizes settle before they
    // are measured.
    for (int round = 0; round < 6; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
    QVERIFY2(window->height() <= desktop.height(), qPrintable(QStringLiteral("%1 of %2").arg(window->height()).arg(desktop.height())));
    // The parts have different parents, and their own positions can't be compared. Mapping each to
    // the window gives rectangles in one common system.
    const auto place = [window](QWidget *part) { return QRect(part->mapTo(window, QPoint(0, 0)), part->size()); };
    const QList<QGroupBox *> boxes = window->findChildren<QGroupBox *>(QStringLiteral("JoystickGroupbox"));
    QCOMPARE(boxes.size(), 3);
    for (int i = 0; i < boxes.size(); ++i) {
        // The least height the box's layout needs, margins included. A box lower than this would
        // squeeze its rows or let them overlap.
        const int need = boxes[i]->layout()->totalMinimumSize().height();
        QVERIFY2(boxes[i]->height() >= need, qPrintable(QStringLiteral("box %1: %2 of %3").arg(i).arg(boxes[i]->height()).arg(need)));
        for (int j = i + 1; j < boxes.size(); ++j) {
            QVERIFY2(!place(boxes[i]).intersects(place(boxes[j])), qPrintable(QStringLiteral("boxes %1 and %2").arg(i).arg(j)));
        }
    }
    auto *area = window->findChild<QScrollArea *>(QStringLiteral("JoystickMiddleScroll"));
    QVERIFY(area);
    QScrollBar *bar = area->verticalScrollBar();
    QCOMPARE(bar->maximum() > 0, scrolls);
    // The scroll range must cover the content to the pixel. With a content of 700 in a view of
    // 500, for example, the maximum has to be 200: less would leave the end out of reach, more
    // would scroll into blank space.
    QCOMPARE(area->viewport()->height() + bar->maximum(), area->widget()->height());
    for (QGroupBox *box : boxes) {
        // The range checked above is the vertical one, so a box wider than the view would be cut
        // at its right edge.
        QVERIFY(place(box).right() <= place(area->viewport()).right());
    }
    QWidget *bottom = window->GetBottomBar();
    QVERIFY(place(area).bottom() < place(bottom).top());
    QVERIFY(window->rect().contains(place(bottom)));
    QVERIFY(window->rect().contains(place(window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE))));
}

// Choosing "Enable/Disable PTZ control" on R while L holds it: L takes R's previous action.
void tst_JoystickSettingsSim::ptzHandOver()
{
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    // Row 4 is L and row 5 is R. With the defaults L holds the PTZ action, the first pair of the
    // options text.
    BorvJoystickConfig *left = window->GetRow(4);
    BorvJoystickConfig *right = window->GetRow(5);
    QCOMPARE(window->GetPtzRow(), 4);
    // The holder's action box is locked, so the action can't be dropped from it, only claimed by
    // another row.
    QVERIFY(!left->GetOptionBox()->isEnabled());
    right->SetOption({JOYSTICK_OPT_TO_PRESET, 6});  // the third numbered preset
    // The change goes through the box, as a user's choice would, because this is what starts the
    // hand-over. The value 6 set before is list position 5, hence "Preset3" on L afterwards: both
    // numbers of the pair move, not just the action.
    right->GetOptionBox()->setCurrentIndex(JOYSTICK_OPT_SELECT_CHANNEL);
    QCOMPARE(left->GetOption(), JoystickButtonItem(JOYSTICK_OPT_TO_PRESET, 6));
    QCOMPARE(left->GetSubOptionBox()->currentText(), QStringLiteral("Preset3"));
    QVERIFY(left->GetOptionBox()->isEnabled());
    QCOMPARE(right->GetOption(), JoystickButtonItem(JOYSTICK_OPT_SELECT_CHANNEL, 0));
    QVERIFY(!right->GetOptionBox()->isEnabled());
    QCOMPARE(window->GetPtzRow(), 5);
    // And back: button 1 takes it, R gets button 1's previous action.
    window->GetRow(0)->GetOptionBox()->setCurrentIndex(JOYSTICK_OPT_SELECT_CHANNEL);
    // Button 1 still had its default, the third pair of kAxisDefault, and this is what R now
    // shows.
    QCOMPARE(right->GetOption(), JoystickButtonItem(JOYSTICK_OPT_SINGLE_MULTI_LAYOUT_SWITCH, 0));
    QCOMPARE(window->GetPtzRow(), 0);
    int holders = 0;
    for (BorvJoystickConfig *row : window->GetRows()) {
        holders += row->GetOption().first == JOYSTICK_OPT_SELECT_CHANNEL ? 1 : 0;
    }
    // The rule behind the hand-over: after any number of moves exactly one row holds the PTZ
    // action.
    QCOMPARE(holders, 1);
}

void tst_JoystickSettingsSim::optionsString_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("options");
    QTest::newRow("AXIS defaults") << kAxis << QString() << QString::fromLatin1(kAxisDefault);
    // The text is written from what the boxes show and not copied from the stored one. Most pairs
    // come back unchanged, but value 3 of action 16 matches no entry here and is written as 0.
    QTest::newRow("AXIS stored, in button order")
        << kAxis << R"([["4","0"],["1","0"],["11","4"],["13","1"],["16","3"],["2","0"]])"
        << R"([["4","0"],["1","0"],["11","4"],["13","1"],["16","0"],["2","0"]])";
    // The text has one pair for each button whatever was stored: two stored pairs fill L and R,
    // and the four numbered buttons get 0 and 0.
    QTest::newRow("a short stored map: the rest no action")
        << kAxis << R"([["1","0"],["11","1"]])"
        << R"([["1","0"],["11","1"],["0","0"],["0","0"],["0","0"],["0","0"]])";
    // The unknown action 99 loses its place to "no action" but keeps its position, so the pairs
    // after it still belong to their own buttons.
    QTest::newRow("an unknown action reads as no action")
        << kAxis << R"([["1","0"],["99","0"],["2","0"],["3","0"],["4","0"],["5","0"]])"
        << R"([["1","0"],["0","0"],["2","0"],["3","0"],["4","0"],["5","0"]])";
    QTest::newRow("start and stop out of range select nothing, reading 0")
        << kAxis << R"([["1","0"],["13","7"],["2","0"],["3","0"],["4","0"],["5","0"]])"
        << R"([["1","0"],["13","0"],["2","0"],["3","0"],["4","0"],["5","0"]])";
    // Twelve pairs, again L and R first. The fifth is button 3 with 11 and 1, "Next preset", and
    // the sixth is button 4 with 12 and 1, "Patrol1".
    QTest::newRow("CH Products defaults")
        << kCh << QString()
        << R"([["1","0"],["2","0"],["10","0"],["9","0"],["11","1"],["12","1"],["3","0"],["8","0"],["6","0"],["7","0"],["4","0"],["5","0"]])";
}

void tst_JoystickSettingsSim::optionsString()
{
    QFETCH(QString, product);
    QFETCH(QString, stored);
    QFETCH(QString, options);
    // An empty text stands for a model with nothing stored, so the controller is left untouched
    // and the window has to come up with the defaults.
    if (!stored.isEmpty()) {
        Store(GetJoystickTitleByProductName(product), stored, 0);
    }
    JoystickSettingWidget *window = Open(product);
    QVERIFY(window);
    QCOMPARE(window->GetOptionsParam(), options);
    // The controller reads the text back to the rows' pairs.
    QList<JoystickButtonItem> back;
    // Writing and parsing must agree on the order: the parsed list follows the screen, so entry j
    // is compared with the row at order[j] and not with row j.
    JoystickController::ParseSettingItem(options, back);
    const QList<int> order = GetSettingOrder(product);
    QCOMPARE(back.size(), order.size());
    for (int j = 0; j < order.size(); ++j) {
        QCOMPARE(back.at(j), window->GetRow(order.at(j))->GetOption());
    }
}

void tst_JoystickSettingsSim::unknownProduct()
{
    // A product without a button table still gets a window: it has no rows, takes the AT8311
    // panel, and its options text is an empty list, not an empty text.
    JoystickSettingWidget *window = Open(QStringLiteral("Gamepad 9000"));
    QVERIFY(window);
    QVERIFY(window->GetRows().isEmpty());
    QVERIFY(qobject_cast<JoystickAT8311Panel *>(window->GetTestPanel()));
    QCOMPARE(window->GetOptionsParam(), QStringLiteral("[]"));
}

void tst_JoystickSettingsSim::dirtyRules_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("changeRow");
    QTest::addColumn<bool>("changeSpeed");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("as stored") << QString::fromLatin1(kAxisDefault) << 0 << -1 << false << false;
    QTest::newRow("as stored, amplitude") << QString::fromLatin1(kAxisDefault) << 1 << -1 << false << false;
    QTest::newRow("speed changed") << QString::fromLatin1(kAxisDefault) << 0 << -1 << true << true;
    QTest::newRow("a row changed") << QString::fromLatin1(kAxisDefault) << 0 << 2 << false << true;
    // The window shows six pairs, four of them filled up with "no action", against two stored
    // ones. It counts as changed before the user has touched anything, so the full map can be
    // saved.
    QTest::newRow("a shorter stored map") << R"([["1","0"],["2","0"]])" << 0 << -1 << false << true;
    // The same holds for defaults shown in place of a missing map: they are on screen but not
    // stored yet, so the window is dirty from the start.
    QTest::newRow("no stored map: the defaults, changed") << QString() << 0 << -1 << false << true;
}

void tst_JoystickSettingsSim::dirtyRules()
{
    QFETCH(QString, stored);
    QFETCH(int, speed);
    QFETCH(int, changeRow);
    QFETCH(bool, changeSpeed);
    QFETCH(bool, dirty);
    Store(kAxisTitle, stored, speed);
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    QCOMPARE(window->GetSpeedCtrl(), speed);
    if (stored.isEmpty()) {
        QCOMPARE(window->GetOptionsParam(), QString::fromLatin1(kAxisDefault));
    }
    if (changeRow >= 0) {
        // Row 2 is button 3, whose stored action is 5. Snapshot is 4, so this really is a change.
        window->GetRow(changeRow)->GetOptionBox()->setCurrentIndex(JOYSTICK_OPT_SNAPSHOT);
    }
    if (changeSpeed) {
        (speed == 1 ? window->GetFixedRadio() : window->GetAmplitudeRadio())->setChecked(true);
    }
    QCOMPARE(window->IsDirty(), dirty);
}

void tst_JoystickSettingsSim::saveResultByModel_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<QString>("status");
    // The result is matched by title. A match lifts the mask whether the save worked or not, and a
    // failure also takes the loading text away; the empty status means that none is visible. A
    // result for another title leaves the window waiting for its own.
    QTest::newRow("its model, saved") << kAxisTitle << true << false << "Setting applied.";
    QTest::newRow("its model, failed") << kAxisTitle << false << false << "";
    QTest::newRow("another model") << kChTitle << true << true << "Saving...";
    QTest::newRow("a product name is no title") << kAxis << true << true << "Saving...";
}

void tst_JoystickSettingsSim::saveResultByModel()
{
    QFETCH(QString, title);
    QFETCH(bool, success);
    QFETCH(bool, masked);
    QFETCH(QString, status);
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    // Puts the window into the state it has during a save, without sending one. The signal is then
    // emitted by hand and reaches the window within the same thread, so the checks can follow
    // without a wait.
    window->SlotMask(true);
    window->GetBottomBar()->SlotShowLoading(QStringLiteral("Saving..."));
    emit JoystickController::GetInstance()->SigSaveSettingFinished(success, title);
    QCOMPARE(window->IsMasking(), masked);
    QCOMPARE(StatusText(window->GetBottomBar()), status);
}

void tst_JoystickSettingsSim::resetAndLateLoad()
{
    // Not loaded yet: the window shows the defaults, masked until the load reports.
    JoystickSettingWidget *window = Open(kAxis);
    // The window is usable as an object before the settings arrive, but the mask keeps the user
    // from editing rows that the late load will overwrite.
    QVERIFY(window);
    QVERIFY(window->IsMasking());
    QCOMPARE(StatusText(window->GetBottomBar()), QStringLiteral("Loading..."));
    QCOMPARE(window->GetOptionsParam(), QString::fromLatin1(kAxisDefault));
    const char *stored = R"([["4","0"],["1","0"],["12","3"],["13","1"],["0","0"],["2","0"]])";
    Store(kAxisTitle, QString::fromLatin1(stored), 1);
    QVERIFY(JoystickController::GetInstance()->IsSettingLoaded());
    QTRY_VERIFY(!window->IsMasking());
    QCOMPARE(window->GetOptionsParam(), QString::fromLatin1(stored));
    QCOMPARE(window->GetSpeedCtrl(), 1);
    // The second stored pair holds action 1, and second on screen is R, so the PTZ row moves from
    // 4 to 5 with the load. Reset brings it back to 4 below.
    QCOMPARE(window->GetPtzRow(), 5);
    QVERIFY(!window->IsDirty());
    // Reset: the model's defaults on screen, nothing stored.
    window->GetResetButton()->click();
    QCOMPARE(window->GetOptionsParam(), QString::fromLatin1(kAxisDefault));
    QCOMPARE(window->GetSpeedCtrl(), 0);
    QCOMPARE(window->GetPtzRow(), 4);
    // Reset changes the window alone. The controller keeps the loaded setting, and the difference
    // between the two is what makes the window dirty, so the user still has to save.
    QVERIFY(window->IsDirty());
    QCOMPARE(JoystickSetting::OptionsText(JoystickController::GetInstance()->GetSettingItems(kAxis).buttonMap),
             QString::fromLatin1(stored));
}

void tst_JoystickSettingsSim::modeNote()
{
    JoystickSettingWidget *window = Open(kCh);
    QVERIFY(window);
    // No device of that name: joystick mode, so the note tells how to reach mouse mode.
    QCOMPARE(window->GetNoteLabel()->GetCompleteText(),
             QStringLiteral("*Push the L+R buttons to switch to mouse mode."));
    // The argument is true for joystick mode, but the note names the mode that the buttons would
    // switch to, which is the other one.
    window->SlotModeChanged(false);
    QCOMPARE(window->GetNoteLabel()->GetCompleteText(),
             QStringLiteral("*Push the L+R buttons to switch to joystick mode."));
    window->SlotModeChanged(true);
    QCOMPARE(window->GetNoteLabel()->GetCompleteText(),
             QStringLiteral("*Push the L+R buttons to switch to mouse mode."));
}

void tst_JoystickSettingsSim::highlight_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("idx");
    QTest::addColumn<QList<int>>("lit");
    // The index says which button the report is about, and -1 means every row the list covers.
    // With 2 and 3 both held and index 3, only row 3 lights up, as row 2 has its own report.
    QTest::newRow("one pressed") << kAxis << States(6, {2}) << 2 << QList<int>{2};
    QTest::newRow("a report names the changed button only") << kAxis << States(6, {2, 3}) << 3 << QList<int>{3};
    QTest::newRow("every row by -1") << kAxis << States(6, {0, 5}) << -1 << QList<int>{0, 5};
    // Reports from all plugged joysticks reach the window, so it has to compare the product name
    // before touching a row.
    QTest::newRow("another model's joystick") << kCh << States(12, {2}) << 2 << QList<int>{};
    // Button 7 is held but the AXIS window has rows 0 to 5, so the report must be dropped without
    // an access past the last row.
    QTest::newRow("an index without a row") << kAxis << States(8, {7}) << 7 << QList<int>{};
    QTest::newRow("a short list leaves the rest") << kAxis << QList<int>{1, 1} << -1 << QList<int>{0, 1};
}

void tst_JoystickSettingsSim::highlight()
{
    QFETCH(QString, product);
    QFETCH(QList<int>, states);
    QFETCH(int, idx);
    QFETCH(QList<int>, lit);
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    window->SlotToggleConfig(states, product, idx);
    for (BorvJoystickConfig *row : window->GetRows()) {
        QCOMPARE(row->IsHighlighted(), lit.contains(row->GetButtonIndex()));
        // The row's state and the look of its name label are separate, so both are checked; one
        // could change without the other.
        QCOMPARE(row->GetNameLabel()->GetHighlight(), row->IsHighlighted());
    }
    // Released: the row goes dark again; a short list did not touch the rows beyond it.
    window->SlotToggleConfig(States(6, {}), kAxis, -1);
    for (BorvJoystickConfig *row : window->GetRows()) {
        QVERIFY(!row->IsHighlighted());
    }
}

void tst_JoystickSettingsSim::closeOnUnplug_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("closes");
    // Only the unplugging of the window's own model counts. Without changes it closes at once;
    // with changes it asks first and stays until the answer.
    QTest::newRow("its model out, clean") << kAxis << false << false << false << true;
    QTest::newRow("its model out, changed") << kAxis << false << true << true << false;
    QTest::newRow("its model plugged") << kAxis << true << true << false << false;
    QTest::newRow("another model out") << kCh << false << false << false << false;
}

void tst_JoystickSettingsSim::closeOnUnplug()
{
    QFETCH(QString, product);
    QFETCH(bool, plugged);
    QFETCH(bool, dirty);
    QFETCH(bool, asks);
    QFETCH(bool, closes);
    // Storing exactly the defaults makes the fresh window clean. Without a stored setting it would
    // be dirty already, and the "clean" rows could not be tested.
    Store(kAxisTitle, QString::fromLatin1(kAxisDefault), 0);
    QPointer<JoystickSettingWidget> window = Open(kAxis);
    QVERIFY(window);
    if (dirty) {
        window->GetAmplitudeRadio()->setChecked(true);
    }
    window->SlotCloseUnplugged(plugged, product);
    // Closing only requests the deletion. Sending the event makes a closed window's QPointer null
    // at once, so an open and a closed window can be told apart right here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString question = QStringLiteral("Changes are not saved. Are you sure you want to leave?");
    BorvMsgWidget *box = MessageBox(question);
    QCOMPARE(box != nullptr, asks);
    QCOMPARE(window.isNull(), closes);
    if (box) {
        // Yes closes the window although it has changes, without a second question.
        emit box->SigYesClicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(window.isNull());
    }
}

// ---- panels and bars ----

void tst_JoystickSettingsSim::stickAndArrows_data()
{
    QTest::addColumn<bool>("ch");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("axes");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    // The stick's centre at rest, in panel coordinates. The expected positions follow from the
    // reading divided by 50 and cut toward zero: 511 gives 10, so (224, 122); 100 gives 2, so x is
    // 216; 49 and -49 give 0. Positive y points down.
    const QPoint rest(214, 112);
    for (bool ch : {false, true}) {
        const QString model = ch ? kCh : kAxis;
        const char *name = ch ? "CH" : "AXIS";
        QTest::addRow("%s at rest", name) << ch << model << QList<int>{0, 0, 0} << rest << false << false;
        QTest::addRow("%s full right and down", name) << ch << model << QList<int>{511, 511, 0} << QPoint(224, 122)
                                                      << false << false;
        QTest::addRow("%s full left and up", name) << ch << model << QList<int>{-511, -511, 0} << QPoint(204, 102)
                                                   << false << false;
        QTest::addRow("%s small steps truncate to zero", name)
            << ch << model << QList<int>{49, -49, 0} << rest << false << false;
        // The arrows go by the sign of the third reading alone, so -1 is enough to show the left
        // one. The stick itself doesn't move with the twist.
        QTest::addRow("%s twisted left", name) << ch << model << QList<int>{0, 0, -1} << rest << true << false;
        QTest::addRow("%s twisted right", name) << ch << model << QList<int>{0, 0, 300} << rest << false << true;
        QTest::addRow("%s another model", name) << ch << (ch ? kAxis : kCh) << QList<int>{511, 511, 511} << rest
                                                << false << false;
        // The list may be shorter than three axes. Readings that are missing leave their part as
        // it was and don't count as 0.
        QTest::addRow("%s x alone moves x only", name) << ch << model << QList<int>{100} << QPoint(216, 112) << false
                                                       << false;
    }
}

void tst_JoystickSettingsSim::stickAndArrows()
{
    QFETCH(bool, ch);
    QFETCH(QString, product);
    QFETCH(QList<int>, axes);
    QFETCH(QPoint, centre);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QWidget parent;
    // The two panel types have no common pointer type of their own, so one branch is cast to the
    // base class and the other converts to it.
    JoystickBasePanel *panel = ch ? static_cast<JoystickBasePanel *>(new JoystickCHProductsIPDPanel(&parent))
                                  : new JoystickAT8311Panel(&parent);
    parent.show();
    QCOMPARE(panel->size(), QSize(428, 328));
    panel->SlotUpdateAxisBar(axes, product);
    QLabel *stick = panel->GetStick();
    QCOMPARE(stick->size(), QSize(82, 82));
    // The position is the label's top left corner, so half of its size of 82 is added. At rest the
    // corner is at (173, 71), and 41 more gives (214, 112).
    QCOMPARE(QPoint(stick->x() + stick->width() / 2, stick->y() + stick->height() / 2), centre);
    QCOMPARE(panel->GetLeftArrow()->isVisible(), left);
    QCOMPARE(panel->GetRightArrow()->isVisible(), right);
}

void tst_JoystickSettingsSim::markers_data()
{
    QTest::addColumn<bool>("ch");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("idx");
    QTest::addColumn<QList<int>>("pressed");
    // As with the rows, the index picks the marker to update and -1 stands for all of them.
    // Markers are numbered by button index, so L is 4 on the AXIS panel and R is 11 on the CH one.
    QTest::newRow("AXIS J_1") << false << kAxis << States(6, {0}) << 0 << QList<int>{0};
    QTest::newRow("AXIS L") << false << kAxis << States(6, {4}) << 4 << QList<int>{4};
    QTest::newRow("AXIS every marker by -1") << false << kAxis << States(6, {1, 3, 5}) << -1 << QList<int>{1, 3, 5};
    // Button 0 is held as well, but the report is about button 6, which has no marker on this
    // panel. Nothing may light up, not even marker 0.
    QTest::newRow("AXIS index 6 ignored") << false << kAxis << States(8, {0, 6}) << 6 << QList<int>{};
    QTest::newRow("AXIS another model") << false << kCh << States(12, {0}) << 0 << QList<int>{};
    QTest::newRow("CH 10") << true << kCh << States(12, {9}) << 9 << QList<int>{9};
    QTest::newRow("CH R") << true << kCh << States(12, {11}) << 11 << QList<int>{11};
    QTest::newRow("CH a short list") << true << kCh << QList<int>{0, 1} << -1 << QList<int>{1};
}

void tst_JoystickSettingsSim::markers()
{
    QFETCH(bool, ch);
    QFETCH(QString, product);
    QFETCH(QList<int>, states);
    QFETCH(int, idx);
    QFETCH(QList<int>, pressed);
    QWidget parent;
    JoystickBasePanel *panel = ch ? static_cast<JoystickBasePanel *>(new JoystickCHProductsIPDPanel(&parent))
                                  : new JoystickAT8311Panel(&parent);
    // A marker lit before stays as the list leaves it: only "CH a short list" covers 0 and 1.
    panel->SlotUpdateButton(States(12, {}), panel->GetProductName(), -1);
    panel->SlotUpdateButton(states, product, idx);
    const int markers = ch ? 12 : 6;
    // One past the last index gives null and no marker, which also fixes the count at 6 or 12.
    QVERIFY(!panel->GetMarker(markers));
    for (int i = 0; i < markers; ++i) {
        QLabel *marker = panel->GetMarker(i);
        QVERIFY(marker);
        QCOMPARE(panel->IsMarkerPressed(i), pressed.contains(i));
        // The picture's path is built from the marker's object name and its state. Checking it in
        // the style sheet catches a marker whose flag changes while its picture stays.
        const QString image = JoystickBasePanel::MarkerImagePath(marker->objectName(), pressed.contains(i));
        QVERIFY2(marker->styleSheet().contains(image), qPrintable(marker->styleSheet()));
    }
}

void tst_JoystickSettingsSim::levelBars_data()
{
    // The left width is that of a grey bar which shrinks from 199 and uncovers the fill beneath
    // it; the right width is that of a fill which grows from 0. A width of 0 stands for a hidden
    // widget.
    QTest::addColumn<int>("reading");
    QTest::addColumn<int>("leftBar");
    QTest::addColumn<int>("rightFill");
    QTest::addColumn<bool>("moved");
    QTest::newRow("0") << 0 << 199 << 0 << false;
    // The reading is first turned into a whole percentage of 511 and cut: 5 gives 500 / 511, so 0,
    // and 6 gives 600 / 511, so 1. At 0 % the label keeps its resting colour, so tiny movements
    // don't light it.
    QTest::newRow("5 is 0 %") << 5 << 199 << 0 << false;
    QTest::newRow("6 is 1 %") << 6 << 199 << 1 << true;
    // The left side keeps 99 % of 199, which is 197.01 and so 197. The right side at 1 % shows
    // 1.99, cut to 1. The two sides therefore differ by a pixel for the same deflection.
    QTest::newRow("-6 is -1 %") << -6 << 197 << 0 << true;
    QTest::newRow("-511 is -100 %") << -511 << 0 << 0 << true;
    QTest::newRow("511 is 100 %") << 511 << 199 << 199 << true;
    QTest::newRow("beyond 511 clipped") << 4000 << 199 << 199 << true;
    QTest::newRow("beyond -511 clipped") << -4000 << 0 << 0 << true;
    // The largest int times 100 doesn't fit in an int, so the reading has to be clipped to 511
    // before the percentage is worked out.
    QTest::newRow("no overflow") << 2147483647 << 199 << 199 << true;
}

void tst_JoystickSettingsSim::levelBars()
{
    QFETCH(int, reading);
    QFETCH(int, leftBar);
    QFETCH(int, rightFill);
    QFETCH(bool, moved);
    QWidget parent;
    auto *bars = new JoystickLevelBar(&parent, kCh);
    parent.show();
    const QObjectList stack = bars->children();  // later children paint over earlier ones
    for (int axis = 0; axis < 3; ++axis) {
        // The stacking carries the effect: on the left the grey bar lies over the fill, on the
        // right the fill lies over the bar. With the order swapped, the left fill would show at
        // full width even at rest.
        QVERIFY(stack.indexOf(bars->GetLeftBar(axis)) > stack.indexOf(bars->GetLeftFill(axis)));
        QVERIFY(stack.indexOf(bars->GetRightFill(axis)) > stack.indexOf(bars->GetRightBar(axis)));
        QCOMPARE(bars->GetLeftBar(axis)->width(), 199);
        QVERIFY(bars->GetRightFill(axis)->isHidden());
        QCOMPARE(LabelColour(bars->GetLabel(axis)), QStringLiteral("#7F8993"));
    }
    bars->SlotUpdateAxisBar({0, reading, 0}, kAxis);  // another model: nothing moves
    QCOMPARE(bars->GetLeftBar(1)->width(), 199);
    bars->SlotUpdateAxisBar({0, reading, 0}, kCh);
    // The bar is hidden at full deflection and its width is not compared then; what its width is
    // while hidden doesn't matter.
    QCOMPARE(bars->GetLeftBar(1)->isVisible(), leftBar > 0);
    if (leftBar > 0) {
        QCOMPARE(bars->GetLeftBar(1)->width(), leftBar);
    }
    QCOMPARE(bars->GetRightFill(1)->isVisible(), rightFill > 0);
    if (rightFill > 0) {
        QCOMPARE(bars->GetRightFill(1)->width(), rightFill);
    }
    QCOMPARE(LabelColour(bars->GetLabel(1)), moved ? QStringLiteral("#00CCFF") : QStringLiteral("#7F8993"));
    // X and Z stayed at rest.
    QCOMPARE(bars->GetLeftBar(0)->width(), 199);
    QVERIFY(bars->GetRightFill(2)->isHidden());
    // A short list moves only what it covers.
    bars->SlotUpdateAxisBar({-511}, kCh);
    QVERIFY(bars->GetLeftBar(0)->isHidden());
    QCOMPARE(LabelColour(bars->GetLabel(1)), moved ? QStringLiteral("#00CCFF") : QStringLiteral("#7F8993"));
}

// ---- replies ----

void tst_JoystickSettingsSim::importReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("speed");
    // The text of an exported map starts with the model's title and a colon, and reading cuts both
    // off. The next row shows that the title isn't compared with anything: "x:" is cut just the
    // same.
    QTest::newRow("a map with its title") << R"({"data":{"optList":"AXIS - T8311:[[\"4\",\"0\"],[\"5\",\"0\"]]","speedControl":1}})"
                                          << true << R"([["4","0"],["5","0"]])" << 1;
    // Of the four pairs, the one with a negative action and the one with a single member are
    // dropped, and the good ones move up: 4 stays first and 7 becomes second.
    QTest::newRow("malformed pairs are dropped")
        << R"({"data":{"optList":"x:[[\"4\",\"0\"],[\"-1\",\"0\"],[\"6\"],[\"7\",\"1\"]]"}})" << true
        << R"([["4","0"],["7","1"]])" << 0;
    // Without a readable map the whole reply is refused, and the speed stays at 0 although the
    // reply says 1. The caller's setting is not half filled.
    QTest::newRow("an empty map") << R"({"data":{"optList":"","speedControl":1}})" << false << "[]" << 0;
    QTest::newRow("a map that is no text") << R"({"data":{"optList":[1,2],"speedControl":1}})" << false << "[]" << 0;
    // A speed given as text isn't converted: it counts as missing and becomes 0, while the map is
    // still accepted.
    QTest::newRow("speed of another type")
        << R"({"data":{"optList":"[[\"4\",\"0\"]]","speedControl":"1"}})" << true << R"([["4","0"]])" << 0;
    QTest::newRow("no data") << R"({"optList":"[[\"4\",\"0\"]]"})" << false << "[]" << 0;
    QTest::newRow("data no object") << R"({"data":"[[\"4\",\"0\"]]"})" << false << "[]" << 0;
}

void tst_JoystickSettingsSim::importReplies()
{
    QFETCH(QString, reply);
    QFETCH(bool, read);
    QFETCH(QString, options);
    QFETCH(int, speed);
    JoystickSetting setting;
    QCOMPARE(JoystickConfigReplies::ReadImport(Parse(reply), setting), read);
    QCOMPARE(JoystickSetting::OptionsText(setting.buttonMap), options);
    QCOMPARE(setting.speedControl, speed);
}

void tst_JoystickSettingsSim::listReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("shares");
    QTest::addColumn<QStringList>("shareNames");
    QTest::addColumn<bool>("files");
    QTest::addColumn<QStringList>("fileValues");
    // Entries that aren't objects, such as the bare 5, are skipped. A free size that is missing or
    // is text reads as 0, but the folder itself stays in the list.
    QTest::newRow("folders, free size missing or of another type")
        << R"({"sharelist":[{"display":"public","value":"public"},{"display":"nvr","value":"nvr","freesize":"9"},5]})"
        << true << QStringList{"public", "nvr"} << false << QStringList();
    // A file is requested by its value, so entries where that is missing or isn't text are left
    // out: of three entries one remains.
    QTest::newRow("files: one without a name to ask for, one with a number")
        << R"({"archivelist":[{"display":"lobby","value":"lobby.joystick"},{"display":"x"},{"display":"y","value":7}]})"
        << false << QStringList() << true << QStringList{"lobby.joystick"};
    QTest::newRow("lists of another type") << R"({"sharelist":{"a":1},"archivelist":"lobby"})" << false << QStringList()
                                           << false << QStringList();
    QTest::newRow("no object") << "[1,2]" << false << QStringList() << false << QStringList();
}

void tst_JoystickSettingsSim::listReplies()
{
    QFETCH(QString, reply);
    QFETCH(bool, shares);
    QFETCH(QStringList, shareNames);
    QFETCH(bool, files);
    QFETCH(QStringList, fileValues);
    QList<QVariantMap> read;
    QCOMPARE(JoystickConfigReplies::ReadShares(Parse(reply), read), shares);
    QStringList names;
    for (const QVariantMap &share : read) {
        names << share.value(QStringLiteral("display")).toString();
        QCOMPARE(share.value(QStringLiteral("freesize")).toInt(), 0);
    }
    QCOMPARE(names, shareNames);
    // The same list is passed again on purpose. In the first row it still holds two folders and
    // the reply has no files, so the values come out empty only if the list is emptied even when
    // reading fails.
    QCOMPARE(JoystickConfigReplies::ReadFiles(Parse(reply), read), files);
    QStringList values;
    for (const QVariantMap &file : read) {
        values << file.value(QStringLiteral("value")).toString();
    }
    QCOMPARE(values, fileValues);
}

// ---- against the simulator ----

void tst_JoystickSettingsSim::saveToServer()
{
    QVERIFY(SignIn());
    // The stored text equals what the window will show, so the first click on Save meets an
    // unchanged window.
    Store(kAxisTitle, QString::fromLatin1(kAxisDefault), 0);
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    // Unchanged: a warning, nothing sent.
    window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(StatusText(window->GetBottomBar()), QStringLiteral("No settings were changed."));
    QVERIFY(!window->IsMasking());
    // Row 0 is button 1, third on screen, so this change must turn up as the third pair, 13 and 1,
    // in the text sent to the server.
    window->GetRow(0)->SetOption({JOYSTICK_OPT_AUTO_PAN, 1});
    window->GetAmplitudeRadio()->setChecked(true);
    window->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->click();
    QVERIFY(window->IsMasking());
    QCOMPARE(StatusText(window->GetBottomBar()), QStringLiteral("Saving..."));
    QVERIFY(Idle(window));
    QCOMPARE(StatusText(window->GetBottomBar()), QStringLiteral("Setting applied."));
    // Asks the simulator what it has stored, not what the window believes it sent. A single save
    // also proves that the first click, with nothing changed, sent no request.
    const Json::Value saves = m_sim.Control("GET", QStringLiteral("/__sim/joystick"))["data"]["saves"];
    QCOMPARE(int(saves.size()), 1);
    QCOMPARE(QString::fromStdString(saves[0]["model"].asString()), kAxisTitle);
    QCOMPARE(QString::fromStdString(saves[0]["options"].asString()),
             QStringLiteral(R"([["1","0"],["2","0"],["13","1"],["8","0"],["5","0"],["6","0"]])"));
    QCOMPARE(saves[0]["speedControl"].asInt(), 1);
}

void tst_JoystickSettingsSim::exportNameValidation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");
    // The expected reasons come from the string table, so the test follows the wording of the
    // product. An empty reason marks the one row whose name is accepted.
    const QString format = StrTable::LoadStr(StrTable::vtry_common_invalid_format);
    const QString required = StrTable::LoadStr(StrTable::extlang_fieldblank);
    QTest::newRow("cam1") << "cam1" << true << QString();
    QTest::newRow("a dot") << "cam.1" << true << format;
    QTest::newRow("a slash") << "cam/1" << true << format;
    QTest::newRow("a leading blank") << " cam1" << true << format;
    QTest::newRow("empty") << "" << true << required;
    QTest::newRow("no folder") << "cam1" << false << required;
}

void tst_JoystickSettingsSim::exportNameValidation()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(QString, reason);
    const bool valid = reason.isEmpty();
    QVERIFY(SignIn());
    JoystickSettingWidget *window = Open(kCh);
    QVERIFY(window);
    window->GetExportButton()->click();
    auto *exporter = FindWidget<JoystickExportWidget>();
    QVERIFY(exporter);
    QVERIFY(Idle(exporter));
    QCOMPARE(exporter->GetFolderBox()->currentText(), QStringLiteral("public"));
    exporter->GetNameEdit()->setText(name);
    if (!folder) {
        // An index of -1 removes the folder that was preselected, the case of a user without a
        // fitting folder.
        exporter->GetFolderBox()->setCurrentIndex(-1);
    }
    // The count is taken before the click so that a refusal is seen as "no more calls than
    // before", whatever the log held.
    const int before = int(Calls("BORV.Vantory.JoystickSetting", "Export").size());
    exporter->GetButton(BOTTOM_BTN_FINISH)->click();
    if (!valid) {
        // The bottom bar carries the general message, and the reason for the refusal stands at the
        // field. The field's own name must be shown too, so the user knows which one is meant.
        QCOMPARE(StatusText(exporter->GetBottomBar()),
                 QStringLiteral("Some of your settings are invalid. Please enter them again."));
        // The refused field has its rule beside it (the name is checked first).
        QWidget *field = folder ? static_cast<QWidget *>(exporter->GetNameEdit()) : exporter->GetFolderBox();
        QCOMPARE(ShownReasonField(exporter), field);
        QCOMPARE(ShownReason(exporter), reason);
        QVERIFY(!BorvInvalidField::NameOf(field).isEmpty());
        QVERIFY2(RefusalNamed(exporter, BorvInvalidField::NameOf(field)), qPrintable(RefusalShown(exporter)));
        QVERIFY(!exporter->IsMasking());
        QCOMPARE(int(Calls("BORV.Vantory.JoystickSetting", "Export").size()), before);
        exporter->close();
        return;
    }
    QVERIFY(Idle(exporter));
    const Json::Value calls = Calls("BORV.Vantory.JoystickSetting", "Export");
    QCOMPARE(int(calls.size()), before + 1);
    const Json::Value &params = calls[calls.size() - 1]["params"];
    // The extension is added to the name the user typed, which explains why a dot in the name can
    // be refused.
    QCOMPARE(QString::fromStdString(params["name"].asString()), QStringLiteral("cam1.joystick"));
    QCOMPARE(QString::fromStdString(params["share"].asString()), QStringLiteral("public"));
    // The map is sent with the model's title and a colon in front, the form that the import reader
    // cuts apart again.
    QCOMPARE(QString::fromStdString(params["optList"].asString()), kChTitle + QLatin1Char(':') + window->GetOptionsParam());
    QCOMPARE(params["speedControl"].asInt(), 0);
    // The first request asks the server to check for an existing file of that name. Only after the
    // user agrees to overwrite is it sent without the check, as exportConflict shows.
    QCOMPARE(params["conflictChk"].asBool(), true);
    QPointer<JoystickExportWidget> guard(exporter);
    BorvMsgWidget *done = MessageBox(QStringLiteral("Joystick configuration is exported."));
    QVERIFY(done);
    // The export window stays open behind the message and closes once OK is clicked.
    emit done->SigOkClicked();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(guard.isNull());
}

void tst_JoystickSettingsSim::exportConflict_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("yes overwrites") << true;
    QTest::newRow("no leaves it") << false;
}

void tst_JoystickSettingsSim::exportConflict()
{
    QFETCH(bool, overwrite);
    QVERIFY(SignIn());
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    QPointer<JoystickExportWidget> exporter = new JoystickExportWidget(window);
    exporter->ShowAsModalWindow(window);
    QVERIFY(Idle(exporter));
    // The simulator already holds a file of this name in "public", with a map that differs from
    // the window's, so an overwrite can be told from an untouched file.
    exporter->GetNameEdit()->setText(QStringLiteral("lobby"));
    exporter->SlotExportCheckConflict();
    QVERIFY(Idle(exporter));
    const QString question = QStringLiteral("The configuration name is already in use. Do you want to overwrite it? ");
    BorvMsgWidget *box = MessageBox(question);
    QVERIFY(box);
    QCOMPARE(int(Calls("BORV.Vantory.JoystickSetting", "Export").size()), 1);
    if (!overwrite) {
        emit box->SigNoClicked();
        // No closes the question but not the export window, so the user can choose another name.
        // No second request may go out.
        QVERIFY(exporter);
        QCOMPARE(int(Calls("BORV.Vantory.JoystickSetting", "Export").size()), 1);
        const Json::Value files = m_sim.Control("GET", QStringLiteral("/__sim/joystick"))["data"]["files"]["public"];
        QCOMPARE(QString::fromStdString(files[0]["optList"].asString()),
                 QStringLiteral(R"(AXIS - T8311:[["4","0"],["5","0"]])"));
        return;
    }
    emit box->SigYesClicked();
    QVERIFY(Idle(exporter));
    const Json::Value calls = Calls("BORV.Vantory.JoystickSetting", "Export");
    QCOMPARE(int(calls.size()), 2);
    // The second request is the same export with the check switched off; with it on, the server
    // would report the conflict again.
    QCOMPARE(calls[1]["params"]["conflictChk"].asBool(), false);
    const Json::Value files = m_sim.Control("GET", QStringLiteral("/__sim/joystick"))["data"]["files"]["public"];
    // The stored map is now the window's own, with the title in front, in place of the two pairs
    // the file had before.
    QCOMPARE(QString::fromStdString(files[0]["optList"].asString()), kAxisTitle + QLatin1Char(':') + QString::fromLatin1(kAxisDefault));
    QVERIFY(MessageBox(QStringLiteral("Joystick configuration is exported.")));
}

void tst_JoystickSettingsSim::folderChoices_data()
{
    QTest::addColumn<QString>("shares");
    QTest::addColumn<int>("exportSelected");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<int>("fileLists");
    // The preselection goes by the displayed text, not by the value: "public" is second in the
    // list, so index 1, although its value is "pub". An index of -1 means no folder is chosen and
    // the empty text is shown.
    QTest::newRow("with public") << R"([{"value":"a","display":"backup","freesize":3},{"value":"pub","display":"public"}])"
                                 << 1 << "Please select" << 1;
    // The comparison respects case, so "Public" isn't taken and the user has to choose. With no
    // folder chosen the import window asks for no file list, hence 0.
    QTest::newRow("public in another case is no public")
        << R"([{"value":"a","display":"Public","freesize":3}])" << -1 << "Please select" << 0;
    QTest::newRow("no folders") << "[]" << -1 << "No available folders" << 0;
}

void tst_JoystickSettingsSim::folderChoices()
{
    QFETCH(QString, shares);
    QFETCH(int, exportSelected);
    QFETCH(QString, emptyText);
    QFETCH(int, fileLists);
    QVERIFY(SignIn());
    Json::Value body;
    body["shares"] = Parse(shares);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camarchive"), body)["success"].asBool());
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    auto *exporter = new JoystickExportWidget(window);
    exporter->ShowAsModalWindow(window);
    QVERIFY(Idle(exporter));
    QCOMPARE(exporter->GetFolderBox()->currentIndex(), exportSelected);
    QCOMPARE(exporter->GetFolderBox()->GetEmptyText(), emptyText);
    QCOMPARE(exporter->GetFolderBox()->count(), int(Parse(shares).size()));
    const Json::Value folderCalls = Calls("BORV.Vantory.Share", "List");
    // The two windows ask for folders with different values of sharePriv, 2 for the export and 3
    // for the import below, so each list must be requested by its own window.
    QCOMPARE(folderCalls[folderCalls.size() - 1]["params"]["sharePriv"].asInt(), 2);
    exporter->close();
    auto *importer = new JoystickImportWidget(window);
    importer->ShowAsModalWindow(window);
    QVERIFY(Idle(importer));
    QCOMPARE(importer->GetFolderBox()->currentIndex(), exportSelected);
    const Json::Value importFolders = Calls("BORV.Vantory.Share", "List");
    QCOMPARE(importFolders[importFolders.size() - 1]["params"]["sharePriv"].asInt(), 3);
    // "public" lists its files at once, by its text and the model's title.
    const Json::Value lists = Calls("BORV.Vantory.JoystickSetting", "ArchiveEnum");
    QCOMPARE(int(lists.size()), fileLists);
    if (fileLists > 0) {
        // The file list is requested with the displayed name "public" although the folder's value
        // is "pub".
        QCOMPARE(QString::fromStdString(lists[0]["params"]["shareName"].asString()), QStringLiteral("public"));
        QCOMPARE(QString::fromStdString(lists[0]["params"]["modelName"].asString()), kAxisTitle);
    }
    importer->close();
}

void tst_JoystickSettingsSim::importFillsWithoutSaving_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("message");
    // Fewer pairs than buttons: the rest "Please choose an action".
    QTest::newRow("a short map") << "lobby" << R"([["4","0"],["5","0"],["0","0"],["0","0"],["0","0"],["0","0"]])" << 1
                                 << true;
    // A file with an empty map is refused as a whole, speed included. The window keeps its
    // defaults, stays clean and shows no success message.
    QTest::newRow("an empty map changes nothing") << "blank" << QString::fromLatin1(kAxisDefault) << 0 << false;
}

void tst_JoystickSettingsSim::importFillsWithoutSaving()
{
    QFETCH(QString, file);
    QFETCH(QString, options);
    QFETCH(int, speed);
    QFETCH(bool, message);
    QVERIFY(SignIn());
    Store(kAxisTitle, QString::fromLatin1(kAxisDefault), 0);
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    window->GetImportButton()->click();
    JoystickImportWidget *importer = FindWidget<JoystickImportWidget>();
    QVERIFY(importer);
    QVERIFY(Idle(importer));
    QPointer<JoystickImportWidget> guard(importer);
    BorvComboBox *files = importer->GetFileBox();
    QVERIFY(files->isEnabled());
    QCOMPARE(files->count(), 2);  // the AXIS files of "public"
    // The box lists the files without their extension, while the request below names the archive
    // with ".joystick" at the end.
    QVERIFY(files->SelectByText(file, -1) >= 0);
    importer->GetButton(BOTTOM_BTN_FINISH)->click();
    QVERIFY(Idle(importer));
    const Json::Value imports = Calls("BORV.Vantory.JoystickSetting", "Import");
    QCOMPARE(int(imports.size()), 1);
    QCOMPARE(imports[0]["version"].asInt(), 2);
    QCOMPARE(QString::fromStdString(imports[0]["params"]["archiveName"].asString()), file + QStringLiteral(".joystick"));
    QCOMPARE(QString::fromStdString(imports[0]["params"]["shareName"].asString()), QStringLiteral("public"));
    QCOMPARE(window->GetOptionsParam(), options);
    QCOMPARE(window->GetSpeedCtrl(), speed);
    // An import that was taken over makes the window dirty, since its rows now differ from the
    // stored setting; it takes effect on the server only when the user saves.
    QCOMPARE(window->IsDirty(), message);
    // Nothing reached the server's setting, nor the controller's.
    QCOMPARE(int(Calls("BORV.Vantory.JoystickSetting", "Save").size()), 0);
    QCOMPARE(JoystickSetting::OptionsText(JoystickController::GetInstance()->GetSettingItems(kAxis).buttonMap),
             QString::fromLatin1(kAxisDefault));
    BorvMsgWidget *done = MessageBox(QStringLiteral("Joystick configuration is imported."));
    QCOMPARE(done != nullptr, message);
    if (done) {
        emit done->SigOkClicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(guard.isNull());
    } else {
        // Without a success message there is no OK to close the window, so the test closes it
        // itself.
        importer->close();
    }
}

void tst_JoystickSettingsSim::importWithoutFiles()
{
    QVERIFY(SignIn());
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    auto *importer = new JoystickImportWidget(window);
    importer->ShowAsModalWindow(window);
    QVERIFY(Idle(importer));
    QVERIFY(importer->GetFileBox()->isEnabled());
    // Choosing a folder starts a new file list request at once. The import window stays masked
    // until the reply, so the box is checked after the wait.
    importer->GetFolderBox()->SelectByText(QStringLiteral("backup"), -1);
    QVERIFY(Idle(importer));
    const Json::Value lists = Calls("BORV.Vantory.JoystickSetting", "ArchiveEnum");
    QCOMPARE(QString::fromStdString(lists[lists.size() - 1]["params"]["shareName"].asString()), QStringLiteral("backup"));
    QVERIFY(!importer->GetFileBox()->isEnabled());
    QCOMPARE(importer->GetFileBox()->count(), 0);
    QVERIFY(MessageBox(QStringLiteral("No configuration file is found in the shared folder.")));
    // With no file chosen the import stops at a message and sends nothing, which the call count
    // confirms.
    importer->SlotLoadImport();
    QVERIFY(MessageBox(QStringLiteral("Please select a configuration file to import.")));
    QCOMPARE(int(Calls("BORV.Vantory.JoystickSetting", "Import").size()), 0);
    // A failing file list leaves the box empty; the window stays.
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.JoystickSetting";
    script["match"]["method"] = "ArchiveEnum";
    script["reply"] = Parse(R"({"success":false,"error":{"code":117}})");
    // From here on the simulator answers file list requests with an error, so choosing "public"
    // again must not bring back the files that were listed at the start.
    QVERIFY(m_sim.Script(script));
    importer->GetFolderBox()->SelectByText(QStringLiteral("public"), -1);
    QVERIFY(Idle(importer));
    QCOMPARE(importer->GetFileBox()->count(), 0);
    importer->close();
}

void tst_JoystickSettingsSim::failuresSayWhy_data()
{
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<QString>("api");
    QTest::addColumn<QString>("method");
    QTest::newRow("export folders") << true << "BORV.Vantory.Share" << "List";
    QTest::newRow("export") << true << "BORV.Vantory.JoystickSetting" << "Export";
    QTest::newRow("import folders") << false << "BORV.Vantory.Share" << "List";
    QTest::newRow("import file list") << false << "BORV.Vantory.JoystickSetting" << "ArchiveEnum";
    QTest::newRow("import") << false << "BORV.Vantory.JoystickSetting" << "Import";
}

// A refused request says why in the bottom bar and leaves the window open for another try.
void tst_JoystickSettingsSim::failuresSayWhy()
{
    QFETCH(bool, exporting);
    QFETCH(QString, api);
    QFETCH(QString, method);
    QVERIFY(SignIn());
    JoystickSettingWidget *window = Open(kAxis);
    QVERIFY(window);
    const Json::Value refusal = Parse(R"({"success":false,"error":{"code":105}})");
    Json::Value script;
    script["match"]["api"] = api.toStdString();
    script["match"]["method"] = method.toStdString();
    script["reply"] = refusal;
    // The refusal must be in place before a window opens, as the folder list is requested on
    // showing it. It matches one method only, so in the "Export" and "Import" rows the requests
    // before it still succeed.
    QVERIFY(m_sim.Script(script));
    QPointer<BorvWindow> opened;
    if (exporting) {
        auto *exporter = new JoystickExportWidget(window);
        opened = exporter;
        exporter->ShowAsModalWindow(window);
        QVERIFY(Idle(exporter));
        // The other rows fail while the window loads its lists. Only here does the test have to
        // start the request itself, with a valid name so that it gets past the field checks.
        if (method == QLatin1String("Export")) {
            exporter->GetNameEdit()->setText(QStringLiteral("lobby2"));
            exporter->SlotExportCheckConflict();
            QVERIFY(Idle(exporter));
        }
    } else {
        auto *importer = new JoystickImportWidget(window);
        opened = importer;
        importer->ShowAsModalWindow(window);
        QVERIFY(Idle(importer));
        if (method == QLatin1String("Import")) {
            QVERIFY(importer->GetFileBox()->SelectByText(QStringLiteral("lobby"), -1) >= 0);
            importer->SlotLoadImport();
            QVERIFY(Idle(importer));
        }
    }
    QVERIFY(opened);
    // Rules out a pass by accident: if the error had no text, an empty label would match it in the
    // next line.
    QVERIFY(!GetErrorMsg(refusal).isEmpty());
    QCOMPARE(opened->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GetErrorMsg(refusal));
    QVERIFY(opened->isVisible());
    opened->close();
}

// ---- virtual joysticks ----

void tst_JoystickSettingsSim::virtualJoystickDrivesWindow()
{
    JoystickThread::CreateInstance();
    JoystickThread *thread = JoystickThread::GetInstance();
    thread->Start();
    emit thread->SigStartWorker();
    // The worker belongs to the joystick thread, so calls on it from here have to go through
    // queued invocations.
    JoystickWorker *worker = thread->GetWorker();
    // SDL is called on the thread that started it.
    auto onJoystickThread = [worker](std::function<void()> call) {
        // Blocks until the joystick thread has run the call. This is what allows a lambda to write
        // to a local variable such as id by reference. It must not be used from the joystick
        // thread itself, which would then wait for itself forever.
        QMetaObject::invokeMethod(worker, call, Qt::BlockingQueuedConnection);
    };
    int id = -1;
    onJoystickThread([&id] { id = JoystickVirtual::Attach(kAxis, 6); });
    if (id < 0) {
        // QSKIP leaves the function at once, so the thread has to be freed before it.
        JoystickThread::FreeInstance();
        QSKIP("SDL offers no virtual joysticks here");
    }
    // The poll is requested explicitly, so the test doesn't depend on when the worker would next
    // look for devices.
    QMetaObject::invokeMethod(worker, "SlotPolling", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(thread->IsJoystickPlugged(), kWaitMs);
    Store(kAxisTitle, QString::fromLatin1(kAxisDefault), 0);
    QPointer<JoystickSettingWidget> window = Open(kAxis);
    QVERIFY(window);
    // L+R switches the new device to joystick mode; the note follows.
    onJoystickThread([id] {
        // Buttons 4 and 5 are L and R. While both are held the mode is an intermediate one; the
        // change to joystick mode is complete only after both are released, which is why the test
        // waits twice.
        JoystickVirtual::SetButton(id, 4, true);
        JoystickVirtual::SetButton(id, 5, true);
    });
    QTRY_COMPARE_WITH_TIMEOUT(thread->GetMode(kAxis), JOYSTICK_MODE_TO_JOYSTICK, kWaitMs);
    onJoystickThread([id] {
        JoystickVirtual::SetButton(id, 4, false);
        JoystickVirtual::SetButton(id, 5, false);
    });
    QTRY_COMPARE_WITH_TIMEOUT(thread->GetMode(kAxis), JOYSTICK_MODE_JOYSTICK, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetNoteLabel()->GetCompleteText(),
                              QStringLiteral("*Push the L+R buttons to switch to mouse mode."), kWaitMs);
    // A held button lights its row and its marker; released, both go dark.
    onJoystickThread([id] { JoystickVirtual::SetButton(id, 2, true); });
    QTRY_VERIFY_WITH_TIMEOUT(window->GetRow(2)->IsHighlighted(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->GetTestPanel()->IsMarkerPressed(2), kWaitMs);
    // Only the held button's row may light up, not its neighbour.
    QVERIFY(!window->GetRow(3)->IsHighlighted());
    onJoystickThread([id] { JoystickVirtual::SetButton(id, 2, false); });
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetRow(2)->IsHighlighted(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetTestPanel()->IsMarkerPressed(2), kWaitMs);
    // The stick moves the panel's stick and the X bar.
    onJoystickThread([id] { JoystickVirtual::SetAxis(id, 0, 32767); });
    // 32767 is the largest value of an SDL axis, so this is full right: the X fill appears and the
    // stick's centre moves 10 pixels, from 214 to 224. The 41 added below is half the stick's
    // width.
    QTRY_VERIFY_WITH_TIMEOUT(window->GetLevelBar()->GetRightFill(0)->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->GetTestPanel()->GetStick()->x() + 41, 224, kWaitMs);
    // Back to rest, so the stick plays no part in the unplugging steps that follow.
    onJoystickThread([id] { JoystickVirtual::SetAxis(id, 0, 0); });
    // Unplugged with a change: the window asks first; No keeps it.
    window->GetAmplitudeRadio()->setChecked(true);
    onJoystickThread([id] { JoystickVirtual::Detach(id); });
    QMetaObject::invokeMethod(worker, "SlotPolling", Qt::QueuedConnection);
    const QString question = QStringLiteral("Changes are not saved. Are you sure you want to leave?");
    QTRY_VERIFY_WITH_TIMEOUT(MessageBox(question), kWaitMs);
    // No leaves the window open and still dirty, although its joystick is gone.
    emit MessageBox(question)->SigNoClicked();
    QVERIFY(window);
    // Plugged and unplugged again without a change: it closes at once.
    window->GetFixedRadio()->setChecked(true);
    // A newly attached device gets its own id, so it is written over the old one; the lambda that
    // detaches it later must capture the new value.
    onJoystickThread([&id] { id = JoystickVirtual::Attach(kAxis, 6); });
    QMetaObject::invokeMethod(worker, "SlotPolling", Qt::QueuedConnection);
    // The window closes on the change from plugged to unplugged, so the worker must have seen the
    // new device before it is taken away.
    QTRY_VERIFY_WITH_TIMEOUT(thread->IsJoystickPlugged(), kWaitMs);
    onJoystickThread([id] { JoystickVirtual::Detach(id); });
    QMetaObject::invokeMethod(worker, "SlotPolling", Qt::QueuedConnection);
    // The QPointer turns null when the window is destroyed, here without a question because
    // nothing was changed.
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), kWaitMs);
    JoystickThread::FreeInstance();
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included at
// the end, after the class is complete.
QTEST_MAIN(tst_JoystickSettingsSim)
#include "tst_JoystickSettingsSim.moc"
