#pragma once
// libcurl, loaded when the first relay daemon asks for its punch-server list rather than with the
// client: the library and the dozen it pulls in (HTTP/2, SSH, LDAP, Kerberos...) cost every start
// of the client tens of milliseconds although only a relayed connection uses them.
//
// The calls mirror the library's own; while it cannot be loaded `EasyInit` answers null (the
// caller's set-up failure) and `EasyStrerror` says so.

#include <curl/curl.h>

class CurlLib
{
public:
    // Loads the library and runs its global set-up once; false when it is missing or lacks a call.
    static bool Load();

    static CURL *EasyInit();
    static void EasyCleanup(CURL *curl);
    static CURLcode EasyPerform(CURL *curl);
    static const char *EasyStrerror(CURLcode code);

    // One option value: a long, a pointer or a callback, as the option takes it.
    template <typename T>
    static CURLcode EasySetopt(CURL *curl, CURLoption option, T value)
    {
        using Setopt = CURLcode (*)(CURL *, CURLoption, ...);
        const Setopt setopt = reinterpret_cast<Setopt>(SetoptAddress());
        return setopt ? setopt(curl, option, value) : CURLE_FAILED_INIT;
    }

private:
    static void *SetoptAddress();
};
