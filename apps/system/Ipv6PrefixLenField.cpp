/*
 * Builds the line edit and its fixed suffix and hands the revertable calls on to the edit, so the
 * field keeps no revertable state of its own.
 */
#include "apps/system/Ipv6PrefixLenField.h"

#include <QHBoxLayout>

#include "skin/Skin.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

Ipv6PrefixLenField::Ipv6PrefixLenField(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_edit = new BorvLineEdit(this, VTYPE_IPV6, false);
    // At most the skin's width, narrower where the row leaves less beside "/64".
    m_edit->setMaximumWidth(
        GetSkinInstance()->GetInt(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_EDIT_IPV6_PREFIXLEN_EDIT_WIDTH));
    m_edit->setMinimumWidth(0);
    // Stretch 1 gives the edit the spare width up to its maximum, while the suffix keeps its own
    // size.
    layout->addWidget(m_edit, 1);
    layout->addWidget(new BorvElideLabel(QStringLiteral("/64"), this));
}

void Ipv6PrefixLenField::Reset()
{
    m_edit->Reset();
}

void Ipv6PrefixLenField::Revert()
{
    m_edit->Revert();
}

bool Ipv6PrefixLenField::IsDirty()
{
    return m_edit->IsDirty();
}

bool Ipv6PrefixLenField::IsDefault()
{
    return m_edit->IsDefault();
}

void Ipv6PrefixLenField::CommitChange()
{
    m_edit->CommitChange();
}
