#pragma once
// Keeps an event active for a hold time after its last activation, in frame-id units
// (milliseconds). Turning it off within the hold keeps it on; a frame id before the last
// activation (the stream jumped back or the ids wrapped) ends it at once. A plain value.

class VATimeEventChecker
{
public:
    explicit VATimeEventChecker(int hold) : m_hold(hold) {}

    // True when the active state changed.
    bool SetActivate(int frameId, bool on);
    void Reset();
    bool IsActive() const { return m_active; }
    int GetStart() const { return m_start; }

private:
    int m_hold;
    int m_start = 0;
    bool m_active = false;
};
