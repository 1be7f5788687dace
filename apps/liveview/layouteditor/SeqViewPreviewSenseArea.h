#pragma once
// The transparent area over the sequence display's preview: a left press on it starts the drag
// of the shown layout out of the sequence (SigDragItem), and it takes drops of layouts from the
// form's source tree (SigItemDrop), framed in blue (the dynamic property
// "LayoutBlueBorderWidget" on its inner widget "SeqViewPreviewFrame", read by the style sheet)
// while an accepted drag hovers over it. Only drags carrying its scope id are taken. GUI thread only.

#include <QByteArray>
#include <QWidget>

class SeqViewPreviewSenseArea : public QWidget
{
    Q_OBJECT
public:
    explicit SeqViewPreviewSenseArea(QWidget *parent);

    void SetDragScopeId(const QByteArray &scopeId) { m_DragScopeId = scopeId; }
    QByteArray GetDragScopeId() const { return m_DragScopeId; }
    void SetBlueBorderStyle(bool on);
    bool IsBlueBorderStyle() const;
    QWidget *GetBorder() const { return m_pBorder; }

signals:
    void SigDragItem();
    void SigItemDrop();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void Init();
    bool IsOwnScope(const class QMimeData *mime) const;

    QByteArray m_DragScopeId;
    QWidget *m_pBorder = nullptr;
};
