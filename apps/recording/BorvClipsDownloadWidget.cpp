/*
 * Lets the user download a whole recording or a time range, and turns the choice into a download
 * task. SetDownloadInfo takes the times, name prefix and suffix from the request and fills the
 * fields; later changes of field, camera or mode check the range or propose a new file name.
 * SlotStartDownload then checks what was entered and takes one of three routes: the complete file,
 * a clip cut from this recording, or an export through a worker. The window closes when the task
 * is reported as inserted or the export as processing.
 */
#include "apps/recording/BorvClipsDownloadWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/recording/BorvDateTimeFieldWidget.h"
#include "core/DateTimeFormatter.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/ClientSettings.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/download/RangeExportWorker.h"
#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace BorvClipsDownloadWidgetFile {

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CLIP_DOWNLOAD, key);
}

}  // namespace BorvClipsDownloadWidgetFile

// The order of the calls matters: RetranslateUi and SetDownloadInfo write to widgets that
// InitMainUI creates, and SetDownloadInfo reads m_cameraId. The window deletes itself on close, so
// a callback that can arrive later must not rely on it still being there.
BorvClipsDownloadWidget::BorvClipsDownloadWidget(DownloadInfo info, REC_EVENT_TYPE, int cameraId)
    : m_cameraId(cameraId)
{
    using namespace BorvClipsDownloadWidgetFile;
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Geo(SKIN_BORV_CLIP_DOWNLOAD::WINDOW_WIDTH), Geo(SKIN_BORV_CLIP_DOWNLOAD::WINDOW_HEIGHT));
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    InitMainUI();
    RetranslateUi();
    SetDownloadInfo(std::move(info));
}

void BorvClipsDownloadWidget::InitMainUI()
{
    using namespace BorvClipsDownloadWidgetFile;
    InitDuration();
    InitSaveAs();
    AddContent(m_duration);
    AddSpacing(8);
    AddContent(GetHrLine());
    AddSpacing(8);
    AddContent(m_saveAsArea);
    AddStretch();
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_DOWNLOAD);
    GetButton(BOTTOM_BTN_DOWNLOAD)->setText(StrTable::LoadStr(StrTable::vtry_common_common_download));
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_DOWNLOAD), &QAbstractButton::clicked, this,
            &BorvClipsDownloadWidget::SlotStartDownload);
    // The server row is only hidden. m_server keeps its current key, which UpdateDevice,
    // IsDownloadClip and RangeExport go on reading.
    if (!IsCmsHostApp(this)) {
        setFixedHeight(Geo(SKIN_BORV_CLIP_DOWNLOAD::WINDOW_HEIGHT) - 30);
        m_serverLabel->hide();
        m_server->hide();
    }
}

void BorvClipsDownloadWidget::InitDuration()
{
    using namespace BorvClipsDownloadWidgetFile;
    m_duration = new QWidget(GetContent());
    auto *grid = new QGridLayout(m_duration);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(0, 22);
    grid->setColumnMinimumWidth(1, 103);
    grid->setColumnMinimumWidth(2, 300);
    grid->setColumnStretch(3, 1);
    // Rows 0, 2 and 5 hold no widget; their minimum heights are the gaps between the groups.
    // Column 0 is the indent of everything that belongs to a radio button, and a column span of -1
    // reaches to the right edge.
    grid->setRowMinimumHeight(0, 10);
    grid->setRowMinimumHeight(2, 8);
    grid->setRowMinimumHeight(5, 4);
    m_description = new BorvElideLabel(m_duration);
    m_completeRadio = new BorvRadioButton(m_duration);
    m_timeSpan = new QLabel(m_duration);
    m_timeSpan->setStyleSheet(QStringLiteral("font: bold"));
    m_timeSpan->setMinimumHeight(28);
    m_rangeRadio = new BorvRadioButton(m_duration);
    m_serverLabel = new BorvElideLabel(m_duration);
    m_server = new BorvSrcComboBox(m_duration, BORV_APP(APP_EVENT));
    m_cameraLabel = new BorvElideLabel(m_duration);
    m_camera = new BorvComboBox(m_duration);
    m_camera->setFixedWidth(Geo(SKIN_BORV_CLIP_DOWNLOAD::CMB_WIDTH));
    m_startLabel = new BorvElideLabel(m_duration);
    m_start = new BorvDateTimeFieldWidget(m_duration);
    m_endLabel = new BorvElideLabel(m_duration);
    m_end = new BorvDateTimeFieldWidget(m_duration);
    grid->addWidget(m_description, 1, 0, 1, -1);
    grid->addWidget(m_completeRadio, 3, 0, 1, -1);
    grid->addWidget(m_timeSpan, 4, 1, 1, -1);
    grid->addWidget(m_rangeRadio, 6, 0, 1, -1);
    grid->addWidget(m_serverLabel, 7, 1);
    grid->addWidget(m_server, 7, 2);
    grid->addWidget(m_cameraLabel, 8, 1);
    grid->addWidget(m_camera, 8, 2);
    grid->addWidget(m_startLabel, 9, 1);
    grid->addWidget(m_start, 9, 2);
    grid->addWidget(m_endLabel, 10, 1);
    grid->addWidget(m_end, 10, 2);
    InitCmbServer();
    // The proposed name depends on the mode, so it is built again when the mode changes.
    connect(m_completeRadio, &QAbstractButton::toggled, this, [this] { UpdateSaveAs(); });
    connect(m_rangeRadio, &QAbstractButton::toggled, this, &BorvClipsDownloadWidget::SlotSetClipsDownloadEnabled);
    connect(m_start, &BorvDateTimeFieldWidget::SigCheckLegal, this, &BorvClipsDownloadWidget::SlotValidTmRange);
    connect(m_end, &BorvDateTimeFieldWidget::SigCheckLegal, this, &BorvClipsDownloadWidget::SlotValidTmRange);
    // The cameras belong to the chosen server, so picking another server refills their list.
    connect(m_server, &BorvTreeComboBox::SigActive, this, [this] { UpdateDevice(); });
    connect(m_camera, &QComboBox::currentTextChanged, this, [this] { UpdateSaveAs(); });
}

void BorvClipsDownloadWidget::InitCmbServer()
{
    using namespace BorvClipsDownloadWidgetFile;
    m_server->AddItemSet(SRC_ITEMSET_SERVER);
    m_server->setFixedWidth(Geo(SKIN_BORV_CLIP_DOWNLOAD::CMB_WIDTH));
    m_server->SetDisplayUnit(10);
    m_server->SetUsedTree(true, false);
    m_server->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_server->SlotUpdateSourceList();
}

void BorvClipsDownloadWidget::InitSaveAs()
{
    using namespace BorvClipsDownloadWidgetFile;
    m_saveAsArea = new QWidget(GetContent());
    auto *grid = new QGridLayout(m_saveAsArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(0, 8);
    grid->setColumnMinimumWidth(1, 125);
    grid->setColumnStretch(3, 1);
    m_saveAsLabel = new BorvElideLabel(LoadStrColon(StrTable::snapshot_save_as), m_saveAsArea);
    m_saveAs = new BorvLineEdit(m_saveAsArea, VTYPE_NONE);
    m_saveAs->setFixedWidth(Geo(SKIN_BORV_CLIP_DOWNLOAD::SAVE_AS_WIDTH));
    grid->addWidget(m_saveAsLabel, 0, 1);
    grid->addWidget(m_saveAs, 0, 2);
}

QWidget *BorvClipsDownloadWidget::GetHrLine()
{
    auto *line = new QWidget(GetContent());
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #D8D8D8;"));
    return line;
}

// SetClipMode and SetTimelineMode replace some of these texts, so they have to run later than this
// method; a call after them would bring the general texts back.
void BorvClipsDownloadWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_description->setText(StrTable::LoadStr(StrTable::recording_range_download_tip));
    m_completeRadio->setText(StrTable::LoadStr(StrTable::event_event_download_complete_file));
    m_rangeRadio->setText(StrTable::LoadStr(StrTable::recording_download_particular_desc));
    m_serverLabel->setText(LoadStrColon(StrTable::vtry_common_wardex_server));
    m_cameraLabel->setText(LoadStrColon(StrTable::vtry_common_common_camera));
    m_startLabel->setText(LoadStrColon(StrTable::recording_download_starts));
    m_endLabel->setText(LoadStrColon(StrTable::recording_download_ends));
}

// Start time, stop time and file prefix are meant for this window: each is copied to a field and
// then removed from the parameters, so they do not travel on with the task. RangeExport puts the
// prefix back for its own request. A time that is absent leaves its field unchanged.
void BorvClipsDownloadWidget::SetDownloadInfo(DownloadInfo info)
{
    m_info = std::move(info);
    m_info.m_pNotifyReceiver = this;
    // The slot is named by a string, so renaming SlotDownloadInserted without changing this line
    // would still compile.
    m_info.m_NotifyMethod = QStringLiteral("SlotDownloadInserted");
    m_recServerId = m_info.m_CrvId;
    Json::Value &params = m_info.m_JsonParams;
    // jsoncpp allows isMember only on an object or null, hence the type test in front.
    if (params.isObject() && params.isMember("StartTime")) {
        m_recStart = JsonIn(params, "StartTime", 0);
        params.removeMember("StartTime");
    }
    if (params.isObject() && params.isMember("StopTime")) {
        m_recStop = JsonIn(params, "StopTime", 0);
        params.removeMember("StopTime");
    }
    if (params.isObject() && params.isMember("FilePrefix")) {
        m_filePrefix = QString::fromStdString(JsonIn(params, "FilePrefix", ""));
        params.removeMember("FilePrefix");
    }
    // Only the part after the last dot counts: "gate.front.mp4" gives "mp4", and a name without a
    // dot gives an empty suffix. The user edits the base name alone.
    const int dot = m_info.m_FileName.lastIndexOf(QLatin1Char('.'));
    m_suffix = dot >= 0 ? m_info.m_FileName.mid(dot + 1) : QString();
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        m_server->SetCurIdxByKey(QVariant::fromValue(sources->GetServSrcInfo(m_recServerId)), true);
    }
    // Has to stand between the two selections: it fills the camera list from the server selected
    // above, and it clears any camera selected before.
    UpdateDevice();
    if (m_cameraId != 0) {
        m_camera->SelectByData(m_cameraId, -1);
    } else {
        // With no camera id the camera is looked up by name, the file prefix serving as the name.
        // IsDownloadClip compares the same two texts.
        m_camera->SelectByText(m_filePrefix, -1);
    }
    SetDlInfoEvtTime();
    // Runs after SetDlInfoEvtTime because the name contains the start time that was just given to
    // the fields.
    UpdateSaveAs();
    ResetAll();
}

void BorvClipsDownloadWidget::SetDlInfoEvtTime()
{
    TimeInfo *times = GlobalStore::GetTimeInfo();
    auto local = [times](int utc) {
        // Without the time store the span is shown in UTC.
        return times ? times->GetDateTimeFromUtc(utc, true) : QDateTime::fromSecsSinceEpoch(utc, Qt::UTC);
    };
    m_timeSpan->setText(QStringLiteral("%1 - %2").arg(DateTimeFormatter::DateTime2DateTimeSecStr(local(m_recStart), true),
                                                      DateTimeFormatter::DateTime2DateTimeSecStr(local(m_recStop), true)));
    m_start->SetTimestamp(m_recStart);
    m_end->SetTimestamp(m_recStop);
    // Besides the editable value, each field gets the bounds of the recording. UpdateSaveAs reads
    // the original start from there for a complete download, whatever the user has typed.
    m_start->SetOriTime(m_recStart, m_recStop);
    m_end->SetOriTime(m_recStart, m_recStop);
    // Both ends are set: the range is checked once, on whole values.
    m_start->CheckValue();
    m_end->CheckValue();
}

void BorvClipsDownloadWidget::UpdateDevice()
{
    const BorvSrcInfo source = m_server->GetCurrentKey().value<BorvSrcInfo>();
    // Clearing and filling the box would emit currentTextChanged and propose names from
    // half-filled states. Signals stay blocked until the method returns, and the one call at its
    // end does the work.
    QSignalBlocker block(m_camera);
    m_camera->clear();
    // Deleted cameras follow the present ones, so their recordings can still be chosen. The stored
    // data is idOnRec, which SetDownloadInfo selects by and RangeExport sends as "camId".
    for (const QList<BorvDevInfo> *list : {&source.cameras, &source.deletedCameras}) {
        for (const BorvDevInfo &camera : *list) {
            m_camera->addItem(camera.name, camera.idOnRec);
        }
    }
    UpdateSaveAs();
}

void BorvClipsDownloadWidget::ResetAll()
{
    m_completeRadio->setChecked(true);
    // Called directly because toggled is emitted only on a change: a range button that was never
    // checked emits nothing, and the range fields would stay enabled.
    SlotSetClipsDownloadEnabled(false);
    m_duration->adjustSize();
}

void BorvClipsDownloadWidget::SlotSetClipsDownloadEnabled(bool blEnable)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_serverLabel, m_cameraLabel, m_startLabel, m_endLabel,
                                                             m_server, m_camera}) {
        widget->setEnabled(blEnable);
    }
    m_start->SetEnabled(blEnable);
    m_end->SetEnabled(blEnable);
}

void BorvClipsDownloadWidget::SetRowsVisible(bool server, bool camera)
{
    m_serverLabel->setVisible(server);
    m_server->setVisible(server);
    m_cameraLabel->setVisible(camera);
    m_camera->setVisible(camera);
}

// For a recording of which only a part may be cut. m_clipMode makes IsDownloadClip answer true at
// once, so a range in this mode goes to DownloadClip and never to RangeExport.
void BorvClipsDownloadWidget::SetClipMode()
{
    m_clipMode = true;
    // Counted from the skin's height, not from the current one, so the 30 that InitMainUI may have
    // taken off is not taken off twice.
    setFixedHeight(BorvClipsDownloadWidgetFile::Geo(SKIN_BORV_CLIP_DOWNLOAD::WINDOW_HEIGHT) - 60);
    SetRowsVisible(false, false);
    m_description->setText(StrTable::LoadStr(StrTable::recording_download_desc_clip));
    m_completeRadio->setText(StrTable::LoadStr(StrTable::recording_download_complete_file));
    m_rangeRadio->setText(StrTable::LoadStr(StrTable::recording_download_clip));
    m_start->SetLimitedInOri(true);
    m_end->SetLimitedInOri(true);
    // The limit was just changed, so values accepted before are checked again.
    m_start->CheckValue();
    m_end->CheckValue();
    UpdateSaveAs();
}

// Hides the same rows as the clip mode but leaves m_clipMode false: a range that reaches outside
// the recording is still allowed and goes to RangeExport.
void BorvClipsDownloadWidget::SetTimelineMode()
{
    setFixedHeight(BorvClipsDownloadWidgetFile::Geo(SKIN_BORV_CLIP_DOWNLOAD::WINDOW_HEIGHT) - 60);
    SetRowsVisible(false, false);
    m_completeRadio->setText(StrTable::LoadStr(StrTable::recording_truncated_video));
    m_rangeRadio->setText(StrTable::LoadStr(StrTable::recording_download_particular_video_desc));
}

// Overwrites whatever the box holds, including a name the user typed. A caller that must keep that
// name has to save it first, as SlotStartDownload does.
void BorvClipsDownloadWidget::UpdateSaveAs()
{
    QString name;
    unsigned time = 0;
    if (m_completeRadio->isChecked()) {
        name = m_filePrefix;
        time = unsigned(m_start->GetOriStartTimestamp());
    } else {
        // isHidden is true only for a widget that was itself hidden, not for one whose window is
        // not shown yet, so the choice is right before the first show as well.
        name = m_camera->isHidden() ? m_filePrefix : m_camera->currentText();
        time = unsigned(m_start->GetTimestamp());
    }
    const QString proposed = RecUtils::GetDownloadName(name, time, REC_EVENT_RECORDING);
    const int dot = proposed.lastIndexOf(QLatin1Char('.'));
    // The box holds the base name only; GetDownloadFileName adds the recording's own suffix,
    // whatever suffix the proposal had.
    m_saveAs->setText(dot >= 0 ? proposed.left(dot) : proposed);
}

QString BorvClipsDownloadWidget::GetDownloadFileName() const
{
    return QStringLiteral("%1.%2").arg(m_saveAs->text(), m_suffix);
}

// Returns the message for the first rule broken, or an empty string for a legal range. The limits
// themselves are allowed: from 100 to 109 is too short and to 110 is accepted; 14400 seconds, four
// hours, pass and 14401 do not.
QString BorvClipsDownloadWidget::CheckTmRange(int from, int to)
{
    if (from >= to) {
        return StrTable::LoadStr(StrTable::event_event_time_range_error);
    }
    if (to - from < 10) {
        return StrTable::LoadStr(StrTable::event_event_clip_length_hint).replace(QStringLiteral("{0}"),
                                                                                 QStringLiteral("10"));
    }
    if (to - from > 14400) {
        return StrTable::LoadStr(StrTable::recording_range_download_exceed_tip);
    }
    return QString();
}

void BorvClipsDownloadWidget::SlotValidTmRange()
{
    // A range is judged only between two values that are legal on their own; the field that is
    // not keeps showing its own reason.
    if (!m_start->IsValueLegal() || !m_end->IsValueLegal()) {
        m_rangeLegal = false;
        return;
    }
    const QString tip = CheckTmRange(m_start->GetTimestamp(), m_end->GetTimestamp());
    SlotSetClipsTmLegal(tip.isEmpty(), tip);
}

// Both fields get the same mark and tip, since the fault lies in the pair and changing either one
// can mend it. A legal range also proposes a new name, because the start time is part of it.
void BorvClipsDownloadWidget::SlotSetClipsTmLegal(bool blLegal, QString strTooltip)
{
    m_rangeLegal = blLegal;
    m_start->SetLegal(blLegal, strTooltip);
    m_end->SetLegal(blLegal, strTooltip);
    if (blLegal) {
        UpdateSaveAs();
    }
}

bool BorvClipsDownloadWidget::IsDownloadCompleteFile() const
{
    return m_completeRadio->isChecked();
}

// Tells whether the range can be cut from the recording at hand. Outside clip mode the server and
// the camera must be those of the recording and the range must lie within it: for a recording from
// 1000 to 1600, 1100 to 1200 is a clip, while 1500 to 1700 needs a RangeExport.
bool BorvClipsDownloadWidget::IsDownloadClip() const
{
    if (m_clipMode) {
        return true;
    }
    const BorvSrcInfo source = m_server->GetCurrentKey().value<BorvSrcInfo>();
    return source.id == m_recServerId && m_camera->currentText() == m_filePrefix &&
           m_start->GetTimestamp() >= m_recStart && m_end->GetTimestamp() <= m_recStop;
}

QString BorvClipsDownloadWidget::CleanFileName(const QString &name)
{
    QString kept;
    for (const QChar c : name) {
        // Characters that Windows forbids in file names are dropped, not replaced: "gate?1"
        // becomes "gate1". Slashes and backslashes are left for DownloadInfo::CleanFileName.
        if (!QStringLiteral("<>:\"|?*").contains(c)) {
            kept.append(c);
        }
    }
    QString clean = DownloadInfo::CleanFileName(kept);
    // The suffix follows a dot: a dot at the end would make "..", which the download manager
    // drops ("clip." would be saved as "clipmp4"); a space before it would stay in the name.
    while (clean.endsWith(QLatin1Char('.')) || clean.endsWith(QLatin1Char(' '))) {
        clean.chop(1);
    }
    // Chopping can leave nothing of a name made of dots and spaces; the empty name then goes
    // through the shared cleaner once more, which decides the result.
    return clean.isEmpty() ? DownloadInfo::CleanFileName(clean) : clean;
}

bool BorvClipsDownloadWidget::StaysInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty()) {
        // With no download folder set there is no path to compare, so only the name itself is
        // judged.
        return DownloadInfo::IsPlainFileName(name);
    }
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(QDir(base).absoluteFilePath(name));
    // The slash after base matters: for "/a/clips", the name "../clips2/x.mp4" resolves to
    // "/a/clips2/x.mp4", which would pass a bare prefix test. The last condition also turns down a
    // file in a subfolder, such as "sub/x.mp4".
    return DownloadInfo::IsPlainFileName(name) && target.startsWith(base + QLatin1Char('/')) &&
           QFileInfo(target).absolutePath() == base;
}

// Must succeed before a route is taken: GetDownloadFileName reads the box, so the cleaned name is
// written back there, where the user also sees what will be saved. On failure the field is marked
// and the text left as typed.
bool BorvClipsDownloadWidget::PrepareFileName()
{
    const QString base = CleanFileName(m_saveAs->text());
    const QString file = QStringLiteral("%1.%2").arg(base, m_suffix);
    if (!StaysInFolder(ClientSettings().GetDownloadLocation(), file)) {
        m_saveAs->SetLegal(false);
        return false;
    }
    if (base != m_saveAs->text()) {
        m_saveAs->setText(base);
    }
    m_saveAs->SetLegal(true);
    return true;
}

void BorvClipsDownloadWidget::SlotStartDownload()
{
    const bool rangeUsed = !m_completeRadio->isChecked();
    if (rangeUsed) {
        // A box still being typed in has not been checked yet. The check proposes a name for a
        // legal range; the name the user has in the box at this click is the one saved.
        const QString name = m_saveAs->text();
        m_start->CheckValue();
        m_end->CheckValue();
        m_saveAs->setText(name);
    }
    // Times are judged only when the range is used, so bad ones do not block a complete download.
    // When the range fails, PrepareFileName is not called and the name field keeps its earlier
    // mark.
    if ((rangeUsed && (!m_rangeLegal || !m_start->IsLegal() || !m_end->IsLegal())) || !PrepareFileName()) {
        SlotShowWarning(BorvInvalidField::GoTo(GetContent()));
        return;
    }
    if (IsDownloadCompleteFile()) {
        DownloadComplete();
    } else if (IsDownloadClip()) {
        DownloadClip();
    } else {
        RangeExport();
    }
}

void BorvClipsDownloadWidget::DownloadComplete()
{
    m_info.m_FileName = GetDownloadFileName();
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(m_info);
    }
}

void BorvClipsDownloadWidget::DownloadClip()
{
    const int from = m_start->GetTimestamp();
    const int to = m_end->GetTimestamp();
    // With a recording from 1000 and a range from 1100 to 1160, the offset is 100000 ms and the
    // play time 60000 ms. A start before the recording counts as offset 0. The checked range is at
    // most 14400 seconds, so the play time in milliseconds fits an int.
    const int offset = qMax(0, from - m_recStart);
    m_info.m_FileName = GetDownloadFileName();
    m_info.m_LocalPath.clear();
    m_info.m_JsonParams["offsetTimeMs"] = offset * 1000;
    m_info.m_JsonParams["playTimeMs"] = (to - from) * 1000;
    m_info.m_FileType = DOWNLOAD_FILE_RECORDING_PART;
    if (FileDownloadMgr *manager = FileDownloadMgr::GetInstance()) {
        manager->InsertTask(m_info);
    }
}

void BorvClipsDownloadWidget::RangeExport()
{
    const BorvSrcInfo source = m_server->GetCurrentKey().value<BorvSrcInfo>();
    m_info.m_FileName = GetDownloadFileName();
    m_info.m_LocalPath.clear();
    m_info.m_FileType = DOWNLOAD_FILE_RANGE_EXPORT;
    // The export goes to the server chosen in the box, which may differ from the one that holds
    // the recording.
    m_info.m_CrvId = source.id;
    Json::Value &params = m_info.m_JsonParams;
    // An empty camera list has no current index and sends 0.
    params["camId"] = m_camera->currentIndex() >= 0 ? m_camera->currentData().toInt() : 0;
    params["fileName"] = m_info.m_FileName.toStdString();
    params["fromTime"] = m_start->GetTimestamp();
    params["toTime"] = m_end->GetTimestamp();
    params["FilePrefix"] = m_filePrefix.toStdString();
    VTRY_LOG(LOG_CATEG_DOWNLOAD, LOG_LEVEL_DEBUG, "%s", VTRYJson::Write(params, false).c_str());
    auto *worker = new RangeExportWorker(GetApp(), m_info);
    // The worker is created with GetApp() and not with this window, which may be closed and
    // deleted first. The QPointer then turns null and the handler does nothing.
    QPointer<BorvClipsDownloadWidget> self(this);
    connect(worker, &RangeExportWorker::SigRangeExportError, this, [self](int code, QString text) {
        if (!self) {
            return;
        }
        self->SlotUnmask();
        self->SlotClearStatus();
        // The empty-range code and an error without text both show the empty-range tip; any other
        // error shows the text it came with.
        const QString message = code == kEmptyRangeCode || text.isEmpty()
                                    ? StrTable::LoadStr(StrTable::recording_range_download_empty_tip)
                                    : text;
        BorvMsgWidget::ShowMsgBox(self, message, ICON_TYPE_NONE, MSG_BTNS_OK);
    });
    connect(worker, &RangeExportWorker::SigRangeExportProcessing, this, &QWidget::close);
    // Blocks a second click while the worker runs. The error handler lifts the mask and the status
    // for another try; the processing signal closes the window instead.
    SlotMask(false);
    SlotShowStatus(STATUS_LOADING);
}

// After a failure the window stays open with its input, so the user can change it and try again.
void BorvClipsDownloadWidget::SlotDownloadInserted(bool blSuccess)
{
    if (blSuccess) {
        close();
    }
}
