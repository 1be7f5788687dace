#pragma once
// Types shared by the window frame, the window manager and the screen-mask manager: the window
// flags a window's header keeps, the body margins of a window, and the priorities of widgets
// shown above the full-screen mask.

// Bits of one int kept by a window's header.
enum WINDOW_FLAG : int
{
    WINDOW_FLAG_CLOSE = 0x0001,        // header shows the close button
    WINDOW_FLAG_MINIMIZE = 0x0002,     // header shows the minimise button (never in standalone-app mode)
    WINDOW_FLAG_MAXIMIZE = 0x0004,     // header shows the maximise button; maximising needs it
    WINDOW_FLAG_RESIZABLE = 0x0008,    // the eight resize regions exist and are connected
    WINDOW_FLAG_SHADOW = 0x0010,       // a window shadow is created
    WINDOW_FLAG_SCREEN_MASK = 0x0020,  // shown above the full-screen mask
    WINDOW_FLAG_FIXED_POS = 0x0040,    // the header does not move the window
    WINDOW_FLAG_APP_STATE = 0x0080,    // app window counted in a server's saved desktop state
    WINDOW_FLAG_CENTER = 0x0100,       // centred on its first placement
    WINDOW_FLAG_OVER_MASK = 0x0200,    // app window kept above screen masks
    WINDOW_FLAG_STANDALONE = 0x0400,   // standalone-app header: message button, larger title
    WINDOW_FLAG_OPTIONS = 0x0800,      // header shows the options button
    WINDOW_FLAG_FULL_SCREEN = 0x1000,  // header shows the full-screen button
    WINDOW_FLAG_HELP = 0x2000,         // header shows the help button
    WINDOW_FLAG_ALERT_POS = 0x4000,    // placed like an alert window
};

// Margins of a window's body around its content.
enum WINDOW_MARGIN_TYPE : int
{
    WINDOW_MARGIN_NONE = 0,    // 0, 0, 0, 0 (full-area apps)
    WINDOW_MARGIN_NORMAL = 1,  // header icon margin left and right (dialog windows)
    WINDOW_MARGIN_BORDER = 2,  // modal border left, right and bottom (previews, editors)
    WINDOW_MARGIN_RIGHT = 3,   // header icon margin on the right only
    WINDOW_MARGIN_NARROW = 4,  // 12 left and right
};

// How urgent a widget shown above the screen mask is; only the highest priority in use sits
// above the mask.
enum SCREEN_MASK_PRIORITY : int
{
    SCREEN_MASK_PRIORITY_NONE = 0,     // not masked (a message box before it is given one)
    SCREEN_MASK_PRIORITY_FEATURE = 1,  // one feature: most masked boxes and windows
    SCREEN_MASK_PRIORITY_SESSION = 2,  // the session: sign-out, re-login, language change
    SCREEN_MASK_PRIORITY_SYSTEM = 3,   // the whole server or display: reboot, shut-down
};
