#pragma once
// A coloured bar that marks the selected (or the hovered) entry of a category list: it floats
// in its parent just left of the entry, as high as it, lets clicks through to what lies beneath,
// hides whenever the list (the target) hides and deletes itself after the list is destroyed.
// ShowBeside places and shows it; the owner hides it when nothing is selected or hovered.
// GUI thread only.

#include <QColor>
#include <QPointer>
#include <QWidget>

class BorvCategoryHighlighter : public QWidget
{
    Q_OBJECT
public:
    // selected: the selection colour, else the hover colour.
    BorvCategoryHighlighter(QWidget *parent, QWidget *target, bool selected);

    // entry: a child of the target.
    void ShowBeside(const QWidget *entry);
    // The same beside a rectangle given in the coordinates of from (a row of a view painted in
    // its viewport, which has no widget of its own).
    void ShowBesideRect(const QWidget *from, const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_target;
    QColor m_colour;
    int m_barWidth;
};
