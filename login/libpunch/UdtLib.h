#pragma once
// The UDT library, loaded when the first relay daemon starts rather than with the client. The
// library measures the processor's clock when it is loaded (a tenth of a second asleep), which
// every start of the client paid although only a relayed connection uses it.
//
// The calls mirror the library's own; they fail (ERROR, INVALID_SOCK, code EUnknown()) while the
// library cannot be loaded, so a relay then fails like an unreachable peer.

#include <udt/udt.h>

#include <cstdint>
#include <set>

class UdtLib
{
public:
    static constexpr int kError = -1;
    static constexpr UDTSOCKET kInvalidSock = -1;

    // Loads the library once; false when it is missing or lacks a call.
    static bool Load();

    static int Startup();
    static int Cleanup();
    static UDTSOCKET Socket(int af, int type, int protocol);
    static int Bind(UDTSOCKET u, const sockaddr *name, int namelen);
    static int Listen(UDTSOCKET u, int backlog);
    static UDTSOCKET Accept(UDTSOCKET u, sockaddr *addr, int *addrlen);
    static int Connect(UDTSOCKET u, const sockaddr *name, int namelen);
    static int Close(UDTSOCKET u);
    static int GetPeerName(UDTSOCKET u, sockaddr *name, int *namelen);
    static int GetSockName(UDTSOCKET u, sockaddr *name, int *namelen);
    static int SetSockOpt(UDTSOCKET u, int level, UDTOpt optname, const void *optval, int optlen);
    static int Send(UDTSOCKET u, const char *buf, int len, int flags);
    static int Recv(UDTSOCKET u, char *buf, int len, int flags);
    static int EpollCreate();
    static int EpollAddUsock(int eid, UDTSOCKET u, const int *events);
    static int EpollAddSsock(int eid, SYSSOCKET s, const int *events);
    static int EpollRemoveUsock(int eid, UDTSOCKET u);
    static int EpollRemoveSsock(int eid, SYSSOCKET s);
    static int EpollWait(int eid, std::set<UDTSOCKET> *readfds, std::set<UDTSOCKET> *writefds, int64_t msTimeOut,
                         std::set<SYSSOCKET> *lrfds = nullptr, std::set<SYSSOCKET> *wrfds = nullptr);
    static int EpollRelease(int eid);
    static int GetLastErrorCode();
    static UDTSTATUS GetSockState(UDTSOCKET u);

    // The library's error codes (its exception class's constants).
    static int ETimeout();
    static int EAsyncSnd();
    static int EAsyncRcv();
    static int EUnknown() { return -1; }
};
