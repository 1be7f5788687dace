#pragma once
// The top-level window of the download list: titled "Download List", holding one
// DownloadHistoryWidget, deleted when closed; it belongs to the main window (in front of it)
// and opens centred on the desktop area, never over the taskbar. DownloadHistoryWidget::ShowAndRaise opens it
// or brings the open one to the front. GUI thread only.

#include <QWidget>

class DownloadHistoryWidget;

class DownloadHistoryDialog : public QWidget
{
    Q_OBJECT
public:
    DownloadHistoryDialog();
    DownloadHistoryWidget *GetWidget() const { return m_pWidget; }
    // Centres the window on the desktop area of the client's screen under the pointer, no larger
    // than that area (the list's least size yields to a smaller desktop).
    void PlaceOnDesktop();

private:
    void InitUi();
    DownloadHistoryWidget *m_pWidget = nullptr;
};
