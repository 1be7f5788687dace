#include "apps/homemode/HomeModeMultiSelectField.h"

#include "widget/menu/BorvMultiSelectMenu.h"

HomeModeMultiSelectField::HomeModeMultiSelectField(QWidget *parent) : BorvMultiSelectField(parent, false)
{
}

void HomeModeMultiSelectField::SetMode(const QString &modes)
{
    // The base's reading (decimal parts, others skipped) ends in the list form below.
    BorvMultiSelectField::SetMode(modes);
}

void HomeModeMultiSelectField::SetMode(QList<int> modes)
{
    m_storedAll = modes == QList<int>{kAllDevices};
    BorvMultiSelectField::SetMode(modes);
    CheckAllMode();
    SlotUpdateMultiSelectText();
}

void HomeModeMultiSelectField::Revert()
{
    BorvMultiSelectField::Revert();
    CheckAllMode();
    SlotUpdateMultiSelectText();
}

void HomeModeMultiSelectField::CheckAllMode()
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (menu && menu->GetOriginModes() == QList<int>{kAllDevices}) {
        menu->SelAllMode();
    }
}

QString HomeModeMultiSelectField::GetSavedModesStr() const
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (m_storedAll && menu && GetSelectedModes().size() == GetModeCount()) {
        return QString::number(kAllDevices);
    }
    return GetSelectedModesNumStr();
}
