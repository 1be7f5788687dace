/*
 * Builds a page of recording options in two field sets, lets outside code fill and hide the
 * fields, and reports their values as a state map. InitUi does the building, on the first show or
 * from ExportState and IsDirty, and its closing signal is the moment for listeners to fill the
 * boxes and save the original state. Until then GetEditor returns null, and SetEditorVisible and
 * the save methods do nothing. SaveState and IsDirty share one set of keys, so a field added to
 * one belongs in the other.
 */
#include "apps/camera/editor/recording/RecAdvEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/editor/CamEditFieldStyle.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CamCapUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvInfoIcon.h"

namespace RecAdvEditFile {

// Position n in both tables is row n of the second field set and editor index 112 + n, so their
// order must stay that of the editor indexes.
const char *const kProfileKeys[3] = {"liveviewAlertProfile", "actionRuleRecordProfile", "manualRecordProfile"};
const StrTable::StringID kProfileTexts[3] = {StrTable::camera_live_view_alert_clip,
                                             StrTable::camera_camera_actrule_recording,
                                             StrTable::camera_camera_manual_recording};

}  // namespace RecAdvEditFile

RecAdvEdit::RecAdvEdit(QWidget *parent) : BorvScrollArea(parent, true)
{
    setWidgetResizable(true);
}

QLabel *RecAdvEdit::MakeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    // The fixed width lines up the box columns of the two field sets, which have separate grids.
    label->setFixedWidth(CamEditFieldStyle::LabelWidth());
    return label;
}

void RecAdvEdit::InitUi()
{
    if (m_uiInited) {
        return;
    }
    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(layout);
    // Both field sets must exist before RetranslateUi, which checks only the first one and then
    // writes to both.
    InitRecordingField();
    InitOtherRecord();
    RetranslateUi();
    layout->addWidget(m_recordingSet);
    layout->addWidget(m_otherSet);
    layout->addStretch(1);
    setWidget(m_content);
    // Set before the signal, since listeners use GetEditor and SaveOriginalState, which have no
    // effect while the flag is false.
    m_uiInited = true;
    emit SigUiInited();
}

void RecAdvEdit::InitRecordingField()
{
    m_recordingSet = new BorvFieldSet(m_content);
    m_recordingContent = new QWidget(m_recordingSet->GetBodyWidget());
    auto *grid = new QGridLayout(m_recordingContent);
    CamEditFieldStyle::InitFieldGrid(grid, m_recordingContent);

    // A row widget of its own keeps the icon right beside the check box; in the grid it would land
    // in a separate column.
    auto *disableRow = new QWidget(m_recordingContent);
    auto *disableLayout = new QHBoxLayout(disableRow);
    disableLayout->setContentsMargins(0, 0, 0, 0);
    disableLayout->setSpacing(4);
    m_disable = new BorvCheckBox(disableRow);
    m_disableInfo = new BorvInfoIcon(disableRow);
    disableLayout->addWidget(m_disable);
    disableLayout->addWidget(m_disableInfo);
    disableLayout->addStretch(1);
    m_mute = new BorvCheckBox(m_recordingContent);
    m_truncateLabel = MakeLabel(m_recordingContent);
    m_truncate = new BorvComboBox(m_recordingContent);
    m_truncateInfo = new BorvInfoIcon(m_recordingContent);
    m_rotateLabel = MakeLabel(m_recordingContent);
    m_rotate = new BorvComboBox(m_recordingContent);
    // The code goes in as item data, which SaveState stores and RetranslateUi looks up. The
    // interval box above stays empty here.
    m_rotate->addItem(StrTable::LoadStr(StrTable::camera_rotate_condition_remove), ROTATE_REMOVE_OLD);
    m_rotate->addItem(StrTable::LoadStr(StrTable::camera_rotate_condition_stop), ROTATE_STOP_RECORDING);

    grid->addWidget(disableRow, 0, 0, 1, -1);
    grid->addWidget(m_mute, 1, 0, 1, -1);
    grid->addWidget(m_truncateLabel, 2, 0);
    grid->addWidget(m_truncate, 2, 1);
    grid->addWidget(m_truncateInfo, 2, 2);
    grid->addWidget(m_rotateLabel, 3, 0);
    grid->addWidget(m_rotate, 3, 1);
    CamEditFieldStyle::InitFieldSet(m_recordingSet, m_recordingContent);
    connect(m_recordingSet, &BorvPanel::SigSizeChanged, this, &RecAdvEdit::SlotFieldSetSizeChanged);
    connect(m_truncate, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RecAdvEdit::SlotUpdateInfoIcon);
}

void RecAdvEdit::InitOtherRecord()
{
    m_otherSet = new BorvFieldSet(m_content);
    m_otherContent = new QWidget(m_otherSet->GetBodyWidget());
    auto *grid = new QGridLayout(m_otherContent);
    CamEditFieldStyle::InitFieldGrid(grid, m_otherContent);
    for (int row = 0; row < 3; ++row) {
        m_profileLabels[row] = MakeLabel(m_otherContent);
        m_profiles[row] = new BorvComboBox(m_otherContent);
        CamCapUtils::LoadProfile(m_profiles[row]);
        m_profiles[row]->SelectByData(1, -1);
        grid->addWidget(m_profileLabels[row], row, 0, Qt::AlignVCenter);
        grid->addWidget(m_profiles[row], row, 1, Qt::AlignVCenter);
    }
    CamEditFieldStyle::InitFieldSet(m_otherSet, m_otherContent);
    connect(m_otherSet, &BorvPanel::SigSizeChanged, this, &RecAdvEdit::SlotFieldSetSizeChanged);
}

void RecAdvEdit::RetranslateUi()
{
    // A call before the build has nothing to label; InitUi calls this again once the widgets
    // exist.
    if (!m_recordingSet) {
        return;
    }
    m_recordingSet->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_event));
    m_otherSet->SetTitle(StrTable::LoadStr(StrTable::camera_other_recording_type_header));
    m_disable->setText(StrTable::LoadStr(StrTable::camera_disable_recording_and_rotate));
    // The tag makes Qt read the tool tip as rich text, which wraps long lines.
    m_disableInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_disable_recording_hint)));
    m_mute->setText(StrTable::LoadStr(StrTable::camera_disable_audio_in_record));
    m_truncateLabel->setText(CamEditFieldStyle::Label(StrTable::camera_truncate_recording_time));
    m_rotateLabel->setText(CamEditFieldStyle::Label(StrTable::camera_rotation_condition));
    // The items keep their codes: only their texts follow the language.
    m_rotate->setItemText(m_rotate->findData(ROTATE_REMOVE_OLD),
                          StrTable::LoadStr(StrTable::camera_rotate_condition_remove));
    m_rotate->setItemText(m_rotate->findData(ROTATE_STOP_RECORDING),
                          StrTable::LoadStr(StrTable::camera_rotate_condition_stop));
    for (int row = 0; row < 3; ++row) {
        m_profileLabels[row]->setText(CamEditFieldStyle::Label(RecAdvEditFile::kProfileTexts[row]));
    }
    // The interval hint is translated as well, and its placeholder has to be filled in again.
    SlotUpdateInfoIcon();
}

void RecAdvEdit::SlotUpdateInfoIcon()
{
    if (!m_truncateInfo) {
        return;
    }
    QString hint = StrTable::LoadStr(StrTable::camera_truncate_record_hint);
    // The tool tip is rich text, so a character such as & in the interval's text must be escaped.
    hint.replace(QStringLiteral("{0}"), m_truncate->currentText().toHtmlEscaped());
    m_truncateInfo->setToolTip(QStringLiteral("<a>%1</a>").arg(hint));
}

void RecAdvEdit::SlotFieldSetSizeChanged()
{
    // The scroll area sizes its content: a size of the content's own would fight it.
    if (m_content) {
        m_content->updateGeometry();
    }
}

// Hiding or showing a row changes the height the content needs. The order goes from the inside
// out: the content's size hint is marked stale, the set resizes to the new one, then the page is
// laid out again.
void RecAdvEdit::Refit(QWidget *content, BorvFieldSet *set)
{
    content->updateGeometry();
    set->adjustSize();
    SlotFieldSetSizeChanged();
}

void RecAdvEdit::showEvent(QShowEvent *event)
{
    // The fade shadows follow the resizes; the first show builds the page.
    QWidget::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
    SlotUpdateInfoIcon();
}

QWidget *RecAdvEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited) {
        return nullptr;
    }
    switch (index) {
        case EDITOR_IDX_DISABLE_RECORDING:
            return m_disable;
        case EDITOR_IDX_RECORD_INTERVAL:
            return m_truncate;
        case EDITOR_IDX_ROTATE_OPTION:
            return m_rotate;
        case EDITOR_IDX_MUTE_AUDIO:
            return m_mute;
        case EDITOR_IDX_ALERT_CLIP_PROFILE:
        case EDITOR_IDX_ACTION_RULE_PROFILE:
        case EDITOR_IDX_MANUAL_RECORD_PROFILE:
            // Index 113 gives 113 - 112 = 1, the action rule box. This relies on the three indexes
            // being consecutive.
            return m_profiles[index - EDITOR_IDX_ALERT_CLIP_PROFILE];
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled camera editor index '%d'", static_cast<int>(index));
            return nullptr;
    }
}

void RecAdvEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    // A request made before the build is dropped, not remembered, so it has to come after
    // SigUiInited.
    if (!m_uiInited) {
        return;
    }
    QList<QWidget *> widgets;
    bool other = false;
    switch (index) {
        case EDITOR_IDX_DISABLE_RECORDING:
            widgets = {m_disable};
            break;
        case EDITOR_IDX_RECORD_INTERVAL:
            widgets = {m_truncateLabel, m_truncate};
            break;
        case EDITOR_IDX_ROTATE_OPTION:
            widgets = {m_rotateLabel, m_rotate};
            break;
        case EDITOR_IDX_MUTE_AUDIO:
            widgets = {m_mute};
            break;
        case EDITOR_IDX_ALERT_CLIP_PROFILE:
        case EDITOR_IDX_ACTION_RULE_PROFILE:
        case EDITOR_IDX_MANUAL_RECORD_PROFILE: {
            const int row = index - EDITOR_IDX_ALERT_CLIP_PROFILE;
            widgets = {m_profileLabels[row], m_profiles[row]};
            other = true;
            break;
        }
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "unhandled camera editor index '%d'", static_cast<int>(index));
            return;
    }
    for (QWidget *widget : qAsConst(widgets)) {
        widget->setVisible(visible);
    }
    // Only the field set that holds the changed row is refitted; an unknown index has already
    // returned.
    if (other) {
        Refit(m_otherContent, m_otherSet);
    } else {
        Refit(m_recordingContent, m_recordingSet);
    }
}

QString RecAdvEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("recording_settings_advance"));
}

void RecAdvEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited) {
        return;
    }
    state.insert(QStringLiteral("blDisableRec"), m_disable->isChecked());
    state.insert(QStringLiteral("blAudioDisableRec"), m_mute->isChecked());
    // The shown text is stored, not an item code, so IsDirty compares it as a string.
    state.insert(QStringLiteral("recordTime"), m_truncate->currentText());
    // With no item chosen currentData is invalid and toInt would give 0, the code for removing old
    // archives; -1 keeps that case apart.
    state.insert(QStringLiteral("rotateOption"),
                 m_rotate->currentIndex() >= 0 ? m_rotate->currentData().toInt() : -1);
    for (int row = 0; row < 3; ++row) {
        state.insert(QString::fromLatin1(RecAdvEditFile::kProfileKeys[row]),
                     m_profiles[row]->GetCurrentData(QVariant()).toInt());
    }
}

void RecAdvEdit::SaveOriginalState()
{
    // Without widgets there are no values to keep, so the original state can be saved only after
    // the build.
    if (!m_uiInited) {
        return;
    }
    BorvStateSaver::SaveOriginalState();
}

QHash<QString, QVariant> RecAdvEdit::ExportState()
{
    // SaveState adds nothing on an unbuilt page. The build emits its signal inside this call, so
    // directly connected listeners have filled the boxes before the state is read.
    InitUi();
    return BorvStateSaver::ExportState();
}

bool RecAdvEdit::IsDirty()
{
    // Builds first, so a page never shown compares its freshly filled values with the original
    // state saved during that same build.
    InitUi();
    SaveCurrentState();
    bool dirty = false;
    // Each template type matches what SaveState inserts under that key: bool, string or int. The
    // |= does not short-circuit, so every key is compared.
    dirty |= CompareState<bool>(QStringLiteral("blDisableRec"));
    dirty |= CompareState<bool>(QStringLiteral("blAudioDisableRec"));
    dirty |= CompareState<QString>(QStringLiteral("recordTime"));
    dirty |= CompareState<int>(QStringLiteral("rotateOption"));
    for (const char *key : RecAdvEditFile::kProfileKeys) {
        dirty |= CompareState<int>(QString::fromLatin1(key));
    }
    return dirty;
}

void RecAdvEdit::Reset()
{
    if (m_uiInited) {
        // Opens the first field set again; the values of the fields stay as they are.
        m_recordingSet->SetCollapse(false, true);
    }
}
