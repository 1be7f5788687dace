/*
 * Decides from plain arguments, with no state of its own, what a Run or Stop leads to and when a
 * wait ends.
 */
#include "apps/appcenter/AppCntrOpRules.h"

#include "apps/appcenter/AppCntrItemStatus.h"

AppCntrOpRules::RUN_STOP_STEP AppCntrOpRules::RunStopStep(const AppCntrItemStatus &record, APPLICATION app,
                                                          APPLICATION_OPERATION op, bool cmsPaired,
                                                          int failoverCount, bool cmsEnabled)
{
    // Tested first, so on a paired server no failover or central-management question comes up for
    // a synchronised add-on.
    if (record.m_isCmsSync && cmsPaired) {
        return STEP_NOTICE_CMS_PAIRED;
    }
    if (app == APPLICATION_FAILOVER) {
        if (op == APPLICATION_OPERATION_STOP && failoverCount != 0) {
            return STEP_FAILOVER_ALERT;
        }
        if (op == APPLICATION_OPERATION_RUN && !cmsEnabled) {
            return STEP_FAILOVER_NEEDS_CMS;
        }
    }
    if (app == APPLICATION_CMS) {
        return STEP_CMS_CHANGE;
    }
    return STEP_SEND;
}

AppCntrOpRules::WAIT_STEP AppCntrOpRules::WaitStep(bool success, bool done, qint64 startMs, qint64 nowMs)
{
    if (!success) {
        return WAIT_FAILED;
    }
    // Done is tested before the time, so a late success still counts as done.
    if (done) {
        return WAIT_DONE;
    }
    // A clock that went back counts as no time passed; the difference is taken without overflow.
    const bool over = nowMs > startMs && quint64(nowMs) - quint64(startMs) >= quint64(kWaitMs);
    // With a start of 1000, a reply at 120999 gives WAIT_AGAIN and one at 121000 gives
    // WAIT_TIMED_OUT.
    return over ? WAIT_TIMED_OUT : WAIT_AGAIN;
}

bool AppCntrOpRules::HandlesUpdate(APPLICATION app)
{
    return app == APPLICATION_DEVICE_PACK || app == APPLICATION_LOCAL_DISPLAY;
}

APPLICATION AppCntrOpRules::AppOfProgressService(int service)
{
    switch (service) {
    case 1:
        return APPLICATION_DEVICE_PACK;
    case 6:
        return APPLICATION_LOCAL_DISPLAY;
    default:
        return APPLICATION_NONE;
    }
}
