/*
 * Builds a window around one DownloadHistoryWidget and fits the window to it; the activation,
 * deactivation and abort slots do nothing.
 */
#include "apps/downloads/DownloadHistoryApp.h"

#include <QBoxLayout>

#include "desktop/BorvAppDefs.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "strings/StrTable.h"

DownloadHistoryApp::DownloadHistoryApp(int crvId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_DOWNLOAD_HISTORY, crvId, screen, WINDOW_MARGIN_NORMAL)
{
    SetWindowFlag(WINDOW_FLAG_MINIMIZE, false);
    SetWindowFlag(WINDOW_FLAG_CENTER, true);
    InitUi();
    RetranslateUi();
}

DownloadHistoryApp::~DownloadHistoryApp() = default;

void DownloadHistoryApp::InitUi()
{
    m_pWidget = new DownloadHistoryWidget(GetContent());
    // The body may have no layout, in which case its margins stay as they are.
    if (QLayout *body = GetBody()->layout())
        body->setContentsMargins(6, 0, 6, 6);
    GetContentLayout()->addWidget(m_pWidget);
    // Sizes are settled from the inside out, because each adjustSize works from the size hint of
    // what it holds.
    m_pWidget->adjustSize();
    GetContent()->adjustSize();
    GetBody()->adjustSize();
    adjustSize();
}

void DownloadHistoryApp::Activate() {}

void DownloadHistoryApp::Deactivate() {}

void DownloadHistoryApp::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::edge_storage_download_list));
    BorvAppWindow::RetranslateUi();
}

void DownloadHistoryApp::Abort() {}
