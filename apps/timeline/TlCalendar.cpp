/*
 * Marks the days with recordings in the date picker, and moves the selection to the latest
 * recorded day when a new layout leaves the chosen day without any. LoadMonth sends the request;
 * LoadMonthBack fills the picker, starts the refresh timer and, while m_blCheckLatestDate is set,
 * may call LoadLatestDate, whose reply can move the date and call LoadMonth again. A request id
 * above 0 means a reply is awaited, and a reply resets its own id first. SetPlayback has to come
 * before the timer can fire, since OnTimerDue asks the playback.
 */
#include "apps/timeline/TlCalendar.h"

#include <QDateTime>
#include <QTimerEvent>

#include "apps/timeline/TlCellGrid.h"
#include "apps/timeline/TlLayoutController.h"
#include "apps/timeline/TlPlaybackController.h"
#include "apps/timeline/TlRecData.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/datetime/BorvDatePicker.h"

namespace TlCalendarFile {

const char *const kPickerApi = "BORV.Vantory.RecordingPicker";

// The day of a UTC time in the zone in use (or the server's, inUse false).
QDate DateOf(long long utc, bool inUse)
{
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    // Without a TimeInfo the machine's local zone decides the day, whatever inUse says.
    return info ? info->GetDateTimeFromUtc(utc, inUse).date() : QDateTime::fromSecsSinceEpoch(utc).date();
}

}  // namespace TlCalendarFile

TlCalendar::TlCalendar(const TlCellGrid *cells, const TlLayoutController *layouts, BorvDatePicker *picker,
                       QObject *parent)
    : QObject(parent), m_Cells(cells), m_Layouts(layouts), m_Picker(picker)
{
}

void TlCalendar::LoadMonth()
{
    if (m_MonthReqId > 0) {
        AbortReq(m_MonthReqId);
        m_MonthReqId = 0;
    }
    StopTimer();
    const TlContentMap content = m_Cells->BuildContentMap();
    // With no cameras to ask about, the method ends here without request, signal or timer, so the
    // calendar rests until LoadMonth is called again.
    if (content.isEmpty()) {
        m_Picker->DisableAllDates();
        return;
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    const QDateTime first(m_Picker->GetFirstDate(), QTime(0, 0));
    const qint64 start =
        info ? static_cast<qint64>(info->GetUtcInSecFromDateTime(first, false)) : first.toSecsSinceEpoch();
    const QTimeZone zone = info ? info->GetServerZone() : QTimeZone::systemTimeZone();
    // Minutes east of UTC without daylight saving: a zone at +05:30 gives 19800 / 60 = 330, an
    // invalid one 0.
    const int offset = zone.isValid() ? zone.standardTimeOffset(first) / 60 : 0;
    const Json::Value params = TlRecData::MakeSearchAvaiDateParams(content, start, offset);
    m_MonthReqId = SendWebApi(QString::fromLatin1(TlCalendarFile::kPickerApi),
                              QStringLiteral("SearchAvaiDate"), 1, 0, params, QSharedPointer<Destructible>(),
                              QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<TlCalendar>(
                                  this, &TlCalendar::LoadMonthBack)),
                              nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void TlCalendar::LoadMonthBack(bool ok, const Json::Value &data, const Json::Value &params,
                               QSharedPointer<Destructible>)
{
    m_MonthReqId = 0;
    const long long sent = JsonIn(params, "start", 0LL);
    // The base date for the parsed days comes from the reply's search_time, or from the start that
    // was sent when the reply has none.
    const long long first = JsonIn(data, "search_time", sent);
    const QDate base = TlCalendarFile::DateOf(first, false);
    QList<QDate> days;
    if (ok && TlRecData::ParseAvailableDays(data, base, days)) {
        // The picker is rewritten only when the list differs. It is emptied first because the days
        // are then added one by one, and days of the former list would otherwise stay enabled.
        if (days != m_Picker->GetEnabledDateList()) {
            m_Picker->DisableAllDates();
            for (const QDate &day : qAsConst(days)) {
                m_Picker->AddEnabledDate(day);
            }
        }
        if (!m_Picker->IsDateEnabled(m_Picker->GetSelectedDate()) && m_blCheckLatestDate) {
            LoadLatestDate();
        }
        // Reached only by a reply that could be read: after a failed one the check waits for the
        // next month reply.
        m_blCheckLatestDate = false;
    }
    // The timer restarts after a failed reply too, so the month is asked for again an hour later.
    StopTimer();
    m_MonthTimerId = startTimer(kMonthRefreshMs, Qt::CoarseTimer);
    emit SigMonthLoaded();
}

void TlCalendar::AbortLatestDate()
{
    if (m_LatestDateReqId > 0) {
        AbortReq(m_LatestDateReqId);
        m_LatestDateReqId = 0;
    }
}

void TlCalendar::LoadLatestDate()
{
    AbortLatestDate();
    const Json::Value params = TlRecData::MakeSearchLatestDateParams(m_Layouts->GetCurLayoutJsonData());
    if (params.isNull()) {
        return;
    }
    m_LatestDateReqId =
        SendWebApi(QString::fromLatin1(TlCalendarFile::kPickerApi), QStringLiteral("SearchLatestDate"), 1, 0,
                   params, QSharedPointer<Destructible>(),
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<TlCalendar>(this, &TlCalendar::LoadLatestDateBack)),
                   nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void TlCalendar::LoadLatestDateBack(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    m_LatestDateReqId = 0;
    if (!ok) {
        VTRY_LOG(LOG_CATEG_TIMELINE, LOG_LEVEL_ERROR, "jsonResp:%s", data.toStyledString().c_str());
        return;
    }
    const long long latest = JsonIn(data, "latestRecTm", 0LL);
    // The enabled days may have changed while the request ran: a selected day that is enabled by
    // now is kept.
    if (latest <= 0 || m_Picker->IsDateEnabled(m_Picker->GetSelectedDate())) {
        return;
    }
    const QDate date = TlCalendarFile::DateOf(latest, true);
    m_Picker->SetSelectedDate(date);
    // The new day may lie outside the days marked so far, so the month is asked for again. When
    // the jump came from LoadMonthBack the flag is already cleared, so that next reply asks for no
    // further jump.
    if (!m_Picker->IsDateEnabled(date)) {
        LoadMonth();
    }
}

void TlCalendar::KeepChosenDate()
{
    // A chosen date stays: the move to the latest recorded day that a layout asked for when it
    // was applied (still to be asked for, or asked) is for a date nobody chose since.
    m_blCheckLatestDate = false;
    AbortLatestDate();
}

void TlCalendar::OnTimerDue()
{
    // A tick that finds the playback not seekable is skipped; the timer repeats, so the next try
    // comes an hour later.
    if (m_MonthTimerId != 0 && m_Playback->IsSeekable()) {
        LoadMonth();
    }
}

void TlCalendar::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_MonthTimerId) {
        OnTimerDue();
    }
}

// Ends the two requests only: the timer runs on until StopTimer, and m_blCheckLatestDate keeps its
// value.
void TlCalendar::Abort()
{
    for (int *id : {&m_MonthReqId, &m_LatestDateReqId}) {
        if (*id > 0) {
            AbortReq(*id);
        }
        *id = 0;
    }
}

void TlCalendar::StopTimer()
{
    if (m_MonthTimerId != 0) {
        killTimer(m_MonthTimerId);
        m_MonthTimerId = 0;
    }
}
