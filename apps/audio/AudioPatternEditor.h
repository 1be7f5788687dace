#pragma once
// The "Add Audio Pattern" / "Edit Audio Pattern" window: a name, a description and where the
// sound comes from: the edited pattern's stored sound (edit mode only), an audio file uploaded
// from the client, or a recording from the client's microphone. Each new sound can be played
// back before it is saved. Opened modal over the audio pattern app, deleted when closed; every
// request goes through the app's AudioPatternController, playback through the audio pattern
// thread, the recording through an AudioIn of its own that streams the microphone to the
// server's recording channel keyed by the recording's start time.
//
// Contract: at most one of playback and recording runs; a recording stops by itself after the
// recording limit (10 minutes). Save refuses to save a recording source without a ready
// microphone, invalid fields, and a source without a sound (or with a rejected upload); with
// nothing changed it just closes. A new upload or recording discards the previous temporary
// one on the server; unless the save was accepted, destruction discards both with one "Cancel".
// The clock of the recording (start time and length) is injectable for tests, and the timers
// are reachable. GUI thread only; the pattern thread's and the microphone's signals arrive
// queued or on the GUI thread.

#include <QPointer>
#include <QString>
#include <functional>

#include "apps/audio/AudioStreamingInfo.h"
#include "widget/mixin/BorvRevertableGroup.h"
#include "widget/window/BorvWindow.h"

class AudioIn;
class AudioPatternController;
class BorvComboBox;
class BorvFileButton;
class BorvImgToggleButton;
class BorvLineEdit;
class QLabel;
class QProgressBar;
class QSlider;
class QTimer;

class AudioPatternEditor : public BorvWindow, public BorvRevertableGroup
{
    Q_OBJECT
public:
    static constexpr int kProgressMs = 200;
    static constexpr int kRecLimitMs = 600000;

    AudioPatternEditor(AudioPatternController *controller, AUDIO_PATTERN_EDIT_MODE mode, int id);
    ~AudioPatternEditor() override;

    bool IsDirty() override;
    void CommitChange() override;

    // Milliseconds since the epoch; the recording's start time and length come from it.
    using Clock = std::function<qint64()>;
    void SetClock(Clock clock);

    int GetMode() const { return m_mode; }
    AudioPatternController *GetController() const;
    int GetCurrentSource() const { return m_source; }
    const AudioStreamingInfo &GetSourceInfo(int source) const { return m_sources[source]; }
    bool IsSaved() const { return m_saved; }
    BorvLineEdit *GetNameEdit() const { return m_nameEdit; }
    BorvLineEdit *GetDescEdit() const { return m_descEdit; }
    BorvComboBox *GetSourceCmb() const { return m_sourceCmb; }
    BorvImgToggleButton *GetRecordBtn() const { return m_recordBtn; }
    BorvImgToggleButton *GetPlayBtn() const { return m_playBtn; }
    BorvFileButton *GetUploadBtn() const { return m_uploadBtn; }
    QWidget *GetSeparator() const { return m_separator; }
    QProgressBar *GetLevelBar() const { return m_levelBar; }
    QSlider *GetSlider() const { return m_slider; }
    QLabel *GetTimeLabel() const { return m_timeLabel; }
    QTimer *GetProgressTimer() const { return m_progressTimer; }
    QTimer *GetRecLimitTimer() const { return m_recLimitTimer; }
    AudioIn *GetAudioIn() const { return m_audioIn; }
    QString GetStatusText() const;

public slots:
    void SlotSourceCmbChanged(int Index);
    void SlotUploadFile(QString strFile);
    void SlotUploadMask();
    void SlotHandleUploadResult(bool blApiSuccess, QString strNewFileName, int NewFileLength);
    void SlotPlayAudio(bool blPlay);
    void SlotRecAudio(bool blRec);
    void SlotStopAdoPattern();
    void SlotProgressUpdate();
    void SlotSave();
    void SlotClose();
    void SlotCommitDone(bool blSuccess);
    void SlotCheckAiDevice();

private:
    void InitUi();
    void PrepareData(int id);
    void SetUniqueNameList(int id);
    void ShowMessage(const QString &text);
    void DisconnectThread();

    // Guarded: the app window (and its controller) may go before the editor.
    QPointer<AudioPatternController> m_controller;
    AUDIO_PATTERN_EDIT_MODE m_mode = ADO_EDIT_ADD;
    int m_id = -1;
    int m_source = ADO_SRC_UPLOAD;
    AudioStreamingInfo m_sources[ADO_SRC_COUNT];
    qint64 m_elapsedMs = 0;
    qint64 m_recStartMs = 0;
    bool m_saved = false;
    bool m_closing = false;
    Clock m_clock;

    BorvLineEdit *m_nameEdit = nullptr;
    BorvLineEdit *m_descEdit = nullptr;
    BorvComboBox *m_sourceCmb = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_descLabel = nullptr;
    QLabel *m_sourceLabel = nullptr;
    QWidget *m_mediaPanel = nullptr;
    BorvImgToggleButton *m_recordBtn = nullptr;
    BorvFileButton *m_uploadBtn = nullptr;
    QWidget *m_separator = nullptr;
    BorvImgToggleButton *m_playBtn = nullptr;
    QProgressBar *m_levelBar = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_timeLabel = nullptr;
    QTimer *m_progressTimer = nullptr;
    QTimer *m_recLimitTimer = nullptr;
    AudioIn *m_audioIn = nullptr;
};
