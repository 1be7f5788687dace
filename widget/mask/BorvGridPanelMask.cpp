/*
 * Covers an area with a translucent layer and sizes a centred hint panel to its text. The
 * constructor nests the label in a padded panel and the panel in a centring layout, with sizes and
 * colours taken from the skin. SetText stores the text and calls AdjustTextLabel, which measures
 * the lines, fixes the label's minimum width and then lets the panel shrink or grow around it.
 */
#include "widget/mask/BorvGridPanelMask.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <QtMath>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/shadow/BorvDropShadowEffect.h"

namespace BorvGridPanelMaskFile {
int HintInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_HINT_PANEL, key);
}
}  // namespace BorvGridPanelMaskFile

BorvGridPanelMask::BorvGridPanelMask(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    m_label = new QLabel(this);
    SetFont(m_label,
            skin->GetInt(SKIN_MODULE::BORV_PANEL_MASK, SKIN_BORV_PANEL_MASK::GRID_PANEL_MASK_FONT_SIZE));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setContextMenuPolicy(Qt::NoContextMenu);

    const int lr = BorvGridPanelMaskFile::HintInt(SKIN_BORV_HINT_PANEL::LEFT_RIGHT_PADDING);
    const int tb = BorvGridPanelMaskFile::HintInt(SKIN_BORV_HINT_PANEL::TOP_BOTTOM_PADDING);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("HintPanel"));
    // The selector names the panel's object name, so the border and background do not spread to
    // the label inside.
    m_panel->setStyleSheet(
        QStringLiteral("QWidget#HintPanel{background-color: %1; border: 1px solid %2; border-radius: 6px;}")
            .arg(skin->GetColor(SKIN_MODULE::BORV_HINT_PANEL, SKIN_BORV_HINT_PANEL::GL14_BG_COLOR).name(),
                 skin->GetColor(SKIN_MODULE::BORV_HINT_PANEL, SKIN_BORV_HINT_PANEL::GL14_BORDER_COLOR)
                     .name()));
    m_panel->setMinimumWidth(2 * lr);
    m_panel->setMaximumWidth(BorvGridPanelMaskFile::HintInt(SKIN_BORV_HINT_PANEL::HINT_MAXIMUM_WIDTH));
    m_panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_panel->setGraphicsEffect(new BorvDropShadowEffect(m_panel));
    auto *row = new QHBoxLayout(m_panel);
    row->setSpacing(BorvGridPanelMaskFile::HintInt(SKIN_BORV_HINT_PANEL::WIDGET_SPACING));
    row->setContentsMargins(lr, tb, lr, tb);
    row->addWidget(m_label);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(m_panel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setStyleSheet(QStringLiteral("BorvGridPanelMask{background-color: rgba(238, 238, 238, 0.5);}"));
}

void BorvGridPanelMask::SetText(const QString &text)
{
    m_label->setText(text);
    AdjustTextLabel();
}

// Uses the mask's width at the time of the call, and nothing here repeats it on a resize, so a
// caller that resizes the mask has to call it again for the hint to follow.
void BorvGridPanelMask::AdjustTextLabel()
{
    // Room for text within the panel: a mask 1000 wide with a maximum of 400 and side paddings of
    // 20 gives 400 - 2 * 20 = 360.
    const int available =
        qMin(width(), BorvGridPanelMaskFile::HintInt(SKIN_BORV_HINT_PANEL::HINT_MAXIMUM_WIDTH)) -
        2 * BorvGridPanelMaskFile::HintInt(SKIN_BORV_HINT_PANEL::LEFT_RIGHT_PADDING);
    const QString text = m_label->text();
    // Only the exact lower-case "<br>" splits the text; another spelling leaves its neighbours in
    // one part, measured together.
    const QStringList parts = text.split(QStringLiteral("<br>"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    bool wrap = text.size() > 1;
    int minWidth = 0;
    const QFontMetricsF metrics(m_label->font());
    for (const QString &part : parts) {
        // Tags are stripped before measuring, since they take no room on screen. Parts without
        // visible text do not affect the width.
        const QString plain = QTextDocumentFragment::fromHtml(part).toPlainText();
        if (plain.isEmpty()) {
            continue;
        }
        // Rounded up so that a line is not a fraction of a pixel too wide for its label. With 360
        // available, lines of 120 and 200 give 200; one of 500 gives 360, and a shorter line after
        // it cannot lower that.
        const int w = qCeil(metrics.horizontalAdvance(plain));
        if (w >= available) {
            minWidth = available;
            wrap = true;
        } else {
            minWidth = qMax(minWidth, w);
        }
    }
    m_label->setWordWrap(wrap);
    // A wrapping label may choose a narrower shape than its lines need, so the measured width is
    // set as its minimum before sizing. The label goes first because the panel's size follows from
    // it.
    m_label->setMinimumWidth(minWidth);
    m_label->adjustSize();
    m_panel->adjustSize();
}

void BorvGridPanelMask::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
