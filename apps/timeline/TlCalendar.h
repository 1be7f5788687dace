#pragma once
// The timeline's calendar: which days of the date picker's six weeks hold recordings of the
// layout's cameras ("RecordingPicker" "SearchAvaiDate", asked again hourly, kMonthRefreshMs, and on
// pushes), the only days that can be chosen; and, after a layout change on a day without
// recordings, the jump to the latest recording's day ("SearchLatestDate"), unless a date is
// chosen before that jump is made (a chosen date stays).
//
// Contract: one request of each kind at a time (a new one aborts the running one); the hourly
// timer runs from the first month reply on and, like the day's, idles while players open or the
// day loads. A month reply says so (SigMonthLoaded) whether it marked days or not. GUI thread
// only.

#include <QObject>
#include <QSharedPointer>

#include <json/json.h>

class BorvDatePicker;
class Destructible;
class TlCellGrid;
class TlLayoutController;
class TlPlaybackController;

class TlCalendar : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMonthRefreshMs = 3600000;

    TlCalendar(const TlCellGrid *cells, const TlLayoutController *layouts, BorvDatePicker *picker,
               QObject *parent);
    // The playback the hourly timer waits for.
    void SetPlayback(const TlPlaybackController *playback) { m_Playback = playback; }

    // The picker's page of days, for the layout's cameras (none: no day can be chosen).
    void LoadMonth();
    void LoadMonthBack(bool ok, const Json::Value &data, const Json::Value &params,
                       QSharedPointer<Destructible> owner);
    // The latest recorded day of the layout's cameras.
    void LoadLatestDate();
    void LoadLatestDateBack(bool ok, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    // A layout was applied: its first month reply may jump to the latest recorded day.
    void CheckLatestDate() { m_blCheckLatestDate = true; }
    // A date was chosen: no jump follows.
    void KeepChosenDate();
    // The hourly timer's work, when it is due and nothing is awaited.
    void OnTimerDue();

    // Clean-up: both requests aborted, the timer stopped.
    void Abort();
    void StopTimer();

    int GetMonthReqId() const { return m_MonthReqId; }
    int GetMonthTimerId() const { return m_MonthTimerId; }
    int GetLatestDateReqId() const { return m_LatestDateReqId; }
    bool IsCheckLatestDate() const { return m_blCheckLatestDate; }

signals:
    void SigMonthLoaded();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void AbortLatestDate();

    const TlCellGrid *m_Cells;
    const TlLayoutController *m_Layouts;
    BorvDatePicker *m_Picker;
    const TlPlaybackController *m_Playback = nullptr;
    int m_MonthReqId = 0;
    int m_MonthTimerId = 0;
    int m_LatestDateReqId = 0;
    bool m_blCheckLatestDate = false;
};
