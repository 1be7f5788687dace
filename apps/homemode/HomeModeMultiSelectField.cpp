/*
 * Makes a stored list of just -1 act as every device checked, on top of the base field's handling
 * of ids. Setting a list and Revert both let the base act first, then check all entries if the
 * menu's origin is -1 and refresh the text. m_storedAll keeps that fact for GetSavedModesStr.
 */
#include "apps/homemode/HomeModeMultiSelectField.h"

#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/menu/BorvMultiSelectModel.h"

HomeModeMultiSelectField::HomeModeMultiSelectField(QWidget *parent) : BorvMultiSelectField(parent, false)
{
}

void HomeModeMultiSelectField::SetDevices(const QVector<Device> &devices)
{
    QVector<BorvMultiSelectModel::Entry> entries;
    entries.reserve(devices.size());
    for (const Device &device : devices) {
        entries.append({device.id, device.name});
    }
    if (!m_model) {
        m_model = new BorvMultiSelectModel(this);
    }
    m_model->SetEntries(entries);
    GetMenu()->SetModeModel(m_model);
    SlotUpdateMultiSelectText();
}

void HomeModeMultiSelectField::SetMode(const QString &modes)
{
    // The base's reading (decimal parts, others skipped) ends in the list form below.
    BorvMultiSelectField::SetMode(modes);
}

void HomeModeMultiSelectField::SetMode(QList<int> modes)
{
    // The whole list must be -1: {-1, 5} does not count as every device.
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

QList<int> HomeModeMultiSelectField::GetCheckedIds() const
{
    return GetSelectedModes();
}

int HomeModeMultiSelectField::GetDeviceCount() const
{
    return GetModeCount();
}

QString HomeModeMultiSelectField::GetSavedModesStr() const
{
    const QList<int> checked = GetCheckedIds();
    // With devices 3, 5 and 8 all checked, a stored -1 goes back as "-1"; with 5 unchecked it
    // becomes "3,8". A stored "3,5,8" stays a list of ids.
    if (m_storedAll && checked.size() == GetDeviceCount()) {
        return QString::number(kAllDevices);
    }
    QStringList numbers;
    for (int id : checked) {
        numbers.append(QString::number(id));
    }
    return numbers.join(QLatin1Char(','));
}
