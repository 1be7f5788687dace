/*
 * Builds four field sets once and hands their widgets out by editor index, so that outside code
 * fills and shows them while the page handles only the reactions between its own fields.
 * m_uiInited gates the work: until InitUI has run, lookups return null, SaveState leaves its hash
 * untouched and the page counts as not dirty. Toggles and typing run through the slots, which
 * enable, disable or rewrite neighbouring fields. SaveState turns the widgets into named values,
 * and IsDirty compares these with the original ones. SaveOriginalState belongs after the fields
 * have been filled, because it logs an error if the page is dirty at that point.
 */
#include "apps/camera/editor/device/DevAdvEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/editor/CamEditFieldStyle.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "storeutil/SpeakerUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"

namespace {

// In pixels and set as a fixed width, so a long speaker name cannot widen the list's grid column.
constexpr int kSpeakerListWidth = 230;
// A speaker whose status is 1 is switched off in the IP speaker app.
constexpr int kSpeakerDisabled = 1;

// Reads a camera module number from the skin; the label width and the column stretches below come
// from there.
int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

// Without a status store the app counts as enabled, so that a missing store leaves the speaker
// list usable instead of disabling it.
bool IsSpeakerAppEnabled()
{
    BorvAppsStatus *status = GlobalStore::GetAppsStatus();
    return !status || status->IsAppEnabled(APP_IP_SPEAKER);
}

}  // namespace

// Creates no field. The widget pointers stay null until InitUI runs, so a caller checks IsUIInited
// first or calls a method that builds the page.
DevAdvEdit::DevAdvEdit(QWidget *parent) : BorvScrollArea(parent, true)
{
    // Lets the content follow the viewport's size; otherwise it would keep its own size and the
    // stretch at the end of the layout would have nothing to take up.
    setWidgetResizable(true);
}

// The one skin width for these labels makes the fields of separate grids start at the same place,
// although each field set has a grid of its own.
QLabel *DevAdvEdit::MakeLabel(StrTable::StringID id, QWidget *parent)
{
    auto *label = new BorvWrapLabel(CamEditFieldStyle::Label(id), parent);
    label->setFixedWidth(Geo(SKIN_CAMERA::DEVADVEDIT_GRID_LABEL_WIDTH));
    return label;
}

// Later calls return at the guard, so ExportState and IsLocked can call this without asking
// whether the page exists.
void DevAdvEdit::InitUI()
{
    if (m_uiInited) {
        return;
    }
    // Made in the viewport, where setWidget would move it anyway, so the finished content is not
    // reparented with all its children.
    m_content = new QWidget(viewport());
    // A resizable scroll area does not shrink its content below the minimum, so in a narrower
    // viewport the fields still get 300 pixels.
    m_content->setMinimumWidth(300);
    m_layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(m_layout);
    // The loop below adds the set pointers as they are at that moment, so all four calls have to
    // come before it.
    InitAudio();
    InitRtsp();
    InitCodec();
    InitCapability();
    for (BorvFieldSet *set : {m_audioSet, m_rtspSet, m_codecSet, m_capSet}) {
        m_layout->addWidget(set);
    }
    // Takes the spare height, which keeps the sets together at the top when they are short or
    // collapsed.
    m_layout->addStretch(1);
    setWidget(m_content);
    // Set before the signal: a listener that calls GetEditor from its slot would otherwise get
    // null.
    m_uiInited = true;
    emit SigUIInited();
}

// The speaker list stays empty here; it is filled from outside through GetEditor. The connections
// come last, so neither slot runs while the set is being put together.
void DevAdvEdit::InitAudio()
{
    m_audioSet = new BorvFieldSet(m_content);
    m_audioSet->SetTitle(StrTable::LoadStr(StrTable::camera_audio_setting));
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_audioSet);
    QWidget *body = grid->parentWidget();
    auto *desc = new BorvWrapLabel(StrTable::LoadStr(StrTable::camera_audio_setting_desc), body);
    desc->setWordWrap(true);
    m_speakerEnable = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_enable_pair_speaker), body);
    m_speakerLabel = MakeLabel(StrTable::ip_speaker_ip_speaker_speaker, body);
    m_speaker = new BorvComboBox(body);
    m_speaker->setFixedWidth(kSpeakerListWidth);
    m_speaker->SetEmptyText(StrTable::LoadStr(StrTable::camera_conn_status_unknown));
    m_speaker->SetDisabledText(QStringLiteral("--"));
    m_speaker->SetInvalidIndex(-1, false);
    m_speaker->SetShowIconOnCombinedBtn(false);
    // Matches the unchecked box by hand: toggled is sent only on a change, so nothing would
    // disable the list at the start.
    m_speaker->setEnabled(false);
    m_speakerInfo = new BorvInfoIcon(body);
    m_speakerInfo->SetType(1);
    m_speakerInfo->hide();
    // A column span of -1 reaches to the last column, so the long texts are not confined to the
    // label column.
    grid->addWidget(desc, 0, 0, 1, -1);
    grid->addWidget(m_speakerEnable, 1, 0, 1, -1);
    grid->addWidget(m_speakerLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_speaker, 2, 1, Qt::AlignTop);
    grid->addWidget(m_speakerInfo, 2, 2, Qt::AlignTop | Qt::AlignLeft);
    CamEditFieldStyle::InitFieldSet(m_audioSet, body);
    // toggled also fires when code calls setChecked, so a value loaded from outside runs the same
    // interplay as a click.
    connect(m_speakerEnable, &QAbstractButton::toggled, this, &DevAdvEdit::SlotSpeakerToggled);
    // QOverload picks the int form, since the signal also has a text form in Qt 5. The slot takes
    // no argument and reads the list itself.
    connect(m_speaker, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DevAdvEdit::SlotSpeakerChanged);
}

// The three lists do not influence each other, so nothing is connected. Their labels are members
// because SetEditorVisible hides a label together with its list. In the title, "A & B" becomes "A
// && B", which a button draws as "A & B".
void DevAdvEdit::InitRtsp()
{
    m_rtspSet = new BorvFieldSet(m_content);
    // The title is a button's text, where a single "&" would mark a shortcut.
    m_rtspSet->SetTitle(
        StrTable::LoadStr(StrTable::camera_rtsp_rtp_setting).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_rtspSet);
    QWidget *body = grid->parentWidget();
    m_protocolLabel = MakeLabel(StrTable::camera_transport_protocol, body);
    m_protocol = new BorvComboBox(body);
    m_keepAliveLabel = MakeLabel(StrTable::camera_keep_alive_method, body);
    m_keepAlive = new BorvComboBox(body);
    m_extraDataLabel = MakeLabel(StrTable::camera_extra_data_label, body);
    m_extraData = new BorvComboBox(body);
    grid->addWidget(m_protocolLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_protocol, 0, 1, Qt::AlignTop);
    grid->addWidget(m_keepAliveLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_keepAlive, 1, 1, Qt::AlignTop);
    grid->addWidget(m_extraDataLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_extraData, 2, 1, Qt::AlignTop);
    CamEditFieldStyle::InitFieldSet(m_rtspSet, body);
}

// The keyframe interval has two editors side by side in one container, a number and a list.
// SetEditorVisible decides which of them is shown, and SaveState reads the one that is not hidden.
void DevAdvEdit::InitCodec()
{
    m_codecSet = new BorvFieldSet(m_content);
    m_codecSet->SetTitle(StrTable::LoadStr(StrTable::camera_codec_optimization));
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_codecSet);
    QWidget *body = grid->parentWidget();
    // The first three columns share the width in the skin's proportions; column 3 has stretch 0
    // and gets no share of the spare width.
    grid->setColumnStretch(0, Geo(SKIN_CAMERA::DEVADVEDIT_CODEOPT_GRID_LABEL_STRETCH));
    grid->setColumnStretch(1, Geo(SKIN_CAMERA::DEVADVEDIT_CODEOPT_GRID_EDIT_STRETCH));
    grid->setColumnStretch(2, Geo(SKIN_CAMERA::DEVADVEDIT_CODEOPT_GRID_SPACE_STRETCH));
    grid->setColumnStretch(3, 0);
    m_codecEnable = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_codec_optimization_apply), body);
    // Checked before the connections exist, so no slot runs. The fields behind the box are enabled
    // by default, which agrees with the checked state.
    m_codecEnable->setChecked(true);
    m_codec = new BorvComboBox(body);
    m_govEnable = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_customize_gov_length), body);
    m_govEnable->setChecked(true);
    m_govContainer = new QWidget(body);
    auto *row = new QHBoxLayout(m_govContainer);
    // Without margins and spacing the container's contents line up with the codec list above,
    // which sits in the same column directly.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_govLength = new BorvLineEdit(m_govContainer, VTYPE_NUMBER, false);
    m_govList = new BorvComboBox(m_govContainer);
    row->addWidget(m_govLength);
    row->addWidget(m_govList);
    m_dynamicGov =
        new BorvCheckBox(StrTable::LoadStr(StrTable::camera_enable_dynamic_key_frame_interval), body);
    m_dynamicFps = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_enable_dynamic_fps), body);
    grid->addWidget(m_codecEnable, 0, 0);
    grid->addWidget(m_codec, 0, 1);
    grid->addWidget(m_govEnable, 1, 0);
    grid->addWidget(m_govContainer, 1, 1);
    grid->addWidget(m_dynamicGov, 2, 0, 1, -1);
    grid->addWidget(m_dynamicFps, 3, 0, 1, -1);
    CamEditFieldStyle::InitFieldSet(m_codecSet, body);
    // Disabling the codec list leaves its choice alone, unlike the keyframe fields, which
    // SlotApplyGovLength also rewrites.
    connect(m_codecEnable, &QAbstractButton::toggled, m_codec, &QWidget::setEnabled);
    connect(m_govEnable, &QAbstractButton::toggled, this, &DevAdvEdit::SlotApplyGovLength);
    // textChanged is sent for setText as well as for typing, so a loaded value is remembered just
    // like a typed one.
    connect(m_govLength, &QLineEdit::textChanged, this, &DevAdvEdit::SlotGovTextChanged);
}

// With a single box in the set, SetEditorVisible hides the whole set for the PTZ index rather than
// leave an empty titled frame.
void DevAdvEdit::InitCapability()
{
    m_capSet = new BorvFieldSet(m_content);
    m_capSet->SetTitle(StrTable::LoadStr(StrTable::camera_dev_cap_settings));
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_capSet);
    QWidget *body = grid->parentWidget();
    m_ptz = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_enable_ptz_control), body);
    grid->addWidget(m_ptz, 0, 0, 1, -1);
    CamEditFieldStyle::InitFieldSet(m_capSet, body);
}

// ---- Interplay -----------------------------------------------------------------------------

void DevAdvEdit::SlotSpeakerToggled(bool checked)
{
    // Asked at each toggle and not kept, so a change of the app's state counts from the next
    // toggle on.
    const bool appEnabled = IsSpeakerAppEnabled();
    // Checking the box with nothing chosen picks the first speaker. An empty list stays at -1.
    if (checked && m_speaker->count() > 0 && m_speaker->currentIndex() < 0) {
        m_speaker->setCurrentIndex(0);
    }
    // Checked with the app on gives an enabled list and no icon, checked with the app off a
    // disabled list and the icon, unchecked neither.
    m_speakerInfo->setVisible(checked && !appEnabled);
    m_speaker->setEnabled(checked && appEnabled);
    m_speaker->ValidateValue();
}

void DevAdvEdit::SlotSpeakerChanged()
{
    // The item data is the speaker id. Zero or less means no choice, as after the list is cleared,
    // and then no speaker's status is asked.
    const int speakerId = m_speaker->GetCurrentData(0).toInt();
    if (speakerId <= 0) {
        return;
    }
    m_speakerInfo->setVisible(SpeakerUtils::GetSpeakerStatus(speakerId) == kSpeakerDisabled);
    // The tag makes the tooltip rich text, which Qt wraps; a plain text would stay on one long
    // line.
    m_speakerInfo->setToolTip(
        QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::camera_paired_speaker_disabled)));
    m_speaker->CommitChange();
}

// Trace: 30 is typed and remembered; unchecking shows "--" while 30 stays remembered, because
// SlotGovTextChanged ignores that text; checking again puts 30 back.
void DevAdvEdit::SlotApplyGovLength(bool blEnable)
{
    m_govLength->setText(blEnable ? m_govLength->GetOriText() : QStringLiteral("--"));
    m_govLength->setEnabled(blEnable);
    m_govList->setEnabled(blEnable);
    if (blEnable) {
        // Returns to the choice last recorded with CommitChange, which SaveOriginalState calls
        // after loading.
        m_govList->Revert();
    } else {
        m_govList->setCurrentIndex(-1);
    }
}

void DevAdvEdit::SlotGovTextChanged(const QString &text)
{
    // Without this test the placeholder would overwrite the remembered number, and checking the
    // box again could only bring back "--". An emptied field is remembered as empty.
    if (text != QLatin1String("--")) {
        m_govLength->SetOriText(text);
    }
}

// ---- Editor indices ------------------------------------------------------------------------

QWidget *DevAdvEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    // Null has two meanings for the caller: the page is not built yet, or the index is none of
    // this page's.
    if (!m_uiInited) {
        return nullptr;
    }
    switch (index) {
        case EDITOR_IDX_PAIRED_SPEAKER_ENABLE:
            return m_speakerEnable;
        case EDITOR_IDX_PAIRED_SPEAKER:
            return m_speaker;
        case EDITOR_IDX_PAIRED_SPEAKER_STATUS:
            return m_speakerInfo;
        case EDITOR_IDX_CODEC_OPT_GROUP:
            return m_codecSet;
        case EDITOR_IDX_TRANSPORT_PROTOCOL:
            return m_protocol;
        case EDITOR_IDX_KEEP_ALIVE:
            return m_keepAlive;
        case EDITOR_IDX_STREAM_INFO_SOURCE:
            return m_extraData;
        case EDITOR_IDX_CODEC_OPT_ENABLE:
            return m_codecEnable;
        case EDITOR_IDX_CODEC_OPT:
            return m_codec;
        case EDITOR_IDX_GOV_ENABLE:
            return m_govEnable;
        // The number and the list are handed out singly; their common container is reached only
        // through SetEditorVisible with EDITOR_IDX_GOV_ENABLE.
        case EDITOR_IDX_GOV_LENGTH:
            return m_govLength;
        case EDITOR_IDX_GOV_LIST:
            return m_govList;
        case EDITOR_IDX_DYNAMIC_GOV:
            return m_dynamicGov;
        case EDITOR_IDX_DYNAMIC_FPS:
            return m_dynamicFps;
        case EDITOR_IDX_PTZ_CAP:
            return m_ptz;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request index '%d' unhandled in advance edit",
                     static_cast<int>(index));
            return nullptr;
    }
}

void DevAdvEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited) {
        return;
    }
    // Cases that return are finished by themselves; those that break go on to the size adjustment
    // of the codec set at the end.
    switch (index) {
        case EDITOR_IDX_CODEC_OPT_GROUP:
            m_codecSet->setVisible(visible);
            return;
        case EDITOR_IDX_TRANSPORT_PROTOCOL:
            m_protocolLabel->setVisible(visible);
            m_protocol->setVisible(visible);
            m_rtspSet->adjustSize();
            return;
        case EDITOR_IDX_KEEP_ALIVE:
            m_keepAliveLabel->setVisible(visible);
            m_keepAlive->setVisible(visible);
            m_rtspSet->adjustSize();
            return;
        case EDITOR_IDX_STREAM_INFO_SOURCE:
            m_extraDataLabel->setVisible(visible);
            m_extraData->setVisible(visible);
            return;
        // The box and its list form one row, so either index switches both.
        case EDITOR_IDX_CODEC_OPT_ENABLE:
        case EDITOR_IDX_CODEC_OPT:
            m_codecEnable->setVisible(visible);
            m_codec->setVisible(visible);
            break;
        // Hides the container and leaves the own hidden flags of the number and the list as they
        // were, so SaveState can still tell which one is in use.
        case EDITOR_IDX_GOV_ENABLE:
            m_govEnable->setVisible(visible);
            m_govContainer->setVisible(visible);
            break;
        case EDITOR_IDX_GOV_LENGTH:
        case EDITOR_IDX_GOV_LIST:
        case EDITOR_IDX_DYNAMIC_GOV:
        case EDITOR_IDX_DYNAMIC_FPS:
            // GetEditor cannot return null here: the page is built and these four indices each
            // have a case there.
            GetEditor(index)->setVisible(visible);
            break;
        case EDITOR_IDX_PTZ_CAP:
            m_capSet->setVisible(visible);
            return;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request index '%d' unhandled in advance edit",
                     static_cast<int>(index));
            return;
    }
    m_codecSet->adjustSize();
}

// ---- State -----------------------------------------------------------------------------------

void DevAdvEdit::SaveState(QHash<QString, QVariant> &state)
{
    // Keys that are not written keep their earlier values in the hash passed in.
    if (!m_uiInited) {
        return;
    }
    state.insert(QStringLiteral("pairedSpeakerEnabled"), m_speakerEnable->isChecked());
    state.insert(QStringLiteral("pairedSpeakerId"), m_speaker->GetCurrentData(0).toInt());
    state.insert(QStringLiteral("rtspProtocol"), m_protocol->currentText());
    // The code is stored only if the item carries an integer. Otherwise the key is removed, since
    // a code from an earlier save would contradict the text saved above.
    const QVariant protocolCode = m_protocol->currentData(Qt::UserRole);
    if (protocolCode.type() == QVariant::Int)
        state.insert(QStringLiteral("rtspProtocolCode"), protocolCode);
    else
        state.remove(QStringLiteral("rtspProtocolCode"));
    // Saved as positions, so the numbers mean something only while the lists keep the order of
    // their entries.
    state.insert(QStringLiteral("rtspKeepAlive"), m_keepAlive->currentIndex());
    state.insert(QStringLiteral("extraDataSrc"), m_extraData->currentIndex());
    state.insert(QStringLiteral("applyCodecOptimization"), m_codecEnable->isChecked());
    state.insert(QStringLiteral("codecOptimization"), m_codec->currentText());
    state.insert(QStringLiteral("dynamicGop"), m_dynamicGov->isChecked());
    state.insert(QStringLiteral("dynamicFps"), m_dynamicFps->isChecked());
    state.insert(QStringLiteral("enablePtzControl"), m_ptz->isChecked());
    // isHidden looks at the widget's own flag, so the choice also works while the page is on a
    // background tab, where isVisible would be false for both.
    if (!m_govEnable->isChecked()) {
        state.insert(QStringLiteral("keyFrameInterval"), -1);
    } else if (!m_govLength->isHidden()) {
        state.insert(QStringLiteral("keyFrameInterval"), m_govLength->GetOriText());
    } else if (!m_govList->isHidden()) {
        state.insert(QStringLiteral("keyFrameInterval"), m_govList->currentText());
    }
}

// The comparison right after the snapshot is a self-check: a field that already reads differently
// would make an untouched page dirty. It is logged, not corrected.
void DevAdvEdit::SaveOriginalState()
{
    BorvStateSaver::SaveOriginalState();
    const bool dirty = IsDirty();
    if (dirty) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Dirty is true right after data initialized");
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Dirty value after data init: '%d'", dirty ? 1 : 0);
    if (m_uiInited && m_govList->currentIndex() > 0) {
        m_govList->CommitChange();
    }
}

// Without the build SaveState would return at once and the export would lack this page's values.
QHash<QString, QVariant> DevAdvEdit::ExportState()
{
    InitUI();
    return BorvStateSaver::ExportState();
}

bool DevAdvEdit::IsDirty()
{
    if (!m_uiInited) {
        return false;
    }
    // Read afresh, so the answer describes the widgets at the moment of the call.
    SaveCurrentState();
    bool dirty = false;
    // The |= operator does not stop at the first difference, so the later comparisons run as well.
    dirty |= CompareState<bool>(QStringLiteral("pairedSpeakerEnabled"));
    dirty |= CompareState<QString>(QStringLiteral("rtspProtocol"));
    dirty |= CompareState<int>(QStringLiteral("rtspKeepAlive"));
    dirty |= CompareState<int>(QStringLiteral("extraDataSrc"));
    dirty |= CompareState<bool>(QStringLiteral("dynamicGop"));
    dirty |= CompareState<bool>(QStringLiteral("dynamicFps"));
    if (m_speakerEnable->isChecked()) {
        dirty |= CompareState<int>(QStringLiteral("pairedSpeakerId"));
    }
    // A disabled box leaves out both codec keys; an enabled but unchecked one is still compared
    // itself, only the list behind it is not.
    if (m_codecEnable->isEnabled()) {
        dirty |= CompareState<bool>(QStringLiteral("applyCodecOptimization"));
        if (m_codecEnable->isChecked()) {
            dirty |= CompareState<QString>(QStringLiteral("codecOptimization"));
        }
    }
    // Needs no test for the checked state: unchecking saves -1, so a change from 30 to not
    // customised shows up as a difference.
    if (m_govEnable->isEnabled()) {
        dirty |= CompareState<int>(QStringLiteral("keyFrameInterval"));
    }
    dirty |= CompareState<bool>(QStringLiteral("enablePtzControl"));
    return dirty;
}

bool DevAdvEdit::IsLocked()
{
    InitUI();
    // Validate comes last, so a hidden number or the "--" of an unchecked box is not put through
    // the check. It returns 0 for a number that passes.
    if (!m_govLength->isHidden() && m_govEnable->isChecked() && m_govLength->Validate() != 0) {
        return true;
    }
    return m_speaker->isEnabled() && !m_speaker->IsLegal();
}

// Expands the four sets again and leaves the values in them alone.
void DevAdvEdit::Reset()
{
    if (!m_uiInited) {
        return;
    }
    for (BorvFieldSet *set : {m_audioSet, m_rtspSet, m_codecSet, m_capSet}) {
        set->SetCollapse(false, true);
    }
}

void DevAdvEdit::Revert()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "revert advance edit");
}

QString DevAdvEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("camera_settings_advanced"));
}

// Runs at each showing; the guard in InitUI keeps the page from being built twice.
void DevAdvEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}
