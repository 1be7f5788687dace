#include "ScheduleProgressSection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "widget/mask/BorvDisableMask.h"
#include "widget/mask/BorvGridPanelMask.h"
#include "widget/progress/BorvCircularProgressWidget.h"
#include "widget/progress/BorvProgressBar.h"
#include "widget/progress/BorvProgressWidget.h"
#include "widget/schedule/BorvScheduleDelegate.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/slider/ImageEnhanceSlider.h"
#include "widget/slider/SensitiveSliderWidget.h"
#include "widget/window/BorvDragRegion.h"

namespace ScheduleProgressSectionFile {
QGroupBox *Box(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setStyleSheet(
        QStringLiteral("QGroupBox { font-weight: bold; border: 1px solid #D4D8DB; margin-top: 14px; "
                       "padding: 10px 8px 8px 8px; background: #FFFFFF; } "
                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }"));
    return box;
}

QString WeekText(int shift)
{
    QString text;
    for (int i = 0; i < 336; ++i) {
        const int slot = i % 48;
        text.append(QChar('0' + ((slot >= 16 + shift && slot < 36) ? 1 + (i / 48 + shift) % 4 : 0)));
    }
    return text;
}

// Two list rows drawn the way list delegates draw a schedule cell.
class StripRows : public QWidget
{
public:
    explicit StripRows(QWidget *parent)
        : QWidget(parent), m_general(ScheduleDefs::GeneralColorList()), m_edge(ScheduleDefs::EdgeColorList())
    {
        setFixedSize(m_general.GetTotalSize().width() + 120, 2 * (m_general.GetTotalSize().height() + 8));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int rowHeight = m_general.GetTotalSize().height() + 8;
        painter.drawText(QRect(0, 0, 110, rowHeight), Qt::AlignVCenter, QStringLiteral("general list"));
        m_general.DrawSchedule(&painter, QPoint(120, 4), WeekText(0));
        painter.drawText(QRect(0, rowHeight, 110, rowHeight), Qt::AlignVCenter, QStringLiteral("edge list"));
        m_edge.DrawSchedule(&painter, QPoint(120, rowHeight + 4), WeekText(2));
    }

private:
    BorvScheduleDelegate m_general;
    BorvScheduleDelegate m_edge;
};
}  // namespace ScheduleProgressSectionFile

QWidget *ScheduleProgressSection(QWidget *parent)
{
    using namespace ScheduleProgressSectionFile;
    QGroupBox *box = Box(QStringLiteral("Schedule picker, schedule strips, progress"), parent);
    auto *column = new QVBoxLayout(box);

    const QList<ScheduleInfo> infos = {{0, SCHEDULE_COLOR_NONE, QStringLiteral("None")},
                                       {1, SCHEDULE_COLOR_GRAY, QStringLiteral("Continuous")},
                                       {2, SCHEDULE_COLOR_GREEN, QStringLiteral("Motion detection")},
                                       {3, SCHEDULE_COLOR_ORANGE, QStringLiteral("Customize 1")},
                                       {4, SCHEDULE_COLOR_BLUE, QStringLiteral("Customize 2")},
                                       {5, SCHEDULE_COLOR_DISABLE, QStringLiteral("Unavailable")}};
    auto *picker = new BorvSchedulePicker(box, infos);
    auto *legend = new BorvScheduleLegend(box, infos);
    legend->Attach(picker);
    QList<QList<int>> week = BorvSchedulePicker::ConvertGeneralToList(WeekText(0));
    for (int slot = 40; slot < 48; ++slot) {
        week[6][slot] = 5;
    }
    picker->ImportSchedule(week);
    legend->SetScheduleType(2);
    column->addWidget(picker);
    column->addWidget(legend);
    // A hover mask as the pointer leaves it over a dragged block.
    if (QWidget *mask = picker->MaskWidget(2)) {
        const QRect from = picker->Delegate()->Index2Rect(QPoint(2, 1));
        const QRect to = picker->Delegate()->Index2Rect(QPoint(9, 3));
        mask->setGeometry(from.united(to));
        mask->show();
    }
    column->addWidget(new StripRows(box));

    auto *bars = new QHBoxLayout;
    for (int value : {0, 35, 98, 100}) {
        auto *bar = new BorvProgressBar(box);
        bar->setValue(value);
        bar->setTextVisible(value == 35);
        bars->addWidget(bar);
    }
    column->addLayout(bars);

    auto *boxes = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *host = new QWidget(box);
        host->setFixedSize(680, 230);
        host->setStyleSheet(QStringLiteral("background: #DDE3E8;"));
        new QLabel(
            i == 0 ? QStringLiteral("page under a progress box") : QStringLiteral("page under processing"),
            host);
        BorvProgressWidget *progress =
            i == 0 ? BorvProgressWidget::Create(host, QStringLiteral("Applying the network settings..."),
                                                BorvProgressWidget::MANUAL_UPDATE)
                   : BorvProgressWidget::ShowProcessing(host, QStringLiteral("Exporting recordings"));
        progress->SlotUpdateProgress(i == 0 ? 60 : 42);
        progress->SlotUpdateTmLeft(QStringLiteral("00:03:12"));
        progress->show();
        boxes->addWidget(host);
    }
    column->addLayout(boxes);

    auto *regions = new QHBoxLayout;
    auto *picture = new QWidget(box);
    picture->setFixedSize(420, 240);
    picture->setStyleSheet(QStringLiteral("background: #5A6670;"));
    auto *region = new BorvDragRegion(picture, picture);
    region->setStyleSheet(
        QStringLiteral("BorvDragRegion{background: rgba(25, 161, 255, 0.25); "
                       "border: 1px solid #19A1FF;}"));
    region->setGeometry(60, 50, 180, 110);
    region->SetEditable(true);
    auto *readOnly = new BorvDragRegion(picture, picture);
    readOnly->setStyleSheet(
        QStringLiteral("BorvDragRegion{background: rgba(255, 171, 73, 0.3); "
                       "border: 1px solid #FFAB49;}"));
    readOnly->setGeometry(280, 120, 110, 90);
    regions->addWidget(picture);
    auto *disabledHost = new QWidget(box);
    disabledHost->setFixedSize(260, 240);
    auto *disabledPicker = new QLabel(QStringLiteral("a disabled field under its mask"), disabledHost);
    disabledPicker->setGeometry(10, 90, 240, 60);
    disabledPicker->setStyleSheet(QStringLiteral("background: #19A1FF; color: white;"));
    new BorvDisableMask(disabledPicker);
    disabledPicker->setEnabled(false);
    regions->addWidget(disabledHost);
    auto *grid = new QWidget(box);
    grid->setFixedSize(460, 240);
    grid->setObjectName(QStringLiteral("GridHost"));
    grid->setStyleSheet(QStringLiteral("QWidget#GridHost { background: #FFFFFF; }"));
    auto *gridMask = new BorvGridPanelMask(grid);
    gridMask->resize(grid->size());
    gridMask->SetText(QStringLiteral("The service order cannot be changed<br>while the service is off."));
    regions->addWidget(grid);
    regions->addStretch();
    column->addLayout(regions);

    auto *sliders = new QHBoxLayout;
    auto *enhance = new ImageEnhanceSlider(box);
    enhance->setFixedWidth(230);
    enhance->setValue(-3);
    sliders->addWidget(enhance);
    auto *sensitivity = new SensitiveSliderWidget(box);
    sensitivity->setFixedWidth(330);
    sensitivity->Import(7);
    sliders->addWidget(sensitivity);
    sliders->addStretch();
    column->addLayout(sliders);

    auto *charts = new QHBoxLayout;
    for (int value : {0, 42, 100}) {
        auto *chart = new BorvCircularProgressWidget(box);
        chart->UpdatePercentage(value);
        charts->addWidget(chart);
    }
    charts->addStretch();
    column->addLayout(charts);
    return box;
}
