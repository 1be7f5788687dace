#pragma once
// The right-hand list of the camera picker, also usable alone (the sequence editor): a title, an
// empty picture and the list view (BorvAddDelListView, object name "IncludedCameras") on a
// two-page stack, the empty picture first. It accepts drops from the source tree and from its own
// rows, but only of drags carrying its scope id ("DragScopeId"), so that drags travel only
// between the two halves of one picker.
//
// Contract:
// - A drop from a source tree emits SigItemFromSrcList(point) then SigItemDrop(). A drop of its
//   own rows is refused as a move (the origin keeps them), emits SigItemFromLocal(point) when
//   local moving is on, and SigItemDrop() in both cases. Points are relative to the area below
//   the title.
// - SlotRemoveCamItems removes the given rows highest first (rows outside the model are
//   skipped), clears the selection and emits SigRemoveCamItems(ids) then SigRemoveCamItems(rows).
// - Not standalone: the empty picture shows while the list has no row, and the view's selection
//   changes go to the parent's SlotUpdateBtnLeftArrow. Standalone: the empty picture shows only
//   until the first row is set, the last row is removed or SetListEmpty is called.
// GUI thread only.

#include <QByteArray>
#include <QItemSelection>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class BorvAddDelListView;
class BorvAddDelListViewDelegate;
class QLabel;
class QStackedWidget;
class QStandardItem;

class SelectedCamListWidget : public QWidget
{
    Q_OBJECT
public:
    SelectedCamListWidget(QWidget *parent, bool standalone);

    BorvAddDelListView *GetListView() const { return m_listView; }
    void InsertItem(int row, QStandardItem *item);
    void SetItem(int row, QStandardItem *item);
    // Appends the rows at once, sorted once.
    void AppendItems(const QList<QStandardItem *> &items);
    void RemoveRow(int row);
    void SetListEmpty(bool empty);
    void SetLocalMovable(bool movable) { m_localMovable = movable; }
    void SetDragScopeId(const QByteArray &scopeId);
    void SetTitle(const QString &title);
    void SetItemDelegate(BorvAddDelListViewDelegate *delegate);
    void SetAutoSortEnable(bool enable, int role);
    void SetEmptyImage(const QString &path);

    // For tests and galleries.
    bool IsEmptyPictureShown() const;
    QLabel *GetTitleLabel() const { return m_title; }
    bool IsStandalone() const { return m_standalone; }

signals:
    void SigRemoveCamItems(const QStringList &UniqueIdList);
    void SigRemoveCamItems(const QList<int> &Rows);
    void SigItemFromSrcList(QPoint Pos);
    void SigItemFromLocal(QPoint Pos);
    void SigItemDrop();
    // Declared for callers that listen for them; the list itself never emits them.
    void SigItemSelectedCount(int Count);
    void SigItemDragEnter(QPoint Pos);
    void SigItemDragMove(QPoint Pos);

public slots:
    void SlotRemoveCamItem(int Row);
    void SlotRemoveCamItems(QList<int> Rows);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void AfterRowsChanged();

    bool m_standalone;
    bool m_localMovable = false;
    bool m_autoSort = false;
    QByteArray m_scopeId;
    QLabel *m_title = nullptr;
    QLabel *m_emptyPicture = nullptr;
    QStackedWidget *m_holder = nullptr;
    BorvAddDelListView *m_listView = nullptr;
};
