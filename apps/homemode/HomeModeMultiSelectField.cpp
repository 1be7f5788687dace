#include "apps/homemode/HomeModeMultiSelectField.h"

#include "skin/Skin.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvAction.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/mixin/BorvSignalBlocker.h"

HomeModeMultiSelectField::HomeModeMultiSelectField(QWidget *parent) : BorvMultiSelectField(parent, false)
{
}

void HomeModeMultiSelectField::SetDevices(const QVector<Device> &devices)
{
    m_devices = devices;
    m_pending = !devices.isEmpty();
    m_checked.clear();
    m_origin.clear();
    for (const Device &device : m_devices) {
        m_checked.insert(device.id);
        m_origin.append(device.id);
    }
    SlotUpdateMultiSelectText();
}

BorvMultiSelectMenu *HomeModeMultiSelectField::GetEntryMenu()
{
    MakeEntries();
    return GetMenu();
}

void HomeModeMultiSelectField::MakeEntries()
{
    if (!m_pending) {
        return;
    }
    m_pending = false;
    for (const Device &device : m_devices) {
        BorvMultiSelectField::MenuAddMode(device.id, device.name);
    }
    BorvMultiSelectMenu *menu = GetMenu();
    menu->RegSignal();
    // The committed list as it was set, then the ticks as they stand; no tick announced.
    {
        BorvSignalBlocker quiet(menu);
        menu->SetMode(m_origin);
    }
    for (MultiSelectModeBtn *button : menu->GetChkBtnList()) {
        BorvSignalBlocker blocker(button);
        button->setChecked(m_checked.contains(button->GetMode()));
    }
    m_devices.clear();
    m_checked.clear();
    m_origin.clear();
    SlotUpdateMultiSelectText();
}

QList<int> HomeModeMultiSelectField::DevicesAmong(const QSet<int> &ids) const
{
    QList<int> among;
    for (const Device &device : m_devices) {
        if (ids.contains(device.id)) {
            among.append(device.id);
        }
    }
    return among;
}

void HomeModeMultiSelectField::nextCheckState()
{
    MakeEntries();
    BorvMultiSelectField::nextCheckState();
}

void HomeModeMultiSelectField::SetMode(const QString &modes)
{
    // The base's reading (decimal parts, others skipped) ends in the list form below.
    BorvMultiSelectField::SetMode(modes);
}

void HomeModeMultiSelectField::SetMode(QList<int> modes)
{
    m_storedAll = modes == QList<int>{kAllDevices};
    if (m_pending) {
        m_origin = modes;
        const QList<int> among = DevicesAmong(QSet<int>(modes.begin(), modes.end()));
        m_checked = QSet<int>(among.begin(), among.end());
    } else {
        BorvMultiSelectField::SetMode(modes);
    }
    CheckAllMode();
    SlotUpdateMultiSelectText();
}

void HomeModeMultiSelectField::Revert()
{
    if (m_pending) {
        const QList<int> among = DevicesAmong(QSet<int>(m_origin.begin(), m_origin.end()));
        m_checked = QSet<int>(among.begin(), among.end());
    } else {
        BorvMultiSelectField::Revert();
    }
    CheckAllMode();
    SlotUpdateMultiSelectText();
}

void HomeModeMultiSelectField::Reset()
{
    if (!m_pending) {
        BorvMultiSelectField::Reset();
        return;
    }
    for (const Device &device : m_devices) {
        m_checked.insert(device.id);
    }
    CommitChange();
}

bool HomeModeMultiSelectField::IsDirty()
{
    if (!m_pending) {
        return BorvMultiSelectField::IsDirty();
    }
    const QSet<int> origin(m_origin.begin(), m_origin.end());
    for (const Device &device : m_devices) {
        if (m_checked.contains(device.id) != origin.contains(device.id)) {
            return true;
        }
    }
    return false;
}

void HomeModeMultiSelectField::CommitChange()
{
    if (!m_pending) {
        BorvMultiSelectField::CommitChange();
        return;
    }
    m_origin = GetCheckedIds();
    SlotUpdateMultiSelectText();
}

void HomeModeMultiSelectField::CheckAllMode()
{
    if (m_pending) {
        if (m_origin == QList<int>{kAllDevices}) {
            for (const Device &device : m_devices) {
                m_checked.insert(device.id);
            }
        }
        return;
    }
    BorvMultiSelectMenu *menu = GetMenu();
    if (menu && menu->GetOriginModes() == QList<int>{kAllDevices}) {
        menu->SelAllMode();
    }
}

QList<int> HomeModeMultiSelectField::GetCheckedIds() const
{
    return m_pending ? DevicesAmong(m_checked) : GetSelectedModes();
}

int HomeModeMultiSelectField::GetDeviceCount() const
{
    return m_pending ? m_devices.size() : GetModeCount();
}

QString HomeModeMultiSelectField::GetSavedModesStr() const
{
    const QList<int> checked = GetCheckedIds();
    if (m_storedAll && checked.size() == GetDeviceCount()) {
        return QString::number(kAllDevices);
    }
    QStringList numbers;
    for (int id : checked) {
        numbers.append(QString::number(id));
    }
    return numbers.join(QLatin1Char(','));
}

void HomeModeMultiSelectField::SlotUpdateMultiSelectText()
{
    BorvMultiSelectMenu *menu = GetMenu();
    if (!m_pending || !menu) {
        BorvMultiSelectField::SlotUpdateMultiSelectText();
        return;
    }
    // As the base words it: none, all, or the checked devices' names.
    QString text;
    if (m_checked.isEmpty()) {
        text = menu->HasModeNone() ? menu->GetNoneAction()->GetText() : QString();
    } else if (menu->HasModeAll() && m_checked.size() == m_devices.size()) {
        text = menu->GetAllAction()->GetText();
    } else {
        QStringList names;
        for (const Device &device : m_devices) {
            if (m_checked.contains(device.id)) {
                names.append(device.name);
            }
        }
        text = names.join(QLatin1Char(','));
    }
    SetElidedText(
        text, this,
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::TEXT_TOTAL_RIGHT_PADDING),
        true);
}
