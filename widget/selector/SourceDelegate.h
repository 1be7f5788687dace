#pragma once
// Rows of dark drop-down lists of sources: white text on slate, blue under the mouse. Title
// rows (by row number) are bold, start 4 px from the left and never turn blue; the other rows
// start 11 px in. Texts too wide end in an ellipsis. GUI thread only.

#include <QStyledItemDelegate>

#include <vector>

class SourceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SourceDelegate(QObject *parent = nullptr);

    // Replaces the title rows.
    void SetTitleIndex(const std::vector<int> &rows);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    std::vector<int> m_titleRows;
};
