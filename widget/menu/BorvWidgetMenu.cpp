/*
 * Builds the drop-down of a combo as a column of real widgets in a frameless scroll area, and
 * decides from application-wide mouse events when it closes. An entry is known by its layout
 * position: AddWidget returns it, m_closeOnClick is keyed by it, and HandleEvent finds it again by
 * hit-testing the column. Clear empties the column, after which positions start at 0 again.
 */
#include "widget/menu/BorvWidgetMenu.h"

#include <QLayoutItem>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "widget/keyboard/BorvKbdWindow.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/shadow/BorvWidgetShadow.h"

namespace BorvWidgetMenuFile {

// The colours and font size are read from the skin at the time of the call. HexRgb drops alpha,
// giving "#RRGGBB". The :pressed and :hover:!pressed rules exclude each other, so one of them
// applies at a time.
QString StyleSheet()
{
    const Skin *skin = GetSkinInstance();
    auto colour = [skin](int key) {
        return skin->GetColor(SKIN_MODULE::GENERAL, key).name(QColor::HexRgb).toUpper();
    };
    const QString white = colour(SKIN_GENERAL::COLOR_WHITE);
    return QStringLiteral("QWidget#Separator{background-color: blue;}QWidget#Separator{border: 1px solid ") +
           colour(SKIN_GENERAL::BORDER_BOTTOM_COLOR) +
           QStringLiteral(
               "; margin: 2px 4px 2px 4px;}QAbstractButton{qproperty-minimumSize: 0px 32px; background: "
               "transparent; border: 0px; padding-left: 10px;}QAbstractButton{") +
           QStringLiteral("font-size: ") +
           QString::number(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
           QStringLiteral("px; ") + QStringLiteral(" text-align: left; color: ") +
           colour(SKIN_GENERAL::PRIMARY_TEXT_COLOR) + QStringLiteral(";}QAbstractButton:pressed{color: ") +
           white + QStringLiteral("; background: #0079BC;}QAbstractButton:hover:!pressed{color: ") + white +
           QStringLiteral("; background: #0079BC;}");
}

}  // namespace BorvWidgetMenuFile

BorvWidgetMenu::BorvWidgetMenu(QPushButton *button) : BorvFloatMenu(button)
{
    setStyleSheet(BorvWidgetMenuFile::StyleSheet());
    new BorvWidgetShadow(this);  // a child of the menu, deleted with it
    m_scrollArea = new BorvScrollArea(this, false);
    // The scroll area takes the column's exact height: a frame would make it scroll by two pixels.
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget(m_scrollArea->viewport());
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(6, 6, 6, 6);
    m_contentLayout->setSpacing(0);
    m_scrollArea->setWidget(m_content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea, 1);
}

int BorvWidgetMenu::AddWidget(QWidget *widget, const bool &closeOnClick, bool adjustHeight)
{
    // The count before adding is the position the widget is about to get. After Clear the same
    // positions return, and insert() overwrites the flags left from the earlier entries.
    const int index = m_contentLayout->count();
    m_contentLayout->addWidget(widget);
    m_closeOnClick.insert(index, closeOnClick);
    if (adjustHeight) {
        m_content->adjustSize();
        // Ten 32 px rows with the 6 px margins above and below need 332 px: the area is held at
        // 300 and scrolls. Four rows need 140 and get exactly that.
        m_scrollArea->setFixedHeight(qMin(m_content->height(), 300));
    }
    return index;
}

void BorvWidgetMenu::Clear()
{
    while (QLayoutItem *item = m_contentLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deletion waits for the event loop, so hiding takes the widget off the screen at
            // once, and a widget whose own signal led here survives until its handler returns.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own its widget; both have to be
        // disposed of.
        delete item;
    }
}

void BorvWidgetMenu::AdjustPos()
{
    // Size first: whether the pop-up fits below the combo depends on its height.
    if (QPushButton *button = GetDependentButton()) {
        setFixedWidth(button->width());
        m_content->setFixedWidth(button->width());
    }
    adjustSize();
    BorvFloatMenu::AdjustPos();
}

void BorvWidgetMenu::HandleEvent(QEvent *event)
{
    BorvKbdWindow *keyboard = BorvKbdWindow::FindInstance();
    // While the pointer is over the keyboard window the pop-up ignores the mouse, so using the
    // keyboard does not close it.
    if (!event || (keyboard && keyboard->IsUnderMouse())) {
        return;
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            break;
        default:
            return;
    }
    // The cast relies on the switch above letting mouse events alone through.
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->screenPos().toPoint();
    // A press that no widget accepts travels up through its parents, and the application hook
    // hands each step here: one press is one click.
    if (mouse->timestamp() == m_lastTimestamp && global == m_lastGlobal) {
        return;
    }
    m_lastTimestamp = mouse->timestamp();
    m_lastGlobal = global;
    if (!IsUnderMouse(global)) {
        SetVisible(false);
        return;
    }
    int index = -1;
    bool keepOpen = true;
    const QWidget *parent = parentWidget();
    if (geometry().contains(parent ? parent->mapFromGlobal(global) : global)) {
        // The content moves inside the viewport as it scrolls: scrolled down by 40 px its y is
        // -40, so a point 10 px below the top of the menu is 50 px down the column.
        const QPoint inContent = mapFromGlobal(global) - m_content->pos();
        for (int i = 0; i < m_contentLayout->count(); ++i) {
            QWidget *widget = m_contentLayout->itemAt(i)->widget();
            if (widget && widget->geometry().contains(inContent)) {
                index = i;
                keepOpen = !m_closeOnClick.value(i, false);
                break;
            }
        }
    }
    emit SigWidgetClicked(index);
    SetVisible(keepOpen);
}
