#pragma once
// The hour scale beside the smart-search timeline: its tick marks (3 x 1 pixels when major, 2 x 1
// when minor, a lighter left pixel) and its two-digit hour numbers, painted by this one widget
// over the panel it covers, in the columns SSWindowRules gives. Its looks come from style sheet
// properties (`color` and `font` for the digits, TickColor and TickEdgeColor for the ticks). The
// owner gives the rows; the scale takes no mouse events. The ten digits are laid out once per font
// for every scale of the process (each window has one, all in the same font): a scale whose font
// changes takes the digits of its new font, laid out then if no scale had them. They are drawn at
// the places a centred text of each digit box would take. GUI thread only.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QStaticText>
#include <QStringList>
#include <QWidget>

#include <memory>

class SSHourScale : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor TickColor READ GetTickColor WRITE SetTickColor)
    Q_PROPERTY(QColor TickEdgeColor READ GetTickEdgeColor WRITE SetTickEdgeColor)
public:
    explicit SSHourScale(QWidget *parent);

    // The tick rows, top down, each major or minor.
    void SetTicks(const QList<QPair<int, bool>> &ticks);
    QList<QPair<int, bool>> GetTicks() const { return m_ticks; }
    // The hour numbers (0..99, shown as two digits) at their centre rows.
    void SetHours(const QList<QPair<int, int>> &rowsAndHours);
    QList<QPair<int, int>> GetHours() const { return m_hours; }
    QStringList GetHourTexts() const;
    // The box of one digit of the hour whose centre row is y.
    static QRect DigitRect(int x, int y);

    QColor GetTickColor() const { return m_tickColor; }
    void SetTickColor(const QColor &color);
    QColor GetTickEdgeColor() const { return m_tickEdgeColor; }
    void SetTickEdgeColor(const QColor &color);

    // One digit laid out, and the ten of one font.
    struct Digit
    {
        QStaticText text;
        qreal advance = 0;
        qreal height = 0;
    };
    struct Digits
    {
        QFont font;
        Digit digits[10];
    };

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The ten digits of this scale's font, shared by the scales of the process.
    const Digits &PrepareDigits();
    std::shared_ptr<const Digits> m_digits;
    QList<QPair<int, bool>> m_ticks;
    QList<QPair<int, int>> m_hours;
    QColor m_tickColor;
    QColor m_tickEdgeColor;
};
