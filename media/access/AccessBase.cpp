/*
 * Sets the module type and answers size and position from fields that derived classes keep.
 */
#include "media/access/AccessBase.h"

AccessBase::AccessBase(const char *name, GlobalInfoBase *info) : ModuleBase(name, info)
{
    SetModuleType(MOD_ACCESS);
}

AccessBase::~AccessBase() = default;

long long AccessBase::GetSize()
{
    return m_size;
}

long long AccessBase::GetPosition()
{
    return m_position;
}
