/*
 * Refuses an address whose host bits under the netmask in another field are all ones, the subnet's
 * broadcast address.
 */
#include "apps/system/BroadcastAddrValidator.h"

#include "apps/system/GatewayAddrValidator.h"
#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"

BroadcastAddrValidator::BroadcastAddrValidator(QObject *parent) : BorvLineEditValidator(parent)
{
}

void BroadcastAddrValidator::SetNetmaskEdit(BorvLineEdit *maskEdit)
{
    m_mask = maskEdit;
}

bool BroadcastAddrValidator::Validate(const QString &text, QString &errorText) const
{
    if (!m_mask) {
        return true;
    }
    const quint32 address = GatewayAddrValidator::ToIPv4(text);
    const quint32 mask = GatewayAddrValidator::ToIPv4(m_mask->text());
    if (address != (~mask | address)) {
        return true;
    }
    errorText = StrTable::LoadStr(StrTable::common_error_bad_broadcast_ip);
    return false;
}
