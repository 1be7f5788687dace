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
// Any thread.

class TlsDefaults
{
public:
    TlsDefaults() = delete;

    static void SetInBackground();
    static void Wait();
};
