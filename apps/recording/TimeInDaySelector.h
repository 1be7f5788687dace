#pragma once
// The time-of-day condition of the recording filter: a start and an end time (15-minute steps)
// that limit each other's choices. Reset, revert, dirty, default and commit apply to both fields;
// the chip reads "start-end" in the server's 12- or 24-hour form. GUI thread only.

#include <QWidget>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvPairTimeField;

class TimeInDaySelector : public QWidget,
                          public BorvRevertableGroup,
                          public BorvVarNameConditionData,
                          public BorvUnderMouse
{
    Q_OBJECT
public:
    explicit TimeInDaySelector(QWidget *parent = nullptr);

    BorvPairTimeField *GetTimeFromField() const { return m_from; }
    BorvPairTimeField *GetTimeToField() const { return m_to; }
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint pos) const override;

private:
    BorvPairTimeField *m_from = nullptr;
    BorvPairTimeField *m_to = nullptr;
};
