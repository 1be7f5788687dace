#pragma once
// The timeline's hour numbers: the tens and the units digit of each shown hour, each centred in
// a box of its own, painted by this one widget over the column of the timeline panel it covers
// (two labels an hour would each be made, styled and painted apart). Its looks come from the
// style sheet (`color` and `font`); each digit is laid out once per font for the process. The
// owner places it and gives the hours; it takes no mouse events. GUI thread only.

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class TlHourDigits : public QWidget
{
    Q_OBJECT
public:
    // One shown hour: its place among the scale's digits, the hour (0..99) and the offset that
    // places its boxes (TlTimeScale::DigitOffset).
    struct Hour
    {
        int index = 0;
        int hour = 0;
        int offset = 0;
        bool operator==(const Hour &other) const
        {
            return index == other.index && hour == other.hour && offset == other.offset;
        }
    };

    explicit TlHourDigits(QWidget *parent);

    // Covers the digits' column of a panel of the given height.
    void Place(int panelHeight);
    void SetHours(const QVector<Hour> &hours);
    QVector<Hour> GetHours() const { return m_hours; }
    bool IsShown(int index) const;
    // The two digits of the hour at that place, empty when it is not shown.
    QString GetText(int index) const;
    // The boxes of the digits of an hour at that offset, in the panel's coordinates.
    static QRect TensRect(int offset);
    static QRect UnitsRect(int offset);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Hour *Find(int index) const;

    QVector<Hour> m_hours;
};
