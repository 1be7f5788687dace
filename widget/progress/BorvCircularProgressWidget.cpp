/*
 * Draws a ring filled clockwise from the top in proportion to a percentage, under two child labels
 * for the number and the percent sign. UpdatePercentage stores the value, resizes and restyles the
 * labels and asks for a repaint. paintEvent then looks in the pixmap cache under CacheKey and
 * renders the ring only when nothing is found there. Ring colours are read at each paint, so a
 * change gives a new key, while a changed text colour shows only after another UpdatePercentage.
 */
#include "widget/progress/BorvCircularProgressWidget.h"

#include <QConicalGradient>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

#include "skin/Skin.h"

namespace BorvCircularProgressWidgetFile {
QColor ChartColor(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::BORV_CIRCULAR_PROGRESS_WIDGET, key);
}

int ChartInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CIRCULAR_PROGRESS_WIDGET, key);
}
}  // namespace BorvCircularProgressWidgetFile

BorvCircularProgressWidget::BorvCircularProgressWidget(QWidget *parent) : QWidget(parent)
{
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_CIRCULAR_PROGRESS_WIDGET,
                                            SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::CIRCULAR_PROGRESS_SIZE));
    InitUi();
    // Needs the labels made by InitUi. During construction GetTextColor resolves to this class's
    // version, so a subclass's text colour reaches the labels with a later UpdatePercentage.
    UpdatePercentage(0);
}

void BorvCircularProgressWidget::InitUi()
{
    const Skin *skin = GetSkinInstance();
    const QMargins margins = skin->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(margins);
    outer->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(margins);
    row->setSpacing(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));
    row->setAlignment(Qt::AlignBottom);
    m_numberLabel = new QLabel(this);
    m_numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_percentLabel = new QLabel(QStringLiteral("%"), this);
    m_percentLabel->setFixedSize(skin->GetSize(SKIN_MODULE::BORV_CIRCULAR_PROGRESS_WIDGET,
                                               SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::PERCENT_SZ));
    row->addWidget(m_numberLabel);
    row->addWidget(m_percentLabel, 0, Qt::AlignBottom);
    outer->addLayout(row);
}

QList<QPair<qreal, QColor>> BorvCircularProgressWidget::GetCircularColorList() const
{
    // A single stop makes the gradient one solid colour; an override can return several for a
    // blend.
    return {qMakePair(qreal(1.0), BorvCircularProgressWidgetFile::ChartColor(
                                      SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::BLUE_CIRCULAR))};
}

QString BorvCircularProgressWidget::GetTextColor() const
{
    return GetSkinInstance()->GetString(SKIN_MODULE::BORV_CIRCULAR_PROGRESS_WIDGET,
                                        SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::BLUE_TEXT);
}

void BorvCircularProgressWidget::UpdatePercentage(int percentage)
{
    const QString number = QString::number(percentage);
    const int height =
        BorvCircularProgressWidgetFile::ChartInt(SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::NUMBER_HEIGHT);
    m_percentage = percentage;
    // The width follows the character count: 7 gets one NUMBER_WIDTH and 100 gets three. The value
    // is not clamped, and a minus sign would count as a character too.
    m_numberLabel->setFixedSize(number.size() * BorvCircularProgressWidgetFile::ChartInt(
                                                    SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::NUMBER_WIDTH),
                                height);
    m_numberLabel->setText(number);
    const QString style = QStringLiteral("QLabel{font-size:%1px; color:%2;}");
    m_numberLabel->setStyleSheet(style.arg(height).arg(GetTextColor()));
    m_percentLabel->setStyleSheet(style.arg(height / 2).arg(GetTextColor()));
    update();
}

QString BorvCircularProgressWidget::CacheKey() const
{
    QString colours;
    for (const auto &stop : GetCircularColorList()) {
        colours += QStringLiteral("%1:%2,").arg(stop.first).arg(stop.second.name(QColor::HexArgb));
    }
    return QStringLiteral("pie_chart_%1_%2x%3@%4_%5_%6")
        .arg(QString::fromLatin1(metaObject()->className()))
        .arg(width())
        .arg(height())
        .arg(devicePixelRatioF())
        .arg(colours)
        .arg(m_percentage);
}

void BorvCircularProgressWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString key = CacheKey();
    QPixmap chart;
    if (!QPixmapCache::find(key, &chart)) {
        const qreal dpr = devicePixelRatioF();
        // The pixmap is sized in device pixels but drawn on in logical ones: 100 by 100 at ratio 2
        // makes 200 by 200 pixels. The transparent fill is needed because a new pixmap starts with
        // undefined content.
        chart = QPixmap(size() * dpr);
        chart.setDevicePixelRatio(dpr);
        chart.fill(Qt::transparent);
        QPainter chartPainter(&chart);
        chartPainter.setRenderHint(QPainter::Antialiasing);
        chartPainter.setPen(Qt::NoPen);
        const QRectF r(0, 0, width() - 1, height() - 1);
        chartPainter.setBrush(
            BorvCircularProgressWidgetFile::ChartColor(SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::CIRCULAR_BG));
        chartPainter.drawEllipse(r);
        // Gradient positions run counter-clockwise from the top while the arc runs clockwise, so
        // the arc starts at position 1 and goes down: 25 percent covers 1 to 0.75.
        QConicalGradient gradient(r.center(), 90);
        for (const auto &stop : GetCircularColorList()) {
            gradient.setColorAt(stop.first, stop.second);
        }
        chartPainter.setBrush(gradient);
        // Qt angles are sixteenths of a degree, counter-clockwise: negative runs clockwise.
        chartPainter.drawPie(r, 90 * 16, -int(qCeil(m_percentage * 360 / 100.0)) * 16);
        const int line = BorvCircularProgressWidgetFile::ChartInt(SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::LINE_W);
        chartPainter.setBrush(
            BorvCircularProgressWidgetFile::ChartColor(SKIN_BORV_CIRCULAR_PROGRESS_WIDGET::INNER));
        // Covers the middle of the pie and leaves a ring LINE_W wide, so it has to be drawn after
        // it.
        chartPainter.drawEllipse(r.adjusted(line, line, -line, -line));
        chartPainter.end();
        QPixmapCache::insert(key, chart);
    }
    painter.drawPixmap(rect(), chart);
}
