// The POS device editor against the simulator: the compound save carries only what changed (the
// device "Save" with the whole object, "SetEventConf", both in that order, none at all), a page
// without its tab is not written; a save round-trips the record and commits the pages; a failed
// sub-call keeps its pages dirty and is shown in the server's words while the other is committed;
// the Data Definition tab follows the connector; a refused Save opens the tab of the first invalid
// field and names it; Close asks whenever a tab holds a change.
#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/transactions/EventConfig/TransEventConfigDelegate.h"
#include "apps/transactions/EventConfig/TransEventConfigTable.h"
#include "apps/transactions/EventConfig/TransWizardEventPage.h"
#include "apps/transactions/TransListPage.h"
#include "apps/transactions/TransPosDefs.h"
#include "apps/transactions/Wizard/TransEditWindow.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardAdvancedPage.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvColorField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"

using TestSupport::kWaitMs;

namespace {

// Each value is a bit of its own, so a data row can combine edits: EDIT_DEFINITION | TO_WEBAPI is
// 12, and ApplyEdits tests the bits one by one.
enum Edit
{
    EDIT_DISPLAY = 1,
    EDIT_EVENTS = 2,
    EDIT_DEFINITION = 4,
    TO_WEBAPI = 8,
};

}  // namespace

// Each test opens an editor on a row made from the simulator's own record, edits it through its
// pages and then compares with what the simulator has stored or logged. The window may delete
// itself on closing, so it is held by a guarded pointer.
class tst_TransEditWindowSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void saveParameters_data();
    void saveParameters();
    void saveRoundTrips();
    void failedSubCall_data();
    void failedSubCall();
    void definitionTabFollowsConnector();
    void refusedSaveNamesTheField_data();
    void refusedSaveNamesTheField();
    void invalidEventExpressionNeverSent();
    void closeAsksWithChanges_data();
    void closeAsksWithChanges();
    void leavingDefinitionStopsRawInput();
    void saveOrCloseBeforePagesBuilt_data();
    void saveOrCloseBeforePagesBuilt();
    void opensWithinTheDesktop_data();
    void opensWithinTheDesktop();

private:
    // An editor open on the stored device, its event page loaded.
    TransEditWindow *Open(int deviceId);
    void WriteEvent(TransEventConfigTable *table, int row, const QString &text);
    void ApplyEdits(TransEditWindow *window, int edits);
    // Save clicked; true when the reply has come.
    bool SaveAndWait(TransEditWindow *window);
    Json::Value Stored(int deviceId);

    SimServer m_sim;
    // The editor is filled from an index of this model, so the model is kept for the life of the
    // test object and cleared only once the window is gone.
    QStandardItemModel m_model;
    // Becomes null when the window deletes itself, which lets cleanup() delete it without a check.
    QPointer<TransEditWindow> m_window;
};

// Same order as the calls depend on each other: the simulator has to be running before the manager
// and the store are created.
void tst_TransEditWindowSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_TransEditWindowSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// Every data row starts from the simulator's own devices and an empty call log; the checks for 0
// calls and for port 9100 rest on that.
void tst_TransEditWindowSim::init()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

// Runs after each row, also after a failed check that left the test early. The window goes before
// the model whose row it was opened on; deleting a null pointer does nothing when the window has
// closed by itself.
void tst_TransEditWindowSim::cleanup()
{
    delete m_window.data();
    m_model.clear();
}

// Returns the record as the server holds it, read anew on each call, so it proves what was stored
// and not what the editor shows. An unknown id gives a null value.
Json::Value tst_TransEditWindowSim::Stored(int deviceId)
{
    const Json::Value reply = m_sim.Control("GET", QStringLiteral("/__sim/transactions/devices"));
    for (const Json::Value &device : reply["data"]["devices"]) {
        if (device["id"].asInt() == deviceId)
            return device;
    }
    return Json::Value();
}

// Returns null when the pages are not built or the events not loaded in time, so callers check the
// result first. The window has no parent and is deleted by cleanup().
TransEditWindow *tst_TransEditWindowSim::Open(int deviceId)
{
    m_model.clear();
    m_model.appendRow(TransListPage::CreateStandItem(Stored(deviceId)));
    m_window = new TransEditWindow(nullptr);
    m_window->InitItem(m_model.index(0, 0));
    m_window->show();
    // The test signs in without the host's camera list: the paired camera cannot be chosen.
    if (m_window->GetGeneralPage()->GetCameraCmb()->count() == 0) {
        // Unpaired and committed at once, so this adjustment does not count as an edit; without
        // the commit the "nothing changed" rows would send a Save and Close would ask.
        m_window->GetGeneralPage()->GetPairCheckBox()->setChecked(false);
        m_window->GetGeneralPage()->CommitChange();
    }
    // The later pages are built over the next turns; the event page loads once built.
    if (!QTest::qWaitFor([this] { return m_window->GetUnbuiltPageCount() == 0 && m_window->GetMaskCount() == 0; },
                         kWaitMs))
        return nullptr;
    return m_window;
}

// Writes the text of an event, held in column 2, by way of the delegate as an edit in the table
// would: create the editor, load it, change it, store it. Setting the model directly would bypass
// whatever the delegate does on storing.
void tst_TransEditWindowSim::WriteEvent(TransEventConfigTable *table, int row, const QString &text)
{
    const QModelIndex index = table->GetModel()->index(row, 2);
    auto *delegate = qobject_cast<TransEventConfigDelegate *>(table->itemDelegate());
    // Owns the editor, which is deleted with it when the function returns, after the model has
    // been written.
    QWidget parent;
    QWidget *editor = delegate->createEditor(&parent, QStyleOptionViewItem(), index);
    delegate->setEditorData(editor, index);
    qobject_cast<BorvLineEdit *>(editor)->setText(text);
    delegate->setModelData(editor, table->GetModel(), index);
}

// Applies the edits in a fixed order. The connector comes last, so with EDIT_DEFINITION |
// TO_WEBAPI the definition is changed while its tab is still there.
void tst_TransEditWindowSim::ApplyEdits(TransEditWindow *window, int edits)
{
    if (edits & EDIT_DISPLAY) {
        BorvComboBox *size = window->GetGeneralPage()->GetFontSizeCmb();
        // Picks an index other than the current one, so it is a change whatever size the device
        // has stored.
        size->setCurrentIndex(size->currentIndex() == 0 ? 1 : 0);
    }
    if (edits & EDIT_EVENTS)
        WriteEvent(window->GetEventPage()->GetTable(), 3, QStringLiteral("NO SALE"));
    if (edits & EDIT_DEFINITION)
        window->GetDefinitionPage()->GetAddRuleBtn()->click();
    if (edits & TO_WEBAPI)
        window->GetInfoPage()->GetConnectorCmb()->SelectByData(POS_CONNECTOR_WEBAPI, -1);
}

// Tells only that the save was sent and answered, not that it succeeded: failedSubCall gets true
// as well.
bool tst_TransEditWindowSim::SaveAndWait(TransEditWindow *window)
{
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    // The mask is up as soon as a request is out. A count of 0 here means that the click sent
    // nothing, because a field was refused or nothing had changed.
    if (window->GetMaskCount() != 1)
        return false;
    return QTest::qWaitFor([window] { return window->GetMaskCount() == 0; }, kWaitMs);
}

// The column methods lists the sub-calls in order. definitionWritten is checked only in rows with
// a "Save"; in the others there is no object that could hold the definition.
void tst_TransEditWindowSim::saveParameters_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("edits");
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<bool>("definitionWritten");
    QTest::newRow("nothing changed") << 31 << 0 << QStringList() << false;
    // One changed field sends the whole device, so the encoding and the rule go along although
    // they were not touched.
    QTest::newRow("display only") << 31 << int(EDIT_DISPLAY) << QStringList{"Save"} << true;
    QTest::newRow("events only") << 31 << int(EDIT_EVENTS) << QStringList{"SetEventConf"} << false;
    QTest::newRow("both, in order") << 31 << int(EDIT_DISPLAY | EDIT_EVENTS) << QStringList{"Save", "SetEventConf"}
                                    << true;
    QTest::newRow("definition only") << 31 << int(EDIT_DEFINITION) << QStringList{"Save"} << true;
    // Edited before the connector went to the web API: the page without its tab is not written.
    QTest::newRow("definition then web API") << 31 << int(EDIT_DEFINITION | TO_WEBAPI) << QStringList{"Save"}
                                             << false;
    // Device 62 already uses the web API, so it has no definition tab from the start: the edit on
    // the hidden page counts as no change and nothing is sent.
    QTest::newRow("web API device, definition edited") << 62 << int(EDIT_DEFINITION) << QStringList() << false;
}

void tst_TransEditWindowSim::saveParameters()
{
    QFETCH(int, device);
    QFETCH(int, edits);
    QFETCH(QStringList, methods);
    QFETCH(bool, definitionWritten);
    TransEditWindow *window = Open(device);
    QVERIFY(window);
    ApplyEdits(window, edits);
    // Only builds the request. The editor stays as it is, so the same window can still be asked to
    // save below.
    const Json::Value params = window->BuildSaveParams();
    // With false the second call runs even if the first fails, which failedSubCall needs for
    // events that are saved although the device was refused.
    QCOMPARE(params["stop_when_error"], Json::Value(false));
    // Sequential, so the order of the list below is also the order in which the calls are carried
    // out.
    QCOMPARE(params["mode"].asString(), std::string("sequential"));
    QStringList sent;
    for (const Json::Value &call : params["compound"]) {
        sent << QString::fromStdString(call["method"].asString());
        QCOMPARE(call["api"].asString(), std::string("BORV.Vantory.Transactions.Device"));
        QCOMPARE(call["version"].asInt(), 1);
    }
    QCOMPARE(sent, methods);
    if (methods.contains(QStringLiteral("Save"))) {
        // "Save" comes first whenever it is there, so index 0 is right for both the single and the
        // double request.
        const Json::Value &save = params["compound"][0];
        QCOMPARE(save["actFromHost"], Json::Value(false));
        // The device travels as JSON text inside the JSON request; it has to be on one line and is
        // parsed again here to look at its members.
        const std::string text = save["objectJson"].asString();
        QVERIFY(text.find('\n') == std::string::npos);
        Json::Value object;
        QCOMPARE(VTRYJson::Parse(text, object), 0);
        QCOMPARE(object["id"].asInt(), device);
        QCOMPARE(object["name"].asString(), Stored(device)["name"].asString());
        // These two belong to the definition page, so they are either both there or both absent,
        // depending on whether the page has its tab.
        QCOMPARE(object.isMember("pos_parsing_rule"), definitionWritten);
        QCOMPARE(object.isMember("encoding"), definitionWritten);
        // Fields from the other pages, present whichever page was edited.
        for (const char *key : {"osd_fontsize", "pairedcam_id", "osd_keep_seconds", "omit_segments", "connector"})
            QVERIFY2(object.isMember(key), key);
    }
    if (methods.isEmpty()) {
        // With nothing to send, saving puts up no mask and says in the status line that nothing
        // was changed.
        window->SlotSave();
        QCOMPARE(window->GetMaskCount(), 0);
        QCOMPARE(window->GetStatusText(), BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE));
    }
}

// Saves a device and its events together and follows the values to the server and back into the
// editor's own state.
void tst_TransEditWindowSim::saveRoundTrips()
{
    TransEditWindow *window = Open(31);
    QVERIFY(window);
    window->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Till 1 front"));
    ApplyEdits(window, EDIT_DISPLAY | EDIT_EVENTS);
    // Read after the edit, so it is the new size, and compared with the stored record further
    // down.
    const int fontSize = window->GetGeneralPage()->GetOsdMsgInfo().fontSize;
    QVERIFY(SaveAndWait(window));
    QCOMPARE(window->GetStatusText(), BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED));
    // A successful save commits the pages, which is why Close below no longer asks.
    QVERIFY(!window->GetTabs()->IsDirty());
    // The window's title takes up the new name without reopening.
    QVERIFY(window->GetHeader()->GetTitle().endsWith(QStringLiteral(" - Till 1 front")));
    const Json::Value stored = Stored(31);
    QCOMPARE(stored["name"].asString(), std::string("Till 1 front"));
    QCOMPARE(stored["osd_fontsize"].asInt(), fontSize);
    Json::Value events = m_sim.Control("GET", QStringLiteral("/__sim/transactions_events/state"))["data"]["devices"];
    // The events are kept apart from the device, under the key "0/31"; entry 3 is the row that
    // ApplyEdits wrote.
    QCOMPARE(events["0/31"][3]["content"].asString(), std::string("NO SALE"));
    // Saved, Close leaves at once.
    QPointer<TransEditWindow> guard(window);
    window->GetButton(BOTTOM_BTN_CLOSE)->click();
    // This check relies on the window outliving the click: the deletion is awaited in the next
    // line, where the event loop runs.
    QVERIFY(!window->GetLastMessage());
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWaitMs);
}

// Both rows change both parts, and one of the two calls is made to fail; the two flags say which
// part the server has to hold afterwards.
void tst_TransEditWindowSim::failedSubCall_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("deviceSaved");
    QTest::addColumn<bool>("eventsSaved");
    QTest::newRow("events refused after a good save") << "SetEventConf" << true << false;
    QTest::newRow("save refused, events good") << "Save" << false << true;
}

// Each part is committed by its own result. A page that failed stays changed and is sent again,
// while the one that succeeded is left out of the next save.
void tst_TransEditWindowSim::failedSubCall()
{
    QFETCH(QString, failing);
    QFETCH(bool, deviceSaved);
    QFETCH(bool, eventsSaved);
    Json::Value fail;
    fail["method"] = failing.toStdString();
    fail["code"] = 419;
    // Device calls and event calls are made to fail through separate control paths.
    const QString control = failing == QLatin1String("Save") ? QStringLiteral("/__sim/transactions/fail")
                                                              : QStringLiteral("/__sim/transactions_events/fail");
    TransEditWindow *window = Open(31);
    QVERIFY(window);
    // Set after Open(), so the editor has loaded normally and the save is the first to meet the
    // failure.
    QVERIFY(m_sim.Control("POST", control, fail)["success"].asBool());
    // The new name makes the device part due, the event edit in the next line the other part.
    window->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Till 1 back"));
    ApplyEdits(window, EDIT_EVENTS);
    QVERIFY(SaveAndWait(window));

    QVERIFY(window->GetLastMessage());
    // A reply with the same code is put through the client's own error lookup, so the expected
    // words follow the code and are not written out here.
    Json::Value reply;
    reply["error"]["code"] = 419;
    QVERIFY(window->GetLastMessage()->GetMsgLabel()->text().contains(GetErrorMsg(reply)));
    QVERIFY(window->GetStatusText() != BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED));
    // Compares two truths: the new name is on the server exactly when the row says that the device
    // was saved.
    QCOMPARE(Stored(31)["name"].asString() == "Till 1 back", deviceSaved);
    QCOMPARE(window->GetInfoPage()->IsDirty(), !deviceSaved);
    QCOMPARE(window->GetEventPage()->IsDirty(), !eventsSaved);
    // The title follows the stored name, not the typed one, so it stays as it was when the device
    // call failed.
    QCOMPARE(window->GetHeader()->GetTitle().endsWith(QStringLiteral("Till 1 back")), deviceSaved);
    // Sent again, only what failed goes.
    const Json::Value again = window->BuildSaveParams()["compound"];
    QCOMPARE(again.size(), 1u);
    QCOMPARE(again[0]["method"].asString(), failing.toStdString());
}

// Changes the connector back and forth and watches the tab come and go in place.
void tst_TransEditWindowSim::definitionTabFollowsConnector()
{
    TransEditWindow *window = Open(62);
    QVERIFY(window);
    BorvTabWidget *tabs = window->GetTabs();
    // Four tabs with the web API as connector, five with one that delivers raw text.
    QCOMPARE(tabs->count(), 4);
    QVERIFY(!window->IsDefinitionTabShown());
    window->GetInfoPage()->GetConnectorCmb()->SelectByData(POS_CONNECTOR_TCP, -1);
    QCOMPARE(tabs->count(), 5);
    // Put back at index 1, not appended at the end.
    QCOMPARE(tabs->IndexOfPage(window->GetDefinitionPage()), 1);
    QCOMPARE(tabs->tabText(1), StrTable::LoadStr(StrTable::transactions_def_tab));
    // From one raw connector to another: the tab must not be added a second time.
    window->GetInfoPage()->GetConnectorCmb()->SelectByData(POS_CONNECTOR_SERIAL, -1);
    QCOMPARE(tabs->count(), 5);
    window->GetInfoPage()->GetConnectorCmb()->SelectByData(POS_CONNECTOR_WEBAPI, -1);
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->IndexOfPage(window->GetDefinitionPage()), -1);
    // The page outlives its tab, so edits made on it are not lost when the connector is changed
    // back.
    QVERIFY(window->GetDefinitionPage());
}

// The number in page selects the field in the test's switch: 0 port, 1 address, 2 keep time, 3
// font color, 4 background color, 5 encoding. The column fixed is a value the same field accepts.
void tst_TransEditWindowSim::refusedSaveNamesTheField_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("reason");  // beside the field
    QTest::addColumn<bool>("typed");      // keyed in: every key stays
    const QString color = StrTable::LoadStr(StrTable::transactions_osd_color_format);
    QTest::newRow("port out of range") << 0 << "70000" << "Port" << "9101"
                                       << "Please enter a value between 1 and 65535." << false;
    QTest::newRow("address out of range") << 1 << "10.0.0.300" << "IP address" << "10.0.0.30"
                                          << "Please enter an IPv4 address, such as 192.168.1.10." << false;
    QTest::newRow("keep time of 0") << 2 << "0" << "Retain for (seconds)" << "10"
                                    << "Please enter a value between 1 and 600." << false;
    // Keyed in, because the field has to keep letters and a minus sign and refuse them on Save,
    // not swallow them while typing.
    QTest::newRow("keep time typed ab-1") << 2 << "ab-1" << "Retain for (seconds)" << "10"
                                          << "Please enter a value between 1 and 600." << true;
    QTest::newRow("font color #12") << 3 << "#12" << "Font color" << "#00FF00" << color << true;
    QTest::newRow("background color #ggg") << 4 << "#ggg" << "Background color" << "#000000" << color << false;
    QTest::newRow("encoding typed freely") << 5 << "FOO-99" << "Encoding" << "UTF-8"
                                           << StrTable::LoadStr(StrTable::transactions_def_choose_encoding) << true;
}

void tst_TransEditWindowSim::refusedSaveNamesTheField()
{
    QFETCH(int, page);
    QFETCH(QString, value);
    QFETCH(QString, name);
    QFETCH(QString, fixed);
    QFETCH(QString, reason);
    QFETCH(bool, typed);
    TransEditWindow *window = Open(31);
    QVERIFY(window);
    // The server's encodings have come: only they are offered.
    QTRY_COMPARE_WITH_TIMEOUT(window->GetDefinitionPage()->GetEncodingReqId(), 0, kWaitMs);
    // Refused from another tab: the field's own tab opens.
    window->GetTabs()->SetCurrentWidget(window->GetEventPage());
    // The port and the address lie on the Information page, so that page is the default and the
    // other cases set their own.
    BorvLineEdit *field = nullptr;
    QWidget *tab = window->GetInfoPage();
    switch (page) {
    case 0:
        field = window->GetInfoPage()->GetPortEdit();
        break;
    case 1:
        field = window->GetInfoPage()->GetHostEdit();
        break;
    case 2:
        field = window->GetAdvancedPage()->GetKeepEdit();
        tab = window->GetAdvancedPage();
        break;
    case 3:
    case 4:
        field = (page == 3 ? window->GetGeneralPage()->GetFontColorField()
                           : window->GetGeneralPage()->GetBgColorField())->GetLineEdit();
        tab = window->GetGeneralPage();
        break;
    default:
        field = qobject_cast<BorvLineEdit *>(window->GetDefinitionPage()->GetEncodingBox()->lineEdit());
        tab = window->GetDefinitionPage();
        break;
    }
    QVERIFY(field);
    if (typed) {
        field->clear();
        // Key presses pass through the field's input checks, which setText() bypasses; the
        // comparison below then proves that no key was dropped.
        QTest::keyClicks(field, value);
    } else {
        field->setText(value);
    }
    QCOMPARE(field->text(), value);
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    // Refused before anything is sent, so no mask is up.
    QCOMPARE(window->GetMaskCount(), 0);
    QCOMPARE(window->GetTabs()->GetPage(window->GetTabs()->currentIndex()), tab);
    // The focus may sit on the field itself or on a widget inside it; either lets the user type on
    // at once.
    QVERIFY(field->hasFocus() || QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(window->GetStatusText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(window, name), qPrintable(RefusalShown(window)));
    // The status line has the general sentence, while the field's own name and reason are shown
    // together beside it, as in "Port: Please enter a value between 1 and 65535."
    QCOMPARE(RefusalShown(window), name + QStringLiteral(": ") + reason);
    // The server still has the first port, and the empty log below shows that no device call was
    // made at all.
    QCOMPARE(Stored(31)["port"].asInt(), 9100);
    QCOMPARE(Stored(31)["osd_fontcolor"].asString() == "#12", false);
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/transactions/calls"))["data"]["calls"].size(), 0u);
    // Still wrong after an edit: the refusal stays; corrected, it goes, whatever tab is shown next.
    QTest::keyClick(field, Qt::Key_End);
    // The added key has to leave the value wrong: 70000 becomes 700000, 0 becomes 00, FOO-99 gets
    // an x. The last three fields take a letter, because a 0 would turn #12 into #120, three
    // proper hex digits.
    QTest::keyClick(field, page >= 3 ? Qt::Key_X : Qt::Key_0);
    QCOMPARE(window->GetStatusText(), GeneralRefusal());
    // Selected, so the first key of the correct value replaces the wrong one.
    field->selectAll();
    QTest::keyClicks(field, fixed);
    QCOMPARE(field->text(), fixed);
    // The refusal is withdrawn by the typing itself, without another Save.
    QCOMPARE(window->GetStatusText(), QString());
    QCOMPARE(field->property("Legal").toBool(), true);
    window->GetTabs()->SetCurrentWidget(window->GetGeneralPage());
    QCOMPARE(window->GetStatusText(), QString());
}

// The event page is checked too: an expression that does not compile opens its tab and nothing
// is sent, though the device's own pages would pass.
void tst_TransEditWindowSim::invalidEventExpressionNeverSent()
{
    TransEditWindow *window = Open(31);
    QVERIFY(window);
    TransEventConfigTable *table = window->GetEventPage()->GetTable();
    const QModelIndex type = table->GetModel()->index(2, 1);
    // Turns the third event into a regular expression; only then is its text compiled and can it
    // be refused.
    table->GetModel()->setData(type, true, Qt::UserRole);
    // Neither the bracket nor the group is closed, so the expression cannot compile.
    WriteEvent(table, 2, QStringLiteral("TOTAL ([0-9"));
    // A valid change to the device makes "Save" due as well: the bad event has to hold back both
    // calls, not just its own.
    ApplyEdits(window, EDIT_DISPLAY);
    window->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(window->GetMaskCount(), 0);
    QCOMPARE(window->GetTabs()->GetPage(window->GetTabs()->currentIndex()),
             static_cast<QWidget *>(window->GetEventPage()));
    // The refusal shows why beside the event's text.
    QCOMPARE(window->GetStatusText(), GeneralRefusal());
    // Row 2 counts from 0, so the message names the third entry, and the name of the column stands
    // before it.
    QCOMPARE(RefusalShown(window), QStringLiteral("Text (User Define 3): This regular expression is not valid."));
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/transactions/calls"))["data"]["calls"];
    QCOMPARE(calls.size(), 0u);
}

// Here asks tells whether closing brings up the question about unsaved changes.
void tst_TransEditWindowSim::closeAsksWithChanges_data()
{
    QTest::addColumn<int>("edits");
    QTest::addColumn<bool>("eventsLoadFail");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing changed") << 0 << false << false;
    // The empty event table of a failed load is no change.
    QTest::newRow("events failed to load") << 0 << true << false;
    QTest::newRow("display changed") << int(EDIT_DISPLAY) << false << true;
    QTest::newRow("events changed") << int(EDIT_EVENTS) << false << true;
    QTest::newRow("definition changed") << int(EDIT_DEFINITION) << false << true;
}

void tst_TransEditWindowSim::closeAsksWithChanges()
{
    QFETCH(int, edits);
    QFETCH(bool, eventsLoadFail);
    QFETCH(bool, asks);
    if (eventsLoadFail) {
        Json::Value fail;
        // Set before Open(), because that is when the events are loaded.
        fail["method"] = "GetEventConf";
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions_events/fail"), fail)["success"].asBool());
    }
    TransEditWindow *window = Open(31);
    QVERIFY(window);
    ApplyEdits(window, edits);
    QPointer<TransEditWindow> guard(window);
    // First the window's close signal, later the Close button: both ways have to ask.
    emit window->SigCloseClicked();
    QCOMPARE(window->GetLastMessage() != nullptr, asks);
    if (asks) {
        QVERIFY(window->GetLastMessage()->GetMsgLabel()->text().contains(
            StrTable::LoadStr(StrTable::audio_pattern_leave_unsaved)));
        emit window->GetLastMessage()->SigNoClicked();
        // Deferred deletions are carried out now, so a window that had wrongly scheduled its own
        // deletion would be gone before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard.isNull());
        QVERIFY(window->isVisible());
        // Answering No has not dropped the changes, so closing asks again.
        window->GetButton(BOTTOM_BTN_CLOSE)->click();
        QVERIFY(window->GetLastMessage());
        // Yes leaves without saving; the guard becomes null once the window has deleted itself.
        emit window->GetLastMessage()->SigYesClicked();
    }
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWaitMs);
}

// The raw connection belongs to the definition tab: it ends when another tab is shown and does not
// come back by itself.
void tst_TransEditWindowSim::leavingDefinitionStopsRawInput()
{
    TransEditWindow *window = Open(31);
    QVERIFY(window);
    BorvTabWidget *tabs = window->GetTabs();
    tabs->SetCurrentWidget(window->GetDefinitionPage());
    window->SlotConnectInput();
    QTRY_VERIFY_WITH_TIMEOUT(window->GetInputStream()->IsConnected(), kWaitMs);
    // Selecting the tab that is already shown is no leaving, so the connection has to survive it.
    tabs->SetCurrentWidget(window->GetDefinitionPage());
    QVERIFY(window->GetInputStream()->IsConnected());
    tabs->SetCurrentWidget(window->GetGeneralPage());
    // First the client's view, then the server's: the connection has to be closed there too, not
    // just forgotten here.
    QTRY_VERIFY_WITH_TIMEOUT(!window->GetInputStream()->IsConnected(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/transactions_raw/state"))["data"]["connections"].size(), 0u,
        kWaitMs);
    // Back on the tab the switch says so, as on the first visit; switched on, one connection again.
    tabs->SetCurrentWidget(window->GetDefinitionPage());
    InputStreamButton *collect = window->GetDefinitionPage()->GetCollectSwitch();
    QCOMPARE(collect->GetStatus(), PLAY_BTN_STOPPED);
    QVERIFY(!collect->IsOn());
    collect->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->GetInputStream()->IsConnected(), kWaitMs);
    QCOMPARE(collect->GetStatus(), PLAY_BTN_PLAYING);
    // Exactly one: the first connection was really released and the second click did not open two.
    QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/transactions_raw/state"))["data"]["connections"].size(), 1u);
}

// Save and Close are pressed while four of the five pages do not exist yet, once with and once
// without a change.
void tst_TransEditWindowSim::saveOrCloseBeforePagesBuilt_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<bool>("save");
    QTest::newRow("renamed, saved at once") << true << true;
    QTest::newRow("unchanged, saved at once") << false << true;
    QTest::newRow("renamed, closed at once") << true << false;
    QTest::newRow("unchanged, closed at once") << false << false;
}

void tst_TransEditWindowSim::saveOrCloseBeforePagesBuilt()
{
    QFETCH(bool, renamed);
    QFETCH(bool, save);
    // Does not use Open(), which waits until the pages are built. The row is a copy, so switching
    // off the pairing leaves the server's record alone.
    Json::Value row = Stored(31);
    // The test signs in without the host's camera list: the row's camera cannot be chosen.
    row["pairedcam_enable"] = false;
    m_model.clear();
    m_model.appendRow(TransListPage::CreateStandItem(row));
    m_window = new TransEditWindow(nullptr);
    m_window->InitItem(m_model.index(0, 0));
    m_window->show();
    // No turn of the event loop yet: only the Information page is built.
    QCOMPARE(m_window->GetUnbuiltPageCount(), 4);
    if (renamed)
        m_window->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Till 1 front"));
    QPointer<TransEditWindow> guard(m_window.data());
    if (!save) {
        m_window->GetButton(BOTTOM_BTN_CLOSE)->click();
        // A changed name asks, an untouched editor does not: pages that are not built yet must not
        // count as changed.
        QCOMPARE(m_window->GetLastMessage() != nullptr, renamed);
        if (renamed)
            emit m_window->GetLastMessage()->SigYesClicked();
        QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWaitMs);
        return;
    }
    m_window->GetButton(BOTTOM_BTN_SAVE)->click();
    // Nothing was changed, so building the missing pages for the save must not make a change of
    // its own: no mask, no call.
    if (!renamed) {
        QCOMPARE(m_window->GetMaskCount(), 0);
        QCOMPARE(m_window->GetStatusText(), BorvStatusWidget::StatusText(STATUS_WARN_NO_CHANGE));
        QCOMPARE(m_sim.Control("GET", QStringLiteral("/__sim/transactions/calls"))["data"]["calls"].size(), 0u);
        return;
    }
    QCOMPARE(m_window->GetMaskCount(), 1);
    QVERIFY(QTest::qWaitFor([this] { return m_window->GetMaskCount() == 0; }, kWaitMs));
    QCOMPARE(m_window->GetStatusText(), BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED));
    // The pages built for the save wrote the row's values, not their empty forms (without a
    // pairing the camera is not written).
    const Json::Value stored = Stored(31);
    QCOMPARE(stored["name"].asString(), std::string("Till 1 front"));
    // Goes through every member of the record and not a chosen few, so a value that a late page
    // wrote from its empty form is found under its name. The new name and the two camera fields
    // are left out, as they may differ.
    for (const std::string &key : row.getMemberNames()) {
        if (key != "name" && key != "pairedcam_id" && key != "pairedcam_stream")
            QVERIFY2(stored[key] == row[key], key.c_str());
    }
    QVERIFY(!m_window->GetTabs()->IsDirty());
}

// The remaining test functions may follow the macro, because they are declared in the class above
// and defined in the same source file.
QTEST_MAIN(tst_TransEditWindowSim)
void tst_TransEditWindowSim::opensWithinTheDesktop_data()
{
    // The sizes are in logical pixels, the unit in which the window is laid out.
    QTest::addColumn<QSize>("screen");
    // 960x540 is what a 1920x1080 screen at scale 2 gives.
    QTest::newRow("1920x1080 at scale 2") << QSize(960, 540);
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("roomy screen") << QSize(1600, 1000);
}

// Placed as the window manager places it, the editor lies inside the desktop below the taskbar
// on every tab, and its button bar inside the editor, below the tab's page.
void tst_TransEditWindowSim::opensWithinTheDesktop()
{
    QFETCH(QSize, screen);
    // A host with one screen of the row's size; its desktop is the rectangle that the editor has
    // to stay in.
    FakeMainDialog dialog({QRect(QPoint(0, 0), screen)}, 30);
    dialog.show();
    ScreenBaseIf *desk = dialog.GetScreen(0);
    const QRect desktop = desk->GetDesktopRect();
    m_model.clear();
    m_model.appendRow(TransListPage::CreateStandItem(Stored(1)));
    m_window = new TransEditWindow(nullptr);
    m_window->SetScreen(desk);
    m_window->InitItem(m_model.index(0, 0));
    // Fitted before it is shown and before the later pages exist, so those pages have to get by
    // with the size chosen here.
    m_window->FitInScreen(QRect(desktop.topLeft(), m_window->size()), desk, true);
    m_window->show();
    QVERIFY(QTest::qWaitFor([this] { return m_window->GetUnbuiltPageCount() == 0 && m_window->GetMaskCount() == 0; },
                            kWaitMs));
    BorvTabWidget *tabs = m_window->GetTabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // A tab that cannot be opened has no page to show, so it is passed over.
        if (!tabs->isTabEnabled(tab))
            continue;
        tabs->setCurrentIndex(tab);
        // Changing the tab only posts the request for a new layout; without this the positions
        // read below would be those of the tab before.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString where = QStringLiteral("tab %1: ").arg(tabs->tabText(tab));
        // Brought into the dialog's coordinates, the ones in which the desktop rectangle is given.
        const QRect window(m_window->mapTo(&dialog, QPoint(0, 0)), m_window->size());
        QVERIFY2(desktop.contains(window), qPrintable(where + QStringLiteral("editor %1,%2 %3x%4 on a desktop of %5x%6")
                                                                  .arg(window.x()).arg(window.y()).arg(window.width())
                                                                  .arg(window.height()).arg(desktop.width())
                                                                  .arg(desktop.height())));
        BorvBaseButton *save = m_window->GetButton(BOTTOM_BTN_SAVE);
        const QRect button(save->mapTo(m_window, QPoint(0, 0)), save->size());
        QVERIFY2(m_window->rect().contains(button),
                 qPrintable(where + QStringLiteral("Save at %1..%2 in an editor %3 high")
                                        .arg(button.top()).arg(button.bottom()).arg(m_window->height())));
        // What shows of the tabs lies above Save; what does not show can be scrolled to.
        QWidget *shown = tabs;
        // A scroll area puts its widget into a viewport, so the scroll area is the grandparent of
        // the tabs. Without one the cast gives null and the tabs themselves are what shows.
        auto *scroll = qobject_cast<QAbstractScrollArea *>(tabs->parentWidget() ? tabs->parentWidget()->parentWidget() : nullptr);
        if (scroll)
            shown = scroll->viewport();
        const QRect shownRect(shown->mapTo(m_window, QPoint(0, 0)), shown->size());
        // QRect::bottom() is the last row inside the rectangle, so a pane from 0 to 499 is clear
        // of a button starting at 500.
        QVERIFY2(shownRect.bottom() < button.top(),
                 qPrintable(where + QStringLiteral("tabs shown down to %1 over Save at %2").arg(shownRect.bottom()).arg(button.top())));
        // The part of the tabs that does not fit the viewport. Tabs 700 high in a viewport of 450
        // leave 250, which the scroll bar has to reach; without a scroll area nothing may be left
        // over.
        const int hidden = tabs->height() - shown->height();
        QVERIFY2(hidden <= (scroll ? scroll->verticalScrollBar()->maximum() : 0),
                 qPrintable(where + QStringLiteral("%1 of the tabs out of reach").arg(hidden)));
    }
    // Before the screen it is bound to goes.
    delete m_window.data();
}

#include "tst_TransEditWindowSim.moc"
