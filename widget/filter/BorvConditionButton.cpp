/*
 * Draws one filter condition as a text chip with its own small close button. A text set through
 * SetConditionValue runs through setText, which stores the raw string, shows an escaped copy and
 * resizes the chip; the signal that follows refreshes the tooltip. The raw text also serves for
 * width measuring and as the tooltip source, so it must stay in step with what is shown.
 * Shortening swaps it for three dots and keeps the former text for the tooltip.
 */
#include "widget/filter/BorvConditionButton.h"

#include "widget/WidgetUtils.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QTextDocument>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"

namespace BorvConditionButtonFile {

int Geo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CONDITION_BUTTON, key);
}

}  // namespace BorvConditionButtonFile

BorvConditionButton::BorvConditionButton(QWidget *parent) : QPushButton(parent)
{
    Skin *skin = GetSkinInstance();
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMinimumSize(skin->GetSize(SKIN_MODULE::BORV_CONDITION_BUTTON, SKIN_BORV_CONDITION_BUTTON::MIN_SIZE));
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("ConditionCloseBtn"));
    m_closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_closeButton->setFixedSize(
        skin->GetSize(SKIN_MODULE::BORV_CONDITION_BUTTON, SKIN_BORV_CONDITION_BUTTON::CLOSE_BUTTON_SIZE));
    m_closeButton->setCursor(GetCursor(CURSOR_POINTING_HAND));
    // No layout holds the close button; resizeEvent places it by hand.
    m_closeButton->raise();
    connect(m_closeButton, &QAbstractButton::clicked, this, &BorvConditionButton::OnCloseButtonPressed);
    connect(this, &BorvConditionButton::SigConditionKeyValueChanged, this,
            &BorvConditionButton::SlotUpdateToolTip);
}

BorvConditionButton::BorvConditionButton(QString text, QWidget *parent) : BorvConditionButton(parent)
{
    SetConditionValue(text);
}

void BorvConditionButton::SetKeyValue(const QString &key, const QStringList &values)
{
    m_key = key;
    // Only the first value is kept, and an empty list gives an empty one: key "Type" with values
    // "a" and "b" shows "Type:a".
    m_value = values.value(0);
    // The two-argument arg() fills both places in one pass, so a "%2" inside the key is not taken
    // for a placeholder.
    SetConditionValue(QStringLiteral("%1:%2").arg(key, m_value));
}

void BorvConditionButton::SetConditionValue(QString text)
{
    setText(text);
    emit SigConditionKeyValueChanged();
}

void BorvConditionButton::setText(const QString &text)
{
    m_text = text;
    // "&" of a server name is a character, not a mnemonic.
    QString shown = text;
    QPushButton::setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
    adjustSize();
}

QStringList BorvConditionButton::GetValueList() const
{
    return {m_value};
}

void BorvConditionButton::SetRootCondition(bool root)
{
    m_root = root;
}

void BorvConditionButton::Elide()
{
    if (m_elided) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "ERROR: try to elide an already elided button");
        return;
    }
    // Must be saved before setText overwrites m_text.
    m_fullText = m_text;
    m_elided = true;
    setText(QStringLiteral("..."));
    // setText does not emit the change signal, so the tooltip is refreshed directly.
    UpdateToolTip();
}

bool BorvConditionButton::IsElidable() const
{
    return !m_elided;
}

int BorvConditionButton::GetButtonWidth() const
{
    int width = fontMetrics().horizontalAdvance(m_text) +
                2 * BorvConditionButtonFile::Geo(SKIN_BORV_CONDITION_BUTTON::BUTTON_SPACING);
    // isHidden() tells only whether the button itself was hidden, so a chip not yet on screen
    // still counts its close button.
    if (!m_closeButton->isHidden()) {
        width += m_closeButton->width() +
                 BorvConditionButtonFile::Geo(SKIN_BORV_CONDITION_BUTTON::CLOSE_BUTTON_PADDING);
    }
    return width;
}

QString BorvConditionButton::GetToolTipString() const
{
    return m_elided ? m_fullText : m_text;
}

void BorvConditionButton::UpdateToolTip()
{
    setToolTip(PlainToolTip(GetToolTipString()));
}

void BorvConditionButton::SlotUpdateToolTip()
{
    UpdateToolTip();
}

void BorvConditionButton::OnCloseButtonPressed()
{
    hide();
    emit SigConditionButtonClosed(this);
}

void BorvConditionButton::SlotUpdateCloseBtnVisible()
{
}

void BorvConditionButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    m_closeButton->move(width() -
                            BorvConditionButtonFile::Geo(SKIN_BORV_CONDITION_BUTTON::CLOSE_BUTTON_PADDING) -
                            m_closeButton->width(),
                        (height() - m_closeButton->height()) / 2);
}
