#pragma once
// The window that changes one existing account, modal over the users app and deleted when
// closed: an edit-type account form, Close and Save (the words of every editor). Save checks the
// form, closes without a request
// when nothing changed, asks before the saved photo is removed, else sends the change through
// the controller's UpdateUser masked with "Saving...". Success commits the form (the uploaded
// photo becomes the kept one, so closing does not cancel it) and closes; 419 (the name is in
// use) shows the invalid-settings warning, any other failure the reply's error, the entries kept.
// Closing with changes asks first. GUI thread only.

#include <json/json.h>

#include "apps/user/UserData.h"
#include "widget/window/BorvWindow.h"

class UserController;
class UserInfoForm;

class UserEditor : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kWarningMs = 5000;

    explicit UserEditor(UserController *controller);

    void FromData(const UserData &user);
    UserData GetUser() const { return m_user; }
    UserInfoForm *GetForm() const { return m_form; }
    bool IsSaving() const { return m_saving; }

public slots:
    void SlotSave();
    void SlotUpdateUser();
    void SlotSaveDone(bool blSuccess, const Json::Value &jsonResp);
    void SlotClose();
    void SlotShowFailureMessage();
    void SlotShowUploadMask(bool blShow);

private:
    void InitUi();
    void InitWindow();
    void InitFormPanel();
    void InitBottomBar();
    void InitSignal();

    UserData m_user;
    UserController *m_controller;
    UserInfoForm *m_form = nullptr;
    // Only the reply of this editor's own save is its business.
    bool m_saving = false;
};
