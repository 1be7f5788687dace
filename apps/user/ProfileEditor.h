#pragma once
// The window that edits one stored privilege profile, modal over the users app and deleted when
// closed: name, description and class on the first tab, one privilege form per shown section on
// the others. The forms share one mode (switching one switches all), and a recording server
// withdrawn in the server section hides its rows in every other section. A section's form is
// made when its tab is first shown (or when every form is needed: a class switch, a save,
// GetForms), loaded as it would have been with the profile and brought to the window's mode and
// to the servers withdrawn so far; a form not made yet is clean. Built-in profiles (ids
// 1 and 2) keep their name, class and privileges; their description can change. Save checks the
// two fields, says "No settings were changed." when nothing differs, else sends the whole record
// (form data with the objects the forms do not show) through the controller's EditProfile and
// stays open, clean again on success; a failure keeps the edits. Closing with unsaved changes
// asks first. GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>

#include <json/json.h>

#include "apps/privilege/ProfileData.h"
#include "desktop/Privilege.h"
#include "widget/mask/MaskWithStatusSupport.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvBaseWindow.h"

class BorvComboBox;
class BorvLeftTabWidget;
class BorvLineEdit;
class PrivilegeEditForm;
class UserController;

class ProfileEditor : public BorvBaseWindow, public BorvRevertableGroup, public MaskWithStatusSupport
{
    Q_OBJECT
public:
    static constexpr int kStatusMs = 5000;

    explicit ProfileEditor(UserController *controller);

    void SetProfile(const ProfileData &profile);
    void MaskWithStatus(WIDGET_STATUS_ID status) override;
    void UnmaskWithClear() override;
    bool Validate() const;
    void SubmitChange();

    BorvLeftTabWidget *GetTabs() const { return m_tabs; }
    QWidget *GetGeneralPage() const { return m_general; }
    // Every section's form, in the order of Privilege::GetSectionList(); those not made yet are
    // made now.
    const QList<PrivilegeEditForm *> &GetForms();
    // The section's form when it is made already, else null.
    PrivilegeEditForm *GetMadeForm(Privilege::SECTION section) const;
    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetDescEdit() const { return m_desc; }
    BorvComboBox *GetTypeBox() const { return m_type; }
    ProfileData GetProfile() const { return m_profile; }
    int GetFormMode() const { return m_mode; }
    bool IsSaving() const { return m_saving; }

signals:
    void SigUpdateEditMode(int Mode);

public slots:
    void SlotClose();
    void SlotSave();
    void SlotTypeComboBoxChanged(int Index);
    void SlotSyncEditMode(bool blEditMode);
    void SlotSubmitChangeDone(bool blSuccess);

private:
    void InitTabs();
    PrivilegeEditForm *EnsureForm(int index);
    void EnsureForms();
    void SlotServerToggled(PrivilegeEditForm *from, int serverId, bool visible);

    UserController *m_controller;
    BorvLeftTabWidget *m_tabs = nullptr;
    QWidget *m_general = nullptr;
    // One page per section, in the order of the sections; a page holds its form once made.
    QList<QWidget *> m_pages;
    QList<PrivilegeEditForm *> m_forms;
    QList<Privilege::SECTION> m_sections;
    // What a form made after SetProfile is loaded with: the class and lock of the last load, and
    // each server's last visibility handed to the forms since (by the loads or the toggles).
    bool m_loaded = false;
    bool m_readOnly = false;
    Privilege::PRIVILEGE_CLASS m_loadedClass = Privilege::PRIVILEGE_CLASS(0);
    QMap<int, bool> m_servers;
    ProfileData m_profile;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_desc = nullptr;
    BorvComboBox *m_type = nullptr;
    int m_mode = 0;
    // Only the reply of this editor's own save is its business.
    bool m_saving = false;
};
