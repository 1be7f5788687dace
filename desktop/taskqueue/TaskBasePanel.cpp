/*
 * Builds one notification row from a copy of its record, styles it from the skin and keeps the
 * height of the wrapped message in step with the row's width. The constructor builds the labels,
 * then fills in the time text, which is written again at each date signal of the task-queue
 * manager. Every resize measures the message again, since a narrower row needs more lines.
 */
#include "desktop/taskqueue/TaskBasePanel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QVBoxLayout>

#include "desktop/taskqueue/TaskQueueMgr.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"

namespace TaskBasePanelFile {
int DesktopInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

QString GeneralColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key).name();
}

// The colour key is read from the general skin module and the font size from the desktop one. A
// colour #102030 and a size of 13 give "color:#102030;font-size:13px".
QString LabelStyle(int colorKey, int fontSizeKey)
{
    return QStringLiteral("QLabel{color:%1;font-size:%2px;background:transparent;border:none;}")
        .arg(GeneralColor(colorKey))
        .arg(DesktopInt(fontSizeKey));
}
}  // namespace TaskBasePanelFile

// The record is copied, so a time or key filled in by InitUi shows up in GetTaskInfo and not in
// the caller's object. InitUi has to run first: it creates the time label and replaces a negative
// time, and SlotUpateTimeText uses both.
TaskBasePanel::TaskBasePanel(TaskBaseInfo &info, QWidget *parent) : QWidget(parent), m_info(info)
{
    InitUi();
    SlotUpateTimeText();
    if (TaskQueueMgr *tasks = TaskQueueMgr::GetInstance()) {
        connect(tasks, &TaskQueueMgr::SigDateChanged, this, &TaskBasePanel::SlotUpateTimeText);
    }
}

void TaskBasePanel::InitUi()
{
    using namespace TaskBasePanelFile;
    // Read once, so that a filled-in time and a generated key come from the same second.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (m_info.Time < 0) {
        m_info.Time = now;
    }
    m_timeLabel = new QLabel(this);
    m_timeLabel->setStyleSheet(
        LabelStyle(SKIN_GENERAL::SECONDARY_TEXT_COLOR, SKIN_DESKTOP::TASK_QUEUE_TIME_FONT_SIZE));

    // The style sheet selects by this name, which keeps the background and the bottom border off
    // the child labels.
    setObjectName(QStringLiteral("TaskBasePanel"));
    setStyleSheet(QStringLiteral("#TaskBasePanel{background:%1;border-bottom:1px solid %2;}")
                      .arg(GeneralColor(SKIN_GENERAL::BORV_BACKGROUND_COLOR),
                           GeneralColor(SKIN_GENERAL::DIVIDER_COLOR)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_typeLabel = new QLabel(this);
    m_typeLabel->setTextFormat(IsTaskTitleRichText(m_info.Type) ? Qt::RichText : Qt::PlainText);
    m_typeLabel->setText(GetTaskTitle(m_info.Type));
    m_typeLabel->setStyleSheet(
        LabelStyle(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR, SKIN_DESKTOP::TASK_QUEUE_LOG_FONT_SIZE));

    // Message texts carry server parameters: never let the label guess rich text.
    m_msgLabel = new QLabel(this);
    m_msgLabel->setTextFormat(Qt::PlainText);
    m_msgLabel->setText(m_info.Msg);
    m_msgLabel->setWordWrap(true);
    m_msgLabel->setStyleSheet(
        LabelStyle(SKIN_GENERAL::PRIMARY_TEXT_COLOR, SKIN_DESKTOP::TASK_QUEUE_CONTENT_FONT_SIZE));
    m_messageWidth =
        DesktopInt(SKIN_DESKTOP::TASK_QUEUE_WIDTH) - 2 * DesktopInt(SKIN_DESKTOP::TASK_QUEUE_MARGIN);
    // At most the panel's width; less where the row has less room (the list's scroll bar shown).
    m_msgLabel->setMaximumWidth(m_messageWidth);
    // The font size comes from the style sheet, so the label is polished before it is measured;
    // otherwise the height could be that of another font.
    m_msgLabel->ensurePolished();
    // An empty message makes no text label: its height for a width is then -1 (no height of its
    // own), and the row gives it none.
    m_msgLabel->setFixedHeight(qMax(m_msgLabel->heightForWidth(m_messageWidth), 0));

    m_topLayout = new QHBoxLayout();
    m_topLayout->setContentsMargins(0, 0, 5, 0);
    m_topLayout->addWidget(m_typeLabel);
    m_topLayout->addStretch();

    m_msgLayout = new QHBoxLayout();
    const int msgMargin = DesktopInt(SKIN_DESKTOP::TASK_QUEUE_MESSAGE_MARGIN);
    m_msgLayout->setContentsMargins(msgMargin, msgMargin, msgMargin, msgMargin);
    m_msgLayout->setSpacing(0);
    m_msgLayout->addWidget(m_msgLabel);

    auto *layout = new QVBoxLayout(this);
    const int contentMargin = DesktopInt(SKIN_DESKTOP::TASK_QUEUE_CONTENT_MARGIN);
    layout->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    layout->setSpacing(5);
    layout->addLayout(m_topLayout);
    layout->addLayout(m_msgLayout);
    layout->addWidget(m_timeLabel);

    if (m_info.TaskId.isEmpty()) {
        // Joined without separators: second 1700000000, group 31 and camera -1 give
        // "170000000031-1".
        m_info.TaskId = QString::number(now) + QString::number(m_info.Type) + QString::number(m_info.CamId);
    }
}

void TaskBasePanel::SlotUpateTimeText()
{
    // The stored time stays the same and only its wording changes, for example when a row from
    // this evening is still listed after midnight.
    m_timeLabel->setText(GetFormatedDateTime(m_info.Time, false, true, false, false));
}

void TaskBasePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitMessage();
}

void TaskBasePanel::FitMessage()
{
    // The layout has given the text its width by now: its height follows.
    const int height = qMax(m_msgLabel->heightForWidth(m_msgLabel->width()), 0);
    // A new fixed height makes the layout run again, which can resize the row and lead back here;
    // the comparison ends that cycle once the height fits.
    if (height != m_msgLabel->height()) {
        m_msgLabel->setFixedHeight(height);
    }
}

void TaskBasePanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass does not draw its style sheet's background and border by itself, so
    // they are drawn here.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
