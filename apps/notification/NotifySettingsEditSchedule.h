#pragma once
// The weekly notification schedule of one event of the recording server (Edit Schedule > Edit on
// the Rules tab): in which half-hours of the week the event may notify. Device events keep one
// schedule per device (camera, I/O module, door or controller, transaction device, IP speaker)
// and some types one per input or camera application; the action-rule event one per rule. Up to
// four choice rows above the grid (source server, device, item, rule) narrow down what the
// schedule belongs to; which rows show depends on the event's group and type.
//
// Contract: the opener shows the window and calls Load. Each row's list is loaded, reset to its
// first item and committed, which loads the next row and finally the schedule
// ("BORV.Vantory.Notification.Schedule", one Get/Set method per kind). Cameras and action rules
// are read page by page until a short page or the reply's total, so none is left out on a large
// server. A choice changed with unsaved grid edits asks first; No restores the choice. Save sends
// nothing without edits ("No settings were changed."); a good save commits, a failed one keeps the
// edits. One tracked request at a time (the next aborts it). Deleted when closed. GUI thread only.

#include <QMap>
#include <QSharedPointer>

#include <json/json.h>

#include "storeutil/NotifySettingsEvent.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/window/BorvWindow.h"

class BorvComboBox;
class BorvElideLabel;
class BorvScheduleLegend;
class BorvSchedulePicker;
class BorvSrcList;
class Destructible;

// The digital inputs of an I/O module record: "DINum", but one when "multiDI" is false.
int GetDiCnt(const Json::Value &record);

class NotifySettingsEditSchedule : public BorvWindow, public BorvRevertable
{
    Q_OBJECT
public:
    // Which rows the event needs and which Get/Set methods it speaks.
    enum Kind
    {
        KIND_OTHER = 0,
        KIND_CAMERA,
        KIND_IOMODULE,
        KIND_ACCESS,
        KIND_TRANS,
        KIND_SPEAKER,
        KIND_ACTRULE,
    };

    explicit NotifySettingsEditSchedule(const NotifySettingsEvent &event);
    ~NotifySettingsEditSchedule() override;

    void Load();

    static Kind KindOf(const NotifySettingsEvent &event);
    Kind GetKind() const { return KindOf(m_event); }
    const NotifySettingsEvent &GetEvent() const { return m_event; }

    // The member key a device record must have set to be offered for the event type ("" none).
    QString GetFilterDevString() const;
    static bool IsDevFilteredOut(const QString &key, const Json::Value &record);
    // The method and parameters of the schedule load and of the save, for the rows' choices.
    QString LoadMethod() const;
    Json::Value LoadParams() const;
    QString SaveMethod() const;
    int SaveVersion() const;
    Json::Value SaveParams() const;
    // Writes the grid's current schedule into params["schedule"]: 7 arrays of 48 {"schedule":
    // "0"|"1"}.
    void GetJsonSchedule(Json::Value &params) const;

    void Reset() override;
    void Revert() override {}
    bool IsDirty() override;
    bool IsDefault() override { return true; }
    void CommitChange() override;

    BorvComboBox *GetSourceBox() const { return m_srcCmb; }
    BorvComboBox *GetDeviceBox() const { return m_devCmb; }
    BorvComboBox *GetItemBox() const { return m_itemCmb; }
    BorvComboBox *GetRuleBox() const { return m_ruleCmb; }
    BorvElideLabel *GetDeviceLabel() const { return m_devLabel; }
    BorvElideLabel *GetItemLabel() const { return m_itemLabel; }
    BorvSchedulePicker *GetPicker() const { return m_picker; }
    BorvScheduleLegend *GetLegend() const { return m_legend; }
    const QMap<int, Json::Value> &GetDeviceMap() const { return m_devMap; }
    bool IsLoading() const { return m_reqId != 0 || m_ruleReqId != 0; }

    // Reply handlers (success, reply data, parameters sent, owner guard).
    void LoadCamIomListBack(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void LoadAcsListBack(bool success, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void TransListCallback(bool success, const Json::Value &data, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void LoadActRuleCallBack(bool success, const Json::Value &data, const Json::Value &params,
                             QSharedPointer<Destructible> owner);
    void LoadScheduleBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);
    void SaveScheduleBack(bool success, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

public slots:
    void SlotCmbIndexChanged();
    void SlotCmbCommitChange(BorvComboBox *pCmb);
    void SlotConfirmCmbChange(BorvComboBox *pCmb);
    void SlotCmbRevert(BorvComboBox *pCmb);
    void SlotSave();
    void SlotClose();
    void SlotConfirmClose();

private:
    void InitUi();
    void InitSignal();
    void RetranslateUi();
    bool IsSourceShown() const;
    bool IsItemType() const;
    int Type() const;
    int Group() const;
    int CurrentServerId() const;
    void LoadServList();
    void LoadCamIomList();
    void RequestCamPage(int serverId, int start);
    void LoadAcsList();
    void LoadTransList();
    void LoadSpeakerList();
    void LoadActList();
    void RequestRulePage(int start);
    void LoadEventItemList();
    void LoadSchedule();
    void FinishList(BorvComboBox *combo);
    void AbortPending();
    void ShowGrid(bool shown);
    void EndLoad();

    NotifySettingsEvent m_event;
    BorvSrcList *m_srcList = nullptr;
    BorvElideLabel *m_srcLabel = nullptr;
    BorvElideLabel *m_devLabel = nullptr;
    BorvElideLabel *m_itemLabel = nullptr;
    BorvElideLabel *m_ruleLabel = nullptr;
    BorvComboBox *m_srcCmb = nullptr;
    BorvComboBox *m_devCmb = nullptr;
    BorvComboBox *m_itemCmb = nullptr;
    BorvComboBox *m_ruleCmb = nullptr;
    BorvScheduleLegend *m_legend = nullptr;
    BorvSchedulePicker *m_picker = nullptr;
    QMap<int, Json::Value> m_devMap;
    int m_reqId = 0;
    int m_ruleReqId = 0;
    int m_serverId = 0;
    bool m_ruleSeen = false;
};
