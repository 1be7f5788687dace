// The smart-search advanced settings window: a record shown and read back field by field (the
// end time as seconds from midnight), the window as it opens on the default record, the fields
// enabled by their check boxes also when the record arrives with them on, the recording modes
// that may not be left empty, OK handing the record back, and the question before changes are
// lost on Cancel and on the close button (No keeps the window and its changes, Yes closes it
// and hands nothing back).

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "apps/smartsearch/SSRecModeField.h"
#include "apps/smartsearch/ScheduleWidget.h"
#include "apps/smartsearch/SmartSearchAdvSettingsWin.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/menu/BorvAction.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

const QList<int> kAllModes{2, 3, 4, 5, 8, 9, 10};

bool SameRecord(const SSAdvSettings &a, const SSAdvSettings &b)
{
    return a.specifyEndTime == b.specifyEndTime && a.specifyInterval == b.specifyInterval &&
           a.specifyRecModes == b.specifyRecModes && a.endDate == b.endDate && a.endTime == b.endTime &&
           a.interval == b.interval && a.recModes == b.recModes && a.schedule == b.schedule;
}

SSAdvSettings Changed()
{
    SSAdvSettings settings;
    settings.specifyEndTime = true;
    settings.specifyInterval = true;
    settings.specifyRecModes = true;
    settings.endDate = QDate(2024, 3, 31);
    settings.endTime = 15 * 3600 + 30 * 60;
    settings.interval = 0;
    settings.recModes = {2, 9};
    settings.schedule[3][17] = 0;
    settings.schedule[0][0] = 0;
    return settings;
}

}  // namespace

class TestSSAdvSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 0);
        m_main->show();
    }
    void cleanupTestCase() { delete m_main; }
    void init() { DropMsgBoxes(); }

    void opensOnTheDefaultRecord()
    {
        SmartSearchAdvSettingsWin window{SSAdvSettings()};
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(window.size(), QSize(SmartSearchAdvSettingsWin::kWidth, SmartSearchAdvSettingsWin::kHeight));
        for (BorvCheckBox *check : {window.GetEndTimeCheck(), window.GetIntervalCheck(), window.GetRecModeCheck()}) {
            QVERIFY(!check->isChecked());
        }
        for (QWidget *field : {static_cast<QWidget *>(window.GetEndDateField()),
                               static_cast<QWidget *>(window.GetEndTimeField()),
                               static_cast<QWidget *>(window.GetIntervalField()),
                               static_cast<QWidget *>(window.GetRecModeField())}) {
            QVERIFY(!field->isEnabled());
        }
        QCOMPARE(window.GetIntervalField()->GetCurrentData().toInt(), 1);
        QCOMPARE(window.GetIntervalField()->currentText(), QStringLiteral("1 sec. (Default)"));
        QCOMPARE(window.GetIntervalField()->count(), 11);
        QCOMPARE(window.GetIntervalField()->itemText(0), QStringLiteral("All Frames"));
        QCOMPARE(window.GetIntervalField()->itemText(10), QStringLiteral("10 sec."));
        QVERIFY(!window.IsDirty());
        // The empty mode list shows every mode checked, and the record then holds all seven.
        QCOMPARE(window.GetRecModeField()->GetSelectedActionList(), kAllModes);
        QCOMPARE(window.GetData().recModes, kAllModes);
        for (const QList<int> &day : window.GetData().schedule) {
            QCOMPARE(day, QList<int>(SSAdvSettings().schedule.first()));
        }
    }

    void readsBackWhatItShows()
    {
        SmartSearchAdvSettingsWin window(Changed());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(SameRecord(window.GetData(), Changed()));
        QVERIFY(!window.IsDirty());
        // The check boxes were on before the record arrived: the fields follow them.
        QVERIFY(window.GetEndDateField()->isEnabled());
        QVERIFY(window.GetEndTimeField()->isEnabled());
        QVERIFY(window.GetIntervalField()->isEnabled());
        QVERIFY(window.GetRecModeField()->isEnabled());
        QCOMPARE(window.GetEndTimeField()->currentText(), QStringLiteral("15:30"));
        QCOMPARE(window.GetEndTimeField()->GetCurrentTimeInSec(), 55800);
        window.GetEndTimeCheck()->setChecked(false);
        QVERIFY(!window.GetEndDateField()->isEnabled());
        QVERIFY(window.IsDirty());
        window.CommitChange();
        QVERIFY(!window.GetData().specifyEndTime);
        QVERIFY(!window.IsDirty());
    }

    void recordingModesStayChosen()
    {
        SmartSearchAdvSettingsWin window(Changed());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        SSRecModeField *modes = window.GetRecModeField();
        modes->SetSelectedActionList({});
        QCOMPARE(modes->GetSelectedActionList(), (QList<int>{2, 9}));
        QCOMPARE(modes->GetAction(3)->GetText(), QStringLiteral("Customize 1"));
        QCOMPARE(modes->GetAction(4)->GetText(), QStringLiteral("Customize 2"));
    }

    void okHandsTheRecordBack()
    {
        QPointer<SmartSearchAdvSettingsWin> window = new SmartSearchAdvSettingsWin(Changed());
        window->show();
        QSignalSpy applied(window.data(), &SmartSearchAdvSettingsWin::SigApplyAdvSettings);
        window->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(applied.count(), 1);
        QVERIFY(SameRecord(applied.at(0).at(0).value<SSAdvSettings>(), Changed()));
        QTRY_VERIFY(window.isNull());
    }

    // Leaving: by Cancel or the close button, with or without a change, answered Yes or No.
    void leave_data()
    {
        QTest::addColumn<bool>("byCloseButton");
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("unchanged") << false << false << "" << true;
        QTest::newRow("changed, no") << false << true << "no" << false;
        QTest::newRow("changed, yes") << false << true << "yes" << true;
        QTest::newRow("close button, changed, yes") << true << true << "yes" << true;
        QTest::newRow("close button, unchanged") << true << false << "" << true;
    }
    void leave()
    {
        QFETCH(bool, byCloseButton);
        QFETCH(bool, change);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QPointer<SmartSearchAdvSettingsWin> window = new SmartSearchAdvSettingsWin(SSAdvSettings());
        window->show();
        QSignalSpy applied(window.data(), &SmartSearchAdvSettingsWin::SigApplyAdvSettings);
        if (change) {
            window->GetIntervalCheck()->setChecked(true);
        }
        if (byCloseButton) {
            emit window->SigCloseClicked();
        } else {
            window->GetButton(BOTTOM_BTN_CANCEL)->click();
        }
        // The question is modal over the window (the window manager of the test shows nothing).
        const QList<BorvMsgWidget *> boxes = MsgBoxes();
        BorvMsgWidget *box = boxes.isEmpty() ? nullptr : boxes.first();
        QCOMPARE(box != nullptr, change);
        if (box) {
            QCOMPARE(ShownRichText(box->GetMsgLabel()->text()),
                     StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange));
            box->GetButton(answer == QLatin1String("yes") ? MSG_BTN_YES : MSG_BTN_NO)->click();
        }
        if (closes) {
            QTRY_VERIFY(window.isNull() || !window->isVisible());
        } else {
            QCoreApplication::processEvents();
            QVERIFY(!window.isNull() && window->isVisible());
            QVERIFY(window->GetIntervalCheck()->isChecked());
            delete window.data();
        }
        QCOMPARE(applied.count(), 0);
    }

private:
    FakeMainDialog *m_main = nullptr;
};

QTEST_MAIN(TestSSAdvSettings)
#include "tst_SSAdvSettings.moc"
