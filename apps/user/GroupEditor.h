#pragma once
// The window that edits a user group (name, description, privilege profile) in the group form,
// modal over the users app and deleted when closed, with Close and Save (the words of every
// editor). Save checks the form, closes without a request
// when nothing changed, else saves through the controller's SaveGroup ("None" as an empty
// profile of id -2) and closes on success; a refusal with 419 keeps it open with a five-second
// warning, any other refusal shows the reply's error. Closing with unsaved changes asks first.
// GUI thread only.

#include <json/json.h>

#include "apps/user/GroupData.h"
#include "widget/window/BorvWindow.h"

class GroupInfoForm;
class UserController;

class GroupEditor : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kWarningMs = 5000;

    explicit GroupEditor(UserController *controller);

    void FromData(const GroupData &group);
    GroupInfoForm *GetForm() const { return m_form; }
    GroupData GetGroup() const { return m_group; }

public slots:
    void SlotSave();
    void SlotClose();
    void SlotShowFailureMessage();
    void SlotUpdateGroup();
    void SlotSaveDone(bool blSuccess, const Json::Value &jsonResp);

private:
    UserController *m_controller;
    GroupInfoForm *m_form = nullptr;
    GroupData m_group;
    bool m_saving = false;
};
