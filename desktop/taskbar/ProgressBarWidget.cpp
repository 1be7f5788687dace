/*
 * Places a title image and a level bar side by side and redraws the bar for each reading. The bar
 * is two sibling widgets at fixed geometry, not in a layout: the track at full width and the
 * filled part over it, whose width SetProgress sets as a share of the track's. The same ratio
 * picks the filled part's colour image, while the tooltip works out its percentage separately from
 * the integers.
 */
#include "desktop/taskbar/ProgressBarWidget.h"

#include <QHBoxLayout>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/taskbar/TaskBarUtils.h"
#include "skin/Skin.h"

namespace ProgressBarWidgetFile {
constexpr int kWidth = 30;
constexpr int kHeight = 12;
constexpr int kIconSpacing = 4;
}  // namespace ProgressBarWidgetFile

ProgressBarWidget::ProgressBarWidget(QWidget *parent, const QString &title, int iconStyleKey)
    : QWidget(parent), m_title(title)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_icon = new QWidget(this);
    m_icon->setFixedSize(ProgressBarWidgetFile::kWidth, ProgressBarWidgetFile::kHeight);
    m_icon->setStyleSheet(TaskBarUtils::ResourceMonitorImageStyle(iconStyleKey));
    m_bar = new QWidget(this);
    m_bar->setFixedSize(ProgressBarWidgetFile::kWidth, ProgressBarWidgetFile::kHeight);
    m_back = new QWidget(m_bar);
    m_back->setGeometry(0, 0, ProgressBarWidgetFile::kWidth, ProgressBarWidgetFile::kHeight);
    m_back->setStyleSheet(
        TaskBarUtils::ResourceMonitorImageStyle(SKIN_RESOURCE_MONITOR::STYLE_PROGRESSBAR_BACK));
    // Created after the track, so it is stacked above it; made in the other order, the track would
    // cover the fill.
    m_front = new QWidget(m_bar);
    // Starts at 15 of the 30 pixels and keeps that width until the first accepted SetProgress.
    m_front->setGeometry(0, 0, ProgressBarWidgetFile::kWidth / 2, ProgressBarWidgetFile::kHeight);
    m_front->setStyleSheet(
        TaskBarUtils::ResourceMonitorImageStyle(SKIN_RESOURCE_MONITOR::STYLE_PROGRESSBAR_FRONT));
    row->addWidget(m_icon);
    row->addSpacing(ProgressBarWidgetFile::kIconSpacing);
    row->addWidget(m_bar);
}

void ProgressBarWidget::SetProgress(int current, int max)
{
    if (current < 0) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Invalid argument current value");
        return;
    }
    if (max < 0) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Invalid argument max value");
        return;
    }
    // With negatives already refused, this keeps the ratio within 0 to 1, so the fill cannot
    // outgrow the track. It also means a max of 0 gets through only with a current of 0.
    if (current > max) {
        VTRY_LOG(LOG_CATEG_TASKBAR, LOG_LEVEL_ERROR, "Invalid argument current and max value");
        return;
    }
    // In double, 70 of 100 is exactly the 0.7 of the colour limits.
    const double ratio = max > 0 ? static_cast<double>(current) / max : 0.0;
    QRect front = m_front->geometry();
    // On the 30 pixel track 70 of 100 gives 21 pixels, while 1 of 100 gives 0.3, which rounds to
    // no fill at all.
    front.setWidth(qRound(ratio * m_back->width()));
    m_front->setGeometry(front);
    // Setting a style sheet re-polishes the widget: only a change of colour does.
    const QString style = GetProgressbarStyleSheet(static_cast<float>(ratio));
    if (m_front->styleSheet() != style) {
        m_front->setStyleSheet(style);
    }
    // Widened before multiplying, as current * 100 could overflow an int. The division drops the
    // fraction: 2 of 3 reads 66%.
    const qint64 percent = max > 0 ? static_cast<qint64>(current) * 100 / max : 0;
    setToolTip(QStringLiteral("%1%2 %3%").arg(m_title, QStringLiteral(":")).arg(percent));
}

QString ProgressBarWidget::GetProgressbarStyleSheet(float ratio)
{
    // The limits compared in float: a ratio of exactly 70% or 90% made in double and handed over
    // as float stays on the lower colour.
    const char *colour = ratio <= 0.7f ? "blue" : (ratio <= 0.9f ? "yellow" : "red");
    return QStringLiteral("background-image: url(%1/progressbar_%2.png);")
        .arg(GetSkinInstance()->GetPath(SKIN_MODULE::RESOURCE_MONITOR,
                                        SKIN_RESOURCE_MONITOR::RESOURCE_MONITOR_IMAGE_PATH),
             QLatin1String(colour));
}
