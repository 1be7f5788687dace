/*
 * Builds the message box once in its constructor and then keeps its size, place and cover in step
 * with the text. SetText() is the hub: it fixes the label width through AdjustTextWidth(), then
 * either hands the box to the mask manager or sizes the cover and centres the box over the parent.
 * The priority given at construction decides between these two paths everywhere, including the
 * show and hide events and the destructor. Progress reaches the bar either from the box's own
 * timer or from SlotUpdateProgress().
 */
#include "widget/progress/BorvProgressWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvWhiteButton.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/progress/BorvProgressBar.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/MainDialogBase.h"

namespace BorvProgressWidgetFile {
int BoxInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PROGRESS_WIDGET, key);
}

// A full automatic cycle is eleven ticks, ten up to 100 and one back to 0, so 5.5 seconds.
constexpr int kAutoUpdateMs = 500;
constexpr int kAutoStep = 10;
}  // namespace BorvProgressWidgetFile

BorvProgressWidget::BorvProgressWidget(QWidget *parent, QString text, UPDATE_METHOD method,
                                       SCREEN_MASK_PRIORITY priority, bool withStop)
    : QWidget(parent), m_updateMethod(method), m_priority(priority), m_withStop(withStop)
{
    new BorvWidgetShadow(this);
    m_msgLabel = new QLabel(this);
    m_msgLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    m_msgLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_msgLabel->setWordWrap(true);
    SetFont(m_msgLabel, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_bar = new BorvProgressBar(this);
    m_percentLabel = new QLabel(this);

    auto *column = new QVBoxLayout(this);
    // The layout holds the box at its size hint, so a new label width also resizes the box.
    column->setSizeConstraint(QLayout::SetFixedSize);
    const int margin = BorvProgressWidgetFile::BoxInt(SKIN_BORV_PROGRESS_WIDGET::BOX_MARGIN);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(BorvProgressWidgetFile::BoxInt(SKIN_BORV_PROGRESS_WIDGET::BOX_SPACING));
    column->addWidget(m_msgLabel);
    if (withStop) {
        auto *barRow = new QHBoxLayout;
        barRow->setSpacing(8);
        barRow->setContentsMargins(0, 0, 0, 0);
        barRow->addWidget(m_bar, 1);
        barRow->addWidget(m_percentLabel);
        column->addLayout(barRow);
        // Replaces the skin's BOX_SPACING for the whole column, the gap between message and bar
        // included.
        column->setSpacing(4);
        m_timeLeftLabel = new QLabel(StrTable::LoadStr(StrTable::notification_time_remaining), this);
        column->addWidget(m_timeLeftLabel);
        column->addSpacing(4);
        auto *buttonRow = new QHBoxLayout;
        buttonRow->setContentsMargins(0, 0, 0, 0);
        m_stopButton = new BorvWhiteButton(this);
        m_stopButton->setText(StrTable::LoadStr(StrTable::event_event_stop));
        buttonRow->addStretch();
        buttonRow->addWidget(m_stopButton);
        buttonRow->addStretch();
        column->addLayout(buttonRow);
        // Signal to signal: the box only passes the click on and neither hides nor stops anything
        // itself.
        connect(m_stopButton, &QPushButton::clicked, this, &BorvProgressWidget::SigStopClicked);
    } else {
        column->addWidget(m_bar);
        // Stays in no layout here, but must exist: SlotUpdateProgress() writes to it without a
        // null check. The explicit hide keeps it from appearing with the box.
        m_percentLabel->hide();
    }

    // The timer runs from construction, not from the first show. An unknown method is only logged,
    // and the box then waits for percentages like a manual one.
    if (method == AUTO_UPDATE) {
        GetUpdateTimer()->start(BorvProgressWidgetFile::kAutoUpdateMs);
    } else if (method != MANUAL_UPDATE) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Unhandled update method '%d'", int(method));
    }
    if (m_priority != SCREEN_MASK_PRIORITY_NONE) {
        if (BorvScreenMaskMgr *mgr = BorvScreenMaskMgr::GetInstance()) {
            mgr->InsertMaskWidget(this, m_priority, false, true);
        }
    }
    // Comes last because it measures the label and relies on the finished layout. For a box
    // without priority it also creates the cover.
    SetText(text);
}

BorvProgressWidget::~BorvProgressWidget()
{
    if (m_priority != SCREEN_MASK_PRIORITY_NONE) {
        if (BorvScreenMaskMgr *mgr = BorvScreenMaskMgr::GetInstance()) {
            mgr->RemoveMaskWidget(this);
        }
    }
    // The cover is a child of the parent: left there, every box ever shown would leak one.
    delete m_modalWidget.data();
}

// With a null parent the box gets no cover and is not centred.
BorvProgressWidget *BorvProgressWidget::Create(QWidget *parent, QString text, UPDATE_METHOD method)
{
    return new BorvProgressWidget(parent, text, method, SCREEN_MASK_PRIORITY_NONE, false);
}

// The priority selects the mask path; SCREEN_MASK_PRIORITY_NONE would give an ordinary box centred
// over the main dialog.
BorvProgressWidget *BorvProgressWidget::ShowMask(QString text, UPDATE_METHOD method,
                                                 SCREEN_MASK_PRIORITY priority)
{
    return new BorvProgressWidget(GetMainDialog(), text, method, priority, false);
}

BorvProgressWidget *BorvProgressWidget::ShowProcessing(QWidget *parent, QString text)
{
    return new BorvProgressWidget(parent, text, MANUAL_UPDATE, SCREEN_MASK_PRIORITY_NONE, true);
}

// The cover and the centred position follow the parent's size at the moment of this call, so
// calling it again also fits the box to a resized parent.
void BorvProgressWidget::SetText(QString text)
{
    m_msgLabel->setText(text);
    AdjustTextWidth();
    if (m_priority != SCREEN_MASK_PRIORITY_NONE) {
        if (BorvScreenMaskMgr *mgr = BorvScreenMaskMgr::GetInstance()) {
            mgr->InsertMaskWidget(this, m_priority, false, true);
        }
        return;
    }
    QWidget *parent = parentWidget();
    if (!parent) {
        return;
    }
    QWidget *cover = GetModalWidget();
    cover->move(0, 0);
    cover->resize(parent->size());
    adjustSize();
    // With a parent 801 wide and a box 300 wide, 250.5 rounds to x = 251. A box larger than its
    // parent gets a negative position and overhangs both sides.
    move(qRound((parent->width() - width()) / 2.0), qRound((parent->height() - height()) / 2.0));
}

// The skin's limits apply to the whole box, so both margins are taken off before clamping the
// label. With margin 20 and limits 200 and 400 the label may be 160 to 360 wide: a 100 pixel text
// asks for 150 and gets 160, a 500 pixel text gets 360 and wraps. Empty text bypasses the minimum.
void BorvProgressWidget::AdjustTextWidth()
{
    const int m = 2 * BorvProgressWidgetFile::BoxInt(SKIN_BORV_PROGRESS_WIDGET::BOX_MARGIN);
    const QString text = m_msgLabel->text();
    if (text.isEmpty()) {
        m_msgLabel->setFixedWidth(0);
        setFixedWidth(m);
        return;
    }
    const int w = m_msgLabel->fontMetrics().horizontalAdvance(text) + 50;
    const int labelWidth =
        qBound(BorvProgressWidgetFile::BoxInt(SKIN_BORV_PROGRESS_WIDGET::BOX_MIN_WIDTH) - m, w,
               BorvProgressWidgetFile::BoxInt(SKIN_BORV_PROGRESS_WIDGET::BOX_MAX_WIDTH) - m);
    m_msgLabel->setFixedWidth(labelWidth);
    m_msgLabel->adjustSize();
    setFixedWidth(m + labelWidth);
}

// Created on first use and returned unstarted, so a manual box has no timer unless someone asks
// for it.
QTimer *BorvProgressWidget::GetUpdateTimer()
{
    if (!m_updateTimer) {
        m_updateTimer = new QTimer(this);
        connect(m_updateTimer, &QTimer::timeout, this, &BorvProgressWidget::SlotAutoUpdateProgress);
    }
    return m_updateTimer;
}

// Returns null without a parent. The cover is hidden explicitly, or it would appear together with
// the parent; showEvent() brings it up.
QWidget *BorvProgressWidget::GetModalWidget()
{
    if (!m_modalWidget && parentWidget()) {
        m_modalWidget = new QWidget(parentWidget());
        m_modalWidget->setStyleSheet(QStringLiteral("QWidget{background: transparent;}"));
        m_modalWidget->hide();
    }
    return m_modalWidget;
}

// The wrap is tested by equality, so the bar's value has to be a multiple of 10 to land exactly on
// the maximum.
void BorvProgressWidget::SlotAutoUpdateProgress()
{
    m_bar->setValue(m_bar->value() == m_bar->maximum() ? 0
                                                       : m_bar->value() + BorvProgressWidgetFile::kAutoStep);
}

// A value outside the bar's range changes neither label nor bar. 42 gives the text "42.0%", as
// only %1 is a placeholder.
void BorvProgressWidget::SlotUpdateProgress(int ProgressPercentage)
{
    if (ProgressPercentage < m_bar->minimum() || ProgressPercentage > m_bar->maximum()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Progress percentage to update '%d' is out of bound (%d, %d)",
                 ProgressPercentage, m_bar->minimum(), m_bar->maximum());
        return;
    }
    m_percentLabel->setText(QStringLiteral("%1.0%").arg(ProgressPercentage));
    m_bar->setValue(ProgressPercentage);
}

void BorvProgressWidget::SlotUpdateTmLeft(QString strTmLeft)
{
    if (!m_timeLeftLabel) {
        return;
    }
    // Both strings go into one arg() call, so a percent sign in the time text is not taken for a
    // placeholder.
    m_timeLeftLabel->setText(
        QStringLiteral("%1: %2").arg(StrTable::LoadStr(StrTable::notification_time_remaining), strTmLeft));
}

void BorvProgressWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_priority == SCREEN_MASK_PRIORITY_NONE && GetModalWidget()) {
        m_modalWidget->show();
        // Order matters: the cover rises above the parent's other children, then the box above the
        // cover. Reversed, the cover would take the clicks meant for the Stop button.
        m_modalWidget->raise();
        raise();
    }
}

void BorvProgressWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Reads the member directly, since GetModalWidget() would create a cover just to hide it.
    if (m_priority == SCREEN_MASK_PRIORITY_NONE && m_modalWidget) {
        m_modalWidget->hide();
    }
}

// A plain QWidget subclass paints no style sheet background or border by itself; drawing PE_Widget
// adds them.
void BorvProgressWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
