/*
 * Compares the checked state with m_committed. Reset and Revert both go through SetCheckedForced,
 * since a plain setChecked(false) has no effect on the checked button of an exclusive set; Reset
 * also commits the unchecked state.
 */
#include "widget/button/BorvRadioButton.h"

#include <QButtonGroup>

#include "skin/Skin.h"

BorvRadioButton::BorvRadioButton(QWidget *parent) : QRadioButton(parent)
{
    setMinimumSize(
        0, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_RADIO_BUTTON, SKIN_BORV_RADIO_BUTTON::MIN_HEIGHT));
    SetDisablePalette();
}

BorvRadioButton::BorvRadioButton(QString text, QWidget *parent) : BorvRadioButton(parent)
{
    QAbstractButton::setText(text);
}

void BorvRadioButton::SetDisablePalette()
{
    QPalette pal = palette();
    // Light is the colour of the etched copy, and alpha 0 makes it invisible.
    pal.setBrush(QPalette::Disabled, QPalette::Light, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    setPalette(pal);
}

void BorvRadioButton::SetCheckedForced(bool checked)
{
    if (checked || !isChecked()) {
        setChecked(checked);
        return;
    }
    // An exclusive radio button refuses to be unchecked directly.
    QButtonGroup *buttonGroup = group();
    // Either the group's exclusivity or the auto-exclusivity among siblings can block the uncheck,
    // so both are noted, lifted and restored as found.
    const bool groupExclusive = buttonGroup && buttonGroup->exclusive();
    const bool autoExclusive = this->autoExclusive();
    if (groupExclusive) {
        buttonGroup->setExclusive(false);
    }
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(autoExclusive);
    if (groupExclusive) {
        buttonGroup->setExclusive(true);
    }
}

void BorvRadioButton::Reset()
{
    // Set first, so a toggled handler already finds the button not dirty.
    m_committed = false;
    SetCheckedForced(false);
}

void BorvRadioButton::Revert()
{
    SetCheckedForced(m_committed);
}

bool BorvRadioButton::IsDirty()
{
    return isChecked() != m_committed;
}

bool BorvRadioButton::IsDefault()
{
    return !isChecked();
}

void BorvRadioButton::CommitChange()
{
    m_committed = isChecked();
}
