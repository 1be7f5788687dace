#pragma once
// The window that edits one stored privilege profile, modal over the users app and deleted when
// closed: name, description and class on the first tab, one privilege form per shown section on
// the others. The forms share one mode (switching one switches all), and a recording server
// withdrawn in the server section hides its rows in every other section. Built-in profiles (ids
// 1 and 2) keep their name, class and privileges; their description can change. Save checks the
// two fields, says "No settings were changed." when nothing differs, else sends the whole record
// (form data with the objects the forms do not show) through the controller's EditProfile and
// stays open, clean again on success; a failure keeps the edits. Closing with unsaved changes
// asks first. GUI thread only.

#include <QList>

#include <json/json.h>

#include "apps/privilege/ProfileData.h"
#include "widget/BorvBaseWindow.h"
#include "widget/BorvRevertableGroup.h"
#include "widget/MaskWithStatusSupport.h"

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
    const QList<PrivilegeEditForm *> &GetForms() const { return m_forms; }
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

    UserController *m_controller;
    BorvLeftTabWidget *m_tabs = nullptr;
    QWidget *m_general = nullptr;
    QList<PrivilegeEditForm *> m_forms;
    ProfileData m_profile;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_desc = nullptr;
    BorvComboBox *m_type = nullptr;
    int m_mode = 0;
    // Only the reply of this editor's own save is its business.
    bool m_saving = false;
};
