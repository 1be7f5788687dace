#pragma once
// The check of an interface's IP address field: the address may not be the broadcast address of
// its own subnet ((NOT mask) OR address, the mask read from the subnet mask field), else "The IP
// address you entered is invalid because it is a broadcast address.". Without a mask field every
// text is legal. Owned by the IP address field. GUI thread only.

#include <QPointer>

#include "widget/input/BorvLineEditValidator.h"

class BorvLineEdit;

class BroadcastAddrValidator : public BorvLineEditValidator
{
    Q_OBJECT
public:
    explicit BroadcastAddrValidator(QObject *parent);

    void SetNetmaskEdit(BorvLineEdit *maskEdit);
    bool Validate(const QString &text, QString &errorText) const override;

private:
    QPointer<BorvLineEdit> m_mask;
};
