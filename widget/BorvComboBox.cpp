/*
 * Fills a combo box with items that carry data and a tooltip, and selects an item by that data.
 */
#include "widget/BorvComboBox.h"

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

BorvComboBox::BorvComboBox(QWidget *parent) : QComboBox(parent)
{
    QFont f = font();
    f.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    setFont(f);
    setMinimumHeight(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_HEIGHT));
    setCursor(Qt::PointingHandCursor);
}

void BorvComboBox::addItem(const QString &text, const QVariant &data)
{
    if (text.isEmpty()) {
        return;
    }
    QComboBox::addItem(text, data);
    // Item texts are often names from the server: the tooltip shows them as written.
    setItemData(count() - 1, PlainToolTip(text), Qt::ToolTipRole);
}

int BorvComboBox::SelectByData(const QVariant &data, int fallbackIndex)
{
    int index = findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        // With data 10 and 20 in the list, SelectByData(30, 0) finds nothing: findData gives -1,
        // and item 0 is selected and returned.
        index = fallbackIndex;
    }
    setCurrentIndex(index);
    return index;
}
