/*
 * Fills, selects and shows the audio format combo box of a camera editor through four commands
 * that each run on their own. They share no state except the box itself, so order matters: Clear
 * empties it, Load appends to what is there, Select picks among the items, and Show decides
 * visibility from the item count. The formats come from the device capability or from the rule
 * engine, and Select can also take the saved camera's format. Load reads the current video format
 * too, so that field must be settled first. A command whose checks fail logs an abort line and
 * leaves the box as it was.
 */
#include "apps/camera/command/CmdAudio.h"

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "store/sMediaInfo.h"
#include "widget/input/BorvComboBox.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdAudioFile {

// The cast gives null both for a missing editor and for one of another widget type, so callers
// test the result before they use it. It dereferences edit, which is why it is called only after
// CheckCameraEdit has passed.
BorvComboBox *Box(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
}

// A user-defined camera carries whatever audio its stream has; the others as the model says.
bool HasAudioCap(AbstractCameraEdit *edit)
{
    // Answered before the capability is read, so a user-defined camera counts as having audio
    // whatever its capability says.
    if (edit->IsCurrentCameraUserDefined())
        return true;
    CameraCapInfo *info = edit->GetCapInfo();
    // A missing capability object or device capability ends as "no audio" instead of a null
    // dereference.
    const CamDeviceCap *cap = info ? info->GetCamDeviceCap() : nullptr;
    return cap && cap->audioCap;
}

}  // namespace CmdAudioFile

using namespace CmdAudioFile;

// ---- Clear -----------------------------------------------------------------------------------

CmdAudioClear::CmdAudioClear() : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_AUDIO_FORMAT)
{
}

// Load only appends, so without this command before a reload the old formats would stay in the box
// and the new ones would follow them as duplicates.
void CmdAudioClear::Execute()
{
    // The order of the tests matters: the short circuit keeps Box from running on a null editor,
    // and the cast is tested last so that the code below can use the box without another check.
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_AUDIO_FORMAT}) ||
        !Box(GetCameraEdit(), EDITOR_IDX_AUDIO_FORMAT)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear audio format command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Clear audio format command start");
    BorvComboBox *box = Box(GetCameraEdit(), EDITOR_IDX_AUDIO_FORMAT);
    // Held until the method returns, so slots connected to the box do not react to the moment when
    // it is empty.
    BorvSignalBlocker blocker(box);
    box->clear();
}

// ---- Load ------------------------------------------------------------------------------------

CmdAudioLoad::CmdAudioLoad(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_AUDIO_FORMAT), m_source(source)
{
}

// Resolves both boxes first, then hands over to the loader for the source given at construction.
// The loaders rely on m_edit, m_audio and m_video being set here and on the signals being blocked
// here, so they must not be called on their own.
void CmdAudioLoad::Execute()
{
    // The video format field is required for both sources, although only the capability loader
    // reads it.
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_AUDIO_FORMAT, EDITOR_IDX_VIDEO_FORMAT})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load audio format command abort");
        return;
    }
    m_edit = GetCameraEdit();
    m_audio = Box(m_edit, EDITOR_IDX_AUDIO_FORMAT);
    m_video = Box(m_edit, EDITOR_IDX_VIDEO_FORMAT);
    if (!m_audio || !m_video) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load audio format command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load audio format command start");
    // Adding the first item to an empty combo box makes it current, which would signal a change
    // before Select has chosen the real format.
    BorvSignalBlocker blocker(m_audio);
    switch (m_source) {
        case CMD_SOURCE_CAP_INFO:
            LoadFromCapInfo();
            break;
        case CMD_SOURCE_RULE_ENGINE:
            LoadFromRuleEngine();
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled load source '%d'",
                     static_cast<int>(m_source));
            break;
    }
}

// Appends the model's formats in the order of the capability's list, which matters later: Select
// and Show treat the first item as the "Disable" entry. When the list is empty or the video is
// MJPEG nothing is added, so after a Clear the box stays empty and Show hides the field.
void CmdAudioLoad::LoadFromCapInfo()
{
    CameraCapInfo *info = m_edit->GetCapInfo();
    const CamDeviceCap *cap = info ? info->GetCamDeviceCap() : nullptr;
    // The capability pointer is read before CheckCapInfo is asked, so it is guarded against null
    // by itself, and both must hold before the list is used.
    if (!CheckCapInfo() || !cap) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load audio from cap info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load audio from cap info start");
    const QStringList &list = cap->AudioList;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Audio list = '%s'",
             qPrintable(list.join(QStringLiteral(", "))));
    if (list.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No audio fomat retrieved from camera cap info");
        return;
    }
    // MJPEG video carries no audio choice.
    if (CamCapUtils::MapVideoType(m_video->currentText()) == VIDEO_TYPE_MJPEG)
        return;
    // The text is what Select matches on and the mapped audio type goes along as item data, so a
    // change of the text affects selection as well as display.
    for (const QString &text : list)
        m_audio->addItem(text, CamCapUtils::MapAudioType(text));
}

// Takes the formats from the camera selector of the rule engine. Unlike the capability loader it
// does not look at the video format, so an MJPEG choice does not stop the list from being added
// here.
void CmdAudioLoad::LoadFromRuleEngine()
{
    if (!CheckRuleEngine()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load audio from rule engine abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Load audio from rule engine start");
    // The selector is reached only after CheckRuleEngine has passed, since its pointer is used
    // without a null test.
    const QStringList list = m_edit->GetDpCameraSelector()->GetAudioFormatList();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Audio list = '%s'",
             qPrintable(list.join(QStringLiteral(", "))));
    if (list.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No audio fomat retrieved from camera cap info");
        return;
    }
    for (const QString &text : list)
        m_audio->addItem(text, CamCapUtils::MapAudioType(text));
}

// ---- Select ----------------------------------------------------------------------------------

CmdAudioSelect::CmdAudioSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_AUDIO_FORMAT), m_source(source)
{
}

// Checks the editor, the capability and the box for every source, even when the format comes from
// the saved camera or the rule engine, because HasAudioCap needs the capability for a camera that
// is not user-defined. The three helpers depend on the members set here.
void CmdAudioSelect::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_AUDIO_FORMAT}) ||
        !Box(GetCameraEdit(), EDITOR_IDX_AUDIO_FORMAT)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select audio format command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select audio format command start");
    m_edit = GetCameraEdit();
    m_audio = Box(m_edit, EDITOR_IDX_AUDIO_FORMAT);
    m_capInfo = m_edit->GetCapInfo();
    // A camera without audio keeps the box as it is; Show applies the same test and hides the
    // field.
    if (!HasAudioCap(m_edit)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "No audio cap for this camera, abort");
        return;
    }
    // Blocks signals for the whole selection, since the helpers may append an item or try several
    // formats before one of them stays.
    BorvSignalBlocker blocker(m_audio);
    switch (m_source) {
        case CMD_SOURCE_CAP_INFO:
            SelectFromCapInfo();
            break;
        case CMD_SOURCE_CAM_INFO:
            SelectFromCamInfo();
            break;
        case CMD_SOURCE_RULE_ENGINE:
            SelectFromRuleEngine();
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled data source '%d'",
                     static_cast<int>(m_source));
            break;
    }
}

// Tries the model's default first, then a fixed order of preference, then the first item. A
// missing device capability is mapped as type 0 and goes through the same steps.
void CmdAudioSelect::SelectFromCapInfo()
{
    const CamDeviceCap *cap = m_capInfo->GetCamDeviceCap();
    const QString def = CamCapUtils::MapAudioType(cap ? cap->defAudio : 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Audio default = '%s'", qPrintable(def));
    // A negative result is taken as "text not in the list" and leads on to the fallbacks.
    if (m_audio->SelectByText(def, -1) >= 0)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
             "Default audio format '%s' from cam info is not in audio combo box", qPrintable(def));
    // The order here decides, not the order in the box: with "PCM" and "G711" listed and a default
    // that is absent, AAC and G726 fail and G711 is chosen although PCM comes first in the list.
    for (const char *preferred : {"AAC", "G726", "G711", "PCM", "AMR"}) {
        if (m_audio->SelectByText(QString::fromLatin1(preferred), -1) >= 0)
            return;
    }
    // An empty box has no row 0, so the index becomes -1, which means no selection.
    m_audio->setCurrentIndex(m_audio->count() > 0 ? 0 : -1);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unreachable: all audio format should be handled");
}

// Needs the saved camera on top of the checks in Execute. It must run after Load, or the saved
// format would be appended first and then listed a second time by Load.
void CmdAudioSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select audio from cam info command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select audio from cam info command start");
    // A saved format the model no longer lists is still shown and kept.
    const QString saved = m_edit->GetCamInfo()->GetCamVideoInfo().audioType;
    // The comparison is exact and case-sensitive, so "aac" does not match a listed "AAC" and gets
    // an item of its own. The mapped type is stored with it, as Load does for its items.
    if (m_audio->findText(saved, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        m_audio->addItem(saved, CamCapUtils::MapAudioType(saved));
    m_audio->SelectByText(saved, -1);
}

// Selects the format the rule engine currently holds, and needs the list Load took from the same
// engine. An unknown format is logged but not appended, unlike a saved camera's format.
void CmdAudioSelect::SelectFromRuleEngine()
{
    if (!CheckRuleEngine()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select audio from rule engine abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Select audio from rule engine start");
    const QString current = m_edit->GetDpCameraSelector()->GetCurrentAudioFormat();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Current audio format = '%s'", qPrintable(current));
    if (current.isEmpty()) {
        // With one item or none the current index is left alone, since row 1 does not exist.
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Audio format from rule engine is empty");
        // The first format after the bracketed "Disable".
        if (m_audio->count() > 1)
            m_audio->setCurrentIndex(1);
        return;
    }
    // The fallback index 0 can hide a miss behind a valid result, so the text now shown is
    // compared with the wanted one as well.
    if (m_audio->SelectByText(current, 0) < 0 || m_audio->currentText() != current)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Audio format '%s' is not in audio combo box",
                 qPrintable(current));
}

// ---- Show ------------------------------------------------------------------------------------

CmdAudioShow::CmdAudioShow() : AbstractCamEditCmd(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_AUDIO_FORMAT)
{
}

// Reads the number of items, so it must run after Load; run between Clear and Load it finds 0
// items and hides the field.
void CmdAudioShow::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() || !CheckEditors({EDITOR_IDX_AUDIO_FORMAT}) ||
        !Box(GetCameraEdit(), EDITOR_IDX_AUDIO_FORMAT)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show audio command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Show audio command start");
    m_edit = GetCameraEdit();
    m_audio = Box(m_edit, EDITOR_IDX_AUDIO_FORMAT);
    // Audio capability alone is not enough: a camera with audio whose MJPEG video left the box
    // empty has a count of 0 and its field is hidden.
    const bool cap = HasAudioCap(m_edit);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Audio cap = '%d', audio list count = '%d'", cap ? 1 : 0,
             m_audio->count());
    // A list of the bracketed "Disable" alone offers no choice.
    if (cap && m_audio->count() > 1)
        m_edit->ShowEditor(EDITOR_IDX_AUDIO_FORMAT);
    else
        m_edit->HideEditor(EDITOR_IDX_AUDIO_FORMAT);
}
