// The parsing-rule table of the data definition page: the quoted replacement typed after "Mark as
// text", the action editor writing the rule back (a change told once, the same choice told not at
// all), an entry written back as typed (an empty one too: the cancel marker may be emptied, no
// cancel pattern), the first empty required pattern refused with its editor opened, focused and
// named after its column and rule, saying why (a marker's regular expression that does not
// compile likewise; an open editor the operator emptied refused as it stands), delete buttons on
// text rules only, and the dirty state following the rule's JSON.
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <json/json.h>

#include "apps/transactions/Wizard/TextFilterTable.h"
#include "apps/transactions/Wizard/TextFilterTableDelegate.h"
#include "core/VTRYJson.h"
#include "storeutil/TransParsingRule.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"

namespace {

const char kRule[] = R"({"begin": {"pattern": "\u0002", "match_type": 1},
    "complete": {"pattern": "TOTAL.*\r\n", "match_type": 2}, "cancel": {"pattern": "VOID", "match_type": 1},
    "text_rule": [{"find": "\r\n", "type": 0, "replacement": ""}, {"find": "#", "type": 1, "replacement": "No."}]})";

}  // namespace

class tst_TextFilterTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void quotedReplacement_data();
    void quotedReplacement();
    void actionWrittenBack_data();
    void actionWrittenBack();
    void entryWrittenAsTyped_data();
    void entryWrittenAsTyped();
    void firstEmptyPatternRefused();
    void refusalNamesTheCell_data();
    void refusalNamesTheCell();
    void emptiedEditorRefused_data();
    void emptiedEditorRefused();
    void deleteButtonsAndDirtyState();
};

void tst_TextFilterTable::quotedReplacement_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("quoted") << R"(Mark as text("abc"))" << "abc";
    QTest::newRow("nothing between the quotes") << R"(Mark as text(""))" << "";
    QTest::newRow("inner quotes kept as one") << R"(Mark as text("a""b"))" << R"(a"b)";
    QTest::newRow("a closing parenthesis inside") << R"(Mark as text("a)b"))" << "";
    QTest::newRow("one quote") << R"(Mark as text("abc)" << "";
    QTest::newRow("no quotes") << "Mark as text" << "";
}

void tst_TextFilterTable::quotedReplacement()
{
    QFETCH(QString, typed);
    QFETCH(QString, replacement);
    QCOMPARE(CaptureStringWithingQuotation(typed), replacement);
}

void tst_TextFilterTable::actionWrittenBack_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("told");
    QTest::addColumn<QString>("rule");
    // The rule's changed member after the write, as compact JSON.
    QTest::newRow("ignored clears the replacement") << 4 << 2 << "" << true << R"({"find":"#","replacement":"","type":2})";
    QTest::newRow("the same text again") << 4 << 1 << R"(Mark as text("No."))" << false
                                         << R"({"find":"#","replacement":"No.","type":1})";
    QTest::newRow("another replacement") << 4 << 1 << R"(Mark as text("Nr"))" << true
                                         << R"({"find":"#","replacement":"Nr","type":1})";
    QTest::newRow("a marker's match type") << 2 << 2 << "" << true << R"({"match_type":2,"pattern":"VOID"})";
    QTest::newRow("a marker's same type") << 1 << 2 << "" << false << R"({"match_type":2,"pattern":"TOTAL.*\r\n"})";
}

void tst_TextFilterTable::actionWrittenBack()
{
    QFETCH(int, row);
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(bool, told);
    QFETCH(QString, rule);
    TextFilterTable table;
    table.resize(800, 400);
    table.SetParsingRule(QString::fromUtf8(kRule));
    QCOMPARE(table.GetModel()->rowCount(), 5);
    const QModelIndex action = table.GetModel()->index(row, 1);
    QWidget parent;
    BorvComboBox *combo = table.GetDelegate()->CreateComboBox(&parent, action);
    table.GetDelegate()->setEditorData(combo, action);
    QCOMPARE(combo->currentData().toInt(), table.GetModel()->data(action, TransParsingRule::kRawRole).toInt());
    {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(combo->findData(type));
    }
    if (!typed.isEmpty())
        combo->lineEdit()->setText(typed);
    QSignalSpy changed(&table, &TextFilterTable::SigRuleChanged);
    table.GetDelegate()->setModelData(combo, table.GetModel(), action);
    QCOMPARE(changed.count(), told ? 1 : 0);
    const Json::Value written = table.GetJsonParsingRule();
    const Json::Value &member = row >= 3 ? written["text_rule"][row - 3] : written[row == 1 ? "complete" : "cancel"];
    QCOMPARE(QString::fromStdString(VTRYJson::Write(member)), rule);
    QCOMPARE(table.IsDirty(), told);
}

void tst_TextFilterTable::entryWrittenAsTyped_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("valid");  // the table passes with it
    QTest::newRow("cancel emptied: no cancel marker") << 2 << QString() << QString() << true;
    QTest::newRow("start emptied") << 0 << QString() << QString() << false;
    QTest::newRow("end emptied") << 1 << QString() << QString() << false;
    QTest::newRow("a text rule's find text emptied") << 3 << QString() << QString() << false;
    // Typed in the control-character notation, kept raw.
    QTest::newRow("cancel in the notation") << 2 << QStringLiteral("<ETX>") << QStringLiteral("\x03") << true;
}

// What is typed is what the cell holds: an empty entry empties it (a device without a cancel
// marker), and an emptied required cell is refused rather than its old text kept unseen.
void tst_TextFilterTable::entryWrittenAsTyped()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, raw);
    QFETCH(bool, valid);
    TextFilterTable table;
    table.resize(800, 400);
    table.show();
    table.SetParsingRule(QString::fromUtf8(kRule));
    const QModelIndex text = table.GetModel()->index(row, 0);
    QWidget parent;
    BorvLineEdit *edit = table.GetDelegate()->CreateLineEdit(&parent);
    table.GetDelegate()->setEditorData(edit, text);
    QSignalSpy changed(&table, &TextFilterTable::SigRuleChanged);
    edit->setText(typed);
    table.GetDelegate()->setModelData(edit, table.GetModel(), text);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(text.data(TransParsingRule::kRawRole).toString(), raw);
    QCOMPARE(text.data(Qt::DisplayRole).toString(), typed);
    QVERIFY(table.IsDirty());
    QCOMPARE(table.ValidateValue(), valid);
    if (row == 2) {
        QCOMPARE(table.GetParsingRule().GetCancel().pattern, raw);
        // The rule without a cancel marker still splits the device's text into transactions.
        QCOMPARE(table.GetParsingRule().SplitBegin(QStringLiteral("\x02" "a TOTAL\r\n\x02" "b")).size(), 2);
    }
    if (!valid) {
        auto *editor = qobject_cast<BorvLineEdit *>(table.GetInvalidField());
        QVERIFY(editor);
        QCOMPARE(editor->toolTip(), StrTable::LoadStr(StrTable::extlang_fieldblank));
    }
}

void tst_TextFilterTable::firstEmptyPatternRefused()
{
    TextFilterTable table;
    table.resize(800, 400);
    table.show();
    table.SetParsingRule(QString());
    QVERIFY(!table.ValidateValue());
    QCOMPARE(table.GetLastEditingIndex(), table.GetModel()->index(0, 0));
    QVERIFY(qobject_cast<BorvLineEdit *>(table.indexWidget(table.GetModel()->index(0, 0))));
    table.SetParsingRule(QString::fromUtf8(kRule));
    QVERIFY(table.ValidateValue());
    table.AppendNewRule();
    QVERIFY(!table.ValidateValue());
    QCOMPARE(table.GetLastEditingIndex().row(), 5);
}

void tst_TextFilterTable::refusalNamesTheCell_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("appendRule");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("action");  // the refused row's action, as the status line names it
    QTest::addColumn<bool>("expression");  // refused as an expression that does not compile

    const QString full = QString::fromUtf8(kRule);
    QTest::newRow("no rule: the start pattern")
        << QString() << false << 0 << "String used as Start of transaction" << false;
    QTest::newRow("start set: the end pattern") << R"({"begin": {"pattern": "\u0002", "match_type": 1}})" << false
                                                << 1 << "String used as End of transaction" << false;
    // No cancel marker is a rule of its own (a device that never cancels), not a refusal.
    QTest::newRow("an empty cancel pattern")
        << R"({"begin": {"pattern": "A", "match_type": 1}, "complete": {"pattern": "B", "match_type": 2},
              "cancel": {"pattern": "", "match_type": 2}})"
        << false << -1 << QString() << false;
    QTest::newRow("a cancel expression that does not compile")
        << R"({"begin": {"pattern": "A", "match_type": 1}, "complete": {"pattern": "B"},
              "cancel": {"pattern": "[", "match_type": 2}})"
        << false << 2 << "Regular Expression used as Canceling of transaction" << true;
    QTest::newRow("a text rule added last") << full << true << 5 << R"(Mark as text(""))" << false;
    QTest::newRow("an empty find text among the rules")
        << R"({"begin": {"pattern": "A"}, "complete": {"pattern": "B"}, "cancel": {"pattern": "C"},
              "text_rule": [{"find": "#", "type": 0}, {"find": "", "type": 2}]})"
        << false << 4 << "Mark as ignored" << false;
    QTest::newRow("a start expression that does not compile")
        << R"({"begin": {"pattern": "^(\\d+", "match_type": 2}, "complete": {"pattern": "B"}, "cancel": {"pattern": "C"}})"
        << false << 0 << "Regular Expression used as Start of transaction" << true;
    QTest::newRow("an end expression after a control character")
        << R"({"begin": {"pattern": "A"}, "complete": {"pattern": "\u0003[", "match_type": 2}, "cancel": {"pattern": "C"}})"
        << false << 1 << "Regular Expression used as End of transaction" << true;
    // Only a regular expression has to compile: the same text as a string, or as a text rule's
    // find text, passes.
    QTest::newRow("the same text as a string")
        << R"({"begin": {"pattern": "^(\\d+", "match_type": 1}, "complete": {"pattern": "B"}, "cancel": {"pattern": "C"},
              "text_rule": [{"find": "(", "type": 2}]})"
        << false << -1 << QString() << false;
    QTest::newRow("an expression that compiles, in the notation")
        << R"j({"begin": {"pattern": "\u0002(\\d+)", "match_type": 2}, "complete": {"pattern": "B"}, "cancel": {"pattern": "C"}})j"
        << false << -1 << QString() << false;
}

// A refusal opens the editor of the first empty pattern; the status line the page's window shows
// names that cell (its column and rule) and why, and the editor has the focus.
void tst_TextFilterTable::refusalNamesTheCell()
{
    QFETCH(QString, rule);
    QFETCH(bool, appendRule);
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(bool, expression);

    QWidget window;
    auto *table = new TextFilterTable(&window);
    table->resize(800, 400);
    window.resize(800, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    table->SetParsingRule(rule);
    if (appendRule) {
        table->AppendNewRule();
    }
    QCOMPARE(table->ValidateValue(), row < 0);
    if (row < 0) {
        QVERIFY(!table->GetInvalidField());
        QVERIFY(!BorvInvalidField::FirstField(&window));
        return;
    }
    auto *editor = qobject_cast<BorvLineEdit *>(table->indexWidget(table->GetModel()->index(row, 0)));
    QVERIFY(editor);
    QVERIFY(!editor->IsLegal());
    QCOMPARE(BorvInvalidField::FirstField(&window), editor);
    QCOMPARE(table->GetInvalidField(), editor);
    const QString name = StrTable::LoadStr(StrTable::transactions_rule_table_text) + QStringLiteral(" (") + action +
                         QStringLiteral(")");
    QCOMPARE(BorvInvalidField::NameOf(editor), name);
    const QString reason = StrTable::LoadStr(expression ? StrTable::transactions_event_regex_invalid
                                                        : StrTable::extlang_fieldblank);
    QCOMPARE(NamedReason(editor), name + QStringLiteral(": ") + reason);
    QCOMPARE(editor->toolTip(), reason);
    QCOMPARE(window.focusWidget(), editor);
    // Mended, the editor drops the reason with the refusal.
    editor->setText(QStringLiteral("X"));
    editor->Validate();
    QVERIFY(editor->IsLegal());
    QVERIFY(editor->property("InvalidText").toString().isEmpty());
    QVERIFY(!BorvInvalidField::FirstField(&window));
}

void tst_TextFilterTable::emptiedEditorRefused_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");

    QTest::newRow("the end marker emptied") << 1 << QString() << true;
    QTest::newRow("the cancel marker emptied: none") << 2 << QString() << false;
    QTest::newRow("a text rule's find text emptied") << 4 << QString() << true;
    QTest::newRow("the start marker retyped") << 0 << QStringLiteral("<STX>") << false;
}

// The operator empties a filled cell's open editor: a required cell is refused as it stands, the
// refusal naming that editor, left empty (its cell is written when the editor closes); the cancel
// marker's passes empty.
void tst_TextFilterTable::emptiedEditorRefused()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, refused);

    QWidget window;
    auto *table = new TextFilterTable(&window);
    table->resize(800, 400);
    window.resize(800, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    table->SetParsingRule(QString::fromUtf8(kRule));
    const QModelIndex cell = table->GetModel()->index(row, 0);
    const QString kept = cell.data(TransParsingRule::kRawRole).toString();
    table->SlotChangeItemEditor(cell);
    auto *editor = qobject_cast<BorvLineEdit *>(table->indexWidget(cell));
    QVERIFY(editor);
    editor->setText(typed);
    QCOMPARE(table->ValidateValue(), !refused);
    QCOMPARE(cell.data(TransParsingRule::kRawRole).toString(), kept);
    if (!refused) {
        QVERIFY(!table->GetInvalidField());
        return;
    }
    QCOMPARE(table->GetInvalidField(), editor);
    QCOMPARE(table->indexWidget(cell), editor);
    QVERIFY(editor->text().isEmpty());
    QVERIFY(!editor->IsLegal());
    QCOMPARE(BorvInvalidField::FirstField(&window), editor);
}

void tst_TextFilterTable::deleteButtonsAndDirtyState()
{
    TextFilterTable table;
    table.resize(800, 400);
    table.show();
    table.SetParsingRule(QString::fromUtf8(kRule));
    QVERIFY(!table.IsDirty());
    for (int row = 0; row < 5; ++row)
        QCOMPARE(table.GetModel()->index(row, 2).data(TransParsingRule::kDeleteButtonRole).toBool(), row >= 3);
    // A click on the delete column opens no editor; on a text cell, its editor.
    table.SlotChangeItemEditor(table.GetModel()->index(3, 2));
    QVERIFY(!table.GetLastEditingIndex().isValid());
    table.SlotChangeItemEditor(table.GetModel()->index(3, 1));
    QVERIFY(qobject_cast<BorvComboBox *>(table.indexWidget(table.GetModel()->index(3, 1))));
    QSignalSpy changed(&table, &TextFilterTable::SigRuleChanged);
    table.AppendNewRule();
    QVERIFY(table.IsDirty());
    table.SlotDeleteItem(table.GetModel()->index(5, 2));
    QCOMPARE(table.GetModel()->rowCount(), 5);
    QVERIFY(!table.IsDirty());
    // A row beyond the rows removes nothing and is told all the same.
    table.SlotDeleteItem(table.GetModel()->index(9, 2));
    QCOMPARE(table.GetModel()->rowCount(), 5);
    QCOMPARE(changed.count(), 3);
    table.SlotDeleteItem(table.GetModel()->index(4, 2));
    QVERIFY(table.IsDirty());
    QCOMPARE(table.GetParsingRule().GetReplace().size(), 0);
}

QTEST_MAIN(tst_TextFilterTable)

#include "tst_TextFilterTable.moc"
