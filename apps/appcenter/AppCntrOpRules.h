#pragma once
// The window-free rules of the add-on operations: what a Run or Stop leads to (a notice, one of
// the failover or central-management questions, or the request itself), which add-ons Update and
// Restore handle and which service their download progress belongs to, and the wait for the
// server after a Run or Stop ("CheckEnableDone" asked again every kPollMs until it says done,
// at most kWaitMs in all). GUI thread or any.

#include <QtGlobal>

#include "apps/appcenter/AppCntrTag.h"

class AppCntrItemStatus;

class AppCntrOpRules
{
public:
    // A Run or Stop leads to one of these.
    enum RUN_STOP_STEP : int
    {
        STEP_SEND = 0,               // the operation is sent
        STEP_NOTICE_CMS_PAIRED = 1,  // the host server manages the add-ons: notice, nothing sent
        STEP_FAILOVER_ALERT = 2,     // servers in failover: the confirmation box first
        STEP_FAILOVER_NEEDS_CMS = 3, // failover without central management: asked to enable it
        STEP_CMS_CHANGE = 4,         // the central-management questions
    };

    // After a "CheckEnableDone" reply the wait goes on, ends, or ends in a notice.
    enum WAIT_STEP : int
    {
        WAIT_AGAIN = 0,
        WAIT_DONE = 1,
        WAIT_FAILED = 2,    // "The operation failed."
        WAIT_TIMED_OUT = 3, // the server never said done within kWaitMs
    };

    static constexpr int kPollMs = 1000;
    static constexpr qint64 kWaitMs = 120000;

    // cmsPaired: the signed-in server is paired with a host; failoverCount: recording servers in
    // failover; cmsEnabled: the central-management service runs.
    static RUN_STOP_STEP RunStopStep(const AppCntrItemStatus &record, APPLICATION app, APPLICATION_OPERATION op,
                                     bool cmsPaired, int failoverCount, bool cmsEnabled);
    // A "CheckEnableDone" reply read at nowMs of a wait that started at startMs.
    static WAIT_STEP WaitStep(bool success, bool done, qint64 startMs, qint64 nowMs);
    // Update and Restore handle the device pack and the local display only.
    static bool HandlesUpdate(APPLICATION app);
    // The add-on whose download a "DownloadProgress" of service belongs to (1 device pack, 6
    // local display), or APPLICATION_NONE.
    static APPLICATION AppOfProgressService(int service);
};
