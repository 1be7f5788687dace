#pragma once
// The layout form's display of sequence and alert layouts, whose entries are other layouts. In
// edit mode the entries show as the ordered list "Rotation Sequence": layouts are added by
// dragging them from the form's source tree into the list (before the row under the pointer, or
// at the end), reordered by dragging rows inside it and removed by dragging rows out of it. In
// preview mode one entry shows at a time as a read-only preview of its layout (the camera-group
// preview for a camera-group layout), the next one every interval of the form; layouts dropped
// onto the preview are appended, and dragging the shown layout out removes it.
//
// Contract. The display keeps no entries of its own: it edits the form's channel list in place,
// and after every change the entries' locations read 0, 1, 2, ... in list order and the form's
// source tree hides the layouts already in the sequence and the layout being edited. A refresh
// with an unchanged interval leaves a running rotation's count-down alone. A reorder whose row
// count does not match the entries is logged and changes nothing. Layouts are looked up in the
// form's editor; one no longer known shows as an empty layout that cannot be dragged out. GUI
// thread only; the rotation timer is a GUI-thread QTimer (reachable for tests), and a drag
// started here runs QDrag's nested event loop (RunDrag, which tests replace).

#include <QByteArray>
#include <QPoint>

#include "apps/liveview/layouteditor/LayoutDisplayBaseWidget.h"

class GroupPreviewWidget;
class LayoutDisplayWidget;
class QDrag;
class QStackedWidget;
class QStandardItem;
class QTimer;
class SelectedCamListWidget;
class SeqViewListDelegate;
class SeqViewPreviewSenseArea;

class SeqViewDisplayWidget : public LayoutDisplayBaseWidget
{
    Q_OBJECT
public:
    SeqViewDisplayWidget(LayoutForm *form, QWidget *parent);
    ~SeqViewDisplayWidget() override;

    void RetranslateUi();
    void SetDragScopeId(const QByteArray &scopeId);
    void DragLayoutToSrcList();

    int GetPreviewIndex() const { return m_PreviewIndex; }
    QTimer *GetRotationTimer() const { return m_pTimer; }
    SelectedCamListWidget *GetEntryList() const { return m_pList; }
    LayoutDisplayWidget *GetLayoutPreview() const { return m_pLayoutPreview; }
    GroupPreviewWidget *GetGroupPreview() const { return m_pGroupPreview; }
    SeqViewPreviewSenseArea *GetSenseArea() const { return m_pSenseArea; }
    QStackedWidget *GetStack() const { return m_pStack; }

public slots:
    void SetEmptyLayout() override;
    void UpdateLayoutAndText() override;
    void SlotDragLayout();
    void SlotDropFromSrcList(QPoint Pos = QPoint());
    void SlotDropFromLocal(QPoint Pos);
    void SlotRemoveSelectedItem(const QList<int> &RowList);
    void SlotChangePreviewLayout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // QDrag's exec with the move action; target is the widget of this client it ended on.
    virtual Qt::DropAction RunDrag(QDrag *drag, QObject *&target);

private:
    void Init();
    void InitSequenceLayoutWidget();
    void InitPreviewWidget();
    void Renumber();
    QStandardItem *NewRowItem(const QString &name) const;

    int m_PreviewIndex = 0;
    QTimer *m_pTimer = nullptr;
    SelectedCamListWidget *m_pList = nullptr;
    SeqViewListDelegate *m_pDelegate = nullptr;
    LayoutDisplayWidget *m_pLayoutPreview = nullptr;
    GroupPreviewWidget *m_pGroupPreview = nullptr;
    SeqViewPreviewSenseArea *m_pSenseArea = nullptr;
    QStackedWidget *m_pStack = nullptr;
};
