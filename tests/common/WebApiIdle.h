#pragma once
// Waits until the client has no web-API request left: each one has answered (its callback ran on
// the GUI thread) or was aborted, and what they and the GUI thread's queued calls started has run
// too. What a test reads of the client or of the simulator's log afterwards is final for every
// request made so far, so "nothing more comes" holds without waiting for a time.
//
//     QVERIFY(WebApiIdle::Wait());
//     QCOMPARE(CallCount("List"), calls);
#include <QCoreApplication>
#include <QtTest>

#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"

namespace WebApiIdle {
// True once no request is in flight after the pending events were handled; false when requests
// were still in flight at the bound.
inline bool Wait(int timeoutMs = TestSupport::kWaitMs)
{
    const auto inFlight = [] {
        const BorvWebApiMgr *requests = BorvWebApiMgr::GetInstance();
        return requests && !requests->GetReqIdList(false).isEmpty();
    };
    return QTest::qWaitFor(
        [&inFlight] {
            // Idle before and after one more pass over the events: what a request's end queued
            // (its callback, a next request on a timer of 0) has run and started nothing new.
            const bool before = inFlight();
            QCoreApplication::processEvents();
            return !before && !inFlight();
        },
        timeoutMs);
}
}  // namespace WebApiIdle
