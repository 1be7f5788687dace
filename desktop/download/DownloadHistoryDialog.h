#pragma once
// The top-level window of the download list: titled "Download List", holding one
// DownloadHistoryWidget, deleted when closed. DownloadHistoryWidget::ShowAndRaise opens it or
// brings the open one to the front. GUI thread only.

#include <QWidget>

class DownloadHistoryWidget;

class DownloadHistoryDialog : public QWidget
{
    Q_OBJECT
public:
    DownloadHistoryDialog();
    DownloadHistoryWidget *GetWidget() const { return m_pWidget; }

private:
    void InitUi();
    DownloadHistoryWidget *m_pWidget = nullptr;
};
