/*
 * Draws a check box with a shortened label and remembers a committed state. The label is kept
 * whole in m_fullText and shortened from there, so widening the box brings back cut words. The
 * committed state is what IsDirty compares with, Revert returns to and CommitChange moves.
 */
#include "widget/BorvCheckBox.h"

#include <QApplication>
#include <QStyleOptionButton>

#include "skin/Skin.h"
#include "widget/ElidedTextCache.h"
#include "widget/WidgetUtils.h"

BorvCheckBox::BorvCheckBox(QWidget *parent) : QCheckBox(parent)
{
    m_committed = false;
    QPalette pal = palette();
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
    setToolTip(shown == m_fullText ? QString() : PlainToolTip(m_fullText));
    QAbstractButton::setText(shown);
}

void BorvCheckBox::setText(const QString &text)
{
    m_fullText = text;
    // A box with a Fixed policy elides to its present contents width, one with a Maximum policy to
    // its maximum width, since it may still grow that far. Under other policies the whole text is
    // set and the shortening is left to resizeEvent.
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
    updateGeometry();
}

void BorvCheckBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    ShowElided(style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width());
}

QSize BorvCheckBox::sizeHint() const
{
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    // Measured from the full text: with the shown one, a shortened box would ask for just its
    // shortened width.
    QSize size =
        style()->itemTextRect(fontMetrics(), QRect(), Qt::TextShowMnemonic, false, m_fullText).size();
    if (!option.icon.isNull()) {
        size =
            QSize(size.width() + option.iconSize.width() + 4, qMax(size.height(), option.iconSize.height()));
    }
    return style()
        ->sizeFromContents(QStyle::CT_CheckBox, &option, size, this)
        .expandedTo(QApplication::globalStrut());
}

bool BorvCheckBox::event(QEvent *event)
{
    // The base class's answer: a handled click must not reach the parent as well.
    return QCheckBox::event(event);
}

bool BorvCheckBox::GetDefault() const
{
    // The last committed state, which may be checked; IsDefault instead tests for the unchecked
    // state.
    return m_committed;
}

void BorvCheckBox::Reset()
{
    // Cleared before setChecked, whose toggled signal may reach a slot that asks IsDirty.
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
