// The desktop widget panel: its height from the widgets, docking corners, undocking by a drag,
// the empty page, a widget's close button, and the restore cases (no record, unknown key, a
// position off every screen, a user who is not an administrator, a failover server, a disabled
// clients service) with what is saved afterwards, the header's menus made at their first
// opening against menus made with the header, the empty page made when first needed against
// one made with the panel, and the parts styled by their widget's sheet against their own.

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <QtTest>

#include "core/DpiUtils.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/miniwidget/ClientStatusMiniWidget.h"
#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"
#include "desktop/miniwidget/MiniWidgetHeader.h"
#include "desktop/miniwidget/NetIoChart.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/miniwidget/WidgetPanelHeader.h"
#include "desktop/standin/StandInTrace.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/menu/BorvMenu.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
const char kHome[] = "BORV.VTRY.App.HomeMode.Widget";
const char kClients[] = "BORV.VTRY.App.Client.Widget";
const char kMonitor[] = "BORV.VTRY.App.ResourceMonitor.Widget";

Json::Value PanelRecord(const QStringList &modules, int x, int y, int dockPos, bool pinned, bool monitorMinimized)
{
    Json::Value record;
    Json::Value &panel = record["BORV.BQX._Widget.Instance"];
    for (const QString &module : modules) {
        panel["modulelist"].append(module.toStdString());
    }
    Json::Value &state = panel["restoreParams"]["windowState"];
    state["docked"] = pinned;
    state["minimized"] = false;
    Json::Value widget;
    widget["widgetClassName"] = kMonitor;
    widget["maximized"] = false;
    widget["minimized"] = monitorMinimized;
    state["widgets"].append(widget);
    Json::Value &sizePos = panel["restoreSizePos"];
    sizePos["fromRestore"] = true;
    sizePos["height"] = 400;
    sizePos["pageX"] = x;
    sizePos["pageY"] = y;
    sizePos["dockPos"] = dockPos;
    return record;
}
// What a menu of the panel's header shows once opened: per row its text, whether it shows,
// is enabled and ticked, and where it sits.
QStringList MenuRows(BorvMenu *menu)
{
    QStringList rows;
    for (QPushButton *row : menu->GetButtons()) {
        rows << QStringLiteral("%1 shown=%2 enabled=%3 checked=%4 at=%5,%6 %7x%8")
                    .arg(row->text())
                    .arg(row->isVisibleTo(menu))
                    .arg(row->isEnabled())
                    .arg(row->isChecked())
                    .arg(row->x())
                    .arg(row->y())
                    .arg(row->width())
                    .arg(row->height());
    }
    return rows;
}

// The sheet a header button of the panel or of a mini widget had of its own, for the images the
// application sheet now gives it by name: "<prefix><name>_<state>.png", in two sets (checked and
// not) for a two-state button.
QString OwnSheet(const QString &prefix, bool twoState)
{
    const QString sheet =
        twoState ? QStringLiteral(
                       "QPushButton{border-image: url(%1_unchecked_normal.png);}"
                       "QPushButton:!checked:hover:!pressed{border-image: url(%1_unchecked_hover.png);}"
                       "QPushButton:!checked:pressed{border-image: url(%1_unchecked_pressed.png);}"
                       "QPushButton:checked:!hover{border-image: url(%1_checked_normal.png);}"
                       "QPushButton:checked:hover:!pressed{border-image: url(%1_checked_hover.png);}"
                       "QPushButton:checked:pressed{border-image: url(%1_checked_pressed.png);}")
                 : QStringLiteral(
                       "QPushButton{border-image: url(%1_normal.png);}"
                       "QPushButton:hover:!pressed{border-image: url(%1_hover.png);}"
                       "QPushButton:pressed{border-image: url(%1_pressed.png);}"
                       "QPushButton:checked{border-image: url(%1_pressed.png);}");
    return DpiUtils::GetImageDprReplacedPath(sheet.arg(prefix), 0);
}

// The button painted by its style in a state ("normal", "hover", "pressed", "checked" and their
// mixes), as its paint event would with the pointer over it, pressed or ticked.
QImage PaintInState(QPushButton *button, const QString &state)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
    option.state |= QStyle::State_Off | QStyle::State_Raised;
    if (state.contains(QLatin1String("hover"))) {
        option.state |= QStyle::State_MouseOver;
    }
    if (state.contains(QLatin1String("pressed"))) {
        option.state |= QStyle::State_Sunken;
        option.state &= ~QStyle::State_Raised;
    }
    if (state.contains(QLatin1String("checked")) && button->isCheckable()) {
        option.state |= QStyle::State_On;
        option.state &= ~QStyle::State_Off;
    }
    QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    button->style()->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    return image;
}

// What a part of a mini widget shows and how: its font, text colour, size hint and picture.
QString LookOf(QWidget *widget)
{
    const QFont font = widget->font();
    return QStringLiteral("font %1px %2 bold=%3 colour %4 hint %5x%6")
        .arg(font.pixelSize())
        .arg(font.pointSizeF())
        .arg(font.bold())
        .arg(widget->palette().color(QPalette::WindowText).name())
        .arg(widget->sizeHint().width())
        .arg(widget->sizeHint().height());
}
}  // namespace

class TestDesktopWidgetPanel : public QObject
{
    Q_OBJECT

private:
    FakeMainDialog *m_dialog = nullptr;

    DesktopWidgetPanel *NewPanel()
    {
        auto *panel = new DesktopWidgetPanel(0, m_dialog->GetScreen(0));
        panel->setParent(m_dialog);
        return panel;
    }
    static QStringList Keys(DesktopWidgetPanel *panel) { return panel->GetMiniWidgetList(); }
    static WidgetPanelParam Saved() { return UserSettingMgr::GetInstance()->GetWidgetPanelParam(); }
    static void SetFailover(bool failover)
    {
        CMSInfo::GetInstance()->Reset();
        if (failover) {
            Json::Value info;
            info["central_enable"] = true;
            info["central_mode"] = 3;
            CMSInfo::GetInstance()->UpdateCmsInfo(info);
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        ResourceMeasureWorker::CreateInstance();
        UserSettingMgr::CreateInstance();
        // One 1920x1080 screen whose desktop starts below a 40-pixel taskbar.
        m_dialog = new FakeMainDialog({QRect(0, 0, 1920, 1120)}, 40);
        m_dialog->resize(1920, 1120);
        m_dialog->show();
        m_dialog->SetCursorPos(QPoint(100, 100));
    }
    void cleanupTestCase()
    {
        delete m_dialog;
        UserSettingMgr::FreeInstance();
        ResourceMeasureWorker::FreeInstance();
        BorvWebApiMgr::FreeInstance();
    }
    void init()
    {
        GlobalStore::GetGlobalInfo()->SetUserPriv(1);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, true);
        UserSettingMgr::GetInstance()->BlockUpdate(true);
        UserSettingMgr::GetInstance()->ResetVariable();
        UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
        StandInTrace::Take();
    }

    void noRecordShowsAllThreeBottomRight()
    {
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        QCOMPARE(Keys(panel.data()), (QStringList{kHome, kClients, kMonitor}));
        const QRect desk = m_dialog->GetScreen(0)->GetDesktopRect();
        QCOMPARE(panel->x(), desk.right() + 1 - panel->width() - 9);
        QCOMPARE(panel->y(), desk.bottom() + 1 - panel->height() - 9);
        QCOMPARE(panel->GetPanelHeader()->GetSelectedDockPosId(), -1);
        QVERIFY(!panel->IsRestorePending());
        // Three widgets: header + 10 + the heights + two spacings, never below 231.
        int expected = panel->GetPanelHeader()->height() + 10;
        for (DesktopMiniWidget *widget : panel->GetMiniWidgets()) {
            expected += widget->sizeHint().height();
        }
        expected += 2 * panel->findChild<QScrollArea *>()->widget()->layout()->spacing();
        QCOMPARE(panel->height(), qMax(expected, 231));
        const WidgetPanelParam saved = Saved();
        QVERIFY(saved.fromRestore);
        QCOMPARE(saved.moduleList, (QStringList{kHome, kClients, kMonitor}));
        QCOMPARE(saved.dockPos, -1);
    }

    void dockingCorners_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("bottom");
        QTest::newRow("right top") << 0 << true << false;
        QTest::newRow("right bottom") << 1 << true << true;
        QTest::newRow("left top") << 2 << false << false;
        QTest::newRow("left bottom") << 3 << false << true;
    }
    void dockingCorners()
    {
        QFETCH(int, pos);
        QFETCH(bool, right);
        QFETCH(bool, bottom);
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        panel->GetPanelHeader()->GetDockTick(pos)->click();
        const QRect desk = m_dialog->GetScreen(0)->GetDesktopRect();
        const int x = right ? desk.x() + desk.width() - panel->width() - 9 : desk.x() + 8;
        const int y = bottom ? desk.y() + desk.height() - panel->height() - 9 : desk.y() + 8;
        QCOMPARE(panel->pos(), QPoint(x, y));
        QCOMPARE(panel->GetPanelHeader()->GetSelectedDockPosId(), pos);
        QCOMPARE(Saved().dockPos, pos);
        if (pos == 0) {
            QCOMPARE(panel->pos(), QPoint(1571, 48));  // 1920 wide, 340-wide panel
        }
        // The main dialog resized: a docked panel follows its corner.
        panel->move(500, 500);
        panel->SlotUpdatePosIfDockPosSelected();
        QCOMPARE(panel->pos(), QPoint(x, y));
    }
    void dragUndocks()
    {
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        panel->GetPanelHeader()->GetDockTick(DOCK_POS_LEFT_TOP)->click();
        WidgetPanelHeader *header = panel->GetPanelHeader();
        // A click without movement keeps the dock.
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(100, 10));
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(100, 10));
        QCOMPARE(header->GetSelectedDockPosId(), int(DOCK_POS_LEFT_TOP));
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(100, 10));
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(130, 12));
        QCOMPARE(header->GetSelectedDockPosId(), -1);
    }
    void emptyPageAndCloseButton()
    {
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        const int height = panel->height();
        auto *monitor = panel->FindMiniWidget<ResourceMonitorMiniWidget>();
        QVERIFY(monitor);
        QVERIFY(ResourceMeasureWorker::GetInstance()->IsMeasuring());  // the loaded monitor measures
        QTest::mousePress(monitor->GetHeader()->GetBtn(MINI_WIDGET_BTN_CLOSE), Qt::LeftButton);
        QVERIFY(!panel->GetPanelHeader()->IsButtonChecked(MINI_WIDGET_RESOURCE_MONITOR));
        QVERIFY(!ResourceMeasureWorker::GetInstance()->IsMeasuring());
        QCOMPARE(panel->height(), height);  // the panel keeps its height
        panel->GetPanelHeader()->GetWidgetTick(MINI_WIDGET_HOME_MODE)->click();
        panel->GetPanelHeader()->GetWidgetTick(MINI_WIDGET_CLIENT_STATUS)->click();
        QVERIFY(panel->GetMiniWidgets().isEmpty());
        QVERIFY(panel->IsEmptyPageShown());
        QCoreApplication::processEvents();
        QVERIFY(Saved().moduleList.isEmpty());
        panel->GetPanelHeader()->GetWidgetTick(MINI_WIDGET_CLIENT_STATUS)->click();
        QVERIFY(!panel->IsEmptyPageShown());
        QCOMPARE(Keys(panel.data()), QStringList{kClients});
    }

    // The monitor's figures are the server's: a row under its title names the signed-in server,
    // whole, where it can be read, and its tip says the figures are not this computer's; without a
    // server name the row is not there.
    void monitorNamesTheServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("signed in") << QStringLiteral("vantory-sim");
        QTest::newRow("no name") << QString();
    }
    void monitorNamesTheServer()
    {
        QFETCH(QString, server);
        const QString before = GlobalStore::GetGlobalInfo()->GetServName();
        GlobalStore::GetGlobalInfo()->SetServName(server);
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        auto *monitor = panel->FindMiniWidget<ResourceMonitorMiniWidget>();
        QVERIFY(monitor);
        QVERIFY(QTest::qWaitForWindowExposed(panel.data()));
        QCOMPARE(monitor->GetHeader()->GetTitle(), QStringLiteral("Resource Monitor"));
        // A label that shows the name whole, inside the widget.
        QStringList shown;
        for (QLabel *label : monitor->findChildren<QLabel *>()) {
            const QRect inWidget(label->mapTo(monitor, QPoint(0, 0)), label->size());
            if (label->isVisible() && label->text().contains(server) && !server.isEmpty() &&
                label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width() &&
                monitor->rect().contains(inWidget)) {
                shown << label->text();
            }
        }
        QCOMPARE(shown, server.isEmpty() ? QStringList() : QStringList{server});
        QCOMPARE(monitor->GetServerLabel()->isVisible(), !server.isEmpty());
        if (!server.isEmpty()) {
            QCOMPARE(monitor->GetServerLabel()->text(), QStringLiteral("Server"));
        }
        QCOMPARE(monitor->toolTip().contains(server) && !server.isEmpty(), !server.isEmpty());
        GlobalStore::GetGlobalInfo()->SetServName(before);
    }

    void restore_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<int>("dockPos");
        QTest::addColumn<int>("priv");
        QTest::addColumn<bool>("failover");
        QTest::addColumn<bool>("clientsService");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QPoint>("expectedPos");
        const QStringList all{kMonitor, kHome, kClients};
        QTest::newRow("saved order and place") << all << QPoint(300, 200) << -1 << 1 << false << true << all
                                               << QPoint(300, 200);
        QTest::newRow("unknown key restores home mode")
            << QStringList{"BORV.VTRY.App.Nothing", kMonitor} << QPoint(300, 200) << -1 << 1 << false << true
            << QStringList{kHome, kMonitor} << QPoint(300, 200);
        QTest::newRow("off every screen: default place")
            << QStringList{kHome} << QPoint(5000, 5000) << -1 << 1 << false << true << QStringList{kHome}
            << QPoint(1552, 670);
        QTest::newRow("not an administrator") << all << QPoint(300, 200) << -1 << 0 << false << true
                                              << QStringList{kHome} << QPoint(300, 200);
        QTest::newRow("failover server") << all << QPoint(300, 200) << -1 << 1 << true << true
                                         << QStringList{kMonitor} << QPoint(300, 200);
        QTest::newRow("clients service off") << all << QPoint(300, 200) << -1 << 1 << false << false
                                             << QStringList{kMonitor, kHome} << QPoint(300, 200);
    }
    void restore()
    {
        QFETCH(QStringList, modules);
        QFETCH(QPoint, position);
        QFETCH(int, dockPos);
        QFETCH(int, priv);
        QFETCH(bool, failover);
        QFETCH(bool, clientsService);
        QFETCH(QStringList, shown);
        QFETCH(QPoint, expectedPos);
        GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, clientsService);
        SetFailover(failover);
        UserSettingMgr::GetInstance()->SetUserSetting(PanelRecord(modules, position.x(), position.y(), dockPos, true, false));
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        SetFailover(false);
        QCOMPARE(Keys(panel.data()), shown);
        QCOMPARE(panel->pos(), expectedPos);
        QVERIFY(panel->IsPinToTop());
        QCoreApplication::processEvents();
        QCOMPARE(Saved().moduleList, shown);
    }
    // A new process restores the panel at sign-in before the server has told the states of its
    // add-on services: a service not told of yet is no stopped one, so the widgets the user chose
    // stay and the saved list keeps them; the state told later decides (a stopped clients
    // service closes that widget, as ever).
    void restoredBeforeTheServicesAreKnown()
    {
        const QStringList all{kMonitor, kHome, kClients};
        GlobalStore::GetAppsStatus()->Reset();
        UserSettingMgr::GetInstance()->SetUserSetting(PanelRecord(all, 300, 200, -1, true, false));
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        QCoreApplication::processEvents();
        QCOMPARE(Keys(panel.data()), all);
        QCOMPARE(Saved().moduleList, all);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, true);
        QCoreApplication::processEvents();
        QCOMPARE(Keys(panel.data()), all);
        QCOMPARE(Saved().moduleList, all);
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, false);
        QCoreApplication::processEvents();
        QCOMPARE(Keys(panel.data()), (QStringList{kMonitor, kHome}));
    }

    // The header's widget and dock menus and their rows are made at their first opening: after the
    // same steps (a user who is not an administrator, a failover server, ticks and corners
    // clicked, a retranslation, and, before any row is made, the clients service stopping, a mini
    // widget closed by its own button, a corner set by the panel), a menu made then holds, shows,
    // enables, ticks, places and paints its rows as one asked for with the header; the panel
    // holds the same widgets and the same corner; and the toggles act on the panel before
    // either exists.
    void headerMenusMadeWhenOpened_data()
    {
        QTest::addColumn<int>("priv");
        QTest::addColumn<bool>("failover");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("widgets");
        // The widget menu's rows that show: home mode, clients, resource monitor.
        QTest::addColumn<QList<bool>>("ticksShown");
        const QStringList all{kHome, kClients, kMonitor};
        const QList<bool> allShown{true, true, true};
        QTest::newRow("as restored") << 1 << false << QString() << all << allShown;
        QTest::newRow("not an administrator")
            << 0 << false << QString() << QStringList{kHome} << QList<bool>{true, false, false};
        QTest::newRow("failover server") << 1 << true << QString() << QStringList{kMonitor} << allShown;
        QTest::newRow("ticks clicked")
            << 1 << false << QStringLiteral("home clients") << QStringList{kMonitor} << allShown;
        QTest::newRow("corner clicked, retranslated")
            << 1 << false << QStringLiteral("corner retranslate") << all << allShown;
        QTest::newRow("clients service stopped")
            << 1 << false << QStringLiteral("service") << QStringList{kHome, kMonitor} << allShown;
        QTest::newRow("top widget closed by its button")
            << 1 << false << QStringLiteral("close") << QStringList{kClients, kMonitor} << allShown;
        QTest::newRow("corner set by the panel, home closed, not an administrator")
            << 0 << false << QStringLiteral("dock close") << QStringList() << QList<bool>{true, false, false};
    }
    void headerMenusMadeWhenOpened()
    {
        QFETCH(int, priv);
        QFETCH(bool, failover);
        QFETCH(QString, steps);
        QFETCH(QStringList, widgets);
        QFETCH(QList<bool>, ticksShown);
        GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
        SetFailover(failover);
        QScopedPointer<DesktopWidgetPanel> early(NewPanel());
        QScopedPointer<DesktopWidgetPanel> late(NewPanel());
        WidgetPanelHeader *earlyHeader = early->GetPanelHeader();
        WidgetPanelHeader *lateHeader = late->GetPanelHeader();
        QVERIFY(earlyHeader->GetWidgetMenu() && earlyHeader->GetDockMenu());
        for (DesktopWidgetPanel *panel : {early.data(), late.data()}) {
            // Each panel restores from no record, not from what the other saved.
            UserSettingMgr::GetInstance()->ResetVariable();
            UserSettingMgr::GetInstance()->SetUserSetting(Json::Value(Json::objectValue));
            panel->show();
            WidgetPanelHeader *header = panel->GetPanelHeader();
            if (steps.contains(QLatin1String("service"))) {
                GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, false);
                panel->SlotUpdateWidgetStatus();
            }
            if (steps.contains(QLatin1String("dock"))) {
                header->SetDockPos(DOCK_POS_LEFT_BOTTOM);
            }
            if (steps.contains(QLatin1String("close"))) {
                // The first widget's own close button (the newest, on top).
                DesktopMiniWidget *first = panel->GetMiniWidgets().constFirst();
                QTest::mousePress(first->GetHeader()->GetBtn(MINI_WIDGET_BTN_CLOSE), Qt::LeftButton);
            }
            if (steps.contains(QLatin1String("home"))) {
                header->GetWidgetTick(MINI_WIDGET_HOME_MODE)->click();
            }
            if (steps.contains(QLatin1String("clients"))) {
                header->GetWidgetTick(MINI_WIDGET_CLIENT_STATUS)->click();
            }
            if (steps.contains(QLatin1String("corner"))) {
                header->GetDockTick(DOCK_POS_LEFT_TOP)->click();
                QCOMPARE(header->GetSelectedDockPosId(), int(DOCK_POS_LEFT_TOP));
            }
            if (steps.contains(QLatin1String("retranslate"))) {
                panel->RetranslateUi();
            }
            QCOMPARE(Keys(panel), widgets);
        }
        QCOMPARE(lateHeader->GetSelectedDockPosId(), earlyHeader->GetSelectedDockPosId());
        QCOMPARE(late->pos(), early->pos());
        GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, true);
        SetFailover(false);
        const QList<QPair<BorvFlatButton *, BorvFlatButton *>> buttons{
            {earlyHeader->GetAddButton(), lateHeader->GetAddButton()},
            {earlyHeader->GetDockButton(), lateHeader->GetDockButton()}};
        for (const auto &pair : buttons) {
            pair.first->setChecked(true);
            pair.second->setChecked(true);
            QCoreApplication::processEvents();
            BorvMenu *made = pair.first == earlyHeader->GetAddButton() ? earlyHeader->GetWidgetMenu()
                                                                       : earlyHeader->GetDockMenu();
            BorvMenu *opened = pair.first == earlyHeader->GetAddButton() ? lateHeader->GetWidgetMenu()
                                                                         : lateHeader->GetDockMenu();
            QVERIFY(made->isVisible());
            QVERIFY(opened->isVisible());
            QCOMPARE(MenuRows(opened), MenuRows(made));
            if (opened == lateHeader->GetWidgetMenu()) {
                QList<bool> shown;
                for (QPushButton *row : opened->GetButtons()) {
                    shown << row->isVisible();
                }
                QCOMPARE(shown, ticksShown);
            }
            QCOMPARE(opened->size(), made->size());
            QCOMPARE(opened->grab().toImage(), made->grab().toImage());
            pair.first->setChecked(false);
            pair.second->setChecked(false);
            QVERIFY(!opened->isVisible());
        }
    }

    // The header buttons of the panel and of its mini widgets take their images from the
    // application sheet by name: in each state each paints as with the sheet it had of its own.
    void headerButtonsPaintAsWithTheirOwnSheets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("images");
        QTest::addColumn<bool>("twoState");
        QTest::addColumn<QString>("state");
        const struct
        {
            const char *name;
            const char *images;
            bool twoState;
        } buttons[] = {
            {"PanelHeader_add", ":/Desktop/images/%x/header_bt_add", false},
            {"PanelHeader_minimize", ":/Desktop/images/%x/header_bt_minimize", false},
            {"PanelHeader_pin", ":/Desktop/images/%x/header_bt_pin", false},
            {"PanelHeader_dock_pos", ":/Desktop/images/%x/header_bt_dock_pos", false},
            {"MiniHeader_close", ":/Desktop/images/%x/bt_close", false},
            {"MiniHeader_minimize", ":/Desktop/images/%x/bt_minimize", false},
            {"MiniHeader_maximize", ":/Desktop/images/%x/bt_maximize", true},
        };
        for (const auto &button : buttons) {
            for (const char *state :
                 {"normal", "hover", "pressed", "checked", "checked hover", "checked pressed"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(button.name, state)))
                    << QString::fromLatin1(button.name) << QString::fromLatin1(button.images)
                    << button.twoState << QString::fromLatin1(state);
            }
        }
    }
    void headerButtonsPaintAsWithTheirOwnSheets()
    {
        QFETCH(QString, name);
        QFETCH(QString, images);
        QFETCH(bool, twoState);
        QFETCH(QString, state);
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        auto *button = panel->findChild<BorvFlatButton *>(name);
        QVERIFY(button);
        QVERIFY(button->styleSheet().isEmpty());
        // The same button beside it, given the sheet of its own.
        auto *reference = new BorvFlatButton(button->parentWidget());
        reference->setFixedSize(button->size());
        reference->setCheckable(button->isCheckable());
        reference->setStyleSheet(OwnSheet(images, twoState));
        reference->show();
        const QImage painted = PaintInState(button, state);
        QCOMPARE(painted, PaintInState(reference, state));
        // The state shows: hovered, pressed or ticked, the button has another image than at rest.
        const bool changes =
            state != QLatin1String("normal") && (state != QLatin1String("checked") || button->isCheckable());
        QCOMPARE(PaintInState(button, QStringLiteral("normal")) != painted, changes);
    }

    // The empty page is made when the panel first has no widget to show: after the same steps,
    // a page made then shows, sits and paints as one made with the panel, and a panel that
    // opens with widgets never makes it.
    void emptyPageMadeWhenNeeded_data()
    {
        QTest::addColumn<int>("priv");
        QTest::addColumn<bool>("failover");
        QTest::addColumn<bool>("savedEmpty");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("made");
        QTest::newRow("opens with the three widgets") << 1 << false << false << QString() << false << false;
        QTest::newRow("saved with no widget") << 1 << false << true << QString() << true << true;
        QTest::newRow("no widget this user may see") << 0 << true << false << QString() << true << true;
        QTest::newRow("every widget closed")
            << 1 << false << false << QStringLiteral("close") << true << true;
        QTest::newRow("closed, one added back")
            << 1 << false << false << QStringLiteral("close add") << false << true;
        QTest::newRow("closed, retranslated, resized")
            << 1 << false << false << QStringLiteral("close retranslate resize") << true << true;
    }
    void emptyPageMadeWhenNeeded()
    {
        QFETCH(int, priv);
        QFETCH(bool, failover);
        QFETCH(bool, savedEmpty);
        QFETCH(QString, steps);
        QFETCH(bool, empty);
        QFETCH(bool, made);
        GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
        // One panel at a time, each the only one open, as the user has it.
        auto observe = [&](bool atOnce) {
            SetFailover(failover);
            QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
            if (atOnce) {
                panel->GetEmptyPage();
            } else {
                [&] { QVERIFY(!panel->findChild<QLabel *>(QStringLiteral("EmptyHint"))); }();
            }
            UserSettingMgr::GetInstance()->ResetVariable();
            Json::Value record(Json::objectValue);
            if (savedEmpty) {
                record = PanelRecord({}, 300, 200, -1, false, false);
                record["BORV.BQX._Widget.Instance"]["modulelist"] = Json::Value(Json::arrayValue);
            }
            UserSettingMgr::GetInstance()->SetUserSetting(record);
            panel->show();
            WidgetPanelHeader *header = panel->GetPanelHeader();
            if (steps.contains(QLatin1String("close"))) {
                for (int index :
                     {MINI_WIDGET_HOME_MODE, MINI_WIDGET_CLIENT_STATUS, MINI_WIDGET_RESOURCE_MONITOR}) {
                    header->GetWidgetTick(index)->click();
                }
            }
            if (steps.contains(QLatin1String("add"))) {
                header->GetWidgetTick(MINI_WIDGET_CLIENT_STATUS)->click();
            }
            if (steps.contains(QLatin1String("retranslate"))) {
                panel->RetranslateUi();
            }
            if (steps.contains(QLatin1String("resize"))) {
                panel->resize(panel->width(), panel->height() + 57);
            }
            QCoreApplication::processEvents();
            SetFailover(false);
            QStringList seen;
            seen << QStringLiteral("made before asked: %1")
                        .arg(panel->findChild<QLabel *>(QStringLiteral("EmptyHint")) != nullptr)
                 << QStringLiteral("empty page shown: %1").arg(panel->IsEmptyPageShown())
                 << panel->GetMiniWidgetList().join(QLatin1Char(' '))
                 << QStringLiteral("at %1,%2 %3x%4")
                        .arg(panel->x())
                        .arg(panel->y())
                        .arg(panel->width())
                        .arg(panel->height());
            const QImage picture = panel->grab().toImage();
            // Asked for while widgets show, the page changes nothing that shows.
            QWidget *page = panel->GetEmptyPage();
            QCoreApplication::processEvents();
            seen << QStringLiteral("unchanged by the getter: %1").arg(panel->grab().toImage() == picture);
            auto *hint = page->findChild<QLabel *>(QStringLiteral("EmptyHint"));
            seen << QStringLiteral("page shown=%1 tip=%2 hint=%3 hint shown=%4")
                        .arg(page->isVisible())
                        .arg(page->toolTip())
                        .arg(hint ? hint->text() : QString())
                        .arg(hint && hint->isVisibleTo(page));
            if (page->isVisible()) {
                seen << QStringLiteral("page at %1,%2 %3x%4, hint at %5,%6 %7x%8")
                            .arg(page->x())
                            .arg(page->y())
                            .arg(page->width())
                            .arg(page->height())
                            .arg(hint->x())
                            .arg(hint->y())
                            .arg(hint->width())
                            .arg(hint->height());
            }
            return qMakePair(seen, picture);
        };
        const auto reference = observe(true);
        const auto late = observe(false);
        QCOMPARE(late.first.at(0), QStringLiteral("made before asked: %1").arg(made));
        QCOMPARE(late.first.at(1), QStringLiteral("empty page shown: %1").arg(empty));
        QCOMPARE(reference.first.at(1), late.first.at(1));
        QCOMPARE(late.first.mid(2), reference.first.mid(2));
        QCOMPARE(late.second, reference.second);
    }

    // The header's title and icon and the resource monitor's rates are styled by rules of the
    // mini widget's sheet: each shows, measures and paints as a part given the sheet it had of
    // its own (the title's and the rates' colours win over the widget's rule for its labels).
    void partsLookAsWithTheirOwnSheets_data()
    {
        QTest::addColumn<int>("widget");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("ownSheet");
        const QString titleSheet =
            QStringLiteral("QLabel#MiniWidetTitle{color: #505A64; font-weight: bold; font-size: %1px;}")
                .arg(GetSkinInstance()->GetString(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                                                  SKIN_DESKTOP_MINI_WIDGET::HEADER_LABEL_FONT_SIZE));
        const QString iconSheet = QStringLiteral("QWidget{border-image:url(%1);}");
        const QString rateSheet = QStringLiteral(
            "QWidget{color: %1; background-image:url(%2); background-repeat: no-repeat; "
            "background-position: left; padding-left: 16}");
        const struct
        {
            int widget;
            const char *name;
            const char *icon;
        } widgets[] = {
            {MINI_WIDGET_HOME_MODE, "home mode", ":/Desktop/images/%x/icon_home_mode.png"},
            {MINI_WIDGET_CLIENT_STATUS, "clients", ":/Desktop/images/%x/icon_client_management.png"},
            {MINI_WIDGET_RESOURCE_MONITOR, "resource monitor",
             ":/Desktop/images/%x/w_icon_resource_monitor.png"},
        };
        for (const auto &widget : widgets) {
            QTest::newRow(qPrintable(QStringLiteral("%1, title").arg(widget.name)))
                << widget.widget << QStringLiteral("title") << titleSheet;
            QTest::newRow(qPrintable(QStringLiteral("%1, icon").arg(widget.name)))
                << widget.widget << QStringLiteral("icon")
                << iconSheet.arg(DpiUtils::GetImageDprReplacedPath(QLatin1String(widget.icon), 0));
        }
        QTest::newRow("resource monitor, send rate")
            << int(MINI_WIDGET_RESOURCE_MONITOR) << QStringLiteral("send")
            << DpiUtils::GetImageDprReplacedPath(
                   rateSheet.arg(QStringLiteral("#0079BC"),
                                 QStringLiteral(":/Desktop/images/%x/resource_monitor_mini_tx.png")),
                   0);
        QTest::newRow("resource monitor, receive rate")
            << int(MINI_WIDGET_RESOURCE_MONITOR) << QStringLiteral("receive")
            << DpiUtils::GetImageDprReplacedPath(
                   rateSheet.arg(QStringLiteral("#1CA600"),
                                 QStringLiteral(":/Desktop/images/%x/resource_monitor_mini_rx.png")),
                   0);
    }
    void partsLookAsWithTheirOwnSheets()
    {
        QFETCH(int, widget);
        QFETCH(QString, part);
        QFETCH(QString, ownSheet);
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        QCoreApplication::processEvents();
        DesktopMiniWidget *mini = nullptr;
        for (DesktopMiniWidget *candidate : panel->GetMiniWidgets()) {
            if (candidate->GetWidgetIndex() == widget) {
                mini = candidate;
            }
        }
        QVERIFY(mini);
        QWidget *shown = nullptr;
        QWidget *reference = nullptr;
        if (part == QLatin1String("title") || part == QLatin1String("icon")) {
            MiniWidgetHeader *header = mini->GetHeader();
            // Beside the header, a holder with the header's former sheet (the title) or a
            // button with the icon's former sheet.
            auto *holder = new QWidget(mini);
            if (part == QLatin1String("title")) {
                holder->setStyleSheet(ownSheet);
                shown = header->findChild<QLabel *>(QStringLiteral("MiniWidetTitle"));
                auto *label = new QLabel(static_cast<QLabel *>(shown)->text(), holder);
                label->setObjectName(QStringLiteral("MiniWidetTitle"));
                reference = label;
            } else {
                shown = header->GetIconButton();
                auto *button = new QPushButton(holder);
                button->setStyleSheet(ownSheet);
                button->setFixedSize(shown->size());
                reference = button;
            }
            holder->show();
        } else {
            auto *monitor = static_cast<ResourceMonitorMiniWidget *>(mini);
            shown = part == QLatin1String("send") ? monitor->GetSendLabel() : monitor->GetReceiveLabel();
            QVERIFY(shown->styleSheet().isEmpty());
            auto *label = new QLabel(static_cast<QLabel *>(shown)->text(), shown->parentWidget());
            label->setStyleSheet(ownSheet);
            label->show();
            reference = label;
        }
        QVERIFY(shown);
        QVERIFY(shown->styleSheet().isEmpty());
        QVERIFY(shown->parentWidget()->styleSheet().isEmpty());
        reference->resize(shown->size());
        QCOMPARE(LookOf(shown), LookOf(reference));
        QCOMPARE(shown->grab().toImage(), reference->grab().toImage());
    }

    // A place saved under another zoom or on a larger screen: the whole panel comes back inside
    // the desktop area, not just its corner.
    void restoredInsideTheDesktop()
    {
        const QRect desk = m_dialog->GetScreen(0)->GetDesktopRect();
        UserSettingMgr::GetInstance()->SetUserSetting(
            PanelRecord({kMonitor}, desk.right() - 20, desk.bottom() - 20, -1, false, false));
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        QVERIFY2(desk.contains(panel->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(panel->x())
                                                                  .arg(panel->y())
                                                                  .arg(panel->width())
                                                                  .arg(panel->height())));
        QCOMPARE(panel->geometry().right(), desk.right());
    }
    void restoreMonitorState()
    {
        UserSettingMgr::GetInstance()->SetUserSetting(PanelRecord({kMonitor}, 300, 200, 2, false, false));
        QScopedPointer<DesktopWidgetPanel> panel(NewPanel());
        panel->show();
        auto *monitor = panel->FindMiniWidget<ResourceMonitorMiniWidget>();
        QVERIFY(monitor);
        QVERIFY(!monitor->IsMaximized());
        QVERIFY(monitor->GetChart()->isHidden());
        QCOMPARE(panel->GetPanelHeader()->GetSelectedDockPosId(), int(DOCK_POS_LEFT_TOP));
        QCOMPARE(panel->pos(), QPoint(300, 200));  // the saved place is where the panel was docked
        const WidgetPanelParam saved = Saved();
        QVERIFY(saved.widgets.contains(kMonitor));
        QVERIFY(saved.widgets.value(kMonitor).mediumSize);
        QVERIFY(!saved.widgets.value(kMonitor).minimized);
    }
    // Last: the second main dialog takes the place of the first one.
    void neverTallerThanTheDesktop()
    {
        FakeMainDialog small({QRect(0, 0, 640, 400)}, 40);
        small.resize(640, 400);
        small.show();
        DesktopWidgetPanel panel(0, small.GetScreen(0));
        panel.setParent(&small);
        panel.show();
        const QRect desk = small.GetScreen(0)->GetDesktopRect();
        QCOMPARE(panel.GetMiniWidgets().size(), 3);
        QCOMPARE(panel.height(), desk.height() - 17);
        panel.setParent(nullptr);
    }
};

QTEST_MAIN(TestDesktopWidgetPanel)
#include "tst_DesktopWidgetPanel.moc"
