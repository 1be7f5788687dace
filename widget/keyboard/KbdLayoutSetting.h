#pragma once
// The on-screen keyboard's layout as the user last chose it, kept in the client's local settings
// (organisation "Borvath", application "Vantory Client", key "KeyboardLayout") of the user's
// account, so that a choice outlives the session and the program. Until a layout has been chosen
// the caller's default (the UI language's layout) holds. GUI thread.

class KbdLayoutSetting
{
public:
    // The stored layout, or defaultLayout when none (or no valid one) is stored.
    static int Get(int defaultLayout);
    static void Save(int layout);
    // Forgets the stored choice.
    static void Clear();
};
