#pragma once
// What a wizard step needs of an access-rule page, whatever page it is: its values for saving
// keyed by DoorAccessRule role, its check (the page marks its own invalid fields), loading it from
// a role map, and the widget itself. DoorAccessRulePageContent<T> gives it for each page widget;
// DoorAccessRuleWizardPage moves the values between the page and the wizard's shared rule. GUI
// thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

class QWidget;

class AbstractDoorAccessRulePageContent
{
public:
    virtual ~AbstractDoorAccessRulePageContent() = default;

    virtual QList<QPair<int, QVariant>> DataList() const = 0;
    virtual bool Validate() = 0;
    virtual void SetData(const QMap<int, QVariant> &roleMap) = 0;
    virtual QWidget *Widget() = 0;
};
