/*
 * Polls with a single-shot timer and a web request that arm each other: the timeout sends the
 * request, and its reply restarts the timer. m_running says whether the loop is wanted and m_reqId
 * which request is out, 0 meaning none. A reply is checked against the delegate's rule, then
 * offered to the frame as counts and, if the frame does not take it over, to the delegate as
 * records.
 */
#include "widget/category/WebApiAutoUpdate.h"

#include <QStringList>

#include "core/JournalSender.h"
#include "storeutil/TimeStrUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/category/BorvAutoUpdateDelegate.h"
#include "widget/category/BorvCategory.h"

namespace WebApiAutoUpdateFile {

// A member of an object, null for anything else (a reply passes only the delegate's rule).
const Json::Value &PollMember(const Json::Value &value, const char *name)
{
    // The result is a reference, so the null value has to outlive the call. The object test is
    // needed because jsoncpp does not allow a lookup by name on an array, a string or a number.
    static const Json::Value kNull;
    return value.isObject() ? value[name] : kNull;
}

}  // namespace WebApiAutoUpdateFile

using WebApiAutoUpdateFile::PollMember;

WebApiAutoUpdate::WebApiAutoUpdate(BorvAutoUpdateDelegate *delegate, BorvCategory *category,
                                   QSharedPointer<BorvWebApiStore> store)
    : QObject(category), m_delegate(delegate), m_category(category), m_store(std::move(store))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &WebApiAutoUpdate::SlotAutoUpdate);
    m_callback.reset(new BorvWebApiCallbackAdapter<WebApiAutoUpdate>(this, &WebApiAutoUpdate::UpdateBack));
    UpdateAutoUpdateJsonRule();
}

WebApiAutoUpdate::~WebApiAutoUpdate()
{
    // For a running poll this aborts the pending request while the object is still whole, since
    // the adapter in m_callback points back to it.
    SlotStopAutoUpdate();
}

void WebApiAutoUpdate::UpdateAutoUpdateJsonRule()
{
    if (m_delegate) {
        m_rule = m_delegate->GetAutoUpdateJsonRule();
    }
}

bool WebApiAutoUpdate::IsAllComponentsExist() const
{
    // m_category is a QPointer and turns null when the frame is destroyed. m_delegate is a plain
    // pointer, so its owner has to keep it alive while rounds can run.
    if (m_category && m_store && m_delegate) {
        return true;
    }
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR,
             "Someone is NULL Category[%d],, Store[%d], AutoUpdate[%d]\n", m_category ? 0 : 1,
             m_store ? 0 : 1, m_delegate ? 0 : 1);
    return false;
}

QString WebApiAutoUpdate::MakeUpdateText(const QMap<int, int> &times)
{
    if (times.isEmpty()) {
        return QString();
    }
    QStringList pieces;
    for (auto it = times.constBegin(); it != times.constEnd(); ++it) {
        // The JSON is written as text because "update" is sent as a string: the map {3: 1700, 5:
        // 1800} becomes {"3":1700,"5":1800}.
        pieces << QStringLiteral("\"%1\":%2").arg(it.key()).arg(it.value());
    }
    return QStringLiteral("{%1}").arg(pieces.join(QLatin1Char(',')));
}

void WebApiAutoUpdate::AbortRequest()
{
    if (m_reqId != 0) {
        const int id = m_reqId;
        // Cleared before the abort, so anything that runs from inside AbortReq already sees no
        // request pending.
        m_reqId = 0;
        AbortReq(id);
    }
}

void WebApiAutoUpdate::SlotStartAutoUpdate()
{
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Start AutoUpdating");
    if (m_running) {
        return;
    }
    // SlotAutoUpdate is public and may have sent a round while the loop was stopped; that request
    // is dropped before the first timed round.
    AbortRequest();
    m_timer.start();
    m_running = true;
}

void WebApiAutoUpdate::SlotStopAutoUpdate()
{
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Stop AutoUpdating");
    if (!m_running) {
        return;
    }
    m_timer.stop();
    AbortRequest();
    m_running = false;
}

void WebApiAutoUpdate::SlotAutoUpdate()
{
    if (!IsAllComponentsExist()) {
        // Nothing is scheduled any more: a later start must be able to run again.
        m_timer.stop();
        m_running = false;
        return;
    }
    const QString update = MakeUpdateText(m_delegate->GetLastUpdateTimeMap());
    if (update.isEmpty()) {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_INFO, "Update timestamp is not ready");
        // The list may hold its first update time by the next round; keep polling.
        m_timer.start();
        return;
    }
    // The frame's load parameters are the base of the query; the keys set below replace any of the
    // same name.
    Json::Value params =
        m_category->GetCategoryLoadParam(m_category->GetCurrentCateg() == QLatin1String("server"));
    // jsoncpp takes named members on an object or a null value, so any other kind is replaced by
    // an empty object first.
    if (!params.isObject()) {
        params = Json::Value(Json::objectValue);
    }
    VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "Send webapi update = [%s]", update.toUtf8().constData());
    params["update"] = update.toStdString();
    params["blIncludeRecCnt"] = true;
    params["blIncludeAuInfo"] = true;
    params["timezoneOffset"] = GetTimezoneOffset(true);
    params["auActionTimestamp"] = m_auActionTimestamp;
    params["limit"] = 200;
    // A paging offset carried over from the list's parameters would make the reply skip its first
    // records.
    params.removeMember("offset");
    AbortRequest();
    m_reqId = SendWebApi(m_store->GetApi(), m_store->GetMethod(), m_store->GetVersion(), m_store->GetCrvId(),
                         params, QSharedPointer<Destructible>(), m_callback, nullptr,
                         BorvWebApi::REDIRECT_NONE, false, false);
}

void WebApiAutoUpdate::UpdateBack(bool success, const Json::Value &data, const Json::Value &,
                                  QSharedPointer<Destructible>)
{
    // The request is over, so its id is cleared before the handlers below run: a stop called from
    // one of them then has nothing to abort.
    m_reqId = 0;
    if (!IsAllComponentsExist()) {
        m_running = false;
        return;
    }
    if (success) {
        if (m_validator.Validate(m_rule, data) != 0) {
            VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "Failed to validate [%s]",
                     VTRYJson::Write(data).c_str());
        } else {
            const Json::Value &stampValue = PollMember(data, "timestamp");
            const QString stampText =
                stampValue.isString() ? QString::fromStdString(stampValue.asString()) : QString();
            bool ok = false;
            // The time arrives as decimal text. A missing member, another type, or text that is no
            // int leaves 0.
            int timestamp = stampText.toInt(&ok, 10);
            if (!ok) {
                timestamp = 0;
            }
            const Json::Value &action = PollMember(PollMember(data, "auInfo"), "timestamp");
            // The value sent with the next round never goes back: with 500 held, a reply carrying
            // 450 or no "auInfo" leaves it at 500.
            m_auActionTimestamp = qMax(m_auActionTimestamp, action.isInt() ? action.asInt() : 0);
            VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_DEBUG3, "TimeStamp = [%s], AuActionTimestamp = [%d]",
                     stampText.toUtf8().constData(), m_auActionTimestamp);
            if (!m_category->UpdateCateg(PollMember(PollMember(data, "recCntData"), "recCnt"), timestamp)) {
                m_delegate->UpdateRecord(data);
            }
        }
    } else {
        VTRY_LOG(LOG_CATEG_CATEGORY, LOG_LEVEL_ERROR, "WebApi failed");
    }
    // Read again after the handlers, because one of them may have stopped the loop. A failed or
    // invalid reply also leads to another round.
    if (m_running) {
        m_timer.start();
    }
}
