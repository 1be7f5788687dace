/*
 * Shows a group either as editable fields or as read-only labels. FromData makes the choice: it
 * hides every widget, shows those the case needs, takes the loaded values as the unchanged state
 * and has InitFormLayout build rows from whatever is not hidden. Data lays the edits over the
 * stored group, so attributes the form does not show are kept.
 */
#include "apps/user/GroupInfoForm.h"

#include <QFormLayout>
#include <QLabel>

#include "apps/privilege/ProfileData.h"
#include "apps/user/UserController.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

// InitFormLayout indexes this by m_type, so the rows must stay in the order of
// GROUP_INFO_FORM_TYPE.
const GroupInfoForm::Style GroupInfoForm::FORM_STYLE[GROUP_INFO_FORM_TYPE_COUNT] = {
    {775, 180, 338, 32, 5, 4},
    {470, 195, 260, 32, 5, 4},
    {470, 195, 260, 32, 5, 4},
};

GroupInfoForm::GroupInfoForm(UserController *controller, GROUP_INFO_FORM_TYPE type, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_type(type)
{
    InitUi();
}

GroupInfoForm::~GroupInfoForm() = default;

void GroupInfoForm::InitUi()
{
    m_nameLabel = new BorvElideLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("GroupNameLabel"));
    m_descLabel = new BorvElideLabel(this);
    m_descLabel->setObjectName(QStringLiteral("GroupDescLabel"));
    m_nameEdit = new BorvLineEdit(this, VTYPE_NAME, false, kMaxLength);
    m_nameEdit->setObjectName(QStringLiteral("GroupName"));
    m_nameEdit->SetKbdType(KBD_TYPE_NAME);
    m_nameEdit->SetInvalidToolTip(REASON_BLANK, StrTable::LoadStr(StrTable::user_groupform_name_empty));
    m_descEdit = new BorvLineEdit(this, VTYPE_NONE, true, kMaxLength);
    m_descEdit->setObjectName(QStringLiteral("GroupDesc"));
    m_descEdit->SetKbdType(KBD_TYPE_ALL);
    m_profile = new BorvComboBox(this);
    m_profile->setObjectName(QStringLiteral("GroupProfile"));
    ResetMember();
}

// The hidden state set here also steers InitFormLayout, which gives a row only to widgets shown
// again afterwards.
void GroupInfoForm::ResetMember()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_nameEdit, m_nameLabel, m_descEdit, m_descLabel, m_profile}) {
        widget->hide();
    }
}

void GroupInfoForm::FromData(const GroupData &group)
{
    ResetMember();
    m_group = group;
    // Outside the add form, only a group of authType 1 can be edited: an edit form given authType
    // 2 turns into a view. The add form is exempt because an empty group reads as authType 0.
    if (m_type != GROUP_INFO_FORM_ADD && group.AuthType() != 1) {
        m_nameLabel->setText(group.Name());
        m_descLabel->setText(group.Desc());
        m_nameLabel->show();
        m_descLabel->show();
        // Set before the layout is built, which takes its measures from the type; Validate and
        // Data depend on it too.
        m_type = GROUP_INFO_FORM_VIEW;
        ClearRevertable();
        CommitChange();
        InitFormLayout();
        return;
    }
    m_nameEdit->setText(group.Name());
    m_nameEdit->show();
    m_nameEdit->SetUniqueTextList(m_controller->GetExistGroupNames(group.Name()), false);
    m_descEdit->setText(group.Desc());
    m_descEdit->show();
    m_nameEdit->SetStatus(true, QString(), false);
    // A default group keeps its name, while its description and profile stay editable.
    m_nameEdit->setEnabled(!group.IsDefault());
    if (m_type == GROUP_INFO_FORM_EDIT) {
        InitProfileList();
        m_profile->show();
    }
    // Must follow the filling of all fields, so that the loaded values count as the unchanged
    // state and IsDirty reports only later edits.
    SetupRevertableGroup();
    CommitChange();
    InitFormLayout();
}

void GroupInfoForm::InitProfileList()
{
    m_profile->clear();
    int selected = -1;
    for (const ProfileData &profile : m_controller->GetProfileList(true)) {
        const int id = profile.Id();
        // "None" stands alone; other profiles carry their class, as in "Ops (Manager)".
        const QString text = id == -2 ? profile.Name()
                                      : QStringLiteral("%1 (%2)").arg(profile.Name(), profile.PrivilegeClassName());
        m_profile->addItem(text, id);
        if (id == m_group.ProfileId()) {
            // Read from count() right after the item is added, so it does not depend on what the
            // separator does to the numbering.
            selected = m_profile->count() - 1;
        }
        if (id == -2) {
            m_profile->addSeperator();
        }
    }
    // A profile the list does not hold selects nothing: the first item would otherwise be taken,
    // and saving would silently take the group's profile away.
    m_profile->setCurrentIndex(selected);
    m_profile->setEnabled(true);
}

void GroupInfoForm::SetupRevertableGroup()
{
    // Clearing first keeps a repeated FromData from registering the same fields twice.
    ClearRevertable();
    if (m_type == GROUP_INFO_FORM_VIEW) {
        return;
    }
    AddRevertable(m_nameEdit);
    AddRevertable(m_descEdit);
    // The add form has no profile row; the wizard chooses the profile on a page of its own.
    if (m_type == GROUP_INFO_FORM_EDIT) {
        AddRevertable(m_profile);
    }
}

void GroupInfoForm::InitFormLayout()
{
    // A widget can have only one layout, so it is made once and emptied for each rebuild.
    if (!m_layout) {
        m_layout = new QFormLayout(this);
    }
    // removeRow would delete the field widgets, which the members still point to. takeRow hands
    // the items over instead, and they have to be deleted here.
    while (m_layout->rowCount() > 0) {
        // The widgets stay children of the form; only the rows and their labels go.
        QFormLayout::TakeRowResult row = m_layout->takeRow(0);
        if (row.labelItem) {
            // The caption is made anew for each row below, so the old one goes along with its
            // item. Deleting a layout item does not delete its widget, which is why the field
            // survives further down.
            delete row.labelItem->widget();
            delete row.labelItem;
        }
        delete row.fieldItem;
    }
    const Style &style = FORM_STYLE[m_type];
    setFixedWidth(style.formWidth);
    m_layout->setVerticalSpacing(style.vSpacing);
    m_layout->setHorizontalSpacing(style.hSpacing);
    m_layout->setContentsMargins(2, 0, 2, 0);
    const std::pair<QWidget *, StrTable::StringID> rows[] = {
        {m_nameEdit, StrTable::user_tab_group},
        {m_nameLabel, StrTable::user_tab_group},
        {m_descEdit, StrTable::vtry_common_common_description},
        {m_descLabel, StrTable::vtry_common_common_description},
        {m_profile, StrTable::user_group_col_profile},
    };
    for (const auto &row : rows) {
        // isHidden() and not !isVisible(): the form may be filled while it is itself hidden, as in
        // GroupEditor, and isVisible() would then be false for every field.
        if (row.first->isHidden()) {
            continue;
        }
        auto *label = new QLabel(LoadStrColon(row.second), this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFixedSize(style.labelWidth, style.rowHeight);
        row.first->setFixedSize(style.fieldWidth, style.rowHeight);
        // A fixed policy too: a field that claims to grow makes its row take a share of a taller
        // page (a wizard's), and the rows would stand far apart.
        row.first->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_layout->addRow(label, row.first);
    }
}

bool GroupInfoForm::Validate()
{
    if (m_type == GROUP_INFO_FORM_VIEW) {
        return true;
    }
    // Both results are taken before they are combined; a direct && would skip the description's
    // check when the name fails.
    const bool name = m_nameEdit->Validate() == REASON_NONE;
    const bool desc = m_descEdit->Validate() == REASON_NONE;
    return name && desc;
}

GroupData GroupInfoForm::Data() const
{
    // The view changes nothing: its hidden fields would blank the name and the profile.
    if (m_type == GROUP_INFO_FORM_VIEW) {
        return m_group;
    }
    // Starts from the loaded group, so its id, gid and authType go along with the edited values.
    GroupData group = m_group;
    group.SetName(GroupName());
    group.SetDesc(GroupDesc());
    group.SetProfileId(ProfileId());
    return group;
}

QString GroupInfoForm::GroupName() const
{
    return m_nameEdit->text();
}

QString GroupInfoForm::GroupDesc() const
{
    return m_descEdit->text();
}

int GroupInfoForm::ProfileId() const
{
    // No selection reads as 0, the same value GroupData gives for a missing profile id, and stays
    // distinct from the -2 of "None". The add form, whose box is not filled, ends up here.
    return m_profile->currentIndex() < 0 ? 0 : m_profile->currentData().toInt();
}

void GroupInfoForm::Reset()
{
    // An empty group has authType 0, so an add form returns to blank edits, while the other types
    // take the label branch of FromData.
    FromData(GroupData());
}
