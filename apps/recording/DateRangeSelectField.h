#pragma once
// The date-range condition of the recording filter: a from-date and a to-date field kept in order
// (moving one past the other moves the other to the same day). A reset gives today and tomorrow
// on the server's clock. Reset, revert, dirty, default and commit apply to both fields; the chip
// reads "from-to", each date in the server's date format. GUI thread only.

#include <QWidget>

#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvDateField;
class BorvDateRestrict;

class DateRangeSelectField : public QWidget,
                             public BorvRevertableGroup,
                             public BorvVarNameConditionData,
                             public BorvUnderMouse
{
    Q_OBJECT
public:
    explicit DateRangeSelectField(QWidget *parent = nullptr);

    BorvDateField *GetDateFromField() const { return m_from; }
    BorvDateField *GetDateToField() const { return m_to; }
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint pos) const override;

private:
    BorvDateField *m_from = nullptr;
    BorvDateField *m_to = nullptr;
    BorvDateRestrict *m_restrict = nullptr;
};
