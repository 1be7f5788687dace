#pragma once
// The week-day row above the date picker's day grid: seven one-letter names, each centred in a
// cell of an even share of the row, painted by the row itself. It is disabled, as the names are
// not for clicking: the pointer's events go to the picker. Its font and colour come from the
// application style sheet (BorvDatePicker #Body > #CalendarWeekRow), as the names' labels had
// theirs, and each name is drawn as such a label draws its text. GUI thread only.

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
    // The cells share the row as the labels did in a row layout of their own.
    QSpacerItem *m_cells[kDays] = {};
};
