#include "desktop/download/DownloadHistoryDialog.h"

#include <QHBoxLayout>

#include "desktop/download/DownloadHistoryWidget.h"
#include "strings/StrTable.h"

DownloadHistoryDialog::DownloadHistoryDialog() : QWidget(nullptr)
{
    setWindowTitle(StrTable::LoadStr(StrTable::edge_storage_download_list));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::MSWindowsFixedSizeDialogHint);
    InitUi();
}

void DownloadHistoryDialog::InitUi()
{
    m_pWidget = new DownloadHistoryWidget(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pWidget);
    m_pWidget->adjustSize();
    adjustSize();
}
