#include "apps/timeline/TlHourDigits.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <array>
#include <memory>

namespace TlHourDigitsFile {

// The column the boxes lie in, in the panel's coordinates.
constexpr int kLeft = 14;
constexpr int kRight = 26;
// Every digit's box has this size (TensRect, UnitsRect).
constexpr int kBoxW = 6;
constexpr int kBoxH = 10;
// The fonts whose digits are kept: the scale uses one; a few more cover a restyled panel.
constexpr int kMaxFonts = 8;

// One digit laid out in a box as the painter lays out a text it centres in a rectangle: one
// left-aligned line of unbounded width at the top, drawn where it is centred by its advance and
// height, cut at the box's edges when its natural size does not fit the box. Kept for the
// process, so that no opening lays out a digit again.
struct Digit
{
    QTextLayout layout;
    QPointF at;  // Where the line is drawn, from the box's top left.
    bool clip = false;
};

using Digits = std::array<std::unique_ptr<Digit>, 10>;

std::unique_ptr<Digit> LayOut(int digit, const QFont &font)
{
    auto made = std::make_unique<Digit>();
    QTextLayout &layout = made->layout;
    layout.setText(QString::number(digit));
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const qreal height = line.height();
    const qreal width = line.naturalTextWidth();
    const qreal yoff = (kBoxH - height) / 2;
    made->at = QPointF((kBoxW - line.horizontalAdvance()) / 2, yoff);
    made->clip = !QRectF(0, 0, kBoxW, kBoxH).contains(QRectF((kBoxW - width) / 2, yoff, width, height));
    return made;
}

// The digits laid out in that font (the painter's, resolved for its device). Keyed by the whole
// font (its spacing and stretch too); emptied while the application still has its fonts, which
// the laid-out texts hold.
Digits &InFont(const QFont &font)
{
    static QHash<QFont, std::shared_ptr<Digits>> fonts;
    static const bool emptiedAtExit = [] {
        qAddPostRoutine([] { fonts.clear(); });
        return true;
    }();
    Q_UNUSED(emptiedAtExit);
    auto it = fonts.find(font);
    if (it == fonts.end()) {
        if (fonts.size() >= kMaxFonts) {
            fonts.clear();
        }
        it = fonts.insert(font, std::make_shared<Digits>());
    }
    return **it;
}

}  // namespace TlHourDigitsFile

TlHourDigits::TlHourDigits(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TlHourDigits::Place(int panelHeight)
{
    setGeometry(TlHourDigitsFile::kLeft, 0, TlHourDigitsFile::kRight - TlHourDigitsFile::kLeft + 1,
                qMax(0, panelHeight));
}

void TlHourDigits::SetHours(const QVector<Hour> &hours)
{
    if (hours != m_hours) {
        m_hours = hours;
        update();
    }
}

const TlHourDigits::Hour *TlHourDigits::Find(int index) const
{
    for (const Hour &hour : m_hours) {
        if (hour.index == index) {
            return &hour;
        }
    }
    return nullptr;
}

bool TlHourDigits::IsShown(int index) const
{
    return Find(index) != nullptr;
}

QString TlHourDigits::GetText(int index) const
{
    const Hour *hour = Find(index);
    return hour ? QString::number(hour->hour / 10 % 10) + QString::number(hour->hour % 10) : QString();
}

QRect TlHourDigits::TensRect(int offset)
{
    return QRect(QPoint(14, offset + 24), QPoint(19, offset + 33));
}

QRect TlHourDigits::UnitsRect(int offset)
{
    return QRect(QPoint(21, offset + 24), QPoint(26, offset + 33));
}

void TlHourDigits::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Each digit centred in its box, as a label of that box shows it, cut at the box's edges
    // when it is larger; laid out once for the font.
    const QFont &used = painter.font();
    TlHourDigitsFile::Digits &digits = TlHourDigitsFile::InFont(used);
    const QPoint origin = pos();
    auto draw = [&painter, &used, &digits](const QRect &box, int digit) {
        std::unique_ptr<TlHourDigitsFile::Digit> &made = digits[digit];
        if (!made) {
            made = TlHourDigitsFile::LayOut(digit, used);
        }
        const TlHourDigitsFile::Digit &laid = *made;
        if (laid.clip) {
            painter.save();
            painter.setClipRect(QRectF(box), Qt::IntersectClip);
        }
        laid.layout.lineAt(0).draw(&painter, QPointF(box.topLeft()) + laid.at);
        if (laid.clip) {
            painter.restore();
        }
    };
    for (const Hour &hour : qAsConst(m_hours)) {
        draw(TensRect(hour.offset).translated(-origin), hour.hour / 10 % 10);
        draw(UnitsRect(hour.offset).translated(-origin), hour.hour % 10);
    }
}
