#pragma once
// The relay of the notification app's attach-snapshot warning: when the user ticks the
// advanced tab's combine option while the e-mail or push tab attaches event snapshots, it asks
// its window to warn that combining drops the attachments (SigShowCompactChkMsgBox). Owned by
// the window. GUI thread only.

#include <QWidget>

class NotifyWidget;

class NotifyDataBridge : public QWidget
{
    Q_OBJECT
public:
    explicit NotifyDataBridge(NotifyWidget *window);

signals:
    void SigShowCompactChkMsgBox();

public slots:
    void SlotShowAttachSnapshotHint();

private:
    NotifyWidget *m_window;
};
