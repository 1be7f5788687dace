// Developer gallery of the desktop widgets: the widget panel empty and full (its dock menu
// open), home mode on and off (a device link, a switch the user may not use), the clients
// widget with 0, 4 and 5 rows, the resource monitor at each load level and with its chart
// hidden, and the USB menu loading, empty and with two devices.
//   xvfb-run -a -s "-screen 0 1800x1300x24" build/bin/miniwidget-gallery --screenshot widgets.png
// Without --screenshot the page stays open.

#include <QApplication>
#include <QCommandLineParser>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/DpiInfo.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/UserSettingMgr.h"
#include "desktop/miniwidget/ClientStatusMiniWidget.h"
#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"
#include "desktop/miniwidget/NetIoChart.h"
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/usb/USBDevMgr.h"
#include "desktop/usb/USBMenuWidget.h"
#include "desktop/usb/UsbBaseWorker.h"
#include "skin/UiEnvironment.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/menu/BorvMenu.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// A worker whose devices are fixed (or that never answers, for the loading state).
class GalleryUsbWorker : public UsbBaseWorker
{
public:
    explicit GalleryUsbWorker(QList<UsbDevInfo> list, bool answer) : m_answer(answer) { m_list = std::move(list); }
    void SlotQueryUsbDevice() override
    {
        if (m_answer) {
            emit SigUpdateMgr(m_list);
        }
    }
    void SlotEjectUsb(int) override {}

private:
    bool m_answer;
};

Json::Value Login(int id, const char *user, int type, qint64 secondsAgo, bool me = false, bool dual = false)
{
    Json::Value record;
    record["id"] = id;
    record["user"] = user;
    record["ip"] = "192.0.2.20";
    record["me"] = me;
    record["client_type"] = type;
    record["client_login_time"] = Json::Int64((QDateTime::currentMSecsSinceEpoch() - secondsAgo * 1000) * 1000);
    record["dual_auth_session"] = dual;
    return record;
}

ClientStatusMiniWidget *Clients(QWidget *parent, int rows)
{
    auto *widget = new ClientStatusMiniWidget(parent);
    const Json::Value all[] = {Login(1, "admin", 7, 3725, true), Login(2, "operator", 0, 59),
                               Login(3, "supervisor", 0, 7200, false, true), Login(4, "guard", 10, 360000),
                               Login(5, "nightshift", 4, 12)};
    RecordPtrList records;
    for (int i = 0; i < rows; ++i) {
        auto record = QSharedPointer<Record>::create();
        record->data = all[i];
        records << record;
    }
    widget->SlotClientStoreLoaded(widget->GetStore(), records);
    widget->setFixedWidth(320);
    return widget;
}

ResourceMonitorMiniWidget *Monitor(QWidget *parent, int cpu, int ram, bool chart)
{
    auto *widget = new ResourceMonitorMiniWidget(parent);
    // Three minutes of samples of one interface, fed to the worker as its replies would be.
    ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
    worker->Stop();
    for (int t = 0; t <= 180; t += 5) {
        Json::Value reply;
        reply["time"] = 1000 + t;
        reply["cpu"]["user_load"] = cpu;
        reply["memory"]["real_usage"] = ram;
        Json::Value lan;
        lan["device"] = "eth0";
        lan["tx"] = (300 + (t * 7) % 500) * 1024;
        lan["rx"] = (900 + (t * 13) % 700) * 1024;
        reply["network"].append(lan);
        worker->Measured(reply);
    }
    // The worker is shared: each widget keeps the sample it was shown, and its chart the series
    // (without a panel there is no chosen interface to look up).
    QObject::disconnect(worker, nullptr, widget, nullptr);
    widget->GetChart()->SetHistories(worker->GetNetTxMap()->first(), worker->GetNetRxMap()->first());
    widget->SetMaximized(chart);
    widget->setFixedWidth(320);
    return widget;
}

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; color: #36434D;"));
    return label;
}
}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save a screenshot to <file> and quit."),
                                  QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    UiEnvironment::Init();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    AppSignaler::CreateInstance();
    UserSettingMgr::CreateInstance();
    UserSettingMgr::GetInstance()->BlockUpdate(true);
    ResourceMeasureWorker::CreateInstance();
    GlobalStore::GetGlobalInfo()->SetUserPriv(static_cast<PRIV_AUTH_FLAG>(1));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CLIENTS, true);

    FakeMainDialog main({QRect(0, 0, 1800, 1300)}, 0);
    main.resize(1800, 1300);
    main.setStyleSheet(QStringLiteral("MainDialogBase{background: #DDE5EE;}"));
    main.show();

    auto *page = new QWidget(&main);
    page->setGeometry(0, 0, 1800, 640);
    auto *grid = new QGridLayout(page);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // Home mode: on by schedule with one device; off with three devices and no right to switch.
    Json::Value on;
    on["on"] = true;
    on["reason"] = 4;
    on["mode_schedule_on"] = true;
    on["mode_schedule_next_time"] =
        Json::Int64(QDateTime(QDate::currentDate().addDays(1), QTime(7, 30)).toMSecsSinceEpoch() * 1000);
    on["geo_mobiles"].append(Json::Value(Json::objectValue))["name"] = "Phone of Ana";
    GlobalStore::GetHomeModeInfo()->LoadCallback(true, on, Json::Value(), QSharedPointer<Destructible>());
    // The full panel (shown at once) keeps home mode on, with a switch the user may use.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(64, QLatin1Char('0')));
    UserSettingMgr::GetInstance()->ResetVariable();
    auto *full = new DesktopWidgetPanel(0, main.GetScreen(0));
    full->setParent(&main);
    full->show();
    full->move(10, 650);
    QCoreApplication::processEvents();  // the widgets show, and load, now
    QObject::disconnect(GlobalStore::GetHomeModeInfo(), nullptr, full->FindMiniWidget<HomeModeMiniWidget>(), nullptr);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString());
    Json::Value off;
    off["on"] = false;
    off["reason"] = 1;
    for (const char *name : {"A", "B", "C"}) {
        off["geo_mobiles"].append(Json::Value(Json::objectValue))["name"] = name;
    }
    GlobalStore::GetHomeModeInfo()->LoadCallback(true, off, Json::Value(), QSharedPointer<Destructible>());
    auto *homeOff = new HomeModeMiniWidget(page);
    homeOff->setFixedWidth(320);

    grid->addWidget(Caption(QStringLiteral("Home mode off (switch not allowed); on in the full panel"), page), 0, 0, 1, 2);
    grid->addWidget(homeOff, 1, 0);
    grid->addWidget(Caption(QStringLiteral("Clients: 0, 4 and 5 rows"), page), 0, 2, 1, 3);
    grid->addWidget(Clients(page, 0), 1, 2);
    grid->addWidget(Clients(page, 4), 1, 3);
    grid->addWidget(Clients(page, 5), 1, 4);

    grid->addWidget(Caption(QStringLiteral("Resource monitor: normal, high, critical, chart hidden"), page), 2, 0, 1, 4);
    grid->addWidget(Monitor(page, 35, 60, true), 3, 0);
    grid->addWidget(Monitor(page, 85, 82, true), 3, 1);
    grid->addWidget(Monitor(page, 97, 93, true), 3, 2);
    grid->addWidget(Monitor(page, 20, 40, false), 3, 3);

    // Panels: one full (three widgets) and one empty with its dock menu open, laid on the page.
    grid->addWidget(Caption(QStringLiteral("Widget panel: full, and empty with the dock menu open"), page), 4, 0, 1, 3);
    Json::Value emptyRecord;
    Json::Value &panelRecord = emptyRecord["BORV.BQX._Widget.Instance"];
    panelRecord["modulelist"] = Json::Value(Json::arrayValue);
    panelRecord["restoreSizePos"]["fromRestore"] = true;
    panelRecord["restoreSizePos"]["height"] = 300;
    panelRecord["restoreSizePos"]["pageX"] = 380;
    panelRecord["restoreSizePos"]["pageY"] = 650;
    panelRecord["restoreSizePos"]["dockPos"] = -1;
    UserSettingMgr::GetInstance()->SetUserSetting(emptyRecord);
    auto *empty = new DesktopWidgetPanel(0, main.GetScreen(0));
    empty->setParent(&main);
    empty->show();
    empty->move(380, 650);
    empty->GetPanelHeader()->GetDockButton()->setChecked(true);

    // The USB menu: loading, empty, two devices.
    grid->addWidget(Caption(QStringLiteral("USB menu: loading, empty, two devices"), page), 4, 3, 1, 2);
    UsbDevInfo first;
    first.devId = QStringLiteral("usb1");
    first.freeSpace = 100;
    first.product = QStringLiteral("DataStick 32");
    UsbDevInfo second = first;
    second.devId = QStringLiteral("usb2");
    second.product = QStringLiteral("Backup Drive");
    // The loading one last: its worker never answers, and an answer reaches every menu waiting.
    const QList<QList<UsbDevInfo>> lists{{}, {}, {first, second}};
    for (int i = 2; i >= 0; --i) {
        USBDevMgr::GetInstance()->ReplaceWorker(new GalleryUsbWorker(lists[i], i != 0));
        auto *anchor = new QPushButton(&main);
        anchor->setCheckable(true);
        anchor->setGeometry(790 + i * 330, 650, 1, 1);
        auto *menu = new USBMenuWidget(anchor, nullptr);
        menu->show();
        menu->move(790 + i * 330, 670);
        menu->raise();
    }
    page->show();
    page->raise();

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(500, [&main, file]() {
            main.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
