#include "login/libpunch/UdtLib.h"

#include <dlfcn.h>

#include <mutex>

namespace UdtLibFile {

// The library's entry points by their linker names (C++ functions of namespace UDT).
struct Api {
    int (*startup)() = nullptr;
    int (*cleanup)() = nullptr;
    UDTSOCKET (*socket)(int, int, int) = nullptr;
    int (*bind)(UDTSOCKET, const sockaddr *, int) = nullptr;
    int (*listen)(UDTSOCKET, int) = nullptr;
    UDTSOCKET (*accept)(UDTSOCKET, sockaddr *, int *) = nullptr;
    int (*connect)(UDTSOCKET, const sockaddr *, int) = nullptr;
    int (*close)(UDTSOCKET) = nullptr;
    int (*getpeername)(UDTSOCKET, sockaddr *, int *) = nullptr;
    int (*getsockname)(UDTSOCKET, sockaddr *, int *) = nullptr;
    int (*setsockopt)(UDTSOCKET, int, UDTOpt, const void *, int) = nullptr;
    int (*send)(UDTSOCKET, const char *, int, int) = nullptr;
    int (*recv)(UDTSOCKET, char *, int, int) = nullptr;
    int (*epollCreate)() = nullptr;
    int (*epollAddUsock)(int, UDTSOCKET, const int *) = nullptr;
    int (*epollAddSsock)(int, SYSSOCKET, const int *) = nullptr;
    int (*epollRemoveUsock)(int, UDTSOCKET) = nullptr;
    int (*epollRemoveSsock)(int, SYSSOCKET) = nullptr;
    int (*epollWait)(int, std::set<UDTSOCKET> *, std::set<UDTSOCKET> *, int64_t, std::set<SYSSOCKET> *,
                     std::set<SYSSOCKET> *) = nullptr;
    int (*epollRelease)(int) = nullptr;
    int (*getLastErrorCode)() = nullptr;
    UDTSTATUS (*getSockState)(UDTSOCKET) = nullptr;
    // -2 until loaded: never equal to a code the library reports.
    int eTimeout = -2;
    int eAsyncSnd = -2;
    int eAsyncRcv = -2;
    bool loaded = false;
};

Api g_api;
std::once_flag g_once;

template <typename F>
bool Resolve(void *handle, const char *name, F &target)
{
    target = reinterpret_cast<F>(dlsym(handle, name));
    return target != nullptr;
}

bool ResolveCode(void *handle, const char *name, int &target)
{
    const auto *value = static_cast<const int *>(dlsym(handle, name));
    if (!value)
        return false;
    target = *value;
    return true;
}

void LoadOnce()
{
    void *handle = dlopen("libudt.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    Api api;
    const bool complete = Resolve(handle, "_ZN3UDT7startupEv", api.startup) &&
                          Resolve(handle, "_ZN3UDT7cleanupEv", api.cleanup) &&
                          Resolve(handle, "_ZN3UDT6socketEiii", api.socket) &&
                          Resolve(handle, "_ZN3UDT4bindEiPK8sockaddri", api.bind) &&
                          Resolve(handle, "_ZN3UDT6listenEii", api.listen) &&
                          Resolve(handle, "_ZN3UDT6acceptEiP8sockaddrPi", api.accept) &&
                          Resolve(handle, "_ZN3UDT7connectEiPK8sockaddri", api.connect) &&
                          Resolve(handle, "_ZN3UDT5closeEi", api.close) &&
                          Resolve(handle, "_ZN3UDT11getpeernameEiP8sockaddrPi", api.getpeername) &&
                          Resolve(handle, "_ZN3UDT11getsocknameEiP8sockaddrPi", api.getsockname) &&
                          Resolve(handle, "_ZN3UDT10setsockoptEii6UDTOptPKvi", api.setsockopt) &&
                          Resolve(handle, "_ZN3UDT4sendEiPKcii", api.send) &&
                          Resolve(handle, "_ZN3UDT4recvEiPcii", api.recv) &&
                          Resolve(handle, "_ZN3UDT12epoll_createEv", api.epollCreate) &&
                          Resolve(handle, "_ZN3UDT15epoll_add_usockEiiPKi", api.epollAddUsock) &&
                          Resolve(handle, "_ZN3UDT15epoll_add_ssockEiiPKi", api.epollAddSsock) &&
                          Resolve(handle, "_ZN3UDT18epoll_remove_usockEii", api.epollRemoveUsock) &&
                          Resolve(handle, "_ZN3UDT18epoll_remove_ssockEii", api.epollRemoveSsock) &&
                          Resolve(handle, "_ZN3UDT10epoll_waitEiPSt3setIiSt4lessIiESaIiEES5_lS5_S5_", api.epollWait) &&
                          Resolve(handle, "_ZN3UDT13epoll_releaseEi", api.epollRelease) &&
                          Resolve(handle, "_ZN3UDT17getlasterror_codeEv", api.getLastErrorCode) &&
                          Resolve(handle, "_ZN3UDT12getsockstateEi", api.getSockState) &&
                          ResolveCode(handle, "_ZN13CUDTException8ETIMEOUTE", api.eTimeout) &&
                          ResolveCode(handle, "_ZN13CUDTException9EASYNCSNDE", api.eAsyncSnd) &&
                          ResolveCode(handle, "_ZN13CUDTException9EASYNCRCVE", api.eAsyncRcv);
    if (!complete) {
        dlclose(handle);
        return;
    }
    api.loaded = true;
    g_api = api;
}

const Api &Get()
{
    std::call_once(g_once, LoadOnce);
    return g_api;
}

}  // namespace UdtLibFile

using UdtLibFile::Get;

bool UdtLib::Load()
{
    return Get().loaded;
}

int UdtLib::Startup()
{
    return Get().loaded ? Get().startup() : kError;
}

int UdtLib::Cleanup()
{
    return Get().loaded ? Get().cleanup() : kError;
}

UDTSOCKET UdtLib::Socket(int af, int type, int protocol)
{
    return Get().loaded ? Get().socket(af, type, protocol) : kInvalidSock;
}

int UdtLib::Bind(UDTSOCKET u, const sockaddr *name, int namelen)
{
    return Get().loaded ? Get().bind(u, name, namelen) : kError;
}

int UdtLib::Listen(UDTSOCKET u, int backlog)
{
    return Get().loaded ? Get().listen(u, backlog) : kError;
}

UDTSOCKET UdtLib::Accept(UDTSOCKET u, sockaddr *addr, int *addrlen)
{
    return Get().loaded ? Get().accept(u, addr, addrlen) : kInvalidSock;
}

int UdtLib::Connect(UDTSOCKET u, const sockaddr *name, int namelen)
{
    return Get().loaded ? Get().connect(u, name, namelen) : kError;
}

int UdtLib::Close(UDTSOCKET u)
{
    return Get().loaded ? Get().close(u) : kError;
}

int UdtLib::GetPeerName(UDTSOCKET u, sockaddr *name, int *namelen)
{
    return Get().loaded ? Get().getpeername(u, name, namelen) : kError;
}

int UdtLib::GetSockName(UDTSOCKET u, sockaddr *name, int *namelen)
{
    return Get().loaded ? Get().getsockname(u, name, namelen) : kError;
}

int UdtLib::SetSockOpt(UDTSOCKET u, int level, UDTOpt optname, const void *optval, int optlen)
{
    return Get().loaded ? Get().setsockopt(u, level, optname, optval, optlen) : kError;
}

int UdtLib::Send(UDTSOCKET u, const char *buf, int len, int flags)
{
    return Get().loaded ? Get().send(u, buf, len, flags) : kError;
}

int UdtLib::Recv(UDTSOCKET u, char *buf, int len, int flags)
{
    return Get().loaded ? Get().recv(u, buf, len, flags) : kError;
}

int UdtLib::EpollCreate()
{
    return Get().loaded ? Get().epollCreate() : kError;
}

int UdtLib::EpollAddUsock(int eid, UDTSOCKET u, const int *events)
{
    return Get().loaded ? Get().epollAddUsock(eid, u, events) : kError;
}

int UdtLib::EpollAddSsock(int eid, SYSSOCKET s, const int *events)
{
    return Get().loaded ? Get().epollAddSsock(eid, s, events) : kError;
}

int UdtLib::EpollRemoveUsock(int eid, UDTSOCKET u)
{
    return Get().loaded ? Get().epollRemoveUsock(eid, u) : kError;
}

int UdtLib::EpollRemoveSsock(int eid, SYSSOCKET s)
{
    return Get().loaded ? Get().epollRemoveSsock(eid, s) : kError;
}

int UdtLib::EpollWait(int eid, std::set<UDTSOCKET> *readfds, std::set<UDTSOCKET> *writefds, int64_t msTimeOut,
                      std::set<SYSSOCKET> *lrfds, std::set<SYSSOCKET> *wrfds)
{
    return Get().loaded ? Get().epollWait(eid, readfds, writefds, msTimeOut, lrfds, wrfds) : kError;
}

int UdtLib::EpollRelease(int eid)
{
    return Get().loaded ? Get().epollRelease(eid) : kError;
}

int UdtLib::GetLastErrorCode()
{
    return Get().loaded ? Get().getLastErrorCode() : EUnknown();
}

UDTSTATUS UdtLib::GetSockState(UDTSOCKET u)
{
    return Get().loaded ? Get().getSockState(u) : NONEXIST;
}

int UdtLib::ETimeout()
{
    return Get().eTimeout;
}

int UdtLib::EAsyncSnd()
{
    return Get().eAsyncSnd;
}

int UdtLib::EAsyncRcv()
{
    return Get().eAsyncRcv;
}
