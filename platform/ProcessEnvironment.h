#pragma once
// Sets the program's own environment variables while other threads may read the environment
// (fontconfig's warm-up reads it from before main). setenv's first addition copies the
// environment the program started with into an array the C library owns, and every later
// addition may move that array and free it under a thread reading it. Set() puts the variable in
// an array of its own instead, the array it replaces and every string kept for the life of the
// process, so a reader holding either reads it whole; a later setenv by a library copies this
// array and leaves it alone. The program's own changes are made on one thread at a time.

class QByteArray;

class ProcessEnvironment
{
public:
    ProcessEnvironment() = delete;

    // With keepExisting, a variable that already has a value is left as it is.
    static void Set(const char *name, const QByteArray &value, bool keepExisting = false);
};
