#pragma once
// A counter shared by every client process that writes its journal into one folder. The
// process that moves the live journal aside (a rotation) bumps it; every writer compares it
// before each line (one read of shared memory, no system call) and reopens the live journal
// when it changed. Without a shared segment (refused, or none to be had) Value() stays 0 and
// writers rely on their once-a-second check instead.
//
// Any thread may call Value() and Bump(); the segment lives as long as the object.
#include <QString>

#include <memory>

class SharedSegment;

class JournalRotationMark
{
public:
    explicit JournalRotationMark(const QString &folder);
    ~JournalRotationMark();
    JournalRotationMark(const JournalRotationMark &) = delete;
    JournalRotationMark &operator=(const JournalRotationMark &) = delete;

    // The name of the folder's shared segment (its key file is SharedSegment::KeyFilePath() of
    // it; key files stay in place by design, tests remove theirs).
    static QString SegmentName(const QString &folder);

    bool IsShared() const;
    // Why the segment was refused (it belongs to another user or is open to others), else empty.
    QString RefusedReason() const { return m_refused; }
    quint32 Value() const;
    void Bump();

private:
    std::unique_ptr<SharedSegment> m_segment;
    quint32 *m_counter = nullptr;
    QString m_refused;
};
