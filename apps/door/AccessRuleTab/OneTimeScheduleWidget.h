#pragma once
// One one-time schedule: an "Enable schedule(s)" box above 1 to
// DoorAccessRuleEditRules::kMaxIntervals interval rows (none until the first SetData or
// SetIntervalWidgetCount). An unticked box disables the rows, which are still saved. Asking for
// more rows than the limit says so in a box and changes nothing. CurrentSchedule gives exactly
// "enable_start_time" and "evt_array"; Data the loaded object with those two written over it.
// Dirty when CurrentSchedule differs from the one committed. GUI thread only.

#include <QList>
#include <QVariant>
#include <QWidget>

#include "widget/BorvRevertable.h"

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
    const QList<ScheduleIntervalWidget *> &Rows() const { return m_rows; }

signals:
    void SigResized();

private:
    void InitUi(TYPE type);
    void UpdateButtons();

    QVariantMap m_loaded;
    QVariantMap m_committed;
    BorvCheckBox *m_enable = nullptr;
    QVBoxLayout *m_rowLayout = nullptr;
    QList<ScheduleIntervalWidget *> m_rows;
};
