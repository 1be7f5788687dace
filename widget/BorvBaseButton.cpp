/*
 * Shows a push button whose label is shortened to fit, while the full text is kept in m_fullText.
 * setText measures the free width, shows the elided string and sets the tooltip; resizeEvent runs
 * it again with the kept text, so a wider button gets its words back. sizeHint measures the full
 * text, so the layout is asked for the room that the whole label needs.
 */
#include "widget/BorvBaseButton.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QStyleOptionButton>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

BorvBaseButton::BorvBaseButton(QWidget *parent, bool alwaysTooltip)
    : QPushButton(parent), m_alwaysTooltip(alwaysTooltip)
{
    const Skin *skin = GetSkinInstance();
    setSizePolicy(QSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed, QSizePolicy::DefaultType));
    setFixedHeight(skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_HEIGHT));
    setMinimumWidth(skin->GetInt(SKIN_MODULE::BORV_BUTTON, SKIN_BORV_BUTTON::BTN_MIN_WIDTH));
    setFocusPolicy(Qt::NoFocus);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
    QFont f = font();
    f.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    setFont(f);
}

BorvBaseButton::BorvBaseButton(QString text, QWidget *parent, bool alwaysTooltip)
    : BorvBaseButton(parent, alwaysTooltip)
{
    // The button has no final size yet; resizeEvent elides again when the layout sets one.
    setText(text);
}

void BorvBaseButton::setText(const QString &text)
{
    const bool same = (text == m_fullText);
    m_fullText = text;
    QStyleOptionButton option;
    initStyleOption(&option);
    const int width = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    const QString shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, width);
    if (!m_alwaysTooltip && shown == m_fullText) {
        setToolTip(QString());
    } else {
        // The anchor makes the tooltip rich text so that it wraps; the text itself is escaped.
        setToolTip(RichToolTip(m_fullText));
    }
    // From here on text() returns the shown, possibly shortened string; GetCompleteText gives the
    // whole label.
    QAbstractButton::setText(shown);
    // Two long labels can shorten to the same string, and the base class then does nothing, yet
    // sizeHint has changed with the full text.
    if (!same) {
        updateGeometry();
    }
}

QString BorvBaseButton::GetCompleteText() const
{
    return m_fullText;
}

QSize BorvBaseButton::sizeHint() const
{
    ensurePolished();
    int w = 0;
    int h = 0;
    QStyleOptionButton option;
    initStyleOption(&option);
    const auto *box = qobject_cast<const QDialogButtonBox *>(parentWidget());
    if (!icon().isNull() ||
        (box && box->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, box))) {
        const int iconWidth = option.iconSize.width();
        const int iconHeight = option.iconSize.height();
        w += iconWidth + 4;
        h = qMax(h, iconHeight);
    }
    const QString text = m_fullText;
    const bool empty = text.isEmpty();
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, empty ? QStringLiteral("XXXX") : text);
    // With an icon of 16 by 16 and no text, w is 20 and h is 16, and the placeholder adds nothing.
    // With neither, the placeholder gives the button its size.
    if (!empty || !w) {
        w += textSize.width();
    }
    if (!empty || !h) {
        h = qMax(h, textSize.height());
    }
    if (menu()) {
        w += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    }
    option.rect.setSize(QSize(w, h));
    return style()
        ->sizeFromContents(QStyle::CT_PushButton, &option, QSize(w, h), this)
        .expandedTo(QApplication::globalStrut());
}

void BorvBaseButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_fullText.isEmpty()) {
        setText(m_fullText);
    }
}

void BorvBaseButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    QAbstractButton::changeEvent(event);
}

bool BorvBaseButton::event(QEvent *event)
{
    // The base class has handled the event before any listener runs. Qt sends hover events only to
    // widgets that have WA_Hover set.
    const bool result = QPushButton::event(event);
    if (event->type() == QEvent::HoverEnter) {
        emit SigMouseEnter();
    } else if (event->type() == QEvent::HoverLeave) {
        emit SigMouseLeave();
    }
    return result;
}
