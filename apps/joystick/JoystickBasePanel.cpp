/*
 * Builds the widgets of a joystick test panel from skin entries and redraws them from axis and
 * button readings. A subclass calls BuildParts once with its marker table, then passes the filled
 * Parts to MoveStick and PaintButtons for each report. A marker's name and pressed state live as
 * dynamic properties on its label, so PaintMarker can choose the image and IsMarkerPressed can
 * answer without a separate table.
 */
#include "apps/joystick/JoystickBasePanel.h"

#include <QLabel>

#include "apps/joystick/JoystickPanelUtils.h"
#include "skin/Skin.h"

namespace JoystickBasePanelFile {

// Axis units per pixel of stick travel: a reading of 500 moves the stick 10 pixels, while 49 gives
// 0 and leaves it at rest.
constexpr int kStickDivisor = 50;
const char *const kMarkerName = "joystickMarkerName";
const char *const kMarkerPressed = "joystickMarkerPressed";

QSize PanelSize(int key)
{
    return GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK_PANEL, key);
}

QPoint PanelPoint(int key)
{
    return GetSkinInstance()->GetPoint(SKIN_MODULE::JOYSTICK_PANEL, key);
}

QString PanelImage(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::JOYSTICK_PANEL, key);
}

// The label is a child of parent, which deletes it; callers keep plain pointers.
QLabel *ImageLabel(QWidget *parent, const QSize &size, const QString &image, const QPoint &centre)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size);
    JoystickPanelUtils::SetBackground(label, image);
    JoystickPanelUtils::SetCenter(label, centre);
    return label;
}

void PaintMarker(QLabel *marker, bool pressed)
{
    // A new label lacks the property, which reads as false, so the empty style sheet is what lets
    // its first unpressed image through. Afterwards an unchanged state costs no new style sheet.
    if (marker->property(kMarkerPressed).toBool() == pressed && !marker->styleSheet().isEmpty()) {
        return;
    }
    marker->setProperty(kMarkerPressed, pressed);
    JoystickPanelUtils::SetBackground(marker, JoystickBasePanel::MarkerImagePath(marker->property(kMarkerName).toString(), pressed));
}

}  // namespace JoystickBasePanelFile

QString JoystickBasePanel::MarkerImagePath(const QString &name, bool pressed)
{
    QString path = JoystickBasePanelFile::PanelImage(pressed ? SKIN_JOYSTICK_PANEL::SZF_BUTTON_PRESSED
                                                             : SKIN_JOYSTICK_PANEL::SZF_BUTTON_NORMAL);
    // The skin holds one path pattern per state, and "%0" in it stands for the marker name, so one
    // pair of entries serves the whole set of markers.
    return path.replace(QLatin1String("%0"), name);
}

bool JoystickBasePanel::IsMarkerPressed(int buttonIndex) const
{
    QLabel *marker = GetMarker(buttonIndex);
    return marker && marker->property(JoystickBasePanelFile::kMarkerPressed).toBool();
}

// Expects empty parts, since it creates widgets without looking for existing ones. Creation order
// is also stacking order: later siblings lie above earlier ones, so the picture is at the bottom
// and the stick covers the markers and arrows.
void JoystickBasePanel::BuildParts(Parts &parts, const QList<Marker> &markers, QMap<int, QPoint> &centres)
{
    using namespace JoystickBasePanelFile;
    setFixedSize(PanelSize(SKIN_JOYSTICK_PANEL::PANEL_SIZE));
    parts.picture = ImageLabel(this, PanelSize(SKIN_JOYSTICK_PANEL::BACKGROUND_SIZE),
                               PanelImage(SKIN_JOYSTICK_PANEL::SZF_JOYSTICK_CONTROLLER),
                               PanelPoint(SKIN_JOYSTICK_PANEL::AT8311_BAR_CENTER));
    for (const Marker &entry : markers) {
        centres.insert(entry.index, entry.centre);
        auto *marker = new QLabel(this);
        marker->setObjectName(QString::fromLatin1(entry.name));
        marker->setFixedSize(PanelSize(entry.sizeKey));
        // The name has to be stored before PaintMarker runs, because the image path is made from
        // this property.
        marker->setProperty(kMarkerName, QString::fromLatin1(entry.name));
        PaintMarker(marker, false);
        JoystickPanelUtils::SetCenter(marker, entry.centre);
        parts.markers.insert(entry.index, marker);
    }
    const QSize arrow = PanelSize(SKIN_JOYSTICK_PANEL::Z_ROTATE_SIZE);
    parts.leftArrow = ImageLabel(this, arrow, PanelImage(SKIN_JOYSTICK_PANEL::SZF_Z_ROTATE_LEFT),
                                 PanelPoint(SKIN_JOYSTICK_PANEL::Z_ROTATE_LEFT_CENTER));
    parts.rightArrow = ImageLabel(this, arrow, PanelImage(SKIN_JOYSTICK_PANEL::SZF_Z_ROTATE_RIGHT),
                                  PanelPoint(SKIN_JOYSTICK_PANEL::Z_ROTATE_RIGTH_CENTER));
    // Explicitly hidden children stay hidden when the panel is shown, so the arrows wait for a Z
    // reading in MoveStick.
    parts.leftArrow->hide();
    parts.rightArrow->hide();
    parts.stick = ImageLabel(this, PanelSize(SKIN_JOYSTICK_PANEL::STICK_SIZE),
                             PanelImage(SKIN_JOYSTICK_PANEL::SZF_JOYSTICK_CONTROLLER_STICK),
                             PanelPoint(SKIN_JOYSTICK_PANEL::AT8311_STICK_CENTER));
    parts.stick->setObjectName(QStringLiteral("JoystickStick"));
}

void JoystickBasePanel::MoveStick(const Parts &parts, const QList<int> &axes)
{
    // Each move starts from the skin's rest point and not from the current position, so repeated
    // readings do not add up and a zero reading brings the stick back.
    const QPoint rest = JoystickBasePanelFile::PanelPoint(SKIN_JOYSTICK_PANEL::AT8311_STICK_CENTER);
    if (!axes.isEmpty()) {
        // Integer division truncates toward zero: the extreme readings move the stick ~10 px. A
        // list without a Y reading keeps the stick's height.
        const int cx = rest.x() + axes.at(0) / JoystickBasePanelFile::kStickDivisor;
        const int cy = axes.size() > 1 ? rest.y() + axes.at(1) / JoystickBasePanelFile::kStickDivisor
                                       : parts.stick->y() + parts.stick->height() / 2;
        JoystickPanelUtils::SetCenter(parts.stick, QPoint(cx, cy));
    }
    // A Z reading of 0 hides both arrows, a negative one shows the left and a positive one the
    // right. Without a third reading they stay as they are.
    if (axes.size() > 2) {
        parts.leftArrow->setVisible(axes.at(2) < 0);
        parts.rightArrow->setVisible(axes.at(2) > 0);
    }
}

void JoystickBasePanel::PaintButtons(const Parts &parts, const QList<int> &buttons, int idx, int maxIndex)
{
    // -1 is let through as the request for the whole list; other values must lie in 0 to maxIndex.
    if (idx < -1 || idx > maxIndex) {
        return;
    }
    QList<int> indices;
    // With idx -1 and 12 entries this yields 0 to 11. maxIndex is not applied here; the marker
    // lookup below drops positions that have no marker.
    if (idx == -1) {
        for (int i = 0; i < buttons.size(); ++i) {
            indices.append(i);
        }
    } else {
        indices.append(idx);
    }
    for (int index : indices) {
        QLabel *marker = parts.markers.value(index);
        if (!marker || index >= buttons.size()) {
            continue;  // no marker, or a short list that does not cover it
        }
        JoystickBasePanelFile::PaintMarker(marker, buttons.at(index) != 0);
    }
}
