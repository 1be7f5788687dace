#pragma once
// The crossing of decoded frames from the decoding threads to the thread of their owner (the
// GlobalInfoOwner's SlotDisplayVideoFrame). A frame goes as a queued call of its own (a direct
// one on the owner's own thread), unless its owner lets its frames wait for the repaint tick and
// one is due (Hold): a picture painted as it comes reaches the screen at the next tick however
// early it arrives, so such a frame waits here, and the tick takes every waiting frame (Deliver)
// before it paints. A picture between two ticks then costs the GUI thread neither a wake-up nor
// an event of its own, and is painted at the same tick as before.
//
// Frames keep their order: while any frame waits, every later one joins it, and one that may not
// wait has the waiting frames delivered from the event loop at once. Once no tick is due any
// more (Hold(false)) the waiting frames are delivered from the event loop too. Delivery runs on
// the application's thread; a frame whose owner lives on another thread is queued on to it.
// An owner that goes takes its waiting frames with it (Forget).
//
// Holding and delivery: the application's thread. Posting and forgetting: any thread.

#include <QSharedPointer>

class GlobalInfoOwner;
class VideoFrameQt;

class FrameMailbox
{
public:
    FrameMailbox() = delete;

    // Hands `frame` to `owner` (see above); `mayWait`: the owner's frames may wait for the tick.
    static void Post(GlobalInfoOwner *owner, QSharedPointer<VideoFrameQt> frame, bool mayWait);
    // While set, frames that may wait stay here until Deliver. Cleared, any waiting frames are
    // delivered from the event loop.
    static void Hold(bool hold);
    static bool IsHolding();
    // Hands the frames waiting now to their owners, in the order they came; how many.
    static int Deliver();
    // Lets go of `owner`'s waiting frames.
    static void Forget(GlobalInfoOwner *owner);
    // Frames waiting.
    static int Waiting();
};
