#pragma once
// The broadcast's "Information" page, in the edit window and the add wizard: the task's name
// (1 to 32 characters, no other task's name in the same case), its type ("Task" or "Schedule"),
// the host audio pattern it plays and its applied target ("Individual speakers" or "Speaker
// group"), with a note under them about the target chosen. The type and the target are told to
// the other pages through the manager. The play button previews the chosen pattern on this
// computer's sound output until it is pressed again, the pattern ends, another pattern is
// chosen, or the page or its window goes; the pattern label's link opens the audio pattern app.
// Export writes "id", "name", "type", "audio_pattern_id" and "applied_target". Changes are the
// exported values that differ from those last committed (a pattern list that is reloaded in
// another order changes nothing). GUI thread only.

#include <QWidget>

#include <json/json.h>

#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "widget/mixin/BorvRevertable.h"

class BorvComboBox;
class BorvImgToggleButton;
class BorvLineEdit;
class BorvWrapLabel;
class IpSpeakerBroadcastPageMgr;

class IpSpeakerBroadcastPageInfo : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    static constexpr int kNameMax = 32;

    IpSpeakerBroadcastPageInfo(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr);
    ~IpSpeakerBroadcastPageInfo() override;

    void Export(Json::Value &task) const;
    void Import(const Json::Value &task);
    bool IsLegal() const;
    void ValidateLineEdit();
    bool IsTaskType() const;
    bool IsAppliedGroupSpeaker() const;
    void UpdateAdoPatternContent();

    // The (id, display name) pairs of the host's patterns, in the list's order.
    QList<QPair<int, QString>> GetAdoPatternIdNameList() const;
    // `info` (its id set) filled from the pattern list; only the id when the list lacks it.
    void GetAdoPatternInfo(AudioPatternInfo &info) const;
    void PlayAdoPattern(int id);
    static QString GetAdoPatternLabelString();

    BorvLineEdit *GetNameEdit() const { return m_name; }
    BorvComboBox *GetTypeCombo() const { return m_type; }
    BorvComboBox *GetPatternCombo() const { return m_pattern; }
    BorvComboBox *GetTargetCombo() const { return m_target; }
    BorvImgToggleButton *GetPlayButton() const { return m_play; }
    BorvWrapLabel *GetPatternLabel() const { return m_patternLabel; }
    BorvWrapLabel *GetHintLabel() const { return m_hint; }

    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override { return false; }
    void CommitChange() override;

public slots:
    void SlotStopAdoPattern();
    void SlotToggleAdoOut(bool on);
    void SlotLaunchAdoPatternApp();
    void SlotAdoLinkHovered(const QString &link);
    void SlotChangeHintInfo();

private:
    void InitUi();
    QList<IpSpeakerAudioPattern> ReadPatterns() const;
    void SlotAdoPatternChanged();

    IpSpeakerBroadcastPageMgr *m_mgr = nullptr;
    BorvWrapLabel *m_patternLabel = nullptr;
    BorvLineEdit *m_name = nullptr;
    BorvComboBox *m_type = nullptr;
    BorvComboBox *m_pattern = nullptr;
    BorvComboBox *m_target = nullptr;
    BorvImgToggleButton *m_play = nullptr;
    BorvWrapLabel *m_hint = nullptr;
    // The pattern last imported or chosen: kept across a reload of the list that lacked it.
    int m_patternId = 0;
    Json::Value m_committed;
};
