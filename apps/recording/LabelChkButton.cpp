/*
 * Draws a checkable menu entry with a colour square and keeps two states, the button's own checked
 * flag and m_committed, whose difference counts as an unsaved change.
 */
#include "apps/recording/LabelChkButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "skin/Skin.h"

LabelChkButton::LabelChkButton(QWidget *parent) : QPushButton(parent)
{
    setCheckable(true);
    // An entry of the label menu spans the menu.
    setProperty("vtryFillsWidth", true);
    setMinimumWidth(150);
}

// Leaves both the checked and the committed state alone, so the caller sets those separately.
void LabelChkButton::Update(const RecLabel &label)
{
    setText(label.text);
    setVisible(label.enabled);
    m_type = label.type;
    m_categ = label.categ;
    m_color = label.background;
    update();
}

void LabelChkButton::CommitChange()
{
    m_committed = isChecked();
}

// Clears both states, so the button is not dirty afterwards; Revert instead goes back to
// m_committed.
void LabelChkButton::Reset()
{
    setChecked(false);
    m_committed = false;
}

void LabelChkButton::Revert()
{
    setChecked(m_committed);
}

bool LabelChkButton::IsDirty()
{
    return isChecked() != m_committed;
}

void LabelChkButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The menu stays open: the button's own release handling (clicked, menu hide) is skipped.
    if (event->button() == Qt::LeftButton) {
        toggle();
    }
}

void LabelChkButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    const Skin *skin = GetSkinInstance();
    const int side = skin->GetSize(SKIN_MODULE::BORV_TAG_BUTTON, SKIN_BORV_TAG_BUTTON::ICON_SIZE).width();
    const int height = skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_HEIGHT);
    QPainter painter(this);
    painter.save();
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    painter.setPen(QColor(QStringLiteral("#00000000")));
    // The square ends 7 pixels before the right edge: width 150 and side 16 give x = 127. It is
    // centred on the skin's button height, not on the widget's own.
    painter.drawRect(width() - 7 - side, (height - side) / 2, side, side);
    painter.restore();
}
