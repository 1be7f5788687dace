// A POS device's events page against the simulator: the device's five events loaded under a mask
// and committed, titled by their number; a type or text changed makes the page dirty and changing
// it back clean; the events read back with the device's id and save through "SetEventConf"; a
// regular expression that does not compile is refused with its cell's editor opened and named in
// its tooltip, the open editor keeping the reason (marked, named after its event in the status
// line); a failed load keeps the rows; the event column opens no editor.
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/transactions/EventConfig/TransEventConfigDelegate.h"
#include "apps/transactions/EventConfig/TransEventConfigTable.h"
#include "apps/transactions/EventConfig/TransWizardEventPage.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiCallback.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvItemRoles.h"

using TestSupport::kWaitMs;

namespace {
class Answer : public BorvWebApiCallback
{
public:
    explicit Answer(std::function<void(bool)> then) : m_then(std::move(then)) {}
    bool IsJsonParseRequired() override { return true; }
    void Execute(bool ok, QSharedPointer<WebApiInfo>) override { m_then(ok); }

private:
    std::function<void(bool)> m_then;
};
}  // namespace

class tst_TransEventPageSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void loadEditAndSave();
    void invalidExpressionRefused();
    void openEditorKeepsTheReason_data();
    void openEditorKeepsTheReason();
    void typedTextIsKept_data();
    void typedTextIsKept();
    void failedLoadKeepsTheRows();
    void hostileReply_data();
    void hostileReply();

private:
    // A page of device 31's events on the host, loaded.
    bool Load(TransWizardEventPage &page);
    void Write(TransEventConfigTable *table, int row, int column, const QVariant &value);
    bool Save(const Json::Value &events);

    SimServer m_sim;
};

void tst_TransEventPageSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_TransEventPageSim::cleanupTestCase()
{
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_TransEventPageSim::init()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignIn(m_sim));
}

bool tst_TransEventPageSim::Load(TransWizardEventPage &page)
{
    page.SetServerId(0);
    QSignalSpy mask(&page, &TransWizardEventPage::SigMask);
    QSignalSpy unmask(&page, &TransWizardEventPage::SigUnmask);
    page.LoadEventConfig(31);
    return mask.count() == 1 && unmask.wait(kWaitMs) && unmask.count() == 1;
}

void tst_TransEventPageSim::Write(TransEventConfigTable *table, int row, int column, const QVariant &value)
{
    const QModelIndex index = table->GetModel()->index(row, column);
    auto *delegate = qobject_cast<TransEventConfigDelegate *>(table->itemDelegate());
    QWidget parent;
    QWidget *editor = delegate->createEditor(&parent, QStyleOptionViewItem(), index);
    delegate->setEditorData(editor, index);
    if (auto *combo = qobject_cast<BorvComboBox *>(editor)) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(combo->findData(value));
    } else {
        qobject_cast<BorvLineEdit *>(editor)->setText(value.toString());
    }
    delegate->setModelData(editor, table->GetModel(), index);
}

bool tst_TransEventPageSim::Save(const Json::Value &events)
{
    Json::Value params(Json::objectValue);
    params["arrayJson"] = VTRYJson::Write(events);
    bool ok = false;
    QEventLoop loop;
    SendWebApi(QStringLiteral("BORV.Vantory.Transactions.Device"), QStringLiteral("SetEventConf"), 1, 0, params,
               QSharedPointer<BorvWebApiCallback>(new Answer([&](bool success) {
                   ok = success;
                   loop.quit();
               })));
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

void tst_TransEventPageSim::loadEditAndSave()
{
    TransWizardEventPage page;
    page.resize(900, 700);
    QVERIFY(Load(page));
    TransEventConfigTable *table = page.GetTable();
    QCOMPARE(table->GetModel()->rowCount(), 5);
    QCOMPARE(table->GetModel()->index(4, 0).data().toString(),
             StrTable::LoadStr(StrTable::transactions_event_user_define) + QStringLiteral(" 5"));
    QCOMPARE(table->GetModel()->index(1, 1).data().toString(), StrTable::LoadStr(StrTable::transactions_event_regex));
    QVERIFY(!page.IsDirty());

    Write(table, 1, 1, false);
    QVERIFY(page.IsDirty());
    Write(table, 1, 1, true);
    QVERIFY(!page.IsDirty());

    // A cleared text is sent as an empty content; the records carry the device's id.
    Write(table, 0, 2, QString());
    Write(table, 3, 2, QStringLiteral("NO SALE"));
    QVERIFY(page.ValidateValue());
    Json::Value events;
    page.FillParams(events);
    QCOMPARE(events.size(), 5u);
    QCOMPARE(events[0]["content"].asString(), std::string());
    QCOMPARE(events[3]["id"].asInt(), 313);
    for (const Json::Value &event : events)
        QCOMPARE(event["pos_id"].asInt(), 31);
    QVERIFY(Save(events));
    page.CommitChange();
    QVERIFY(!page.IsDirty());

    TransWizardEventPage again;
    QVERIFY(Load(again));
    QCOMPARE(again.GetTable()->GetModel()->index(3, 2).data(Qt::UserRole).toString(), QStringLiteral("NO SALE"));
    QCOMPARE(again.GetTable()->GetModel()->index(0, 2).data(Qt::UserRole).toString(), QString());

    // Loaded records of another device's id still go out with the device's own.
    Json::Value foreign;
    VTRYJson::Parse(R"([{"define_id": 0, "id": 7, "pos_id": 99, "content": "x", "is_regular": false}])", foreign);
    table->SetPosIdOnHost(31);
    table->SetParsingRule(foreign);
    QCOMPARE(table->GetParsingRule()[0]["pos_id"].asInt(), 31);

    // The event column opens no editor; the cell being edited keeps its editor.
    table->SlotChangeItemEditor(table->GetModel()->index(0, 0));
    QVERIFY(!table->GetLastEditingIndex().isValid());
    table->SlotChangeItemEditor(table->GetModel()->index(0, 2));
    QWidget *editor = table->indexWidget(table->GetModel()->index(0, 2));
    QVERIFY(qobject_cast<BorvLineEdit *>(editor));
    table->SlotChangeItemEditor(table->GetModel()->index(0, 2));
    QCOMPARE(table->indexWidget(table->GetModel()->index(0, 2)), editor);
}

// Typed into the text cell's open editor, as by hand: the text reaches the row however the
// editing ends, and the page holds a change.
void tst_TransEventPageSim::typedTextIsKept_data()
{
    QTest::addColumn<int>("ending");
    QTest::newRow("Return") << 0;
    QTest::newRow("another cell chosen") << 1;
    QTest::newRow("nothing: the page is read at once") << 2;
}

void tst_TransEventPageSim::typedTextIsKept()
{
    QFETCH(int, ending);
    TransWizardEventPage page;
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(Load(page));
    TransEventConfigTable *table = page.GetTable();
    const QModelIndex text = table->GetModel()->index(3, 2);
    emit table->clicked(text);
    auto *editor = qobject_cast<BorvLineEdit *>(table->indexWidget(text));
    QVERIFY(editor);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("NO SALE"));
    QCOMPARE(editor->text(), QStringLiteral("NO SALE"));
    if (ending == 0)
        QTest::keyClick(editor, Qt::Key_Return);
    else if (ending == 1)
        emit table->clicked(table->GetModel()->index(4, 2));
    QCOMPARE(text.data(Qt::UserRole).toString(), QStringLiteral("NO SALE"));
    QVERIFY(page.IsDirty());
    Json::Value events;
    page.FillParams(events);
    QCOMPARE(events[3]["content"].asString(), std::string("NO SALE"));
}

void tst_TransEventPageSim::invalidExpressionRefused()
{
    TransWizardEventPage page;
    page.resize(900, 700);
    page.show();
    QVERIFY(Load(page));
    TransEventConfigTable *table = page.GetTable();
    Write(table, 2, 1, true);
    Write(table, 2, 2, QStringLiteral("TOTAL ([0-9"));
    QVERIFY(!page.ValidateValue());
    QCOMPARE(table->GetLastEditingIndex(), table->GetModel()->index(2, 2));
    QVERIFY(qobject_cast<BorvLineEdit *>(table->indexWidget(table->GetModel()->index(2, 2))));
    table->grab();
    QCOMPARE(table->GetModel()->index(2, 2).data(BORV_ROLE_ELIDED_TEXT).toString(),
             StrTable::LoadStr(StrTable::transactions_event_regex_invalid));
    // Sent anyway, the server refuses it too and keeps what it has.
    Json::Value events;
    page.FillParams(events);
    QVERIFY(!Save(events));
    Write(table, 2, 2, QStringLiteral("TOTAL ([0-9]+)"));
    QVERIFY(page.ValidateValue());
}

void tst_TransEventPageSim::openEditorKeepsTheReason_data()
{
    QTest::addColumn<bool>("regular");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("editorOpen");  // the cell's editor open before the check
    QTest::addColumn<bool>("refused");

    QTest::newRow("unclosed group") << true << "TOTAL ([0-9" << false << true;
    QTest::newRow("nothing to repeat") << true << "*VOID" << false << true;
    QTest::newRow("editor already open on the cell") << true << "TOTAL ([0-9" << true << true;
    QTest::newRow("the same text as plain text") << false << "TOTAL ([0-9" << false << false;
    QTest::newRow("an expression that compiles") << true << "TOTAL ([0-9]+)" << true << false;
}

// The open editor covers the cell's warning icon: it is marked itself, its tooltip says why, and
// the status line of the page's window names the event's text and the reason.
void tst_TransEventPageSim::openEditorKeepsTheReason()
{
    QFETCH(bool, regular);
    QFETCH(QString, content);
    QFETCH(bool, editorOpen);
    QFETCH(bool, refused);

    QWidget window;
    auto *table = new TransEventConfigTable(&window);
    table->resize(900, 400);
    window.resize(900, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Json::Value events(Json::arrayValue);
    for (int i = 0; i < 3; ++i) {
        Json::Value event(Json::objectValue);
        event["define_id"] = i;
        event["is_regular"] = i == 2 ? regular : false;
        event["content"] = i == 2 ? content.toStdString() : std::string("PAID");
        events.append(event);
    }
    table->SetParsingRule(events);
    const QModelIndex cell = table->GetModel()->index(2, 2);
    if (editorOpen) {
        table->SlotChangeItemEditor(cell);
    }
    QCOMPARE(table->ValidateValue(), !refused);
    auto *editor = qobject_cast<BorvLineEdit *>(table->indexWidget(cell));
    if (!refused) {
        QVERIFY(!table->GetInvalidField());
        QVERIFY(!BorvInvalidField::FirstField(&window));
        if (editor) {
            QVERIFY(editor->IsLegal());
        }
        return;
    }
    QVERIFY(editor);
    const QString reason = StrTable::LoadStr(StrTable::transactions_event_regex_invalid);
    QVERIFY(!editor->IsLegal());
    QCOMPARE(editor->toolTip(), reason);
    QCOMPARE(BorvInvalidField::FirstField(&window), editor);
    QCOMPARE(table->GetInvalidField(), editor);
    QCOMPARE(NamedReason(editor),
             QStringLiteral("%1 (%2 3): %3")
                 .arg(StrTable::LoadStr(StrTable::transactions_rule_table_text),
                      StrTable::LoadStr(StrTable::transactions_event_user_define), reason));
    QCOMPARE(window.focusWidget(), editor);
    // Its red frame lies whole inside the view, the right side too (the text column is the last).
    QVERIFY2(table->viewport()->rect().contains(editor->geometry()),
             qPrintable(QStringLiteral("editor %1,%2 %3x%4 in a view %5 wide")
                            .arg(editor->x())
                            .arg(editor->y())
                            .arg(editor->width())
                            .arg(editor->height())
                            .arg(table->viewport()->width())));
    // Mended in the open editor, it is no longer marked once it checks itself (leaving it).
    editor->setText(QStringLiteral("TOTAL ([0-9]+)"));
    editor->Validate();
    QVERIFY(editor->IsLegal());
    QVERIFY(!BorvInvalidField::FirstField(&window));
}

void tst_TransEventPageSim::failedLoadKeepsTheRows()
{
    TransWizardEventPage page;
    QVERIFY(Load(page));
    Write(page.GetTable(), 0, 2, QStringLiteral("VOIDED"));
    Json::Value fail(Json::objectValue);
    fail["method"] = "GetEventConf";
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/transactions_events/fail"), fail)["success"].asBool());
    QVERIFY(Load(page));
    QCOMPARE(page.GetTable()->GetModel()->rowCount(), 5);
    QCOMPARE(page.GetTable()->GetModel()->index(0, 2).data(Qt::UserRole).toString(), QStringLiteral("VOIDED"));
    QVERIFY(page.IsDirty());
}

// A reply's events as the table reads them: an array up to the table's bound, members of another
// kind as their defaults, the output always with the id the events were loaded for.
void tst_TransEventPageSim::hostileReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<QString>("firstContent");
    const QString first = StrTable::LoadStr(StrTable::transactions_event_user_define) + QStringLiteral(" 1");
    QByteArray many = "[";
    for (int i = 0; i < TransEventConfigTable::kMaxEvents + 40; ++i)
        many += QByteArray(i ? "," : "") + R"({"define_id": )" + QByteArray::number(i) + R"(, "content": "E"})";
    many += "]";
    QTest::newRow("more events than a device has") << many << TransEventConfigTable::kMaxEvents << first
                                                   << QStringLiteral("E");
    QTest::newRow("not an array") << QByteArray(R"({"data": []})") << 0 << QString() << QString();
    QTest::newRow("members of another kind") << QByteArray(R"([{"define_id": "4", "content": 7, "is_regular": "yes"}])")
                                             << 1 << first << QString();
}

void tst_TransEventPageSim::hostileReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, rows);
    QFETCH(QString, firstTitle);
    QFETCH(QString, firstContent);
    Json::Value events;
    QCOMPARE(VTRYJson::ParseBounded(reply.toStdString(), events), 0);
    TransEventConfigTable table;
    table.SetPosIdOnHost(31);
    table.SetParsingRule(events);
    QCOMPARE(table.GetModel()->rowCount(), rows);
    const Json::Value back = table.GetParsingRule();
    QCOMPARE(int(back.size()), rows);
    if (rows == 0)
        return;
    QCOMPARE(table.GetModel()->index(0, 0).data().toString(), firstTitle);
    QCOMPARE(QString::fromStdString(back[0]["content"].asString()), firstContent);
    QCOMPARE(back[0]["pos_id"].asInt(), 31);
    QVERIFY(!back[0]["is_regular"].asBool());
}

QTEST_MAIN(tst_TransEventPageSim)

#include "tst_TransEventPageSim.moc"
