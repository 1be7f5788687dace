#include "apps/lumenbox/LmxIpValidator.h"

#include "apps/lumenbox/LumenboxController.h"
#include "strings/StrTable.h"

LmxIpValidator::LmxIpValidator(QObject *parent, LumenboxController *controller)
    : BorvLineEditValidator(parent), m_controller(controller)
{
}

bool LmxIpValidator::Validate(const QString &text, QString &errorText) const
{
    if (text == m_original || !m_controller || !m_controller->IsLmxIpExisted(text)) {
        return true;
    }
    errorText = StrTable::LoadStr(StrTable::lumenbox_lmx_has_been_added);
    return false;
}
