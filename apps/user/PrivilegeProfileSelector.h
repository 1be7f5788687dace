#pragma once
// The window that gives one privilege profile to several users or groups at once, modal over
// the users app and deleted when closed: the profile box, the chosen profile's description and
// class on the first tab, one privilege form per shown section on the others (the forms share
// one mode; a recording server withdrawn in the server section hides its rows in every other).
// Accounts that share one profile open on it; accounts with different profiles (compared by id)
// open with nothing chosen, and Save is refused until a profile is. Save sends one "EditPrivilege"
// for all ids; "editPrivContent" is true only when the description, class or privileges were
// edited after the profile was chosen, which first asks when other accounts hold that profile.
// The window stays open after a save; closing with unsaved changes asks first. The built-in
// profiles (1, 2) keep class and privileges, None (-2, groups only) keeps everything.
// GUI thread only.

#include <QList>

#include <json/json.h>

#include "apps/privilege/ProfileData.h"
#include "widget/mask/MaskWithStatusSupport.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvBaseWindow.h"

class BorvComboBox;
class BorvLeftTabWidget;
class BorvLineEdit;
class PrivilegeEditForm;
class UserController;

class PrivilegeProfileSelector : public BorvBaseWindow, public BorvRevertableGroup, public MaskWithStatusSupport
{
    Q_OBJECT
public:
    static constexpr int kStatusMs = 5000;
    static constexpr int kDescMaxLength = 32;

    PrivilegeProfileSelector(UserController *controller, bool isGroup);

    // Fills the profile box and selects profileId; kSelectNone selects nothing.
    static constexpr int kSelectNone = 0x7fffffff;
    void InitProfile(int profileId);
    ProfileData GetProfile() const;
    bool IsProfileEdited() { return m_content.IsDirty(); }
    bool IsGroup() const { return m_isGroup; }
    bool IsProfilesDiffer() const { return m_profilesDiffer; }
    void DoChangeProfile();
    void MaskWithStatus(WIDGET_STATUS_ID status) override;
    void UnmaskWithClear() override;

    QList<int> GetIds() const { return m_ids; }
    BorvLeftTabWidget *GetTabs() const { return m_tabs; }
    QWidget *GetSelectorPage() const { return m_page; }
    const QList<PrivilegeEditForm *> &GetForms() const { return m_forms; }
    BorvComboBox *GetProfileBox() const { return m_profile; }
    BorvLineEdit *GetDescEdit() const { return m_desc; }
    BorvComboBox *GetTypeBox() const { return m_type; }
    int GetFormMode() const { return m_mode; }
    bool IsSaving() const { return m_saving; }

signals:
    void SigUpdateEditMode(int Mode);

public slots:
    void SlotClose();
    void SlotSave();
    void SlotProfileComboBoxChanged(int Index);
    void SlotTypeComboBoxChanged(int Index);
    void SlotSaveDone(bool blSuccess);
    void SlotSyncEditMode(bool blEditMode);
    virtual void SlotSubmitChange() = 0;

protected:
    // Title, ids and the profile to open on, from (name, profile id) of each chosen record.
    void Fill(const QList<int> &ids, const QStringList &names, const QList<int> &profileIds);

private:
    void InitTabs();

    UserController *m_controller;
    BorvLeftTabWidget *m_tabs = nullptr;
    QWidget *m_page = nullptr;
    QList<PrivilegeEditForm *> m_forms;
    BorvComboBox *m_profile = nullptr;
    BorvLineEdit *m_desc = nullptr;
    BorvComboBox *m_type = nullptr;
    bool m_profilesDiffer = false;
    BorvRevertableGroup m_content;
    QList<int> m_ids;
    int m_mode = 0;
    bool m_isGroup;
    // Only the reply of this window's own save is its business.
    bool m_saving = false;
};
