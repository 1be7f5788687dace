#pragma once
// The "I/O Port" condition of the history filter: the I/O modules of the server chosen in the
// source selector ("All Devices" and one choice per module, keyed by its id on the host) and
// their ports ("All Ports" and "I/O Port 1" ... up to the most ports among the checked modules,
// keyed by the port index). Choices that no longer apply are hidden, never removed; hidden ones
// are neither shown nor reported. Every change of the module list, or of the checked modules,
// checks all choices again; a source set whose modules are unchanged keeps the operator's
// choices. GUI thread only.

#include <QList>
#include <QWidget>

#include "store/BorvDevInfo.h"
#include "widget/filter/BorvVarNameConditionData.h"
#include "widget/input/BorvUnderMouse.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvMultiSelectField;
class BorvSrcComboBox;

class IOModulePortSelectPanel : public QWidget,
                                public BorvRevertableGroup,
                                public BorvVarNameConditionData,
                                public BorvUnderMouse
{
    Q_OBJECT
public:
    IOModulePortSelectPanel(QWidget *parent, BorvSrcComboBox *source);

    BorvMultiSelectField *GetDeviceField() const { return m_device; }
    BorvMultiSelectField *GetPortField() const { return m_port; }
    QStringList GetConditionValue() const override;
    bool IsUnderMouse(QPoint pos) const override;

    // The largest port count among the checked modules of a list (0 when none is checked).
    static int PortCount(const QList<BorvDevInfo> &modules, const QList<int> &checkedIds);
    // Shows the given modules (as the source selector's current set would), for tests.
    void ShowModules(int serverId, const QList<BorvDevInfo> &modules);

public slots:
    void SlotUpdateDeviceList();
    void SlotUpdatePortList();

private:
    QList<BorvDevInfo> CurrentModules(int *serverId) const;
    static void SetSeparatorVisible(BorvMultiSelectField *field, bool visible);

    BorvMultiSelectField *m_device = nullptr;
    BorvMultiSelectField *m_port = nullptr;
    BorvSrcComboBox *m_source = nullptr;
    int m_serverId = -3;
    bool m_overridden = false;
    QList<BorvDevInfo> m_modules;
};
