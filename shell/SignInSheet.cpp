/*
 * Prepares the style sheets on a background thread and hands them over once. Start and Take share
 * one State: its lock guards the two flags, the path and the result, and its condition variable
 * wakes a Take that came too early. Make does the slow work outside the lock on either road.
 */
#include "shell/SignInSheet.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "core/DpiInfo.h"
#include "core/StyleSheetRules.h"
#include "login/ui/LoginWindow.h"
#include "platform/CpuAway.h"

namespace SignInSheetFile {

struct State
{
    // Guards the members below. They go from idle to running to ready, and back to idle when the
    // result is taken.
    std::mutex lock;
    std::condition_variable ended;
    bool running = false;
    bool ready = false;
    QString path;
    SignInSheet::Sheets sheets;
};

// Never freed: the detached thread may still signal it while the program ends.
State &Shared()
{
    static State *state = new State;
    return *state;
}

}  // namespace SignInSheetFile

SignInSheet::Sheets SignInSheet::Make(const QString &path)
{
    Sheets sheets;
    sheets.whole = DpiInfo::ReadQssStyleSheet(path);
    sheets.signIn =
        StyleSheetRules::Pick(sheets.whole, LoginWindow::StyleClasses(), LoginWindow::StyleNames())
            .join(QLatin1Char('\n'));
    return sheets;
}

void SignInSheet::Start(const QString &path)
{
    using namespace SignInSheetFile;
    State &state = Shared();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.running || state.ready) {
            return;
        }
        // Set before the thread starts, so that a Take right after Start waits instead of doing
        // the work a second time.
        state.running = true;
        state.path = path;
    }
    CpuAway::StartBehind([&state, path] {
        Sheets sheets = Make(path);
        std::lock_guard<std::mutex> guard(state.lock);
        // The result and both flags change under one lock, so a woken Take finds them in step.
        state.sheets = std::move(sheets);
        state.running = false;
        state.ready = true;
        state.ended.notify_all();
    });
}

SignInSheet::Sheets SignInSheet::Take(const QString &path)
{
    using namespace SignInSheetFile;
    State &state = Shared();
    {
        std::unique_lock<std::mutex> guard(state.lock);
        state.ended.wait(guard, [&state] { return !state.running; });
        // A result for another path stays stored, and the caller makes its own sheets below.
        if (state.ready && state.path == path) {
            state.ready = false;
            return std::exchange(state.sheets, Sheets());
        }
    }
    return Make(path);
}
