#pragma once
// The application's style sheet as the resources hold it, and the rules of it that the sign-in
// window's widgets can match (StyleSheetRules::Pick over LoginWindow's classes and names): about
// 4.5 million instructions of reading, decoding and scanning some 90 KB, which need nothing the
// application object makes.
//
// Start() does that work on a thread of its own, once, so that it runs while the program prepares
// and makes the application object, behind fontconfig's reading (CpuAway::StartBehind), which the
// GUI thread waits for right after it; Take() hands the result over, waiting for
// that thread when it has not ended, and does the work on the caller when Start() was not called
// or its result was taken already. Whichever way, the sheets are the same. Any thread.

#include <QString>

class SignInSheet
{
public:
    struct Sheets
    {
        QString whole;
        // The sign-in window's rules of `whole`, in their order, one a line.
        QString signIn;
    };

    SignInSheet() = delete;

    static void Start(const QString &path);
    static Sheets Take(const QString &path);
    // The work itself, on the caller.
    static Sheets Make(const QString &path);
};
