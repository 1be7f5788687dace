/*
 * Builds the callout from a panel and two arrow labels, and shows one arrow at a time. A grid
 * keeps an empty strip above and to the left of the panel, as wide as the arrow's overhang; the
 * arrows are placed by hand, outside the grid, and the panel covers their inner half. Text is set
 * before the arrow is placed, because the left arrow's position depends on the panel's height,
 * which follows from the text. Sizes come from the skin's desktop section.
 */
#include "desktop/tutorial/DesktopTutorialLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

#include "core/DpiUtils.h"
#include "desktop/tutorial/DesktopTutorialSteps.h"
#include "skin/Skin.h"
#include "widget/label/PlainWrapLabel.h"

namespace DesktopTutorialLabelImpl {

// Matches the panel's background in InitUi(), so that arrow and panel look like one shape; change
// both together.
const QColor kFaceColor(QStringLiteral("#FAFAFA"));

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::DESKTOP, key);
}

QPixmap ArrowPixmap(double size)
{
    // The buffer is sized in device pixels but painted in logical ones: a 14.14 px arrow at a
    // ratio of 2 gets a 29 px buffer, and the path still uses 14.14.
    const double dpr = DpiUtils::GetDpr();
    QPixmap pixmap(qCeil(size * dpr), qCeil(size * dpr));
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap has undefined content, so the corners around the diamond must be cleared first.
    pixmap.fill(Qt::transparent);
    const int half = int(size / 2);
    QPainterPath path;
    path.moveTo(half, 0);
    path.lineTo(0, size / 2);
    path.lineTo(half, size);
    path.lineTo(size, size / 2);
    path.lineTo(half, 0);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, kFaceColor);
    return pixmap;
}

}  // namespace DesktopTutorialLabelImpl

using namespace DesktopTutorialLabelImpl;

DesktopTutorialLabel::DesktopTutorialLabel(QWidget *parent) : QWidget(parent)
{
    InitUi();
}

// 1.414 approximates the square root of 2, the ratio of a square's diagonal to its edge: an edge
// of 10 gives 14.14.
double DesktopTutorialLabel::ArrowSize()
{
    return Geometry(SKIN_DESKTOP::TUT_ARROW_EDGE_LENGTH) * 1.414;
}

// Rounds down, so 14.14 gives 7. The grid's strip, SetMainPartPos() and MainPartHeight() all rely
// on this one value; if they differed, the panel would land off its requested position.
int DesktopTutorialLabel::ArrowOverhang()
{
    return int(ArrowSize() * 0.5);
}

void DesktopTutorialLabel::InitUi()
{
    const double arrow = ArrowSize();
    const QPixmap arrowImage = ArrowPixmap(arrow);
    m_upArrow = new QLabel(this);
    m_leftArrow = new QLabel(this);
    for (QLabel *label : {m_upArrow, m_leftArrow}) {
        label->setPixmap(arrowImage);
        label->setFixedSize(qCeil(arrow), qCeil(arrow));
        label->setAttribute(Qt::WA_TranslucentBackground);
    }

    m_mainPart = new QWidget(this);
    m_mainPart->setObjectName(QStringLiteral("TutorialLabelMain"));
    m_mainPart->setAttribute(Qt::WA_StyledBackground);
    m_mainPart->setMinimumWidth(Geometry(SKIN_DESKTOP::TUT_LABEL_MIN_W));
    // The selector limits the background and the rounded corners to the panel itself; without it
    // the labels inside would inherit them.
    m_mainPart->setStyleSheet(
        QStringLiteral("QWidget#TutorialLabelMain{background-color: #FAFAFA; border-radius: 6px;}"));
    auto *mainLayout = new QVBoxLayout(m_mainPart);
    mainLayout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::DESKTOP, SKIN_DESKTOP::TUT_LABEL_MARGIN));
    // Each activation of this layout sets the panel's size limits from its content, which lets the
    // panel follow a longer or shorter description.
    mainLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    const QString lineHeight = QString::number(Geometry(SKIN_DESKTOP::TUT_LABEL_LINE_H));
    m_title = new QLabel(m_mainPart);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(
        QStringLiteral("font-size: ") + QString::number(Geometry(SKIN_DESKTOP::TUT_LABEL_TITLE_FONT_SZ)) +
        QStringLiteral("px; ") + QStringLiteral("color: #0092E3;") +
        QStringLiteral(" font-weight:bold; line-height: ") + lineHeight + QStringLiteral("px;"));
    // The description has a fixed width, so its length changes only the panel's height. With a
    // maximum of 300 and a side margin of 20, the text gets 260.
    const int textWidth =
        Geometry(SKIN_DESKTOP::TUT_LABEL_MAX_W) - 2 * Geometry(SKIN_DESKTOP::TUT_LABEL_LR_MARGIN);
    m_description = new PlainWrapLabel(m_mainPart, textWidth);
    m_description->setFixedWidth(textWidth);
    m_description->setStyleSheet(QStringLiteral("font-size: ") +
                                 QString::number(Geometry(SKIN_DESKTOP::TUT_LABEL_DESC_FONT_SZ)) +
                                 QStringLiteral("px; ") + QStringLiteral("color: #36434D;") +
                                 QStringLiteral(" line-height: ") + lineHeight + QStringLiteral("px;"));
    mainLayout->addWidget(m_title);
    mainLayout->addWidget(m_description);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setRowMinimumHeight(0, ArrowOverhang());
    grid->setColumnMinimumWidth(0, ArrowOverhang());
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(m_mainPart, 1, 1);
    // The panel must stand above both arrows, or their inner halves would show as a diamond over
    // it.
    m_mainPart->raise();
}

void DesktopTutorialLabel::SetMainPartPos(int x, int y)
{
    // The overhang is the grid's whole-pixel offset of the panel, so that the panel lands exactly
    // on (x, y) whatever fraction the arrow's size has.
    move(x - ArrowOverhang(), y - ArrowOverhang());
}

// The panel fills everything below the top strip: a callout 107 px high with an overhang of 7 has
// a 100 px panel. The result fits the current text only after SetText() has resized the callout.
int DesktopTutorialLabel::MainPartHeight() const
{
    return height() - ArrowOverhang();
}

void DesktopTutorialLabel::SetText(const QString &title, const QString &text)
{
    m_title->setText(title);
    m_description->SetText(text);
    // The order runs from the inside out: the panel's layout takes in the new text, then the grid
    // takes in the panel's new limits, and only then can adjustSize() pick the right size. Callers
    // read the height straight afterwards, so this cannot wait for the event loop.
    m_mainPart->layout()->activate();
    layout()->activate();
    adjustSize();
}

void DesktopTutorialLabel::UpdateArrow(bool up)
{
    const double arrow = ArrowSize();
    if (up) {
        m_upArrow->move(Geometry(SKIN_DESKTOP::TUT_STPE1_UP_ARROW_X_OFFSET), 0);
        m_upArrow->show();
        m_leftArrow->hide();
    } else {
        const int mainHeight = m_mainPart->height();
        m_upArrow->hide();
        // The second term makes up for the panel starting half an arrow below the callout's top.
        // With a panel of 100 and an arrow of 14.14, the arrow's top is at 50 and its centre near
        // 57, which is the middle of a panel reaching from 7 to 107.
        m_leftArrow->move(0, int((mainHeight - arrow) * 0.5 + arrow * 0.5));
        m_leftArrow->show();
    }
    m_mainPart->raise();
}

void DesktopTutorialLabel::SetCustom(const QPoint &pos, const QString &title, const QString &text, bool up)
{
    SetMainPartPos(pos);
    SetText(title, text);
    UpdateArrow(up);
}

// Leaves the position alone: the caller moves the callout afterwards, when MainPartHeight()
// already reflects this step's text.
void DesktopTutorialLabel::ShowStep(int step)
{
    const DesktopTutorialStep info = DesktopTutorialStep::Of(step);
    SetText(info.Title(step), info.Text());
    UpdateArrow(step == 1);
}

QString DesktopTutorialLabel::GetTitle() const
{
    return m_title->text();
}

QString DesktopTutorialLabel::GetDescription() const
{
    return m_description->text();
}
