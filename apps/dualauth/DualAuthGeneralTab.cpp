/*
 * Turns a rule into two combo boxes and a schedule picker, and back. The account drives the
 * profile: selecting one refills the profile list from the store, drops the profile selection and
 * announces the result. FromData uses the same path, setting the account silently, running the
 * account slot by hand and then selecting the rule's profile. FillData reads the widgets for
 * saving and for each announcement, with 0 and empty text for a field without a selection. The
 * store may be null; nothing is then listed from it.
 */
#include "apps/dualauth/DualAuthGeneralTab.h"

#include <QGridLayout>

#include "apps/dualauth/DualAuthStore.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace DualAuthGeneralTabFile {

constexpr int kSpacing = 4;

// "Enable" (1) and "Disable" (0), shared by every general tab.
const QList<ScheduleInfo> &ScheduleTypes()
{
    // Built at the first call and kept from then on, so the texts stay those loaded at that
    // moment.
    static const QList<ScheduleInfo> types = [] {
        ScheduleInfo on;
        on.value = 1;
        on.color = SCHEDULE_COLOR_BLUE;
        on.text = StrTable::LoadStr(StrTable::vtry_common_common_enable);
        ScheduleInfo off;
        off.value = 0;
        off.color = SCHEDULE_COLOR_NONE;
        off.text = StrTable::LoadStr(StrTable::vtry_common_common_disable);
        return QList<ScheduleInfo>{on, off};
    }();
    return types;
}

int DualAuthInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DUAL_AUTH, key);
}

}  // namespace DualAuthGeneralTabFile

DualAuthGeneralTab::DualAuthGeneralTab(QWidget *parent, DualAuthStore *store, bool fixedAccount)
    : QWidget(parent), m_store(store), m_fixedAccount(fixedAccount)
{
    InitUi();
    InitSignal();
    SetupRevertableGroup();
    SetupAccountCmb();
}

void DualAuthGeneralTab::InitUi()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(DualAuthGeneralTabFile::kSpacing);
    // Columns 2 and 3 and row 4 hold no field and take the spare space, which keeps the fields
    // packed at the top left.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    m_accountLabel = new BorvElideLabel(StrTable::LoadStr(StrTable::options_account), this);
    m_profileLabel = new BorvElideLabel(StrTable::LoadStr(StrTable::user_group_col_profile), this);
    m_account = new BorvComboBox(this);
    m_account->setObjectName(QStringLiteral("DualAuthAccount"));
    m_profile = new BorvComboBox(this);
    m_profile->setObjectName(QStringLiteral("DualAuthProfile"));
    for (BorvElideLabel *label : {m_accountLabel, m_profileLabel}) {
        label->setFixedWidth(DualAuthGeneralTabFile::DualAuthInt(SKIN_DUAL_AUTH::GENERAL_TAB_LABEL_WIDTH));
    }
    for (BorvComboBox *field : {m_account, m_profile}) {
        field->setFixedWidth(DualAuthGeneralTabFile::DualAuthInt(SKIN_DUAL_AUTH::GENERAL_TAB_FIELD_WIDTH));
        // Index -1, no selection, is the invalid value; the IsLegal tests in IsLocked rest on
        // this.
        field->SetInvalidIndex(-1, false);
    }
    m_account->SetEmptyText(StrTable::LoadStr(StrTable::dual_auth_no_users_available));
    m_legend = new BorvScheduleLegend(this, DualAuthGeneralTabFile::ScheduleTypes(), 3, true, -1, -1);
    m_picker = new BorvSchedulePicker(this, DualAuthGeneralTabFile::ScheduleTypes());
    // One character for each slot, using the values of ScheduleTypes, so a string of '1' is
    // enabled throughout. It is committed at once so that this default does not count as a change.
    m_picker->ImportSchedule(QString(DualAuth::kScheduleLength, QLatin1Char('1')));
    m_picker->CommitChange();
    grid->addWidget(m_accountLabel, 0, 0);
    grid->addWidget(m_account, 0, 1);
    grid->addWidget(m_profileLabel, 1, 0);
    grid->addWidget(m_profile, 1, 1);
    grid->addWidget(m_legend, 2, 0, 1, 3);
    grid->addWidget(m_picker, 3, 0, 1, 3);
}

void DualAuthGeneralTab::InitSignal()
{
    connect(m_account, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DualAuthGeneralTab::SlotAccountSelected);
    // The picker has no such connection: a change of the schedule alone is not announced.
    connect(m_profile, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DualAuthGeneralTab::SlotNotifySettingUpdate);
    connect(m_legend, &BorvScheduleLegend::SigScheduleTypeChanged, m_picker, &BorvSchedulePicker::SlotSelectorChange);
    // The legend had its type before the connection was made, so the picker is told the current
    // one by hand.
    m_picker->SlotSelectorChange(m_legend->GetCurrentType());
}

void DualAuthGeneralTab::SetupRevertableGroup()
{
    AddRevertable(m_account);
    AddRevertable(m_profile);
    AddRevertable(m_picker);
}

void DualAuthGeneralTab::SetupAccountCmb()
{
    // The signals are connected by now. Without the blocker, the first item added to the empty box
    // would become current and run SlotAccountSelected.
    BorvSignalBlocker blocker(m_account);
    m_account->setEnabled(!m_fixedAccount);
    if (m_fixedAccount) {
        return;
    }
    m_account->clear();
    if (!m_store) {
        return;
    }
    for (auto it = m_store->users.cbegin(); it != m_store->users.cend(); ++it) {
        const Json::Value &user = it.value();
        // The defaults decide about incomplete records: without "isAdmin" an account counts as an
        // administrator and is left out, while without "dualAuthPrivProfileId" it counts as having
        // no rule.
        if (!JsonIn(user, "isAdmin", true) && JsonIn(user, "dualAuthPrivProfileId", 0) == 0) {
            m_account->addItem(QString::fromStdString(JsonIn(user, "name", "")), it.key());
        }
    }
    // Undoes the automatic selection of the first item, so that an account has to be chosen.
    m_account->setCurrentIndex(-1);
}

void DualAuthGeneralTab::SlotAccountSelected()
{
    const uint uid = m_account->GetCurrentData(0u).toUInt();
    // Stays 0 when no account is selected or the store does not know it. Example: with profiles 1,
    // 2 and 5 and an account whose own profile is 2, the list offers 1 and 5.
    uint own = 0;
    if (m_store) {
        const auto found = m_store->users.constFind(uid);
        if (found != m_store->users.cend()) {
            own = JsonIn(found.value(), "privProfileId", 0u);
        }
    }
    {
        // Clearing, adding and resetting would each emit; blocked, they lead to the one
        // announcement after this scope, made when the list is complete.
        BorvSignalBlocker blocker(m_profile);
        m_profile->clear();
        if (m_store) {
            for (auto it = m_store->profiles.cbegin(); it != m_store->profiles.cend(); ++it) {
                if (it.key() != own) {
                    m_profile->addItem(QString::fromStdString(JsonIn(it.value(), "name", "")), it.key());
                }
            }
        }
        m_profile->setCurrentIndex(-1);
    }
    SlotNotifySettingUpdate();
}

void DualAuthGeneralTab::SlotNotifySettingUpdate()
{
    // Starts from a fresh RuleInfo, so listeners get defaults in the members that FillData does
    // not set.
    DualAuth::RuleInfo rule;
    FillData(rule);
    emit SigSettingChanged(rule);
}

void DualAuthGeneralTab::FromData(const DualAuth::RuleInfo &rule)
{
    {
        BorvSignalBlocker blocker(m_account);
        BorvSignalBlocker profileBlocker(m_profile);
        if (m_fixedAccount) {
            m_account->clear();
            m_account->addItem(rule.user, rule.uid);
        }
        m_account->setCurrentIndex(m_account->findData(rule.uid));
        m_account->ValidateValue();
    }
    // Run by hand because the signals were blocked above. It also fills the profile list, without
    // which the findData below would find nothing.
    SlotAccountSelected();
    {
        BorvSignalBlocker blocker(m_profile);
        // Gives -1 when the rule's profile is no longer in the store or is the account's own; the
        // tab is then locked until another is chosen.
        m_profile->setCurrentIndex(m_profile->findData(rule.dualAuthPrivProfileId));
        m_profile->ValidateValue();
    }
    m_picker->ImportSchedule(rule.dualAuthSched);
    // The loaded values become the baseline for later dirty checks.
    CommitChange();
}

void DualAuthGeneralTab::FillData(DualAuth::RuleInfo &rule)
{
    rule.uid = m_account->currentIndex() >= 0 ? m_account->currentData().toUInt() : 0;
    rule.user = m_account->currentIndex() >= 0 ? m_account->currentText() : QString();
    rule.dualAuthPrivProfileId = m_profile->currentIndex() >= 0 ? m_profile->currentData().toUInt() : 0;
    rule.dualAuthPrivProfileName = m_profile->currentIndex() >= 0 ? m_profile->currentText() : QString();
    rule.dualAuthSched = m_picker->ExportSchedule();
}

bool DualAuthGeneralTab::IsLocked()
{
    // Both fields are validated before either is tested; within the || below, an illegal account
    // would leave the profile unchecked. The schedule takes no part.
    m_account->ValidateValue();
    m_profile->ValidateValue();
    return !m_account->IsLegal() || !m_profile->IsLegal();
}
