#pragma once
// The information page of the rule editor and the first page of the add-rule wizard: the rule's
// name (unique among the rules of the list, compared case-sensitively, at most 64 characters),
// its rule type (Triggered 0, Scheduled 1) and its action type (Interruptible 0, Uninterruptible
// 1). A scheduled rule is always interruptible. Every rule type change reaches the page manager's
// SigRuleTypeChanged. GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ActRulePageMgr;
class BorvComboBox;
class BorvElideLabel;
class BorvInfoIcon;
class BorvLineEdit;

class InfoPage : public QWidget, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    InfoPage(QWidget *parent, ActRulePageMgr *mgr);

    int GetRuleType() const;
    Json::Value Export() const;
    void Import(const Json::Value &rule);
    void ResetContent();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvComboBox *GetRuleTypeCombo() const { return m_ruleTypeCombo; }
    BorvComboBox *GetActTypeCombo() const { return m_actTypeCombo; }
    BorvInfoIcon *GetRuleTypeInfo() const { return m_ruleTypeInfo; }
    BorvInfoIcon *GetActTypeInfo() const { return m_actTypeInfo; }

public slots:
    void SlotRuleTypeChanged();

private:
    void InitUi();
    void InitSignal();

    ActRulePageMgr *m_mgr = nullptr;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvElideLabel *m_ruleTypeLabel = nullptr;
    BorvElideLabel *m_actTypeLabel = nullptr;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvComboBox *m_ruleTypeCombo = nullptr;
    BorvComboBox *m_actTypeCombo = nullptr;
    BorvInfoIcon *m_ruleTypeInfo = nullptr;
    BorvInfoIcon *m_actTypeInfo = nullptr;
};
