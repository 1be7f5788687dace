#pragma once
// The round PTZ pad of the live view's left panel: eight direction buttons around the rim, a
// zoom-in and a zoom-out half in the middle and a home button above them. It sends nothing to a
// server: a press-and-hold button calls the receiver's slot OnPtzPressed(int code) when it goes
// down and OnPtzEnd() when it comes up (also when the mouse is dragged off it, and pressed again
// when it comes back, so every OnPtzPressed is followed by one OnPtzEnd); the home button calls
// OnPtzHome() on a completed click only. Direction codes are steps of a 32-step compass counted
// counter-clockwise from right (0 right, 8 up, 16 left, 24 down), 34 zooms in and 35 out.
// SetBtnEnabled follows the focused camera's lens capability. Each button's normal, hover,
// pressed or disabled image is painted by a BorvStateImagePainter. The receiver is not owned and
// must outlive the pad. GUI thread only.

#include <QWidget>

struct LensPtzCap;
class QPushButton;
class QSignalMapper;

class BorvPtzRoundPanel : public QWidget
{
    Q_OBJECT
public:
    enum BUTTON : int
    {
        BTN_ZOOM_IN = 0,
        BTN_ZOOM_OUT,
        BTN_UP_RIGHT,
        BTN_DOWN_RIGHT,
        BTN_DOWN_LEFT,
        BTN_UP_LEFT,
        BTN_UP,
        BTN_RIGHT,
        BTN_DOWN,
        BTN_LEFT,
        BTN_HOME,
        BTN_COUNT
    };

    BorvPtzRoundPanel(QWidget *parent, QWidget *receiver);

    // Pan (bit 0) left and right, tilt (bit 1) up and down, zoom (bit 2) both halves, home
    // (bit 3); the diagonals need a direction count above 7.
    void SetBtnEnabled(const LensPtzCap &cap);
    QPushButton *GetButton(BUTTON which) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    void InitLayout();
    QPushButton *InitButton(const QSize &size, int code);

    QPushButton *m_buttons[BTN_COUNT] = {};
    QWidget *m_receiver = nullptr;
    QSignalMapper *m_mapper = nullptr;
};
