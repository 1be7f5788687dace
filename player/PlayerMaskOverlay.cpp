#include "player/PlayerMaskOverlay.h"

#include <QEvent>
#include <QStyle>

#include "core/DpiUtils.h"
#include "player/MaskPicture.h"
#include "widget/label/BorvElideLabel.h"

PlayerMaskOverlay::PlayerMaskOverlay(QWidget *cell) : QObject(cell), m_cell(cell)
{
    m_label = new BorvElideLabel(cell);
    m_label->setObjectName(QStringLiteral("LoadingMask"));
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // It covers the cell (Cover). Placed now, the first mask, shown before the cell's first
    // resize, does not work out a size of its own (a wrapped text's size hint) for nothing.
    m_label->setGeometry(cell->rect());
    m_label->hide();
    m_label->installEventFilter(this);
}

BorvElideLabel *PlayerMaskOverlay::Label() const
{
    DrawPicture();
    return m_label;
}

void PlayerMaskOverlay::Present(const PlayerMaskRules::Content &content, QSize cell, int gapTop, bool shown)
{
    const QString caption = PlayerMaskRules::Caption(content);
    m_drawing.text = content.text;
    m_drawing.image = content.image;
    m_drawing.caption = caption;
    m_drawing.cell = cell;
    m_drawing.gapTop = gapTop;
    m_due = true;
    m_label->setAccessibleName(caption);
    m_label->setVisible(shown);
    if (!shown) {
        if (!m_label->pixmap(Qt::ReturnByValue).isNull() || !m_label->text().isEmpty()) {
            m_label->clear();
        }
    } else if (m_label->isVisible()) {
        // A label shown just now got its picture in its show event; one shown before gets it here.
        DrawPicture();
    }
}

void PlayerMaskOverlay::DrawPicture() const
{
    if (!m_due) {
        return;
    }
    m_due = false;
    m_label->ensurePolished();
    m_label->clear();
    MaskPicture::Look look;
    look.font = m_label->font();
    look.font.setBold(true);
    look.color = m_label->palette().color(QPalette::WindowText);
    look.dpr = m_cell->devicePixelRatioF();
    look.imageDpr = DpiUtils::GetImageDpr();
    const QPixmap picture =
        MaskPicture::Compose(m_drawing.image, m_drawing.caption, m_drawing.cell, look, m_drawing.gapTop);
    if (!picture.isNull()) {
        m_label->setPixmap(picture);
    } else {
        m_label->setText(m_drawing.text);
    }
}

void PlayerMaskOverlay::Cover(const QRect &rect)
{
    m_label->setGeometry(rect);
}

void PlayerMaskOverlay::Repolish()
{
    m_label->style()->unpolish(m_label);
    m_label->style()->polish(m_label);
}

bool PlayerMaskOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The label draws its picture before it is first seen: shown, or painted into a grab of a
    // cell never shown.
    if (watched == m_label && (event->type() == QEvent::Show || event->type() == QEvent::Paint)) {
        DrawPicture();
    }
    return QObject::eventFilter(watched, event);
}
