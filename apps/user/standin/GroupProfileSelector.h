#pragma once
// STAND-IN: the privilege-profile selector for groups, least form: "Edit Privilege" with a box of
// the controller's profiles; OK assigns the chosen one to the given ids through the controller
// and closes on success (a failure shows the reply's error and stays); OK with no ids closes.
// Replaced by the selector of "User accounts: photo selection and upload, user information form,
// user editor, profile selection pages, user add wizard, profile selector windows", which keeps
// this name. GUI thread only.

#include <QList>

#include <json/json.h>

#include "widget/BorvWindow.h"

class QComboBox;
class UserController;

class GroupProfileSelector : public BorvWindow
{
    Q_OBJECT
public:
    explicit GroupProfileSelector(UserController *controller);

    void SetGroups(const QList<int> &ids) { m_ids = ids; }
    QList<int> GetIds() const { return m_ids; }
    QComboBox *GetProfileBox() const { return m_box; }

public slots:
    void SlotSave();

private:
    void SaveDone(bool ok, const Json::Value &reply);

    UserController *m_controller;
    QList<int> m_ids;
    QComboBox *m_box = nullptr;
};
