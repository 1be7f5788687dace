#pragma once
// The "Recurrence" page of an access rule: "Valid from:" and "Valid until:", each a box and a
// date (kept in order, a day apart at least, by a date restriction), the legend of the two slot
// types ("Active", "Delete") and the week grid. SetData reads the role "recurr_sch" as
// DoorAccessRuleEditRules reads it and commits; DataList gives its ten members. A date moved
// under an unticked box is no change. Nothing on the page can be invalid. GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>
#include <QWidget>

#include "apps/door/AccessRuleTab/DoorAccessRuleEditRules.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/mixin/BorvValidateLockable.h"

class BorvCheckBox;
class BorvDateField;
class BorvScheduleLegend;
class BorvSchedulePicker;

class DoorAccessRuleEditRecurrence : public QWidget, public BorvRevertableGroup, public BorvValidateLockable
{
    Q_OBJECT
public:
    explicit DoorAccessRuleEditRecurrence(QWidget *parent);

    void SetData(const QMap<int, QVariant> &roleMap);
    QList<QPair<int, QVariant>> DataList() const;
    bool Validate() override { return true; }
    bool IsDirty() override;
    void CommitChange() override;

    BorvCheckBox *GetFromBox() const { return m_fromBox; }
    BorvDateField *GetFromDate() const { return m_fromDate; }
    BorvCheckBox *GetUntilBox() const { return m_untilBox; }
    BorvDateField *GetUntilDate() const { return m_untilDate; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }

private:
    void InitUi();
    DoorAccessRuleEditRules::Recurrence Current() const;

    QVariantMap m_loaded;
    DoorAccessRuleEditRules::Recurrence m_committed;
    BorvCheckBox *m_fromBox = nullptr;
    BorvDateField *m_fromDate = nullptr;
    BorvCheckBox *m_untilBox = nullptr;
    BorvDateField *m_untilDate = nullptr;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
