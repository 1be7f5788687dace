#pragma once
// What a wizard step needs of a cardholder page, whatever page it is: its values for saving keyed
// by the cardholder's JSON keys, its check (the page marks its own invalid fields), loading it
// from a role map, and the widget itself. DoorCardholderPageContent<T> gives it for each page
// widget; DoorCardholderWizardPage moves the values between the page and the wizard's shared
// cardholder. GUI thread only.

#include <QList>
#include <QMap>
#include <QPair>
#include <QVariant>

#include <string>

class QWidget;

class AbstractDoorCardholderPageContent
{
public:
    virtual ~AbstractDoorCardholderPageContent() = default;

    virtual QList<QPair<std::string, QVariant>> DataList() const = 0;
    virtual bool Validate() = 0;
    virtual void SetData(const QMap<int, QVariant> &roleMap) = 0;
    virtual QWidget *Widget() = 0;
};
