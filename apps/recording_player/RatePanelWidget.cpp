/*
 * Steps an index through a fixed list of rate labels. The three buttons, ResetIndexToDefault and
 * outside callers all end in UpdateCurIndex, which checks the range, stores the index, refreshes
 * the buttons and then emits the signal. The small buttons are in no layout; resizeEvent places
 * them over the ends of the rate button.
 */
#include "apps/recording_player/RatePanelWidget.h"

#include <QHBoxLayout>
#include <QResizeEvent>

#include "skin/Skin.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvStateImagePainter.h"

namespace RatePanelWidgetFile {

constexpr int kEdgeInset = 8;

// The small button's images by look ("enabled; :hover; :pressed; :disabled").
void AddSmallButton(BorvStateImagePainter *painter, QPushButton *button, const QString &name)
{
    // The skin's path has a placeholder for the name, so the same four keys serve both small
    // buttons.
    auto image = [&name](int key) {
        return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING_PLAYER, key).arg(name);
    };
    const QString paths[BorvStateImagePainter::LOOK_COUNT] = {
        image(SKIN_RECORDING_PLAYER::BTN_CTRL_NORMAL), image(SKIN_RECORDING_PLAYER::BTN_CTRL_HOVER),
        image(SKIN_RECORDING_PLAYER::BTN_CTRL_PRESSED), image(SKIN_RECORDING_PLAYER::BTN_CTRL_DISABLED)};
    painter->AddButton(button, paths);
}

}  // namespace RatePanelWidgetFile
using namespace RatePanelWidgetFile;

const QStringList &RatePanelWidget::OptionLabels()
{
    // The position of a label is its index, and the list's size sets the upper limit. A change to
    // the list must keep "1" at kDefaultIndex.
    static const QStringList labels{"1/8", "1/4", "1/2", "1", "2", "4", "8", "16", "32", "64", "100"};
    return labels;
}

RatePanelWidget::RatePanelWidget(QWidget *parent, bool recordingPlayer) : QWidget(parent)
{
    m_rateBtn = new BorvButton(this);
    // The rate's face between slower and faster keeps one width whatever the rate reads.
    m_rateBtn->setProperty("vtryFillsWidth", true);
    if (recordingPlayer) {
        m_rateBtn->setObjectName(QStringLiteral("RecPlayerRateBtn"));
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_rateBtn);

    const QSize small = GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING_PLAYER, SKIN_RECORDING_PLAYER::BTN_RATE_SIZE);
    // Painted with their images in place of a style sheet each.
    auto *painter = new BorvStateImagePainter(this, false);
    painter->SetHoverOutranked(true);
    m_slowerBtn = new BorvBaseButton(this);
    m_slowerBtn->setFixedSize(small);
    AddSmallButton(painter, m_slowerBtn, QStringLiteral("reduce"));
    m_fasterBtn = new BorvBaseButton(this);
    m_fasterBtn->setFixedSize(small);
    AddSmallButton(painter, m_fasterBtn, QStringLiteral("increase"));
    // Drawn over the rate button's ends.
    m_slowerBtn->raise();
    m_fasterBtn->raise();

    // No range check is needed in these handlers: a step to -1 or 11 is refused by UpdateCurIndex.
    connect(m_fasterBtn, &QAbstractButton::clicked, this, [this] { UpdateCurIndex(m_curIndex + 1, false); });
    connect(m_slowerBtn, &QAbstractButton::clicked, this, [this] { UpdateCurIndex(m_curIndex - 1, false); });
    // A click on the rate itself returns to "1x" and emits the signal even when the rate is
    // already there.
    connect(m_rateBtn, &QAbstractButton::clicked, this, [this] { UpdateCurIndex(kDefaultIndex, false); });
    // Has to follow the creation of all three buttons, since the display update uses each of them.
    UpdateCurIndex(kDefaultIndex, true);
}

void RatePanelWidget::UpdateCurIndex(int index, bool silent)
{
    if (index < 0 || index >= OptionLabels().size()) {
        return;
    }
    m_curIndex = index;
    // The display is refreshed before the signal, so a connected slot that calls SetPlusBtnEnabled
    // or SetMinusBtnEnabled has the last word.
    UpdateBtnDisplay();
    if (!silent) {
        emit SigValChanged(m_curIndex);
    }
}

void RatePanelWidget::ResetIndexToDefault()
{
    UpdateCurIndex(kDefaultIndex, false);
}

void RatePanelWidget::SetReverse(bool reverse)
{
    m_reverse = reverse;
    // This applies the rule for the small buttons again too: at index 3 a faster button disabled
    // from outside becomes enabled.
    UpdateBtnDisplay();
}

void RatePanelWidget::SetPlusBtnEnabled(bool enabled)
{
    m_fasterBtn->setEnabled(enabled);
}

void RatePanelWidget::SetMinusBtnEnabled(bool enabled)
{
    m_slowerBtn->setEnabled(enabled);
}

QAbstractButton *RatePanelWidget::GetBtn(int type) const
{
    switch (type) {
    case BTN_FASTER:
        return m_fasterBtn;
    case BTN_SLOWER:
        return m_slowerBtn;
    default:
        return m_rateBtn;
    }
}

QString RatePanelWidget::GetRateText() const
{
    // Index 1 reads "1/4x", or "-1/4x" while reversed.
    return (m_reverse ? QStringLiteral("-%1x") : QStringLiteral("%1x")).arg(OptionLabels().value(m_curIndex));
}

void RatePanelWidget::UpdateBtnDisplay()
{
    m_slowerBtn->setEnabled(m_curIndex != 0);
    m_fasterBtn->setEnabled(m_curIndex != OptionLabels().size() - 1);
    m_rateBtn->setText(GetRateText());
}

void RatePanelWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_rateBtn->resize(event->size());
    const int width = event->size().width();
    const int height = event->size().height();
    const QSize small = m_slowerBtn->size();
    // Both small buttons have the same fixed size. With 20 x 20 buttons in a panel of 120 x 32,
    // the slower one goes to (8, 6) and the faster one to (92, 6).
    m_slowerBtn->move(kEdgeInset, (height - small.height()) / 2);
    m_fasterBtn->move(width - small.width() - kEdgeInset, (height - small.height()) / 2);
}
