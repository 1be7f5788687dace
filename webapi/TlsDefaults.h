#pragma once
// The process's TLS defaults: TLS 1.2 or later, and the peer's certificate verified. They are
// set once, after libcrypto and the TLS library are loaded and set up (milliseconds of loading,
// binding and reading the system's certificate folders), and every TLS connection is made after
// Wait() has returned.
//
// Start-up calls SetInBackground() so that the set-up runs on a pool thread while the sign-in
// window is built (which holds no TLS object); the first sign-in, and the start-up work after
// the sign-in window's first frame, call Wait(), which returns at once when it is done, waits for
// the pool thread while it runs, and does it on the calling thread when nothing started it.
// The loading holds the dynamic loader's lock for milliseconds, and a thread started meanwhile
// waits for it in the C library: SetInBackground first starts the pool threads its caller asks
// for (each idle until work comes), so that pool work queued during the loading finds them
// started. Any thread.

class TlsDefaults
{
public:
    TlsDefaults() = delete;

    static void SetInBackground(int idlePoolThreads = 0);
    static void Wait();
};
