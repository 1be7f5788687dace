/*
 * Puts six button markers on the shared test panel and hands the worker's readings to the base
 * class for drawing. Construction runs InitUi, which fills m_parts through BuildParts. The two
 * slots later pass the same m_parts to MoveStick and PaintButtons, after comparing the signal's
 * product name with GetProductName.
 */
#include "apps/joystick/JoystickAT8311Panel.h"

#include "skin/Skin.h"

namespace JoystickAT8311PanelFile {

// The values are positions in the Buttons list and also the keys under which the markers are
// stored, so both sides must use the same numbering.
enum AT8311_BUTTON
{
    AT8311_BTN_J1 = 0,
    AT8311_BTN_J2 = 1,
    AT8311_BTN_J3 = 2,
    AT8311_BTN_J4 = 3,
    AT8311_BTN_L = 4,
    AT8311_BTN_R = 5,
};

QPoint Centre(int key)
{
    return GetSkinInstance()->GetPoint(SKIN_MODULE::JOYSTICK_PANEL, key);
}

}  // namespace JoystickAT8311PanelFile

JoystickAT8311Panel::JoystickAT8311Panel(QWidget *parent) : JoystickBasePanel(parent)
{
    setObjectName(QStringLiteral("JoystickAT8311Panel"));
    // Inside a constructor the virtual call resolves to this class's own InitUi.
    InitUi();
}

QString JoystickAT8311Panel::GetProductName() const
{
    return QStringLiteral("AXIS T8311");
}

void JoystickAT8311Panel::InitUi()
{
    // BuildParts creates new widgets on each call, so a second InitUi would stack a duplicate set
    // over the first.
    if (m_parts.picture) {
        return;
    }
    using namespace JoystickAT8311PanelFile;
    const int numbered = SKIN_JOYSTICK_PANEL::AT8311_BUTTON_SIZE;
    const int round = SKIN_JOYSTICK_PANEL::IPD_BUTTON_SIZE;
    const QList<Marker> markers = {
        {AT8311_BTN_J1, "J_1", Centre(SKIN_JOYSTICK_PANEL::AT8311_J1), numbered},
        {AT8311_BTN_J2, "J_2", Centre(SKIN_JOYSTICK_PANEL::AT8311_J2), numbered},
        {AT8311_BTN_J3, "J_3", Centre(SKIN_JOYSTICK_PANEL::AT8311_J3), numbered},
        {AT8311_BTN_J4, "J_4", Centre(SKIN_JOYSTICK_PANEL::AT8311_J4), numbered},
        {AT8311_BTN_L, "num_L", Centre(SKIN_JOYSTICK_PANEL::AT8311_L), round},
        {AT8311_BTN_R, "num_R", Centre(SKIN_JOYSTICK_PANEL::AT8311_R), round},
    };
    BuildParts(m_parts, markers, m_centres);
}

void JoystickAT8311Panel::SlotUpdateAxisBar(QList<int> Axes, QString strProductName)
{
    if (strProductName != GetProductName()) {
        return;
    }
    MoveStick(m_parts, Axes);
}

void JoystickAT8311Panel::SlotUpdateButton(QList<int> Buttons, QString strProductName, int Idx)
{
    if (strProductName != GetProductName()) {
        return;
    }
    PaintButtons(m_parts, Buttons, Idx, kMaxButtonIndex);
}
