/*
 * Turns mouse events of other widgets into a width for this panel. eventFilter maps each watched
 * event into the panel's coordinates, then passes it on or consumes it. A drag moves only the
 * indicator line; the panel itself is resized once, on release. The least width set by
 * SetMinimumWidth is the floor for restoring, dragging and switching resizing off.
 */
#include "widget/category/CategoryResizePanel.h"

#include <QAbstractButton>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/interface/UserSettingMgrIf.h"
#include "widget/window/WindowLookups.h"

namespace CategoryResizePanelFile {

int PanelGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, key);
}

}  // namespace CategoryResizePanelFile

using CategoryResizePanelFile::PanelGeo;

CategoryResizePanel::CategoryResizePanel(QWidget *parent)
    : QWidget(parent),
      m_indicator(new QWidget(parent)),
      m_watchedTypes{QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::Leave,
                     QEvent::Enter}
{
    setFixedWidth(PanelGeo(SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
    // Its colour comes from the application style sheet by object name.
    m_indicator->setObjectName(QStringLiteral("CategResizeIndicator"));
    // The line is a child of the parent, not of this panel, so it can be drawn beyond the panel's
    // edge. This height is provisional: each press in the grip sets it again.
    m_indicator->setFixedSize(PanelGeo(SKIN_BORV_CATEGORY::CATEGORY_SHADOW_WIDTH),
                              parent ? parent->height() : 0);
    m_indicator->hide();
}

void CategoryResizePanel::SetMinimumWidth(int w)
{
    if (width() < w) {
        setFixedWidth(w);
    }
    m_minWidth = w;
}

void CategoryResizePanel::SetResizable(bool resizable)
{
    m_resizable = resizable;
    if (!resizable) {
        // Call SetMinimumWidth first: until then the least width is 0 and the panel would
        // collapse.
        setFixedWidth(m_minWidth);
    }
}

void CategoryResizePanel::RestoreWidth(int w)
{
    if (w <= 0) {
        return;
    }
    // The least width is applied last, so it wins even over a smaller skin maximum.
    setFixedWidth(qMax(qMin(w, PanelGeo(SKIN_BORV_CATEGORY::CATEGORY_LEFT_PANEL_MAX_WIDTH)), m_minWidth));
}

bool CategoryResizePanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!m_resizable || !widget || !m_watchedTypes.contains(event->type())) {
        return QWidget::eventFilter(watched, event);
    }
    const int shadow = PanelGeo(SKIN_BORV_CATEGORY::CATEGORY_SHADOW_WIDTH);
    const int maxWidth = PanelGeo(SKIN_BORV_CATEGORY::CATEGORY_LEFT_PANEL_MAX_WIDTH);
    // Mouse events carry where they happened; enter and leave only have the cursor.
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    const QPoint p = mapFromGlobal(mouse ? mouse->globalPos() : QCursor::pos());
    // The zone reaches past the right edge: with width 200 and shadow 5 it covers x from 195 to
    // 394.
    const QRect grip(width() - shadow, 0, width(), height());
    if (grip.contains(p)) {
        widget->setCursor(Qt::SplitHCursor);
    } else if (!m_dragging) {
        widget->setCursor(qobject_cast<QAbstractButton *>(widget) ? GetCursor(CURSOR_POINTING_HAND)
                                                                  : GetCursor(CURSOR_ARROW));
        // During a drag this branch is skipped, so the line keeps following a pointer that left
        // the grip.
        return QWidget::eventFilter(watched, event);
    }
    QWidget *parent = parentWidget();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragging = true;
            m_indicator->setFixedHeight(parent ? parent->height() : height());
            m_indicator->move(width() - shadow, 0);
            m_indicator->show();
            m_indicator->raise();
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                m_indicator->move(qBound(m_minWidth - shadow, p.x(), maxWidth - shadow), m_indicator->y());
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragging) {
                m_dragging = false;
                // The line's left edge follows the pointer, so its right edge, p.x() + shadow,
                // becomes the width: 250 and 5 give 255.
                const int w = qMax(qMin(maxWidth, p.x() + shadow), m_minWidth);
                setFixedWidth(w);
                m_indicator->hide();
                UserSettingMgrIf::GetInstance()->UpdateAppCategWidth(GetAppWindow(this), w);
            }
            break;
        default:
            break;
    }
    return true;
}
