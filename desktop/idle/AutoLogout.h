#pragma once
// Signs the user out after a number of idle minutes. With the except-while-playing flag nothing is
// planned while any player exists, and the wait starts again when the last player closes. The wait
// counts from the last restart of the idle clock (mouse input), the last counted key press, or the
// end of playback, whichever came last, so a user who only types is not signed out.
// GUI thread only.

#include "desktop/idle/IdleTask.h"

struct AdvancedParam;

class AutoLogout : public IdleTask
{
    Q_OBJECT
public:
    AutoLogout(IdleTaskScheduler *scheduler, const int &minutes, const bool &exceptWhilePlaying);

    // Installs "AutoLogout" from the user's advanced settings when automatic sign-out is on,
    // removes it otherwise; nothing without a scheduler.
    static void Apply(IdleTaskScheduler *scheduler, const AdvancedParam &param);

    // The idle-clock time the sign-out is planned at; -1 when none is planned.
    qint64 PlannedTime() const;

    void IdleClockRestarted() override;
    void KeyActivity() override;

signals:
    void SigAutoLogout(QString strMessage);

public slots:
    void SlotAutoLogout();
    void SlotPlayerCountChanged(int PlayerCount);

protected:
    void SetupIdleSchedule() override;

private:
    int m_minutes;
    bool m_exceptWhilePlaying;
    bool m_playing = false;
    qint64 m_baseline = 0;
};
