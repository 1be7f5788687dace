#include "player/BorvPtzRoundPanel.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalMapper>
#include <QStyleOption>

#include "skin/Skin.h"
#include "store/sMediaInfo.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvStateImagePainter.h"

namespace BorvPtzRoundPanelFile {

struct ButtonDef
{
    const char *image;
    int sizeKey;
    QPoint pos;
    int code;  // -1: the home button, a click
};

// In creation order: later buttons lie above earlier ones where they overlap.
const ButtonDef kButtons[BorvPtzRoundPanel::BTN_COUNT] = {
    {"zoom_in", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_ZOOM, {85, 48}, 34},
    {"zoom_out", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_ZOOM, {47, 48}, 35},
    {"upright", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {102, 12}, 4},
    {"downright", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {102, 102}, 28},
    {"downleft", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {12, 102}, 20},
    {"upleft", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {12, 12}, 12},
    {"up", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {57, 0}, 8},
    {"right", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {114, 56}, 0},
    {"down", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {57, 114}, 24},
    {"left", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_UP_DOWN, {0, 56}, 16},
    {"home", SKIN_BORV_PTZ_ROUND_PANEL::PTZ_BTN_SIZE_HOME, {67, 67}, -1},
};

// The state images of a button, by BorvStateImagePainter::Look.
const int kImageKeys[BorvStateImagePainter::LOOK_COUNT] = {
    SKIN_BORV_PTZ_ROUND_PANEL::BTN_NORMAL, SKIN_BORV_PTZ_ROUND_PANEL::BTN_HOVER,
    SKIN_BORV_PTZ_ROUND_PANEL::BTN_PRESSED, SKIN_BORV_PTZ_ROUND_PANEL::BTN_DISABLED};

}  // namespace BorvPtzRoundPanelFile
using namespace BorvPtzRoundPanelFile;

BorvPtzRoundPanel::BorvPtzRoundPanel(QWidget *parent, QWidget *receiver) : QWidget(parent), m_receiver(receiver)
{
    InitUi();
    InitLayout();
    setFocusPolicy(Qt::ClickFocus);
}

QPushButton *BorvPtzRoundPanel::GetButton(BUTTON which) const
{
    return which >= 0 && which < BTN_COUNT ? m_buttons[which] : nullptr;
}

void BorvPtzRoundPanel::InitUi()
{
    const Skin *skin = GetSkinInstance();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(skin->GetSize(SKIN_MODULE::BORV_PTZ_ROUND_PANEL, SKIN_BORV_PTZ_ROUND_PANEL::ROUND_PANEL_SIZE));
    // The pad paints its ground itself (paintEvent): a style sheet of its own gave each of its
    // buttons a style of its own, about 0.9M instructions per window.

    m_mapper = new QSignalMapper(this);
    if (m_receiver) {
        connect(m_mapper, SIGNAL(mappedInt(int)), m_receiver, SLOT(OnPtzPressed(int)));
    }
    // The buttons are plain push buttons: the style sheet took the application sheet's 1-pixel
    // border and 2-pixel corners of that class as their images' cuts and clip.
    auto *painter = new BorvStateImagePainter(this, false, 1, 2);
    for (int i = 0; i < BTN_COUNT; ++i) {
        const ButtonDef &button = kButtons[i];
        const QSize size = skin->GetSize(SKIN_MODULE::BORV_PTZ_ROUND_PANEL, button.sizeKey);
        if (button.code >= 0) {
            m_buttons[i] = InitButton(size, button.code);
        } else {
            auto *home = new QPushButton(this);
            home->setFixedSize(size);
            if (m_receiver) {
                connect(home, SIGNAL(clicked()), m_receiver, SLOT(OnPtzHome()));
            }
            m_buttons[i] = home;
        }
        QString paths[BorvStateImagePainter::LOOK_COUNT];
        for (int look = 0; look < BorvStateImagePainter::LOOK_COUNT; ++look) {
            paths[look] = skin->GetPath(SKIN_MODULE::BORV_PTZ_ROUND_PANEL, kImageKeys[look])
                              .replace(QStringLiteral("%1"), QLatin1String(button.image));
        }
        painter->AddButton(m_buttons[i], paths);
    }
}

QPushButton *BorvPtzRoundPanel::InitButton(const QSize &size, int code)
{
    auto *button = new QPushButton(this);
    button->setFixedSize(size);
    button->setFocusPolicy(Qt::ClickFocus);
    connect(button, &QPushButton::pressed, m_mapper, qOverload<>(&QSignalMapper::map));
    if (m_receiver) {
        connect(button, SIGNAL(released()), m_receiver, SLOT(OnPtzEnd()));
    }
    m_mapper->setMapping(button, code);
    return button;
}

void BorvPtzRoundPanel::InitLayout()
{
    for (int i = 0; i < BTN_COUNT; ++i) {
        m_buttons[i]->move(kButtons[i].pos);
    }
}

void BorvPtzRoundPanel::SetBtnEnabled(const LensPtzCap &cap)
{
    const bool pan = cap.ptzCap & 0x1;
    const bool tilt = cap.ptzCap & 0x2;
    const bool zoom = cap.ptzCap & 0x4;
    const bool home = cap.ptzCap & 0x8;
    const bool diagonal = cap.ptzDirection > 7;
    m_buttons[BTN_LEFT]->setEnabled(pan);
    m_buttons[BTN_RIGHT]->setEnabled(pan);
    m_buttons[BTN_UP]->setEnabled(tilt);
    m_buttons[BTN_DOWN]->setEnabled(tilt);
    m_buttons[BTN_ZOOM_IN]->setEnabled(zoom);
    m_buttons[BTN_ZOOM_OUT]->setEnabled(zoom);
    m_buttons[BTN_HOME]->setEnabled(home);
    for (BUTTON b : {BTN_UP_RIGHT, BTN_DOWN_RIGHT, BTN_DOWN_LEFT, BTN_UP_LEFT}) {
        m_buttons[b]->setEnabled(diagonal);
    }
}

// The ground image from the top left corner, tiled as a style sheet's background image is, over
// what the style draws for the pad.
void BorvPtzRoundPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // At the skin's image ratio, so that the ratio folder's image covers the pad (the style sheet
    // read it through its "@2x" name); read once for the process.
    painter.drawTiledPixmap(rect(),
                            LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_PTZ_ROUND_PANEL,
                                                                      SKIN_BORV_PTZ_ROUND_PANEL::BG_NORMAL)));
}
