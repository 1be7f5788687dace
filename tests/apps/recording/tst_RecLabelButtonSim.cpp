// The recording label button and its windows: ticks from a recording's label flags (disabled
// labels keep their bits), the flags saved per category, the custom-label limit and the lowest
// free type, label-name rules of the edit window, deleting custom labels in one step; against
// the simulator the labels of both event types loaded (system texts by type for the analytics
// history), ticks applied, a custom label created and applied, labels deleted (stripped from
// the recordings) and a failing save that deletes nothing; the menu's rows made late show what
// rows made at once show.

#include <json/json.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/recording/BorvLabelEditWindow.h"
#include "apps/recording/BorvLabelManagementWindow.h"
#include "apps/recording/BorvRecRemarkButton.h"
#include "apps/recording/LabelChkButton.h"
#include "apps/recording/RecUtils.h"
#include "common/WebApiIdle.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvColorPicker.h"
#include "widget/input/BorvFieldReason.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// Keeps the order of the log, so last() on the result is the latest call of that method. last()
// needs a non-empty list, so the tests wait for an effect of the call before using it.
QList<Json::Value> Calls(SimServer &sim, const char *method)
{
    QList<Json::Value> found;
    for (const Json::Value &entry : sim.Log()) {
        if (entry["api_method"].asString() == method) {
            found.append(entry);
        }
    }
    return found;
}

// The label flags are sums of label types: custom flags 5 mean the labels of types 1 and 4. The
// caller owns the returned item until appendRow() hands it to a model.
QStandardItem *Row(int id, int systemFlags, int customFlags, const QString &comment = QString())
{
    auto *item = new QStandardItem;
    item->setData(id, REC_ROLE_ID);
    item->setData(0, REC_ROLE_PLAY_CRV_ID);
    item->setData(0, REC_ROLE_CRV_ID);
    item->setData(0, REC_ROLE_ARCH_ID);
    item->setData(systemFlags, REC_ROLE_SYSTEM_LABEL);
    item->setData(customFlags, REC_ROLE_CUSTOM_LABEL);
    item->setData(comment, REC_ROLE_REMARK);
    return item;
}

// The shown check buttons as "text:checked".
QStringList Ticks(BorvRecRemarkButton &button)
{
    QStringList shown;
    for (LabelChkButton *check : button.GetCheckButtons()) {
        // isHidden() is true only for a row hidden itself. isVisible() would be false for every
        // row here, because the menu that holds them is not open.
        if (!check->isHidden()) {
            shown << QStringLiteral("%1:%2").arg(check->text()).arg(check->isChecked() ? 1 : 0);
        }
    }
    return shown;
}

// Makes one system label, then count custom ones with rising bits, leaving out skipType. For count
// 3 and skipType 2 the types are 1, 4 and 8. The default 0 leaves nothing out, as no type equals
// it.
QList<RecLabel> CustomLabels(int count, int skipType = 0)
{
    QList<RecLabel> labels{RecLabel(1, 1)};
    int type = 1;
    for (int i = 0; i < count; ++i, type <<= 1) {
        if (type == skipType) {
            type <<= 1;
        }
        RecLabel label(2, type);
        label.text = QStringLiteral("L%1").arg(i);
        labels << label;
    }
    return labels;
}

}  // namespace

// The simulator, the main dialog and the model are shared by all tests. init() runs before every
// test and every data row and resets the simulator, while the model's rows are made once, so a
// test must not change them.
class TestRecLabelButtonSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
        m_main->show();
        // The order matters: signing in needs the simulator's port and the global store, so both
        // must exist before ResetAndSignIn() runs.
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(ResetAndSignIn());
        // Recording 11 holds custom bits 1 and 4, recording 12 custom bit 2. Recording 41 holds
        // system bits 1 and 2, custom bit 1 and a comment; it serves the analytics test.
        m_model.appendRow(Row(11, 1, 5));
        m_model.appendRow(Row(12, 0, 2));
        m_model.appendRow(Row(41, 3, 1, QStringLiteral("Van at gate")));
    }
    void cleanupTestCase()
    {
        // The client side is shut down before the simulator stops, so neither the notifier nor the
        // API manager outlives the server it talks to.
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
        delete m_main;
    }
    void init() { QVERIFY(ResetAndSignIn()); }

    void customLabelTypes_data()
    {
        QTest::addColumn<int>("customs");
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("type");
        QTest::newRow("none") << 0 << 0 << 1;
        QTest::newRow("three") << 3 << 0 << 8;
        // Custom types 1, 4 and 8 are taken, so the gap is filled before the next higher bit, 16,
        // is used.
        QTest::newRow("gap at 2") << 3 << 2 << 2;
        // Nine labels take the bits 1 to 256, which leaves 512, the tenth and last.
        QTest::newRow("nine") << 9 << 0 << 512;
        QTest::newRow("ten: limit") << 10 << 0 << 0;
    }
    void customLabelTypes()
    {
        QFETCH(int, customs);
        QFETCH(int, skip);
        QFETCH(int, type);
        QCOMPARE(RecUtils::GetAvailCustLabelType(CustomLabels(customs, skip)), type);
        // The list also holds a system label, which must not count towards the custom limit.
        QCOMPARE(RecUtils::GetCustomLabelCnt(CustomLabels(customs, skip)), customs);
    }

    void ticksFollowTheRecording()
    {
        BorvRecRemarkButton button(m_main, REC_EVENT_RECORDING, false);
        QSignalSpy loaded(&button, &BorvRecRemarkButton::SigLabelSettingChanged);
        // The labels arrive after the constructor has returned, which is why a spy attached
        // afterwards still sees the first load. Until then the button has no labels to check.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::kWaitMs);
        // The system label has no name for this event type: no row (a blank one before); the
        // disabled custom label is never shown.
        QCOMPARE(button.GetLabels().size(), 4);
        QVERIFY(!button.GetApplyButton()->isEnabled());
        button.UpdateFromRecording(m_model.index(0, 0));
        // Custom flags 5 are bits 1 and 4. "Loading bay" is type 1 and so ticked, "Night shift" is
        // type 2 and not, and type 4 belongs to the disabled label, which has no row.
        QCOMPARE(Ticks(button), (QStringList{"Loading bay:1", "Night shift:0"}));
        QVERIFY(button.GetApplyButton()->isHidden());
        QVERIFY(!button.GetCreateButton()->isHidden());
        // A toggle makes the group dirty; toggling back makes it clean again.
        button.GetCheckButtons()[1]->toggle();
        // Apply stands in for Create as long as the ticks differ from the recording's flags.
        QVERIFY(!button.GetApplyButton()->isHidden());
        QVERIFY(button.GetCreateButton()->isHidden());
        // Both rows are ticked now: 1 | 2 from the buttons, plus 4 from the stored 5 that no shown
        // button stands for, gives 7. The last argument picks the category, 2 for custom and 1 for
        // system.
        QList<LabelChkButton *> checks = button.GetCheckButtons();
        // The disabled label's bit 4 and the nameless label's bit 1 stay as stored.
        QCOMPARE(BorvRecRemarkButton::GetBtnCheckedFlag(checks, 5, 2), 7);
        QCOMPARE(BorvRecRemarkButton::GetBtnCheckedFlag(checks, 1, 1), 1);
        button.GetCheckButtons()[1]->toggle();
        QVERIFY(button.GetApplyButton()->isHidden());
        // The same row again keeps ticks not applied; another row re-reads.
        button.GetCheckButtons()[0]->toggle();
        button.UpdateFromRecording(m_model.index(0, 0));
        QVERIFY(!button.GetCheckButtons()[0]->isChecked());
        button.UpdateFromRecording(m_model.index(1, 0));
        // Ticked labels come before unticked ones, so the rows change places with the recording.
        // Index 0 is now "Night shift", and GetCheckButtons() has to be read again after each
        // update.
        QCOMPARE(Ticks(button), (QStringList{"Night shift:1", "Loading bay:0"}));
        // No row: everything unticked and disabled.
        button.UpdateFromRecording(QModelIndex());
        QCOMPARE(Ticks(button), (QStringList{"Loading bay:0", "Night shift:0"}));
        QVERIFY(!button.GetCheckButtons()[0]->isEnabled());
    }

    // The menu's rows are made when first needed; made after some steps they show what rows made
    // with the button show after the same steps (a label reload between recordings included:
    // rows then keep the labels of the last fill until the next recording).
    void rowsMadeLateMatchRowsMadeAtOnce_data()
    {
        QTest::addColumn<bool>("withComment");
        QTest::addColumn<QString>("steps");
        QTest::newRow("loaded only") << false << "";
        QTest::newRow("a recording") << false << "row0";
        QTest::newRow("a recording, then a reload") << false << "row1 reload";
        QTest::newRow("a reload, then a recording") << false << "reload row0";
        QTest::newRow("no recording after one") << false << "row0 none";
        QTest::newRow("ticks saved") << false << "row1 save";
        QTest::newRow("comment section, a recording with a comment") << true << "row2";
        QTest::newRow("comment section, comment saved empty") << true << "row2 row1 uncomment";
    }
    void rowsMadeLateMatchRowsMadeAtOnce()
    {
        QFETCH(bool, withComment);
        QFETCH(QString, steps);
        auto run = [&](bool late, QStringList &rows) {
            BorvRecRemarkButton button(m_main, REC_EVENT_RECORDING, withComment);
            // Asking for the menu at once makes its rows before the labels load. In the late run
            // nothing here asks for a row until the steps are over.
            if (!late) {
                button.GetMenu();
            }
            QSignalSpy loaded(&button, &BorvRecRemarkButton::SigLabelSettingChanged);
            int changed = 0;
            connect(&button, &BorvRecRemarkButton::SigRecordTagChanged, &button, [&changed] { ++changed; });
            QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::kWaitMs);
            // "rowN" picks row N of the model and "uncomment" saves an empty comment. The waits
            // compare with totals counted from the start, so a step list can hold one reload and
            // one save at most.
            for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (step.startsWith(QLatin1String("row"))) {
                    button.UpdateFromRecording(m_model.index(step.mid(3).toInt(), 0));
                } else if (step == QLatin1String("none")) {
                    button.UpdateFromRecording(QModelIndex());
                } else if (step == QLatin1String("reload")) {
                    emit button.SigReloadSetting();
                    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, TestSupport::kWaitMs);
                } else if (step == QLatin1String("save") || step == QLatin1String("uncomment")) {
                    button.SlotSaveRecordTag(step == QLatin1String("save") ? button.GetComment() : QString());
                    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, TestSupport::kWaitMs);
                }
            }
            auto describe = [&rows](const QString &name, QWidget *row) {
                // The separator is no push button: the cast gives null, and the row is then
                // described with empty text and as not checked.
                auto *button = qobject_cast<QPushButton *>(row);
                rows << QStringLiteral("%1 '%2' hidden:%3 enabled:%4 checked:%5")
                            .arg(name, button ? button->text() : QString())
                            .arg(row->isHidden())
                            .arg(row->isEnabled())
                            .arg(button && button->isChecked());
            };
            for (LabelChkButton *check : button.GetCheckButtons()) {
                describe(QStringLiteral("label"), check);
            }
            describe(QStringLiteral("separator"), button.GetSeparator());
            describe(QStringLiteral("apply"), button.GetApplyButton());
            describe(QStringLiteral("create"), button.GetCreateButton());
            describe(QStringLiteral("manage"), button.GetManageButton());
            if (withComment) {
                describe(QStringLiteral("comment"), button.GetCommentEditButton());
                describe(QStringLiteral("delete"), button.GetCommentDeleteButton());
            }
            rows << QStringLiteral("menu rows: %1").arg(button.GetMenu()->GetButtons().size());
        };
        QStringList atOnce;
        run(false, atOnce);
        QStringList late;
        run(true, late);
        // A failed wait inside the lambda leaves only the lambda. Without this check the test
        // would go on to compare two lists that may be cut short.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(late, atOnce);
    }

    void analyticsSystemLabelsAreNamedByType()
    {
        BorvRecRemarkButton button(m_main, REC_EVENT_IVA, true);
        QSignalSpy loaded(&button, &BorvRecRemarkButton::SigLabelSettingChanged);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::kWaitMs);
        // System flags 3 are bits 1 and 2, custom flags 1 a single bit: together the three ticked
        // rows, placed before the unticked ones.
        button.UpdateFromRecording(m_model.index(2, 0));
        QCOMPARE(Ticks(button), (QStringList{"People:1", "Transportation:1", "Delivery:1", "Animals:0", "Confidence score:0",
                                            "Tampering:0"}));
        // This recording has the comment "Van at gate", so there is something to edit and to
        // delete.
        QCOMPARE(button.GetCommentEditButton()->text(), QStringLiteral("Edit"));
        QVERIFY(button.GetCommentDeleteButton()->isEnabled());
        // The request carries the event type, 4 for REC_EVENT_IVA, so that the server answers with
        // the labels of that type.
        QCOMPARE(Calls(m_sim, "GetLabelSetting").last()["params"]["eventType"].asInt(), 4);
    }

    void applySavesTheTicks()
    {
        BorvRecRemarkButton button(m_main, REC_EVENT_RECORDING, false);
        QSignalSpy loaded(&button, &BorvRecRemarkButton::SigLabelSettingChanged);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::kWaitMs);
        button.UpdateFromRecording(m_model.index(1, 0));
        int changed = 0;
        connect(&button, &BorvRecRemarkButton::SigRecordTagChanged, this, [&changed] { ++changed; });
        QSignalSpy unmask(&button, &BorvRecRemarkButton::SigUnmask);
        // Index 1, because the ticked "Night shift" is listed first for this recording.
        button.GetCheckButtons()[1]->toggle();  // "Loading bay" on
        button.GetApplyButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(changed, 1, TestSupport::kWaitMs);
        QCOMPARE(unmask.size(), 1);
        const Json::Value sent = Calls(m_sim, "SaveTag").last()["params"];
        QCOMPARE(sent["id"].asInt(), 12);
        // The stored bit 2 plus the newly ticked bit 1. The whole set is sent, not just the
        // change.
        QCOMPARE(sent["customLabel"].asInt(), 3);
        QCOMPARE(sent["systemLabel"].asInt(), 0);
        QCOMPARE(button.GetCustomFlags(), 3);
        // Asks the simulator itself, so the check covers what the server stored and not only what
        // the button believes. Entry 1 is recording 12.
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/recording_labels"), Json::Value());
        QCOMPARE(state["recordings"][1]["customLabel"].asInt(), 3);
        QCOMPARE(Ticks(button), (QStringList{"Loading bay:1", "Night shift:1"}));
    }

    void createdLabelIsSavedAndApplied()
    {
        BorvRecRemarkButton button(m_main, REC_EVENT_RECORDING, false);
        QSignalSpy loaded(&button, &BorvRecRemarkButton::SigLabelSettingChanged);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::kWaitMs);
        button.UpdateFromRecording(m_model.index(1, 0));
        // The disabled label holds type 4 although it has no row, so 1, 2 and 4 are taken and 8 is
        // the lowest free bit.
        RecLabel label(2, RecUtils::GetAvailCustLabelType(button.GetLabels()));
        QCOMPARE(label.type, 8);
        label.text = QStringLiteral("Forklift");
        label.background = QColor(QStringLiteral("#CD1A1A"));
        int changed = 0;
        connect(&button, &BorvRecRemarkButton::SigRecordTagChanged, this, [&changed] { ++changed; });
        button.SlotCreateLabel(label);
        // Creating does two things: the label is added to the settings, which are loaded again,
        // and its bit is set on the current recording. Both counters only grow, so the waits hold
        // whichever finishes first.
        QTRY_COMPARE_WITH_TIMEOUT(changed, 1, TestSupport::kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, TestSupport::kWaitMs);
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/recording_labels"), Json::Value());
        // Four labels before, five now. The literal is unsigned because Json::Value::size() is,
        // and QCOMPARE wants both sides of one type.
        QCOMPARE(state["settings"]["0"].size(), 5u);
        QCOMPARE(state["settings"]["0"][4]["background"].asString(), std::string("#cd1a1a"));
        QCOMPARE(state["recordings"][1]["customLabel"].asInt(), 2 | 8);
        // Category 0 is neither system (1) nor custom (2): no label is waiting to be applied any
        // more.
        QCOMPARE(button.GetPendingLabel().categ, 0);
        QVERIFY(Calls(m_sim, "DeleteLabel").isEmpty());
    }

    void deletedLabelsLeaveTheRecordings()
    {
        BorvRecRemarkButton button(m_main, REC_EVENT_RECORDING, false);
        QSignalSpy loaded(&button, &BorvRecRemarkButton::SigLabelSettingChanged);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::kWaitMs);
        BorvLabelManagementWindow window(nullptr, button.GetLabels(), false);
        // The window makes no server call for the deletion here; it emits the remaining labels and
        // the removed bits, and the button's slot does the saving.
        connect(&window, &BorvLabelManagementWindow::SigSaveLabelSetting, &button,
                &BorvRecRemarkButton::SlotSaveSetting);
        // Rows: system, "Archived", "Loading bay", "Night shift" (sorted by text). The system
        // label has no name here: its row is hidden (it read " - Default") and never counts as
        // selected, so a selection of every row can delete the custom ones.
        QVERIFY(window.GetTable()->isRowHidden(0));
        QVERIFY(!window.GetTable()->isRowHidden(1));
        QItemSelectionModel *selection = window.GetTable()->selectionModel();
        window.GetTable()->selectAll();
        QVERIFY(window.GetDeleteButton()->isEnabled());
        selection->clearSelection();
        selection->select(window.GetModel()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(!window.GetDeleteButton()->isEnabled());  // a system label is selected
        selection->clearSelection();
        // Rows 3 and 2 are "Night shift" (type 2) and "Loading bay" (type 1), selected in reverse
        // order on purpose of the check that order does not matter.
        selection->select(window.GetModel()->index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(window.GetModel()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(window.GetDeleteButton()->isEnabled());
        QSignalSpy saved(&window, &BorvLabelManagementWindow::SigSaveLabelSetting);
        window.SlotDeleteConfirmed();
        QCOMPARE(saved.size(), 1);
        // The second argument of the signal joins the types of all removed labels, so both go in
        // one DeleteLabel call.
        QCOMPARE(saved[0][1].toInt(), 1 | 2);
        // The system label and the disabled "Archived" remain.
        QCOMPARE(window.GetLabels().size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(Calls(m_sim, "DeleteLabel").size(), 1, TestSupport::kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, TestSupport::kWaitMs);
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/recording_labels"), Json::Value());
        // Bits 1 and 2 are stripped from the stored flags: 5 becomes 4 here, and 2 becomes 0 for
        // the next recording.
        QCOMPARE(state["recordings"][0]["customLabel"].asInt(), 4);
        QCOMPARE(state["recordings"][1]["customLabel"].asInt(), 0);
        QCOMPARE(state["recordings"][2]["customLabel"].asInt(), 1);  // another event type
    }

    void failedSaveDeletesNothing()
    {
        BorvRecRemarkButton button(m_main, REC_EVENT_RECORDING, false);
        QSignalSpy loaded(&button, &BorvRecRemarkButton::SigLabelSettingChanged);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, TestSupport::kWaitMs);
        Json::Value script;
        // The scripted failure matches SetLabelSetting alone, so a DeleteLabel sent by mistake
        // would still succeed and show in the log.
        script["match"]["api"] = "BORV.Vantory.Recording";
        script["match"]["method"] = "SetLabelSetting";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 105;
        QVERIFY(m_sim.Script(script));
        QSignalSpy unmask(&button, &BorvRecRemarkButton::SigUnmask);
        QList<RecLabel> kept = button.GetLabels();
        kept.removeLast();
        button.SlotSaveSetting(kept, 2);
        QTRY_COMPARE_WITH_TIMEOUT(unmask.size(), 1, TestSupport::kWaitMs);
        // That something was not sent can be checked only when no call is outstanding; without
        // this wait a late DeleteLabel would go unnoticed.
        QVERIFY(WebApiIdle::Wait());
        QVERIFY(Calls(m_sim, "DeleteLabel").isEmpty());
        QCOMPARE(loaded.size(), 1);  // nothing reloaded
        // The flags of recording 12 are exactly the bit passed for removal, so a deletion would
        // have turned this 2 into 0.
        const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/recording_labels"), Json::Value());
        QCOMPARE(state["recordings"][1]["customLabel"].asInt(), 2);
    }

    void labelNameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saved");
        QTest::newRow("empty") << QString() << false;
        // Fifteen characters is the longest name accepted; the next row is one over.
        QTest::newRow("15 characters") << QString(15, QLatin1Char('x')) << true;
        QTest::newRow("16 characters") << QString(16, QLatin1Char('x')) << false;
        // Names are compared with the other custom labels and with regard to case, hence "night
        // shift" passes. The edited label is left out of the comparison, or it could not be saved
        // under its own name.
        QTest::newRow("another custom label's name") << "Night shift" << false;
        QTest::newRow("same name in other case") << "night shift" << true;
        QTest::newRow("its own name") << "Loading bay" << true;
    }
    void labelNameRules()
    {
        QFETCH(QString, name);
        QFETCH(bool, saved);
        QList<RecLabel> labels;
        RecLabel system(1, 1);
        RecLabel loading(2, 1);
        loading.text = QStringLiteral("Loading bay");
        loading.background = QColor(QStringLiteral("#123456"));  // no palette colour
        RecLabel night(2, 2);
        night.text = QStringLiteral("Night shift");
        labels << system << loading << night;
        auto *editor = new BorvLabelEditWindow(nullptr, loading, labels);
        // The label's background is not among the picker's colours, so the picker starts on a
        // colour of its own instead.
        QCOMPARE(editor->GetColorPicker()->GetColor(), QStringLiteral("#E3D000"));
        QSignalSpy spy(editor, &BorvLabelEditWindow::SigSave);
        editor->show();
        // The focus check below needs a window that is on screen, because focusWidget() reports
        // only the focus of the active window.
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->GetNameField()->setText(name);
        editor->SlotSave();
        QCOMPARE(spy.size(), saved ? 1 : 0);
        if (saved) {
            // Renaming keeps the type. Recordings store only the bit, so another type would detach
            // the label from them.
            QCOMPARE(spy[0][0].value<RecLabel>().type, 1);
        } else {
            // Refused in words: the general refusal in the status line, the field's own reason
            // beside it, clear of the colours below.
            QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor->GetNameField()));
            QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(editor->GetNameField()));
            QCOMPARE(ShownReason(editor), BorvInvalidField::ReasonOf(editor->GetNameField()));
            QVERIFY(!ShownReason(editor).isEmpty());
            BorvFieldReason *note = ShownReasonNote(editor);
            QWidget *picker = editor->GetColorPicker();
            // geometry() is relative to the parent widget. The picker's rectangle is mapped into
            // that same parent, since rectangles from two coordinate systems cannot be compared.
            const QRect colours(picker->mapTo(note->parentWidget(), QPoint(0, 0)), picker->size());
            QVERIFY(!note->geometry().intersects(colours));
            editor->deleteLater();
        }
        auto *systemEditor = new BorvLabelEditWindow(nullptr, system, labels);
        QVERIFY(!systemEditor->GetNameField()->isEnabled());
        systemEditor->deleteLater();
    }

private:
    // A fresh simulator state (reset drops the sessions) and a new session for the client.
    bool ResetAndSignIn()
    {
        // The reset ends every session, so the session id from an earlier test is no longer valid
        // and a new one must be handed to the client below.
        if (!m_sim.Reset()) {
            return false;
        }
        Json::Value body(Json::objectValue);
        body["account"] = "admin";
        const Json::Value reply = m_sim.Control("POST", QStringLiteral("/__sim/stores/signin"), body);
        const QString sid = QString::fromStdString(reply["data"]["sid"].asString());
        GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
        GlobalStore::GetGlobalInfo()->SetConnectionInfo(QStringLiteral("127.0.0.1"), m_sim.Port(), sid, false,
                                                        QString(), QString());
        // A reply without a session id reads as an empty string, because JsonCpp gives null for
        // missing members. A failed sign-in therefore fails the QVERIFY of the caller.
        return !sid.isEmpty();
    }

private:
    SimServer m_sim;
    // Created in initTestCase() once the environment is set up, and deleted in cleanupTestCase().
    FakeMainDialog *m_main = nullptr;
    QStandardItemModel m_model;
};

QTEST_MAIN(TestRecLabelButtonSim)
#include "tst_RecLabelButtonSim.moc"
