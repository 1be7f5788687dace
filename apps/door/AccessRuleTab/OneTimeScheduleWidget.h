#pragma once
// One one-time schedule: an "Enable schedule(s)" box above 1 to
// DoorAccessRuleEditRules::kMaxIntervals interval rows (none until the first SetData or
// SetIntervalWidgetCount). An unticked box disables the rows, which are still saved, but for the
// one row a schedule loaded without an interval shows: while the box stays off and that row as it
// came, the schedule is saved without interval (no made-up row goes to the server). Asking for
// more rows than the limit says so in a box and changes nothing. CurrentSchedule gives exactly
// "enable_start_time" and "evt_array"; Data the loaded object with those two written over it.
// Dirty when CurrentSchedule differs from the one committed. A loaded list builds its first
// kRowsPerTurn rows at once and the others kRowsPerTurn a turn of the event loop later, so that
// no step builds them all; the rows not built yet count as rows everywhere (CurrentSchedule,
// Data, dirty), and a change of the rows (add, delete, a new count) or Rows() builds them first.
// GUI thread only.

#include <QList>
#include <QVariant>
#include <QWidget>

#include <memory>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"

#include "widget/mixin/BorvRevertable.h"

class BorvCheckBox;
class QVBoxLayout;
class ScheduleIntervalWidget;

class OneTimeScheduleWidget : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    enum TYPE
    {
        TYPE_INCLUDE = 0,
        TYPE_EXCLUDE = 1,
    };

    // Rows a turn of the event loop builds: about a frame's work.
    static constexpr int kRowsPerTurn = 3;

    OneTimeScheduleWidget(TYPE type, QWidget *parent);

    void SetData(const QVariant &schedule);
    QVariantMap CurrentSchedule() const;
    QVariantMap Data() const;
    void SetIntervalWidgetCount(int count);
    void AppendIntervalWidget();
    void DeleteIntervalWidget(ScheduleIntervalWidget *row);

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

    BorvCheckBox *GetEnableBox() const { return m_enable; }
    // Every row, those not built yet built now.
    const QList<ScheduleIntervalWidget *> &Rows();
    // The rows built so far, those waiting not built.
    const QList<ScheduleIntervalWidget *> &BuiltRows() const { return m_rows; }
    int GetBuiltRowCount() const { return m_rows.size(); }
    int GetPendingRowCount() const { return m_pending.size(); }

signals:
    void SigResized();

private:
    void InitUi(TYPE type);
    void UpdateButtons();
    // Around rows added: no layout while they are shown, then one at the height they need, so
    // that no row built before moves.
    void HoldLayout();
    void FitHeight();
    // Adds rows showing the first count intervals waiting.
    void BuildPending(int count);
    void BuildNextTurn();

    QVariantMap m_loaded;
    QVariantMap m_committed;
    BorvCheckBox *m_enable = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
    QList<ScheduleIntervalWidget *> m_rows;
    QList<DoorAccessRuleEditRules::Interval> m_pending;
    bool m_turnQueued = false;
    // The row a schedule loaded without an interval shows, as it came (null otherwise).
    std::unique_ptr<DoorAccessRuleEditRules::Interval> m_placeholder;
};
