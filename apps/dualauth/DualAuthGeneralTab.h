#pragma once
// The general part of a rule: its account, its dual-authorisation profile (never the account's
// own profile) and its weekly schedule. In the editor the account is fixed (one item, field
// disabled); in the add wizard it is chosen among the accounts that are no administrators and
// have no rule yet. Every change of the account or profile is announced as SigSettingChanged
// with the tab's part of a rule, so the supervisor tab can follow. Locked while either field has
// no selection. GUI thread only.

#include <QWidget>

#include "apps/dualauth/DualAuthRules.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvComboBox;
class BorvElideLabel;
class BorvScheduleLegend;
class BorvSchedulePicker;
class DualAuthStore;

class DualAuthGeneralTab : public QWidget, public BorvRevertableGroup, public BorvLockable
{
    Q_OBJECT
public:
    DualAuthGeneralTab(QWidget *parent, DualAuthStore *store, bool fixedAccount);

    void FromData(const DualAuth::RuleInfo &rule);
    void FillData(DualAuth::RuleInfo &rule);
    bool IsLocked() override;

    BorvComboBox *GetAccountField() const { return m_account; }
    BorvComboBox *GetProfileField() const { return m_profile; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    BorvScheduleLegend *GetLegend() const { return m_legend; }

signals:
    void SigSettingChanged(DualAuth::RuleInfo Info);

public slots:
    void SlotAccountSelected();
    void SlotNotifySettingUpdate();

private:
    void InitUi();
    void InitSignal();
    void SetupRevertableGroup();
    void SetupAccountCmb();

    DualAuthStore *m_store;
    bool m_fixedAccount;
    BorvElideLabel *m_accountLabel = nullptr;
    BorvElideLabel *m_profileLabel = nullptr;
    BorvComboBox *m_account = nullptr;
    BorvComboBox *m_profile = nullptr;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
};
