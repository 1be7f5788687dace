// The Edit Camera window's Optimization tab against the simulator: both pages of saved camera 24
// filled by the window, changed, saved through the tab's camera save and through the save-all
// call (both built by the parameter loader, as the tab group and the save-all will send them),
// and shown again by a reopened window; "Sync Now" and "Restart Now" succeeding and failing (the
// restart only after Yes, and then in the journal); a narrow choice button and a language switched after the fill still
// save the chosen values.
#include <QCheckBox>
#include <QLabel>
#include <QStyleOptionButton>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/optimization/OptimizationAdvanced.h"
#include "apps/camera/editor/optimization/OptimizationGeneral.h"
#include "apps/camera/editor/optimization/SyncTimeComboBox.h"
#include "apps/camera/loader/OptimizationParamLoader.h"
#include "common/FixedTranslator.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamCapUtils.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_CamOptimizationSim_ {

// The waits that use this end as soon as their condition holds, so the full 20 seconds pass only
// when an expected answer or state never comes.
const int kWaitMs = 20000;

// Turns the callback of one web API request into two flags that a waiting loop can poll. They are
// separate so that a refused request ends the wait at once, with answered true and success false,
// instead of running into the time limit. The response values are dropped, since the tests read
// the outcome from the simulator or from a reopened window.
class Reply : public QObject
{
    Q_OBJECT
public:
    void Done(bool ok, const Json::Value &, const Json::Value &, QSharedPointer<Destructible>)
    {
        success = ok;
        answered = true;
    }
    bool success = false;
    bool answered = false;
};

// Makes an asynchronous request look synchronous by running the event loop until the reply
// arrives. A refusal and a timeout both come back as false, so a caller can't tell them apart.
bool Send(const QString &api, const QString &method, int version, const Json::Value &params)
{
    Reply reply;
    SendWebApi(api, method, version, 0, params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<Reply>(&reply, &Reply::Done)));
    return QTest::qWaitFor([&reply] { return reply.answered; }, kWaitMs) && reply.success;
}

// The Optimization tab's own save and the save-all, each with the loader's fields.
bool SaveTab(FullCameraEdit *editor, int camId, bool all)
{
    // The loader writes into this same object through the pointer, next to the id. What is saved
    // therefore depends on the state of the window's pages at this moment, and the window must be
    // filled before the call.
    Json::Value fields(Json::objectValue);
    fields["id"] = camId;
    OptimizationParamLoader(&fields, editor).LoadSaveParams();
    // The two calls differ only in their envelope: the tab's save sends the fields at the top
    // level, the save-all sends the same fields nested under "data".
    if (!all)
        return Send(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("Save"), 9, fields);
    Json::Value params(Json::objectValue);
    params["data"] = fields;
    return Send(QStringLiteral("BORV.Vantory.Camera.Wizard"), QStringLiteral("CamSaveAll"), 2, params);
}

// Reads the data behind the current choice and not the text on the button, which can differ when
// the button is narrow. A null widget or one that isn't a choice button gives an empty string, so
// a comparison with a real value fails instead of crashing.
QString Value(QWidget *widget)
{
    auto *combo = qobject_cast<BorvWidgetCombo *>(widget);
    return combo ? combo->GetCurrentData().toString() : QString();
}

// The error box made for the window: an OK box with the text of the simulator's error 117 (held
// by the window manager, the test's window being opened outside it).
BorvMsgWidget *ErrorBox()
{
    // Looks through the whole application and returns the first match, or null when no such box
    // exists. The button type is compared before the text, so the Yes/No question of a restart
    // isn't taken for an error.
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(widget);
        if (box && box->GetBtnType() == MSG_BTNS_OK &&
            box->GetMsgLabel()->text().contains(QStringLiteral("The operation failed.")))
            return box;
    }
    return nullptr;
}

}  // namespace tst_CamOptimizationSim_

using namespace tst_CamOptimizationSim_;

// Qt Test runs init and cleanup around each data row, so a row starts with reset stores, a reset
// simulator, a new sign-in and a new main dialog. Only the simulator and the web API manager live
// for the whole run. A row therefore can't rely on what an earlier one saved.
class tst_CamOptimizationSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void savedAndReloaded_data();
    void savedAndReloaded();
    void syncNow_data();
    void syncNow();
    void restartNow_data();
    void restartNow();
    void narrowAndTranslated();
    void dependentRowsLineUp();

private:
    // Returns true only when both optimization pages are built and filled; the tests read and
    // change widgets straight after it.
    bool Open(int camId);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    // A QPointer, so it turns null when the window is destroyed by any path, and deleting it again
    // is harmless.
    QPointer<FullCameraEdit> m_editor;
};

// A failed check here makes Qt Test skip the test functions, so none of them runs against a
// simulator that didn't start.
void tst_CamOptimizationSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CamOptimizationSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// The resets come before the sign-in, because the sign-in fills the stores for the row that
// follows.
void tst_CamOptimizationSim::init()
{
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    WindowMgr::GetInstance();
}

// The window goes first, while the managers and the dialog it was opened under still exist. The
// dialog pointer is cleared so that a later cleanup finds nothing to delete if init stopped before
// making a new dialog.
void tst_CamOptimizationSim::cleanup()
{
    delete m_editor;
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

bool tst_CamOptimizationSim::Open(int camId)
{
    // Removing the earlier window makes a second Open in the same test show what the simulator
    // holds, not what was left in the widgets. Page pointers taken before this call dangle
    // afterwards and must be fetched again.
    delete m_editor;
    // As the camera list's Edit does.
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // The spy is attached before Refresh, and the check below looks at its count first: a signal
    // sent during Refresh itself would already be recorded, and wait() only notices later ones.
    QSignalSpy refreshed(m_editor.data(), &FullCameraEdit::SigRefresh);
    m_editor->InitUi();
    m_editor->SetCamId(camId);
    m_editor->SetCrvId(0);
    m_editor->Refresh();
    m_editor->resize(1000, 700);
    m_editor->show();
    if (refreshed.isEmpty() && !refreshed.wait(kWaitMs))
        return false;
    // Both pages built and filled by the window.
    m_editor->GetOptimizationGeneral()->InitUI();
    m_editor->GetOptimizationAdvanced()->InitUI();
    // The mirror choice becoming enabled serves as the sign that the advanced page has its data.
    // For a camera where it stays disabled, Open runs to the time limit and returns false.
    return QTest::qWaitFor(
        [this] {
            return m_editor->GetOptimizationAdvanced()->GetEditor<BorvWidgetCombo>(EDITOR_IDX_MIRROR)->isEnabled();
        },
        kWaitMs);
}

void tst_CamOptimizationSim::savedAndReloaded_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("the tab's save") << false;
    QTest::newRow("save all") << true;
}

void tst_CamOptimizationSim::savedAndReloaded()
{
    QFETCH(bool, all);
    QVERIFY(Open(24));
    OptimizationGeneral *general = m_editor->GetOptimizationGeneral();
    OptimizationAdvanced *advanced = m_editor->GetOptimizationAdvanced();
    // Camera 24 as saved: the recording server every 2 days, 50 Hz, schedule 7 to 19, mirror on,
    // rotation 180, a restart every 7 days and after 5 minutes.
    QCOMPARE(Value(general->GetEditor(EDITOR_IDX_NTP_SERVER)), QStringLiteral("Vantory"));
    // The box reports hours, so every 2 days reads as 2 * 24 = 48.
    QCOMPARE(general->GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL)->GetHours(), 48);
    QCOMPARE(Value(general->GetEditor(EDITOR_IDX_EXPO_CTRL)), CamCapUtils::MapExpoCtrl(1));
    QCOMPARE(Value(advanced->GetEditor(EDITOR_IDX_ROTATE)), CamCapUtils::MapVideoRotate(2));
    QCOMPARE(advanced->GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->text(), QStringLiteral("7"));
    // Filling the widgets from saved values must not count as a change by the user; otherwise an
    // untouched window would already look edited.
    QVERIFY(!general->IsDirty());
    QVERIFY(!advanced->IsDirty());

    general->GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL)->SelectByText(CamCapUtils::MapExpoCtrl(2), -1);
    // 72 hours is 3 days, again a whole number of days but different from the saved 48.
    general->GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL)->SetHours(72);
    advanced->GetEditor<BorvWidgetCombo>(EDITOR_IDX_ROTATE)->SelectByText(CamCapUtils::MapVideoRotate(1), -1);
    advanced->GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->setText(QStringLiteral("9"));
    advanced->GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT)->setChecked(false);
    QVERIFY(general->IsDirty());
    QVERIFY(advanced->IsDirty());
    QVERIFY(!advanced->IsLocked());
    QVERIFY(SaveTab(m_editor, 24, all));

    // Both page pointers are taken anew below, as this call deletes the window they belonged to.
    QVERIFY(Open(24));
    general = m_editor->GetOptimizationGeneral();
    advanced = m_editor->GetOptimizationAdvanced();
    QCOMPARE(Value(general->GetEditor(EDITOR_IDX_EXPO_CTRL)), CamCapUtils::MapExpoCtrl(2));
    QCOMPARE(general->GetEditor<SyncTimeComboBox>(EDITOR_IDX_FORCE_SYNC_INTERVAL)->GetHours(), 72);
    // The time server here and the mirror below were not touched before the save. They show that
    // the save keeps unchanged fields along with the edited ones.
    QCOMPARE(Value(general->GetEditor(EDITOR_IDX_NTP_SERVER)), QStringLiteral("Vantory"));
    QCOMPARE(Value(advanced->GetEditor(EDITOR_IDX_ROTATE)), CamCapUtils::MapVideoRotate(1));
    QCOMPARE(Value(advanced->GetEditor(EDITOR_IDX_MIRROR)), StrTable::LoadStr(StrTable::camera_cam_param_enable));
    QCOMPARE(advanced->GetEditor<BorvLineEdit>(EDITOR_IDX_FORCE_RESTART_DAYS)->text(), QStringLiteral("9"));
    QVERIFY(!advanced->GetEditor<BorvCheckBox>(EDITOR_IDX_RESTART_ON_DISCONNECT)->isChecked());
    QVERIFY(!general->IsDirty());
    QVERIFY(!advanced->IsDirty());
}

void tst_CamOptimizationSim::syncNow_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("set") << false;
    QTest::newRow("refused") << true;
}

void tst_CamOptimizationSim::syncNow()
{
    QFETCH(bool, fail);
    Json::Value control(Json::objectValue);
    // A fixed time for the simulator to report, so that the result label can be compared with a
    // known text.
    control["settedTime"] = "2026/12/29 07:00:00";
    if (fail)
        control["fail"] = "sync";
    QVERIFY(!m_sim.Control("POST", QStringLiteral("/__sim/camoptimization"), control).isNull());
    QVERIFY(Open(24));
    OptimizationGeneral *general = m_editor->GetOptimizationGeneral();
    // The recording server is the time server of a model that can be forced: the row shows.
    QVERIFY(!general->GetSyncNowRow()->isHidden());
    auto *button = general->GetEditor<BorvBaseButton>(EDITOR_IDX_SYNC_NOW);
    button->click();
    // Checked right after the click, with no event loop in between: the button must be disabled
    // and the busy label shown by the click handler itself, before any reply can arrive.
    QVERIFY(!button->isEnabled());
    QVERIFY(!general->GetSyncBusyLabel()->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    QVERIFY(general->GetSyncBusyLabel()->isHidden());
    // Zero means that no request is pending; it must return to that after a refusal too.
    QCOMPARE(general->GetSyncReqId(), 0);
    // The result label and the error box exclude each other. With fail false the label shows and
    // there is no box; with fail true the label stays hidden and the box exists.
    QCOMPARE(general->GetSyncResultLabel()->isHidden(), fail);
    QCOMPARE(ErrorBox() != nullptr, fail);
    if (fail)
        QVERIFY(ErrorBox());
    else
        QVERIFY(general->GetSyncResultLabel()->text().contains(QStringLiteral("2026/12/29 07:00:00")));
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camoptimization/state"));
    // The simulator lists a refused request as well, so exactly one entry is expected in both
    // rows, which also shows that one click sends one request.
    QCOMPARE(state["data"]["syncs"].size(), 1u);
    QCOMPARE(state["data"]["syncs"][0]["cameraId"].asInt(), 24);
}

// There is no row for "no" with a failure, since nothing is sent after No and so nothing could be
// refused.
void tst_CamOptimizationSim::restartNow_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("fail");
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("yes, refused") << "yes" << true;
    QTest::newRow("no") << "no" << false;
}

void tst_CamOptimizationSim::restartNow()
{
    QFETCH(QString, answer);
    QFETCH(bool, fail);
    if (fail) {
        Json::Value control(Json::objectValue);
        control["fail"] = "restart";
        QVERIFY(!m_sim.Control("POST", QStringLiteral("/__sim/camoptimization"), control).isNull());
    }
    // Capturing starts before the window opens, so the entry written on Yes falls inside it.
    JournalCapture journal;
    QVERIFY(Open(24));
    OptimizationAdvanced *advanced = m_editor->GetOptimizationAdvanced();
    auto *button = advanced->GetEditor<BorvBaseButton>(EDITOR_IDX_RESTART_NOW);
    button->click();
    // The click has returned while the question is still open, so the question doesn't block and
    // the test can press its buttons itself.
    BorvMsgWidget *question = advanced->GetRestartQuestion();
    QVERIFY(question);
    QCOMPARE(advanced->GetRestartReqId(), 0);  // nothing sent before the answer
    question->GetButton(answer == QLatin1String("yes") ? MSG_BTN_YES : MSG_BTN_NO)->click();
    if (answer == QLatin1String("yes")) {
        // The request number is set within the click on Yes, so it can be checked without waiting.
        // Its return to zero below marks the end of the request, whether granted or refused.
        QVERIFY(advanced->GetRestartReqId() > 0);
        QVERIFY(!advanced->GetBusyLabel()->isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(advanced->GetRestartReqId(), 0, kWaitMs);
        QVERIFY(advanced->GetBusyLabel()->isHidden());
        QVERIFY(button->isEnabled());
        QCOMPARE(advanced->GetDoneIcon()->isHidden(), fail);
        QCOMPARE(ErrorBox() != nullptr, fail);
        if (fail)
            QVERIFY(ErrorBox());
    } else {
        QCOMPARE(advanced->GetRestartReqId(), 0);
        QVERIFY(advanced->GetDoneIcon()->isHidden());
    }
    // A restart sent is in the journal with the camera and the account that asked for it.
    QCOMPARE(journal.Contains(QStringLiteral("Restart of camera 'Yard PTZ' (id 24) asked by 'admin'")),
             answer == QLatin1String("yes"));
    // As with the journal, only the answer decides what is expected here: a refused restart was
    // still sent and is still listed, while No leaves the list empty.
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camoptimization/state"));
    const Json::Value &restarts = state["data"]["restarts"];
    QCOMPARE(restarts.size(), answer == QLatin1String("yes") ? 1u : 0u);
    if (!restarts.empty()) {
        QCOMPARE(restarts[0]["cameraId"].asInt(), 24);
        QCOMPARE(restarts[0]["forceRestartTime"].asInt(), 1);
    }
}

void tst_CamOptimizationSim::narrowAndTranslated()
{
    QVERIFY(Open(29));
    OptimizationGeneral *general = m_editor->GetOptimizationGeneral();
    auto *ntp = general->GetEditor<BorvWidgetCombo>(EDITOR_IDX_NTP_SERVER);
    auto *expo = general->GetEditor<BorvWidgetCombo>(EDITOR_IDX_EXPO_CTRL);
    QCOMPARE(Value(ntp), QStringLiteral("pool.ntp.org"));
    expo->SelectByText(CamCapUtils::MapExpoCtrl(2), -1);
    // At 40 pixels the server name no longer fits, and the wait below ends once the button's text
    // differs from it. From then on a save that read the button's text would send the wrong
    // server.
    for (BorvWidgetCombo *button : {ntp, expo})
        button->setFixedWidth(40);
    QTRY_VERIFY(ntp->text() != QStringLiteral("pool.ntp.org"));
    FixedTranslator other;
    // Each key is translated to itself with "~" in front, so these strings no longer equal the
    // ones the choices were filled with. A save that compared a choice with a freshly loaded
    // string would find no match.
    for (const char *key : {"camera_cam_param_flicker_free_60", "camera_cam_param_enable", "camera_cam_param_disable",
                            "camera_by_camera_settings", "camera_cam_param_bottom"})
        other.texts.insert(QString::fromLatin1(key), QStringLiteral("~") + QString::fromLatin1(key));
    QCoreApplication::installTranslator(&other);
    // The result is kept and checked only after the translator is removed, because a failing
    // QVERIFY returns at once and would skip the removal.
    const bool saved = SaveTab(m_editor, 29, false);
    QCoreApplication::removeTranslator(&other);
    QVERIFY(saved);
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/camoptimization/state"));
    // Refers into state, which must outlive it. The simulator was reset in init, so the first
    // entry is the save made above.
    const Json::Value &save = state["data"]["saves"][0];
    QCOMPARE(QString::fromStdString(save["timeServer"].asString()), QStringLiteral("pool.ntp.org"));
    QCOMPARE(save["expCtrl"].asInt(), 2);
    QCOMPARE(save["osdStatus"].asInt(), 1);
    QCOMPARE(save["osdPosition"].asInt(), 1);
    // The combined date-and-time item with text, as saved.
    QCOMPARE(save["osdFormat"].asInt(), 7);
    // Only these three bits are compared; others may be set or not. The mask is 1 + 16 + 64 = 81,
    // so a saved 83 would pass (83 & 81 = 81) and a saved 80 would fail.
    QCOMPARE(save["camParamChkList"].asInt() & (1 | 16 | 64), 1 | 16 | 64);
}

// A row that depends on another stands a level in, a level being at least a check box's mark: the
// force-sync box and the format and position under the timestamp; the execute time, which the
// force-sync box switches, has its words under the box's words (each sat 4 px in, as if misplaced).
void tst_CamOptimizationSim::dependentRowsLineUp()
{
    QVERIFY(Open(24));
    OptimizationGeneral *page = m_editor->GetOptimizationGeneral();
    // The page can sit inside several nested widgets. Going up through its parents and switching
    // to each one that has a tab button brings it to the front without knowing which level is the
    // tab page.
    for (QWidget *w = page; w && w != m_editor; w = w->parentWidget()) {
        if (m_editor->GetLeftTabWidget()->GetTabBtn(w)) {
            m_editor->GetLeftTabWidget()->SwitchTab(w);
        }
    }
    // Positions mean something only once the page is shown and laid out, hence this wait and the
    // processing of pending events after it.
    QTRY_VERIFY(page->isVisible());
    QCoreApplication::processEvents();
    auto *force = page->findChild<QCheckBox *>(QStringLiteral("ForceSyncChk"));
    auto *exec = page->findChild<QLabel *>(QStringLiteral("SyncTimeLabel"));
    QLabel *plain = nullptr;
    // An ordinary, undented row gives the reference position. The label is found by the start of
    // its text, so anything following the title doesn't matter, and hidden labels are passed over.
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->isVisible() &&
            label->text().startsWith(StrTable::LoadStr(StrTable::camera_cam_param_time_server))) {
            plain = label;
        }
    }
    QVERIFY(force && exec && plain);
    // Gives the left edge of a label's contents in page coordinates, so labels with different
    // parents or margins can be compared.
    const auto words = [page](QLabel *label) {
        return label->mapTo(page, label->contentsRect().topLeft()).x();
    };
    QStyleOptionButton option;
    option.initFrom(force);
    option.text = force->text();
    // Where a check box's words begin depends on the style, so the style is asked, with an option
    // set up from the real box.
    const QRect forceText = force->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, force);
    const int forceWords = force->mapTo(page, forceText.topLeft()).x();
    // The least position for a dependent row. With plain words at 20 and a mark 16 wide it is 36:
    // a box at 36 passes and one at 24 fails.
    const int level = words(plain) + force->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, force);
    const int forceX = force->mapTo(page, QPoint(0, 0)).x();
    QVERIFY2(forceX >= level,
             qPrintable(QStringLiteral("box at %1, plain words at %2, words in the box at %3, mark %4")
                            .arg(forceX)
                            .arg(words(plain))
                            .arg(forceWords - forceX)
                            .arg(level - words(plain))));
    for (const char *name : {"FormatLabel", "PositionLabel"}) {
        QLabel *label = page->findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        QVERIFY2(words(label) >= level, qPrintable(QStringLiteral("%1 at %2, plain words at %3")
                                                       .arg(label->text())
                                                       .arg(words(label))
                                                       .arg(words(plain))));
    }
    // One pixel of difference is allowed either way: with the box's words at 58, an execute time
    // at 59 passes and one at 60 fails.
    QVERIFY2(
        qAbs(words(exec) - forceWords) <= 1,
        qPrintable(
            QStringLiteral("execute time at %1, the box's words at %2").arg(words(exec)).arg(forceWords)));
}

QTEST_MAIN(tst_CamOptimizationSim)
#include "tst_CamOptimizationSim.moc"
