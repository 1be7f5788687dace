/*
 * Validates the gateway text against the two fields given to SetIpAndNetmaskEdit and, as event
 * filter on those fields, repeats the check when one of them loses the focus.
 */
#include "apps/system/GatewayAddrValidator.h"

#include <QEvent>
#include <QHostAddress>

#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"

GatewayAddrValidator::GatewayAddrValidator(BorvLineEdit *gatewayEdit)
    : BorvLineEditValidator(gatewayEdit), m_gateway(gatewayEdit)
{
}

void GatewayAddrValidator::SetIpAndNetmaskEdit(BorvLineEdit *ipEdit, BorvLineEdit *maskEdit)
{
    // The filter comes off the former fields first, so that they stop triggering the check.
    for (BorvLineEdit *edit : {m_ip.data(), m_mask.data()}) {
        if (edit) {
            edit->removeEventFilter(this);
        }
    }
    m_ip = ipEdit;
    m_mask = maskEdit;
    for (BorvLineEdit *edit : {ipEdit, maskEdit}) {
        if (edit) {
            edit->installEventFilter(this);
        }
    }
}

quint32 GatewayAddrValidator::ToIPv4(const QString &text)
{
    QHostAddress address;
    if (!address.setAddress(text.trimmed()) || address.protocol() != QAbstractSocket::IPv4Protocol) {
        return 0;
    }
    return address.toIPv4Address();
}

bool GatewayAddrValidator::Validate(const QString &text, QString &errorText) const
{
    if (text.trimmed().isEmpty()) {
        return true;
    }
    const quint32 ip = m_ip ? ToIPv4(m_ip->text()) : 0;
    const quint32 mask = m_mask ? ToIPv4(m_mask->text()) : 0;
    if ((mask & (ToIPv4(text) ^ ip)) == 0) {
        return true;
    }
    errorText = StrTable::LoadStr(StrTable::common_error_notmatch);
    return false;
}

bool GatewayAddrValidator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_ip || watched == m_mask) && m_gateway->isEnabled() &&
        !m_gateway->text().isEmpty()) {
        m_gateway->Validate();
    }
    return BorvLineEditValidator::eventFilter(watched, event);
}
