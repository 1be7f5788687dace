#pragma once
// The test panel of a joystick model: the controller drawn from above, whose stick follows the X
// and Y axes, whose rotation arrows show while the Z axis is turned and whose button markers
// light while their buttons are held. One subclass per model; each acts only on the signals of
// its own product name. Short axis or button lists change nothing they do not cover.
//
// Threads: GUI thread only (the worker's signals arrive queued).

#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;

class JoystickBasePanel : public QWidget
{
    Q_OBJECT
public:
    explicit JoystickBasePanel(QWidget *parent) : QWidget(parent) {}

    virtual QString GetProductName() const = 0;
    virtual QLabel *GetStick() const = 0;
    virtual QLabel *GetLeftArrow() const = 0;
    virtual QLabel *GetRightArrow() const = 0;
    // Null for an index without a marker.
    virtual QLabel *GetMarker(int buttonIndex) const = 0;
    // Whether the marker shows its pressed image.
    bool IsMarkerPressed(int buttonIndex) const;
    // The skin's marker image for a marker name ("J_1", "num_L", ...).
    static QString MarkerImagePath(const QString &name, bool pressed);

public slots:
    virtual void InitUi() = 0;
    virtual void SlotUpdateAxisBar(QList<int> Axes, QString strProductName) = 0;
    virtual void SlotUpdateButton(QList<int> Buttons, QString strProductName, int Idx) = 0;

protected:
    // The widgets both models have, built and moved the same way.
    struct Parts
    {
        QWidget *picture = nullptr;
        QLabel *stick = nullptr;
        QMap<int, QLabel *> markers;
        QLabel *leftArrow = nullptr;
        QLabel *rightArrow = nullptr;
    };
    struct Marker
    {
        int index;
        const char *name;
        QPoint centre;
        int sizeKey;
    };

    void BuildParts(Parts &parts, const QList<Marker> &markers, QMap<int, QPoint> &centres);
    static void MoveStick(const Parts &parts, const QList<int> &axes);
    // Idx -1: every index of the list; indices above maxIndex and without a marker are skipped.
    static void PaintButtons(const Parts &parts, const QList<int> &buttons, int idx, int maxIndex);
};
