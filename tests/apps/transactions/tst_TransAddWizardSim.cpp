// The add wizard of POS devices against the simulator: the start step per host kind (a plain
// recording server starts on Information and saves with "crv_id" 0); the server step's add-on
// check per server (the host itself not asked, a service that runs moving on after one Next, one
// that is off asked about: No asks again on the next Next, Yes enables and moves on, a failed
// Enable or query said and the step left as it was); the steps per connector (the web-API
// connector skips the data definition and its keys); the raw input started on entering the
// definition step, kept going forward and stopped going back, the definition kept across a
// return; refused input named on its own step (a name taken, an address or port out of range, an
// empty pattern of the parsing rule, a display step without its camera, also at Finish); a failed save said with every entry kept, and
// a good one closing the wizard with the device in the server's list; Close asking after a change;
// Next and Cancel on top of every step and Next taking a real click there.

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QStandardItemModel>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <json/json.h>

#include "RecSimSession.h"
#include "apps/camera/picker/ServerTable.h"
#include "apps/transactions/Wizard/DefinePage.h"
#include "apps/transactions/Wizard/DeviceInfoPage.h"
#include "apps/transactions/Wizard/GeneralPage.h"
#include "apps/transactions/Wizard/ServerSelectPage.h"
#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TransAddWizard.h"
#include "apps/transactions/Wizard/TransInputStreamClient.h"
#include "apps/transactions/Wizard/TransWizardDefinitionPage.h"
#include "apps/transactions/Wizard/TransWizardGeneralPage.h"
#include "apps/transactions/Wizard/TransWizardInfoPage.h"
#include "core/VTRYJson.h"
#include "desktop/WindowMgr.h"
#include "store/CMSInfo.h"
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
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

namespace tst_TransAddWizardSimFile {

void SetCmsHost(bool host)
{
    Json::Value info(Json::objectValue);
    info["central_enable"] = host;
    info["central_mode"] = host ? 1 : 0;
    CMSInfo::GetInstance()->UpdateCmsInfo(info, false);
}

QString StatusText(BorvWizard *wizard)
{
    BorvStatusWidget *status = wizard->GetBottomBar()->GetStatusWidget();
    return status->isHidden() ? QString() : status->GetTextLabel()->GetCompleteText();
}

const char kRule[] = R"({"begin": {"pattern": "\u0002", "match_type": 1},
    "complete": {"pattern": "TOTAL", "match_type": 1}, "cancel": {"pattern": "VOID", "match_type": 1},
    "text_rule": [{"find": "#", "type": 1, "replacement": "No."}]})";

// The failure text of a reply with that error code.
QString ErrorText(int code)
{
    Json::Value reply;
    reply["success"] = false;
    reply["error"]["code"] = code;
    return GetErrorMsg(reply);
}

// The message box opened last and not answered yet (an answered one is dropped by Answer), null
// when none is.
BorvMsgWidget *Box()
{
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    return boxes.isEmpty() ? nullptr : boxes.last();
}

// The box's message as plain text.
QString BoxText(BorvMsgWidget *box)
{
    return box ? QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText() : QString();
}

// Clicks the box's button and drops the box, so that Box() finds only the boxes opened after.
void Answer(BorvMsgWidget *box, MSG_BUTTON_ID button)
{
    box->GetButton(button)->click();
    DropMsgBoxes();
}

}  // namespace tst_TransAddWizardSimFile

namespace AddWizSim = tst_TransAddWizardSimFile;

class tst_TransAddWizardSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void startStep_data();
    void startStep();
    void nextWithoutServer();
    void serverCheck_data();
    void serverCheck();
    void connectorPaths_data();
    void connectorPaths();
    void rawInputFollowsTheDefinitionStep();
    void refusedInputNamed_data();
    void refusedInputNamed();
    void refusedPatternNamed_data();
    void refusedPatternNamed();
    void finishWithInvalidDisplayStep_data();
    void finishWithInvalidDisplayStep();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void closeAsksAfterAChange();
    void buttonsTakeAClick_data();
    void buttonsTakeAClick();

private:
    QWidget *TopAt(BOTTOM_BUTTON_ID id);
    bool ClickOnScreen(BOTTOM_BUTTON_ID id);
    TransAddWizard *Open();
    bool WaitIdle();
    bool Click(BOTTOM_BUTTON_ID id);
    bool ChooseServer(int crvId);
    void FillInfo(const QString &name, int connector);
    void Define();
    Json::Value Control(const char *method, const QString &path, const Json::Value &body = Json::Value());
    Json::Value AddOnCalls();
    int RawConnections();
    Json::Value Devices();

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<TransAddWizard> m_wizard;
};

void tst_TransAddWizardSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    m_dialog = new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    WindowMgr::GetInstance();
    RecSimSession::SignIn(m_sim, "admin", true);
    QVERIFY(!QTest::currentTestFailed());
}

void tst_TransAddWizardSim::init()
{
    AddWizSim::SetCmsHost(true);
    // The service as the fixture has it: off on the recording server the host lists.
    Json::Value body;
    body["addon"]["crvId"] = 3;
    body["addon"]["service"] = 7;
    body["addon"]["on"] = false;
    QVERIFY(Control("POST", QStringLiteral("/__sim/source_tree"), body)["success"].asBool());
}

void tst_TransAddWizardSim::cleanup()
{
    delete m_wizard.data();
    DropMsgBoxes();
}

void tst_TransAddWizardSim::cleanupTestCase()
{
    delete m_wizard.data();
    DropMsgBoxes();
    WindowMgr::FreeInstance();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

TransAddWizard *tst_TransAddWizardSim::Open()
{
    delete m_wizard.data();
    m_wizard = new TransAddWizard(nullptr);
    m_wizard->show();
    return m_wizard;
}

bool tst_TransAddWizardSim::WaitIdle()
{
    return QTest::qWaitFor([this] { return !m_wizard || !m_wizard->IsMasking(); }, kWaitMs) && m_wizard;
}

bool tst_TransAddWizardSim::Click(BOTTOM_BUTTON_ID id)
{
    if (!WaitIdle())
        return false;
    BorvBaseButton *button = m_wizard->GetBottomBarButton(id);
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// The widget that takes a click at the middle of the button: the button (or a part of it), or
// null when a sibling lies over it there, the middle is outside the window, or the content does
// not fill the window (its pages then spill over the bar).
QWidget *tst_TransAddWizardSim::TopAt(BOTTOM_BUTTON_ID id)
{
    if (!WaitIdle())
        return nullptr;
    BorvBaseButton *button = m_wizard->GetBottomBarButton(id);
    if (!button || !button->isVisible())
        return nullptr;
    const QRect inWizard(button->mapTo(m_wizard, QPoint(0, 0)), button->size());
    if (!m_wizard->rect().contains(inWizard)) {
        qWarning("button at %d,%d %dx%d outside the window %dx%d", inWizard.x(), inWizard.y(), inWizard.width(),
                 inWizard.height(), m_wizard->width(), m_wizard->height());
        return nullptr;
    }
    // The content reaches the window's right and bottom edges; the pages and the bar lie inside
    // it, one above the other, as wide as each other.
    QWidget *content = m_wizard->GetContent();
    QWidget *pages = m_wizard->findChild<QWidget *>(QStringLiteral("WizardPages"));
    QWidget *bar = m_wizard->GetBottomBar();
    // Scrolling pages: what shows of them, and what does not can be scrolled to.
    QWidget *holder = pages->parentWidget() ? pages->parentWidget()->parentWidget() : nullptr;
    if (auto *scroll = qobject_cast<QAbstractScrollArea *>(holder)) {
        if (pages->height() - scroll->viewport()->height() > scroll->verticalScrollBar()->maximum()) {
            qWarning("pages %d high in a view of %d scroll by %d only", pages->height(), scroll->viewport()->height(),
                     scroll->verticalScrollBar()->maximum());
            return nullptr;
        }
        pages = scroll->viewport();
    }
    const QRect contentRect(content->mapTo(m_wizard, QPoint(0, 0)), content->size());
    const QRect pagesRect(pages->mapTo(m_wizard, QPoint(0, 0)), pages->size());
    const QRect barRect(bar->mapTo(m_wizard, QPoint(0, 0)), bar->size());
    if (contentRect.bottomRight() != m_wizard->rect().bottomRight() || !contentRect.contains(pagesRect) ||
        !contentRect.contains(barRect) || pagesRect.intersects(barRect) ||
        pagesRect.width() != barRect.width()) {
        qWarning("content at %d,%d %dx%d, pages at %d,%d %dx%d, bar at %d,%d %dx%d", contentRect.x(), contentRect.y(),
                 contentRect.width(), contentRect.height(), pagesRect.x(), pagesRect.y(), pagesRect.width(),
                 pagesRect.height(), barRect.x(), barRect.y(), barRect.width(), barRect.height());
        return nullptr;
    }
    QWidget *top = m_wizard->childAt(inWizard.center());
    if (top != button && !button->isAncestorOf(top)) {
        qWarning("button under %s", top ? top->metaObject()->className() : "nothing");
        return nullptr;
    }
    return top;
}

// Clicks the button where the operator would: on whatever takes the click at its middle.
bool tst_TransAddWizardSim::ClickOnScreen(BOTTOM_BUTTON_ID id)
{
    QWidget *top = TopAt(id);
    if (!top)
        return false;
    BorvBaseButton *button = m_wizard->GetBottomBarButton(id);
    const QPoint middle = button->mapTo(top, button->rect().center());
    QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, middle);
    return true;
}

bool tst_TransAddWizardSim::ChooseServer(int crvId)
{
    if (!WaitIdle())
        return false;
    ServerTable *table = m_wizard->GetServerPage()->GetTable();
    QStandardItemModel *model = table->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(ServerTable::ROLE_CRV_ID).toInt() == crvId) {
            table->SlotRowSelected(index);
            return table->GetSelectedCrvId() == crvId;
        }
    }
    return false;
}

void tst_TransAddWizardSim::FillInfo(const QString &name, int connector)
{
    TransWizardInfoPage *info = m_wizard->GetInfoPage()->GetContent();
    info->GetConnectorCmb()->SelectByData(connector, -1);
    info->GetNameEdit()->setText(name);
    info->GetHostEdit()->setText(connector == POS_CONNECTOR_TCP ? QStringLiteral("10.0.0.9") : QString());
    info->GetPortEdit()->setText(connector == POS_CONNECTOR_TCP ? QStringLiteral("9100") : QString());
}

// A parsing rule on the definition step (a new device's starts empty, which the step refuses).
void tst_TransAddWizardSim::Define()
{
    m_wizard->GetDefinePage()->GetContent()->GetTextFilterTable()->SetParsingRule(QString::fromUtf8(AddWizSim::kRule));
}

Json::Value tst_TransAddWizardSim::Control(const char *method, const QString &path, const Json::Value &body)
{
    return m_sim.Control(method, path, body);
}

Json::Value tst_TransAddWizardSim::AddOnCalls()
{
    return Control("GET", QStringLiteral("/__sim/source_tree/calls"))["data"]["calls"];
}

int tst_TransAddWizardSim::RawConnections()
{
    return int(Control("GET", QStringLiteral("/__sim/transactions_raw/state"))["data"]["connections"].size());
}

// The device changes the simulator took ("calls": Enable, Disable, Delete and Save).
Json::Value tst_TransAddWizardSim::Devices()
{
    return Control("GET", QStringLiteral("/__sim/transactions/calls"))["data"];
}

// ---- The start step and the server check ----

void tst_TransAddWizardSim::startStep_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<int>("startId");
    QTest::addColumn<bool>("backOnInfo");

    QTest::newRow("plain recording server: Information, no Back") << false << 1 << false;
    QTest::newRow("central host: the server step") << true << 0 << true;
}

// A plain recording server's wizard never shows the server step and saves on the signed-in
// server; a central host's starts on it and its own choice needs no query.
void tst_TransAddWizardSim::startStep()
{
    QFETCH(bool, cmsHost);
    QFETCH(int, startId);
    QFETCH(bool, backOnInfo);

    AddWizSim::SetCmsHost(cmsHost);
    const int callsBefore = int(AddOnCalls().size());
    Open();
    QVERIFY(WaitIdle());
    QCOMPARE(m_wizard->GetStartId(), startId);
    QCOMPARE(m_wizard->GetHistory(), QList<int>{startId});
    if (cmsHost) {
        QVERIFY(ChooseServer(0));
        QVERIFY(Click(BOTTOM_BTN_NEXT));
        QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetInfoPage());
        QCOMPARE(m_wizard->Field(QStringLiteral("crv_id")).toInt(), 0);
    } else {
        QVERIFY(m_wizard->Field(QStringLiteral("crv_id")).isNull());
    }
    QCOMPARE(int(AddOnCalls().size()), callsBefore);
    QCOMPARE(m_wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->isVisible(), backOnInfo);
    const QString name = QStringLiteral("Start till %1").arg(startId);
    FillInfo(name, POS_CONNECTOR_TCP);
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetDefinePage());
    Define();
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
    m_wizard->GetGeneralPage()->GetContent()->GetPairCheckBox()->setChecked(false);
    const Json::Value object = m_wizard->GetObjectJson();
    QCOMPARE(object["crv_id"].asInt(), 0);
    QCOMPARE(object["id"].asInt(), 0);
    QVERIFY(Click(BOTTOM_BTN_FINISH));
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard, kWaitMs);
    const Json::Value calls = Devices()["calls"];
    const Json::Value &save = calls[calls.size() - 1];
    QCOMPARE(save["method"].asString(), std::string("Save"));
    QCOMPARE(save["actFromHost"].asBool(), CMSInfo::GetInstance()->IsCmsPaired());
}

void tst_TransAddWizardSim::nextWithoutServer()
{
    // Next before a server is chosen is refused in the status line, in its own words, and the
    // server table takes the focus; nothing is asked of any server and no box covers the table.
    AddWizSim::SetCmsHost(true);
    const int callsBefore = int(AddOnCalls().size());
    Open();
    QVERIFY(WaitIdle());
    ServerSelectPage *page = m_wizard->GetServerPage();
    QCOMPARE(page->GetTable()->GetSelectedCrvId(), -1);
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QVERIFY(WaitIdle());
    QCOMPARE(m_wizard->CurrentPage(), page);
    QCOMPARE(AddWizSim::StatusText(m_wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    QCOMPARE(ShownReasonField(m_wizard), static_cast<QWidget *>(page->GetTable()));
    QCOMPARE(ShownReason(m_wizard), StrTable::LoadStr(StrTable::camera_select_server_alert));
    SaveRefusalShot(m_wizard, QStringLiteral("transactions-server"));
    QVERIFY(!AddWizSim::Box());
    QTRY_VERIFY_WITH_TIMEOUT(page->GetTable()->isAncestorOf(QApplication::focusWidget()) ||
                                 QApplication::focusWidget() == page->GetTable(),
                             kWaitMs);
    QCOMPARE(int(AddOnCalls().size()), callsBefore);
    // Chosen now, the note goes and the same Next goes on.
    QVERIFY(ChooseServer(0));
    QVERIFY(ShownReason(m_wizard).isEmpty());
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetInfoPage());
}

void tst_TransAddWizardSim::serverCheck_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<bool>("serviceOn");
    QTest::addColumn<QString>("fail");      // the add-on call switched to fail once
    QTest::addColumn<QString>("answers");   // the question's answers in turn ("" none)
    QTest::addColumn<QStringList>("calls"); // the add-on calls asked, in order
    QTest::addColumn<bool>("movedOn");
    QTest::addColumn<bool>("errorShown");

    QTest::newRow("service on: one Next moves on") << 3 << true << "" << "" << QStringList{"GetInfo"} << true
                                                   << false;
    QTest::newRow("service off, No: the next Next asks again")
        << 3 << false << "" << "N" << QStringList{"GetInfo", "GetInfo"} << false << false;
    QTest::newRow("service off, Yes: enabled, moves on")
        << 3 << false << "" << "Y" << QStringList{"GetInfo", "Enable"} << true << false;
    QTest::newRow("service off, No then Yes") << 3 << false << "" << "NY"
                                              << QStringList{"GetInfo", "GetInfo", "Enable"} << true << false;
    QTest::newRow("Enable failing: said, asked again on the next Next")
        << 3 << false << "Enable" << "Y" << QStringList{"GetInfo", "Enable", "GetInfo"} << false << true;
    QTest::newRow("query failing: said, stays") << 3 << true << "GetInfo" << "" << QStringList{"GetInfo"} << false
                                                << true;
}

void tst_TransAddWizardSim::serverCheck()
{
    QFETCH(int, crvId);
    QFETCH(bool, serviceOn);
    QFETCH(QString, fail);
    QFETCH(QString, answers);
    QFETCH(QStringList, calls);
    QFETCH(bool, movedOn);
    QFETCH(bool, errorShown);

    Json::Value state;
    state["addon"]["crvId"] = crvId;
    state["addon"]["service"] = 7;
    state["addon"]["on"] = serviceOn;
    QVERIFY(Control("POST", QStringLiteral("/__sim/source_tree"), state)["success"].asBool());
    if (!fail.isEmpty()) {
        Json::Value body;
        body["fail"] = fail.toStdString();
        body["code"] = 105;
        QVERIFY(Control("POST", QStringLiteral("/__sim/source_tree"), body)["success"].asBool());
    }
    const int before = int(AddOnCalls().size());
    Open();
    QVERIFY(ChooseServer(crvId));
    ServerSelectPage *page = m_wizard->GetServerPage();
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    const QString question = StrTable::LoadStr(StrTable::transactions_enable_service_ask);
    for (int i = 0; i < answers.size(); ++i) {
        QVERIFY(WaitIdle());
        BorvMsgWidget *box = AddWizSim::Box();
        QVERIFY(box);
        QCOMPARE(AddWizSim::BoxText(box), question);
        QCOMPARE(m_wizard->CurrentPage(), page);
        QCOMPARE(box->GetCustomData().toInt(), crvId);
        AddWizSim::Answer(box, answers.at(i) == QLatin1Char('Y') ? MSG_BTN_YES : MSG_BTN_NO);
        if (answers.at(i) == QLatin1Char('N')) {
            QVERIFY(WaitIdle());
            QVERIFY(!page->HasAddOnAnswer());
            QCOMPARE(m_wizard->CurrentPage(), page);
            if (i + 1 < answers.size() || calls.size() > i + 1) {
                QVERIFY(Click(BOTTOM_BTN_NEXT));
            }
        }
    }
    QVERIFY(WaitIdle());
    if (errorShown) {
        BorvMsgWidget *box = AddWizSim::Box();
        QVERIFY(box);
        QCOMPARE(AddWizSim::BoxText(box), AddWizSim::ErrorText(105));
        AddWizSim::Answer(box, MSG_BTN_OK);
        QCOMPARE(m_wizard->CurrentPage(), page);
        QVERIFY(!page->HasAddOnAnswer());
        if (fail == QLatin1String("Enable")) {
            // Still off on the server: the next Next asks again instead of going on.
            QVERIFY(Click(BOTTOM_BTN_NEXT));
            QVERIFY(WaitIdle());
            QVERIFY(AddWizSim::Box());
            QCOMPARE(AddWizSim::BoxText(AddWizSim::Box()), question);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_wizard->CurrentPage() == m_wizard->GetInfoPage(), movedOn, kWaitMs);
    if (movedOn) {
        QCOMPARE(m_wizard->Field(QStringLiteral("crv_id")).toInt(), crvId);
        QCOMPARE(m_wizard->GetInfoPage()->GetContent()->GetServerId(), crvId);
        QVERIFY(!AddWizSim::Box());
        // The display step offers that server's cameras.
        FillInfo(QStringLiteral("Checked till"), POS_CONNECTOR_WEBAPI);
        QVERIFY(Click(BOTTOM_BTN_NEXT));
        QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
        QCOMPARE(m_wizard->GetGeneralPage()->GetContent()->GetPairedCrvId(), crvId);
    }
    const Json::Value asked = AddOnCalls();
    QStringList methods;
    for (Json::ArrayIndex i = Json::ArrayIndex(before); i < asked.size(); ++i) {
        QCOMPARE(asked[i]["crvId"].asInt(), crvId);
        methods << QString::fromStdString(asked[i]["method"].asString());
    }
    QCOMPARE(methods, calls);
}

// ---- Connectors and the raw input ----

void tst_TransAddWizardSim::connectorPaths_data()
{
    QTest::addColumn<int>("connector");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<bool>("definitionKeys");

    QTest::newRow("TCP: information, data definition, display") << 0 << QList<int>{1, 2, 3} << true;
    QTest::newRow("web API: information, display") << 2 << QList<int>{1, 3} << false;
}

void tst_TransAddWizardSim::connectorPaths()
{
    QFETCH(int, connector);
    QFETCH(QList<int>, path);
    QFETCH(bool, definitionKeys);

    AddWizSim::SetCmsHost(false);
    Open();
    const QString name = QStringLiteral("Path till %1").arg(connector);
    FillInfo(name, connector);
    while (m_wizard->GetHistory().size() < path.size()) {
        if (m_wizard->CurrentPage() == m_wizard->GetDefinePage())
            Define();
        QVERIFY(Click(BOTTOM_BTN_NEXT));
    }
    QCOMPARE(m_wizard->GetHistory(), path);
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
    const Json::Value object = m_wizard->GetObjectJson();
    QCOMPARE(object.isMember("encoding"), definitionKeys);
    QCOMPARE(object.isMember("pos_parsing_rule"), definitionKeys);
    QCOMPARE(object["connector"].asInt(), connector);
    // Back from the display step returns to the step before it.
    QVERIFY(Click(BOTTOM_BTN_PREVIOUS));
    QCOMPARE(m_wizard->GetHistory().last(), path.at(path.size() - 2));
    while (m_wizard->CurrentPage() != m_wizard->GetGeneralPage()) {
        QVERIFY(Click(BOTTOM_BTN_NEXT));
    }
    m_wizard->GetGeneralPage()->GetContent()->GetPairCheckBox()->setChecked(false);
    QVERIFY(Click(BOTTOM_BTN_FINISH));
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard, kWaitMs);
    const Json::Value calls = Devices()["calls"];
    QCOMPARE(calls[calls.size() - 1]["method"].asString(), std::string("Save"));
    QCOMPARE(calls[calls.size() - 1]["ids"].size(), 1u);
}

void tst_TransAddWizardSim::rawInputFollowsTheDefinitionStep()
{
    AddWizSim::SetCmsHost(false);
    Open();
    FillInfo(QStringLiteral("Raw till"), POS_CONNECTOR_TCP);
    const int before = RawConnections();
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    DefinePage *define = m_wizard->GetDefinePage();
    QCOMPARE(m_wizard->CurrentPage(), define);
    QTRY_VERIFY_WITH_TIMEOUT(m_wizard->GetInputStream()->IsConnected(), kWaitMs);
    QCOMPARE(RawConnections(), before + 1);
    // What the operator defines survives a return through the information step.
    TransWizardDefinitionPage *content = define->GetContent();
    Define();
    Json::Value defined(Json::objectValue);
    content->FillParams(defined);
    QCOMPARE(defined["pos_parsing_rule"]["cancel"]["pattern"].asString(), std::string("VOID"));

    // Forward keeps the connection; back from the display step enters the definition step again
    // without a second connection.
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
    QVERIFY(m_wizard->GetInputStream()->IsConnected());
    QVERIFY(Click(BOTTOM_BTN_PREVIOUS));
    QCOMPARE(m_wizard->CurrentPage(), define);
    QTRY_COMPARE_WITH_TIMEOUT(RawConnections(), before + 1, kWaitMs);

    // Back from the definition step closes it.
    QVERIFY(Click(BOTTOM_BTN_PREVIOUS));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetInfoPage());
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard->GetInputStream()->IsConnected(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(RawConnections(), before, kWaitMs);

    // Entering it again starts the input again and keeps the definition.
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), define);
    QVERIFY(define->IsInitialised());
    QTRY_VERIFY_WITH_TIMEOUT(m_wizard->GetInputStream()->IsConnected(), kWaitMs);
    QCOMPARE(RawConnections(), before + 1);
    Json::Value again(Json::objectValue);
    content->FillParams(again);
    QCOMPARE(again["pos_parsing_rule"], defined["pos_parsing_rule"]);

    // Closing the wizard closes the connection.
    m_wizard->SlotClose();
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(RawConnections(), before, kWaitMs);
}

// ---- Refused input ----

void tst_TransAddWizardSim::refusedInputNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("field");  // 0 name, 1 address, 2 port
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<bool>("typed");  // keyed in (else set): every key stays, none is swallowed

    const QString address = QStringLiteral("Please enter an IPv4 address, such as 192.168.1.10.");
    const QString ports = QStringLiteral("Please enter a value between 1 and 65535.");
    QTest::newRow("a name the server has") << "Till 1" << "10.0.0.9" << "9100" << 0
                                           << "This name has been used. Please enter another one." << "New till"
                                           << false;
    QTest::newRow("an address out of range") << "New till" << "10.0.0.256" << "9100" << 1 << address
                                             << "10.0.0.25" << false;
    QTest::newRow("a host name typed") << "New till" << "till.local" << "9100" << 1 << address << "10.0.0.25"
                                       << true;
    QTest::newRow("a port out of range") << "New till" << "10.0.0.9" << "70000" << 2 << ports << "7000" << false;
    // "ab-1" is not turned into 1 unseen: it stays and is refused with the range.
    QTest::newRow("a port typed with letters") << "New till" << "10.0.0.9" << "ab-1" << 2 << ports << "7000"
                                               << true;
}

// Next on the information step goes to the first refused field, names it and says why; nothing
// else moves. A changed text loses the mark, and Next then moves on.
void tst_TransAddWizardSim::refusedInputNamed()
{
    QFETCH(QString, name);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(int, field);
    QFETCH(QString, why);
    QFETCH(QString, fixed);
    QFETCH(bool, typed);

    AddWizSim::SetCmsHost(false);
    Open();
    TransWizardInfoPage *info = m_wizard->GetInfoPage()->GetContent();
    info->GetNameEdit()->setText(name);
    if (typed) {
        for (BorvLineEdit *edit : {info->GetHostEdit(), info->GetPortEdit()}) {
            edit->clear();
            QTest::keyClicks(edit, edit == info->GetHostEdit() ? host : port);
        }
    } else {
        info->GetHostEdit()->setText(host);
        info->GetPortEdit()->setText(port);
    }
    QCOMPARE(info->GetHostEdit()->text(), host);
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetInfoPage());
    QWidget *expected = field == 0 ? info->GetNameEdit() : field == 1 ? info->GetHostEdit() : info->GetPortEdit();
    QCOMPARE(info->GetInvalidField(), expected);
    QCOMPARE(QApplication::focusWidget(), expected);
    QCOMPARE(AddWizSim::StatusText(m_wizard), GeneralRefusal());
    QCOMPARE(RefusalShown(m_wizard), info->GetInvalidFieldName() + QStringLiteral(": ") + why);
    QCOMPARE(info->GetNameEdit()->text(), name);
    QCOMPARE(info->GetPortEdit()->text(), port);
    auto *edit = qobject_cast<BorvLineEdit *>(expected);
    QVERIFY(edit && !edit->IsLegal());
    edit->setText(fixed);
    QVERIFY(edit->IsLegal());
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QTRY_VERIFY_WITH_TIMEOUT(m_wizard->CurrentPage() != m_wizard->GetInfoPage(), kWaitMs);
}

void tst_TransAddWizardSim::refusedPatternNamed_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action");  // the refused rule's action, as the status line names it
    QTest::addColumn<bool>("encodingMarked");  // the encoding marked after a collection error

    QTest::newRow("a new device's empty rule") << QString() << 0 << "String used as Start of transaction" << false;
    QTest::newRow("no end pattern") << R"({"begin": {"pattern": "\u0002", "match_type": 1}})" << 1
                                    << "String used as End of transaction" << false;
    QTest::newRow("a text rule without its text")
        << R"({"begin": {"pattern": "A"}, "complete": {"pattern": "B", "match_type": 2}, "cancel": {"pattern": "C"},
              "text_rule": [{"find": "", "type": 0}]})"
        << 3 << "Mark as line break" << false;
    // The marked encoding stands before the table and does not hold the step back.
    QTest::newRow("beside an encoding marked after a collection error")
        << QString() << 0 << "String used as Start of transaction" << true;
}

// Next on the definition step opens the first empty pattern's editor, gives it the focus and
// names it in the status line (its column and rule) rather than the general refusal.
void tst_TransAddWizardSim::refusedPatternNamed()
{
    QFETCH(QString, rule);
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(bool, encodingMarked);

    AddWizSim::SetCmsHost(false);
    Open();
    FillInfo(QStringLiteral("Pattern till"), POS_CONNECTOR_TCP);
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetDefinePage());
    TransWizardDefinitionPage *content = m_wizard->GetDefinePage()->GetContent();
    TextFilterTable *table = content->GetTextFilterTable();
    table->SetParsingRule(rule);
    if (encodingMarked) {
        content->SlotHandleInputError(2, Json::Value(Json::arrayValue));
        QVERIFY(!content->GetEncodingBox()->IsLegal());
        DropMsgBoxes();
    }
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetDefinePage());
    QWidget *editor = table->indexWidget(table->GetModel()->index(row, 0));
    QVERIFY(qobject_cast<BorvLineEdit *>(editor));
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(AddWizSim::StatusText(m_wizard), GeneralRefusal());
    QCOMPARE(RefusalShown(m_wizard), QStringLiteral("%1 (%2): %3")
                                         .arg(StrTable::LoadStr(StrTable::transactions_rule_table_text), action,
                                              StrTable::LoadStr(StrTable::extlang_fieldblank)));
}

// Finish on a display step the page refuses: a paired camera not chosen, or a colour the overlay
// cannot draw ("#12"); the field is named with its rule beside it, nothing is sent.
void tst_TransAddWizardSim::finishWithInvalidDisplayStep_data()
{
    QTest::addColumn<QString>("refused");  // "camera", "font" or "background"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");  // "<field>: <reason>"
    const QString color = StrTable::LoadStr(StrTable::transactions_osd_color_format);
    QTest::newRow("no camera") << "camera" << QString()
                               << StrTable::LoadStr(StrTable::vtry_common_common_camera) + QStringLiteral(": ") +
                                      StrTable::LoadStr(StrTable::extlang_fieldblank);
    QTest::newRow("font color #12") << "font" << "#12" << QStringLiteral("Font color: ") + color;
    QTest::newRow("background color blank") << "background" << "#" << QStringLiteral("Background color: ") + color;
}

void tst_TransAddWizardSim::finishWithInvalidDisplayStep()
{
    QFETCH(QString, refused);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    AddWizSim::SetCmsHost(false);
    Open();
    FillInfo(QStringLiteral("Display till"), POS_CONNECTOR_WEBAPI);
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
    TransWizardGeneralPage *display = m_wizard->GetGeneralPage()->GetContent();
    display->GetPairCheckBox()->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(display->GetCameraCmb()->count() > 0, kWaitMs);
    QWidget *field = display->GetCameraCmb();
    if (refused == QLatin1String("camera")) {
        display->GetCameraCmb()->setCurrentIndex(-1);
    } else {
        BorvLineEdit *edit = (refused == QLatin1String("font") ? display->GetFontColorField()
                                                               : display->GetBgColorField())->GetLineEdit();
        edit->clear();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), typed);
        field = edit;
    }
    const int callsBefore = int(Devices()["calls"].size());
    QVERIFY(Click(BOTTOM_BTN_FINISH));
    QVERIFY(m_wizard);
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
    QVERIFY(!m_wizard->IsSaving());
    QVERIFY(QApplication::focusWidget() == field || field->isAncestorOf(QApplication::focusWidget()) ||
            QApplication::focusWidget()->isAncestorOf(field));
    QCOMPARE(AddWizSim::StatusText(m_wizard), GeneralRefusal());
    QCOMPARE(RefusalShown(m_wizard), shown);
    QCOMPARE(int(Devices()["calls"].size()), callsBefore);
}

// A save the server refuses says the server's reason: the text of a code the client knows, else
// the server's own words (its section and key), else the general failure; the wizard stays with
// everything typed, and the next Finish sends it again.
void tst_TransAddWizardSim::failedSaveKeepsEverything_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("words");  // the refusal carries the server's section and key
    QTest::addColumn<QString>("shown");
    QTest::newRow("a name the server holds (419)") << 419 << false
                                                   << StrTable::LoadStr(StrTable::vtry_common_common_name_repetition);
    QTest::newRow("no privilege (105)") << 105 << false
                                        << StrTable::LoadStr(StrTable::vtry_common_error_privilege_not_enough);
    QTest::newRow("a device gone (418)") << 418 << false << StrTable::LoadStr(StrTable::vtry_common_object_not_exist);
    QTest::newRow("the server's own words") << 117 << true
                                            << StrTable::LoadStr(StrTable::vtry_common_error_privilege_not_enough);
    QTest::newRow("a code without text (120)") << 120 << false << StrTable::LoadStr(StrTable::vtry_common_error_system);
}

void tst_TransAddWizardSim::failedSaveKeepsEverything()
{
    QFETCH(int, code);
    QFETCH(bool, words);
    QFETCH(QString, shown);
    AddWizSim::SetCmsHost(false);
    Open();
    // A name of its own per row: each row's second try adds its device.
    FillInfo(QStringLiteral("Retry till %1%2").arg(code).arg(words ? "w" : ""), POS_CONNECTOR_WEBAPI);
    QVERIFY(Click(BOTTOM_BTN_NEXT));
    m_wizard->GetGeneralPage()->GetContent()->GetPairCheckBox()->setChecked(false);
    const Json::Value object = m_wizard->GetObjectJson();
    if (words) {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Transactions.Device";
        script["match"]["method"] = "Save";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = code;
        script["reply"]["error"]["errors"]["errinfo"]["sec"] = "vtry_common";
        script["reply"]["error"]["errors"]["errinfo"]["key"] = "error_privilege_not_enough";
        QVERIFY(m_sim.Script(script));
    } else {
        Json::Value fail;
        fail["method"] = "Save";
        fail["count"] = 1;
        fail["code"] = code;
        QVERIFY(Control("POST", QStringLiteral("/__sim/transactions/fail"), fail)["success"].asBool());
    }
    QVERIFY(Click(BOTTOM_BTN_FINISH));
    QVERIFY(WaitIdle());
    QTRY_VERIFY_WITH_TIMEOUT(AddWizSim::Box(), kWaitMs);
    QCOMPARE(AddWizSim::BoxText(AddWizSim::Box()), shown);
    AddWizSim::Answer(AddWizSim::Box(), MSG_BTN_OK);
    QVERIFY(m_wizard);
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
    QCOMPARE(AddWizSim::StatusText(m_wizard), QString());
    QCOMPARE(m_wizard->GetObjectJson(), object);

    // The second try goes through and closes the wizard.
    QVERIFY(Click(BOTTOM_BTN_FINISH));
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard, kWaitMs);
    const Json::Value calls = Devices()["calls"];
    QCOMPARE(calls[calls.size() - 1]["method"].asString(), std::string("Save"));
}

void tst_TransAddWizardSim::closeAsksAfterAChange()
{
    AddWizSim::SetCmsHost(false);
    Open();
    QVERIFY(WaitIdle());
    QVERIFY(!m_wizard->HoldsChange());
    m_wizard->GetInfoPage()->GetContent()->GetNameEdit()->setText(QStringLiteral("Typed"));
    QVERIFY(m_wizard->HoldsChange());
    QVERIFY(Click(BOTTOM_BTN_CANCEL));
    QTRY_VERIFY_WITH_TIMEOUT(AddWizSim::Box(), kWaitMs);
    AddWizSim::Answer(AddWizSim::Box(), MSG_BTN_NO);
    QVERIFY(m_wizard);
    QCOMPARE(m_wizard->GetInfoPage()->GetContent()->GetNameEdit()->text(), QStringLiteral("Typed"));
    QVERIFY(Click(BOTTOM_BTN_CANCEL));
    QTRY_VERIFY_WITH_TIMEOUT(AddWizSim::Box(), kWaitMs);
    AddWizSim::Answer(AddWizSim::Box(), MSG_BTN_YES);
    QTRY_VERIFY_WITH_TIMEOUT(!m_wizard, kWaitMs);
}

// ---- The button bar takes the operator's clicks ----

void tst_TransAddWizardSim::buttonsTakeAClick_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<QSize>("desktop");

    // 1280x1024 is what a 2560x2048 screen at scale 2 gives.
    QTest::newRow("central host, roomy desktop") << true << QSize(1600, 1000);
    QTest::newRow("central host, 2560x2048 at scale 2") << true << QSize(1280, 1024);
    QTest::newRow("plain server, 2560x2048 at scale 2") << false << QSize(1280, 1024);
    // 960x510 is what a 1920x1080 screen at scale 2 leaves below the taskbar.
    QTest::newRow("central host, 1920x1080 at scale 2") << true << QSize(960, 510);
    QTest::newRow("plain server, 1920x1080 at scale 2") << false << QSize(960, 510);
}

// Next and Cancel lie inside the window and on top on every step, and Next clicked there moves
// on: the steps made a turn after the window came up must not leave the window's content at a
// smaller size, with the page stack spilling over the bar and taking its clicks.
void tst_TransAddWizardSim::buttonsTakeAClick()
{
    QFETCH(bool, cmsHost);
    QFETCH(QSize, desktop);

    AddWizSim::SetCmsHost(cmsHost);
    FakeScreen screen(m_dialog, 0, QRect(QPoint(0, 0), desktop), 30);
    delete m_wizard.data();
    m_wizard = new TransAddWizard(nullptr);
    m_wizard->SetScreen(&screen);
    // Placed as the window manager places a modal window: inside the desktop, shrunk to it.
    m_wizard->FitInScreen(QRect(screen.GetDesktopRect().topLeft(), m_wizard->size()), &screen, true);
    m_wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard));
    // With VANTORY_SCREENSHOT_DIR set, each step is saved as an add-wizard-* PNG.
    const QString folder = qEnvironmentVariable("VANTORY_SCREENSHOT_DIR");
    auto shot = [&](const char *step) {
        if (!folder.isEmpty())
            m_wizard->grab().save(folder + QStringLiteral("/add-wizard-%1-%2-%3.png")
                                               .arg(QLatin1String(step))
                                               .arg(cmsHost ? "host" : "plain")
                                               .arg(desktop.height()));
    };
    if (cmsHost) {
        QVERIFY(ChooseServer(0));
        shot("server");
        QVERIFY(TopAt(BOTTOM_BTN_CANCEL));
        QVERIFY(ClickOnScreen(BOTTOM_BTN_NEXT));
        QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetInfoPage());
    }
    FillInfo(QStringLiteral("Reach till %1").arg(desktop.height()), POS_CONNECTOR_TCP);
    shot("info");
    QVERIFY(TopAt(BOTTOM_BTN_CANCEL));
    QVERIFY(ClickOnScreen(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetDefinePage());
    Define();
    QVERIFY(TopAt(BOTTOM_BTN_CANCEL));
    QVERIFY(ClickOnScreen(BOTTOM_BTN_NEXT));
    QCOMPARE(m_wizard->CurrentPage(), m_wizard->GetGeneralPage());
    shot("display");
    QVERIFY(TopAt(BOTTOM_BTN_CANCEL));
    QVERIFY(TopAt(BOTTOM_BTN_FINISH));
    const QRect placed(m_wizard->mapTo(m_dialog, QPoint(0, 0)), m_wizard->size());
    QVERIFY2(screen.GetDesktopRect().contains(placed),
             qPrintable(QStringLiteral("wizard %1x%2 on a desktop of %3x%4")
                            .arg(placed.width()).arg(placed.height()).arg(desktop.width()).arg(desktop.height())));
    // Before the screen it is bound to goes.
    delete m_wizard.data();
}

QTEST_MAIN(tst_TransAddWizardSim)
#include "tst_TransAddWizardSim.moc"
