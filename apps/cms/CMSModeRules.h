#pragma once
// The window-free rules of the central-management pairing modes (1 host, 2 recording server, 3
// failover server), for the advanced options page and its table tests: what a newly checked mode
// does to the relay choice and the lock box, and which questions a change of mode or option asks
// before it is applied, in order (the leave question, the file-service check, the double
// confirmation). Static functions; any thread.

class CMSModeRules
{
public:
    CMSModeRules() = delete;

    enum Mode : int
    {
        MODE_HOST = 1,
        MODE_REC = 2,
        MODE_FAILOVER = 3,
    };

    // What checking a mode sets.
    struct ModeUi
    {
        bool relayEnabled = false;
        int relayIndex = 0;  // 0 "Auto (Recommended)", 2 "Disable"
        bool lockChecked = false;
        bool lockEnabled = false;
    };
    static ModeUi UiOf(int mode);

    enum Question : int
    {
        ASK_NONE = 0,
        ASK_LEAVE_HOST,
        ASK_LEAVE_REC,
        ASK_LEAVE_FAILOVER,
        // Leaving the failover-server mode while the server stands in for a failed one: the
        // check-box window.
        ASK_LEAVE_FAILOVER_CHECKED,
    };
    struct Chain
    {
        Question first = ASK_NONE;
        bool fileServiceCheck = false;
        bool doubleConfirm = false;
    };
    // committed: the mode last read or applied; checked: the mode to apply.
    static Chain ChainOf(int committed, int checked, bool underFailover);
    // A new role needs a new sign-in: the mode or the lock changed.
    static bool NeedsReSignIn(bool modeDirty, bool lockDirty) { return modeDirty || lockDirty; }
};
