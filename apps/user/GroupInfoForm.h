#pragma once
// The form of one user group: name, description and, when editing, the privilege profile (with
// "None" first). The add type (the group wizard's first page) shows the two fields; the edit type
// (the group editor) adds the profile choice, and turns into the read-only view, name and
// description as plain labels, when the loaded group is not a local one (authType other than
// 1), and stays the view for later loads. The name is required, in the name format, at most 64
// characters and unique among the controller's group names without regard to case (the own
// name, in any case, excepted); a default group's name cannot be changed. Every FromData
// commits, so IsDirty reports what the user changed since. The form sends no request:
// SigWebFailure is for the wizard page that holds it. GUI thread only.

#include <QWidget>

#include "apps/user/GroupData.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvComboBox;
class BorvElideLabel;
class BorvLineEdit;
class QFormLayout;
class UserController;

enum GROUP_INFO_FORM_TYPE : int
{
    GROUP_INFO_FORM_ADD = 0,
    GROUP_INFO_FORM_EDIT = 1,
    GROUP_INFO_FORM_VIEW = 2,
    GROUP_INFO_FORM_TYPE_COUNT = 3,
};

class GroupInfoForm : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 64;
    struct Style
    {
        int formWidth;
        int labelWidth;
        int fieldWidth;
        int rowHeight;
        int hSpacing;
        int vSpacing;
    };
    static const Style FORM_STYLE[GROUP_INFO_FORM_TYPE_COUNT];

    GroupInfoForm(UserController *controller, GROUP_INFO_FORM_TYPE type, QWidget *parent);
    ~GroupInfoForm() override;

    void FromData(const GroupData &group);
    bool Validate();
    GroupData Data() const;
    QString GroupName() const;
    QString GroupDesc() const;
    // The chosen profile's id; 0 without a current item (the add type).
    int ProfileId() const;
    void SetupRevertableGroup();
    // Loads an empty record.
    void Reset() override;

    GROUP_INFO_FORM_TYPE FormType() const { return m_type; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvElideLabel *GetNameLabel() const { return m_nameLabel; }
    BorvLineEdit *GetDescEdit() const { return m_descEdit; }
    BorvElideLabel *GetDescLabel() const { return m_descLabel; }
    BorvComboBox *GetProfileBox() const { return m_profile; }

signals:
    void SigWebFailure();

private:
    void InitUi();
    void ResetMember();
    void InitProfileList();
    void InitFormLayout();

    UserController *m_controller;
    GroupData m_group;
    GROUP_INFO_FORM_TYPE m_type;
    BorvLineEdit *m_nameEdit = nullptr;
    BorvElideLabel *m_nameLabel = nullptr;
    BorvLineEdit *m_descEdit = nullptr;
    BorvElideLabel *m_descLabel = nullptr;
    BorvComboBox *m_profile = nullptr;
    QFormLayout *m_layout = nullptr;
};
