#include "media/FrameMailbox.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>

#include "media/GlobalInfoOwner.h"
#include "media/VideoFrameQt.h"

namespace FrameMailboxFile {

struct Letter
{
    GlobalInfoOwner *owner;
    QSharedPointer<VideoFrameQt> frame;
};

struct Box
{
    std::mutex lock;
    std::deque<Letter> letters;
    bool hold = false;
    // A delivery from the event loop is queued and has not begun.
    bool deliveryQueued = false;
};

Box &TheBox()
{
    static Box box;
    return box;
}

// A frame's call of its owner's slot, run on the owner's thread.
struct Delivery
{
    GlobalInfoOwner *owner;
    QSharedPointer<VideoFrameQt> frame;
    void operator()() { owner->SlotDisplayVideoFrame(std::move(frame)); }
};

// The owner's slot queued to the owner's thread, with the owner as the context (the call and its
// frame go with the owner). A function of its own: the thread checker cannot see Qt's event
// queue order the call's members (written here, read on the owner's thread), and its
// suppression names this function (scripts/tsan.supp), which only makes the call: the slot
// runs from Delivery, outside it, and stays checked.
void QueueToOwner(GlobalInfoOwner *owner, QSharedPointer<VideoFrameQt> frame)
{
    QMetaObject::invokeMethod(owner, Delivery{owner, std::move(frame)}, Qt::QueuedConnection);
}

// The owner's slot on its own thread: called at once there, queued to it from any other.
void Hand(GlobalInfoOwner *owner, QSharedPointer<VideoFrameQt> frame)
{
    if (owner->thread() == QThread::currentThread()) {
        owner->SlotDisplayVideoFrame(std::move(frame));
        return;
    }
    QueueToOwner(owner, std::move(frame));
}

// Queues a delivery from the event loop unless one is queued; the caller holds the lock.
void QueueDeliveryLocked(Box &box)
{
    if (box.deliveryQueued) {
        return;
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        return;
    }
    box.deliveryQueued = true;
    QMetaObject::invokeMethod(
        app, [] { FrameMailbox::Deliver(); }, Qt::QueuedConnection);
}

}  // namespace FrameMailboxFile
using namespace FrameMailboxFile;

void FrameMailbox::Post(GlobalInfoOwner *owner, QSharedPointer<VideoFrameQt> frame, bool mayWait)
{
    if (!owner) {
        return;
    }
    Box &box = TheBox();
    std::unique_lock<std::mutex> locker(box.lock);
    if (box.letters.empty() && !(mayWait && box.hold)) {
        locker.unlock();
        Hand(owner, std::move(frame));
        return;
    }
    box.letters.push_back(Letter{owner, std::move(frame)});
    if (!mayWait || !box.hold) {
        QueueDeliveryLocked(box);
    }
}

void FrameMailbox::Hold(bool hold)
{
    Box &box = TheBox();
    std::lock_guard<std::mutex> locker(box.lock);
    box.hold = hold;
    if (!hold && !box.letters.empty()) {
        QueueDeliveryLocked(box);
    }
}

bool FrameMailbox::IsHolding()
{
    Box &box = TheBox();
    std::lock_guard<std::mutex> locker(box.lock);
    return box.hold;
}

int FrameMailbox::Deliver()
{
    Box &box = TheBox();
    size_t count;
    {
        std::lock_guard<std::mutex> locker(box.lock);
        box.deliveryQueued = false;
        count = box.letters.size();
    }
    // Only the frames here now: those posted meanwhile wait for their own delivery. One at a
    // time, so that an owner a delivered frame makes go (Forget) is never handed another.
    int handed = 0;
    for (; count > 0; --count) {
        Letter letter{nullptr, {}};
        {
            std::lock_guard<std::mutex> locker(box.lock);
            if (box.letters.empty()) {
                break;
            }
            letter = std::move(box.letters.front());
            box.letters.pop_front();
        }
        Hand(letter.owner, std::move(letter.frame));
        ++handed;
    }
    return handed;
}

void FrameMailbox::Forget(GlobalInfoOwner *owner)
{
    std::deque<Letter> gone;
    Box &box = TheBox();
    {
        std::lock_guard<std::mutex> locker(box.lock);
        const auto goneFrom = std::stable_partition(box.letters.begin(), box.letters.end(),
                                                    [owner](const Letter &l) { return l.owner != owner; });
        std::move(goneFrom, box.letters.end(), std::back_inserter(gone));
        box.letters.erase(goneFrom, box.letters.end());
    }
    // The frames go without the lock: a frame's last holder may return it to a pool.
}

int FrameMailbox::Waiting()
{
    Box &box = TheBox();
    std::lock_guard<std::mutex> locker(box.lock);
    return static_cast<int>(box.letters.size());
}
