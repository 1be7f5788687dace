/*
 * Shows and edits a broadcast's name, type, audio pattern and applied target, and can play the
 * chosen pattern as a preview. Import fills the widgets from a task's JSON and Export reads them
 * back; the edit state is the last committed export compared with a new one. The pattern list
 * comes from the manager and may be filled again at any time, so the wanted pattern id is kept
 * apart from the combo box. Type and target changes go out through the manager's signals. The
 * preview runs on the one AudioPatternThread instance, and the play button has to be kept in step
 * with it.
 */
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"

#include <QCursor>
#include <QGridLayout>
#include <QVBoxLayout>

#include "apps/audio/AudioPatternThread.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/MainDialogBase.h"

IpSpeakerBroadcastPageInfo::IpSpeakerBroadcastPageInfo(QWidget *parent, IpSpeakerBroadcastPageMgr *mgr)
    : QWidget(parent), m_mgr(mgr)
{
    InitUi();
    UpdateAdoPatternContent();
}

IpSpeakerBroadcastPageInfo::~IpSpeakerBroadcastPageInfo()
{
    // A preview this page started ends with it.
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        // Disconnected before the stop, so that a stop signal cannot run SlotStopAdoPattern on a
        // page being destroyed.
        disconnect(thread, nullptr, this, nullptr);
        thread->Stop(this);
    }
}

void IpSpeakerBroadcastPageInfo::InitUi()
{
    auto *nameLabel = new BorvWrapLabel(this, BorvWrapLabel::POLICY_FULL_WIDTH);
    nameLabel->setText(LoadStrColon(StrTable::vtry_common_common_name));
    auto *typeLabel = new BorvWrapLabel(this, BorvWrapLabel::POLICY_FULL_WIDTH);
    typeLabel->setText(LoadStrColon(StrTable::vtry_common_common_type));
    m_patternLabel = new BorvWrapLabel(this);
    m_patternLabel->setText(GetAdoPatternLabelString() + QLatin1Char(':'));
    m_patternLabel->setTextFormat(Qt::RichText);
    auto *targetLabel = new BorvWrapLabel(this);
    targetLabel->setText(LoadStrColon(StrTable::ip_speaker_applied_target));

    m_name = new BorvLineEdit(this, VTYPE_NAME, false, kNameMax);
    // The task's own name is left out of the list, so keeping it unchanged is not a duplicate.
    m_name->SetUniqueTextList(m_mgr->GetBroadcastNameListExcludeSelf(), true);
    m_type = new BorvComboBox(this);
    m_type->addItem(StrTable::LoadStr(StrTable::video_analytics_task), 0);
    m_type->addItem(StrTable::LoadStr(StrTable::vtry_common_schedule), 1);
    m_pattern = new BorvComboBox(this);
    m_pattern->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_target = new BorvComboBox(this);
    m_target->addItem(StrTable::LoadStr(StrTable::ip_speaker_individual_speakers), IPSPEAKER_BROADCAST_TARGET_SPEAKERS);
    m_target->addItem(StrTable::LoadStr(StrTable::ip_speaker_ip_speaker_option_speaker_group),
                      IPSPEAKER_BROADCAST_TARGET_GROUP);
    m_play = new BorvImgToggleButton(this, IMG_TOGGLE_MINI_PLAY_STOP);
    m_play->setCheckable(true);
    m_play->setEnabled(false);
    nameLabel->setBuddy(m_name);
    typeLabel->setBuddy(m_type);
    m_patternLabel->setBuddy(m_pattern);
    targetLabel->setBuddy(m_target);

    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 300);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(typeLabel, 1, 0);
    grid->addWidget(m_type, 1, 1);
    grid->addWidget(m_patternLabel, 2, 0);
    grid->addWidget(m_pattern, 2, 1);
    grid->addWidget(m_play, 2, 2, Qt::AlignLeft);
    grid->addWidget(targetLabel, 3, 0);
    grid->addWidget(m_target, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);

    m_hint = new BorvWrapLabel(this);
    m_hint->setMinimumHeight(28);
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::RichText);
    m_hint->EnableAutoWrap(this, 1.0f);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(0);
    column->addLayout(grid);
    column->addStretch(1);
    column->addWidget(m_hint);
    // The connections are made below, after the boxes are filled: filling them sends nothing to
    // the manager, but the first hint has to be set by hand.
    SlotChangeHintInfo();

    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), m_mgr,
            &IpSpeakerBroadcastPageMgr::SigBoradcastTypeChanged);
    connect(m_target, QOverload<int>::of(&QComboBox::currentIndexChanged), m_mgr,
            &IpSpeakerBroadcastPageMgr::SigAppliedTargetChanged);
    connect(m_target, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IpSpeakerBroadcastPageInfo::SlotChangeHintInfo);
    connect(m_pattern, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &IpSpeakerBroadcastPageInfo::SlotAdoPatternChanged);
    // activated fires only for a choice by the user, while currentIndexChanged also fires for
    // changes made in code. So m_patternId follows the user's picks here and is not lost when code
    // leaves the box without a selection.
    connect(m_pattern, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_patternId = m_pattern->currentData().toInt(); });
    connect(m_play, &QAbstractButton::toggled, this, &IpSpeakerBroadcastPageInfo::SlotToggleAdoOut);
    connect(m_patternLabel, &QLabel::linkActivated, this, &IpSpeakerBroadcastPageInfo::SlotLaunchAdoPatternApp);
    connect(m_patternLabel, &QLabel::linkHovered, this, &IpSpeakerBroadcastPageInfo::SlotAdoLinkHovered);
}

QString IpSpeakerBroadcastPageInfo::GetAdoPatternLabelString()
{
    const QString name = StrTable::LoadStr(StrTable::audio_pattern_audio_pattern);
    const QString colour = GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR);
    // The label is rich text, so the name is escaped: a "<" or "&" in a translation would
    // otherwise be read as markup.
    return FillHyperText(QStringLiteral("{0}") + name.toHtmlEscaped() + QStringLiteral("{1}"), QStringLiteral("#") + name,
                         colour, QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
}

QList<IpSpeakerAudioPattern> IpSpeakerBroadcastPageInfo::ReadPatterns() const
{
    Json::Value data(Json::objectValue);
    // The rules read the patterns from an "audioPattern" member, so the preloaded value is wrapped
    // in an object first.
    data["audioPattern"] = m_mgr->GetPreloadAdoPatternJson();
    return IpSpeakerBroadcastRules::ReadPatterns(data);
}

QList<QPair<int, QString>> IpSpeakerBroadcastPageInfo::GetAdoPatternIdNameList() const
{
    const QList<IpSpeakerAudioPattern> patterns = ReadPatterns();
    QList<QPair<int, QString>> pairs;
    pairs.reserve(patterns.size());
    for (const IpSpeakerAudioPattern &pattern : patterns) {
        pairs.append({pattern.id, IpSpeakerBroadcastRules::PatternName(patterns, pattern.id)});
    }
    return pairs;
}

void IpSpeakerBroadcastPageInfo::GetAdoPatternInfo(AudioPatternInfo &info) const
{
    // info.id is the input: it is read before the assignment replaces the whole struct.
    info = IpSpeakerBroadcastRules::PatternInfo(ReadPatterns(), info.id);
}

// Refills the pattern box and keeps the choice. With nothing selected, m_patternId still holds the
// id asked for by Import: if that is 7 and the list arrives with 3 and 7, 7 is selected; if it
// arrives with 3 only, the first row is taken and m_patternId becomes 3. An empty list leaves the
// id as it was, for the next load.
void IpSpeakerBroadcastPageInfo::UpdateAdoPatternContent()
{
    const bool wasShown = m_pattern->currentIndex() >= 0;
    if (wasShown) {
        m_patternId = m_pattern->currentData().toInt();
    }
    const int shownId = m_patternId;
    {
        // Clearing and adding move the current index; unblocked, those signals would reach
        // SlotAdoPatternChanged and end a running preview.
        const QSignalBlocker blocker(m_pattern);
        m_pattern->clear();
        for (const QPair<int, QString> &pair : GetAdoPatternIdNameList()) {
            m_pattern->addItem(pair.second, pair.first);
        }
        m_pattern->SelectByData(m_patternId, m_pattern->count() > 0 ? 0 : -1);
        if (m_pattern->currentIndex() >= 0) {
            m_patternId = m_pattern->currentData().toInt();
        }
    }
    // The list comes again on every load of the tab and on opening the wizard, in any order: a
    // pattern still chosen keeps its preview playing.
    if (wasShown && m_pattern->currentIndex() >= 0 && m_patternId == shownId) {
        m_play->setEnabled(true);
        return;
    }
    // The blocked signals did not report the new selection, so the slot is called directly.
    SlotAdoPatternChanged();
}

void IpSpeakerBroadcastPageInfo::SlotAdoPatternChanged()
{
    // The preview plays the pattern it was started with: another choice ends it.
    if (m_play->isChecked()) {
        SlotStopAdoPattern();
    }
    m_play->setEnabled(m_pattern->currentIndex() >= 0);
}

void IpSpeakerBroadcastPageInfo::SlotToggleAdoOut(bool on)
{
    if (on) {
        // toggled also fires when code changes the button, so the methods that reset it block its
        // signals to avoid coming back here.
        PlayAdoPattern(m_pattern->currentData().toInt());
    } else if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        thread->Stop(nullptr);
    }
}

void IpSpeakerBroadcastPageInfo::PlayAdoPattern(int id)
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    if (!thread) {
        // Without an audio thread nothing can play, so the button goes back up, silently, or this
        // would run the stop branch of SlotToggleAdoOut.
        const QSignalBlocker blocker(m_play);
        m_play->setChecked(false);
        return;
    }
    AudioPatternInfo info;
    info.id = id;
    GetAdoPatternInfo(info);
    // Whatever is playing ends before the new pattern is set. Switching the button off leaves the
    // connection below in place, so it is unique: a second play would otherwise call the slot
    // twice per signal.
    thread->Stop(nullptr);
    thread->SetPatternInfo(this, info);
    connect(thread, &AudioPatternThread::SigAudioStop, this, &IpSpeakerBroadcastPageInfo::SlotStopAdoPattern,
            Qt::UniqueConnection);
    thread->Start();
}

// Ends the preview both when the thread reports a stop and when another pattern is chosen. It
// disconnects first, so its own Stop cannot call it again, and releases the button with signals
// blocked, so SlotToggleAdoOut does not send a second stop.
void IpSpeakerBroadcastPageInfo::SlotStopAdoPattern()
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    if (thread) {
        disconnect(thread, nullptr, this, nullptr);
    }
    {
        const QSignalBlocker blocker(m_play);
        m_play->setChecked(false);
    }
    if (thread) {
        thread->Stop(this);
    }
}

void IpSpeakerBroadcastPageInfo::SlotLaunchAdoPatternApp()
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    MainDialogBase *main = GetMainDialog();
    // The app is asked for on the screen under the cursor; with no main dialog the screen is null.
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    if (BorvBaseWindow *app = windows->CreateApp(screen, APP_AUDIO_PATTERN, 0, nullptr)) {
        app->Show(nullptr);
    }
}

void IpSpeakerBroadcastPageInfo::SlotAdoLinkHovered(const QString &link)
{
    // The link text is empty once the pointer leaves the link, which brings the arrow back.
    m_patternLabel->setCursor(link.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void IpSpeakerBroadcastPageInfo::SlotChangeHintInfo()
{
    QString text = QStringLiteral("*");
    const int target = m_target->currentData().toInt();
    // With nothing selected currentData() is invalid and reads as 0, so the index is tested too,
    // to keep an empty box from passing for a real target.
    if (m_target->currentIndex() >= 0 && target == IPSPEAKER_BROADCAST_TARGET_SPEAKERS) {
        text += StrTable::LoadStr(StrTable::ip_speaker_broadcast_individual_hint);
    } else if (target == IPSPEAKER_BROADCAST_TARGET_GROUP) {
        text += StrTable::LoadStr(StrTable::ip_speaker_broadcast_group_hint);
    }
    m_hint->setText(text);
    m_hint->adjustSize();
}

void IpSpeakerBroadcastPageInfo::Export(Json::Value &task) const
{
    task["id"] = m_mgr->GetBroadcastTaskId();
    task["name"] = m_name->text().toStdString();
    task["type"] = m_type->currentData().toInt();
    // No selection is written as 0.
    task["audio_pattern_id"] = m_pattern->currentIndex() >= 0 ? m_pattern->currentData().toInt() : 0;
    task["applied_target"] = m_target->currentData().toInt();
}

// Anything but an object leaves the page untouched. Signals are not blocked here, so a changed
// target reaches the manager and the hint, and a changed pattern ends a running preview.
void IpSpeakerBroadcastPageInfo::Import(const Json::Value &task)
{
    if (!task.isObject()) {
        return;
    }
    const IpSpeakerBroadcastTask read = IpSpeakerBroadcastRules::Read(task);
    m_name->setText(read.name);
    m_type->SelectByData(read.type, 0);
    // Kept even when the box has no such row: the box then stays unselected and
    // UpdateAdoPatternContent looks for the id again at the next load.
    m_patternId = read.audioPatternId;
    m_pattern->SelectByData(m_patternId, -1);
    m_target->SelectByData(read.appliedTarget, 0);
}

bool IpSpeakerBroadcastPageInfo::IsLegal() const
{
    // Type and target are not checked, as their rows are fixed.
    return m_name->IsLegal() && m_pattern->currentIndex() >= 0;
}

void IpSpeakerBroadcastPageInfo::ValidateLineEdit()
{
    m_name->Validate();
    // Index -1, no pattern chosen, is set as the refused value just before the check, matching the
    // test in IsLegal.
    m_pattern->SetInvalidIndex(-1, false);
    m_pattern->ValidateValue();
}

bool IpSpeakerBroadcastPageInfo::IsTaskType() const
{
    // A box without a selection counts as the task type.
    return m_type->currentIndex() < 0 || m_type->currentData().toInt() == 0;
}

bool IpSpeakerBroadcastPageInfo::IsAppliedGroupSpeaker() const
{
    return m_target->currentData().toInt() == IPSPEAKER_BROADCAST_TARGET_GROUP;
}

void IpSpeakerBroadcastPageInfo::Reset()
{
    // An empty object gives the defaults of the rules' reader; committing them leaves the page
    // clean.
    Import(Json::Value(Json::objectValue));
    CommitChange();
}

void IpSpeakerBroadcastPageInfo::Revert()
{
    Import(m_committed);
}

bool IpSpeakerBroadcastPageInfo::IsDirty()
{
    Json::Value now(Json::objectValue);
    Export(now);
    // Both sides come from Export, so only values matter, not the steps between: a name changed
    // from "A" to "B" is dirty, and typing "A" again is not. The task id is compared too.
    return now != m_committed;
}

void IpSpeakerBroadcastPageInfo::CommitChange()
{
    m_committed = Json::Value(Json::objectValue);
    Export(m_committed);
}
