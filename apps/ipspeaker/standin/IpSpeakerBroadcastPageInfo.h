#pragma once
// STAND-IN: the least broadcast information page, until the broadcast pages land (they replace
// this file and keep its calls): the task's name (1 to 64 characters, no other task's, same
// case), its type ("Task" or "Schedule"), its audio pattern (the host's patterns; "No available
// items." without any) and whom it plays to ("Individual speakers" or "Speaker group"). Export
// writes "id", "name", "type", "audio_pattern_id" and "applied_target". A change of the type or
// the target is told to the other pages through the manager. Changes are what differs from the
// values last committed. GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "widget/BorvRevertable.h"

class BorvComboBox;
class BorvLineEdit;
class IpSpeakerBroadcastPageMgr;

class IpSpeakerBroadcastPageInfo : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    static constexpr int kNameMax = 64;

    IpSpeakerBroadcastPageInfo(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);

    void Export(Json::Value &task) const;
    void Import(const Json::Value &task);
    bool IsLegal() const;
    void ValidateLineEdit();
    bool IsTaskType() const;
    bool IsAppliedGroupSpeaker() const;
    void UpdateAdoPatternContent();

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvComboBox *GetTypeCombo() const { return m_type; }
    BorvComboBox *GetPatternCombo() const { return m_pattern; }
    BorvComboBox *GetTargetCombo() const { return m_target; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

private:
    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvComboBox *m_type = nullptr;
    BorvComboBox *m_pattern = nullptr;
    BorvComboBox *m_target = nullptr;
    int m_patternId = 0;
    Json::Value m_committed;
};
