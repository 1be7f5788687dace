#pragma once
// The editor of one action of an action rule: a titled field set ("Action <n>") on the action
// page holding a 29-row form of which only the rows the current choices need are shown: the
// source, server and device, the action type, its item (preset, patrol, audio pattern, output,
// intercom action), the repeat and time rows, the return position, the webhook and IFTTT forms
// and the snapshot rows of a notification.
//
// Contract:
// - Lists that depend on each other are filled with their signals blocked; each change slot
//   then runs the dependent updates itself in a fixed order (SlotSourceChanged,
//   SlotUpdateServerDepend, SlotUpdateCamDeviceDepend, SlotUpdateActDepend, ...).
// - Device data missing from the page manager's caches is fetched in the background; the lists
//   show their empty texts meanwhile and are refilled on the manager's signals.
// - Export always writes every key of the save form; Import reads the read form with the typed
//   readers (a member of another type is its default) and reports a disconnected server.
// - A test send passes the form to the server through the page manager; the journal line of a
//   test never holds the webhook password or the IFTTT key. The preview plays the chosen audio
//   pattern through the audio-pattern thread and stops on its SigAudioStop.
// - An action whose stored source is not offered here (its add-on is off) leaves the source list
//   without selection and is incomplete (IsLocked), so it is never saved as another source; so
//   is an action whose stored type the device no longer offers.
// - Clear() empties every text field.
// GUI thread only.

#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QSet>
#include <QSharedPointer>

#include <json/json.h>

#include "widget/input/BorvFieldSet.h"
#include "widget/mixin/BorvLockable.h"
#include "widget/mixin/BorvRevertable.h"

class ActRulePageMgr;
class BorvComboBox;
class BorvElideLabel;
class BorvImgToggleButton;
class BorvInfoIcon;
class BorvLineEdit;
class BorvSyncPanel;
class Destructible;
class QGridLayout;

class ActionFieldSet : public BorvFieldSet, public BorvRevertable, public BorvLockable
{
    Q_OBJECT
public:
    enum ROW : int
    {
        ROW_SRC = 0,
        ROW_SERVER,
        ROW_CAM,
        ROW_IOMODULE,
        ROW_SPEAKER,
        ROW_DOOR,
        ROW_ACTION,
        ROW_PRESET,
        ROW_PATROL,
        ROW_ADO_PATTERN,
        ROW_DO,
        ROW_INTERCOM,
        ROW_URL,
        ROW_USER,
        ROW_PASSWORD,
        ROW_KEY,
        ROW_EVENT,
        ROW_VALUE1,
        ROW_VALUE2,
        ROW_VALUE3,
        ROW_METHOD,
        ROW_CONTENT_TYPE,
        ROW_BODY,
        ROW_TIMES,
        ROW_DURATION,
        ROW_RET_POS,
        ROW_SNAPSHOT,
        ROW_SNAP_SERVER,
        ROW_SNAP_CAM,
        ROW_COUNT
    };

    ActionFieldSet(QWidget *parent, ActRulePageMgr *mgr, int idx);
    ~ActionFieldSet() override;

    int GetIdx() const { return m_idx; }
    void SetIdx(int idx);
    void ResetContent();
    void AdjustSize();
    int GetDevId() const;
    int GetActItemId() const;
    bool IsTypeAvailable(int srcType) const;
    bool IsLensAction() const;
    // The action id the field set saves (its export's "actId").
    int SavedActId() const;

    Json::Value Export() const;
    // True when the action's server is not 0 and not in normal state (the caller reports it).
    bool Import(const Json::Value &record);
    void UpdateTitleStatus(const Json::Value &record);
    void UpdateActionFromEvtChanged();
    void UpdateRuleTypeChanged();
    void ResetInvalidCmbAdoPattern();
    void ValidateSelection();
    void Clear();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;
    bool IsLocked() override;

    // Replies of the test requests (public for the callback adapters).
    void TestSendReqIFTTTCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                                  QSharedPointer<Destructible> owner);
    void TestSendReqWebhookCallBack(bool ok, const Json::Value &data, const Json::Value &params,
                                    QSharedPointer<Destructible> owner);
    void PlayAdoPattern(int patternId);
    void SetAdoPatternBtnPlay();

    // For tests, the gallery and the page.
    bool IsRowShown(ROW row) const;
    QWidget *GetRowLabel(ROW row) const;
    BorvComboBox *GetCombo(ROW row) const;
    BorvLineEdit *GetEdit(ROW row) const;
    BorvComboBox *GetTimeUnitCombo() const { return m_cmbTimeUnit; }
    BorvImgToggleButton *GetAdoPlayBtn() const { return m_btnAdoPlay; }
    BorvSyncPanel *GetTestPanel() const { return m_testPanel; }

signals:
    void SigActionChanged();
    void SigUpdateCmbCamCapDone();

public slots:
    void SlotSourceChanged();
    void SlotUpdateSourceDepend();
    void SlotUpdateServerDepend();
    void SlotUpdateCamDeviceDepend();
    void SlotUpdateIOModuleDeviceDepend();
    void SlotUpdateSpeakerDeviceDepend();
    void SlotUpdSendNotificationServerDepend();
    void SlotEnumRecCamCapDone();
    void SlotUpdateActDepend();
    void SlotUpdateRepeatTimesDepend();
    void SlotUpdateTimeUnitDepend();
    void SlotMethodChanged();
    void SlotAttachSnapshot();
    void SlotTestSendReq();
    void SlotAdoPatternChanged();
    void SlotToggleAdoOut(bool blPlay);
    void SlotStopAdoPattern();

private:
    struct Row
    {
        QWidget *label = nullptr;
        QList<QWidget *> widgets;
    };

    void InitUi();
    void InitContent();
    void InitSignal();
    void InitTestConnectPanel(QWidget *parent);
    BorvElideLabel *AddLabel(ROW row, const QString &text, bool colon = true);
    BorvComboBox *AddCombo(ROW row, const QString &label, const QString &emptyText, bool invalidNone);
    BorvLineEdit *AddEdit(ROW row, const QString &label, bool allowBlank);
    void SetRowVisible(ROW row, bool visible);
    void SetRowLabel(ROW row, const QString &text);

    int Src() const;
    int Act() const;
    int Server() const;
    int Cam() const;
    int CapCamId() const;
    int RuleType() const;
    int AppCrvId() const;
    bool IsCmsTop() const;

    void RequestCameras(int server);
    void DoUpdateServerDepend();
    void DoUpdSendNotificationServerDepend();
    // A server row (ROW_SERVER, ROW_SNAP_SERVER) naming a server that is not connected says so,
    // and unless keep goes back to its first entry.
    void CheckServerValid(ROW row, bool keep);
    void UpdateCmbServVisible();
    void UpdateCmbCamDeviceContent();
    void UpdateCmbCamDeviceVisible();
    void UpdateCmbIOModuleDeviceContent();
    void UpdateCmbIOModuleDeviceVisible();
    void UpdateCmbSpeakerDeviceContent();
    void UpdateCmbSpeakerDeviceVisible();
    void UpdateCmbDoorDeviceContent();
    void UpdateCmbDoorDeviceVisible();
    void UpdateCmbSendNotificationCamDevContent();
    void UpdateCmbAction();
    void UpdatePresetPatrolData();
    void UpdateCmbPreset();
    void UpdateCmbPatrol();
    void UpdateCmbDO();
    void UpdateCmbIntercomActContent();
    void UpdateCmbIntercomActVisible();
    void UpdateRecAdoPatternData();
    void UpdateCmbAdoPattern(bool keepNone);
    void UpdateEditUrlUserPasswd();
    void UpdateCmbRepeatTimes();
    void UpdateIntDuraContent();
    void UpdateIntDuraEnabled();
    void UpdateEditIntDuraEnabled();
    void UpdateEditIntDuraValidRange();
    void UpdateCmbReturnPosContent();
    void UpdateCmbReturnPosStatus();
    void UpdateCmbReturnPosEnabled();
    void UpdateIFTTTContent();
    void UpdateBtnTestSend();
    void UpdateCmbSendNotify();
    bool IsRefCmbValid() const;
    QList<QPair<QString, int>> GetCamDOList() const;
    QList<QPair<QString, int>> GetIOModuleDOList() const;
    QList<BorvComboBox *> AllCombos() const;
    QList<BorvLineEdit *> AllEdits() const;
    void ShowTestResult(bool ok, const QString &failText);

    ActRulePageMgr *m_mgr = nullptr;
    int m_idx = 1;
    int m_recordId = -1;
    QWidget *m_content = nullptr;
    QGridLayout *m_grid = nullptr;
    Row m_rows[ROW_COUNT];
    BorvComboBox *m_combos[ROW_COUNT] = {};
    BorvLineEdit *m_edits[ROW_COUNT] = {};
    BorvComboBox *m_cmbTimeUnit = nullptr;
    QWidget *m_durWidget = nullptr;
    BorvImgToggleButton *m_btnAdoPlay = nullptr;
    BorvInfoIcon *m_infoUrl = nullptr;
    BorvInfoIcon *m_infoKey = nullptr;
    BorvInfoIcon *m_infoMethod = nullptr;
    BorvSyncPanel *m_testPanel = nullptr;
    QMetaObject::Connection m_camCapConnection;
    QSet<QPair<int, int>> m_presetAsked;
};
