#pragma once
// Stand-in: the least grid of motion detection cells (40 columns by 30 rows over an image area),
// until the area editors' own mask replaces it with these names. It keeps the 1200 cell flags
// and paints the selected cells, translucent, over its area; style 1 (preview) lets mouse events
// through. GUI thread.

#include <QSize>
#include <QWidget>

#include <array>

class MDAreaSelectMask : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 40;
    static constexpr int kRows = 30;
    static constexpr int kCells = kColumns * kRows;

    MDAreaSelectMask(QWidget *parent, int style);

    // 1200 flags, 40 per row from the top.
    void SetSelectSegment(const bool *cells);
    void SetImgSize(QSize size);
    bool IsSelected(int cell) const { return cell >= 0 && cell < kCells && m_cells[cell]; }
    int SelectedCount() const;
    QSize GetImgSize() const { return m_imgSize; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_style;
    QSize m_imgSize;
    std::array<bool, kCells> m_cells{};
};
