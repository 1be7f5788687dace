#include "player/BorvPtzRoundPanel.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalMapper>
#include <QStyleOption>

#include "skin/Skin.h"
#include "store/sMediaInfo.h"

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

// The state images of a button, in BorvPtzRoundPanel::m_images order.
const int kImageKeys[] = {SKIN_BORV_PTZ_ROUND_PANEL::BTN_NORMAL, SKIN_BORV_PTZ_ROUND_PANEL::BTN_HOVER,
                          SKIN_BORV_PTZ_ROUND_PANEL::BTN_PRESSED, SKIN_BORV_PTZ_ROUND_PANEL::BTN_DISABLED};
enum Look { LOOK_NORMAL, LOOK_HOVER, LOOK_PRESSED, LOOK_DISABLED };

// The image a button shows, as the rules "normal; :hover:!pressed; :pressed; :disabled" of a
// style sheet would pick it (hover counts on an enabled button only; disabled wins over pressed).
Look LookOf(const QStyleOption &option, bool down)
{
    if (!(option.state & QStyle::State_Enabled)) {
        return LOOK_DISABLED;
    }
    if (down) {
        return LOOK_PRESSED;
    }
    return (option.state & QStyle::State_MouseOver) ? LOOK_HOVER : LOOK_NORMAL;
}

// The clip of the application sheet's push button as the style sheet draws its border image:
// corners of a 2-pixel radius on the middle line of its 1-pixel border.
QPainterPath RimClip(const QRectF &rect)
{
    const qreal border = 1;
    const qreal radius = 2;
    QPainterPath path;
    qreal y = rect.y() + border / 2;
    path.moveTo(rect.x() + radius, y);
    path.lineTo(rect.right() - radius, y);
    qreal x = rect.right() - border / 2;
    path.arcTo(x - 2 * radius + border, y, radius * 2 - border, radius * 2 - border, 90, -90);
    path.lineTo(x, rect.bottom() - radius);
    y = rect.bottom() - border / 2;
    path.arcTo(x - 2 * radius + border, y - 2 * radius + border, radius * 2 - border, radius * 2 - border, 0, -90);
    path.lineTo(rect.x() + radius, y);
    x = rect.left() + border / 2;
    path.arcTo(x, rect.bottom() - 2 * radius + border / 2, radius * 2 - border, radius * 2 - border, 270, -90);
    path.lineTo(x, rect.top() + radius);
    path.arcTo(x, rect.top() + border / 2, radius * 2 - border, radius * 2 - border, 180, -90);
    path.closeSubpath();
    return path;
}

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
    setStyleSheet(QStringLiteral(".BorvPtzRoundPanel{background-image: url(") +
                  skin->GetPath(SKIN_MODULE::BORV_PTZ_ROUND_PANEL, SKIN_BORV_PTZ_ROUND_PANEL::BG_NORMAL) +
                  QStringLiteral("); }"));

    m_mapper = new QSignalMapper(this);
    if (m_receiver) {
        connect(m_mapper, SIGNAL(mappedInt(int)), m_receiver, SLOT(OnPtzPressed(int)));
    }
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
        m_buttons[i]->installEventFilter(this);
    }
}

bool BorvPtzRoundPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint && event->type() != QEvent::Enter && event->type() != QEvent::Leave) {
        return QWidget::eventFilter(watched, event);
    }
    for (int i = 0; i < BTN_COUNT; ++i) {
        if (watched != m_buttons[i]) {
            continue;
        }
        if (event->type() != QEvent::Paint) {
            m_buttons[i]->update();  // the pointer's image comes or goes
            return false;
        }
        PaintButton(i);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The button's state image over the whole button, and the style's focus frame where it draws
// one. The image is drawn as the style sheet drew it as a border image without cuts: those take
// the border widths of the application sheet's push button (1 pixel), so a one-pixel rim of the
// image keeps its width while the rest stretches to the button (the zoom and home buttons grow
// to that rule's least width).
void BorvPtzRoundPanel::PaintButton(int index)
{
    QPushButton *button = m_buttons[index];
    QStyleOption option;
    option.initFrom(button);
    const int look = LookOf(option, button->isDown());
    QPixmap &image = m_images[index][look];
    if (image.isNull()) {
        QString path = GetSkinInstance()->GetPath(SKIN_MODULE::BORV_PTZ_ROUND_PANEL, kImageKeys[look]);
        image = QPixmap(path.replace(QStringLiteral("%1"), QLatin1String(kButtons[index].image)));
    }
    QPainter painter(button);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QMargins rim(1, 1, 1, 1);
    painter.setClipPath(RimClip(QRectF(button->rect())));
    qDrawBorderPixmap(&painter, button->rect(), rim, image, image.rect(), rim, QTileRules(Qt::StretchTile));
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionButton buttonOption;
        buttonOption.QStyleOption::operator=(option);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &buttonOption, button);
        button->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, button);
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

void BorvPtzRoundPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
