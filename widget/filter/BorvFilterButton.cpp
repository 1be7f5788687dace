/*
 * Paints a search icon over an ordinary checkable button and redirects typed text to a filter
 * panel. A key that counts as text first makes sure a panel exists, through the maker if one is
 * set, and is then handed over; other keys keep their normal button behaviour.
 */
#include "widget/filter/BorvFilterButton.h"

#include <QKeyEvent>
#include <QPainter>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/filter/BorvFilterWidget.h"

BorvFilterButton::BorvFilterButton(QWidget *parent) : QPushButton(parent)
{
    setCheckable(true);
    // Its face is a search field's, as wide as its place.
    setProperty("vtryFillsWidth", true);
    setFixedHeight(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_FILTER_BUTTON, SKIN_BORV_FILTER_BUTTON::FILTER_BTN_HEIGHT));
    setCursor(GetCursor(CURSOR_POINTING_HAND));
}

QPixmap BorvFilterButton::SearchIcon()
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::ICON, SKIN_ICON::ICON_SEARCH));
}

void BorvFilterButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    const QPixmap icon = SearchIcon();
    if (icon.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint position = GetSkinInstance()->GetPoint(SKIN_MODULE::BORV_FILTER_BUTTON, SKIN_BORV_FILTER_BUTTON::ICON_POS);
    painter.drawPixmap(QRect(position, LogicalSize(icon)), icon);
}

void BorvFilterButton::SetTypingPanel(BorvFilterWidget *panel)
{
    m_typingPanel = panel;
}

bool BorvFilterButton::IsTyped(const QKeyEvent *event)
{
    const QString text = event->text();
    // Shift is not excluded, so capitals count as text: "A" passes, while a lone space or Ctrl+F
    // does not.
    return !text.isEmpty() && text.at(0).isPrint() && !text.trimmed().isEmpty() &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void BorvFilterButton::keyPressEvent(QKeyEvent *event)
{
    if (isEnabled() && IsTyped(event)) {
        if (!m_typingPanel && m_makePanel) {
            m_makePanel();
        }
        // Tested again because the maker may not have registered a panel; without one the key
        // falls through to the button.
        if (m_typingPanel) {
            m_typingPanel->TypeKeyword(event->text());
            event->accept();
            return;
        }
    }
    QPushButton::keyPressEvent(event);
}
