/*
 * Keeps one "all" entry and the server entries of a multi-select menu consistent and derives the
 * field's text from them. AddAllServer and AddServer remember the values they add, and
 * SlotUpdateMultiSelectText uses these to bring the server entries in line with the all entry.
 * m_allChecked holds the all entry's state from the last pass or import, which is how that slot
 * tells a fresh untick from an ordinary click.
 */
#include "apps/cms/FailoverServerMultiSelectField.h"

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvMultiSelectMenu.h"

FailoverServerMultiSelectField::FailoverServerMultiSelectField(QWidget *parent)
    : BorvMultiSelectField(parent, false)
{
    // Ticks by the all entry uncheck what the user ticked; an empty selection is a valid choice.
    AllowNoSelect(true);
}

void FailoverServerMultiSelectField::AddAllServer(int value, const QString &text)
{
    m_allValue = value;
    m_allText = text;
    MenuAddMode(value, text, QString(), QString());
}

void FailoverServerMultiSelectField::AddServer(int value, const QString &name)
{
    m_serverValues.append(value);
    MenuAddMode(value, name, QString(), QString());
}

bool FailoverServerMultiSelectField::IsAllServerChecked() const
{
    return GetSelectedModes().contains(m_allValue);
}

void FailoverServerMultiSelectField::Import(QList<int> values)
{
    // Must follow the imported values: if it stayed true for a list without the all value, the
    // next update would take that for a fresh untick and clear the imported servers.
    m_allChecked = values.contains(m_allValue);
    if (GetMenu()) {
        GetMenu()->SetMode(values);
    }
}

void FailoverServerMultiSelectField::SlotUpdateMultiSelectText()
{
    BorvMultiSelectMenu *menu = GetMenu();
    // Checking entries below toggles them, which signals the menu's click again: one pass is enough.
    if (!menu || m_updating) {
        return;
    }
    m_updating = true;
    const bool all = IsAllServerChecked();
    if (all) {
        QList<int> values = m_serverValues;
        values.append(m_allValue);
        menu->SetModeChecked(true, values);
        m_allChecked = true;
        m_fieldText = m_allText;
    } else if (m_allChecked) {
        // The all entry was ticked before and is not now, so every server is unticked too: with
        // servers 3 and 5, the result is none, not both.
        menu->SetModeChecked(false, m_serverValues);
        m_allChecked = false;
        m_fieldText = StrTable::LoadStr(StrTable::vtry_common_common_none);
    } else if (menu->GetMode(false).isEmpty()) {
        m_fieldText = StrTable::LoadStr(StrTable::vtry_common_common_none);
    } else {
        m_fieldText = menu->GetModeStr(false);
    }
    // While the all entry is ticked the servers are disabled, so none can be unticked beside it.
    menu->SetModeEnable(!all, m_serverValues);
    SetElidedText(
        m_fieldText, static_cast<BorvBaseButton *>(this),
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING),
        false);
    m_updating = false;
}
