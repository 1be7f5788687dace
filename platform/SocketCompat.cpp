#include "platform/SocketCompat.h"

#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>

namespace SocketCompat {

int Startup()
{
    return 0;
}

int LastError()
{
    return errno;
}

bool IsWouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK;
}

bool IsInterrupted(int error)
{
    return error == EINTR;
}

bool IsRetryable(int error)
{
    return IsWouldBlock(error) || IsInterrupted(error);
}

int Close(int fd)
{
    if (fd < 0)
        return -1;
    return ::close(fd);
}

ssize_t Send(int fd, const void *data, size_t length, int flags)
{
    return ::send(fd, data, length, flags | MSG_NOSIGNAL);
}

ssize_t SendTo(int fd, const void *data, size_t length, int flags, const void *address,
               unsigned addressLength)
{
    return ::sendto(fd, data, length, flags | MSG_NOSIGNAL, static_cast<const sockaddr *>(address),
                    static_cast<socklen_t>(addressLength));
}

}  // namespace SocketCompat
