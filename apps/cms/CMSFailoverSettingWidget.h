#pragma once
// The "Failover Setting" tab of the central-management window on a host with the failover add-on
// (service 14): the host's failover policy, one record read and written through
// "BORV.Vantory.CMS.Failover" "LoadSetting" / "SaveSetting" (server id 0). The trigger panel
// (automatic failover, the disconnection time in whole minutes, stored in seconds, storage and
// package conditions, automatic stop), the range panel (what the failover server takes over) and
// the failback panel. The nine editable controls are revertable in one fixed order; the last
// successful load or save is the unchanged state. A failed load or save shows its error and
// commits nothing. The page masks its window through SigMaskAll / SigUnmaskAll. GUI thread only.

#include <QList>
#include <QWidget>

#include <json/json.h>

#include "webapi/Destructible.h"
#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvBottomBar;
class BorvCheckBox;
class BorvComboBox;
class BorvElideLabel;
class BorvFieldSet;
class BorvInfoIcon;
class BorvLineEdit;
class BorvMultiSelectField;

class CMSFailoverSettingWidget : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    explicit CMSFailoverSettingWidget(QWidget *parent = nullptr);

    void LoadSetting();
    void SaveSetting();
    void UpdateFldSetTriggerSettings(bool on);
    // Shows a loaded record (the "data" of a "LoadSetting" reply) and commits it.
    void ShowRecord(const Json::Value &data);
    // The "SaveSetting" parameters of what the page shows.
    Json::Value ExportRecord() const;

    void Reset() override {}
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    QString GetHelpIndex() override;

    BorvCheckBox *GetAutoFailoverBox() const { return m_autoFailover; }
    BorvLineEdit *GetDurationField() const { return m_duration; }
    BorvCheckBox *GetStorageBox() const { return m_storage; }
    BorvComboBox *GetStorageCombo() const { return m_storageCond; }
    BorvCheckBox *GetPackageBox() const { return m_package; }
    BorvMultiSelectField *GetPackageField() const { return m_packageCond; }
    BorvCheckBox *GetAutoRestoreBox() const { return m_autoRestore; }
    BorvComboBox *GetFunctionCombo() const { return m_function; }
    BorvCheckBox *GetFailbackBox() const { return m_failback; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    int GetLoadReqCount() const { return m_loads; }

    void LoadCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);
    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

signals:
    void SigMaskAll(bool blShowLoading);
    void SigUnmaskAll();

private:
    void InitTriggerPanel();
    void InitRangePanel();
    void InitFailbackPanel();
    void InitTexts();
    void InitSignal();
    QList<BorvRevertable *> Controls() const;

    BorvFieldSet *m_triggerSet = nullptr;
    BorvFieldSet *m_rangeSet = nullptr;
    BorvFieldSet *m_failbackSet = nullptr;
    BorvCheckBox *m_autoFailover = nullptr;
    BorvElideLabel *m_durationLabel = nullptr;
    BorvLineEdit *m_duration = nullptr;
    BorvCheckBox *m_storage = nullptr;
    BorvComboBox *m_storageCond = nullptr;
    BorvCheckBox *m_package = nullptr;
    BorvMultiSelectField *m_packageCond = nullptr;
    BorvCheckBox *m_autoRestore = nullptr;
    BorvInfoIcon *m_autoRestoreIcon = nullptr;
    BorvElideLabel *m_functionLabel = nullptr;
    BorvComboBox *m_function = nullptr;
    BorvCheckBox *m_failback = nullptr;
    BorvInfoIcon *m_failbackIcon = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    int m_loads = 0;
};
