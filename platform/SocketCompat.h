#pragma once
// POSIX stand-ins for the few Windows socket calls the network code was written against:
// starting the sockets library, the last socket error, closing a socket and sending without
// the process being killed by SIGPIPE when the peer has gone.

#include <sys/types.h>

namespace SocketCompat {
// Starting the sockets library needs nothing on this platform; always 0.
int Startup();
// The error of the last failed socket call (errno).
int LastError();
// True for errors after which the call may simply be repeated later: EAGAIN, EWOULDBLOCK, EINTR.
bool IsRetryable(int error);
bool IsWouldBlock(int error);
bool IsInterrupted(int error);
// Closes a socket handle; negative handles are ignored. 0 or -1.
int Close(int fd);
// send()/sendto() that never raise SIGPIPE (MSG_NOSIGNAL on every call).
ssize_t Send(int fd, const void *data, size_t length, int flags = 0);
ssize_t SendTo(int fd, const void *data, size_t length, int flags, const void *address,
               unsigned addressLength);
}  // namespace SocketCompat
