#pragma once
// The horizontal header of every BorvTable and the base of the check-box header. It paints each
// section in the client's look (border lines, the title elided to the section with the full
// title as the section's tooltip, a small sort arrow after the title of the sorted column) on
// the background the application style sheet gives it.
//
// Clicks: a section whose header data at BORV_ROLE_UNSORTABLE is 2000 ignores presses (it never
// sorts), but its boundary can still be dragged; a click counts only when the release lands on
// the pressed section within the header's height. While a boundary is dragged with the left
// button, SigResizeSections reports every move that changes the pointer's x (true: to the
// right), so that the table can keep its columns within its width.
//
// Sections start in fixed resize mode and not clickable (BorvTable::SetMouseResizable changes
// both); the last section stretches. GUI thread only.

#include <QHeaderView>
#include <QMap>
#include <QPen>
#include <QPixmap>

class BorvHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    BorvHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Extra space before each title.
    void SetLeftPadding(int padding);

    // The logical index at a point of the header (x for a horizontal header, y otherwise).
    int SectionAt(const QPoint &pos) const;
    // Whether the header shows its own resize cursor (the pointer is on a section boundary).
    bool IsOnBoundary() const;

signals:
    void SigResizeSections(bool blRight);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // The border lines of a section: top and bottom edges, and the left edge unless the
    // section is the left-most one shown (visualLeftmost).
    void PaintBorders(QPainter *painter, const QRect &rect, bool visualLeftmost) const;
    // The sort arrow image of an order (null when the skin has none).
    QPixmap SortArrow(Qt::SortOrder order) const { return m_sortArrows.value(order); }
    // Records the full title as the section's tooltip when shown differs from it, else clears it.
    void UpdateTitleToolTip(int logicalIndex, const QString &title, const QString &shown) const;

private:
    QMap<Qt::SortOrder, QPixmap> m_sortArrows;
    QPen m_borderPen;
    int m_dragX = -1;
    int m_dragY = -1;
    int m_pressedSection = -1;
    int m_leftPadding = 0;
};
