#pragma once
// The check of an interface's gateway field: an empty gateway is legal; any other must lie in the
// subnet of the IP address and subnet mask fields, (mask AND (gateway XOR address)) == 0, else
// "The IP address and the default gateway belong to two different subnets.". The addresses are
// compared as 32-bit IPv4 numbers, a text that is no IPv4 address counting as 0. When the IP
// address or the subnet mask field loses the focus the gateway field is validated again. Owned
// by the gateway field. GUI thread only.

#include <QPointer>

#include "widget/input/BorvLineEditValidator.h"

class BorvLineEdit;

class GatewayAddrValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    explicit GatewayAddrValidator(BorvLineEdit *gatewayEdit);

    void SetIpAndNetmaskEdit(BorvLineEdit *ipEdit, BorvLineEdit *maskEdit);
    bool Validate(const QString &text, QString &errorText) const override;

    // The 32-bit number of an IPv4 address text; 0 for any other text.
    static quint32 ToIPv4(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BorvLineEdit *m_gateway;
    QPointer<BorvLineEdit> m_ip;
    QPointer<BorvLineEdit> m_mask;
};
