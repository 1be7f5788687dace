#pragma once
// The analytics services' timers for tests: calls fall due only when the test moves the clock on
// (VAClock::SetInstance installs one). Header-only; the test links the widget kit.
#include <QList>
#include <QMap>

#include <algorithm>
#include <functional>

#include "widget/analytics/VAClock.h"

class ManualVAClock : public VAClock
{
public:
    int Schedule(QObject *, int ms, std::function<void()> fn) override
    {
        calls.insert(++lastId, {now + ms, std::move(fn)});
        return lastId;
    }
    void Cancel(int id) override { calls.remove(id); }
    // Moves the clock on by ms, making every call that falls due on the way, in order.
    void Advance(qint64 ms)
    {
        const qint64 end = now + ms;
        for (;;) {
            auto due = calls.end();
            for (auto it = calls.begin(); it != calls.end(); ++it) {
                if (it->due <= end && (due == calls.end() || it->due < due->due)) {
                    due = it;
                }
            }
            if (due == calls.end()) {
                break;
            }
            now = due->due;
            const std::function<void()> fn = due->fn;
            calls.erase(due);
            fn();
        }
        now = end;
    }
    // The delays from now of the pending calls, in ascending order.
    QList<qint64> Pending() const
    {
        QList<qint64> delays;
        for (const Call &call : calls) {
            delays.append(call.due - now);
        }
        std::sort(delays.begin(), delays.end());
        return delays;
    }
    struct Call
    {
        qint64 due;
        std::function<void()> fn;
    };
    QMap<int, Call> calls;
    qint64 now = 0;
    int lastId = 0;
};
