/*
 * Paints a progress bar from three skin images, a head, a repeated body and a tail, over a rounded
 * background. paintEvent turns the value into a filled width and spends it as a pixel budget:
 * DrawBarByPart draws a piece, moves x on and lowers the budget. The base class's own painting is
 * replaced entirely. With text visible, a column at the right is kept free for the percentage.
 */
#include "widget/progress/BorvProgressBar.h"

#include <QPainter>

#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace BorvProgressBarFile {
int BarInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PROGRESS_WIDGET, key);
}

QPixmap BarImage(int key)
{
    return LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::BORV_PROGRESS_WIDGET, key));
}
}  // namespace BorvProgressBarFile

BorvProgressBar::BorvProgressBar(QWidget *parent) : QProgressBar(parent)
{
    m_head = BorvProgressBarFile::BarImage(SKIN_BORV_PROGRESS_WIDGET::BAR_HEAD);
    m_body = BorvProgressBarFile::BarImage(SKIN_BORV_PROGRESS_WIDGET::BAR_BODY);
    m_tail = BorvProgressBarFile::BarImage(SKIN_BORV_PROGRESS_WIDGET::BAR_TAIL);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_HEIGHT) +
                   2 * BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_MARGIN));
    setMinimumWidth(BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_WIDTH));
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
}

void BorvProgressBar::DrawBarBackground(QPainter &painter, int width, int height)
{
    PainterSaver saver(&painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(GetSkinInstance()->GetColor(SKIN_MODULE::BORV_PROGRESS_WIDGET,
                                                 SKIN_BORV_PROGRESS_WIDGET::BAR_BG_COLOR));
    painter.drawRoundedRect(
        QRect(0, BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_MARGIN), width, height), 2, 2);
}

void BorvProgressBar::DrawBarByPart(QPainter &painter, const QPixmap &pixmap, int &x, int &budget)
{
    // The piece is cut to the remaining budget: an image 10 wide with 4 left shows its first 4
    // logical pixels, which at ratio 2 are 8 source pixels. With nothing to draw, x and budget
    // stay as they are.
    const int w = qMin(LogicalSize(pixmap).width(), budget);
    if (w <= 0) {
        return;
    }
    const qreal dpr = pixmap.devicePixelRatio();
    const QRect source(0, 0, int(dpr * w), pixmap.height());
    const QRect target(x, BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_MARGIN),
                       qRound(source.width() / dpr), qRound(source.height() / dpr));
    PainterSaver saver(&painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap, source);
    x += w;
    budget -= w;
}

void BorvProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int textWidth = BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_TEXT_WIDTH);
    const int w = width() - (isTextVisible() ? textWidth : 0);
    const int h = BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_HEIGHT);
    const int range = maximum() - minimum();
    // At the maximum the whole width is filled, with no rounding loss. The range check prevents a
    // division by zero. After reset() the value lies one below the minimum, which gives a width of
    // zero or less.
    const int filled = value() >= maximum() ? w
                       : range > 0          ? int(double(w) / range * (value() - minimum()))
                                            : 0;
    const int rest = w - filled;
    const int tail = LogicalSize(m_tail).width();
    // The tail appears only when the fill ends within the tail's width of the right end. With w
    // 200, tail 4 and range 0 to 100, value 99 fills 198: head and body stop at 196 and the tail's
    // first 2 pixels follow. Value 50 fills 100 and draws no tail.
    int budget = rest < tail ? w - tail : filled;
    DrawBarBackground(painter, w, h);
    int x = 0;
    DrawBarByPart(painter, m_head, x, budget);
    // A body image of zero width would never use up the budget, and the loop would not end.
    while (budget > 0 && LogicalSize(m_body).width() > 0) {
        DrawBarByPart(painter, m_body, x, budget);
    }
    if (rest < tail) {
        int tailBudget = filled - x;
        DrawBarByPart(painter, m_tail, x, tailBudget);
    }
    if (isTextVisible()) {
        DrawPercentText(painter);
    }
}

void BorvProgressBar::DrawPercentText(QPainter &painter)
{
    const Skin *skin = GetSkinInstance();
    PainterStyleModifier modifier(&painter, QFont::Normal,
                                  skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL),
                                  skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const int textWidth = BorvProgressBarFile::BarInt(SKIN_BORV_PROGRESS_WIDGET::BAR_TEXT_WIDTH);
    // Prints the value itself, which equals the percentage under the constructor's range of 0 to
    // 100.
    painter.drawText(QRect(width() - textWidth, 0, textWidth, height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1%").arg(value()));
}
