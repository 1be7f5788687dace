/*
 * Stores the name as given; subclasses may override the getter.
 */
#include "widget/filter/BorvVarNameConditionData.h"

void BorvVarNameConditionData::SetConditionName(const QString &name)
{
    m_conditionName = name;
}

QString BorvVarNameConditionData::GetConditionName() const
{
    return m_conditionName;
}
