/*
 * Loads one stored profile into the general tab and the section forms, tracks changes through the
 * revertable group and sends the merged record back. SetProfile keeps what it loaded, so that
 * EnsureForm can bring a form made later to the same state as one made before. Mode switches and
 * server toggles pass from one form through the editor to the others. A save runs from SlotSave
 * through SubmitChange to SlotSubmitChangeDone, with m_saving marking the reply as this window's
 * own.
 */
#include "apps/user/ProfileEditor.h"

#include <QFormLayout>
#include <QLabel>
#include <QPair>
#include <QStackedWidget>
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

namespace ProfileEditorFile {

constexpr int kLabelWidth = 180;
constexpr int kFieldWidth = 400;
constexpr int kDescMaxLength = 32;

// (server id, granted) of every recording server of the record's server section, in order.
QList<QPair<int, bool>> ServerAccess(const ProfileData &profile)
{
    QList<QPair<int, bool>> out;
    // Objects of another type in the section are skipped, so a record without server objects gives
    // an empty list.
    for (const QVariant &entry : profile.AuthData(Privilege::SECTION_SERVER)) {
        const AuthObject object(entry.toMap());
        if (object.Type() == Privilege::OBJECT_TYPE_SERVER) {
            out.append(qMakePair(object.Id(), object.Field(0)));
        }
    }
    return out;
}

}  // namespace ProfileEditorFile

ProfileEditor::ProfileEditor(UserController *controller) : m_controller(controller)
{
    SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE, true);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::USER, SKIN_USER::PROFILE_WIN_SIZE));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    // Comes before everything below that uses m_tabs or m_type, since both are made in there.
    InitTabs();
    if (QLayout *body = GetBody()->layout()) {
        body->setContentsMargins(0, 0, 20, 0);
    }
    GetContentLayout()->setContentsMargins(0, 0, 0, 0);
    BorvBottomBar *bar = m_tabs->GetBottomBar();
    bar->AddRight(BOTTOM_BTN_CLOSE);
    bar->AddRight(BOTTOM_BTN_SAVE);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &ProfileEditor::SlotClose);
    connect(bar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &ProfileEditor::SlotClose);
    connect(bar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &ProfileEditor::SlotSave);
    // Connected only after InitTabs has filled the box: the first item added to an empty combo box
    // changes its current index, which would run SlotTypeComboBoxChanged and make every form at
    // once.
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ProfileEditor::SlotTypeComboBoxChanged);
    connect(controller, &UserController::SigEditProfileDone, this,
            [this](bool success, const Json::Value &) { SlotSubmitChangeDone(success); });
}

void ProfileEditor::InitTabs()
{
    using namespace ProfileEditorFile;
    m_tabs = new BorvLeftTabWidget(GetContent());
    AddContent(m_tabs);

    m_general = new QWidget(m_tabs->GetTabWidgetContent());
    // The rows keep their heights at the top of the page.
    auto *column = new QVBoxLayout(m_general);
    column->setContentsMargins(8, 3, 0, 0);
    auto *form = new QFormLayout;
    column->addLayout(form);
    column->addStretch(1);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->setHorizontalSpacing(5);
    form->setVerticalSpacing(4);
    m_name = new BorvLineEdit(m_general, VTYPE_NAME, false, -1);
    m_name->setObjectName(QStringLiteral("ProfileName"));
    m_desc = new BorvLineEdit(m_general, VTYPE_NONE, true, kDescMaxLength);
    m_desc->setObjectName(QStringLiteral("ProfileDesc"));
    m_type = new BorvComboBox(m_general);
    m_type->setObjectName(QStringLiteral("ProfileType"));
    m_type->addItem(StrTable::LoadStr(StrTable::user_privilege_manager), Privilege::PRIVILEGE_CLASS_MANAGER);
    m_type->addItem(StrTable::LoadStr(StrTable::user_privilege_spectator), Privilege::PRIVILEGE_CLASS_SPECTATOR);
    auto *nameLabel = new QLabel(LoadStrColon(StrTable::vtry_common_common_name), m_general);
    nameLabel->setFixedWidth(kLabelWidth);
    form->addRow(nameLabel, m_name);
    form->addRow(LoadStrColon(StrTable::vtry_common_common_description), m_desc);
    form->addRow(LoadStrColon(StrTable::vtry_common_common_type), m_type);
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_desc),
                           static_cast<QWidget *>(m_type)}) {
        field->setFixedWidth(kFieldWidth);
    }
    AddRevertable(m_name);
    AddRevertable(m_desc);
    AddRevertable(m_type);
    m_tabs->AddTab(GetSkinInstance()->GetPath(SKIN_MODULE::USER, SKIN_USER::TAB_ICON_INFO),
                   StrTable::vtry_common_device_info, m_general);

    // The section pages are empty until shown: most windows are closed again having shown a few.
    m_sections = Privilege::GetSectionList();
    for (Privilege::SECTION section : qAsConst(m_sections)) {
        auto *page = new QWidget(m_tabs->GetTabWidgetContent());
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        m_pages.append(page);
        // The null holds the place, so that one index fits m_sections, m_pages and m_forms alike.
        m_forms.append(nullptr);
        m_tabs->AddTab(Privilege::GetTabIconPath(section),
                       StrTable::StringID(Privilege::SectionTabNameIds.value(section, 0)), page);
    }
    connect(m_tabs->GetTabWidgetContent(), &QStackedWidget::currentChanged, this, [this](int) {
        // The general page is not in m_pages and gives -1, so showing it makes no form.
        const int index = m_pages.indexOf(m_tabs->GetTabWidgetContent()->currentWidget());
        if (index >= 0) {
            EnsureForm(index);
        }
    });
}

// Returns the form at an index of m_sections, making it on the first call. The index must be in
// range. A new form is loaded, committed, added to the group and only then connected, so that
// nothing it emits while loading reaches the editor or the other forms.
PrivilegeEditForm *ProfileEditor::EnsureForm(int index)
{
    if (PrivilegeEditForm *made = m_forms.at(index)) {
        return made;
    }
    QWidget *page = m_pages.at(index);
    // Made in the window's mode: a form in another mode would switch every form to its own.
    auto *form = new PrivilegeEditForm(PRIVILEGE_EDIT_FORM_MODE(m_mode), page, m_controller->GetCrvId());
    m_forms[index] = form;
    page->layout()->addWidget(form);
    // Before SetProfile there is nothing to load; the form stays bare and SetProfile's own loop
    // fills it later.
    if (m_loaded) {
        const Privilege::SECTION section = m_sections.at(index);
        form->FromData(m_profile.AuthData(section), section, m_loadedClass);
        form->SetDisabledMode(m_readOnly);
        // Replays what the form missed: the visibility from the load, overlaid with each toggle
        // since. If server 3 was loaded as visible and then withdrawn, the map holds 3 as false
        // and the new form hides it from the start.
        if (!m_servers.isEmpty()) {
            QList<QPair<int, bool>> servers;
            for (auto it = m_servers.cbegin(); it != m_servers.cend(); ++it) {
                servers.append(qMakePair(it.key(), it.value()));
            }
            form->SetServersVisible(servers);
        }
        // Makes the loaded state the form's baseline, so that merely opening a tab does not count
        // as an unsaved change.
        form->CommitChange();
    }
    AddRevertable(form);
    connect(form, &PrivilegeEditForm::SigToggleEdit, this, &ProfileEditor::SlotSyncEditMode);
    connect(this, &ProfileEditor::SigUpdateEditMode, form, &PrivilegeEditForm::SlotFormMode);
    connect(form, &PrivilegeEditForm::SigServerToggled, this,
            [this, form](int serverId, bool visible) { SlotServerToggled(form, serverId, visible); });
    // Qt does not show a child added to a page that is already on screen, so the form has to be
    // shown here. On a hidden page it appears along with the page.
    if (page->isVisible()) {
        form->show();
    }
    return form;
}

void ProfileEditor::EnsureForms()
{
    for (int index = 0; index < m_forms.size(); ++index) {
        EnsureForm(index);
    }
}

const QList<PrivilegeEditForm *> &ProfileEditor::GetForms()
{
    EnsureForms();
    return m_forms;
}

// Never makes a form. A section that is not in the list gives null as well.
PrivilegeEditForm *ProfileEditor::GetMadeForm(Privilege::SECTION section) const
{
    const int index = m_sections.indexOf(section);
    return index >= 0 ? m_forms.at(index) : nullptr;
}

void ProfileEditor::SlotServerToggled(PrivilegeEditForm *from, int serverId, bool visible)
{
    // Kept for the forms made later; a form does not hear its own toggle.
    m_servers.insert(serverId, visible);
    for (PrivilegeEditForm *to : qAsConst(m_forms)) {
        if (to && to != from) {
            to->SlotSetServerVisible(serverId, visible);
        }
    }
}

// Fills the fields and the forms made so far, and leaves the loaded flag, lock, class and servers
// behind for EnsureForm. It ends with CommitChange, so it must stay the last step: whatever is set
// after it would show as an edit.
void ProfileEditor::SetProfile(const ProfileData &profile)
{
    m_tabs->SwitchTab(m_general);
    m_profile = profile;
    const QString name = profile.Name();
    const auto cls = Privilege::PRIVILEGE_CLASS(profile.PrivilegeClass());
    SetTitle(StrTable::LoadStr(StrTable::user_tab_privilege_profile) + QStringLiteral(" - ") + name);
    m_name->setText(name);
    m_name->SetUniqueTextList(m_controller->GetExistProfileNames(name), false);
    m_desc->setText(profile.Desc());
    const bool readOnly = profile.Id() == 1 || profile.Id() == 2;
    m_name->setEnabled(!readOnly);
    m_type->setEnabled(!readOnly);
    {
        // Choosing the stored class must not count as a switch: SlotTypeComboBoxChanged would make
        // every form and force the class's values over the privileges stored in the record.
        const QSignalBlocker blocker(m_type);
        m_type->SelectByData(profile.PrivilegeClass(), -1);
    }
    m_loaded = true;
    m_readOnly = readOnly;
    m_loadedClass = cls;
    for (int i = 0; i < m_forms.size(); ++i) {
        if (m_forms[i]) {
            m_forms[i]->FromData(profile.AuthData(m_sections[i]), m_sections[i], cls);
            m_forms[i]->SetDisabledMode(readOnly);
        }
    }
    const QList<QPair<int, bool>> servers = ProfileEditorFile::ServerAccess(profile);
    if (!servers.isEmpty()) {
        for (const auto &server : servers) {
            // Recorded even when no form exists yet, since EnsureForm reads the map and not the
            // record's server section.
            m_servers.insert(server.first, server.second);
        }
        for (PrivilegeEditForm *form : qAsConst(m_forms)) {
            if (form) {
                form->SetServersVisible(servers);
            }
        }
    }
    CommitChange();
}

void ProfileEditor::MaskWithStatus(WIDGET_STATUS_ID status)
{
    m_tabs->GetBottomBar()->SlotShowStatus(status);
    SlotMask(false);
}

void ProfileEditor::UnmaskWithClear()
{
    m_tabs->GetBottomBar()->SlotClearStatus();
    SlotUnmask();
}

// Only reads the verdicts the fields already hold; SlotSave refreshes them first.
bool ProfileEditor::Validate() const
{
    return m_name->IsLegal() && m_desc->IsLegal();
}

void ProfileEditor::SlotSave()
{
    // The fields keep the verdict of their own last check; an untouched field is checked now so
    // that a name that became another profile's since loading is caught too.
    m_name->Validate();
    m_desc->Validate();
    if (!Validate()) {
        // The name goes first: when both fields are refused, the name is revealed and its message
        // shown, and the description has its turn at the next save.
        QWidget *field = m_name->IsLegal() ? static_cast<QWidget *>(m_desc) : m_name;
        BorvInvalidField::Reveal(field);
        m_tabs->GetBottomBar()->SlotShowWarning(BorvInvalidField::Message(field), kStatusMs);
        return;
    }
    // Asked after the field checks, so that an untouched name that has become a duplicate is
    // reported as such and not as nothing changed.
    if (!IsDirty()) {
        m_tabs->GetBottomBar()->SlotShowWarning(STATUS_WARN_NO_CHANGE, kStatusMs);
        return;
    }
    SubmitChange();
}

// Writes the fields and forms into m_profile and sends it, without checking anything itself;
// SlotSave does that beforehand. m_profile keeps the new values even if the save fails, while the
// fields stay dirty because nothing is committed.
void ProfileEditor::SubmitChange()
{
    m_profile.SetName(m_name->text());
    m_profile.SetDesc(m_desc->text());
    m_profile.SetPrivilegeClass(m_type->currentData().toInt());
    // The record sends every section as its form hands it back (sorted, ruled, class-forced).
    EnsureForms();
    for (int i = 0; i < m_forms.size(); ++i) {
        m_profile.SetAuthData(m_sections[i], m_forms[i]->Data());
    }
    MaskWithStatus(STATUS_SAVING);
    // Raised before the request, or a reply arriving within EditProfile would be ignored.
    m_saving = true;
    m_controller->EditProfile(m_profile);
}

// The controller's signal reaches every open editor, so one that is not saving returns at once.
// After a success the saved state becomes the baseline and closing no longer asks; after a failure
// the edits remain dirty and can be saved again.
void ProfileEditor::SlotSubmitChangeDone(bool blSuccess)
{
    if (!m_saving) {
        return;
    }
    m_saving = false;
    UnmaskWithClear();
    if (blSuccess) {
        m_tabs->GetBottomBar()->SlotShowSuccess(BorvStatusWidget::StatusText(STATUS_SUCCESS_APPLIED), kStatusMs);
        CommitChange();
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void ProfileEditor::SlotTypeComboBoxChanged(int)
{
    const auto cls = Privilege::PRIVILEGE_CLASS(m_type->currentData(Qt::UserRole).toInt());
    // A switch forces values over what each form holds: every form takes part.
    EnsureForms();
    for (PrivilegeEditForm *form : qAsConst(m_forms)) {
        form->SetPrivilegeClass(cls);
    }
}

void ProfileEditor::SlotSyncEditMode(bool blEditMode)
{
    const int mode = blEditMode ? FORM_MODE_EDIT : FORM_MODE_PREVIEW;
    if (mode == m_mode) {
        return;
    }
    // Stored before the signal goes out. The signal reaches the form that asked as well, and if a
    // form answers with the same mode, the check above ends the round.
    m_mode = mode;
    emit SigUpdateEditMode(mode);
}

void ProfileEditor::SlotClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    // The box answers by signal, so this slot returns with the window still open; only Yes closes
    // it.
    if (BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, MSG_TYPE_CONFIRM_LEAVE)) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &QWidget::close);
    }
}
