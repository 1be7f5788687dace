/*
 * Lays out twelve button markers for this model and forwards its axis and button reports to the
 * shared drawing code. The constructor calls InitUi, which builds the marker list in button order
 * and has BuildParts fill m_parts and m_centres. The slots then drop reports carrying another
 * product name and redraw the stored widgets from the rest.
 */
#include "apps/joystick/JoystickCHProductsIPDPanel.h"

#include "skin/Skin.h"

namespace JoystickCHProductsIPDPanelFile {

// Buttons 0 to 9 are IPD_BTN_J1 to IPD_BTN_J10.
enum IPD_BUTTON
{
    IPD_BTN_J1 = 0,
    // L and R follow directly after the ten numbered buttons, so the twelve indices run without a
    // gap.
    IPD_BTN_L = 10,
    IPD_BTN_R = 11,
};

QPoint Centre(int key)
{
    return GetSkinInstance()->GetPoint(SKIN_MODULE::JOYSTICK_PANEL, key);
}

}  // namespace JoystickCHProductsIPDPanelFile

JoystickCHProductsIPDPanel::JoystickCHProductsIPDPanel(QWidget *parent) : JoystickBasePanel(parent)
{
    setObjectName(QStringLiteral("JoystickCHProductsIPDPanel"));
    InitUi();
}

QString JoystickCHProductsIPDPanel::GetProductName() const
{
    return QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");
}

void JoystickCHProductsIPDPanel::InitUi()
{
    // The picture is the first widget BuildParts makes, so a non-null pointer means the panel is
    // already built.
    if (m_parts.picture) {
        return;
    }
    using namespace JoystickCHProductsIPDPanelFile;
    // Runs parallel to kCentres: entry i of both belongs to button index i. The names count from 1
    // and the indices from 0, so index 9 is "num_10".
    static const char *const kNames[] = {"num_1", "num_2", "num_3", "num_4", "num_5",
                                         "num_6", "num_7", "num_8", "num_9", "num_10"};
    static const int kCentres[] = {SKIN_JOYSTICK_PANEL::IPD_J1, SKIN_JOYSTICK_PANEL::IPD_J2, SKIN_JOYSTICK_PANEL::IPD_J3,
                                   SKIN_JOYSTICK_PANEL::IPD_J4, SKIN_JOYSTICK_PANEL::IPD_J5, SKIN_JOYSTICK_PANEL::IPD_J6,
                                   SKIN_JOYSTICK_PANEL::IPD_J7, SKIN_JOYSTICK_PANEL::IPD_J8, SKIN_JOYSTICK_PANEL::IPD_J9,
                                   SKIN_JOYSTICK_PANEL::IPD_J10};
    const int size = SKIN_JOYSTICK_PANEL::IPD_BUTTON_SIZE;
    QList<Marker> markers;
    // The bound must match the length of both tables; a longer loop would read past their ends.
    for (int i = 0; i < 10; ++i) {
        markers.append({IPD_BTN_J1 + i, kNames[i], Centre(kCentres[i]), size});
    }
    markers.append({IPD_BTN_L, "num_L", Centre(SKIN_JOYSTICK_PANEL::IPD_L), size});
    // Index 11 equals kMaxButtonIndex. A marker with a higher index would be ignored in
    // single-button reports unless that constant grows too.
    markers.append({IPD_BTN_R, "num_R", Centre(SKIN_JOYSTICK_PANEL::IPD_R), size});
    BuildParts(m_parts, markers, m_centres);
}

void JoystickCHProductsIPDPanel::SlotUpdateAxisBar(QList<int> Axes, QString strProductName)
{
    if (strProductName != GetProductName()) {
        return;
    }
    MoveStick(m_parts, Axes);
}

void JoystickCHProductsIPDPanel::SlotUpdateButton(QList<int> Buttons, QString strProductName, int Idx)
{
    if (strProductName != GetProductName()) {
        return;
    }
    PaintButtons(m_parts, Buttons, Idx, kMaxButtonIndex);
}
