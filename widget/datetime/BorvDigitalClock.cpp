#include "widget/datetime/BorvDigitalClock.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QStyleOption>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "widget/datetime/BorvClockColon.h"
#include "widget/datetime/BorvDateTimeLabel.h"
#include "widget/datetime/ServerClock.h"

BorvDigitalClock::BorvDigitalClock(QWidget *parent) : QWidget(parent)
{
    Skin *skin = GetSkinInstance();
    auto clock = [skin](int key) { return skin->GetInt(SKIN_MODULE::BORV_DIGITAL_CLOCK, key); };
    setFixedSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::CONTROLLER_WIDTH) -
                     clock(SKIN_BORV_DIGITAL_CLOCK::CLOCK_MARGIN_H),
                 clock(SKIN_BORV_DIGITAL_CLOCK::CLOCK_MARGIN_TOP) +
                     clock(SKIN_BORV_DIGITAL_CLOCK::CLOCK_DATE_HEIGHT) +
                     clock(SKIN_BORV_DIGITAL_CLOCK::CLOCK_SPACING) +
                     clock(SKIN_BORV_DIGITAL_CLOCK::CLOCK_TIME_HEIGHT) +
                     clock(SKIN_BORV_DIGITAL_CLOCK::CLOCK_MARGIN_BOTTOM));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_date = new BorvDateTimeLabel(this, true);
    m_hour = new BorvDateTimeLabel(this, false);
    m_minute = new BorvDateTimeLabel(this, false);
    m_second = new BorvDateTimeLabel(this, false);
    m_colon1 = new BorvClockColon(this);
    m_colon2 = new BorvClockColon(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_date);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(m_hour);
    row->addWidget(m_colon1);
    row->addWidget(m_minute);
    row->addWidget(m_colon2);
    row->addWidget(m_second);
    row->addStretch();
    layout->addLayout(row);
}

BorvDigitalClock::~BorvDigitalClock()
{
    StopRefresh();
}

void BorvDigitalClock::StopRefresh()
{
    if (m_timer != 0) {
        killTimer(m_timer);
        m_timer = 0;
    }
}

void BorvDigitalClock::UpdateDateTime()
{
    if (!isVisible()) {
        return;
    }
    const QDateTime now = ServerClock::Now();
    m_date->setText(QLocale(QLocale::English).toString(now, QStringLiteral("yyyy/MM/dd ddd")).toUpper());
    m_hour->setText(now.toString(QStringLiteral("HH")));
    m_minute->setText(now.toString(QStringLiteral("mm")));
    m_second->setText(now.toString(QStringLiteral("ss")));
}

void BorvDigitalClock::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timer) {
        UpdateDateTime();
        return;
    }
    QWidget::timerEvent(event);
}

// Shown, the clock reads the time at once: it would otherwise show nothing, or the time it was
// hidden at, until its next tick. It ticks only while shown: the live view's window waits hidden
// in the pool from sign-in on, and a clock ticking there would wake the client twice a second.
void BorvDigitalClock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_timer == 0) {
        m_timer = startTimer(kRefreshMs, Qt::CoarseTimer);
    }
    UpdateDateTime();
}

// Also sent when the window holding the clock hides.
void BorvDigitalClock::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    StopRefresh();
}

void BorvDigitalClock::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
