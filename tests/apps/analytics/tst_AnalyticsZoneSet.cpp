// The analytics window's "Detection Zone" set, made when first shown or asked for: after the same
// type choices, loaded settings and texts, a window that made it late shows the same
// settings column (pixel for pixel), and its set reads, sits, ticks and says what the set of a
// window that asked for it as soon as it was made does; a window that never needed it made none.
#include <QtTest>

#include "apps/analytics/AnalyticsApp.h"
#include "apps/analytics/AnalyticsRules.h"
#include "desktop/WindowMgr.h"
#include "store/GlobalStore.h"
#include "store/ImageAnalysisInfo.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {

// The column holding the type, the zone set and the action set.
QWidget *AnlysZoneColumn(AnalyticsApp *window)
{
    return window->GetTypeBox()->parentWidget()->parentWidget();
}

QStringList AnlysZoneState(AnalyticsApp *window)
{
    BorvFieldSet *set = window->GetZoneFieldSet();
    QStringList state;
    state << QStringLiteral("set %1 %2 %3")
                 .arg(set->GetTitle())
                 .arg(set->isVisibleTo(window))
                 .arg(set->isVisibleTo(window) ? QVariant(set->geometry()).toString() : QString());
    for (int id : {AnalyticsApp::ZONE_ADD, AnalyticsApp::ZONE_DELETE, AnalyticsApp::ZONE_SELECT_ALL,
                   AnalyticsApp::ZONE_CLEAR_ALL}) {
        QAbstractButton *button = window->GetZoneButton(static_cast<AnalyticsApp::ZONE_BUTTON>(id));
        state << QStringLiteral("button%1 %2 %3 %4 %5")
                     .arg(id)
                     .arg(button->toolTip())
                     .arg(button->isChecked())
                     .arg(button->isEnabled())
                     .arg(QVariant(button->mapTo(window, QPoint())).toString());
    }
    state << QStringLiteral("zone visible %1 required %2")
                 .arg(window->IsZoneVisible())
                 .arg(window->IsZoneRequired());
    return state;
}

}  // namespace

class tst_AnalyticsZoneSet : public QObject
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

    void zoneSetMadeLate_data();
    void zoneSetMadeLate();

private:
    FakeMainDialog *m_dialog = nullptr;
};

void tst_AnalyticsZoneSet::zoneSetMadeLate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("made");
    // "type <n>" picks the n-th type in the list; "load <type>" puts settings of that type into
    // the editor as a camera read does; "retranslate" words the window again.
    QTest::newRow("opened, nothing chosen") << QStringList{} << false;
    QTest::newRow("a type without a zone") << QStringList{"type 4", "type 6"} << false;
    QTest::newRow("motion detection") << QStringList{"type 1"} << true;
    QTest::newRow("a zone type, then none") << QStringList{"type 2", "type 0"} << true;
    QTest::newRow("loaded foreign object, worded again") << QStringList{"load 3", "retranslate"} << true;
    QTest::newRow("worded before the zone shows") << QStringList{"retranslate", "type 1"} << true;
    QTest::newRow("zone types in turn") << QStringList{"type 1", "type 3", "type 5", "type 2"} << true;
    QTest::newRow("loaded no-idle zone") << QStringList{"load 6"} << false;
}

void tst_AnalyticsZoneSet::zoneSetMadeLate()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, made);
    auto *late = new AnalyticsApp(0, m_dialog->GetScreen(0));
    auto *atOnce = new AnalyticsApp(0, m_dialog->GetScreen(0));
    QVERIFY(atOnce->GetZoneFieldSet());
    QVERIFY(!late->IsZoneFieldSetMade());
    for (AnalyticsApp *window : {late, atOnce}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    for (const QString &step : steps) {
        const int arg = step.section(QLatin1Char(' '), 1).toInt();
        for (AnalyticsApp *window : {late, atOnce}) {
            if (step.startsWith(QLatin1String("type "))) {
                window->GetTypeBox()->setCurrentIndex(arg);
            } else if (step.startsWith(QLatin1String("load "))) {
                ImageAnalysisInfo info;
                info.analyticsType = arg;
                info.analyticsFrame = true;
                window->SetEditorContent(info);
            } else if (step == QLatin1String("retranslate")) {
                window->RetranslateUi();
            }
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(late->IsZoneFieldSetMade(), made);
    // Each column as drawn in its window made active (an inactive window draws in other colours),
    // with the focus on the window itself (a focused field draws its frame).
    QImage columns[2];
    for (int i = 0; i < 2; ++i) {
        AnalyticsApp *window = i == 0 ? late : atOnce;
        QApplication::setActiveWindow(window);
        window->setFocus();
        columns[i] = AnlysZoneColumn(window)->grab().toImage();
    }
    const QImage &lateColumn = columns[0];
    const QImage &atOnceColumn = columns[1];
    QCOMPARE(lateColumn.size(), atOnceColumn.size());
    QVERIFY(lateColumn == atOnceColumn);
    QCOMPARE(AnlysZoneState(late), AnlysZoneState(atOnce));
    // Shown, the set made late stands between the settings and the "Action" set, with the
    // column's spacing above (4) and below (8) it.
    BorvFieldSet *zone = late->GetZoneFieldSet();
    if (zone->isVisibleTo(late)) {
        const QWidget *settings = late->GetTypeBox()->parentWidget();
        QWidget *action = late->GetFrameBox();
        while (action && !qobject_cast<BorvFieldSet *>(action))
            action = action->parentWidget();
        QVERIFY(action);
        QCOMPARE(zone->y() - (settings->geometry().bottom() + 1), 4);
        QCOMPARE(action->y() - (zone->geometry().bottom() + 1), 8);
    }
    // A zone button made late acts as one made with the window.
    for (AnalyticsApp *window : {late, atOnce}) {
        window->GetZoneButton(AnalyticsApp::ZONE_DELETE)->click();
    }
    QCOMPARE(AnlysZoneState(late), AnlysZoneState(atOnce));
    QVERIFY(late->GetZoneButton(AnalyticsApp::ZONE_DELETE)->isChecked());
    delete late;
    delete atOnce;
}

QTEST_MAIN(tst_AnalyticsZoneSet)
#include "tst_AnalyticsZoneSet.moc"
