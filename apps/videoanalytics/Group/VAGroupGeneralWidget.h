#pragma once
// The settings of one merge-counting group (a task group record of "BORV.Vantory.IVA.TaskGroup"):
// name, member tasks (the server's people-counting tasks), what the merged count displays, when
// its counter resets and crowd detection with its staying limit. UpdateOption rebuilds the
// choices from the app window's task and group caches; Import reads a record into the controls
// (not committing: the caller marks the loaded values as saved) and Export writes every member of
// the record from them. Validate runs the member check (at least two tasks, none in a group with
// another id; the field's reason names the taken ones), the name (not blank, name characters, at most
// 32, unique among the other groups with case) and, while crowd detection is on, the limit
// (1..1000000). VAGroupGeneralWizardPage wraps the form as the "Settings" page of the group wizard
// and the whole content of the group editor. GUI thread only.

#include <QHash>
#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvWizardPage.h"

class BorvComboBox;
class BorvInfoIcon;
class BorvLineEdit;
class BorvMultiSelectField;
class VAGroupTaskField;

class VAGroupGeneralWidget : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kStayMaxLimit = 1000000;
    static constexpr int kMinMembers = 2;

    explicit VAGroupGeneralWidget(QWidget *parent);

    void UpdateOption(int groupId);
    void Import(int groupId, const Json::Value &group);
    Json::Value Export() const;
    bool Validate();
    void CheckTaskValid();
    void SelectDefTask();
    bool IsEnableCrowdDet() const;

    // "task_ids" as member ids: split at ",", empty or non-numeric parts dropped.
    static QList<int> ParseTaskIds(const Json::Value &group);

    int GetGroupId() const { return m_groupId; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    VAGroupTaskField *GetTaskField() const { return m_taskField; }
    BorvMultiSelectField *GetDisplayField() const { return m_displayField; }
    BorvComboBox *GetPeriodCmb() const { return m_periodCmb; }
    BorvComboBox *GetDayPlaceholder() const { return m_dayPlaceholder; }
    BorvComboBox *GetMonthDayCmb() const { return m_monthDayCmb; }
    BorvComboBox *GetWeekDayCmb() const { return m_weekDayCmb; }
    BorvComboBox *GetHourCmb() const { return m_hourCmb; }
    BorvComboBox *GetMinuteCmb() const { return m_minuteCmb; }
    BorvComboBox *GetCrowdCmb() const { return m_crowdCmb; }
    BorvLineEdit *GetLimitEdit() const { return m_limitEdit; }
    BorvInfoIcon *GetCrowdInfo() const { return m_crowdInfo; }

private:
    void InitUi();
    void InitContent();
    void InitSignal();
    void SlotPeriodChanged();
    void SlotCrowdChanged();

    int m_groupId = 0;
    // The offered tasks' names by id, for the member check's message.
    QHash<int, QString> m_taskNames;
    BorvLineEdit *m_nameEdit = nullptr;
    VAGroupTaskField *m_taskField = nullptr;
    BorvMultiSelectField *m_displayField = nullptr;
    BorvComboBox *m_periodCmb = nullptr;
    BorvComboBox *m_dayPlaceholder = nullptr;
    BorvComboBox *m_monthDayCmb = nullptr;
    BorvComboBox *m_weekDayCmb = nullptr;
    BorvComboBox *m_hourCmb = nullptr;
    BorvComboBox *m_minuteCmb = nullptr;
    BorvComboBox *m_crowdCmb = nullptr;
    BorvLineEdit *m_limitEdit = nullptr;
    BorvInfoIcon *m_crowdInfo = nullptr;
};

class VAGroupGeneralWizardPage : public BorvWizardPage, public BorvRevertableGroup
{
    Q_OBJECT
public:
    explicit VAGroupGeneralWizardPage(QWidget *parent);

    int NextId() override { return -1; }
    void InitializePage() override;
    WIZARD_VALIDATE_RESULT ValidatePage() override;
    bool HoldsChange() override;

    bool Validate() { return m_form->Validate(); }
    Json::Value Export() const { return m_form->Export(); }
    void Import(int groupId, const Json::Value &group) { m_form->Import(groupId, group); }
    void UpdateOption(int groupId) { m_form->UpdateOption(groupId); }
    bool IsEnableCrowdDet() const { return m_form->IsEnableCrowdDet(); }
    VAGroupGeneralWidget *GetContentPage() const { return m_form; }

private:
    VAGroupGeneralWidget *m_form = nullptr;
};
