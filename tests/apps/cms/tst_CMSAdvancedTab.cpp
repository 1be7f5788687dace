// The central-management window's "Advanced" page, made when its tab is first shown or asked for:
// after the same "GetInfo" answers, add-on switches, texts and tab choices, a page made late reads,
// ticks, enables and says what a page asked for as soon as the window was made does, and the
// window hands each read to CMSInfo whether the page is made or not.
#include <QtTest>

#include <json/json.h>

#include "apps/cms/CMSAdvancedWidget.h"
#include "apps/cms/CMSWidget.h"
#include "core/VTRYJson.h"
#include "desktop/WindowMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"

namespace {

// Drives two windows through one scripted list of steps and compares the pages they end with. Each
// data row is a list of strings: an add-on step changes the store both windows share, and every
// other step calls the same slot or tab bar on each window in turn. Each page is then flattened to
// lines of text, so a mismatch names the control that differs. CMSInfo and the add-on status are
// process-wide and outlive a row, so the test resets both before making its windows.
Json::Value CmsAdvTabJson(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// What a user can read and do on the page.
QStringList CmsAdvTabState(CMSAdvancedWidget *page)
{
    QStringList state;
    for (int mode = 1; mode <= 3; ++mode) {
        BorvRadioButton *button = page->GetModeButton(mode);
        // Visibility is asked relative to the page, because isVisible() would be false for a page
        // whose tab is not the current one. Booleans come out as 1 or 0.
        state << QStringLiteral("mode%1 %2 %3 %4")
                     .arg(mode)
                     .arg(button->text())
                     .arg(button->isChecked())
                     .arg(button->isVisibleTo(page));
    }
    state << QStringLiteral("committed %1").arg(page->GetCommittedMode())
          << QStringLiteral("relay %1 %2 %3")
                 .arg(page->GetRelayCombo()->currentIndex())
                 .arg(page->GetRelayCombo()->isEnabled())
                 .arg(page->GetRelayCombo()->count())
          << QStringLiteral("lock %1 %2 %3")
                 .arg(page->GetLockBox()->text())
                 .arg(page->GetLockBox()->isChecked())
                 .arg(page->GetLockBox()->isEnabled())
          << QStringLiteral("save %1").arg(page->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled())
          << QStringLiteral("read %1 dirty %2").arg(page->IsInfoRead()).arg(page->IsDirty())
          << QStringLiteral("status %1")
                 .arg(page->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText());
    return state;
}

}  // namespace

class tst_CMSAdvancedTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();
    }
    void cleanupTestCase() { delete m_dialog; }

    void advancedPageMadeLate_data();
    void advancedPageMadeLate();

private:
    // Null until initTestCase makes it, so the delete in cleanupTestCase does nothing if the
    // set-up stopped earlier.
    FakeMainDialog *m_dialog = nullptr;
};

void tst_CMSAdvancedTab::advancedPageMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    // The mode CMSInfo must hold after the steps, as decimal text; an empty string skips that
    // check.
    QTest::addColumn<QString>("cmsMode");
    // "answer <json>" answers the window's read; "addon on|off" switches the failover add-on;
    // "tab" shows the "Advanced" tab.
    QTest::newRow("no answer yet") << QStringList{} << QString();
    QTest::newRow("host read, relay enabled")
        << QStringList{R"(answer {"central_enable":true,"central_mode":1,"central_video_relay_type":1})"}
        << QStringLiteral("1");
    QTest::newRow("recording server, locked")
        << QStringList{R"(answer {"central_enable":true,"central_mode":2,"central_rec_mask_mode":true})"}
        << QStringLiteral("2");
    QTest::newRow("failover server with the add-on, then without")
        << QStringList{"addon on", R"(answer {"central_enable":true,"central_mode":3})", "addon off"}
        << QStringLiteral("3");
    QTest::newRow("failover server, the add-on off and on again")
        << QStringList{"addon on", R"(answer {"central_enable":true,"central_mode":3})", "addon off",
                       "addon on"}
        << QStringLiteral("3");
    // The reverse order of the rows above: mode 3 arrives while the add-on is still off.
    QTest::newRow("failover server read before the add-on came on")
        << QStringList{R"(answer {"central_enable":true,"central_mode":3})", "addon on"}
        << QStringLiteral("3");
    QTest::newRow("failed read") << QStringList{"answer failed"} << QString();
    // The only row with a "tab" step, so here the late page already exists when the answer
    // arrives.
    QTest::newRow("texts again, tab shown, then read")
        << QStringList{"retranslate", "tab", R"(answer {"central_enable":true,"central_mode":2})"}
        << QStringLiteral("2");
    // Valid JSON but an array, handed over as a successful answer where an object is usual.
    QTest::newRow("another JSON type") << QStringList{"answer [1,2]"} << QString();
}

void tst_CMSAdvancedTab::advancedPageMadeLate()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, cmsMode);
    BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    // A check that fails leaves the function before its last lines, so the add-on is switched off
    // here as well as at the end.
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    QVERIFY(CMSInfo::GetInstance());
    CMSInfo::GetInstance()->Reset();
    auto *late = new CMSWidget(0, m_dialog->GetScreen(0));
    auto *atOnce = new CMSWidget(0, m_dialog->GetScreen(0));
    // The getter makes the page if there is none. Until the steps are done, the other window may
    // only be asked IsAdvancedWidgetMade(), or both pages would be made early.
    QVERIFY(atOnce->GetAdvancedWidget());
    QVERIFY(!late->IsAdvancedWidgetMade());
    // The reads the windows sent when made fail at once here (no server); each step answers anew.
    QCoreApplication::processEvents();
    for (CMSWidget *window : {late, atOnce}) {
        window->resize(1100, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("addon "))) {
            // Set once, outside the loop over the windows, since both follow the same store.
            // "addon off" does not end in "on", so it gives false.
            apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, step.endsWith(QLatin1String("on")));
            continue;
        }
        for (CMSWidget *window : {late, atOnce}) {
            // Tested before the "answer " prefix, which it also matches; otherwise "failed" would
            // be parsed as the JSON of a successful read.
            if (step == QLatin1String("answer failed")) {
                window->SlotInfoBack(false, Json::Value(), Json::Value(), {});
            } else if (step.startsWith(QLatin1String("answer "))) {
                // "answer " is 7 characters long, so "answer [1,2]" leaves "[1,2]".
                window->SlotInfoBack(true, CmsAdvTabJson(step.mid(7)), Json::Value(), {});
            } else if (step == QLatin1String("retranslate")) {
                window->RetranslateUi();
            } else if (step == QLatin1String("tab")) {
                BorvTabWidget *tabs = window->GetTabWidget();
                // "Advanced" is the last tab, whatever number of tabs the add-on leaves before it.
                tabs->setCurrentIndex(tabs->count() - 1);
            }
        }
    }
    // Must come before the getter below, which would make the page and so hide whether the steps
    // had.
    QCOMPARE(late->IsAdvancedWidgetMade(), steps.contains(QStringLiteral("tab")));
    if (!cmsMode.isEmpty())
        QCOMPARE(QString::number(CMSInfo::GetInstance()->GetCmsMode()), cmsMode);
    QCOMPARE(late->GetTabTitles(), atOnce->GetTabTitles());
    CMSAdvancedWidget *made = late->GetAdvancedWidget();
    QVERIFY(made);
    // A second call returns the same page and does not make another.
    QCOMPARE(late->GetAdvancedWidget(), made);
    QCOMPARE(CmsAdvTabState(made), CmsAdvTabState(atOnce->GetAdvancedWidget()));
    // Made late, the page still masks its own window while it saves (a relay change alone is
    // applied at once).
    QSignalSpy masked(made, &CMSAdvancedWidget::SigMaskAll);
    // Only a page that has read mode 1 and still has it ticked can save a relay change alone; the
    // other rows skip this block.
    if (made->IsInfoRead() && made->GetCommittedMode() == 1 && made->GetCheckedMode() == 1) {
        made->GetRelayCombo()->setCurrentIndex(2);
        made->SlotSave();
        QCOMPARE(masked.count(), 1);
        // No events are processed after SlotSave(), so the window is still seen masked here.
        QVERIFY(late->IsMasking());
    }
    delete late;
    delete atOnce;
    apps->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
}

QTEST_MAIN(tst_CMSAdvancedTab)
#include "tst_CMSAdvancedTab.moc"
