/*
 * Keeps two sibling labels in step with a flat button: the text, font and geometry setters hand
 * their value to both. A change of selection or of the enabled state goes through SetSelected() to
 * one of two style methods, which set the shadow offset and colours and place the labels again.
 * Hovering recolours the text label only. The setters hide non-virtual Qt ones, so call them on
 * this type, not through a base pointer.
 */
#include "widget/selector/BorvTaskbarButton.h"

#include <QEvent>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"

namespace BorvTaskbarButtonFile {

const char *const kBlue = "color: rgb( 25,161,255);";
const char *const kGrey = "color: rgb(102,102,102);";
const char *const kPaleBlue = "color: rgb( 98,168,218);";
const char *const kShadow = "color: rgb(  0,  0,  0);";
const char *const kButton = "QPushButton:pressed{background-color: transparent;}";

}  // namespace BorvTaskbarButtonFile

using namespace BorvTaskbarButtonFile;

BorvTaskbarButton::BorvTaskbarButton(QWidget *parent, bool selected)
    : QPushButton(parent), m_shadowLabel(new QLabel(parent)), m_textLabel(new QLabel(parent))
{
    if (!parent) {
        VTRY_LOG(LOG_CATEG_GENERAL, LOG_LEVEL_DEBUG3, "BorvTaskbarButton initialization with null parent\n");
    }
    // Comes first because it resets the selected flag, which SetSelected() then sets for good.
    SetDefaultStyle();
    SetSelected(selected);
}

// The guarded pointers are null when the parent has already deleted the labels, and deleting null
// does nothing.
BorvTaskbarButton::~BorvTaskbarButton()
{
    delete m_shadowLabel;
    delete m_textLabel;
}

QString BorvTaskbarButton::text() const
{
    return m_textLabel->text();
}

void BorvTaskbarButton::setText(const QString &text)
{
    // The button's own text stays empty, or the caption would be drawn twice.
    QPushButton::setText(QString());
    m_textLabel->setText(text);
    m_shadowLabel->setText(text);
}

void BorvTaskbarButton::setFont(const QFont &font)
{
    QPushButton::setFont(font);
    m_textLabel->setFont(font);
    m_shadowLabel->setFont(font);
}

void BorvTaskbarButton::setGeometry(int x, int y, int w, int h)
{
    setGeometry(QRect(x, y, w, h));
}

void BorvTaskbarButton::setGeometry(const QRect &rect)
{
    QPushButton::setGeometry(rect);
    UpdateChildrenGeometry();
}

void BorvTaskbarButton::SetSelected(bool selected)
{
    m_selected = selected;
    if (selected) {
        SetSelectedStyle();
    } else {
        SetUnselectedStyle();
    }
}

void BorvTaskbarButton::SetDefaultStyle()
{
    m_selected = false;
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QString());
    setAutoDefault(false);
    setFlat(true);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_shadowLabel->setAlignment(Qt::AlignCenter);
    // Text first, then shadow: the shadow ends at the very bottom, under the text, and both lie
    // under the transparent button.
    m_textLabel->lower();
    m_shadowLabel->lower();
    SetUnselectedStyle();
}

void BorvTaskbarButton::UpdateChildrenGeometry()
{
    // Button and labels share a parent, so the geometry needs no mapping. With the button at y 10
    // the shadow lies at y 11 when selected and at y 9 when not.
    m_textLabel->setGeometry(geometry());
    m_shadowLabel->setGeometry(m_textLabel->geometry().translated(m_shadowOffsetX, m_shadowOffsetY));
}

void BorvTaskbarButton::SetSelectedStyle()
{
    m_shadowOffsetX = 0;
    m_shadowOffsetY = 1;
    m_shadowLabel->setStyleSheet(QLatin1String(kShadow));
    setStyleSheet(QLatin1String(kButton));
    m_textLabel->setStyleSheet(QLatin1String(isEnabled() ? kBlue : kGrey));
    UpdateChildrenGeometry();
}

void BorvTaskbarButton::SetUnselectedStyle()
{
    m_shadowOffsetX = 0;
    m_shadowOffsetY = -1;
    m_shadowLabel->setStyleSheet(QLatin1String(kShadow));
    setStyleSheet(QLatin1String(kButton));
    m_textLabel->setStyleSheet(QLatin1String(kGrey));
    UpdateChildrenGeometry();
}

void BorvTaskbarButton::enterEvent(QEvent *event)
{
    if (isEnabled()) {
        m_textLabel->setStyleSheet(QLatin1String(m_selected ? kBlue : kPaleBlue));
    }
    QPushButton::enterEvent(event);
}

// Puts back the colour that the style methods give an enabled button.
void BorvTaskbarButton::leaveEvent(QEvent *event)
{
    if (isEnabled()) {
        m_textLabel->setStyleSheet(QLatin1String(m_selected ? kBlue : kGrey));
    }
    QPushButton::leaveEvent(event);
}

void BorvTaskbarButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // Setting a style sheet sends change events of its own; reacting to this one type keeps
    // SetSelected() from calling itself again.
    if (event->type() == QEvent::EnabledChange) {
        SetSelected(m_selected);
    }
}
