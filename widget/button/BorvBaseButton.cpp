/*
 * Keeps a button's full text apart from the text it shows. setText stores the full one, measures
 * it through a program-wide cache and hands the base class a version that fits the current width;
 * each resize runs it again from the full text, so a widened button gets its words back. The size
 * hint is computed from the full text too, so eliding never shrinks the room the button asks for.
 */
#include "widget/button/BorvBaseButton.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QStyleOptionButton>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/label/ElidedTextCache.h"

namespace BorvBaseButtonPriv {
// Menus and button rows open by the dozen with the same few texts: each text is laid out once
// per font (and resolution) for the whole program. GUI thread only.
struct TextKey
{
    QFont font;
    // Part of the key because a font sized in points has other pixel widths at another resolution.
    int dpi;
    QString text;
    bool operator==(const TextKey &other) const
    {
        return dpi == other.dpi && text == other.text && font == other.font;
    }
};
// Stands in the key's namespace so that QHash finds it by argument-dependent lookup. The calls
// inside need the leading ::, since this function hides the global overloads. It may hash only
// what operator== compares.
uint qHash(const TextKey &key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ uint(key.dpi);
}
struct TextSizes
{
    QSize mnemonic;  // with the mnemonic's ampersand taken out, as the size hint counts it
    int advance;     // the plain text's width, as eliding counts it
};
const int kMaxCachedTexts = 4096;

// The reference points into the cache and may dangle after the next call, which can clear it;
// callers copy the member they need at once.
const TextSizes &Measure(const QWidget *widget, const QString &text)
{
    static QHash<TextKey, TextSizes> cache;
    TextKey key{widget->font(), widget->logicalDpiY(), text};
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    // A full cache is dropped whole, which bounds memory without tracking use; texts still needed
    // are simply measured again.
    if (cache.size() >= kMaxCachedTexts)
        cache.clear();
    const QFontMetrics metrics = widget->fontMetrics();
    return cache
        .insert(std::move(key),
                TextSizes{metrics.size(Qt::TextShowMnemonic, text), metrics.horizontalAdvance(text)})
        .value();
}
}  // namespace BorvBaseButtonPriv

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
    // The delegated constructor has already set the font, which the measuring here depends on.
    setText(text);
}

// Not virtual: a call through a QPushButton or QAbstractButton pointer goes past it and leaves
// m_fullText unchanged.
void BorvBaseButton::setText(const QString &text)
{
    const bool same = (text == m_fullText);
    m_fullText = text;
    QStyleOptionButton option;
    initStyleOption(&option);
    // The width inside the style's frame and padding, not the whole button's.
    const int width = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    // Rounded strictly below the width, the text fits whatever the rounding: no eliding to do.
    const QString shown = BorvBaseButtonPriv::Measure(this, m_fullText).advance < width
                              ? m_fullText
                              : ElidedTextCache::Elide(this, m_fullText, width);
    if (!m_alwaysTooltip && shown == m_fullText) {
        setToolTip(QString());
    } else {
        // The anchor makes the tooltip rich text so that it wraps; the text itself is escaped.
        setToolTip(RichToolTip(m_fullText));
    }
    // The qualified call avoids recursion. From here on text() returns the shown, perhaps elided,
    // string; GetCompleteText gives the whole one.
    QAbstractButton::setText(shown);
    // The hint depends on the full text, so layouts must hear of a change even when two long texts
    // elide to the same string. A resize passes the same text and needs no such notice.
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
    // Applies the style sheet first, since it may change the font and padding measured below.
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
        // The 4 is the gap between icon and text: a 16x16 icon with a text of 50x14 gives 16 + 4 +
        // 50 = 70 by 16, before the style adds its frame.
        w += iconWidth + 4;
        h = qMax(h, iconHeight);
    }
    const QString text = m_fullText;
    const bool empty = text.isEmpty();
    // An empty button without an icon is sized as if it read XXXX, so it doesn't collapse; with an
    // icon, the icon's size alone counts.
    const QSize textSize = BorvBaseButtonPriv::Measure(this, empty ? QStringLiteral("XXXX") : text).mnemonic;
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
        // Qt sends this event after the state has changed, also when a parent is disabled, so
        // isEnabled() already gives the new state.
        setCursor(GetCursor(isEnabled() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    }
    QAbstractButton::changeEvent(event);
}

bool BorvBaseButton::event(QEvent *event)
{
    const bool result = QPushButton::event(event);
    if (event->type() == QEvent::HoverEnter) {
        // Emitted after the base class has handled the event, so slots find the button's own hover
        // handling done.
        emit SigMouseEnter();
    } else if (event->type() == QEvent::HoverLeave) {
        emit SigMouseLeave();
    }
    return result;
}
