#pragma once
// The small top-level window "Input Track" of the input recording tool: record, stop and replay
// buttons and a repeat count. It is shown by its fixed key only while the journal writes the
// "mouserec" category at debug level; the same key stops a running replay at once. With
// "Repeat:" checked and a count n, a recording is replayed n + 1 times, the field counting down.
// The main dialog makes one at start-up, hidden, and hands it every event of a widget through
// HandleEvent. GUI thread only.

#include <QWidget>

#include "widget/debugtool/InputEventRecorder.h"

class QCheckBox;
class QEvent;
class QLineEdit;
class QPushButton;

class BorvMouseTrackWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BorvMouseTrackWindow(QWidget *parent);

    void HandleEvent(QEvent *event);
    bool IsReplaying() const { return m_replaying; }
    InputEventRecorder *GetRecorder() { return &m_recorder; }
    QPushButton *GetRecordButton() const { return m_record; }
    QPushButton *GetStopButton() const { return m_stop; }
    QPushButton *GetReplayButton() const { return m_replay; }
    QCheckBox *GetRepeatBox() const { return m_repeat; }
    QLineEdit *GetRepeatCount() const { return m_count; }
    void RetranslateUi();

public slots:
    void SlotRecord();
    void SlotReplay();
    void SlotStop();
    void SlotSave();
    void SlotLoad();

private:
    void ForceStop();
    void StartReplay();

    InputEventRecorder m_recorder;
    bool m_replaying = false;
    QPushButton *m_record = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_replay = nullptr;
    QCheckBox *m_repeat = nullptr;
    QLineEdit *m_count = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_load = nullptr;
};
