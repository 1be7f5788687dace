// The advanced alert settings, the live-view alert window and the central-management live-view
// settings window over the simulator: the load rules (missing and odd members, a reply of the
// wrong shape) and the announced values, the save rules (nothing changed, invalid fields, the
// day rule, the size clamp, a failed save and its retry), the window's tabs per user class, its
// lazy loads, reloads, pushed settings and close question, and the central-management window on
// a recording server reached through the host.
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/alert/CMSLiveviewSettingsWin.h"
#include "apps/alert/LiveviewAlertAdvancedWidget.h"
#include "apps/alert/LiveviewAlertHistoryWidget.h"
#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "apps/alert/LiveviewAlertWidget.h"
#include "common/WebApiIdle.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

namespace {

// The parser's own result is dropped here, so the texts handed in are expected to be well-formed
// JSON literals of the tests.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// The baseline that SetHost lays its overrides over. It loads as "0 1 1 2 3 10": no e-map
// traversal, beep on, icon flash on, frame type 2, three pop-ups, 10 seconds. Changing a value
// here shifts the expected strings of the load rows and of the save tests.
const char kHostSetting[] = R"({"enableEmapTraversing":false,"enableBeep":true,"beepDuration":10,
    "enableIconFlash":true,"frameType":2,"maxPopout":3,"blRecRotBySize":false,"logRotDay":30,"recRotDay":14,
    "recRotSize":100})";

// A hidden status widget reads as an empty string, so text left in it from earlier is not taken
// for a message on show. The complete text is read because the label may elide what it paints.
QString Status(LiveviewAlertAdvancedWidget *page)
{
    BorvStatusWidget *status = page->GetBottomBar()->GetStatusWidget();
    return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
}

}  // namespace

// The test functions share one simulator, one signed-in session and the global stores, and run in
// the order they are declared. The simulator's log and its list of saves keep growing meanwhile,
// so the tests note a count first and compare the rise, not an absolute number.
class TestAlertAdvancedSim : public QObject
{
    Q_OBJECT
private:
    SimServer m_sim;
    FakeMainDialog *m_main = nullptr;

    bool Control(const QString &path, const Json::Value &body)
    {
        // False is the fallback for a reply without "success", so such a reply fails the caller's
        // QVERIFY.
        return JsonIn(m_sim.Control("POST", path, body), "success", false);
    }
    // The advanced setting of the host with members laid over it (null removes one).
    bool SetHost(const QString &over)
    {
        // Starts from the baseline, not from what the host holds now, so overrides of earlier
        // calls do not pile up and SetHost("{}") puts the baseline back.
        Json::Value body = Parse(QString::fromLatin1(kHostSetting));
        const Json::Value extra = Parse(over);
        for (const std::string &key : extra.getMemberNames()) {
            body[key] = extra[key];
        }
        return Control(QStringLiteral("/__sim/liveview_outputs/adv"), body);
    }
    // Walks the whole log and counts the entries where both the API name and the method match
    // exactly. Each call fetches the log again, which is what lets the QTRY macros poll it.
    int Calls(const char *api, const char *method)
    {
        int count = 0;
        for (const Json::Value &entry : m_sim.Log()) {
            if (entry["api"].asString() == api && entry["api_method"].asString() == method) {
                ++count;
            }
        }
        return count;
    }
    int AdvCalls(const char *method) { return Calls("BORV.Vantory.Alert.Setting", method); }
    // The saves the simulator has accepted, oldest first, each with its "crvId" and "params". A
    // save made to fail is not listed, which saveRules relies on when it retries.
    Json::Value Saves()
    {
        return m_sim.Control("GET", QStringLiteral("/__sim/liveview_outputs/adv_saves"))["data"]["saves"];
    }
    // A page loaded from the host; the spy sees the announcements.
    void LoadPage(LiveviewAlertAdvancedWidget *page)
    {
        // The spy is connected before Load so that the unmask signal cannot slip by. SigUnmask
        // marks the end of a load whether or not the reply passed the rules, so the rows with a
        // refused reply return from here too.
        QSignalSpy unmasks(page, &LiveviewAlertAdvancedWidget::SigUnmask);
        page->Load();
        QTRY_COMPARE_WITH_TIMEOUT(unmasks.count(), 1, kWaitMs);
    }
    static QString Announced(const QSignalSpy &spy)
    {
        // "-" stands for no announcement at all, which differs from one whose values are all zero.
        // Otherwise only the latest announcement is read, with booleans as 0 or 1, as in "0 1 1 2
        // 3 10".
        if (spy.isEmpty()) {
            return QStringLiteral("-");
        }
        QStringList parts;
        for (const QVariant &v : spy.last()) {
            parts << QString::number(v.toInt());
        }
        return parts.join(QLatin1Char(' '));
    }

private slots:
    void initTestCase()
    {
        // The order matters: the stores and the web API manager exist before the sign-in that uses
        // them, and the simulator is reset before its alert data is set up. The factory and the
        // app registrations come before the first test, because the window tests create their
        // windows by app id.
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 28);
        m_main->show();
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(m_sim.Reset());
        QVERIFY(Control(QStringLiteral("/__sim/alerts/setup"), Json::Value(Json::objectValue)));
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IOMODULE, true);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_TRANSACTIONS, true);
        m_main->SetUserSignIn(true);
        BorvScreenMaskMgr::CreateInstance();
        BorvAppFactory::Install();
        AppRegistrar::RegisterAll();
        WindowMgr::GetInstance()->SlotActivatePendingApp();
    }

    void cleanupTestCase()
    {
        // Takes things down while what they depend on is still there: the push socket closes
        // before the simulator stops, and the main dialog, whose screen the windows were created
        // on, goes last.
        WebSocketNotifier::GetInstance()->DeActivate();
        WindowMgr::FreeInstance();
        BorvAppFactory::Uninstall();
        BorvScreenMaskMgr::FreeInstance();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }

    // Runs before each test function and each data row. Boxes left by an earlier test would upset
    // the box counts and ShownMsgBox, and windowTabs ends with privilege 4, which would disable
    // tabs in the tests after it.
    void init()
    {
        DropMsgBoxes();
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    }

    // ---- Loading ----

    void loadRules_data()
    {
        // keptReminder_data reuses these rows, so a row added here runs in both tests and has to
        // hold for a page with its reminder group and for one without.
        QTest::addColumn<QString>("over");
        // e-map beep icon frame-check popup-check size-check | duration-index frame-index
        // popup-text popup-enabled frame-enabled | announced (traverse beep icon frame popups beep-s)
        QTest::addColumn<QString>("controls");
        QTest::addColumn<QString>("announced");
        // Read digit by digit, 011110 is e-map off, beep on, icon on, frame on, pop-up on, size
        // limit off. Then 10 seconds is item 2 of the duration choice, frame type 2 is item 1, the
        // pop-up choice shows 3, and the last two digits say that the pop-up and frame choices are
        // enabled.
        QTest::newRow("every member") << "{}" << "011110|2 1 3 1 1" << "0 1 1 2 3 10";
        // The choice still shows 5 here, but as the box is unchecked the announced count is 0, not
        // 5.
        QTest::newRow("no pop-up count: off, showing 5")
            << R"({"maxPopout":null})" << "011100|2 1 5 0 1" << "0 1 1 2 0 10";
        QTest::newRow("frame type 0 keeps the choice disabled")
            << R"({"frameType":0})" << "011010|2 0 3 1 0" << "0 1 1 0 3 10";
        // Type 3 leaves the box checked with nothing selected, index -1, and is announced as 0.
        // saveRules loads the same value and shows that it is also sent as 0.
        QTest::newRow("frame type 3: checked, no frame item")
            << R"({"frameType":3})" << "011110|2 -1 3 1 1" << "0 1 1 0 3 10";
        // The beep stays on, but without a selected duration the announced seconds are 0, neither
        // 7 nor a nearby item.
        QTest::newRow("a beep of 7 s selects no duration")
            << R"({"beepDuration":7})" << "011110|-1 1 3 1 1" << "0 1 1 2 3 0";
        // With the duration missing, item 0 is selected. The announced seconds are 0 all the same,
        // because the beep is off in this row.
        QTest::newRow("no beep duration reads 1")
            << R"({"beepDuration":null,"enableBeep":false})" << "001110|0 1 3 1 1" << "0 0 1 2 3 0";
        // Unlike a missing count, 40 keeps the box checked, so the 5 put in its place is announced
        // as well.
        QTest::newRow("a pop-up count out of range shows 5")
            << R"({"maxPopout":40})" << "011110|2 1 5 1 1" << "0 1 1 2 5 10";
        // The rule refuses the reply as a whole: the valid members are not applied either, the
        // controls stay as a new page has them, and nothing is announced.
        QTest::newRow("a day count of another type fails the rule")
            << R"({"logRotDay":"30"})" << "000000|0 0 1 0 0" << "-";
        QTest::newRow("a missing required member fails the rule")
            << R"({"enableBeep":null})" << "000000|0 0 1 0 0" << "-";
    }

    void loadRules()
    {
        QFETCH(QString, over);
        QFETCH(QString, controls);
        QFETCH(QString, announced);
        QVERIFY(SetHost(over));
        LiveviewAlertAdvancedWidget page(nullptr);
        QSignalSpy changes(&page, &LiveviewAlertAdvancedWidget::SigAlertAdvancedChanged);
        QSignalSpy masks(&page, &LiveviewAlertAdvancedWidget::SigMask);
        LoadPage(&page);
        // One load masks once, and LoadPage has already waited for the matching unmask.
        QCOMPARE(masks.count(), 1);
        // Folds the six boxes and five readings into one string, so a failing row shows the whole
        // state at once. The order of names has to match the order in the expected column.
        QString boxes;
        for (const char *name : {"emap", "beep", "icon", "frame", "popup", "size"}) {
            boxes += page.GetCheckBox(QLatin1String(name))->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        }
        const QString got = QStringLiteral("%1|%2 %3 %4 %5 %6")
                                .arg(boxes)
                                .arg(page.GetChoice("beepDuration")->currentIndex())
                                .arg(page.GetChoice("frameType")->currentIndex())
                                .arg(page.GetChoice("popupCount")->currentText())
                                .arg(int(page.GetChoice("popupCount")->isEnabled()))
                                .arg(int(page.GetChoice("frameType")->isEnabled()));
        QCOMPARE(got, controls);
        QCOMPARE(Announced(changes), announced);
        // Holds for the refused replies too: a load that fails the rules puts no message in the
        // bottom bar.
        QCOMPARE(Status(&page), QString());
        // A loaded value that no control can show, such as 7 seconds or frame type 3, must not
        // count as a change by the user.
        QVERIFY(!page.IsDirty());
        QVERIFY(SetHost("{}"));
    }

    // A page made without its reminder group keeps the loaded reminder values: it announces and
    // saves what a page with the group does, is not dirty, and a group built afterwards shows
    // the controls a group built at once shows.
    void keptReminder_data() { loadRules_data(); }
    void keptReminder()
    {
        QFETCH(QString, over);
        QFETCH(QString, controls);
        QFETCH(QString, announced);
        QVERIFY(SetHost(over));
        // The page with its group built at once is the reference. Both pages load the same host
        // setting, so a difference between them can come only from the missing group.
        LiveviewAlertAdvancedWidget built(nullptr);
        LoadPage(&built);
        LiveviewAlertAdvancedWidget page(nullptr, false);
        QSignalSpy changes(&page, &LiveviewAlertAdvancedWidget::SigAlertAdvancedChanged);
        LoadPage(&page);
        QCOMPARE(Announced(changes), announced);
        QVERIFY(!page.IsDirty());
        // Compared as text: JsonCpp keeps object members sorted by name, so equal settings give
        // equal strings. This and the getters below come before the first GetCheckBox call, since
        // asking for a control is what builds the group, and until then the values have to come
        // from what the page kept.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(page.GetSaveParams(), true)),
                 QString::fromStdString(VTRYJson::Write(built.GetSaveParams(), true)));
        QCOMPARE(page.GetBeepDuration(), built.GetBeepDuration());
        QCOMPARE(page.GetFrameType(), built.GetFrameType());
        QCOMPARE(page.GetPopoutCnt(), built.GetPopoutCnt());
        // Asked for now: the group shows the kept values, committed, and stays hidden.
        QString boxes;
        for (const char *name : {"emap", "beep", "icon", "frame", "popup", "size"}) {
            boxes += page.GetCheckBox(QLatin1String(name))->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        }
        const QString got = QStringLiteral("%1|%2 %3 %4 %5 %6")
                                .arg(boxes)
                                .arg(page.GetChoice("beepDuration")->currentIndex())
                                .arg(page.GetChoice("frameType")->currentIndex())
                                .arg(page.GetChoice("popupCount")->currentText())
                                .arg(int(page.GetChoice("popupCount")->isEnabled()))
                                .arg(int(page.GetChoice("frameType")->isEnabled()));
        QCOMPARE(got, controls);
        // The state of the duration choice and the item texts are not part of the string above, so
        // they are held against the reference page.
        QCOMPARE(page.GetChoice("beepDuration")->isEnabled(), built.GetChoice("beepDuration")->isEnabled());
        QCOMPARE(page.GetChoice("frameType")->itemText(1), built.GetChoice("frameType")->itemText(1));
        // Filling the controls of the late group must not look like an edit.
        QVERIFY(!page.IsDirty());
        QVERIFY(page.GetReminderFieldSet()->isHidden());
        // The same comparison once more, now that the controls exist. Building them must not turn
        // a kept value into a different one.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(page.GetSaveParams(), true)),
                 QString::fromStdString(VTRYJson::Write(built.GetSaveParams(), true)));
        QVERIFY(SetHost("{}"));
    }

    // ---- Saving ----

    void saveRules()
    {
        // Starts from values that the page replaces: frame type 3 has no item and the pop-up count
        // is missing. Neither makes the page dirty, yet both go out in their replaced form with
        // the first real save.
        QVERIFY(SetHost(R"({"frameType":3,"maxPopout":null,"enableBeep":false})"));
        LiveviewAlertAdvancedWidget page(nullptr);
        page.resize(800, 600);
        page.show();
        QSignalSpy changes(&page, &LiveviewAlertAdvancedWidget::SigAlertAdvancedChanged);
        LoadPage(&page);
        // The index that the next accepted save will have in the list, as well as the count before
        // it.
        const int saves = Saves().size();
        // Nothing changed: nothing sent.
        page.SlotSave();
        QCOMPARE(Status(&page), QStringLiteral("No settings were changed."));
        // Recordings kept longer than logs: marked when editing ends, and Save refuses.
        BorvLineEdit *logDays = page.GetField("logDays");
        BorvLineEdit *recDays = page.GetField("recDays");
        // 30 days of recordings against 10 days of logs breaks the day rule. setText does not emit
        // editingFinished, so the test emits it to have the check run as it does when the user
        // leaves the field.
        logDays->setText(QStringLiteral("10"));
        recDays->setText(QStringLiteral("30"));
        emit recDays->editingFinished();
        QVERIFY(!recDays->IsLegal());
        QVERIFY(recDays->toolTip().contains(QStringLiteral("can not larger than")));
        page.SlotSave();
        QCOMPARE(Status(&page), QStringLiteral("Some of your settings are invalid. Please enter them again."));
        // The reason belongs to the recording days, the field that exceeds the other, and not to
        // the log days.
        QCOMPARE(ShownReasonField(&page), static_cast<QWidget *>(recDays));
        QVERIFY2(RefusalNamed(&page, BorvInvalidField::NameOf(recDays)), qPrintable(RefusalShown(&page)));
        // Editing is not ended this time, so Save has to refuse without that signal having come
        // first.
        recDays->setText(QStringLiteral("2000"));
        page.SlotSave();
        QCOMPARE(Status(&page), QStringLiteral("Some of your settings are invalid. Please enter them again."));
        QCOMPARE(ShownReasonField(&page), static_cast<QWidget *>(recDays));
        QVERIFY2(RefusalNamed(&page, BorvInvalidField::NameOf(recDays)), qPrintable(RefusalShown(&page)));
        // 7 is within the 10 log days, and ending the edit takes the mark off again.
        recDays->setText(QStringLiteral("7"));
        emit recDays->editingFinished();
        QVERIFY(recDays->IsLegal());
        // With the size limit on, 900 GB is invalid; off, it is sent as 500.
        page.GetField("sizeLimit")->setText(QStringLiteral("900"));
        page.GetCheckBox("size")->setChecked(true);
        page.SlotSave();
        QCOMPARE(Status(&page), QStringLiteral("Some of your settings are invalid. Please enter them again."));
        QCOMPARE(ShownReasonField(&page), static_cast<QWidget *>(page.GetField("sizeLimit")));
        QVERIFY2(RefusalNamed(&page, BorvInvalidField::NameOf(page.GetField("sizeLimit"))), qPrintable(RefusalShown(&page)));
        // With the limit off, the 900 still in the field no longer blocks the save. It is brought
        // down to 500 instead.
        page.GetCheckBox("size")->setChecked(false);
        // Made only now, after the load, so its count covers the saves alone: 1 for this one, 2
        // for the failed one and 3 for the retry.
        QSignalSpy unmasks(&page, &LiveviewAlertAdvancedWidget::SigUnmask);
        page.SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(unmasks.count(), 1, kWaitMs);
        // A rise of exactly one also proves that the unchanged save and the three refused ones
        // above sent nothing.
        QCOMPARE(int(Saves().size()), saves + 1);
        const Json::Value sent = Saves()[Json::ArrayIndex(saves)]["params"];
        // All ten members go out, though only three fields were edited. Frame type 3 and the
        // missing pop-up count have become 0, the size is 500, and the duration stays 10 even with
        // the beep off.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(sent, true)),
                 QStringLiteral(R"({"beepDuration":10,"blRecRotBySize":false,"enableBeep":false,)"
                                R"("enableEmapTraversing":false,"enableIconFlash":true,"frameType":0,)"
                                R"("logRotDay":10,"maxPopout":0,"recRotDay":7,"recRotSize":500})"));
        // The page takes over the size it sent, so the field does not go on showing 900.
        QCOMPARE(page.GetField("sizeLimit")->text(), QStringLiteral("500"));
        QCOMPARE(Status(&page), QStringLiteral("Setting applied."));
        // The beep is off: announced as 0 whatever the duration choice holds.
        QCOMPARE(Announced(changes), QStringLiteral("0 0 1 0 0 0"));
        // An accepted save makes the sent values the new reference, so a second save finds no
        // difference.
        page.SlotSave();
        QCOMPARE(Status(&page), QStringLiteral("No settings were changed."));

        // A failed save leaves the page dirty, and Save sends again.
        Json::Value fail = Parse(R"({"crvId":0,"times":1,"code":117})");
        QVERIFY(Control(QStringLiteral("/__sim/liveview_outputs/adv_fail"), fail));
        page.GetCheckBox("beep")->setChecked(true);
        page.SlotSave();
        // The mask is lifted after a failed save as well. Without that the page would stay covered
        // and could not be saved again.
        QTRY_COMPARE_WITH_TIMEOUT(unmasks.count(), 2, kWaitMs);
        QCOMPARE(Status(&page), QStringLiteral("The operation failed."));
        QVERIFY(page.IsDirty());
        QCOMPARE(int(Saves().size()), saves + 1);
        page.SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(unmasks.count(), 3, kWaitMs);
        QCOMPARE(int(Saves().size()), saves + 2);
        QVERIFY(Saves()[Json::ArrayIndex(saves + 1)]["params"]["enableBeep"].asBool());
        // With the beep on again the duration choice counts: its 10 is announced, where the save
        // before gave 0.
        QCOMPARE(Announced(changes), QStringLiteral("0 1 1 0 0 10"));
        QVERIFY(SetHost("{}"));
    }

    // ---- The live-view alert window ----

    void windowTabs_data()
    {
        // "enabled" has one digit per tab: 0 is the camera settings, 1 the history, 2 the advanced
        // page. The viewer may not use tab 0, so the window opens on tab 1 for that user.
        QTest::addColumn<int>("priv");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("administrator") << 1 << 0 << "111";
        QTest::newRow("manager") << 2 << 0 << "110";
        QTest::newRow("viewer") << 4 << 1 << "010";
    }

    void windowTabs()
    {
        QFETCH(int, priv);
        QFETCH(int, current);
        QFETCH(QString, enabled);
        // Set before the window is made and opened, so that its tabs are worked out for this user
        // class.
        GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
        auto *liveview = qobject_cast<BorvAppWindow *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_SMART_SEARCH, 0, nullptr));
        QVERIFY(liveview);
        liveview->Show(nullptr);
        auto *window = new LiveviewAlertWidget(liveview);
        window->SlotUpdateLayoutConf(Parse(R"({"name":"Alert desk","Channels":[
            {"itemType":0,"idOnHost":1,"id":1,"crvId":0,"enableInstPlay":true}]})"));
        // Both counts are taken before SlotOpen, which starts the load of the current tab.
        const int settings = AdvCalls("GetCamSetting");
        const int history = Calls("BORV.Vantory.Alert", "Enum");
        window->SlotOpen();
        QCOMPARE(window->GetTabWidget()->currentIndex(), current);
        QString got;
        for (int tab = 0; tab < 3; ++tab) {
            got += window->GetTabWidget()->isTabEnabled(tab) ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(got, enabled);
        QVERIFY(window->IsLoaded(current));
        // Only the tab that is opened loads. For the administrator the settings count rises by 1
        // and the history count by 0; for the viewer it is the other way round.
        QTRY_COMPARE_WITH_TIMEOUT(AdvCalls("GetCamSetting"), settings + (current == 0 ? 1 : 0), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Alert", "Enum"), history + (current == 1 ? 1 : 0), kWaitMs);
        window->close();
        // The alert window was given liveview as its parent, so it is deleted first. Deleted after
        // its parent it would already be gone.
        delete window;
        liveview->close();
        delete liveview;
        // Objects queued with deleteLater are destroyed here and not in the middle of the next
        // row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void windowLoads()
    {
        auto *liveview = qobject_cast<BorvAppWindow *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_SMART_SEARCH, 0, nullptr));
        QVERIFY(liveview);
        liveview->Show(nullptr);
        auto *window = new LiveviewAlertWidget(liveview);
        QSignalSpy advanced(window, &LiveviewAlertWidget::SigAlertAdvancedChanged);
        // This layout has no name, so the title below is the plain one without a suffix.
        const Json::Value layout = Parse(R"({"Channels":[{"itemType":0,"idOnHost":1,"id":1,"crvId":0,
                                                          "enableInstPlay":true}]})");
        window->SlotUpdateLayoutConf(layout);
        QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Alert Management"));
        QCOMPARE(AdvCalls("GetAdvSetting"), AdvCalls("GetAdvSetting"));
        const int adv = AdvCalls("GetAdvSetting");
        const int enums = Calls("BORV.Vantory.Alert", "Enum");
        const int cams = AdvCalls("GetCamSetting");
        // Hidden: a layout change or a detection change loads nothing.
        window->SlotUpdateDetection(1, 0);
        // A call that must not happen cannot be waited for, so the test lets the web API go idle
        // before it checks that the count has not moved.
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(AdvCalls("GetCamSetting"), cams);

        window->SlotOpen();
        QTRY_COMPARE_WITH_TIMEOUT(AdvCalls("GetCamSetting"), cams + 1, kWaitMs);
        // Each tab loads once.
        window->GetTabWidget()->setCurrentIndex(1);
        QTRY_COMPARE_WITH_TIMEOUT(Calls("BORV.Vantory.Alert", "Enum"), enums + 1, kWaitMs);
        window->GetTabWidget()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(AdvCalls("GetAdvSetting"), adv + 1, kWaitMs);
        // The advanced page announces its loaded values, and the window passes that on as its own
        // signal.
        QTRY_COMPARE_WITH_TIMEOUT(advanced.count(), 1, kWaitMs);
        // Goes back over tabs that are already loaded. The counts must stay where they were.
        window->GetTabWidget()->setCurrentIndex(1);
        window->GetTabWidget()->setCurrentIndex(0);
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(AdvCalls("GetCamSetting"), cams + 1);
        QCOMPARE(Calls("BORV.Vantory.Alert", "Enum"), enums + 1);
        QCOMPARE(AdvCalls("GetAdvSetting"), adv + 1);

        // A named layout while shown: the title follows, the current tab loads again.
        window->SlotUpdateLayoutConf(Parse(R"({"name":"Branch","Channels":[{"itemType":0,"idOnHost":2,"id":2,
                                             "crvId":0,"enableInstPlay":true}]})"));
        QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Alert Management - Branch"));
        QTRY_COMPARE_WITH_TIMEOUT(AdvCalls("GetCamSetting"), cams + 2, kWaitMs);
        // Only the current tab reloads at once. The other two are marked as not loaded and fetch
        // again when next shown, which is why the advanced count reaches adv + 2 further down.
        QVERIFY(!window->IsLoaded(1) && !window->IsLoaded(2));
        // A detection change of a camera not in the layout does nothing; of one in it reloads.
        window->SlotUpdateDetection(1, 0);
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(AdvCalls("GetCamSetting"), cams + 2);
        window->SlotUpdateDetection(2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(AdvCalls("GetCamSetting"), cams + 3, kWaitMs);

        // Pushed settings: all six members, or nothing.
        GlobalStore::GetGlobalInfo()->SetEmapTraverse(false);
        const int before = advanced.count();
        // beepDuration is left out. The five members present must not be applied on their own,
        // neither to the announcement nor to the e-map setting.
        window->SlotWebSocketUpdate(WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE,
                                    Parse(R"({"enableBeep":true,"enableEmapTraversing":true,"enableIconFlash":false,
                                              "frameType":1,"maxPopout":4})"));
        QCOMPARE(advanced.count(), before);
        QVERIFY(!GlobalStore::GetGlobalInfo()->IsEmapTraverse());
        window->SlotWebSocketUpdate(WS_CMD_POS_UPDATE, Parse(R"({"enableBeep":true})"));
        QCOMPARE(advanced.count(), before);
        // A duration given as the string "5" counts as present, so the message is taken, but it is
        // announced as 0 seconds.
        window->SlotWebSocketUpdate(WS_CMD_LIVEVIEW_ALERT_SETTING_UPDATE,
                                    Parse(R"({"enableBeep":true,"enableEmapTraversing":true,"enableIconFlash":false,
                                              "frameType":1,"maxPopout":4,"beepDuration":"5"})"));
        QCOMPARE(advanced.count(), before + 1);
        QCOMPARE(Announced(advanced), QStringLiteral("1 1 0 1 4 0"));
        QVERIFY(GlobalStore::GetGlobalInfo()->IsEmapTraverse());
        GlobalStore::GetGlobalInfo()->SetEmapTraverse(false);
        // The same message from the server's push socket.
        QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
        Json::Value frames;
        // Each frame is appended as text, the way it goes over the socket, and not as a JSON
        // object.
        frames["frames"].append(R"({"liveviewAlertSettingUpdate": {"enableBeep":false,"enableEmapTraversing":false,
            "enableIconFlash":true,"frameType":2,"maxPopout":1,"beepDuration":30}})");
        m_sim.Control("POST", QStringLiteral("/__sim/push/send"), frames);
        QTRY_COMPARE_WITH_TIMEOUT(advanced.count(), before + 2, kWaitMs);
        QCOMPARE(Announced(advanced), QStringLiteral("0 0 1 2 1 30"));
        // No push may arrive during the close questions below, where the announcements and the
        // page's state would move.
        WebSocketNotifier::GetInstance()->DeActivate();

        // Closing with a change on the advanced page asks; No keeps it, Yes closes.
        window->GetTabWidget()->setCurrentIndex(2);
        QTRY_COMPARE_WITH_TIMEOUT(AdvCalls("GetAdvSetting"), adv + 2, kWaitMs);
        // The toggle waits until the reply has been taken in, so that the page is dirty from the
        // toggle alone.
        QTRY_VERIFY_WITH_TIMEOUT(window->IsLoaded(2) && !window->GetAdvancedPage()->IsDirty(), kWaitMs);
        QVERIFY(WebApiIdle::Wait());
        window->GetAdvancedPage()->GetCheckBox("emap")->toggle();
        QVERIFY(window->GetTabWidget()->IsDirty());
        emit window->SigCloseClicked();
        BorvMsgWidget *box = ShownMsgBox();
        QVERIFY(box);
        emit box->SigNoClicked();
        QVERIFY(window->isVisible());
        QVERIFY(window->GetAdvancedPage()->IsDirty());
        // The answered box is dropped so that the next ShownMsgBox finds the new question and not
        // this one.
        DropMsgBoxes();
        // Maximized on purpose: the checks after Yes show that hiding also brings the window back
        // to its normal state and minimum size.
        window->SlotMaximize();
        // The page's own request to close has to lead to the same question as the window's close
        // signal.
        emit window->GetAdvancedPage()->SigRequestClose();
        box = ShownMsgBox();
        QVERIFY(box);
        const int camsBeforeHide = AdvCalls("GetCamSetting");
        emit box->SigYesClicked();
        QVERIFY(!window->isVisible());
        QVERIFY(!window->IsMaximized());
        QCOMPARE(window->size(), window->minimumSize());
        // Hiding returns to tab 0 without loading it, and drops the pages' data.
        QCOMPARE(window->GetTabWidget()->currentIndex(), 0);
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(AdvCalls("GetCamSetting"), camsBeforeHide);
        QVERIFY(!window->IsLoaded(0));
        QCOMPARE(window->GetHistoryPage()->GetModel()->rowCount(), 0);
        delete window;
        liveview->close();
        delete liveview;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Hidden only because what holds it is hidden or goes away, the window keeps its pages as
    // they are: the reset builds the empty history's hint, which under a holder being destroyed
    // crashed on the holder's half-gone focus chain.
    void keptWhenItsHolderHides_data()
    {
        QTest::addColumn<bool>("destroyHolder");
        QTest::newRow("holder hidden") << false;
        QTest::newRow("holder destroyed") << true;
    }

    void keptWhenItsHolderHides()
    {
        QFETCH(bool, destroyHolder);
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        auto *scroll = new QScrollArea;
        auto *page = new QWidget;
        auto *row = new QHBoxLayout(page);
        auto *window = new LiveviewAlertWidget();
        QPointer<LiveviewAlertWidget> alive(window);
        // Qt::Widget makes the window an ordinary child of the page instead of a top-level window,
        // so it is shown and hidden along with its holder.
        window->setParent(page, Qt::Widget);
        window->show();
        row->addWidget(window);
        scroll->setWidgetResizable(true);
        // The scroll area owns the page from here on, and through it the alert window, so deleting
        // scroll destroys all three.
        scroll->setWidget(page);
        scroll->resize(900, 700);
        scroll->show();
        // The window has to be really visible before the holder is hidden. Otherwise no hide would
        // reach it and the test would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(scroll));
        // Tab 2 is chosen because a reset goes back to tab 0, so an unwanted reset shows in the
        // tab index as well as in IsLoaded.
        window->GetTabWidget()->setCurrentIndex(2);
        QTRY_VERIFY_WITH_TIMEOUT(window->IsLoaded(2), kWaitMs);
        QVERIFY(WebApiIdle::Wait());
        if (destroyHolder) {
            delete scroll;
            // The window went with its holder. The raw pointers are dangling now, so this row ends
            // here.
            QVERIFY(alive.isNull());
            return;
        }
        scroll->hide();
        QCOMPARE(window->GetTabWidget()->currentIndex(), 2);
        QVERIFY(window->IsLoaded(2));
        // Its own hide still resets.
        scroll->show();
        window->hide();
        QCOMPARE(window->GetTabWidget()->currentIndex(), 0);
        QVERIFY(!window->IsLoaded(2));
        delete scroll;
    }

    // ---- The central-management window ----

    void cmsWindow()
    {
        QVERIFY(SetHost("{}"));
        GlobalStore::GetGlobalInfo()->SetEmapTraverse(false);
        // Calls for a managed server travel as Redirect calls of the host, so these are what is
        // counted here.
        const int redirects = Calls("BORV.Vantory.CMS", "Redirect");
        // The third argument is the server the window is for: 3 here, where the live-view windows
        // above pass 0.
        auto *window = qobject_cast<CMSLiveviewSettingsWin *>(
            WindowMgr::GetInstance()->CreateApp(m_main->GetScreen(0), APP_LIVEVIEW_SETTING, 3, nullptr));
        QVERIFY(window);
        window->Show(nullptr);
        LiveviewAlertAdvancedWidget *page = window->GetPage();
        QVERIFY(window->GetHeader()->GetTitle().endsWith(QStringLiteral("Live View Settings")));
        // isVisibleTo asks about the group's own state within the window, whether or not the
        // window itself is on screen.
        QVERIFY(!page->GetReminderFieldSet()->isVisibleTo(window));
        // Server 3's own setting arrives through the host.
        QTRY_COMPARE_WITH_TIMEOUT(page->GetField("logDays")->text(), QStringLiteral("90"), kWaitMs);
        QCOMPARE(Calls("BORV.Vantory.CMS", "Redirect"), redirects + 1);
        QVERIFY(page->GetCheckBox("emap")->isChecked());
        QVERIFY(page->GetCheckBox("size")->isChecked());
        // A managed server's e-map setting does not become the client's.
        QVERIFY(!GlobalStore::GetGlobalInfo()->IsEmapTraverse());

        // A change asks at Close; No keeps it.
        page->GetField("recDays")->setText(QStringLiteral("45"));
        emit page->SigRequestClose();
        BorvMsgWidget *box = ShownMsgBox();
        QVERIFY(box);
        QCOMPARE(MsgBoxes().size(), 1);
        emit box->SigNoClicked();
        QVERIFY(window->isVisible());
        DropMsgBoxes();
        // The header's close button asks once.
        emit window->GetHeader()->SigClickClose();
        QCOMPARE(MsgBoxes().size(), 1);
        DropMsgBoxes();

        // Save: all ten members to server 3, the hidden reminder ones as loaded.
        const int saves = Saves().size();
        QSignalSpy unmasks(page, &LiveviewAlertAdvancedWidget::SigUnmask);
        page->SlotSave();
        QTRY_COMPARE_WITH_TIMEOUT(unmasks.count(), 1, kWaitMs);
        QCOMPARE(int(Saves().size()), saves + 1);
        const Json::Value saved = Saves()[Json::ArrayIndex(saves)];
        QCOMPARE(saved["crvId"].asInt(), 3);
        // The edit shows only in recRotDay, 45. The reminder members have no visible controls here
        // and still go out, so the save does not leave them out of server 3's setting.
        QCOMPARE(QString::fromStdString(VTRYJson::Write(saved["params"], true)),
                 QStringLiteral(R"({"beepDuration":0,"blRecRotBySize":true,"enableBeep":false,)"
                                R"("enableEmapTraversing":true,"enableIconFlash":false,"frameType":0,)"
                                R"("logRotDay":90,"maxPopout":0,"recRotDay":45,"recRotSize":250})"));
        QVERIFY(!GlobalStore::GetGlobalInfo()->IsEmapTraverse());
        // Saved: closing asks nothing.
        QPointer<CMSLiveviewSettingsWin> alive(window);
        emit page->SigRequestClose();
        QVERIFY(MsgBoxes().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!alive || !alive->isVisible(), kWaitMs);
    }
};

QTEST_MAIN(TestAlertAdvancedSim)
#include "tst_AlertAdvancedSim.moc"
