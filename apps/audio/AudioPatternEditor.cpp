/*
 * Lets the user name a sound, pick its source, try it out and send it to the server. The two
 * toggle buttons are the state machine: code that starts or stops a recording or playback checks
 * or unchecks a button, and the toggled signal runs SlotRecAudio or SlotPlayAudio. Each source
 * keeps its sound in its own slot of m_sources, so switching the combo box loses nothing. Saving
 * runs from SlotSave through CommitChange to the controller and returns in SlotCommitDone. Its
 * m_saved flag tells the destructor whether the temporary sounds on the server must be cancelled.
 */
#include "apps/audio/AudioPatternEditor.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>

#include "apps/audio/AudioPatternController.h"
#include "apps/audio/AudioPatternRules.h"
#include "apps/audio/AudioPatternThread.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioIn.h"
#include "player/audio/AudioPatternInfo.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/sMediaInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace AudioPatternEditorFile {

// A missing key reads as an empty string, so an incomplete record gives blank fields.
QString FieldText(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

QString Colon(StrTable::StringID id)
{
    return StrTable::LoadStr(id) + QLatin1Char(':');
}

}  // namespace AudioPatternEditorFile

using namespace AudioPatternEditorFile;

AudioPatternEditor::AudioPatternEditor(AudioPatternController *controller, AUDIO_PATTERN_EDIT_MODE mode, int id)
    : m_controller(controller), m_mode(mode), m_id(id),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // Closing also destroys the window, so the clean-up in the destructor covers every way of
    // closing it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::ClickFocus);
    m_audioIn = new AudioIn(this);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(kProgressMs);
    m_recLimitTimer = new QTimer(this);
    m_recLimitTimer->setInterval(kRecLimitMs);
    // One shot per recording; the progress timer, by contrast, repeats until it is stopped.
    m_recLimitTimer->setSingleShot(true);
    // The widgets must exist before the connections below. The combo box is also filled here while
    // still unconnected, so its first selection does not reach SlotSourceCmbChanged; PrepareData
    // makes that call itself.
    InitUi();

    connect(m_uploadBtn, &BorvFileButton::SigFileSelected, this, &AudioPatternEditor::SlotUploadFile);
    if (m_controller) {
        connect(m_controller, &AudioPatternController::SigUploading, this, &AudioPatternEditor::SlotUploadMask);
        connect(m_controller, &AudioPatternController::SigUploadDone, this,
                &AudioPatternEditor::SlotHandleUploadResult);
        connect(m_controller, &AudioPatternController::SigCommitDone, this, &AudioPatternEditor::SlotCommitDone);
    }
    connect(m_sourceCmb, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AudioPatternEditor::SlotSourceCmbChanged);
    connect(m_playBtn, &QAbstractButton::toggled, this, &AudioPatternEditor::SlotPlayAudio);
    connect(m_progressTimer, &QTimer::timeout, this, &AudioPatternEditor::SlotProgressUpdate);
    connect(m_recordBtn, &QAbstractButton::toggled, this, &AudioPatternEditor::SlotRecAudio);
    // The limit only unchecks the button, so a recording that runs out takes the same stop path as
    // one the user ends.
    connect(m_recLimitTimer, &QTimer::timeout, this, [this] { m_recordBtn->setChecked(false); });
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &AudioPatternEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &AudioPatternEditor::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &AudioPatternEditor::SlotSave);
    if (AudioDeviceBase *device = AudioDeviceBase::GetInstance()) {
        connect(device, &AudioDeviceBase::SigAiDeviceChanged, this, &AudioPatternEditor::SlotCheckAiDevice,
                Qt::QueuedConnection);
    }

    // Needs the finished widgets, and has to precede the size calculation because it decides which
    // media widgets are shown.
    PrepareData(id);
    SetUniqueNameList(id);
    // The content has a fixed width: the window opens at the size that holds it all (a hidden
    // window's layouts are not active yet, so its hints would leave the fields cut off).
    ensurePolished();
    // Goes from the content outwards, so each parent computes its hint from children that are
    // already laid out; the window's own layout comes last.
    for (QWidget *widget = GetContent(); widget && widget != this; widget = widget->parentWidget()) {
        if (widget->layout()) {
            widget->layout()->activate();
        }
    }
    if (layout()) {
        layout()->activate();
    }
    setMinimumSize(minimumSizeHint());
    resize(sizeHint());
}

// The recording and playback are stopped first, through their buttons, and only then are the
// temporary sounds cancelled, so the cancel does not overtake a microphone that is still
// streaming.
AudioPatternEditor::~AudioPatternEditor()
{
    // Set before the buttons are unchecked: SlotRecAudio reads it and leaves the play button
    // disabled while the window is going away.
    m_closing = true;
    m_recordBtn->setChecked(false);
    m_playBtn->setChecked(false);
    // After an accepted save the sounds belong to the stored pattern and must stay. The controller
    // may already be gone, in which case no cancel is sent.
    if (!m_saved && m_controller) {
        m_controller->CancelAllUploaded(m_sources[ADO_SRC_UPLOAD].fileName, m_sources[ADO_SRC_RECORD].startTime);
    }
}

AudioPatternController *AudioPatternEditor::GetController() const
{
    return m_controller.data();
}

void AudioPatternEditor::SetClock(Clock clock)
{
    // An empty function restores the system clock, so m_clock can be called without a check.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); });
}

void AudioPatternEditor::InitUi()
{
    const Skin *skin = GetSkinInstance();
    const int tableWidth = skin->GetInt(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_GRID_TABLE_WIDTH);
    const int labelWidth = skin->GetInt(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_LABEL_WIDTH);
    const int btnHeight = skin->GetInt(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_BTN_HEIGHT);

    SetTitle(StrTable::LoadStr(m_mode == ADO_EDIT_EDIT ? StrTable::audio_pattern_edit_pattern
                                                       : StrTable::audio_pattern_add_pattern));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Save and Close, as every other editor says.
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);

    auto *content = new QWidget(GetContent());
    content->setFixedWidth(tableWidth);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(12, 4, 12, 4);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(10);
    // Stretch factors share the width in proportion: a label width of 120 in a table of 480 gives
    // 120 to 360, a quarter for the labels. The lower bound of 1 keeps the field column
    // stretchable even if the label width reaches the table width.
    grid->setColumnStretch(0, labelWidth);
    grid->setColumnStretch(1, qMax(1, tableWidth - labelWidth));
    // Row 4 holds no widget; it takes up spare height so that the rows above stay together at the
    // top.
    grid->setRowStretch(4, 1);

    m_nameLabel = new QLabel(Colon(StrTable::vtry_common_common_name), content);
    m_descLabel = new QLabel(Colon(StrTable::vtry_common_common_description), content);
    m_sourceLabel = new QLabel(Colon(StrTable::audio_pattern_audio_source), content);
    for (QLabel *label : {m_nameLabel, m_descLabel, m_sourceLabel}) {
        label->setWordWrap(true);
    }
    m_nameEdit = new BorvLineEdit(content, VTYPE_NAME, false, AudioPatternRules::kMaxFieldLength);
    m_nameEdit->SetKbdType(KBD_TYPE_NAME);
    m_descEdit = new BorvLineEdit(content, VTYPE_NONE, true, AudioPatternRules::kMaxFieldLength);
    m_descEdit->SetKbdType(KBD_TYPE_ALL);
    m_sourceCmb = new BorvComboBox(content);
    // The item's data, not its index, names the source: index 0 is the original sound when editing
    // but the upload when adding. Code that reads the selection must go through itemData.
    if (m_mode == ADO_EDIT_EDIT) {
        m_sourceCmb->addItem(StrTable::LoadStr(StrTable::audio_pattern_original_pattern), int(ADO_SRC_ORIGINAL));
    }
    m_sourceCmb->addItem(StrTable::LoadStr(StrTable::audio_pattern_upload_audio_file), int(ADO_SRC_UPLOAD));
    m_sourceCmb->addItem(StrTable::LoadStr(StrTable::audio_pattern_record_from_mic), int(ADO_SRC_RECORD));

    m_mediaPanel = new QWidget(content);
    auto *media = new QHBoxLayout(m_mediaPanel);
    media->setContentsMargins(0, 4, 0, 8);
    media->setSpacing(8);
    media->setAlignment(Qt::AlignVCenter);
    m_recordBtn = new BorvImgToggleButton(m_mediaPanel, IMG_TOGGLE_RECORD_MIC);
    m_recordBtn->setToolTip(StrTable::LoadStr(StrTable::audio_pattern_start_recording));
    m_uploadBtn = new BorvFileButton(m_mediaPanel, true, false);
    m_uploadBtn->setObjectName(QStringLiteral("UploadAudio"));
    m_uploadBtn->setFixedWidth(32);
    // All five values go in with one arg call, which replaces the markers in a single pass, so a
    // percent sign inside a path is not taken for another marker. The height, %5, also serves as
    // the width.
    m_uploadBtn->setStyleSheet(
        QStringLiteral("QPushButton#UploadAudio{border-image:url(%1);width:%5px;height:%5px;background:transparent;}"
                       "QPushButton#UploadAudio:hover:!pressed{border-image:url(%2);}"
                       "QPushButton#UploadAudio:pressed{border-image:url(%3);}"
                       "QPushButton#UploadAudio:disabled{border-image:url(%4);}")
            .arg(skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_NORMAL),
                 skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_HOVER),
                 skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_PRESSED),
                 skin->GetPath(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_UPLOAD_BTN_DISABLED),
                 QString::number(btnHeight)));
    m_separator = new QWidget(m_mediaPanel);
    m_separator->setFixedSize(2, btnHeight);
    m_separator->setObjectName(QStringLiteral("AudioSeparator"));
    m_separator->setAttribute(Qt::WA_StyledBackground);
    m_separator->setStyleSheet(QStringLiteral("QWidget#AudioSeparator{border-left:1px solid %1;border-right:1px solid %1;}")
                                   .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::DIVIDER_COLOR).name()));
    m_playBtn = new BorvImgToggleButton(m_mediaPanel, IMG_TOGGLE_MEDIUM_PLAY_STOP);
    m_levelBar = new QProgressBar(m_mediaPanel);
    m_levelBar->setObjectName(QStringLiteral("VolumeBar"));
    m_levelBar->setOrientation(Qt::Horizontal);
    // The microphone's pulse values go straight to setValue, and QProgressBar ignores a value
    // outside this range, leaving the bar where it was.
    m_levelBar->setRange(0, 30);
    m_levelBar->setValue(0);
    m_levelBar->setTextVisible(false);
    m_levelBar->setFixedSize(skin->GetSize(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_PROGRESS_BAR_SIZE));
    m_slider = new QSlider(Qt::Horizontal, m_mediaPanel);
    m_slider->setObjectName(QStringLiteral("AudioSlider"));
    m_slider->setFixedSize(skin->GetInt(SKIN_MODULE::ADO_PATTERN, SKIN_ADO_PATTERN::EDITOR_SLIDER_AUDIOOUT_WIDTH),
                           btnHeight);
    m_slider->setMinimum(0);
    // Disabled because it only displays the playback position; dragging it would not seek.
    m_slider->setEnabled(false);
    m_slider->hide();
    m_timeLabel = new QLabel(QStringLiteral("00:00:00"), m_mediaPanel);
    media->addWidget(m_recordBtn);
    media->addWidget(m_uploadBtn);
    media->addWidget(m_separator);
    media->addWidget(m_playBtn);
    media->addWidget(m_levelBar);
    media->addWidget(m_slider);
    media->addSpacing(4);
    media->addWidget(m_timeLabel);
    media->addStretch();

    grid->addWidget(m_nameLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_nameEdit, 0, 1, Qt::AlignTop);
    grid->addWidget(m_descLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_descEdit, 1, 1, Qt::AlignTop);
    grid->addWidget(m_sourceLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_sourceCmb, 2, 1, Qt::AlignTop);
    grid->addWidget(m_mediaPanel, 3, 1);
    AddContent(content);
}

// Fills the fields and the original sound's slot first, then registers the fields for change
// tracking, so that the loaded values count as unchanged.
void AudioPatternEditor::PrepareData(int id)
{
    if (m_mode == ADO_EDIT_EDIT && m_controller) {
        const Json::Value &record = m_controller->GetJsonParamById(id);
        AudioStreamingInfo &original = m_sources[ADO_SRC_ORIGINAL];
        // The two parts are joined with nothing between them, so "bell" and ".wav" give
        // "bell.wav". If both are missing the name is empty and the play button stays disabled.
        original.fileName = FieldText(record, "name") + FieldText(record, "fmt");
        original.patternId = id;
        original.length = JsonIn(record, "length", 0);
        original.serverId = m_controller->GetCrvId();
        m_nameEdit->setText(FieldText(record, "name"));
        m_descEdit->setText(FieldText(record, "desc"));
    }
    // Index 0 is the combo box's initial item in both modes; this call brings m_source and the
    // media row in line with it.
    SlotSourceCmbChanged(0);
    AddRevertable(m_nameEdit);
    AddRevertable(m_descEdit);
    // When adding, merely choosing another source is not a change worth a warning; there only the
    // two texts and a sound that has been made count.
    if (m_mode == ADO_EDIT_EDIT) {
        AddRevertable(m_sourceCmb);
    }
    // The qualified name matters: it takes the current values as the baseline, whereas a plain
    // CommitChange() would run this class's override and send a save request.
    BorvRevertableGroup::CommitChange();
}

// The list of names is taken once, at construction; a later reload of the controller's records
// does not update it.
void AudioPatternEditor::SetUniqueNameList(int id)
{
    if (m_controller) {
        m_nameEdit->SetUniqueTextList(AudioPatternRules::UniqueNames(m_controller->GetAudioData(), id), true);
    }
}

// Adds to the tracked fields a new sound in the selected source. For example, after uploading a
// file and switching back to the original, the window is clean again if the texts are untouched:
// saving then just closes, and the destructor cancels the upload.
bool AudioPatternEditor::IsDirty()
{
    return BorvRevertableGroup::IsDirty() ||
           (m_source != ADO_SRC_ORIGINAL && !m_sources[m_source].fileName.isEmpty());
}

QString AudioPatternEditor::GetStatusText() const
{
    BorvStatusWidget *status = GetBottomBar()->GetStatusWidget();
    // isVisibleTo asks whether the status would show along with its bar, so the answer holds even
    // while the window itself is hidden.
    return status->isVisibleTo(GetBottomBar()) ? status->GetTextLabel()->GetCompleteText() : QString();
}

void AudioPatternEditor::SlotSourceCmbChanged(int Index)
{
    const int source = m_sourceCmb->itemData(Index).toInt();
    // Returns before anything is changed, so the previous source stays in force; past this point
    // m_source is a valid index into m_sources.
    if (source < ADO_SRC_ORIGINAL || source >= ADO_SRC_COUNT) {
        VTRY_LOG(LOG_CATEG_AUDIOPATTERN, LOG_LEVEL_ERROR, "SourceCmb Data Entry is corrupt, data = [%d]", source);
        return;
    }
    // Assigned before the buttons are unchecked, because stopping a recording makes SlotRecAudio
    // set the play button from m_source. The recording's own data still goes to the recording
    // slot, so switching source in the middle of one keeps it.
    m_source = source;
    m_playBtn->setChecked(false);
    m_recordBtn->setChecked(false);
    m_playBtn->setEnabled(!m_sources[source].fileName.isEmpty());
    m_timeLabel->setText(QStringLiteral("00:00:00"));

    // The layout is switched off while widgets are shown and hidden, so the row is arranged once
    // at the end and not after each step.
    m_mediaPanel->layout()->setEnabled(false);
    m_recordBtn->setVisible(source == ADO_SRC_RECORD);
    m_uploadBtn->setVisible(source == ADO_SRC_UPLOAD);
    // The original sound has neither a record nor an upload button, so there is nothing to
    // separate from the play button.
    m_separator->setVisible(source != ADO_SRC_ORIGINAL);
    m_playBtn->setVisible(true);
    m_levelBar->setVisible(source == ADO_SRC_RECORD);
    m_slider->setVisible(source != ADO_SRC_RECORD);
    m_mediaPanel->layout()->setEnabled(true);
    // Only a recording needs the microphone; for the other sources a warning left from it is
    // cleared.
    if (source == ADO_SRC_RECORD) {
        SlotCheckAiDevice();
    } else {
        SlotClearStatus();
    }
}

void AudioPatternEditor::SlotCheckAiDevice()
{
    AudioDeviceBase *device = AudioDeviceBase::GetInstance();
    const bool ready = device && device->IsAiDeviceReady();
    m_recordBtn->setEnabled(ready);
    if (!ready) {
        // Losing the microphone ends a running recording through the normal stop path.
        m_recordBtn->setChecked(false);
    }
    // The button's state is kept current for every source, but the status text is touched only
    // when recording is the chosen one. isHidden reads the button's own flag, so this also works
    // before the window is first shown.
    if (m_recordBtn->isHidden()) {
        return;
    }
    if (!ready) {
        SlotShowWarning(StrTable::LoadStr(StrTable::audio_pattern_check_audio_source));
    } else {
        SlotClearStatus();
    }
}

void AudioPatternEditor::SlotUploadFile(QString strFile)
{
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        // Playback is stopped before the file is handed over. The controller's signals then drive
        // the rest: SlotUploadMask while it is sending, SlotHandleUploadResult at the end.
        thread->Stop(this);
    }
    if (m_controller) {
        m_controller->UploadAudio(strFile);
    }
}

void AudioPatternEditor::SlotUploadMask()
{
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_uploading));
    // Blocks the window until SlotHandleUploadResult removes the mask, which it does on success
    // and failure alike.
    SlotMask(false);
}

void AudioPatternEditor::SlotHandleUploadResult(bool blApiSuccess, QString strNewFileName, int NewFileLength)
{
    SlotClearStatus();
    SlotUnmask();
    AudioStreamingInfo &upload = m_sources[ADO_SRC_UPLOAD];
    if (blApiSuccess) {
        // The replaced file has to be cancelled before its name is overwritten, since the slot
        // holds the only name the editor knows it by.
        if (!upload.fileName.isEmpty() && m_controller) {
            m_controller->CancelUploadedFile(upload.fileName);
        }
        upload.fileName = strNewFileName;
        upload.uploadState = AudioStreamingInfo::UPLOAD_DONE;
        upload.length = NewFileLength;
        // Playable only while the upload is the selected source, because SlotPlayAudio plays
        // whatever m_source points to.
        m_playBtn->setEnabled(m_source == ADO_SRC_UPLOAD && !upload.fileName.isEmpty());
        return;
    }
    // Name and length of an earlier upload stay in the slot, so the destructor can still cancel
    // that file; the state alone records the refusal for the check in SlotSave.
    upload.uploadState = AudioStreamingInfo::UPLOAD_REJECTED;
    ShowMessage(StrTable::LoadStr(StrTable::audio_pattern_format_not_supported));
}

void AudioPatternEditor::SlotRecAudio(bool blRec)
{
    AudioStreamingInfo &rec = m_sources[ADO_SRC_RECORD];
    if (blRec) {
        // Read once and used three times, as the slot's start time, in the file name and as the
        // key of the stream. They must agree, or a later cancel would name a different recording.
        const qint64 now = m_clock();
        // A start time above 0 means an earlier recording exists; it is cancelled by its old key
        // before that key is replaced below.
        if (rec.startTime > 0 && m_controller) {
            m_controller->CancelUploadedRec(rec.startTime);
            rec.length = 0;
        }
        rec.startTime = now;
        rec.fileName = AudioPatternRules::RecFileName(now);
        rec.serverId = m_controller ? m_controller->GetCrvId() : 0;

        // Playing back an earlier recording left the slider in place of the level bar; this swaps
        // them again.
        m_slider->hide();
        m_levelBar->show();
        // Unchecking runs SlotPlayAudio(false), so playback has ended before the microphone opens.
        m_playBtn->setChecked(false);
        m_playBtn->setEnabled(false);
        m_recordBtn->setToolTip(StrTable::LoadStr(StrTable::audio_pattern_stop_recording));
        m_elapsedMs = 0;
        m_timeLabel->setText(QStringLiteral("00:00:00"));

        sMediaInfo media;
        if (BorvServerList *servers = GlobalStore::GetServerList()) {
            // Address, port and TLS come from server 0, while serverId below names the server the
            // recording is meant for.
            const BorvServerInfo server = servers->GetServerInfo(0);
            media.serverAddress = server.GetIp();
            media.serverPort = server.GetPort();
            media.useTls = server.IsHttps();
        }
        media.serverId = rec.serverId;
        // These connections last for one recording and are removed in the stop branch; otherwise a
        // second recording would run each handler twice. They are made before the microphone
        // starts so that its start signal is not missed.
        connect(m_audioIn, &AudioIn::SigAudioPulse, m_levelBar, &QProgressBar::setValue);
        connect(m_audioIn, &AudioIn::SigAudioInStart, this, [this] {
            // The length is counted from the moment the microphone reports its start, not from the
            // key taken at the click, so the time spent opening the device is left out.
            m_recStartMs = m_clock();
            m_progressTimer->start();
            m_recLimitTimer->start();
        });
        connect(m_audioIn, &AudioIn::SigAudioInStop, this, [this] { m_recordBtn->setChecked(false); });
        m_audioIn->StartMicOverHttp(media, false, now);
        return;
    }
    m_progressTimer->stop();
    m_recLimitTimer->stop();
    m_levelBar->setValue(0);
    // The first call removes the handlers whose context is the editor; the level bar is a receiver
    // of its own and needs the second. Both come before the microphone is stopped, so its stop
    // signal does not call back in here.
    disconnect(m_audioIn, nullptr, this, nullptr);
    disconnect(m_audioIn, nullptr, m_levelBar, nullptr);
    m_recordBtn->setToolTip(StrTable::LoadStr(StrTable::audio_pattern_start_recording));
    if (m_audioIn->IsStarted()) {
        m_audioIn->StopMicOverHttp();
        // Whole seconds, rounded down: a start at 1400 ms and a stop at 6300 ms give 4900 / 1000 =
        // 4. A clock that was set back gives 0, not a negative length.
        rec.length = int(qMax<qint64>(0, m_clock() - m_recStartMs) / 1000);
    }
    // Looks at the selected source and not the recording, because a change of source may be what
    // stopped it.
    m_playBtn->setEnabled(!m_closing && !m_sources[m_source].fileName.isEmpty());
}

// The thread object is shared, so each playback's connections must be taken off again. They have
// two receivers, the progress timer and the editor, hence two calls.
void AudioPatternEditor::DisconnectThread()
{
    if (AudioPatternThread *thread = AudioPatternThread::GetInstance()) {
        disconnect(thread, nullptr, m_progressTimer, nullptr);
        disconnect(thread, nullptr, this, nullptr);
    }
}

void AudioPatternEditor::SlotPlayAudio(bool blPlay)
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    if (blPlay) {
        const AudioStreamingInfo &current = m_sources[m_source];
        AudioPatternInfo info;
        info.id = current.patternId;
        // A length of 0 seconds, as a recording of under a second has, is raised to 1 so that the
        // slider gets a usable range.
        info.length = current.length == 0 ? 1 : current.length;
        info.fileName = current.fileName;
        info.isDefault = false;
        info.serverId = current.serverId;
        // Only a recording shows the level bar here; its playback borrows the slider, which then
        // stays until the next recording starts.
        if (m_slider->isHidden()) {
            m_timeLabel->setText(QStringLiteral("00:00:00"));
            m_slider->show();
            m_levelBar->hide();
        }
        if (!thread) {
            return;
        }
        // Comes before the connections below, so a stop signal emitted during this call is not
        // taken for the end of the new sound.
        thread->Stop(nullptr);
        // The timer starts with the sound itself, so a delay before playback does not move the
        // slider. Queued delivery makes the start run in the timer's own thread, as QTimer
        // requires.
        connect(thread, &AudioPatternThread::SigAudioStart, m_progressTimer, QOverload<>::of(&QTimer::start),
                Qt::QueuedConnection);
        connect(thread, &AudioPatternThread::SigAudioStop, this, &AudioPatternEditor::SlotStopAdoPattern,
                Qt::QueuedConnection);
        thread->SetPatternInfo(this, info);
        // The slider counts milliseconds: a sound of 3 seconds gives a maximum of 3000, reached
        // after 15 ticks of 200.
        m_slider->setMaximum(info.length * 1000);
        m_elapsedMs = 0;
        thread->Start();
        return;
    }
    m_progressTimer->stop();
    m_slider->setValue(0);
    m_timeLabel->setText(QStringLiteral("00:00:00"));
    // Disconnected before the stop, so that ending this playback does not signal back to the
    // editor.
    DisconnectThread();
    if (thread) {
        thread->Stop(this);
    }
}

void AudioPatternEditor::SlotStopAdoPattern()
{
    // When the sound ends by itself, unchecking the button runs the stop branch of SlotPlayAudio,
    // which resets the row and disconnects the thread.
    m_playBtn->setChecked(false);
}

void AudioPatternEditor::SlotProgressUpdate()
{
    // Counts ticks for the display only, for recording and playback alike; they can share the
    // counter because one stops the other. A recording's stored length comes from the clock
    // instead.
    m_elapsedMs += kProgressMs;
    m_timeLabel->setText(AudioPatternRules::ElapsedText(m_elapsedMs));
    if (!m_slider->isHidden()) {
        // Ticks can run past the end of the sound: with a maximum of 1000, the sixth tick stands
        // at 1200 and is shown as 1000.
        m_slider->setValue(int(qMin<qint64>(m_elapsedMs, m_slider->maximum())));
    }
}

void AudioPatternEditor::ShowMessage(const QString &text)
{
    BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_NONE, MSG_BTNS_OK);
}

// Checks run from cheapest to final: microphone, fields, changes, then the sound. Each refusal
// returns with the window open and its contents kept.
void AudioPatternEditor::SlotSave()
{
    if (!m_recordBtn->isHidden() && !m_recordBtn->isEnabled()) {
        SlotShowWarning(StrTable::LoadStr(StrTable::audio_pattern_check_audio_source));
        return;
    }
    const InvalidReason nameReason = m_nameEdit->Validate();
    // Evaluated even if the name has already failed, so both fields get validated in one attempt.
    const bool descOk = m_descEdit->Validate() == REASON_NONE;
    // Ends a running recording before its slot is examined, so the length is final when the
    // parameters are built. This also happens when a field is then refused.
    m_recordBtn->setChecked(false);
    if (nameReason != REASON_NONE || !descOk) {
        // The first refused field takes the focus, its reason beside it; a name in use says so.
        BorvInvalidField::Reveal(nameReason != REASON_NONE ? m_nameEdit : m_descEdit);
        SlotShowWarning(StrTable::LoadStr(nameReason == REASON_DUPLICATE ? StrTable::vtry_common_common_name_repetition
                                                                         : StrTable::audio_pattern_settings_invalid),
                        BorvStatusWidget::kStatusShowMs);
        return;
    }
    if (!IsDirty()) {
        close();
        return;
    }
    // Reached only with a change to save. Without a sound, or after a refused upload, the user
    // gets a message and nothing is sent.
    switch (AudioPatternRules::CheckSave(m_source, m_sources)) {
    case AudioPatternRules::SAVE_NO_SOUND:
        ShowMessage(StrTable::LoadStr(StrTable::audio_pattern_please_upload));
        return;
    case AudioPatternRules::SAVE_BAD_FORMAT:
        ShowMessage(StrTable::LoadStr(StrTable::audio_pattern_format_not_supported));
        return;
    case AudioPatternRules::SAVE_OK:
        break;
    }
    CommitChange();
}

// Replaces the group's version, which only moves the baseline, with a request to the server. The
// window stays masked until SlotCommitDone hears the result.
void AudioPatternEditor::CommitChange()
{
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    if (m_controller) {
        m_controller->CommitAudioPattern(
            AudioPatternRules::SetParams(m_mode, m_source, m_sources, m_nameEdit->text(), m_descEdit->text()));
    }
}

void AudioPatternEditor::SlotCommitDone(bool blSuccess)
{
    if (blSuccess) {
        // Has to be set before the window is destroyed; otherwise the destructor would cancel the
        // sounds that were just saved.
        m_saved = true;
        close();
        return;
    }
    // After a failure the slots and texts are untouched and m_saved stays false, so the user can
    // save again or leave and have the sounds cancelled.
    SlotUnmask();
    SlotClearStatus();
    ShowMessage(StrTable::LoadStr(StrTable::common_error_system));
}

void AudioPatternEditor::SlotClose()
{
    if (!IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::audio_pattern_leave_unsaved),
                                                   ICON_TYPE_NONE, MSG_BTNS_YES_NO);
    // The box answers later through its signal: the window closes on Yes and simply stays open on
    // any other answer.
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, [this] { close(); });
    }
}
