#pragma once
// A named block of memory shared by the processes of one user, with a lock that works across
// processes and cannot stay held when its holder dies.
//
// Stand-in built on System V shared memory and one System V semaphore (SEM_UNDO). The key of
// both is derived from a key file named after the segment's name, created with mode 0600 in
// the user's runtime folder, or (without one) in the private folder "vantory-<uid>" of the
// temporary folder, created with mode 0700.
//
// Other local users must not be able to read or steer what the segment carries: a folder, key
// file, segment or semaphore that belongs to another user or is open to others (folder mode
// wider than 0700, segment or semaphore wider than 0600, a symbolic link for the folder or the
// key file) is refused; Open() then gives Refused and the caller goes on without sharing.
//
// The first process to open a name creates the segment (zero-filled) and keeps the lock until
// its first Unlock(), so that it can write the initial content before anyone else reads it. A
// segment that no process has attached any more (its last user was killed) counts as absent:
// the next Open() removes it and creates a fresh one. The last process to detach removes the
// segment and its semaphore.
#include <QString>

class SharedSegment
{
public:
    enum OpenResult
    {
        Created,
        Attached,
        Failed,
        Refused  // owned by another user or open to others (ErrorString() says which)
    };

    explicit SharedSegment(const QString &name);
    ~SharedSegment();
    SharedSegment(const SharedSegment &) = delete;
    SharedSegment &operator=(const SharedSegment &) = delete;

    // Creates the segment with the given size, or attaches to the existing one.
    OpenResult Open(int size);
    void Detach();
    bool IsAttached() const { return m_data != nullptr; }

    // Start of the segment and its size in bytes (null and 0 while detached).
    char *Data() const { return m_data; }
    int Size() const { return m_data ? m_size : 0; }

    // The cross-process lock. Lock() gives up after lockTimeoutMs (a hung holder).
    bool Lock(int lockTimeoutMs = 5000);
    void Unlock();

    QString Name() const { return m_name; }
    // Tells the processes watching the key file (KeyFilePath(Name())) that the content changed:
    // the file's times become now, its inode (and so the key) stays. False when the file could
    // not be touched (no key yet, or the file is gone).
    bool MarkChanged();
    // The System V key of the segment and its semaphore (-1 before the first Open; diagnostics
    // and tests).
    int Key() const { return m_key; }
    QString ErrorString() const { return m_error; }

    // The key file of a name (tests remove it after use).
    static QString KeyFilePath(const QString &name);

private:
    // False (m_error set) for a failure, false with m_refused for a refusal.
    bool MakeKey();
    bool LockSemaphore(int timeoutMs);
    bool IsOwnPrivateSemaphore(int semId);
    bool IsOwnPrivateSegment(int shmId);
    void ReleaseSemaphore();

    QString m_name;
    QString m_error;
    int m_key = -1;
    int m_semId = -1;
    int m_shmId = -1;
    char *m_data = nullptr;
    int m_size = 0;
    bool m_locked = false;
    bool m_refused = false;
};
