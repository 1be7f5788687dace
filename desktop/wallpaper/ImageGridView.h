#pragma once
// The thumbnail grid of the wallpaper chooser's pages: a table of four fixed-size columns
// without headers or grid lines, painted by ImageGridViewDelegate as an image above a one-line
// caption with hover and selection backgrounds, and a floating scroll bar. The pages own what is
// in the model (GetModel); the view knows nothing of wallpapers. An item of list position n
// stands at row n / 4, column n % 4; cells without an item (or with an empty caption) stay blank.
//
// Item roles the pages use: display the caption, decoration the thumbnail (QPixmap, set once
// fetched), tool tip the caption, Qt::UserRole the image's path, Qt::UserRole + 1 its index.
// The view reads only the first two. GUI thread only.

#include <QTableView>

class ImageGridViewDelegate;
class QStandardItemModel;

class ImageGridView : public QTableView
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    enum Roles : int
    {
        ROLE_PATH = Qt::UserRole,
        ROLE_INDEX = Qt::UserRole + 1,
    };

    explicit ImageGridView(QWidget *parent = nullptr);

    QStandardItemModel *GetModel() const { return m_model; }
    ImageGridViewDelegate *GetDelegate() const { return m_delegate; }
    // Cell size: the skin's item size plus its right and bottom gaps.
    static int ColumnWidth();
    static int RowHeight();

private:
    QStandardItemModel *m_model = nullptr;
    ImageGridViewDelegate *m_delegate = nullptr;
};
