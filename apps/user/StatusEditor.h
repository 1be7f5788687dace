#pragma once
// The status row of the account editor: "Disable this account", then "Immediately" or "After:" a
// date. Status 1 is enabled, 2 disabled now, 3 disabled from the date on (any other status the
// server reports reads as 3). The date always answers, also while disabled; a disabled option
// never makes the editor dirty. GUI thread only.

#include <QList>
#include <QString>
#include <QWidget>

#include "apps/user/UserData.h"
#include "strings/BorvRetranslateAllChildren.h"
#include "widget/mixin/BorvRevertable.h"

class BorvButtonGroup;
class BorvCheckBox;
class BorvDateField;
class BorvRadioButton;

class StatusEditor : public QWidget, public BorvRevertable, public BorvRetranslateAllChildren
{
    Q_OBJECT
public:
    explicit StatusEditor(QWidget *parent);

    void FromData(const UserData &user);
    int UserStatus() const;
    QString ExpireDate() const;

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    void RetranslateUi() override;

    BorvCheckBox *GetDisableBox() const { return m_disable; }
    BorvRadioButton *GetImmediatelyButton() const { return m_immediately; }
    BorvRadioButton *GetAfterButton() const { return m_after; }
    BorvDateField *GetDateField() const { return m_date; }
    QWidget *GetOptions() const { return m_options; }

private:
    void InitUi();
    void InitSignal();

    QWidget *m_options = nullptr;
    BorvCheckBox *m_disable = nullptr;
    BorvButtonGroup *m_group = nullptr;
    BorvRadioButton *m_immediately = nullptr;
    BorvRadioButton *m_after = nullptr;
    BorvDateField *m_date = nullptr;
    QList<BorvRevertable *> m_revertables;
};
