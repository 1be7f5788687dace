/*
 * Paints a skin image as its own background and centres a fixed-size copy of a button face in it.
 * The constructor does all the setup through style sheets, and paintEvent makes the outer one
 * show.
 */
#include "desktop/tutorial/TaskbarGlowWidget.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "skin/Skin.h"

namespace TaskbarGlowWidgetImpl {

const QSize kButtonFaceSize(90, 40);

}  // namespace TaskbarGlowWidgetImpl

TaskbarGlowWidget::TaskbarGlowWidget(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    setStyleSheet(QStringLiteral("border-image: url(") +
                  skin->GetPath(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TUT_MAIN_MENU_GLOW) +
                  QStringLiteral("); "));
    setFixedSize(skin->GetSize(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TUT_MAIN_MENU_GLOW_SZ));

    m_buttonFace = new QWidget(this);
    m_buttonFace->setFixedSize(TaskbarGlowWidgetImpl::kButtonFaceSize);
    // A sheet without a selector also reaches child widgets, so the face needs its own
    // border-image to replace the glow it would inherit.
    m_buttonFace->setStyleSheet(
        QStringLiteral("border-image: url(") +
        skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::BTN_MENU_NORMAL) + QStringLiteral("); ") +
        QStringLiteral("background-color: ") +
        QStringLiteral("qlineargradient(y1:0, y2:1, stop:0 #FFFFFF, stop:1 #BFBFBF)") + QStringLiteral("; "));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonFace, 1, Qt::AlignCenter);
}

// A QWidget subclass does not draw its style sheet background by itself; without this primitive
// the glow image would be missing.
void TaskbarGlowWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
