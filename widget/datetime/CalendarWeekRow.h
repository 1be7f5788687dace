#pragma once
// The week-day row above the date picker's day grid: seven one-letter names, each centred in a
// cell of an even share of the row, painted by the row itself (one widget where a label per name
// would be seven to make and style). It is disabled, as the names are not for clicking: the
// pointer's events go to the picker. Its font and colour come from the application style sheet
// (BorvDatePicker #Body > #CalendarWeekRow), and each name is drawn as a disabled QLabel of that
// look draws its text, in the cell such labels would get in a row layout. GUI thread only.

#include <QStringList>
#include <QWidget>

class QSpacerItem;

class CalendarWeekRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDays = 7;

    explicit CalendarWeekRow(QWidget *parent);

    // Sunday first; a missing name is an empty cell.
    void SetTexts(const QStringList &texts);
    QStringList Texts() const { return m_texts; }
    // The cell of a day (0..6) in this row.
    QRect CellRect(int day) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_texts;
    // The cells share the row as expanding labels would in a row layout of their own.
    QSpacerItem *m_cells[kDays] = {};
};
