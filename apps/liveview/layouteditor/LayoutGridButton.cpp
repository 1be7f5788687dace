/*
 * Wraps and elides a cell's text into the label laid over the button. SetText only stores the
 * text, so UpdateDisplayText has to follow before the label changes; a resize calls it too, since
 * the width sets the line breaks.
 */
#include "apps/liveview/layouteditor/LayoutGridButton.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include "skin/Skin.h"

LayoutGridButton::LayoutGridButton(QWidget *parent) : QPushButton(parent)
{
    InitLabel();
}

void LayoutGridButton::InitLabel()
{
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::RichText);
    m_label->setAlignment(Qt::AlignCenter);
    // Clicks and drags pass through the label to the button below it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
}

void LayoutGridButton::UpdateDisplayText()
{
    const Skin *skin = GetSkinInstance();
    const QFontMetrics metrics(m_label->font());
    const int lineSpacing = metrics.lineSpacing();
    const int aw = width() - 2 * skin->GetInt(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_GRID_HORIZONTAL_MARGIN);
    const int ah = height() - 2 * skin->GetInt(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_GRID_VERTICAL_MARGIN);

    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QString shown;
    // Room for the current line plus one more. With a line spacing of 16 and 40 available, line
    // one passes (32), line two fails (48) and takes all remaining text, elided.
    int needed = 2 * lineSpacing;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(aw);
        if (ah < needed) {
            shown += metrics.elidedText(m_text.mid(line.textStart()), Qt::ElideRight, aw).toHtmlEscaped();
            break;
        }
        // Names come from the server: shown as text, never as markup.
        shown += m_text.mid(line.textStart(), line.textLength()).toHtmlEscaped() + QStringLiteral("<br>");
        needed += lineSpacing;
    }
    layout.endLayout();
    if (shown.endsWith(QLatin1String("<br>"))) {
        // Escaping turns a "<br>" in the name into entities, so only an added break is cut.
        shown.chop(4);
    }
    m_label->setText(shown);
}

void LayoutGridButton::SetGridBtnStyle(int value)
{
    if (value == m_gridBtnStyle) {
        return;
    }
    m_gridBtnStyle = value;
    // Style sheet rules that test a property are evaluated again only on a polish.
    style()->unpolish(this);
    style()->polish(this);
}

void LayoutGridButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdateDisplayText();
}
