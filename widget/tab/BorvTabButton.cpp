/*
 * Draws one tab of the left column and supplies the style rules it needs, split into two sheets.
 * ColumnStyleSheet holds what all buttons of a column share, and the constructor gives a button
 * with an icon a small sheet of its own with just the pictures, kept in m_sheet so that
 * SetTextPixelSize can rebuild from it. The dynamic properties noIcon and smallText choose between
 * the shared rules. paintEvent lets the style draw first and then paints the bold text and the
 * update badge on top, using the two padding getters for the text area.
 */
#include "widget/tab/BorvTabButton.h"

#include <QCursor>
#include <QPainter>
#include <QStyle>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"

namespace BorvTabButtonFile {

// Reads a number of the left tab module from the skin on each call; nothing is cached here.
int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LEFT_TAB_WIDGET, key);
}

}  // namespace BorvTabButtonFile

using BorvTabButtonFile::Geo;

// Builds the sheet from the skin's present colours and sizes, so a column has to set it again to
// pick up other skin values. The attribute selectors smallText and noIcon match properties set by
// the constructor and SetTextPixelSize; renaming one means changing both places.
QString BorvTabButton::ColumnStyleSheet()
{
    Skin *skin = GetSkinInstance();
    return QStringLiteral(
               "BorvTabButton{margin: 0px; padding: 8px 0px 8px 16px;}"
               "BorvTabButton{outline: none; background-clip: margin; background-color: transparent;}"
               "BorvTabButton{color: ") +
           skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR) +
           QStringLiteral("; text-align: left; font-size: ") +
           QString::number(Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_TEXT_FONT)) +
           QStringLiteral("px;}BorvTabButton[smallText=\"true\"]{font-size: ") +
           QString::number(Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_TEXT_FONT_SMALL)) +
           QStringLiteral("px;}BorvTabButton:hover:!checked{background-color: ") +
           skin->GetString(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_MOUSE_OVER_COLOR) +
           QStringLiteral(";}BorvTabButton:checked{background-color: ") +
           skin->GetString(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_SELECT_COLOR) +
           QStringLiteral(";}BorvTabButton::indicator{height: ") +
           QString::number(Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_INDICATOR_HEIGHT)) +
           QStringLiteral("px; width: ") +
           QString::number(Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_INDICATOR_WIDTH)) +
           // A tab without a picture keeps the picture's room but draws no radio mark in it (the
           // checked fill cut the style's mark in half against the word).
           QStringLiteral("px;}BorvTabButton[noIcon=\"true\"]::indicator{image: none; border: none; "
                          "background: transparent;}");
}

BorvTabButton::BorvTabButton(QString iconName, StrTable::StringID textId, QWidget *parent)
    : QRadioButton(parent), m_textId(textId), m_iconName(iconName), m_hasIcon(!iconName.isEmpty())
{
    setCheckable(true);
    setAutoExclusive(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumSize(Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_MIN_WIDTH),
                   Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_MIN_HEIGHT));
    // The maximum equals the minimum height, so the button is fixed in height and can grow only in
    // width.
    setMaximumHeight(Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_MIN_HEIGHT));
    setText(StrTable::LoadStr(textId));
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    // Set before the polish at the end of the constructor, because a style sheet does not look at
    // a property again when it changes later.
    setProperty("noIcon", !m_hasIcon);
    // Only an icon's pictures are the button's own; every other rule is the column's, parsed once
    // for all of its buttons.
    if (m_hasIcon) {
        Skin *skin = GetSkinInstance();
        const QString normal =
            skin->GetString(SKIN_MODULE::BORV_LEFT_TAB_WIDGET, SKIN_BORV_LEFT_TAB_WIDGET::TAB_BTN_NORMAL);
        const QString disabled =
            skin->GetString(SKIN_MODULE::BORV_LEFT_TAB_WIDGET, SKIN_BORV_LEFT_TAB_WIDGET::TAB_BTN_DISABLE);
        QString sheet = QStringLiteral("BorvTabButton::indicator:unchecked{image: url(") + normal +
                        QStringLiteral(");}BorvTabButton::indicator:unchecked:hover{image: url(") + normal +
                        QStringLiteral(");}BorvTabButton::indicator:checked{image: url(") + normal +
                        QStringLiteral(");}BorvTabButton::indicator:disabled{image: url(") + disabled +
                        QStringLiteral(");}");
        // The icon name is put in after the four rules are joined, so one replace fills each %1
        // that the skin's picture paths brought in.
        m_sheet = sheet.replace(QStringLiteral("%1"), iconName);
        setStyleSheet(m_sheet);
    }
    // Applies the style sheet rules now, so that the font and size hint are already the styled
    // ones when the button is first measured.
    ensurePolished();
}

// Picks the cheapest way to carry the size. With a usual size of 14 and a small one of 12, 14
// clears smallText, 12 sets it, and both use the column's rules; 13 adds a font rule to the
// button's own sheet, which outranks the column's. If the two skin sizes are equal, smallText
// stays false.
void BorvTabButton::SetTextPixelSize(int pixels)
{
    const int usual = Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_TEXT_FONT);
    const int small = Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_TEXT_FONT_SMALL);
    setProperty("smallText", pixels == small && pixels != usual);
    if (pixels == usual || pixels == small) {
        // Setting the plain m_sheet also drops a font rule left by an earlier call with another
        // size.
        setStyleSheet(m_sheet);
    } else {
        setStyleSheet(m_sheet + QStringLiteral("BorvTabButton{font-size: %1px;}").arg(pixels));
    }
    // A changed dynamic property does not restyle a widget by itself; without this pair the
    // smallText rule would keep its former effect.
    style()->unpolish(this);
    style()->polish(this);
    ensurePolished();
}

void BorvTabButton::RetranslateUi()
{
    setText(StrTable::LoadStr(m_textId));
}

void BorvTabButton::SetUpdateAvailable(int count)
{
    // The count changes both the badge and the text's right padding, and both are read while
    // painting, so a repaint is enough. Zero or less shows no badge.
    m_updateCount = count;
    update();
}

int BorvTabButton::GetTextLeftPadding() const
{
    return m_hasIcon ? Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_TEXT_PADDING)
                     : Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_TEXT_PADDING_NO_ICON);
}

int BorvTabButton::GetTextRightPadding() const
{
    // With a radius padding of 4, a tab without updates keeps 4 px free on the right, and one with
    // updates 4 + 35 = 39, so that the bold text ends before the badge.
    return Geo(SKIN_BORV_LEFT_TAB_WIDGET::LEFT_BTN_RADIUS_PADDING) + (m_updateCount > 0 ? kBadgeRoom : 0);
}

void BorvTabButton::paintEvent(QPaintEvent *event)
{
    QRadioButton::paintEvent(event);
    Skin *skin = GetSkinInstance();
    QPainter painter(this);
    if (isChecked()) {
        // Both corners of a QRect belong to it, hence the -1. With width 241, left padding 40 and
        // right padding 10 it runs from x 40 to 230, which is 191 px.
        const QRect textRect(QPoint(GetTextLeftPadding(), 0),
                             QPoint(width() - 1 - GetTextRightPadding(), height() - 1));
        // The style has already drawn the text in normal weight; it is covered with the selection
        // colour first, or the bold text would show it underneath.
        painter.fillRect(textRect,
                         skin->GetColor(SKIN_MODULE::BORV_TABLE, SKIN_BORV_TABLE::GRID_SELECT_COLOR));
        QFont bold = font();
        bold.setWeight(QFont::Bold);
        painter.setFont(bold);
        painter.setPen(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    } else if (testAttribute(Qt::WA_UnderMouse) &&
               !QRect(mapToGlobal(QPoint(0, 0)), size()).contains(QCursor::pos())) {
        // A hover mark left behind (the pointer left while the button was hidden) is cleared.
        setAttribute(Qt::WA_UnderMouse, false);
    }
    if (m_updateCount > 0) {
        // At width 241 the badge spans 192 to 217 and leaves 24 px to the edge; at height 36 it
        // starts at y 8. The corner radius of 10 is half its height, which makes the ends round.
        const QRectF badge(width() - 49, (height() - 20) / 2, 25, 20);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x00, 0x79, 0xBC));
        painter.drawRoundedRect(badge, 10, 10);
        QFont normal = font();
        normal.setWeight(QFont::Normal);
        painter.setFont(normal);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QString::number(m_updateCount));
    }
}
