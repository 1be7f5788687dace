/*
 * Builds the monitor's rows and refreshes them from the measuring worker. The constructor makes
 * the controls and connects the signals, Load starts the worker, and from then on
 * SlotResourceUsageMeasured pulls the latest figures whenever a measurement or a new choice of
 * interface is signalled. The chart is only told to repaint; it fetches its histories itself. The
 * header's buttons hold the maximised and minimised state: the setters change a button, the
 * getters read it, and SlotBtnTogged applies it to chart, widget and taskbar.
 */
#include "desktop/miniwidget/ResourceMonitorMiniWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

#include "core/DpiUtils.h"
#include "desktop/AppSignaler.h"
#include "desktop/miniwidget/MiniWidgetHeader.h"
#include "desktop/miniwidget/NetIfMenuButton.h"
#include "desktop/miniwidget/NetIoChart.h"
#include "desktop/miniwidget/ResourceProgressBar.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"

namespace ResourceMonitorMiniWidgetLocal {
int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, key);
}

// The send and receive rates, each in its colour after its arrow.
QString RateRule(const char *name, const char *colour, const char *image)
{
    // The arg() call with several strings fills the markers in one pass, so text inside an
    // inserted path is not taken for a marker.
    return QStringLiteral(
               "ResourceMonitorMiniWidget QLabel#%1{color: %2; background-image:url(%3); "
               "background-repeat: no-repeat; background-position: left; padding-left: 16}")
        .arg(QLatin1String(name), QLatin1String(colour),
             DpiUtils::GetImageDprReplacedPath(QLatin1String(image), 0));
}

// The selectors depend on the class names and on the object names given in the constructor;
// renaming one without the other silently drops its look. The skin's font size has to be a bare
// number, since the px follows here. The two rate rules win over the general label colour because
// a selector with an object name is more specific.
QString Style()
{
    const Skin *skin = GetSkinInstance();
    return QStringLiteral(
               "DesktopMiniWidget{border: 1px solid #AFB9C3; background: #ECF3FB;}"
               "ResourceMonitorMiniWidget QLabel{color: ") +
           skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() +
           QStringLiteral("; font-size: ") +
           skin->GetString(SKIN_MODULE::DESKTOP_MINI_WIDGET,
                           SKIN_DESKTOP_MINI_WIDGET::HOME_MODE_LABEL_FONT_SIZE) +
           QStringLiteral(
               "px;}ResourceMonitorMiniWidget QLabel#CpuLabel{font-weight: bold;}"
               "ResourceMonitorMiniWidget QLabel#RamLabel{font-weight: bold;}"
               "ResourceMonitorMiniWidget QLabel#ServerLabel{font-weight: bold;}") +
           RateRule("SendRate", "#0079BC", ":/Desktop/images/%x/resource_monitor_mini_tx.png") +
           RateRule("ReceiveRate", "#1CA600", ":/Desktop/images/%x/resource_monitor_mini_rx.png");
}
}  // namespace ResourceMonitorMiniWidgetLocal

using namespace ResourceMonitorMiniWidgetLocal;

// The grid holds the server in row 0, CPU and RAM in rows 1 and 2, the interface with its rates in
// row 3 and the chart in row 4.
ResourceMonitorMiniWidget::ResourceMonitorMiniWidget(QWidget *parent)
    : DesktopMiniWidget(parent, QStringLiteral(":/Desktop/images/%x/w_icon_resource_monitor.png"), ResourceMonitorMiniWidgetLocal::Style())
{
    auto *body = new QWidget(this);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(5, 0, 5, 5);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Column 2 holds no control of its own in the bar rows and serves as the gap between bar and
    // percentage.
    grid->setColumnMinimumWidth(2, Geometry(SKIN_DESKTOP_MINI_WIDGET::RESOURCE_MONITOR_COL2_WIDTH));
    grid->setColumnStretch(4, 1);
    // Row 5 is empty and takes the spare height, so the rows above stay together at the top when
    // the chart is hidden.
    grid->setRowStretch(5, 1);
    const int labelWidth = Geometry(SKIN_DESKTOP_MINI_WIDGET::RESOURCE_MONITOR_COL0_WIDTH);
    const int labelHeight = Geometry(SKIN_DESKTOP_MINI_WIDGET::RESOURCE_LABEL_HEIGHT);
    const int barWidth = Geometry(SKIN_DESKTOP_MINI_WIDGET::RESOURCE_MONITOR_COL1_WIDTH);

    // The pointers are taken by reference, so that one call creates a row and fills the three
    // members for it. The percentage spans from column 3 to the last one and reads 0% until the
    // first measurement.
    auto makeRow = [&](int row, const QString &text, const QString &name, QLabel *&label, ResourceProgressBar *&bar,
                       QLabel *&percent) {
        label = new QLabel(text, body);
        label->setObjectName(name);
        label->setFixedSize(labelWidth, labelHeight);
        bar = new ResourceProgressBar(body);
        bar->setFixedWidth(barWidth);
        percent = new QLabel(QStringLiteral("0%"), body);
        percent->setFixedHeight(labelHeight);
        grid->addWidget(label, row, 0);
        grid->addWidget(bar, row, 1, Qt::AlignHCenter);
        grid->addWidget(percent, row, 3, 1, -1);
    };
    // The figures are the signed-in server's, which the first row names: a reader must not take
    // them for this computer's. The title alone had no room for a name.
    m_serverLabel = new QLabel(body);
    m_serverLabel->setObjectName(QStringLiteral("ServerLabel"));
    m_serverLabel->setFixedSize(labelWidth, labelHeight);
    m_serverName = new BorvElideLabel(body);
    m_serverName->setFixedHeight(labelHeight);
    grid->addWidget(m_serverLabel, 0, 0);
    grid->addWidget(m_serverName, 0, 1, 1, -1);
    makeRow(1, QStringLiteral("CPU"), QStringLiteral("CpuLabel"), m_cpuLabel, m_cpuBar, m_cpuPercent);
    makeRow(2, QStringLiteral("RAM"), QStringLiteral("RamLabel"), m_ramLabel, m_ramBar, m_ramPercent);

    m_netIf = new NetIfMenuButton(body);
    auto *ifRow = new QHBoxLayout;
    ifRow->setContentsMargins(0, 0, 0, 0);
    ifRow->addWidget(m_netIf);
    ifRow->addStretch();
    grid->addLayout(ifRow, 3, 0);

    // Their looks are rules of the widget's sheet, by these names (RateRule).
    m_sendLabel = new QLabel(body);
    m_sendLabel->setObjectName(QStringLiteral("SendRate"));
    m_receiveLabel = new QLabel(body);
    m_receiveLabel->setObjectName(QStringLiteral("ReceiveRate"));
    SetNetIoText(m_sendLabel, 0);
    SetNetIoText(m_receiveLabel, 0);
    auto *rates = new QHBoxLayout;
    rates->setContentsMargins(0, 0, 0, 0);
    rates->setSpacing(16);
    rates->addWidget(m_sendLabel);
    rates->addWidget(m_receiveLabel);
    rates->addStretch();
    grid->addLayout(rates, 3, 1, 1, -1);

    m_chart = new NetIoChart(body);
    // With the chart's margins of 12 pixels above and below, 67 of the 91 pixels remain for the
    // plot.
    m_chart->setFixedSize(250, 91);
    auto *chartRow = new QHBoxLayout;
    chartRow->setContentsMargins(0, 0, 0, 0);
    chartRow->setSpacing(0);
    chartRow->addStretch();
    chartRow->addWidget(m_chart);
    grid->addLayout(chartRow, 4, 0, 1, -1);

    GetFrameLayout()->addWidget(body);
    GetHeader()->SetIconCursor(GetCursor(CURSOR_ARROW));
    GetHeader()->AddBtns(MINI_WIDGET_BTN_MINIMIZE | MINI_WIDGET_BTN_MAXIMIZE);

    // A click on the taskbar's monitor only releases the minimise button; showing the widget and
    // informing the taskbar stay in SlotBtnTogged, the same path as a click in the header. Passing
    // this as the context ends the connection with the widget, so the lambda cannot run on a
    // destroyed one.
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigTaskbarResMonitorClicked, this,
                [this]() { GetHeader()->SetBtnChecked(MINI_WIDGET_BTN_MINIMIZE, false); });
    }
    // The worker has to exist by now: Load starts it but does not make this connection.
    if (ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance()) {
        connect(worker, &ResourceMeasureWorker::SigResourceUsageMeasured, this,
                &ResourceMonitorMiniWidget::SlotResourceUsageMeasured);
        worker->WatchViewer(this);
    }
    // A new choice uses the same slot as a measurement, so rates and chart change at once and do
    // not wait for the next one.
    connect(m_netIf, &NetIfMenuButton::SigNetIfChanged, this, &ResourceMonitorMiniWidget::SlotResourceUsageMeasured);
    connect(this, &DesktopMiniWidget::SigBtnTogged, this, &ResourceMonitorMiniWidget::SlotBtnTogged);
    // Comes last because it writes to the server labels, which must exist.
    RetranslateUi();
}

// The server name is read afresh on each call, so a name that becomes known or changes later
// appears only after another call. With an empty name the row is hidden and takes no room in the
// grid, and the tooltip is cleared.
void ResourceMonitorMiniWidget::RetranslateUi()
{
    DesktopMiniWidget::RetranslateUi();
    SetHeaderTitle(StrTable::LoadStr(StrTable::rsrcmonitor_resource_monitor));
    const QString server = GlobalStore::GetGlobalInfo()->GetServName();
    m_serverLabel->setText(StrTable::LoadStr(StrTable::vtry_common_wardex_server));
    m_serverName->setText(server);
    m_serverLabel->setVisible(!server.isEmpty());
    m_serverName->setVisible(!server.isEmpty());
    setToolTip(server.isEmpty() ? QString()
                                : StrTable::LoadStr(StrTable::rsrcmonitor_resource_monitor_server_tip)
                                      .replace(QStringLiteral("{0}"), server));
}

void ResourceMonitorMiniWidget::Load()
{
    if (ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance()) {
        worker->Start();
    }
}

bool ResourceMonitorMiniWidget::IsMaximized() const
{
    return GetHeader()->IsBtnChecked(MINI_WIDGET_BTN_MAXIMIZE);
}

// Looks at the maximise button alone, so it is also true for a minimised widget that is not
// maximised.
bool ResourceMonitorMiniWidget::IsMediumSize() const
{
    return !GetHeader()->IsBtnChecked(MINI_WIDGET_BTN_MAXIMIZE);
}

bool ResourceMonitorMiniWidget::IsMinimized() const
{
    return GetHeader()->IsBtnChecked(MINI_WIDGET_BTN_MINIMIZE);
}

// Only the button is set here; the chart's visibility belongs to SlotBtnTogged.
void ResourceMonitorMiniWidget::SetMaximized(bool maximized)
{
    GetHeader()->SetBtnChecked(MINI_WIDGET_BTN_MAXIMIZE, maximized);
}

void ResourceMonitorMiniWidget::SetMinimized(bool minimized)
{
    GetHeader()->SetBtnChecked(MINI_WIDGET_BTN_MINIMIZE, minimized);
}

QString ResourceMonitorMiniWidget::GetCurNetIfName() const
{
    return m_netIf->GetText();
}

// The flag says which button changed, not its new state, which is read back from the header. The
// header must therefore hold the new state before the signal arrives.
void ResourceMonitorMiniWidget::SlotBtnTogged(int BtnFlag)
{
    if (BtnFlag == MINI_WIDGET_BTN_MAXIMIZE) {
        m_chart->setVisible(IsMaximized());
    } else if (BtnFlag == MINI_WIDGET_BTN_MINIMIZE) {
        const bool minimized = IsMinimized();
        setVisible(!minimized);
        if (AppSignaler *signaler = AppSignaler::GetInstance()) {
            // Sent in both directions: true makes the taskbar show its monitor, false withdraws it
            // once the widget is back.
            signaler->NotifyTaskbarShowResMonitor(minimized);
        }
    }
}

void ResourceMonitorMiniWidget::SlotResourceUsageMeasured()
{
    ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
    if (!worker) {
        return;
    }
    // Must precede GetLastNetIo, which needs an interface name. The first measurement that names
    // interfaces thus already shows rates for the first of them; until then the name is empty.
    if (m_netIf->IsEmpty()) {
        m_netIf->UpdateNetIf();
    }
    int cpuUsed = 0, cpuTotal = 0, ramUsed = 0, ramTotal = 0;
    worker->GetLastCpuRam(cpuUsed, cpuTotal, ramUsed, ramTotal);
    // Whole percentages, rounded down: 2 of 3 gives 66. A total of 0, as before any figures exist,
    // gives 0 and avoids the division.
    const int cpu = cpuTotal > 0 ? cpuUsed * 100 / cpuTotal : 0;
    const int ram = ramTotal > 0 ? ramUsed * 100 / ramTotal : 0;
    int send = 0, receive = 0;
    worker->GetLastNetIo(m_netIf->GetText(), send, receive);
    m_cpuBar->SetValue(cpu);
    m_ramBar->SetValue(ram);
    m_cpuPercent->setText(QStringLiteral("%1%").arg(cpu));
    m_ramPercent->setText(QStringLiteral("%1%").arg(ram));
    SetNetIoText(m_sendLabel, send);
    SetNetIoText(m_receiveLabel, receive);
    // Only schedules a paint, in which the chart reads the histories of the chosen interface
    // again.
    m_chart->update();
}

// Each full factor of 1024 moves one unit up: 1023 stays "1023 KB/s", while 1536 passes one step
// and gives 1536 / 1024, "1.5 MB/s". Zero and negative rates pass no step and are printed as whole
// KB.
QString ResourceMonitorMiniWidget::NetIoText(int kbPerSec)
{
    static const char *const kUnits[] = {"KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    // trunc(ln r / ln 1024) counted exactly: the division of logarithms reads 1024 as 0.99...
    int e = 0;
    // The step is 64 bits wide because it outgrows an int: for the largest int rate it passes 2^30
    // and is next compared as 2^40. The limit of 7 keeps e inside the unit table.
    for (qint64 step = 1024; e < 7 && kbPerSec >= step; step *= 1024) {
        ++e;
    }
    if (e != 0) {
        const float value = static_cast<float>(kbPerSec / std::pow(2.0, 10.0 * e));
        return QStringLiteral("%1 %2/s").arg(value, 0, 'f', 1).arg(QLatin1String(kUnits[e]));
    }
    return QStringLiteral("%1 %2/s").arg(kbPerSec).arg(QLatin1String(kUnits[0]));
}

void ResourceMonitorMiniWidget::SetNetIoText(QLabel *label, int kbPerSec)
{
    label->setText(NetIoText(kbPerSec));
}
