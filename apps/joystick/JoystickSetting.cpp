/*
 * Translates between button maps, their options text and the button numbers of the two known
 * models. A map stores no button numbers: position j means the j-th entry of GetSettingOrder, so
 * every lookup goes through that order, and changing it would reassign the buttons of maps already
 * stored. Product names other than the two get an empty order and an empty map, which the lookups
 * turn into no action or -1.
 */
#include "apps/joystick/JoystickSetting.h"

namespace JoystickSettingFile {

const QString kAxisName = QStringLiteral("AXIS T8311");
const QString kChName = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

// Reads the decimal number between from and the next double quote; end is that quote's index,
// or -1 when none follows. Text that is not a number (or too long for an int) reads as 0.
int ReadQuoted(const QString &text, int from, int *end)
{
    *end = text.indexOf(QLatin1Char('"'), from);
    if (*end < 0) {
        return 0;
    }
    bool ok = false;
    const int value = text.mid(from, *end - from).toInt(&ok, 10);
    return ok ? value : 0;
}

JoystickSetting Make(std::initializer_list<std::pair<int, int>> pairs)
{
    JoystickSetting setting;
    for (const auto &pair : pairs) {
        setting.buttonMap.append({JOYSTICK_SETTING_ITEM(pair.first), pair.second});
    }
    return setting;
}

}  // namespace JoystickSettingFile

// In [["1","0"]] the outer bracket is skipped since no quote follows it; the inner one yields
// action 1 and moves to the comma, which yields sub-option 0 and completes the pair.
void JoystickSetting::ParseOptions(const QString &text, QList<JoystickButtonItem> &out)
{
    out.clear();
    if (text.size() > kMaxOptionsChars) {
        return;
    }
    int action = -1;
    int sub = -1;
    bool haveAction = false;
    bool haveSub = false;
    const auto quoteAfter = [&text](int d) { return d + 1 < text.size() && text.at(d + 1) == QLatin1Char('"'); };
    int d = 0;
    while (d < text.size()) {
        if (text.at(d) == QLatin1Char('[') && quoteAfter(d)) {
            int end = -1;
            const int value = JoystickSettingFile::ReadQuoted(text, d + 2, &end);
            if (end >= 0) {
                action = value;
                haveAction = true;
                d = end + 1;
            }
        }
        // The action branch may have moved d to the end of the text, hence the new bound check.
        if (d < text.size() && text.at(d) == QLatin1Char(',') && quoteAfter(d)) {
            int end = -1;
            const int value = JoystickSettingFile::ReadQuoted(text, d + 2, &end);
            if (end >= 0) {
                sub = value;
                haveSub = true;
                d = end + 2;  // over the closing bracket
            } else {
                // Every turn moves d forward, even at a quote that is never closed, so the loop
                // ends.
                ++d;
            }
        } else {
            ++d;
        }
        if (haveAction && haveSub) {
            if (action >= 0 && sub >= 0 && out.size() < kMaxPairs) {
                out.append({JOYSTICK_SETTING_ITEM(action), sub});
            }
            haveAction = false;
            haveSub = false;
        }
    }
}

QString JoystickSetting::OptionsText(const QList<JoystickButtonItem> &map)
{
    QStringList pairs;
    for (const JoystickButtonItem &item : map) {
        pairs.append(QStringLiteral("[\"%1\",\"%2\"]").arg(int(item.first)).arg(item.second));
    }
    return QStringLiteral("[%1]").arg(pairs.join(QLatin1Char(',')));
}

QList<int> GetSettingOrder(const QString &productName)
{
    if (productName == JoystickSettingFile::kAxisName) {
        return {4, 5, 0, 1, 2, 3};
    }
    if (productName == JoystickSettingFile::kChName) {
        return {10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    return {};
}

JoystickSetting GetDefaultSetting(const QString &productName)
{
    // Listed by position, not by button: for the AXIS model button 4 comes first and gets (1, 0),
    // while button 0 is at position 2 and gets (3, 0).
    static const JoystickSetting s_axis = JoystickSettingFile::Make({{1, 0}, {2, 0}, {3, 0}, {8, 0}, {5, 0}, {6, 0}});
    static const JoystickSetting s_ch = JoystickSettingFile::Make(
        {{1, 0}, {2, 0}, {10, 0}, {9, 0}, {11, 1}, {12, 1}, {3, 0}, {8, 0}, {6, 0}, {7, 0}, {4, 0}, {5, 0}});
    if (productName == JoystickSettingFile::kAxisName) {
        return s_axis;
    }
    if (productName == JoystickSettingFile::kChName) {
        return s_ch;
    }
    return JoystickSetting();
}

JoystickButtonItem GetButtonItem(const QString &productName, const JoystickSetting &setting, int buttonIndex)
{
    // indexOf gives -1 for an unlisted button. The size check covers a stored map shorter than the
    // order.
    const int position = GetSettingOrder(productName).indexOf(buttonIndex);
    if (position < 0 || position >= setting.buttonMap.size()) {
        return {JOYSTICK_OPT_NO_ACTION, 0};
    }
    return setting.buttonMap.at(position);
}

int GetItemButton(const QString &productName, const JoystickSetting &setting, const JoystickButtonItem &item)
{
    const QList<int> order = GetSettingOrder(productName);
    // Both numbers must match: with the CH default, (11, 1) is at position 4, which is button 2,
    // while (11, 2) gives -1.
    const int position = setting.buttonMap.indexOf(item);
    return position >= 0 && position < order.size() ? order.at(position) : -1;
}
