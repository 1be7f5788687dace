/*
 * Remembers two buttons, the one checked at the last commit and the default. Reset checks the
 * default and commits the result, while Revert checks the committed one and leaves the commit
 * alone; each falls back to ClearChecked when its button is null.
 */
#include "widget/button/BorvButtonGroup.h"

#include <QAbstractButton>

BorvButtonGroup::BorvButtonGroup(QObject *parent) : QButtonGroup(parent)
{
    setExclusive(true);
}

void BorvButtonGroup::SetDefault(QAbstractButton *button)
{
    m_default = button;
}

void BorvButtonGroup::ClearChecked()
{
    QAbstractButton *checked = checkedButton();
    if (!checked) {
        return;
    }
    // QAbstractButton ignores setChecked(false) on the checked button of an exclusive group, so
    // exclusivity is lifted for that call and then put back as found.
    const bool exclusive = this->exclusive();
    setExclusive(false);
    checked->setChecked(false);
    setExclusive(exclusive);
}

int BorvButtonGroup::GetOriginalId() const
{
    return m_original ? id(m_original) : -1;
}

void BorvButtonGroup::SetEnabled(bool enabled)
{
    const auto all = buttons();
    for (QAbstractButton *button : all) {
        button->setEnabled(enabled);
    }
}

void BorvButtonGroup::Reset()
{
    if (m_default) {
        m_default->setChecked(true);
    } else {
        ClearChecked();
    }
    CommitChange();
}

void BorvButtonGroup::Revert()
{
    if (m_original) {
        m_original->setChecked(true);
    } else {
        ClearChecked();
    }
}

bool BorvButtonGroup::IsDirty()
{
    return checkedButton() != m_original.data();
}

bool BorvButtonGroup::IsDefault()
{
    return checkedButton() == m_default.data();
}

void BorvButtonGroup::CommitChange()
{
    m_original = checkedButton();
}
