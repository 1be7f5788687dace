#pragma once
// The joystick setting of one model, as the server keeps it: which action each listed button
// triggers in joystick mode (with its sub-option), and how the pan/tilt speed is chosen. Also
// the order in which a model's buttons are listed, each model's factory default, and the options
// text in which a button map travels ("[[\"1\",\"0\"],[\"2\",\"0\"]]").
//
// Product names are the upper-case names the devices report, compared exactly; the server's
// model titles map to them through storeutil/StatusStrUtils. Value types and free functions:
// any thread.

#include <QList>
#include <QString>

#include <utility>

enum PT_SPEED_CTRL
{
    PT_SPEED_CTRL_FIXED = 0,
    PT_SPEED_CTRL_AMPLITUDE = 1,
};

// The action of a button; the value is also the row of the settings app's action list.
enum JOYSTICK_SETTING_ITEM : int
{
    JOYSTICK_OPT_NO_ACTION = 0,
    JOYSTICK_OPT_SELECT_CHANNEL = 1,
    JOYSTICK_OPT_SETTING = 2,
    JOYSTICK_OPT_SINGLE_MULTI_LAYOUT_SWITCH = 3,
    JOYSTICK_OPT_SNAPSHOT = 4,
    JOYSTICK_OPT_HOME = 5,
    JOYSTICK_OPT_SHOW_HIDE_INFO = 6,
    JOYSTICK_OPT_FIX_ASPECT_RATIO_SWITCH = 7,
    JOYSTICK_OPT_FULL_SCREEN_SWITCH = 8,
    JOYSTICK_OPT_MANUAL_RECORDING = 9,
    JOYSTICK_OPT_PAUSE_RESUME = 10,
    JOYSTICK_OPT_TO_PRESET = 11,
    JOYSTICK_OPT_TO_PATROL = 12,
    JOYSTICK_OPT_AUTO_PAN = 13,
    JOYSTICK_OPT_OBJ_TRACKING = 14,
    JOYSTICK_OPT_DIGITAL_OUTPUT = 15,
    JOYSTICK_OPT_AUDIO_OUTPUT = 16,
};

using JoystickButtonItem = std::pair<JOYSTICK_SETTING_ITEM, int>;

struct JoystickSetting
{
    // Longer options texts are not read: a button map has one pair per listed button.
    static constexpr int kMaxOptionsChars = 4096;
    static constexpr int kMaxPairs = 64;

    int speedControl = PT_SPEED_CTRL_FIXED;
    QList<JoystickButtonItem> buttonMap;

    // Clears out, then reads the pairs of an options text in order: an action number after
    // '["', a sub-option number after ',"', each up to the next double quote. Whatever does not
    // fit is skipped; a number that is not decimal reads as 0; a pair with a negative number is
    // dropped; an action without a sub-option gives nothing. Reads at most kMaxPairs pairs of a
    // text of at most kMaxOptionsChars (a longer text gives none).
    static void ParseOptions(const QString &text, QList<JoystickButtonItem> &out);
    static QString OptionsText(const QList<JoystickButtonItem> &map);
};

// Position j of a button map belongs to button index order[j]; empty for other products.
QList<int> GetSettingOrder(const QString &productName);
// Speed control 0 and the model's factory map; an empty map for other products.
JoystickSetting GetDefaultSetting(const QString &productName);
// The pair of a button, (0, 0) when the order or the map has none for it.
JoystickButtonItem GetButtonItem(const QString &productName, const JoystickSetting &setting, int buttonIndex);
// The button of the first position holding item, or -1.
int GetItemButton(const QString &productName, const JoystickSetting &setting, const JoystickButtonItem &item);
