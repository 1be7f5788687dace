#pragma once
// The key sets of the on-screen keyboard: which of its keys are enabled while a field has the
// focus. A validating line edit names the set of its validation type; other text fields get
// KBD_TYPE_ALL and widgets that take no text KBD_TYPE_NONE.

enum KEYBOARD_ENABLE_TYPE : int
{
    KBD_TYPE_NAME = 0,          // letters, digits, "-"
    KBD_TYPE_CONTROL = 1,       // Shift, Ctrl and Enter only
    KBD_TYPE_IPV4 = 2,          // digits, "."
    KBD_TYPE_HOST = 3,          // letters, digits, "-", "."
    KBD_TYPE_IPV6 = 4,          // letters, digits, ":"
    KBD_TYPE_NONE = 5,          // no key
    KBD_TYPE_ALL = 6,           // every key but Tab and Alt
    KBD_TYPE_UPPER_ALNUM = 7,   // upper-case letters and digits
    KBD_TYPE_DIGITS = 8,        // digits
};
