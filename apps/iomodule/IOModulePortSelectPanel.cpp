/*
 * Fills two linked multi-select fields: the source selector's modules feed the device field, and
 * the modules checked there decide how many ports the port field offers. Changes run one way, from
 * SlotUpdateDeviceList to SlotUpdatePortList. Both slots hide the whole menu and then show what
 * applies, creating a choice only when its key is new.
 */
#include "apps/iomodule/IOModulePortSelectPanel.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

#include "store/BorvSrcInfo.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/selector/BorvSrcComboBox.h"

IOModulePortSelectPanel::IOModulePortSelectPanel(QWidget *parent, BorvSrcComboBox *source)
    : QWidget(parent), m_source(source)
{
    m_device = new BorvMultiSelectField(this, true);
    m_port = new BorvMultiSelectField(this, true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_device);
    column->addWidget(m_port);
    m_device->ClearModes();
    m_device->MenuAddModeAll(StrTable::vtry_common_categ_all_device);
    m_device->MenuAddSeparator();
    m_port->ClearModes();
    m_port->MenuAddModeAll(StrTable::camera_iomodule_all_ports);
    m_port->MenuAddSeparator();
    AddRevertable(m_device);
    AddRevertable(m_port);
    if (m_source) {
        connect(m_source, &BorvTreeComboBox::SigActive, this, &IOModulePortSelectPanel::SlotUpdateDeviceList);
    }
    connect(m_device, &BorvMultiSelectField::SigActivated, this, &IOModulePortSelectPanel::SlotUpdatePortList);
    // Fills both fields before the commits below, so the initial state with everything checked is
    // the committed one. It also serves a panel without a source, which has no signal to start it.
    SlotUpdateDeviceList();
    m_device->CommitChange();
    m_port->CommitChange();
}

QList<BorvDevInfo> IOModulePortSelectPanel::CurrentModules(int *serverId) const
{
    // Once ShowModules has been called, the selector is no longer read.
    if (m_overridden) {
        *serverId = m_serverId;
        return m_modules;
    }
    BorvSrcInfo set;
    if (m_source) {
        const QVariant key = m_source->GetCurrentKey();
        // The selector's key can be of another type; the set then stays default-constructed.
        if (key.userType() == qMetaTypeId<BorvSrcInfo>()) {
            set = key.value<BorvSrcInfo>();
        }
    }
    *serverId = set.id;
    return set.ioModules;
}

void IOModulePortSelectPanel::ShowModules(int serverId, const QList<BorvDevInfo> &modules)
{
    // From now on the panel shows this set in place of the selector's; each call rebuilds.
    m_overridden = true;
    m_serverId = serverId;
    m_modules = modules;
    SlotUpdateDeviceList();
}

void IOModulePortSelectPanel::SetSeparatorVisible(BorvMultiSelectField *field, bool visible)
{
    for (BorvMenuSeparator *separator : field->GetMenu()->findChildren<BorvMenuSeparator *>()) {
        separator->setVisible(visible);
    }
}

void IOModulePortSelectPanel::SlotUpdateDeviceList()
{
    // Blocks the field's own signals while its menu is rebuilt. SigActivated would otherwise start
    // SlotUpdatePortList on a half-filled menu; the explicit call at the end takes its place.
    QSignalBlocker blocker(m_device);
    int serverId = -2;
    const QList<BorvDevInfo> modules = CurrentModules(&serverId);
    // A set given through ShowModules is left out of this test: CurrentModules then returns the
    // very members compared here, so they would be equal each time and nothing would be rebuilt.
    if (!m_overridden && serverId == m_serverId && modules == m_modules) {
        return;
    }
    m_serverId = serverId;
    m_modules = modules;
    BorvMultiSelectMenu *menu = m_device->GetMenu();
    menu->HideModeBtn();
    // An empty list leaves no choice below the separator, so the separator goes too.
    SetSeparatorVisible(m_device, !modules.isEmpty());
    QList<int> ids;
    for (const BorvDevInfo &module : modules) {
        if (!menu->GetModeBtn(module.id)) {
            m_device->MenuAddMode(module.id, module.name);
        }
        menu->SetModeBtnVisible(module.id, true);
        ids.append(module.id);
    }
    menu->SetModeChecked(true, ids);
    m_device->SetupWithoutCommit();
    SlotUpdatePortList();
}

int IOModulePortSelectPanel::PortCount(const QList<BorvDevInfo> &modules, const QList<int> &checkedIds)
{
    int count = 0;
    for (const BorvDevInfo &module : modules) {
        if (checkedIds.contains(module.id)) {
            // Takes the largest count, not the sum, because a port index is shared by the modules.
            // With modules of 4, 16 and 8 ports and only the first and third checked, the result
            // is 8.
            count = qMax(count, module.ioPorts.size());
        }
    }
    return count;
}

void IOModulePortSelectPanel::SlotUpdatePortList()
{
    QSignalBlocker blocker(m_port);
    int serverId = -2;
    const int count = PortCount(CurrentModules(&serverId), m_device->GetSelectedModes());
    BorvMultiSelectMenu *menu = m_port->GetMenu();
    menu->HideModeBtn();
    SetSeparatorVisible(m_port, count > 0);
    QList<int> ports;
    for (int i = 0; i < count; ++i) {
        // Keys count from 0, labels from 1. Going from 8 ports to 4 hides keys 4 to 7; going back
        // to 8 shows the same buttons again without adding them twice.
        if (!menu->GetModeBtn(i)) {
            m_port->MenuAddMode(i, QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::camera_io_port)).arg(i + 1));
        }
        menu->SetModeBtnVisible(i, true);
        ports.append(i);
    }
    menu->SetModeChecked(true, ports);
    m_port->SetupWithoutCommit();
}

QStringList IOModulePortSelectPanel::GetConditionValue() const
{
    return m_port->GetConditionValue();
}

bool IOModulePortSelectPanel::IsUnderMouse(QPoint pos) const
{
    return m_device->IsUnderMouse(pos) || m_port->IsUnderMouse(pos);
}
