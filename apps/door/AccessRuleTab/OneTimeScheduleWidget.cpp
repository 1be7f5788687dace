/*
 * Edits one schedule as a list of interval rows under an enabling box. The intervals live in two
 * places: m_rows holds those that have a widget, m_pending those still waiting, and the schedule
 * is the first followed by the second. SetData fills both, and BuildNextTurn moves a few intervals
 * at a time from m_pending to m_rows through BuildPending. Code that adds rows calls HoldLayout
 * before and FitHeight after, then emits SigResized. CommitChange takes the snapshot that IsDirty
 * compares with.
 */
#include "apps/door/AccessRuleTab/OneTimeScheduleWidget.h"

#include <QTimer>
#include <QVBoxLayout>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "apps/door/AccessRuleTab/ScheduleIntervalWidget.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/window/BorvMsgWidget.h"

OneTimeScheduleWidget::OneTimeScheduleWidget(TYPE type, QWidget *parent) : QWidget(parent)
{
    InitUi(type);
}

void OneTimeScheduleWidget::InitUi(TYPE type)
{
    setStyleSheet(ScheduleIntervalWidget::ButtonStyleSheet());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 11, 0, 0);
    layout->setSpacing(7);
    m_enable = new BorvCheckBox(this);
    if (type == TYPE_INCLUDE) {
        m_enable->setText(StrTable::LoadStr(StrTable::axis_access_controller_enable_included_sch));
    } else if (type == TYPE_EXCLUDE) {
        m_enable->setText(StrTable::LoadStr(StrTable::axis_access_controller_enable_excluded_sch));
    }
    layout->addWidget(m_enable);
    m_rowLayout = new QVBoxLayout;
    m_rowLayout->setContentsMargins(25, 0, 0, 0);
    m_rowLayout->setSpacing(4);
    layout->addLayout(m_rowLayout);
}

void OneTimeScheduleWidget::SetIntervalWidgetCount(int count)
{
    BuildPending(m_pending.size());
    // The limit is checked before a row is touched or the layout held, so a refused count leaves
    // the built rows and their buttons as they are.
    if (count > DoorAccessRuleEditRules::kMaxIntervals) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::axis_access_controller_reach_sch_limit),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    // At least one row stays, so a count of 0 gives one row to fill in.
    const int target = qMax(count, 1);
    // Only the last row offers the add button. The present last row gives it up before the list
    // changes, and UpdateButtons hands it to whichever row is last afterwards.
    if (!m_rows.isEmpty()) {
        m_rows.last()->SetAddButtonVisible(false);
    }
    while (m_rows.size() > target) {
        ScheduleIntervalWidget *row = m_rows.takeLast();
        row->hide();
        row->deleteLater();
    }
    HoldLayout();
    while (m_rows.size() < target) {
        auto *row = new ScheduleIntervalWidget(this);
        // A new row takes the box's present state by hand, because the connection below only
        // reports later changes.
        row->setEnabled(m_enable->isChecked());
        connect(m_enable, &QAbstractButton::toggled, row, &QWidget::setEnabled);
        connect(row, &ScheduleIntervalWidget::SigAddClicked, this,
                &OneTimeScheduleWidget::AppendIntervalWidget);
        connect(row, &ScheduleIntervalWidget::SigDeleteClicked, this,
                [this, row] { DeleteIntervalWidget(row); });
        m_rowLayout->addWidget(row);
        m_rows.append(row);
        row->show();
    }
    UpdateButtons();
    FitHeight();
    emit SigResized();
}

void OneTimeScheduleWidget::AppendIntervalWidget()
{
    SetIntervalWidgetCount(m_rows.size() + 1);
}

void OneTimeScheduleWidget::DeleteIntervalWidget(ScheduleIntervalWidget *row)
{
    // The waiting intervals become rows first, so that UpdateButtons counts the whole list when it
    // decides whether the first row may be deleted.
    BuildPending(m_pending.size());
    // A row already taken out is not found, so a repeated call neither deletes it twice nor
    // announces a new size.
    if (!m_rows.removeOne(row)) {
        return;
    }
    row->hide();
    // The call usually comes from the row's own delete button, whose click is still being handled;
    // deleting the row at once would destroy the sender under its signal. It is hidden meanwhile,
    // so the layout gives it no room.
    row->deleteLater();
    UpdateButtons();
    emit SigResized();
}

void OneTimeScheduleWidget::UpdateButtons()
{
    if (m_rows.isEmpty()) {
        return;
    }
    m_rows.last()->SetAddButtonVisible(true);
    // The first row can be deleted only while another one remains: with one row its button is off,
    // with two rows both are on.
    m_rows.first()->SetDeleteButtonEnabled(m_rows.size() >= 2);
    for (int i = 1; i < m_rows.size(); ++i) {
        m_rows.at(i)->SetDeleteButtonEnabled(true);
    }
}

void OneTimeScheduleWidget::SetData(const QVariant &schedule)
{
    m_loaded = schedule.type() == QVariant::Map ? schedule.toMap() : QVariantMap();
    const DoorAccessRuleEditRules::OneTime read = DoorAccessRuleEditRules::ReadOneTime(schedule);
    m_enable->setChecked(read.enabled);
    // Must come before the row count is set, which would otherwise build rows for the intervals
    // left from the previous schedule.
    m_pending.clear();
    if (read.overLimit) {
        // Said once; the first rows of the list are shown.
        SetIntervalWidgetCount(DoorAccessRuleEditRules::kMaxIntervals + 1);
    }
    const QList<DoorAccessRuleEditRules::Interval> rows =
        read.rows.mid(0, DoorAccessRuleEditRules::kMaxIntervals);
    // With 8 intervals, 3 rows are built here and 5 intervals wait; the next turns build 3 and
    // then 2. With none, the count 0 becomes one row.
    SetIntervalWidgetCount(qMin(int(rows.size()), kRowsPerTurn));
    // A schedule without an interval still shows one row to fill in: while the schedule stays
    // off and that row as it came, it is no interval of the rule.
    m_placeholder.reset();
    if (rows.isEmpty() && m_rows.size() == 1) {
        // Keeps what the row shows now, so that CurrentSchedule can tell later whether the
        // operator changed it.
        m_placeholder.reset(new DoorAccessRuleEditRules::Interval{m_rows.first()->StartTimestamp(),
                                                                  m_rows.first()->EndTimestamp()});
    }
    for (int i = 0; i < rows.size() && i < m_rows.size(); ++i) {
        m_rows.at(i)->SetInterval(QVariantMap{{QStringLiteral("start_time"), rows.at(i).start},
                                              {QStringLiteral("end_time"), rows.at(i).end}});
    }
    m_pending = rows.mid(m_rows.size());
    // One turn is queued at a time. If SetData runs again before it fires, that turn simply takes
    // from the new m_pending, and if nothing waits by then it builds nothing.
    if (!m_pending.isEmpty() && !m_turnQueued) {
        m_turnQueued = true;
        QTimer::singleShot(0, this, &OneTimeScheduleWidget::BuildNextTurn);
    }
}

void OneTimeScheduleWidget::BuildNextTurn()
{
    m_turnQueued = false;
    BuildPending(kRowsPerTurn);
    if (!m_pending.isEmpty()) {
        m_turnQueued = true;
        QTimer::singleShot(0, this, &OneTimeScheduleWidget::BuildNextTurn);
    }
}

void OneTimeScheduleWidget::BuildPending(int count)
{
    // Callers may ask for more than is waiting; the surplus is cut, and with nothing waiting the
    // layout is not held and no signal goes out.
    count = qMin(count, int(m_pending.size()));
    if (count <= 0) {
        return;
    }
    if (!m_rows.isEmpty()) {
        m_rows.last()->SetAddButtonVisible(false);
    }
    HoldLayout();
    for (int i = 0; i < count; ++i) {
        // Taken from the front while rows are appended at the end, which keeps the order of the
        // loaded list.
        const DoorAccessRuleEditRules::Interval interval = m_pending.takeFirst();
        auto *row = new ScheduleIntervalWidget(this);
        row->setEnabled(m_enable->isChecked());
        connect(m_enable, &QAbstractButton::toggled, row, &QWidget::setEnabled);
        connect(row, &ScheduleIntervalWidget::SigAddClicked, this, &OneTimeScheduleWidget::AppendIntervalWidget);
        connect(row, &ScheduleIntervalWidget::SigDeleteClicked, this, [this, row] { DeleteIntervalWidget(row); });
        row->SetInterval(QVariantMap{{QStringLiteral("start_time"), interval.start},
                                     {QStringLiteral("end_time"), interval.end}});
        m_rowLayout->addWidget(row);
        m_rows.append(row);
        row->show();
    }
    UpdateButtons();
    FitHeight();
    emit SigResized();
}

void OneTimeScheduleWidget::HoldLayout()
{
    // Each row shown on a shown list lays the list out at once at its old height, squeezing and
    // moving every row built before: rows are shown with the layout held, and laid out once at
    // the height they need (FitHeight), so a turn costs only the rows it adds.
    layout()->setEnabled(false);
}

void OneTimeScheduleWidget::FitHeight()
{
    QLayout *rows = layout();
    rows->setEnabled(true);
    // Drops the cached sizes, so that the hint read next counts the rows just added.
    rows->invalidate();
    const int wanted = sizeHint().height();
    // The height only grows here; a shorter list does not shrink the widget.
    if (wanted > height()) {
        resize(width(), wanted);
    }
    // A hidden widget gets its layout when it is shown, so only a visible one needs it now.
    if (isVisible()) {
        rows->activate();
    }
}

const QList<ScheduleIntervalWidget *> &OneTimeScheduleWidget::Rows()
{
    BuildPending(m_pending.size());
    return m_rows;
}

QVariantMap OneTimeScheduleWidget::CurrentSchedule() const
{
    QList<DoorAccessRuleEditRules::Interval> rows;
    for (const ScheduleIntervalWidget *row : m_rows) {
        rows.append({row->StartTimestamp(), row->EndTimestamp()});
    }
    // Intervals without a row yet are part of the schedule; without them, saving during the build
    // would lose the end of the list.
    rows += m_pending;
    // All conditions must hold for the row to be dropped: ticking the box, moving either time or
    // adding a second row makes it a real interval that is saved.
    if (!m_enable->isChecked() && m_placeholder && rows.size() == 1 && rows.first().start == m_placeholder->start &&
        rows.first().end == m_placeholder->end) {
        rows.clear();
    }
    return DoorAccessRuleEditRules::OneTimeSchedule(m_enable->isChecked(), rows);
}

QVariantMap OneTimeScheduleWidget::Data() const
{
    const QVariantMap current = CurrentSchedule();
    // Starts from the loaded object so that keys this widget does not edit go back unchanged.
    QVariantMap out = m_loaded;
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

bool OneTimeScheduleWidget::IsDirty()
{
    // Compares values, not edits: a time changed and then set back is clean again. SetData leaves
    // the snapshot alone, so a newly loaded schedule counts as dirty until CommitChange, unless it
    // equals the old snapshot.
    return CurrentSchedule() != m_committed;
}

void OneTimeScheduleWidget::CommitChange()
{
    m_committed = CurrentSchedule();
}
