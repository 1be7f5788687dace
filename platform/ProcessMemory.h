#pragma once
// How the process's heap gives memory back (glibc's allocator). A video client frees large
// blocks (decoded pictures, frame pools) in bursts whenever players stop or a layout changes;
// glibc's defaults would keep most of that: after the first large block is freed it raises the
// size from which blocks are mapped on their own up to that block's, so that later pictures come
// from its arenas and stay there when freed, and every thread that allocates may get an arena of
// its own. Configure() fixes the mapping size and bounds the arenas (by the processors) at the
// program's start, and has the threads other than the application's run Qt's own event
// dispatcher instead of a GLib main context each: GLib keeps what a context was made of in
// caches of its own after the thread ends, so every player's threads (four a cell) left some
// behind among the pages the players freed, about 1 MB after a switch from 64 cells to 16 (the
// application's thread keeps GLib's).
// GiveBack() hands the free memory of every arena back to the system, on a worker thread of Qt's
// global pool, however many times it is asked while it runs (once more at most), and once more
// when no request came for kSettleMs: a player's engine, its connection and its widgets' pictures
// are freed by threads and deferred deletions after its stop is reported, and a burst of stops
// (a layout change) ends before what the last of them frees is free.
// GiveBackWhenSettled() asks for the settled round alone: for what deferred deletions will free
// (a closed window), where a round at once would free nothing yet and take the arenas' locks
// from a worker while the next window is being built.
// GiveBackThen(context, then) is for work that should start on a heap that has given back what
// was freed before it (a layout's new players after the old ones went): a round of its own, and
// `then` afterwards on the application's thread, unless `context` went meanwhile.
// Until EndStartUp every heap grows kStartUpPadBytes at a time: a thread's arena otherwise grows
// by one page a time, each step a call that holds the address space's lock, which every page
// fault of the process waits for (two hundred of them on the start-up's threads before the
// sign-in window's first frame, fontconfig's reading among the waiting). Pages not touched cost
// no memory; from EndStartUp on the heaps keep and give back as glibc's defaults make them.
// Small blocks freed go straight back to their arena's free lists (after the thread's own cache
// of a few per size), not into glibc's "fast bins": those hold them unmerged until the next
// large request, which then merges every one of them in a single call. Taking a list of 2,000
// rows apart left tens of thousands there, and the next step's first large request (a list
// growing, a hash table shrinking) spent 20-40 ms merging them on the GUI thread.
// Configure before other threads start; GiveBack from any thread (the settled round needs the
// application's event loop); GiveBackThen from the application's thread.

#include <functional>

class QObject;

class ProcessMemory
{
public:
    // Blocks from this size on are mapped on their own and unmapped when freed.
    static constexpr int kMapFromBytes = 128 * 1024;
    // Arenas the allocator may make for its threads: one a processor and the application's
    // thread's, never fewer than kMinArenas. A reply of 10,000 records is read on as many pool
    // threads as there are processors at once; with fewer arenas than threads they took turns
    // at each other's locks, and the users' list of 10,000 painted its first rows 50-60 ms later.
    static constexpr int kMinArenas = 8;
    static int MaxArenas(int processors);
    // How long the requests must have been quiet before the settled round.
    static constexpr int kSettleMs = 3000;
    // The heaps' growth step while the program starts, and glibc's own afterwards.
    static constexpr int kStartUpPadBytes = 4 * 1024 * 1024;
    static constexpr int kPadBytes = 128 * 1024;
    // Largest request kept in the fast bins: none.
    static constexpr int kFastBinBytes = 0;

    static void Configure();
    static void EndStartUp();
    static void GiveBack();
    static void GiveBackWhenSettled();
    static void GiveBackThen(QObject *context, std::function<void()> then);
    // Bytes the heap holds for the program (in use, in its arenas and mapped on their own).
    static long long HeapInUse();

    // Tests: what a round runs instead of giving the heap back (null: the heap's own), and the
    // quiet time before the settled round (0: kSettleMs).
    static void SetTrimmer(std::function<void()> trimmer);
    static void SetSettleMs(int ms);
};
