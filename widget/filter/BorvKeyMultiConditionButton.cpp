/*
 * Keeps a key, its full value list and a count of how many leading values are shown; the button
 * text is built from these three and never stored as a source. Setting the key or adding a value
 * emits SigConditionKeyValueChanged, which the constructor ties to the text update, while eliding
 * updates the text directly. A chip in a condition bar also adjusts its close button to the number
 * of chips there.
 */
#include "widget/filter/BorvKeyMultiConditionButton.h"

#include <QStyle>

#include "core/JournalSender.h"
#include "widget/Repolish.h"
#include "widget/filter/BorvConditionBar.h"

BorvKeyMultiConditionButton::BorvKeyMultiConditionButton(QWidget *parent) : BorvConditionButton(parent)
{
    SetCloseBtnStyle(true);
    connect(this, &BorvConditionButton::SigConditionKeyValueChanged, this,
            &BorvKeyMultiConditionButton::SlotUpdateButtonText);
}

void BorvKeyMultiConditionButton::SetConditionKey(QString key)
{
    m_conditionKey = key;
    emit SigConditionKeyValueChanged();
}

void BorvKeyMultiConditionButton::AddConditionValue(QString value)
{
    // Has to be tested before the append: equal counts mean nothing is elided yet, so the new
    // value is shown as well. With 3 of 3 shown the count becomes 4; with 2 of 3 shown it stays 2
    // and the value remains behind the dots.
    if (m_shownCount == m_values.size()) {
        ++m_shownCount;
    }
    m_values.append(value);
    emit SigConditionKeyValueChanged();
}

QString BorvKeyMultiConditionButton::GetButtonText() const
{
    // For the values a, b, c this gives "a, b, c" with 3 shown, "a, b, ..." with 2 and "..." with
    // 0.
    QString text = QStringList(m_values.mid(0, m_shownCount)).join(QStringLiteral(", "));
    if (m_shownCount < m_values.size()) {
        text += m_shownCount > 0 ? QStringLiteral(", ...") : QStringLiteral("...");
    }
    // Both texts go into one arg() call, which replaces in a single pass, so a key that itself
    // contains "%2" is left as it is.
    return QStringLiteral("%1:%2").arg(m_conditionKey, text);
}

QString BorvKeyMultiConditionButton::GetUnelidedText() const
{
    return QStringLiteral("%1:%2").arg(m_conditionKey, m_values.join(QStringLiteral(", ")));
}

QString BorvKeyMultiConditionButton::GetToolTipString() const
{
    return QStringLiteral("%1:%2").arg(m_conditionKey, m_values.join(QStringLiteral(",\n")));
}

void BorvKeyMultiConditionButton::SlotUpdateButtonText()
{
    setText(GetButtonText());
}

bool BorvKeyMultiConditionButton::IsElidable() const
{
    return m_shownCount > 0;
}

void BorvKeyMultiConditionButton::Elide()
{
    // Callers ask IsElidable() first; at zero shown values there is nothing left to drop, and the
    // count must not go negative.
    if (m_shownCount <= 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "ERROR: try to elide an already elided button");
        return;
    }
    --m_shownCount;
    SlotUpdateButtonText();
}

void BorvKeyMultiConditionButton::SetCloseBtnStyle(bool style)
{
    m_closeBtnStyle = style;
    // Style sheet rules that select on the CloseBtnStyle property are matched again only when the
    // widget is polished anew.
    RepolishIfPolished(this);
}

BorvConditionBar *BorvKeyMultiConditionButton::GetConditionBar() const
{
    // Null unless the direct parent is a condition bar.
    return qobject_cast<BorvConditionBar *>(parentWidget());
}

void BorvKeyMultiConditionButton::SlotUpdateCloseBtnVisible()
{
    BorvConditionBar *bar = GetConditionBar();
    // Chips that are not root conditions, or that sit outside a bar, keep their close button as it
    // is.
    if (!IsRootCondition() || !bar) {
        return;
    }
    const bool only = bar->GetConditionButtonCount() == 1;
    GetCloseButton()->setVisible(only);
    SetCloseBtnStyle(only);
}
