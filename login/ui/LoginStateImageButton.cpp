#include "login/ui/LoginStateImageButton.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyleOptionButton>

LoginStateImageButton::LoginStateImageButton(const StateImages &images, QWidget *parent)
    : BorvBaseButton(parent), m_hoverWhilePressed(images.hoverWhilePressed)
{
    m_paths[STATE_NORMAL] = images.normal;
    m_paths[STATE_HOVER] = images.hover;
    m_paths[STATE_PRESSED] = images.pressed;
    m_paths[STATE_DISABLED] = images.disabled;
    // Repainted as the mouse comes and goes, for the hover image.
    setAttribute(Qt::WA_Hover);
}

LoginStateImageButton::State LoginStateImageButton::CurrentState() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool sunken = option.state & QStyle::State_Sunken;
    const bool enabled = option.state & QStyle::State_Enabled;
    // A disabled button is never hovered, under the mouse or not.
    if (enabled && (option.state & QStyle::State_MouseOver) && (!sunken || m_hoverWhilePressed) &&
        !m_paths[STATE_HOVER].isEmpty()) {
        return STATE_HOVER;
    }
    if (!enabled && !m_paths[STATE_DISABLED].isEmpty()) {
        return STATE_DISABLED;
    }
    if (sunken && !m_paths[STATE_PRESSED].isEmpty()) {
        return STATE_PRESSED;
    }
    return STATE_NORMAL;
}

QString LoginStateImageButton::CurrentImagePath() const
{
    return m_paths[CurrentState()];
}

int LoginStateImageButton::LoadedImageCount() const
{
    int count = 0;
    for (bool loaded : m_loaded) {
        count += loaded ? 1 : 0;
    }
    return count;
}

void LoginStateImageButton::paintEvent(QPaintEvent *)
{
    const State state = CurrentState();
    if (!m_loaded[state]) {
        m_images[state] = QPixmap(m_paths[state]);
        m_loaded[state] = true;
    }
    const QPixmap &image = m_images[state];
    if (image.isNull()) {
        return;
    }
    // Drawn as a border image without borders is: the whole image stretched over the button.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&painter, rect(), QMargins(), image, image.rect(), QMargins(), QTileRules());
}
