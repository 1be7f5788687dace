#include "apps/smartsearch/SSHourScale.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <list>

#include "apps/smartsearch/SSWindowRules.h"

namespace SSHourScaleFile {

// The digits of the last fonts scales were painted in, the latest first (one font in practice; a
// few kept so that scales of different fonts do not lay theirs out again in turn). A scale keeps
// its own entry alive after the cache lets it go. Emptied while the application still has its
// fonts, which the laid-out texts hold.
std::list<std::shared_ptr<const SSHourScale::Digits>> &DigitCache()
{
    static std::list<std::shared_ptr<const SSHourScale::Digits>> cache;
    static const bool emptiedAtExit = [] {
        qAddPostRoutine([] { DigitCache().clear(); });
        return true;
    }();
    Q_UNUSED(emptiedAtExit);
    return cache;
}

constexpr size_t kKeptFonts = 4;

}  // namespace SSHourScaleFile

SSHourScale::SSHourScale(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SSHourScale::SetTicks(const QList<QPair<int, bool>> &ticks)
{
    if (ticks != m_ticks) {
        m_ticks = ticks;
        update();
    }
}

void SSHourScale::SetHours(const QList<QPair<int, int>> &rowsAndHours)
{
    if (rowsAndHours != m_hours) {
        m_hours = rowsAndHours;
        update();
    }
}

QStringList SSHourScale::GetHourTexts() const
{
    QStringList texts;
    for (const auto &hour : m_hours) {
        texts << QString::number(hour.second / 10 % 10) + QString::number(hour.second % 10);
    }
    return texts;
}

QRect SSHourScale::DigitRect(int x, int y)
{
    return QRect(QPoint(x, y - 8), QPoint(x + 6, y + 7));
}

void SSHourScale::SetTickColor(const QColor &color)
{
    m_tickColor = color;
    update();
}

void SSHourScale::SetTickEdgeColor(const QColor &color)
{
    m_tickEdgeColor = color;
    update();
}

void SSHourScale::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    for (const auto &tick : m_ticks) {
        const int x = tick.second ? SSWindowRules::kMajorTickX : SSWindowRules::kMinorTickX;
        const int width = tick.second ? 3 : 2;
        painter.fillRect(QRect(x, tick.first, width, 1), m_tickColor);
        painter.fillRect(QRect(x, tick.first, 1, 1), m_tickEdgeColor);
    }
    // Each digit centred in its box, as a label of that box would show it: at the whole-pixel
    // offsets a centred text of the box is laid out at, from digits laid out once.
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const Digits &digits = PrepareDigits();
    const QRect box = DigitRect(0, 0);
    auto draw = [&](int x, int y, int digit) {
        const Digit &laid = digits.digits[digit];
        const int xoff = int((box.width() - laid.advance) / 2);
        const int yoff = int((box.height() - laid.height) / 2);
        const QRect rect = DigitRect(x, y);
        painter.drawStaticText(QPointF(rect.x() + xoff, rect.y() + yoff), laid.text);
    };
    for (const auto &hour : m_hours) {
        draw(SSWindowRules::kTensX, hour.first, hour.second / 10 % 10);
        draw(SSWindowRules::kUnitsX, hour.first, hour.second % 10);
    }
}

const SSHourScale::Digits &SSHourScale::PrepareDigits()
{
    const QFont current = font();
    if (m_digits && m_digits->font == current) {
        return *m_digits;
    }
    auto &cache = SSHourScaleFile::DigitCache();
    for (const auto &kept : cache) {
        if (kept->font == current) {
            m_digits = kept;
            return *kept;
        }
    }
    auto laidOut = std::make_shared<Digits>();
    laidOut->font = current;
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::ManualWrap);
    for (int digit = 0; digit < 10; ++digit) {
        const QString text = QString::number(digit);
        // The advance and height a centred text is placed by.
        QTextLayout layout(text, current);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(DigitRect(0, 0).width());
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        Digit &laid = laidOut->digits[digit];
        laid.advance = line.horizontalAdvance();
        laid.height = line.height();
        laid.text = QStaticText(text);
        laid.text.setTextFormat(Qt::PlainText);
        laid.text.setTextOption(option);
        laid.text.prepare(QTransform(), current);
    }
    cache.push_front(laidOut);
    if (cache.size() > SSHourScaleFile::kKeptFonts) {
        cache.pop_back();
    }
    m_digits = laidOut;
    return *laidOut;
}
