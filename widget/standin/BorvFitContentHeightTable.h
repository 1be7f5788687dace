#pragma once
// Stand-in: the kit's table whose height follows its rows, as far as the table panel uses it:
// no scroll bars, no headers, SigSelected() when a row becomes selected. Replaced by the item
// views' table (item views, tables ...), whose interface this one follows. GUI thread only.

#include <QTableView>

class QAbstractItemDelegate;

class BorvFitContentHeightTable : public QTableView
{
    Q_OBJECT
public:
    explicit BorvFitContentHeightTable(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void SetItemDelegate(QAbstractItemDelegate *delegate);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void SigSelected();

private:
    void FitHeight();
};
