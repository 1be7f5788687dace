#pragma once
// The week's time slots of a smart search: a legend of two types ("Active" paints a half-hour
// searched, "Delete" one skipped) over the 7 x 48 schedule picker. Revertable through the
// picker; it never locks. GUI thread only.

#include <QList>
#include <QWidget>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/schedule/BorvScheduleDefs.h"

class BorvScheduleLegend;
class BorvSchedulePicker;

class ScheduleWidget : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    explicit ScheduleWidget(QWidget *parent = nullptr);

    // The committed and current grid; a grid that is not 7 lists of 48 is refused (logged).
    void Import(const QList<QList<int>> &schedule);
    QList<QList<int>> Export() const;

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override { return false; }
    void ResetContent() {}
    void InitContent() {}

    BorvScheduleLegend *GetLegend() const { return m_legend; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    // The two types, built once and shared.
    static const QList<ScheduleInfo> &GetScheduleTypes();

private:
    void InitUi();
    void InitSignal();

    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
