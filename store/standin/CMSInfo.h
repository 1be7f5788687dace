#pragma once
// Stand-in: the central-management pairing state, as far as the main dialog uses it. Replaced
// by the central-management pairing store (feature stores); until then the host is never paired
// with a central-management host, so the blocked-recording-server mode never turns on and video
// is never relayed. GUI thread only.

class CMSInfo
{
public:
    static CMSInfo *GetInstance();

    // Turns the main dialog's blocked-recording-server mode on or off from the pairing state.
    void UpdateCmsRecMask(bool) {}
    void Reset() {}
    bool IsVideoRelayEnabled() const { return false; }

private:
    CMSInfo() = default;
};
