/*
 * Lays out the CPU and memory bars beside the upload and download rates and fills them with the
 * measuring worker's last figures. The worker's signal is only a prompt: its payload is dropped
 * and the getters are read instead, so the same slot also serves when the widget is shown.
 * AppSignaler's signal shows or hides the widget, and a click hides it and notifies AppSignaler in
 * return. The connections are made only in the constructor, so the worker, main dialog and
 * signaler must exist by then for their signals to arrive.
 */
#include "desktop/taskbar/ResourceMonitor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "desktop/AppSignaler.h"
#include "desktop/miniwidget/MiniWidgetUtils.h"
#include "desktop/taskbar/CpuProgressBarWidget.h"
#include "desktop/taskbar/DownloadSpeedDigitWidget.h"
#include "desktop/taskbar/RamProgressBarWidget.h"
#include "desktop/taskbar/ResourceMeasureWorker.h"
#include "desktop/taskbar/TaskBarUtils.h"
#include "desktop/taskbar/UploadSpeedDigitWidget.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/window/MainDialogBase.h"

namespace ResourceMonitorFile {
constexpr int kTopMargin = 7;
constexpr int kColumnSpacing = 10;
constexpr int kRightSpacing = 8;
constexpr int kIconSpacing = 5;
constexpr int kIconSize = 12;

// A box layout on the widget without margins or spacing.
template <typename Layout>
Layout *Plain(QWidget *widget)
{
    auto *layout = new Layout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QWidget *Icon(QWidget *parent, int key)
{
    auto *icon = new QWidget(parent);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setStyleSheet(TaskBarUtils::ResourceMonitorImageStyle(key));
    return icon;
}
}  // namespace ResourceMonitorFile

ResourceMonitor::ResourceMonitor(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("ResourceMonitor"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, ResourceMonitorFile::kTopMargin, 0, 0);
    m_layout->setSpacing(0);

    m_cpuRamColumn = new QWidget(this);
    auto *cpuRam = ResourceMonitorFile::Plain<QVBoxLayout>(m_cpuRamColumn);
    m_cpuBar = new CpuProgressBarWidget(m_cpuRamColumn);
    m_ramBar = new RamProgressBarWidget(m_cpuRamColumn);
    cpuRam->addSpacing(1);
    cpuRam->addWidget(m_cpuBar);
    cpuRam->addWidget(m_ramBar);
    cpuRam->addStretch();

    m_network = new QWidget(this);
    auto *network = ResourceMonitorFile::Plain<QHBoxLayout>(m_network);
    m_iconColumn = new QWidget(m_network);
    auto *icons = ResourceMonitorFile::Plain<QVBoxLayout>(m_iconColumn);
    m_uploadIcon = ResourceMonitorFile::Icon(m_iconColumn, SKIN_RESOURCE_MONITOR::STYLE_NETWORK_UPLOAD_ICON);
    m_downloadIcon =
        ResourceMonitorFile::Icon(m_iconColumn, SKIN_RESOURCE_MONITOR::STYLE_NETWORK_DOWNLOAD_ICON);
    icons->addSpacing(1);
    icons->addWidget(m_uploadIcon);
    icons->addWidget(m_downloadIcon);
    icons->addStretch();
    m_rateColumn = new QWidget(m_network);
    auto *rates = ResourceMonitorFile::Plain<QVBoxLayout>(m_rateColumn);
    m_upload = new UploadSpeedDigitWidget(m_rateColumn);
    m_download = new DownloadSpeedDigitWidget(m_rateColumn);
    rates->addWidget(m_upload);
    rates->addWidget(m_download);
    rates->addStretch();
    network->addWidget(m_iconColumn);
    network->addSpacing(ResourceMonitorFile::kIconSpacing);
    network->addWidget(m_rateColumn);

    // The stretch takes the spare width on the left, which keeps the parts at the right edge, less
    // the 8 pixel spacing.
    m_layout->addStretch();
    m_layout->addWidget(m_cpuRamColumn);
    m_layout->addSpacing(ResourceMonitorFile::kColumnSpacing);
    m_layout->addWidget(m_network);
    m_layout->addSpacing(ResourceMonitorFile::kRightSpacing);
    setCursor(GetCursor(CURSOR_POINTING_HAND));

    if (ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance()) {
        connect(worker, &ResourceMeasureWorker::SigResourceUsageMeasured, this,
                &ResourceMonitor::SlotResourceUsageMeasured);
        // With no viewer registered the worker asks regardless; from here on it asks only while
        // some viewer is visible.
        worker->WatchViewer(this);
    }
    if (MainDialogBase *dialog = GetMainDialog()) {
        connect(dialog, &MainDialogBase::SigRetranslateUi, this, &ResourceMonitor::RetranslateUi);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigShowTaskbarResMonitor, this, &ResourceMonitor::SlotShow);
    }
    connect(this, &QAbstractButton::clicked, this, &ResourceMonitor::SlotClicked);
}

// QAbstractButton leaves paintEvent pure virtual, so an override must exist even with nothing to
// draw.
void ResourceMonitor::paintEvent(QPaintEvent *)
{
}

void ResourceMonitor::SlotShow(bool show)
{
    // Visibility changes first because the slot below returns early while the widget is hidden;
    // the other way round, old figures would stay until the next measurement.
    setVisible(show);
    if (show) {
        SlotResourceUsageMeasured();
    }
}

void ResourceMonitor::SlotClicked()
{
    // Hidden before notifying, so whatever the notification sets off already finds this widget
    // hidden.
    hide();
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        signaler->NotifyTaskbarResMonitorClicked();
    }
}

void ResourceMonitor::SlotResourceUsageMeasured()
{
    ResourceMeasureWorker *worker = ResourceMeasureWorker::GetInstance();
    // isHidden looks at this widget's own state, not its ancestors': hiding only the window around
    // it does not make a measurement be skipped.
    if (isHidden() || !worker) {
        return;
    }
    int cpu = 0, cpuMax = 0, ram = 0, ramMax = 0;
    worker->GetLastCpuRam(cpu, cpuMax, ram, ramMax);
    m_cpuBar->SetProgress(cpu, cpuMax);
    m_ramBar->SetProgress(ram, ramMax);
    int sent = 0, received = 0;
    // Rates are whole kilobytes per second. An interface without history gives 0 for both, so old
    // rates of another interface do not linger.
    worker->GetLastNetIo(MiniWidgetUtils::GetCurNetIfName(), sent, received);
    m_upload->SetSpeed(static_cast<float>(sent));
    m_download->SetSpeed(static_cast<float>(received));
}

// A bar keeps the title given at construction, so only the rates are refreshed.
void ResourceMonitor::RetranslateUi()
{
    m_upload->RetranslateUi();
    m_download->RetranslateUi();
}
