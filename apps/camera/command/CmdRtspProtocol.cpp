/*
 * Empties, fills, selects and enables three related combo boxes of the camera editor, one command
 * for each stage. The commands share no object: each looks the boxes up again through GetEditor,
 * and what passes between them is the content of the boxes. The entries that Load appends are the
 * ones Select searches and Enable counts. A refill therefore needs Clear before Load, and Select
 * and Enable after it. A command that finds a box missing logs it and returns without changing the
 * others.
 */
#include "apps/camera/command/CmdRtspProtocol.h"

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

namespace CmdRtspProtocolFile {

// Borrowed pointers to widgets that the editor hands out; nothing here deletes them. Select and
// Enable fill the struct by position in braces, so reordering the fields would silently swap boxes
// of the same type.
struct RtspBoxes
{
    BorvComboBox *protocol = nullptr;
    BorvComboBox *keepAlive = nullptr;
    BorvComboBox *streamInfo = nullptr;

    // Dereferences all three pointers untested, so call it only once they are known to be
    // non-null. The flag is set outright and no earlier state is restored, so calls do not nest:
    // after two Block(true), a single Block(false) lets signals through again.
    void Block(bool blocked) const
    {
        for (BorvComboBox *box : {protocol, keepAlive, streamInfo})
            box->blockSignals(blocked);
    }
};

// The result is null both for an absent editor and for a widget of another class, so callers need
// just one test. Enable also uses it for the video format box.
BorvComboBox *RtspBoxAt(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
}

// The camera editor and the three boxes, with the line of the first one missing.
AbstractCameraEdit *FetchRtspBoxes(AbstractCamEditCmd *cmd, RtspBoxes &boxes)
{
    AbstractCameraEdit *edit = cmd->GetCameraEdit();
    if (!edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit is null");
        return nullptr;
    }
    // All three lookups come before the tests, so a failed call can leave the struct partly
    // filled. Callers must go by the returned pointer, not by the fields.
    boxes.protocol = RtspBoxAt(edit, EDITOR_IDX_TRANSPORT_PROTOCOL);
    boxes.keepAlive = RtspBoxAt(edit, EDITOR_IDX_KEEP_ALIVE);
    boxes.streamInfo = RtspBoxAt(edit, EDITOR_IDX_STREAM_INFO_SOURCE);
    if (!boxes.protocol) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Rtsp protocol combobox is null");
        return nullptr;
    }
    if (!boxes.keepAlive) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Keep alive method combobox is null");
        return nullptr;
    }
    if (!boxes.streamInfo) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Stream info combobox is null");
        return nullptr;
    }
    return edit;
}

}  // namespace CmdRtspProtocolFile

using namespace CmdRtspProtocolFile;

CmdRtspProtocolClear::CmdRtspProtocolClear()
    : AbstractCamEditCmd(CMD_TYPE_CLEAR, CMD_READ_NONE, CMD_WRITE_RTSP_PROTOCOL)
{
}

void CmdRtspProtocolClear::Execute()
{
    RtspBoxes boxes;
    if (!FetchRtspBoxes(this, boxes))
        return;
    // Clearing a combo box changes its current index. With signals blocked, listeners do not react
    // to the half-emptied group.
    boxes.Block(true);
    for (BorvComboBox *box : {boxes.protocol, boxes.keepAlive, boxes.streamInfo})
        box->clear();
    boxes.Block(false);
}

CmdRtspProtocolLoad::CmdRtspProtocolLoad()
    : AbstractCamEditCmd(CMD_TYPE_LOAD, CMD_READ_CAP_INFO, CMD_WRITE_RTSP_PROTOCOL)
{
}

void CmdRtspProtocolLoad::Execute()
{
    RtspBoxes boxes;
    AbstractCameraEdit *edit = FetchRtspBoxes(this, boxes);
    if (!edit)
        return;
    CameraCapInfo *info = edit->GetCapInfo();
    if (!info) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cap info is null");
        return;
    }
    const CamDevAdvCap *cap = info->GetCamDevAdvCap();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Rtsp protocol list = '%s', Rtsp keep alive list = '%s'",
             qUtf8Printable(cap->rtspProtocolList.join(", ")),
             qUtf8Printable(cap->rtspKeepAliveList.join(", ")));
    // Both lists are tested before any box is touched, so a model that lacks either one leaves all
    // three boxes as they were, the stream info box included.
    if (cap->rtspProtocolList.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No rtsp protocol retrieved from camera cap info");
        return;
    }
    if (cap->rtspKeepAliveList.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No keep alive method retrieved from camera cap info");
        return;
    }
    // The order of the two stream info texts matters, because Select sets that box by index from
    // the saved extraDataSrc: 0 makes the RTSP path entry current, 1 the camera streaming entry.
    // Insert or reorder texts here and saved cameras would show another source.
    const std::pair<BorvComboBox *, QStringList> fills[] = {
        {boxes.protocol, cap->rtspProtocolList},
        {boxes.keepAlive, cap->rtspKeepAliveList},
        {boxes.streamInfo,
         {StrTable::LoadStr(StrTable::rtsp_rtsp_path), StrTable::LoadStr(StrTable::camera_streaming)}}};
    for (const auto &fill : fills) {
        fill.first->blockSignals(true);
        // Items are appended to whatever the box already holds, so running Load twice without
        // Clear in between would list each text twice.
        for (const QString &text : fill.second) {
            // The transport's code goes with its text (a language switch keeps it).
            if (fill.first == boxes.protocol)
                fill.first->addItem(text, CamCapUtils::MapRtspProtocol(text));
            else
                fill.first->addItem(text);
        }
        fill.first->blockSignals(false);
    }
}

CmdRtspProtocolSelect::CmdRtspProtocolSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : AbstractCamEditCmd(CMD_TYPE_SELECT, CMD_READ_VIDEO_FORMAT, CMD_WRITE_RTSP_PROTOCOL), m_source(source)
{
}

// Keeps the editor and the boxes in members just for the length of the run, so that the two
// helpers can use them without parameters or tests of their own. The helpers must not be called
// from elsewhere, as the members are null outside a run.
void CmdRtspProtocolSelect::Execute()
{
    m_edit = GetCameraEdit();
    if (!m_edit) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Camera edit is null");
        return;
    }
    m_protocol = RtspBoxAt(m_edit, EDITOR_IDX_TRANSPORT_PROTOCOL);
    m_keepAlive = RtspBoxAt(m_edit, EDITOR_IDX_KEEP_ALIVE);
    m_streamInfo = RtspBoxAt(m_edit, EDITOR_IDX_STREAM_INFO_SOURCE);
    // The chain picks the first failure for a single log line. Its order also guards the calls:
    // count() is reached on a box only after that box has passed its null test.
    const char *failure = nullptr;
    if (!m_protocol)
        failure = "Rtsp protocol combobox is null";
    else if (!m_keepAlive)
        failure = "Keep alive method combobox is null";
    else if (m_protocol->count() == 0)
        failure = "No item to select in rtsp protocol combobox";
    else if (m_keepAlive->count() == 0)
        failure = "No item to select in keep alive method combobox";
    else if (!m_streamInfo)
        failure = "Stream info combobox is null";
    if (failure) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", failure);
    } else {
        RtspBoxes boxes{m_protocol, m_keepAlive, m_streamInfo};
        boxes.Block(true);
        // One of the two helpers runs according to m_source. It has to run within this call, since
        // the members it reads are reset a few lines further down.
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
        boxes.Block(false);
    }
    // Reached after success and failure alike, so no widget pointer outlives the run and the next
    // Execute starts from fresh lookups.
    m_edit = nullptr;
    m_protocol = m_keepAlive = m_streamInfo = nullptr;
}

void CmdRtspProtocolSelect::SelectFromCapInfo()
{
    CameraCapInfo *info = m_edit->GetCapInfo();
    if (!info) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Cap info is null");
        return;
    }
    const CamDevAdvCap *cap = info->GetCamDevAdvCap();
    // A negative result means that the text is not among the entries Load added. It is only
    // logged, and the keep-alive box is still handled.
    if (m_protocol->SelectByText(cap->defRtspProtocol, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Defult rtsp procotol '%s' not found in rtsp protocol combobox",
                 qUtf8Printable(cap->defRtspProtocol));
    if (m_keepAlive->SelectByText(cap->defRtspKeepAlive, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Default keep alive method '%s' not found in keep alive method combobox",
                 qUtf8Printable(cap->defRtspKeepAlive));
}

void CmdRtspProtocolSelect::SelectFromCamInfo()
{
    CamInfo *camera = m_edit->GetCamInfo();
    if (!camera) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Load from cam info with cam info null");
        return;
    }
    const CamDeviceAdvInfo &saved = camera->GetCamDeviceAdvInfo();
    // The protocol is saved as text and looked up by text, so it does not depend on the order of
    // the entries. The keep-alive method and the stream source below are saved as indexes and do.
    if (m_protocol->SelectByText(saved.rtspProtocol, -1) < 0)
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Rtsp protocol from cam info '%s' is not in rtsp protocol combo box",
                 qUtf8Printable(saved.rtspProtocol));
    int keepAlive = saved.rtspKeepAlive;
    // The valid indexes are 0 to 2. A saved 2 is used as it is, while 3 or -1 is logged and
    // replaced by 0, the first entry.
    if (keepAlive < 0 || keepAlive > 2) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR,
                 "Keep alive method from cam info '%d' is not in kepp alive method combo box", keepAlive);
        keepAlive = 0;
    }
    m_keepAlive->setCurrentIndex(keepAlive);
    m_streamInfo->setCurrentIndex(saved.extraDataSrc);
}

CmdRtspProtocolEnable::CmdRtspProtocolEnable()
    : AbstractCamEditCmd(CMD_TYPE_ENABLE, CMD_READ_RULE_LIST, CMD_WRITE_RTSP_PROTOCOL)
{
}

void CmdRtspProtocolEnable::Execute()
{
    if (!CheckCameraEdit() || !CheckCapInfo() ||
        !CheckEditors({CAMERA_EDITOR_VIDEO_FORMAT, EDITOR_IDX_TRANSPORT_PROTOCOL, EDITOR_IDX_KEEP_ALIVE,
                       EDITOR_IDX_STREAM_INFO_SOURCE})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable rtsp protocol abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    BorvComboBox *format = RtspBoxAt(edit, CAMERA_EDITOR_VIDEO_FORMAT);
    RtspBoxes boxes{RtspBoxAt(edit, EDITOR_IDX_TRANSPORT_PROTOCOL), RtspBoxAt(edit, EDITOR_IDX_KEEP_ALIVE),
                    RtspBoxAt(edit, EDITOR_IDX_STREAM_INFO_SOURCE)};
    // Catches a box that exists but is of another class, for which the cast gives null, before
    // anything is dereferenced.
    if (!format || !boxes.protocol || !boxes.keepAlive || !boxes.streamInfo) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable rtsp protocol abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Enable rstp protocol start");
    const QString video = format->currentText();
    // The answer depends on the format text shown at this moment, so the command has to run again
    // after the format changes. For a format that is not streamed over RTSP all three boxes are
    // disabled but keep their entries and selection.
    if (edit->GetCapInfo()->GetVideoStmProtocol(video) != QLatin1String("RTSP")) {
        for (BorvComboBox *box : {boxes.protocol, boxes.keepAlive, boxes.streamInfo})
            box->setEnabled(false);
        return;
    }
    static const QStringList kInfoFormats{QStringLiteral("H.264"), QStringLiteral("H.265"),
                                          QStringLiteral("H.264+"), QStringLiteral("H.265+")};
    // Streaming over RTSP is not enough here: a box that Load left without entries stays disabled.
    boxes.protocol->setEnabled(boxes.protocol->count() > 0);
    boxes.keepAlive->setEnabled(boxes.keepAlive->count() > 0);
    // The match is exact and case-sensitive. A format outside the list that still streams over
    // RTSP gets the first two boxes but not this one.
    boxes.streamInfo->setEnabled(kInfoFormats.contains(video));
}
