#pragma once
// STAND-IN: the group form, least form: name (required, unique among the controller's groups
// without regard to case), description (at most 128 characters) and the privilege profile from
// the controller's list with its "None" entry (id -2; not shown when adding, where the wizard's
// next page chooses it). Dirty when it differs from what
// FromData put in. It sends no request, so SigWebFailure never fires here. Replaced by the form
// of "Users app lists: group list models, group information form, user list filter and sorting,
// user row delegate, delete confirmations", which keeps this name. GUI thread only.

#include <QWidget>

#include "apps/user/GroupData.h"
#include "widget/BorvRevertable.h"

class BorvLineEdit;
class QComboBox;
class QLabel;
class UserController;

enum GROUP_INFO_FORM_TYPE : int
{
    GROUP_INFO_FORM_ADD = 0,
    GROUP_INFO_FORM_EDIT = 1,
    GROUP_INFO_FORM_VIEW = 2,
};

class GroupInfoForm : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    static constexpr int kMaxDescLength = 128;

    GroupInfoForm(UserController *controller, GROUP_INFO_FORM_TYPE type, QWidget *parent);

    void FromData(const GroupData &group);
    GroupData Data() const;
    bool Validate();

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvLineEdit *GetDescEdit() const { return m_desc; }
    QComboBox *GetProfileBox() const { return m_profile; }

signals:
    void SigWebFailure();

private:
    UserController *m_controller;
    GROUP_INFO_FORM_TYPE m_type;
    GroupData m_group;
    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_desc = nullptr;
    QComboBox *m_profile = nullptr;
    QString m_savedName;
    QString m_savedDesc;
    int m_savedProfile = -2;
};
