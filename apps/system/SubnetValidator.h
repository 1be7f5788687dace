#pragma once
// The check that an address lies in the subnet of a reference address: legal when (mask AND
// (text XOR reference)) == 0, the mask read from the subnet mask field, else "{0} and {1} should
// be in the same subnet." with the text and the reference. Legal once the mask field is gone.
// The IPv4 page checks a cluster interface's address against its own local address with it.
// GUI thread only.

#include <QHostAddress>
#include <QPointer>

#include "widget/input/BorvLineEditValidator.h"

class BorvLineEdit;

class SubnetValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    SubnetValidator(QObject *parent, BorvLineEdit *maskEdit);

    void SetSubnetIp(const QString &address);
    bool Validate(const QString &text, QString &errorText) const override;

private:
    QPointer<BorvLineEdit> m_mask;
    QHostAddress m_reference;
};
