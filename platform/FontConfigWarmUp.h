#pragma once
// fontconfig's configuration and font caches, read on a thread of its own from the start of the
// program. The toolkit's first font reads them (about five milliseconds) on whichever thread
// asks first, and when two threads ask at once each reads its own copy and one is thrown away;
// the application object, which asks only once made, takes about half of that to make.
//
// Start() begins the reading, once (later calls do nothing), also from a static constructor (the
// reading's thread then reads at once, not once the constructors have run); Wait() returns once
// it has ended, at once when it was never started or the library could not be loaded. What is
// read is the library's default configuration, the one the toolkit reads for itself when nothing
// has read it before, so a program that never starts it shows the same fonts. Any thread.
//
// RunAfter(work) hands work that needs the configuration to the reading's own thread while the
// reading runs: it runs there as soon as the reading ends (after the waiters are released),
// without a second thread's wake-up between the two. It returns false, and runs nothing, when no
// reading is running (never started, or ended): the caller then runs the work where it likes.

#include <functional>

class FontConfigWarmUp
{
public:
    FontConfigWarmUp() = delete;

    static void Start();
    static void Wait();
    static bool RunAfter(std::function<void()> work);
};
