/*
 * Shows a broadcast task's name, type, audio pattern and target, and moves them between the
 * widgets and the task's JSON. Import fills the widgets and Export reads them back; Reset, Revert,
 * IsDirty and CommitChange are built on that pair and on the snapshot in m_committed. The chosen
 * pattern is also remembered as an id in m_patternId, because the pattern list can be refilled at
 * any time by UpdateAdoPatternContent.
 */
#include "apps/ipspeaker/standin/IpSpeakerBroadcastPageInfo.h"

#include <QGridLayout>

#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"

IpSpeakerBroadcastPageInfo::IpSpeakerBroadcastPageInfo(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr)
    : QWidget(parent), m_mgr(mgr)
{
    m_name = new BorvLineEdit(this, VTYPE_NAME, false, kNameMax);
    m_name->SetUniqueTextList(mgr->GetBroadcastNameListExcludeSelf(), true);
    m_type = new BorvComboBox(this);
    m_type->addItem(StrTable::LoadStr(StrTable::video_analytics_task), 0);
    m_type->addItem(StrTable::LoadStr(StrTable::vtry_common_schedule), 1);
    m_pattern = new BorvComboBox(this);
    m_pattern->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_target = new BorvComboBox(this);
    m_target->addItem(StrTable::LoadStr(StrTable::ip_speaker_individual_speakers), IPSPEAKER_BROADCAST_TARGET_SPEAKERS);
    m_target->addItem(StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_option_speaker_group),
                      IPSPEAKER_BROADCAST_TARGET_GROUP);
    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 300);
    const QList<QPair<StrTable::StringID, QWidget *>> rows{{StrTable::vtry_common_common_name, m_name},
                                                           {StrTable::vtry_common_common_type, m_type},
                                                           {StrTable::intercom_audio_pattern, m_pattern},
                                                           {StrTable::ip_speaker_broadcast_speakers, m_target}};
    for (int row = 0; row < rows.size(); ++row) {
        auto *label = new BorvElideLabel(LoadStrColon(rows[row].first), this);
        label->setBuddy(rows[row].second);
        grid->addWidget(label, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(rows.size(), 1);
    UpdateAdoPatternContent();
    // Connected only after the combos are filled: the first addItem on an empty combo already
    // changes its index, and the manager would pass that on as a change by the user.
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), mgr,
            &IpSpeakerBroadcastPageMgr::SigBoradcastTypeChanged);
    connect(m_target, QOverload<int>::of(&QComboBox::currentIndexChanged), mgr,
            &IpSpeakerBroadcastPageMgr::SigAppliedTargetChanged);
    // The signal activated comes only from a choice by the user, so refilling or selecting in code
    // cannot overwrite the remembered id through this path.
    connect(m_pattern, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_patternId = m_pattern->currentData().toInt(); });
}

// Rebuilds the pattern list from the manager's preloaded JSON, wrapped under "audioPattern" as
// ReadPatterns takes it, and selects the remembered pattern again.
void IpSpeakerBroadcastPageInfo::UpdateAdoPatternContent()
{
    Json::Value data(Json::objectValue);
    data["audioPattern"] = m_mgr->GetPreloadAdoPatternJson();
    const QList<IpSpeakerAudioPattern> patterns = IpSpeakerBroadcastRules::ReadPatterns(data);
    const QSignalBlocker blocker(m_pattern);
    m_pattern->clear();
    for (const IpSpeakerAudioPattern &pattern : patterns) {
        m_pattern->addItem(IpSpeakerBroadcastRules::PatternName(patterns, pattern.id), pattern.id);
    }
    // The first pattern is the fallback only while no pattern was chosen yet (id 0). With id 7
    // remembered and only 3 and 5 listed, nothing is selected, so another pattern is not put in
    // silently; m_patternId stays 7 and is found again if a later refill brings it back.
    m_pattern->SelectByData(m_patternId, m_patternId == 0 && m_pattern->count() > 0 ? 0 : -1);
    if (m_pattern->currentIndex() >= 0) {
        m_patternId = m_pattern->currentData().toInt();
    }
}

void IpSpeakerBroadcastPageInfo::Export(Json::Value &task) const
{
    task["id"] = m_mgr->GetBroadcastTaskId();
    task["name"] = m_name->text().toStdString();
    task["type"] = m_type->currentData().toInt();
    // Written from the selection, not from m_patternId: a remembered pattern that is not in the
    // list goes out as 0.
    task["audio_pattern_id"] = m_pattern->currentIndex() >= 0 ? m_pattern->currentData().toInt() : 0;
    task["applied_target"] = m_target->currentData().toInt();
}

void IpSpeakerBroadcastPageInfo::Import(const Json::Value &task)
{
    // This also covers Revert before the first CommitChange, when m_committed is still null: the
    // fields then stay as they are.
    if (!task.isObject()) {
        return;
    }
    const IpSpeakerBroadcastTask read = IpSpeakerBroadcastRules::Read(task);
    m_name->setText(read.name);
    m_type->SelectByData(read.type, 0);
    m_target->SelectByData(read.appliedTarget, 0);
    // Kept even when the list lacks this id, so that a later UpdateAdoPatternContent can still
    // select it.
    m_patternId = read.audioPatternId;
    m_pattern->SelectByData(m_patternId, -1);
}

bool IpSpeakerBroadcastPageInfo::IsLegal() const
{
    return m_name->IsLegal() && m_pattern->currentIndex() >= 0;
}

void IpSpeakerBroadcastPageInfo::ValidateLineEdit()
{
    m_name->Validate();
    m_pattern->SetInvalidIndex(-1, false);
    m_pattern->ValidateValue();
}

bool IpSpeakerBroadcastPageInfo::IsTaskType() const
{
    return m_type->currentData().toInt() == 0;
}

bool IpSpeakerBroadcastPageInfo::IsAppliedGroupSpeaker() const
{
    return m_target->currentData().toInt() == IPSPEAKER_BROADCAST_TARGET_GROUP;
}

void IpSpeakerBroadcastPageInfo::Reset()
{
    Import(Json::Value(Json::objectValue));
    CommitChange();
}

void IpSpeakerBroadcastPageInfo::Revert()
{
    Import(m_committed);
}

bool IpSpeakerBroadcastPageInfo::IsDirty()
{
    // The comparison covers the whole export, the manager's task id included, so a field added to
    // Export takes part in it without a change here.
    Json::Value now(Json::objectValue);
    Export(now);
    return now != m_committed;
}

void IpSpeakerBroadcastPageInfo::CommitChange()
{
    m_committed = Json::Value(Json::objectValue);
    Export(m_committed);
}
