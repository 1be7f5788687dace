#pragma once
// The process's TLS defaults: TLS 1.2 or later, and the peer's certificate verified. They are
// set once, after libcrypto and the TLS library are loaded and set up (milliseconds of loading,
// binding and reading the system's certificate folders), and every TLS connection is made after
// Wait() has returned.
//
// Start-up calls SetInBackground() once the sign-in window has painted its first frame, so that
// the set-up runs on a pool thread while the apps layer is mapped; before that frame it took the
// processors and the dynamic loader's lock the window's making needs, and that window holds no
// TLS object (a saved password it shows is read after that frame, unless an automatic sign-in
// needs it at once: then DataProtection::PrepareCipherInBackground sets libcrypto's cipher up
// ahead). The first sign-in, and the start-up work after the first frame,
// call Wait(), which returns at once when it is done, waits for the pool thread while it runs,
// and does it on the calling thread when nothing started it.
// The loading holds the dynamic loader's lock for milliseconds, and a thread started meanwhile
// waits for it in the C library. Any thread.

class TlsDefaults
{
public:
    TlsDefaults() = delete;

    static void SetInBackground();
    static void Wait();
};
