// The advanced page of a POS device: a device row loaded (the omitted markers from their bit
// mask, a keep time outside 1 to 600 kept as stored and marked invalid, a clear trigger without
// an entry), the keys written back, validation naming the refused field, the regular-expression
// note following the omitted markers and the rule, the web-API connector hiding the transaction
// settings, the instruction entry following the clear method, dirty and revert, the marker
// field's text.
#include <QStandardItemModel>
#include <QtTest>

#include "apps/transactions/TransListPage.h"
#include "apps/transactions/Wizard/ClearMethodMultiSelectField.h"
#include "apps/transactions/Wizard/TransWizardAdvancedPage.h"
#include "strings/StrTable.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/menu/BorvMultiSelectMenu.h"

namespace tst_TransWizardAdvancedPageFile {

// A device row as the device list makes it.
struct AdvancedRow
{
    // The parsed record becomes a single item appended as the model's only row. An index from
    // Index() is valid only while this struct lives, so the tests declare the row before the page
    // and it is destroyed after it.
    explicit AdvancedRow(const QString &record)
    {
        model.appendRow(TransListPage::CreateStandItem(TestSupport::ParseJson(record.toUtf8())));
    }
    QModelIndex Index() const { return model.index(0, 0); }
    QStandardItemModel model;
};

// The rule goes in without quotes, so the default "null" becomes a JSON null and the text from
// Rule() becomes a nested object, while omit is quoted and stays a string. Each arg() call fills
// the lowest-numbered marker left, so the calls must keep the order %1 to %5. The clear text is
// "CLEAR" in every record, whatever the trigger.
QString AdvancedRecord(const QString &omit, int keep, int trigger, int connector = 0, const QString &rule = "null")
{
    return QStringLiteral(R"({"id":31,"name":"Till","connector":%1,"omit_segments":"%2","osd_keep_seconds":%3,)"
                          R"("osd_clear_trigger":%4,"osd_clear_trigger_text":"CLEAR","pos_parsing_rule":%5})")
        .arg(connector)
        .arg(omit)
        .arg(keep)
        .arg(trigger)
        .arg(rule);
}

// The arguments follow the order begin, complete, cancel, which matches the marker bits 1, 2 and 4
// of the omit mask. A match type of 2 is the one the note rows treat as a regular expression; 1 is
// plain.
QString Rule(int beginType, int completeType, int cancelType)
{
    return QStringLiteral(R"({"begin":{"pattern":"START","match_type":%1},"complete":{"pattern":"END","match_type":%2},)"
                          R"("cancel":{"pattern":"VOID","match_type":%3},"text_rule":[]})")
        .arg(beginType)
        .arg(completeType)
        .arg(cancelType);
}

}  // namespace tst_TransWizardAdvancedPageFile

using namespace tst_TransWizardAdvancedPageFile;

// QtTest pairs each slot with the _data slot of the same name and runs it once per row. Every test
// builds its own page, so no state passes from one row to the next.
class tst_TransWizardAdvancedPage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all the other slots; if it fails, QtTest skips the rest.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void newPage();
    void loadAndSave_data();
    void loadAndSave();
    void validate_data();
    void validate();
    void regexNote_data();
    void regexNote();
    void connectorAndInstruction();
    void dirtyAndRevert();
};

// Pins the defaults of a page that never had InitItem called: keep time 10, clear method 0, no
// omitted markers. The page is shown first because isVisible() is false for any child of a hidden
// window, so the checks for hidden fields would otherwise prove nothing.
void tst_TransWizardAdvancedPage::newPage()
{
    TransWizardAdvancedPage page;
    page.show();
    QCOMPARE(page.GetKeepEdit()->text(), QStringLiteral("10"));
    QCOMPARE(page.GetClearMethodCmb()->GetCurrentData().toInt(), 0);
    QVERIFY(!page.GetInstructionEdit()->isVisible());
    QVERIFY(!page.GetNoteIcon()->isVisible());
    QCOMPARE(page.GetOmitField()->text(), StrTable::LoadStr(StrTable::vtry_common_common_none));
    QVERIFY(page.Validate());
    Json::Value object;
    page.FillParams(object);
    QCOMPARE(object["omit_segments"].asString(), std::string("0"));
    QCOMPARE(object["osd_keep_seconds"].asInt(), 10);
    QCOMPARE(object["osd_clear_trigger"].asInt(), 0);
    // The four keys are the three above and osd_clear_trigger_text. The parsing rule is not among
    // the keys written here, although the page reacts to it.
    QCOMPARE(object.size(), 4u);
}

// The modes column holds the single bits of the mask, so "5" gives 1 and 4. The keepLegal column
// serves twice, as the mark on the keep field and as the expected result of Validate().
void tst_TransWizardAdvancedPage::loadAndSave_data()
{
    QTest::addColumn<QString>("omit");
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<bool>("keepLegal");
    QTest::addColumn<int>("triggerSent");
    QTest::addColumn<QString>("omitSent");

    QTest::newRow("start and end") << "3" << 10 << 0 << QList<int>{1, 2} << true << 0 << "3";
    QTest::newRow("start and cancel, longest keep") << "5" << 600 << 1 << QList<int>{1, 4} << true << 1 << "5";
    // Text that is no number selects no marker and is written back as "0".
    QTest::newRow("not a number, shortest keep") << "x" << 1 << 2 << QList<int>{} << true << 2 << "0";
    QTest::newRow("keep 0 kept and marked") << "0" << 0 << 0 << QList<int>{} << false << 0 << "0";
    QTest::newRow("keep 601 kept and marked") << "7" << 601 << 0 << QList<int>{1, 2, 4} << false << 0 << "7";
    // Trigger 9 matches no entry, so the page falls back to 0 and sends that.
    QTest::newRow("trigger without an entry") << "2" << 30 << 9 << QList<int>{2} << true << 0 << "2";
}

void tst_TransWizardAdvancedPage::loadAndSave()
{
    QFETCH(QString, omit);
    QFETCH(int, keep);
    QFETCH(int, trigger);
    QFETCH(QList<int>, modes);
    QFETCH(bool, keepLegal);
    QFETCH(int, triggerSent);
    QFETCH(QString, omitSent);

    AdvancedRow row(AdvancedRecord(omit, keep, trigger));
    TransWizardAdvancedPage page;
    page.InitItem(row.Index());
    QList<int> selected = page.GetOmitField()->GetSelectedModes();
    // Sorted because QCOMPARE on lists also compares the order, and only the set of markers
    // matters here.
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, modes);
    QCOMPARE(page.GetKeepEdit()->text(), QString::number(keep));
    QCOMPARE(page.GetKeepEdit()->IsLegal(), keepLegal);
    // Loading alone must not make the page dirty, even in the rows where the value sent differs
    // from the one loaded, such as "x" to "0" or 9 to 0.
    QVERIFY(!page.IsDirty());
    Json::Value object;
    page.FillParams(object);
    QCOMPARE(QString::fromStdString(object["omit_segments"].asString()), omitSent);
    // FillParams writes a keep time of 0 or 601 as it stands; refusing it is left to Validate().
    QCOMPARE(object["osd_keep_seconds"].asInt(), keep);
    QCOMPARE(object["osd_clear_trigger"].asInt(), triggerSent);
    QCOMPARE(object["osd_clear_trigger_text"].asString(), std::string("CLEAR"));
    QCOMPARE(page.Validate(), keepLegal);
}

// The refused column holds the label of the field that must be named, or an empty string when the
// page must pass. The labels come from the string table, so the rows hold in whichever language is
// loaded.
void tst_TransWizardAdvancedPage::validate_data()
{
    QTest::addColumn<QString>("keep");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("refused");

    const QString keepName = StrTable::LoadStr(StrTable::transactions_adv_retain);
    const QString clearName = StrTable::LoadStr(StrTable::transactions_adv_clear_method);
    QTest::newRow("600") << "600" << 0 << "" << "";
    QTest::newRow("blank keep") << "" << 0 << "" << keepName;
    QTest::newRow("keep 0") << "0" << 0 << "" << keepName;
    QTest::newRow("keep 601") << "601" << 1 << "" << keepName;
    // A missing instruction is reported under the clear method's label. Only method 2 needs the
    // text; the row with method 1 below passes without it.
    QTest::newRow("instruction needed") << "10" << 2 << "" << clearName;
    QTest::newRow("instruction given") << "10" << 2 << "CLEAR" << "";
    QTest::newRow("instruction not needed") << "10" << 1 << "" << "";
    // Both fields are wrong here, which fixes the order of the checks: the keep time is tested
    // before the instruction.
    QTest::newRow("both refused, keep first") << "0" << 2 << "" << keepName;
    // Keyed in, every key stays: "ab-1" is refused, never saved as 1.
    QTest::newRow("keep typed with letters") << "ab-1" << 0 << "" << keepName;
    QTest::newRow("keep typed negative") << "-5" << 0 << "" << keepName;
}

void tst_TransWizardAdvancedPage::validate()
{
    QFETCH(QString, keep);
    QFETCH(int, trigger);
    QFETCH(QString, instruction);
    QFETCH(QString, refused);

    TransWizardAdvancedPage page;
    // A new page starts with 10 in this field, and typed keys would be added to it.
    page.GetKeepEdit()->clear();
    // Keys are typed rather than set, since QLineEdit applies a validator to typed input but not
    // to setText(). The next check then proves that no key was dropped.
    QTest::keyClicks(page.GetKeepEdit(), keep);
    QCOMPARE(page.GetKeepEdit()->text(), keep);
    page.GetClearMethodCmb()->SelectByData(trigger, -1);
    page.GetInstructionEdit()->setText(instruction);
    QCOMPARE(page.Validate(), refused.isEmpty());
    QCOMPARE(page.GetInvalidFieldName(), refused);
    if (!refused.isEmpty()) {
        // focusWidget() gives the child that last received setFocus(), so this works although the
        // page is never shown.
        QCOMPARE(page.focusWidget(), page.GetInvalidField());
        QVERIFY(!page.GetInvalidField()->property("Legal").toBool());
        // The window's status line names the same field.
        QCOMPARE(BorvInvalidField::FirstField(&page), page.GetInvalidField());
        QVERIFY2(NamedReason(page.GetInvalidField()).startsWith(refused + QStringLiteral(": ")),
                 qPrintable(NamedReason(page.GetInvalidField())));
        // The keep time says its range, whatever was wrong with it.
        if (page.GetInvalidField() == page.GetKeepEdit())
            QCOMPARE(BorvInvalidField::ReasonOf(page.GetKeepEdit()),
                     QStringLiteral("Please enter a value between 1 and 600."));
    }
}

// The note depends on the omitted markers' own patterns only. With mask 1 and Rule(1, 2, 2) the
// other two patterns are regular expressions, but the begin pattern is plain, so the note stays
// hidden. Mask 6 is 2 + 4: the complete pattern is plain, yet the cancel pattern is enough to show
// it.
void tst_TransWizardAdvancedPage::regexNote_data()
{
    QTest::addColumn<QString>("omit");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("shown");

    QTest::newRow("start omitted, a regular expression") << "1" << Rule(2, 1, 1) << true;
    QTest::newRow("start omitted, plain") << "1" << Rule(1, 2, 2) << false;
    QTest::newRow("cancel omitted, a regular expression") << "6" << Rule(1, 1, 2) << true;
    QTest::newRow("nothing omitted") << "0" << Rule(2, 2, 2) << false;
    QTest::newRow("no rule") << "7" << "null" << false;
}

void tst_TransWizardAdvancedPage::regexNote()
{
    QFETCH(QString, omit);
    QFETCH(QString, rule);
    QFETCH(bool, shown);

    AdvancedRow row(AdvancedRecord(omit, 10, 0, 0, rule));
    TransWizardAdvancedPage page;
    page.show();
    page.InitItem(row.Index());
    QCOMPARE(page.GetNoteIcon()->isVisible(), shown);
    QCOMPARE(page.GetNoteIcon()->toolTip(), StrTable::LoadStr(StrTable::transactions_adv_regex_note));

    // The data definition page changes the rule: the note follows; a new choice of markers too.
    page.SlotUpdateNote(TransParsingRule(Rule(2, 2, 2)));
    // With all three patterns of type 2, any omitted marker shows the note. The "7" row with no
    // rule therefore goes from hidden to shown here, and only the "0" row stays hidden.
    QCOMPARE(page.GetNoteIcon()->isVisible(), omit != "0");
    page.GetOmitField()->SetMode(QList<int>{});
    // The signal is emitted by hand to play the part of a user's choice in the menu.
    emit page.GetOmitField()->SigActivated();
    QVERIFY(!page.GetNoteIcon()->isVisible());
    // Marker 2 is judged against the rule last given to SlotUpdateNote, not the one loaded with
    // the row, so the note shows in every row.
    page.GetOmitField()->SetMode(QList<int>{2});
    emit page.GetOmitField()->SigActivated();
    QVERIFY(page.GetNoteIcon()->isVisible());
}

// The record has connector 2 and trigger 1, so the transaction settings must be hidden right after
// loading, before any slot is called.
void tst_TransWizardAdvancedPage::connectorAndInstruction()
{
    AdvancedRow row(AdvancedRecord("0", 10, 1, 2));
    TransWizardAdvancedPage page;
    page.show();
    page.InitItem(row.Index());
    QVERIFY(!page.GetTransSettingFieldSet()->isVisible());
    page.SlotUpdateTransSetting(POS_CONNECTOR_TCP);
    QVERIFY(page.GetTransSettingFieldSet()->isVisible());
    page.SlotUpdateTransSetting(POS_CONNECTOR_WEBAPI);
    QVERIFY(!page.GetTransSettingFieldSet()->isVisible());

    // The loaded text "CLEAR" does not make the entry visible; the clear method alone decides.
    QVERIFY(!page.GetInstructionEdit()->isVisible());
    page.GetClearMethodCmb()->SelectByData(2, -1);
    QVERIFY(page.GetInstructionEdit()->isVisible());
    page.GetInstructionEdit()->setText(QStringLiteral("NEXT"));
    page.GetClearMethodCmb()->SelectByData(0, -1);
    QVERIFY(!page.GetInstructionEdit()->isVisible());
    Json::Value object;
    page.FillParams(object);
    // Hiding the entry does not empty it: "NEXT" is still sent although the method is back to 0.
    QCOMPARE(object["osd_clear_trigger_text"].asString(), std::string("NEXT"));
}

void tst_TransWizardAdvancedPage::dirtyAndRevert()
{
    AdvancedRow row(AdvancedRecord("1", 20, 1));
    TransWizardAdvancedPage page;
    page.InitItem(row.Index());
    QVERIFY(!page.IsDirty());
    // The instruction counts only while it is the clear method.
    page.GetInstructionEdit()->setText(QStringLiteral("OTHER"));
    QVERIFY(!page.IsDirty());
    // The method goes from 1 to 2, so the page is dirty and the changed text now counts as well.
    page.GetClearMethodCmb()->SelectByData(2, -1);
    QVERIFY(page.IsDirty());
    // This adds marker 4 to the loaded marker 1 rather than replacing it, hence two selected
    // modes.
    page.GetOmitField()->GetMenu()->SetModeChecked(true, QList<int>{4});
    QCOMPARE(page.GetOmitField()->GetSelectedModes().size(), 2);
    page.GetKeepEdit()->setText(QStringLiteral("30"));
    // Revert must bring back all the fields together, including the instruction text, which is
    // checked although its entry is hidden again under method 1.
    page.Revert();
    QVERIFY(!page.IsDirty());
    QCOMPARE(page.GetOmitField()->GetSelectedModes(), QList<int>{1});
    QCOMPARE(page.GetKeepEdit()->text(), QStringLiteral("20"));
    QCOMPARE(page.GetInstructionEdit()->text(), QStringLiteral("CLEAR"));
    page.GetKeepEdit()->setText(QStringLiteral("30"));
    QVERIFY(page.IsDirty());
    // The current values become the new baseline, so the page is clean with 30 still in the field.
    page.CommitChange();
    QVERIFY(!page.IsDirty());
}

// QTEST_MAIN supplies main() and the application object the widgets need. The class with Q_OBJECT
// is declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(tst_TransWizardAdvancedPage)

#include "tst_TransWizardAdvancedPage.moc"
