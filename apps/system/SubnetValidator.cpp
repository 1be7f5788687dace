/*
 * Compares the typed address bit by bit with a stored reference, under a mask read from its field
 * again on every check.
 */
#include "apps/system/SubnetValidator.h"

#include "apps/system/GatewayAddrValidator.h"
#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"

SubnetValidator::SubnetValidator(QObject *parent, BorvLineEdit *maskEdit)
    : BorvLineEditValidator(parent), m_mask(maskEdit)
{
}

void SubnetValidator::SetSubnetIp(const QString &address)
{
    m_reference = QHostAddress(address.trimmed());
}

bool SubnetValidator::Validate(const QString &text, QString &errorText) const
{
    if (!m_mask) {
        return true;
    }
    const quint32 reference =
        m_reference.protocol() == QAbstractSocket::IPv4Protocol ? m_reference.toIPv4Address() : 0;
    const quint32 mask = GatewayAddrValidator::ToIPv4(m_mask->text());
    // Under a 24-bit mask, a last byte of 20 against 5 differs by 17, which the mask drops; a
    // third byte of 2 against 1 differs by 3, which it keeps.
    if ((mask & (GatewayAddrValidator::ToIPv4(text) ^ reference)) == 0) {
        return true;
    }
    errorText = StrTable::LoadStr(StrTable::system_option_in_same_subnet_warn)
                    .replace(QLatin1String("{0}"), text)
                    .replace(QLatin1String("{1}"), m_reference.toString());
    return false;
}
