#pragma once
// The one-time page of an access rule, in a scroll area: "Addition Schedule" with the rule's
// "incl_sch" and "Subtraction Schedule" with its "excl_sch" (OneTimeScheduleWidget each).
// SetData loads both and commits; DataList gives both objects, the addition first, each with
// the members the page does not know kept. Rows may overlap: nothing here is invalid. GUI
// thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/mixin/BorvValidateLockable.h"
#include "widget/scroll/BorvScrollArea.h"

class BorvFieldSet;
class OneTimeScheduleWidget;

class DoorAccessRuleEditOneTime : public BorvScrollArea,
                                  public BorvRevertableGroup,
                                  public BorvValidateLockable
{
    Q_OBJECT
public:
    explicit DoorAccessRuleEditOneTime(QWidget *parent);

    void SetData(const QMap<int, QVariant> &roleMap);
    QList<QPair<int, QVariant>> DataList() const;
    bool Validate() override { return true; }
    bool IsDefault() override { return true; }

    OneTimeScheduleWidget *GetInclude() const { return m_include; }
    OneTimeScheduleWidget *GetExclude() const { return m_exclude; }

private:
    BorvFieldSet *m_includeSet = nullptr;
    OneTimeScheduleWidget *m_include = nullptr;
    BorvFieldSet *m_excludeSet = nullptr;
    OneTimeScheduleWidget *m_exclude = nullptr;
};
