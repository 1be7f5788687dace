/*
 * Keeps the complete text in m_fullText and hands the base class only what fits the width. setText
 * and resizeEvent elide through ShowElided, while sizeHint measures the complete text, so eliding
 * does not shrink the hint. The hint is kept until new text or a style-related event drops it, or
 * until CurrentHintKey differs from the kept key. The revertable methods compare the checked state
 * with m_committed.
 */
#include "widget/button/BorvCheckBox.h"

#include <QApplication>
#include <QStyleOptionButton>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/label/ElidedTextCache.h"

BorvCheckBox::BorvCheckBox(QWidget *parent) : QCheckBox(parent)
{
    m_committed = false;
    QPalette pal = palette();
    // Some styles draw disabled text a second time in the Light colour; alpha 0 makes that copy
    // invisible.
    pal.setBrush(QPalette::Disabled, QPalette::Light, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    setPalette(pal);
    SetFont(this, GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL), -1);
    setMinimumHeight(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CHECK_BOX, SKIN_BORV_CHECK_BOX::MIN_HEIGHT));
}

BorvCheckBox::BorvCheckBox(QString text, QWidget *parent) : BorvCheckBox(parent)
{
    setText(text);
}

void BorvCheckBox::ShowElided(int width)
{
    const QString shown = ElidedTextCache::Elide(this, m_fullText, width);
    // An empty tooltip when nothing was cut also removes one left from a narrower width.
    setToolTip(shown == m_fullText ? QString() : PlainToolTip(m_fullText));
    // Goes straight to the base class, because this class's setText would overwrite m_fullText
    // with the elided text.
    QAbstractButton::setText(shown);
}

void BorvCheckBox::setText(const QString &text)
{
    m_fullText = text;
    // HintKey holds no text, so the kept hint has to be dropped by hand here.
    m_hint = QSize();
    const QSizePolicy::Policy policy = sizePolicy().horizontalPolicy();
    if (policy == QSizePolicy::Fixed || policy == QSizePolicy::Maximum) {
        int width = maximumWidth();
        if (policy == QSizePolicy::Fixed) {
            QStyleOptionButton option;
            initStyleOption(&option);
            width = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
        }
        ShowElided(width);
        return;
    }
    QAbstractButton::setText(text);
    // The base setText returns early when the shown text is already the same, yet the hint may
    // have changed with m_fullText, so layouts are told here.
    updateGeometry();
}

void BorvCheckBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Runs under every size policy, since a layout may give the box less room than its hint.
    ShowElided(style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width());
}

bool BorvCheckBox::HintKey::operator==(const HintKey &other) const
{
    return icon == other.icon && iconSize == other.iconSize && check == other.check &&
           enabled == other.enabled && down == other.down && hover == other.hover && focus == other.focus;
}

BorvCheckBox::HintKey BorvCheckBox::CurrentHintKey() const
{
    HintKey key;
    key.icon = icon().cacheKey();
    key.iconSize = iconSize();
    key.check = checkState();
    key.enabled = isEnabled();
    key.down = isDown();
    key.hover = underMouse();
    key.focus = hasFocus();
    return key;
}

QSize BorvCheckBox::sizeHint() const
{
    // Polishing can change the font, and its event drops m_hint, so it has to come before the kept
    // hint is looked at.
    ensurePolished();
    const HintKey key = CurrentHintKey();
    if (m_hint.isValid() && key == m_hintKey) {
        // The strut is applied to the answer and not kept in m_hint, so a change of it needs no
        // new measuring.
        return m_hint.expandedTo(QApplication::globalStrut());
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // The size of the whole text, whatever the box shows now: a text elided to nothing would leave
    // out the label's margins, and the kept answer would then depend on when it was first asked.
    option.text = m_fullText;
    QSize size =
        style()->itemTextRect(fontMetrics(), QRect(), Qt::TextShowMnemonic, false, m_fullText).size();
    if (!option.icon.isNull()) {
        // Text of 50x14 beside a 16x16 icon gives 70x16, with 4 for the gap.
        size =
            QSize(size.width() + option.iconSize.width() + 4, qMax(size.height(), option.iconSize.height()));
    }
    m_hint = style()->sizeFromContents(QStyle::CT_CheckBox, &option, size, this);
    m_hintKey = key;
    return m_hint.expandedTo(QApplication::globalStrut());
}

bool BorvCheckBox::event(QEvent *event)
{
    switch (event->type()) {
        // These change what the style measures without any field of HintKey showing it.
        case QEvent::Polish:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::DynamicPropertyChange:
        case QEvent::ScreenChangeInternal:
            m_hint = QSize();
            break;
        default:
            break;
    }
    // The base class's answer: a handled click must not reach the parent as well.
    return QCheckBox::event(event);
}

bool BorvCheckBox::GetDefault() const
{
    return m_committed;
}

void BorvCheckBox::Reset()
{
    // Set before setChecked, so a handler of the toggled signal already finds IsDirty false.
    m_committed = false;
    setChecked(false);
}

void BorvCheckBox::Revert()
{
    setChecked(m_committed);
}

bool BorvCheckBox::IsDirty()
{
    return isChecked() != m_committed;
}

bool BorvCheckBox::IsDefault()
{
    return !isChecked();
}

void BorvCheckBox::CommitChange()
{
    m_committed = isChecked();
}
