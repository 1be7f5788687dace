#pragma once
// The "Information" page of an access rule: its name (the name type, not blank, at most 32
// characters) and description (free text, at most 64). SetData shows a rule's roles (a missing
// role is an empty field) and commits, so the page is clean; DataList always gives both
// values, name first, keyed by role; Validate checks the name and then the description, each
// marking itself when it fails. GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>
#include <QWidget>

#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/mixin/BorvValidateLockable.h"

class BorvLineEdit;

class DoorAccessRuleEditInfo : public QWidget, public BorvRevertableGroup, public BorvValidateLockable
{
    Q_OBJECT
public:
    explicit DoorAccessRuleEditInfo(QWidget *parent);

    void SetData(const QMap<int, QVariant> &roleMap);
    QList<QPair<int, QVariant>> DataList() const;
    bool Validate() override;

    BorvLineEdit *GetNameField() const { return m_name; }
    BorvLineEdit *GetDescriptionField() const { return m_description; }

private:
    void InitUi();

    BorvLineEdit *m_name = nullptr;
    BorvLineEdit *m_description = nullptr;
};
