/*
 * Loads one privilege profile into the description, class and section forms, and reads the edited
 * result back for saving. InitProfile fills the profile box; choosing an entry runs
 * SlotProfileComboBoxChanged, which spreads that profile over the fields. Changes are tracked
 * twice: the window's own group includes the profile box, while m_content holds only what belongs
 * to the profile itself. SlotSave checks the input and may ask first, then the subclass's
 * SlotSubmitChange takes over. DoChangeProfile masks the window and sends the request, and
 * SlotSaveDone lifts the mask and commits on success.
 */
#include "apps/user/PrivilegeProfileSelector.h"

#include <QStackedWidget>
#include <QFormLayout>
#include <QLabel>
#include <QPair>
#include <QVBoxLayout>

#include "apps/privilege/AuthObject.h"
#include "apps/privilege/PrivilegeEditForm.h"
#include "apps/user/UserController.h"
#include "desktop/Privilege.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowDefs.h"

namespace PrivilegeProfileSelectorFile {

constexpr int kFieldWidth = 400;
constexpr int kMinFieldWidth = 200;
constexpr int kLabelWidth = 181;

// Collects (server id, first field) for each server object in the server section and skips objects
// of other types. The result is empty when the profile lists no server.
QList<QPair<int, bool>> ServerAccess(const ProfileData &profile)
{
    QList<QPair<int, bool>> out;
    for (const QVariant &entry : profile.AuthData(Privilege::SECTION_SERVER)) {
        const AuthObject object(entry.toMap());
        if (object.Type() == Privilege::OBJECT_TYPE_SERVER) {
            out.append(qMakePair(object.Id(), object.Field(0)));
        }
    }
    return out;
}

}  // namespace PrivilegeProfileSelectorFile

PrivilegeProfileSelector::PrivilegeProfileSelector(UserController *controller, bool isGroup)
    : m_controller(controller), m_isGroup(isGroup)
{
    setAttribute(Qt::WA_DeleteOnClose);
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE, true);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::PROFILE_WIN_SIZE));
    // Has to come before the connections: it creates m_tabs with the bottom bar, m_profile and
    // m_type, which are used below.
    InitTabs();
    GetContentLayout()->setContentsMargins(0, 0, 18, 0);
    BorvBottomBar *bar = m_tabs->GetBottomBar();
    bar->AddRight(BOTTOM_BTN_CLOSE);
    bar->AddRight(BOTTOM_BTN_SAVE);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &PrivilegeProfileSelector::SlotClose);
    connect(bar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &PrivilegeProfileSelector::SlotClose);
    connect(bar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &PrivilegeProfileSelector::SlotSave);
    connect(m_profile, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PrivilegeProfileSelector::SlotProfileComboBoxChanged);
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PrivilegeProfileSelector::SlotTypeComboBoxChanged);
    // The controller's signal is not tied to one window; SlotSaveDone drops the replies this
    // window did not wait for.
    connect(controller, &UserController::SigChangeUserProfileDone, this,
            [this](bool success, const Json::Value &) { SlotSaveDone(success); });
}

void PrivilegeProfileSelector::InitTabs()
{
    using namespace PrivilegeProfileSelectorFile;
    m_tabs = new BorvLeftTabWidget(GetContent());
    AddContent(m_tabs);
    m_page = new QWidget(m_tabs->GetTabWidgetContent());
    // The rows keep their heights at the top of the page.
    auto *column = new QVBoxLayout(m_page);
    column->setContentsMargins(8, 3, 0, 0);
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    form->setSpacing(4);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_profile = new BorvComboBox(m_page);
    m_profile->setObjectName(QStringLiteral("ProfileBox"));
    m_desc = new BorvLineEdit(m_page, VTYPE_NONE, true, kDescMaxLength);
    m_desc->setObjectName(QStringLiteral("ProfileDesc"));
    m_type = new BorvComboBox(m_page);
    m_type->setObjectName(QStringLiteral("ProfileType"));
    for (QWidget *field : {static_cast<QWidget *>(m_profile), static_cast<QWidget *>(m_desc),
                           static_cast<QWidget *>(m_type)}) {
        // At most the field width; a narrower window narrows the fields rather than covering the labels.
        field->setMinimumWidth(kMinFieldWidth);
        field->setMaximumWidth(kFieldWidth);
    }
    m_type->addItem(StrTable::LoadStr(StrTable::user_privilege_manager), Privilege::PRIVILEGE_CLASS_MANAGER);
    m_type->addItem(StrTable::LoadStr(StrTable::user_privilege_spectator), Privilege::PRIVILEGE_CLASS_SPECTATOR);
    AddRevertable(m_profile);
    AddRevertable(m_desc);
    AddRevertable(m_type);
    // The profile box is left out here on purpose: choosing another profile makes the window dirty
    // but not m_content, so the save assigns the profile without rewriting it.
    m_content.AddRevertable(m_desc);
    m_content.AddRevertable(m_type);
    auto *profileLabel = new QLabel(LoadStrColon(StrTable::user_group_col_profile), m_page);
    profileLabel->setFixedWidth(kLabelWidth);
    form->addRow(profileLabel, m_profile);
    form->addRow(LoadStrColon(StrTable::vtry_common_common_description), m_desc);
    form->addRow(LoadStrColon(StrTable::vtry_common_common_type), m_type);
    m_tabs->AddTab(GetSkinInstance()->GetPath(SKIN_MODULE::USER, SKIN_USER::TAB_ICON_INFO),
                   StrTable::vtry_common_device_info, m_page);

    for (Privilege::SECTION section : Privilege::GetSectionList()) {
        auto *sectionForm =
            new PrivilegeEditForm(FORM_MODE_EDIT, m_tabs->GetTabWidgetContent(), m_controller->GetCrvId());
        // The position in m_forms is the link to the section: loading and GetProfile pair
        // m_forms[i] with GetSectionList()[i], so both must keep the same order.
        m_forms.append(sectionForm);
        m_tabs->AddTab(Privilege::GetTabIconPath(section),
                       StrTable::StringID(Privilege::SectionTabNameIds.value(section, 0)), sectionForm);
        AddRevertable(sectionForm);
        m_content.AddRevertable(sectionForm);
        connect(sectionForm, &PrivilegeEditForm::SigToggleEdit, this, &PrivilegeProfileSelector::SlotSyncEditMode);
        connect(this, &PrivilegeProfileSelector::SigUpdateEditMode, sectionForm, &PrivilegeEditForm::SlotFormMode);
    }
    // Runs after all forms exist. Each form is connected to every other but not to itself, so a
    // server toggled in one reaches the rest; three forms would give six connections.
    for (PrivilegeEditForm *from : m_forms) {
        for (PrivilegeEditForm *to : m_forms) {
            if (from != to) {
                connect(from, &PrivilegeEditForm::SigServerToggled, to, &PrivilegeEditForm::SlotSetServerVisible);
            }
        }
    }
}

void PrivilegeProfileSelector::Fill(const QList<int> &ids, const QStringList &names, const QList<int> &profileIds)
{
    if (ids.isEmpty()) {
        close();
    }
    m_tabs->SwitchTab(m_page);
    m_ids = ids;
    SetTitle(StrTable::LoadStr(StrTable::user_edit_privilege) + QStringLiteral(" - ") +
             names.join(QStringLiteral(", ")));
    // Records without a profile (id 0) take part in no comparison.
    m_profilesDiffer = false;
    // Finds the one profile the records share. Ids 0, 5, 5 give 5; ids 5, 7 differ and open with
    // nothing selected; ids 0, 0 leave 0, for which InitProfile falls back to the first entry
    // unless a listed profile has that id.
    int shared = 0;
    for (int id : profileIds) {
        if (id == 0) {
            continue;
        }
        if (shared == 0) {
            shared = id;
        } else if (id != shared) {
            m_profilesDiffer = true;
            break;
        }
    }
    InitProfile(m_profilesDiffer ? kSelectNone : shared);
}

void PrivilegeProfileSelector::InitProfile(int profileId)
{
    // Clearing and filling the box would otherwise fire currentIndexChanged for half-built
    // contents. The slot is called once by hand below instead, which also covers an index that did
    // not change.
    const QSignalBlocker blocker(m_profile);
    m_profile->clear();
    // An id that is not in the list selects the first entry; only kSelectNone leaves the box
    // without a selection.
    int select = profileId == kSelectNone ? -1 : 0;
    for (const ProfileData &profile : m_controller->GetProfileList(m_isGroup)) {
        const QString text = profile.Id() == -2 ? profile.Name()
                                                : QStringLiteral("%1 (%2)").arg(profile.Name(),
                                                                                profile.PrivilegeClassName());
        // The entry carries the whole profile data, from which SlotProfileComboBoxChanged,
        // SlotSave and GetProfile rebuild the profile.
        m_profile->addItem(text, profile.Data());
        if (profile.Id() == profileId) {
            // Taken before a separator is added after the entry, so the index points at the
            // profile and not at the separator.
            select = m_profile->count() - 1;
        }
        if (profile.Id() == -2) {
            m_profile->addSeperator();
        }
    }
    m_profile->setCurrentIndex(select);
    SlotProfileComboBoxChanged(m_profile->currentIndex());
    if (select < 0) {
        // Nothing chosen yet: nothing to edit until a profile is.
        m_desc->clear();
        m_desc->setEnabled(false);
        m_type->setEnabled(false);
        for (PrivilegeEditForm *form : m_forms) {
            form->SetDisabledMode(true);
        }
        // Commits the whole window, profile box included, so that closing it untouched asks
        // nothing.
        CommitChange();
        return;
    }
    // The profile's load committed the content (description, class, forms) already: a second
    // pass over every form's rows would find nothing to commit.
    m_profile->CommitChange();
}

void PrivilegeProfileSelector::SlotProfileComboBoxChanged(int Index)
{
    if (Index < 0) {
        return;
    }
    const ProfileData profile(m_profile->GetCurrentData(QVariant()));
    m_desc->setText(profile.Desc());
    {
        // Without the blocker SlotTypeComboBoxChanged would apply the new class to forms that
        // still hold the previous profile's privileges. FromData hands them the class together
        // with their data.
        const QSignalBlocker blocker(m_type);
        m_type->SelectByData(profile.PrivilegeClass(), -1);
    }
    const int id = profile.Id();
    const bool none = id == -2;
    const bool builtIn = id == 1 || id == 2;
    const bool readOnly = none || builtIn;
    // The description stays editable for the built-in profiles and is locked only for None; class
    // and privileges are locked for both.
    m_desc->setEnabled(!none);
    m_type->setEnabled(!readOnly);
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    const auto cls = Privilege::PRIVILEGE_CLASS(profile.PrivilegeClass());
    for (int i = 0; i < m_forms.size() && i < sections.size(); ++i) {
        m_forms[i]->FromData(profile.AuthData(sections[i]), sections[i], cls);
        m_forms[i]->SetDisabledMode(readOnly);
    }
    const QList<QPair<int, bool>> servers = PrivilegeProfileSelectorFile::ServerAccess(profile);
    // Done after every form has its data, and in every form, since the server section decides
    // which servers the others show. A profile without server entries leaves the visibility as
    // FromData set it.
    if (!servers.isEmpty()) {
        for (PrivilegeEditForm *form : m_forms) {
            form->SetServersVisible(servers);
        }
    }
    // Makes the loaded values the baseline for later edits. The profile box is not committed here,
    // so a newly chosen profile still counts as a change to save.
    m_content.CommitChange();
}

// Runs when the user picks another class; loading a profile blocks this signal.
void PrivilegeProfileSelector::SlotTypeComboBoxChanged(int Index)
{
    if (Index < 0) {
        return;
    }
    const auto cls = Privilege::PRIVILEGE_CLASS(m_type->currentData(Qt::UserRole).toInt());
    for (PrivilegeEditForm *form : m_forms) {
        form->SetPrivilegeClass(cls);
    }
}

void PrivilegeProfileSelector::SlotSyncEditMode(bool blEditMode)
{
    const int mode = blEditMode ? FORM_MODE_EDIT : FORM_MODE_PREVIEW;
    // Stops a mode that is already set, so a form answering the broadcast with the same mode
    // cannot start another round.
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    emit SigUpdateEditMode(mode);
}

ProfileData PrivilegeProfileSelector::GetProfile() const
{
    // Starts from the stored data of the chosen entry, so whatever the window does not edit, such
    // as the id and name, is carried along unchanged.
    ProfileData profile(m_profile->GetCurrentData(QVariant()));
    profile.SetDesc(m_desc->text());
    profile.SetPrivilegeClass(m_type->currentData(Qt::UserRole).toInt());
    const QList<Privilege::SECTION> sections = Privilege::GetSectionList();
    for (int i = 0; i < m_forms.size() && i < sections.size(); ++i) {
        profile.SetAuthData(sections[i], m_forms[i]->Data());
    }
    return profile;
}

void PrivilegeProfileSelector::SlotSave()
{
    BorvBottomBar *bar = m_tabs->GetBottomBar();
    // A description typed since the profile was chosen is checked as it stands (the Save button
    // takes no focus from it; the stored one is the server's), and a window of accounts with
    // different profiles is refused until one is chosen: at the first refused field, with its
    // reason beside it.
    if (m_desc->IsDirty()) {
        m_desc->Validate();
    }
    // Marks the profile box as refused while nothing is selected. It is checked before the
    // description below, so when both are refused the profile box is the one revealed.
    m_profile->SetStatus(m_profile->currentIndex() >= 0);
    if (!m_profile->IsLegal() || !m_desc->IsLegal()) {
        QWidget *field = m_profile->IsLegal() ? static_cast<QWidget *>(m_desc) : m_profile;
        BorvInvalidField::Reveal(field);
        bar->SlotShowWarning(BorvInvalidField::Message(field), kStatusMs);
        return;
    }
    if (!IsDirty()) {
        bar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        return;
    }
    const ProfileData chosen(m_profile->GetCurrentData(QVariant()));
    // Example: with 3 users on the profile an edited description asks first, but merely choosing
    // that profile does not; with 1 user nothing is asked.
    if (chosen.NumberOfUser() > 1 && m_content.IsDirty()) {
        BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::user_profile_affects_others),
                                                       ICON_TYPE_EXCLAMATION, MSG_BTNS_YES_NO);
        if (box) {
            // The save goes on only from the Yes signal; any other answer leaves the edits as they
            // are, still unsaved.
            connect(box, &BorvMsgWidget::SigYesClicked, this, &PrivilegeProfileSelector::SlotSubmitChange);
        }
        return;
    }
    SlotSubmitChange();
}

void PrivilegeProfileSelector::DoChangeProfile()
{
    MaskWithStatus(STATUS_SAVING);
    // Set before the request goes out, so that the reply finds it however soon it arrives.
    m_saving = true;
    m_controller->ChangeUserProfile(m_ids, GetProfile(), m_content.IsDirty(), m_isGroup);
}

void PrivilegeProfileSelector::SlotSaveDone(bool blSuccess)
{
    if (!m_saving) {
        return;
    }
    m_saving = false;
    // The bar is cleared first, since clearing it later would remove the success message shown
    // next.
    UnmaskWithClear();
    if (blSuccess) {
        m_tabs->GetBottomBar()->SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), kStatusMs);
        // What was sent becomes the new baseline, so Close no longer asks. After a failure nothing
        // is committed: the edits stay dirty and Save can be tried again.
        CommitChange();
        m_profilesDiffer = false;
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void PrivilegeProfileSelector::MaskWithStatus(WIDGET_STATUS_ID status)
{
    m_tabs->GetBottomBar()->SlotShowStatus(status);
    SlotMask(false);
}

void PrivilegeProfileSelector::UnmaskWithClear()
{
    m_tabs->GetBottomBar()->SlotClearStatus();
    SlotUnmask();
}

void PrivilegeProfileSelector::SlotClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        // Yes closes the window directly rather than through SlotClose, which would find it still
        // dirty and ask again.
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
