#pragma once
// Pauses a playback once its view has shown a picture past a given time: from the first picture
// on it looks at the last shown picture's time every 100 ms, and once that is past the time it
// refreshes the progress, pauses 200 ms later and deletes itself. GUI thread only.

#include <QObject>
#include <QPointer>

class BorvBaseView;
class PlayBackCtrler;

class PauseAfterPlayHandle : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckMs = 100;
    static constexpr int kPauseDelayMs = 200;

    PauseAfterPlayHandle(QObject *parent, BorvBaseView *view, PlayBackCtrler *ctrler, int timeMs);

public slots:
    void SlotFrameDisplayed();

private:
    void Check();

    QPointer<BorvBaseView> m_view;
    QPointer<PlayBackCtrler> m_ctrler;
    qint64 m_timeMs = 0;
};
