/*
 * Draws a radio button as a flat row, with a name on the left and a count on the right, and keeps
 * the count that is shown. The string id is stored, not just its text, so RetranslateUi can look
 * the name up again after a language change. Count changes go through SetCount, which schedules
 * the repaint in which paintEvent draws the new number.
 */
#include "apps/alert/CategoryButton.h"

#include <QPainter>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

namespace CategoryButtonFile {
// The text starts this far from the left edge; the count ends this far before the right edge.
constexpr int kTextLeft = 8;
constexpr int kCountRight = 30;
}  // namespace CategoryButtonFile

CategoryButton::CategoryButton(QWidget *parent, int stringId, int devType)
    : QRadioButton(parent), m_stringId(stringId), m_devType(devType)
{
    const Skin *skin = GetSkinInstance();
    setMinimumHeight(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::CATEGORY_TREE_ITEM_HEIGHT));
    QFont font = this->font();
    font.setPixelSize(skin->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_FONT_SIZE));
    setFont(font);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    RetranslateUi();
}

void CategoryButton::RetranslateUi()
{
    setText(StrTable::LoadStr(StrTable::StringID(m_stringId)));
}

int CategoryButton::GetDevType() const
{
    return m_devType;
}

void CategoryButton::SetCount(int count)
{
    // An unchanged count asks for no repaint. update() only queues one, so several IncCount calls
    // in a row are normally drawn once.
    if (m_count != count) {
        m_count = count;
        update();
    }
}

void CategoryButton::IncCount()
{
    SetCount(m_count + 1);
}

int CategoryButton::GetCount() const
{
    return m_count;
}

void CategoryButton::paintEvent(QPaintEvent *)
{
    const Skin *skin = GetSkinInstance();
    QPainter painter(this);
    QFont font = painter.font();
    if (isChecked()) {
        font.setWeight(75);
    }
    painter.setFont(font);
    // The fill comes before the texts, which it would otherwise cover. A checked entry keeps the
    // selection colour under the mouse, since hovering is tested only for an unchecked one.
    if (isChecked()) {
        painter.fillRect(rect(), skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_SELECT_COLOR));
    } else if (underMouse()) {
        painter.fillRect(rect(), skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR));
    }
    painter.setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX));
    painter.drawText(rect().adjusted(CategoryButtonFile::kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.drawText(rect().adjusted(0, 0, -CategoryButtonFile::kCountRight, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(m_count));
}
