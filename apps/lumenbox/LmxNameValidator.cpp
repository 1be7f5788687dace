#include "apps/lumenbox/LmxNameValidator.h"

#include "apps/lumenbox/LumenboxController.h"
#include "strings/StrTable.h"

LmxNameValidator::LmxNameValidator(QObject *parent, LumenboxController *controller)
    : BorvLineEditValidator(parent), m_controller(controller)
{
}

bool LmxNameValidator::Validate(const QString &text, QString &errorText) const
{
    if (text == m_original || !m_controller || !m_controller->IsLmxNameExisted(text)) {
        return true;
    }
    errorText = StrTable::LoadStr(StrTable::camera_camera_name_repetition);
    return false;
}
