#pragma once
// The date and time at the top of the live view's left panel: a date line such as
// "2024/05/02 THU" (English capitals whatever the client language) over hours, minutes and
// seconds in large digits. It shows the time as the server sees it (TimeInfo's chosen source and
// zone) and refreshes every 500 ms while shown (its timer runs only then, also when the window
// holding it hides); the labels are empty until it is first shown.
// GUI thread only.

#include <QWidget>

class BorvDateTimeLabel;
class BorvClockColon;

class BorvDigitalClock : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 500;

    explicit BorvDigitalClock(QWidget *parent = nullptr);
    ~BorvDigitalClock() override;

    // Skipped while the clock is not visible (itself or its window hidden).
    void UpdateDateTime();

    BorvDateTimeLabel *GetDateLabel() const { return m_date; }
    BorvDateTimeLabel *GetHourLabel() const { return m_hour; }
    BorvDateTimeLabel *GetMinuteLabel() const { return m_minute; }
    BorvDateTimeLabel *GetSecondLabel() const { return m_second; }
    // The refresh tick's timer id (a QTimerEvent of it is one tick); 0 while not shown.
    int GetRefreshTimerId() const { return m_timer; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void StopRefresh();

    BorvDateTimeLabel *m_date = nullptr;
    BorvDateTimeLabel *m_hour = nullptr;
    BorvDateTimeLabel *m_minute = nullptr;
    BorvDateTimeLabel *m_second = nullptr;
    BorvClockColon *m_colon1 = nullptr;
    BorvClockColon *m_colon2 = nullptr;
    int m_timer = 0;
};
