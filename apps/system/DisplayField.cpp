/*
 * Keeps a copy of the label's data to compare with later.
 */
#include "apps/system/DisplayField.h"

DisplayField::DisplayField(QWidget *parent) : BorvElideLabel(parent)
{
}

bool DisplayField::IsDirty()
{
    return GetData() != m_committed;
}

void DisplayField::CommitChange()
{
    m_committed = GetData();
}
