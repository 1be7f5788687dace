#pragma once
// The row of one digital port on the I/O Port page (IOModulePortSetting): keep box, name, type
// and normal state (the revertable members, saved with the editor's Save) and the port's live
// state. The state label shows an input's trigger state ("Active", "Inactive", "Unknown") as
// the page's input poll sets it, and an output's circuit. For an output of an existing module
// the checkable "Activate Output" applies the trigger at once: "PortSetting" to the owning
// server, then one "PollingDO" whose answer shows the circuit (the button disabled and the
// indicator syncing until then). A module not in normal status sends nothing; its label says
// why. With the keep box checked, type and normal state are off (the normal state without a
// selection, given back on uncheck); unchecked, the capability decides (IONum, setDICap,
// setDOCap). Replies for a deleted row are dropped. GUI thread only.

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <json/json.h>

#include "apps/iomodule/IOModuleEditorRules.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvButton;
class BorvCheckBox;
class BorvComboBox;
class BorvLineEdit;
class BorvSyncingWidget;
class Destructible;
class IOModulePortSetting;
class QLabel;

class IOModulePortPanel : public QWidget, public BorvRevertableGroup
{
    Q_OBJECT
public:
    IOModulePortPanel(QWidget *parent, IOModulePortSetting *owner, int index, const Json::Value &record);

    bool IsLegal();
    int GetIndex() const { return m_index; }
    QString GetName() const;
    int GetType() const;
    bool IsKeepSetting() const;
    int GetNormalState() const;
    bool IsBtnTrig() const;
    // The row as the save sends it.
    IOModuleEditorRules::Port GetPort() const;
    // True when the label shows "Active" (the poll sends it as trigger 1).
    bool GetLabelTrigState() const;
    void SetLabelTrigState(int state);
    void UpdateDOState();
    Json::Value MakePortSettingParam() const;
    QString GetStateText() const;
    // The colour the state shows in: one per state, whichever way the row learnt it.
    QColor GetStateColour() const { return m_stateColour; }

    BorvCheckBox *GetKeepBox() const { return m_keep; }
    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvComboBox *GetTypeCombo() const { return m_type; }
    BorvComboBox *GetNormalCombo() const { return m_normal; }
    BorvButton *GetTriggerButton() const { return m_trigger; }

    void PortSettingCallback(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void PollingDOCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigSavePortSettingStarted();
    void SigSavePortSettingFinished(bool blSuccess);

public slots:
    void SlotUpdateUi();
    void SlotHandleDOTrig();

private:
    void SetStateLabelForDI(int state);
    void SetStateLabelForDO(int state);
    void SetStateLabelByNormalState(int normal, bool triggered);
    void SetStateLabelAbnormal();
    void UpdateTriggerText();
    void ShowState(const QString &text, int colourKey);
    Json::Value Cap() const;
    int ModuleStatus() const;

    int m_index = 0;
    QPointer<IOModulePortSetting> m_owner;
    BorvCheckBox *m_keep = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvComboBox *m_type = nullptr;
    BorvComboBox *m_normal = nullptr;
    int m_rememberedNormal = 0;
    QLabel *m_state = nullptr;
    QString m_stateText;
    QColor m_stateColour;
    BorvButton *m_trigger = nullptr;
    BorvSyncingWidget *m_syncing = nullptr;
};
