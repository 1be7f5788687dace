#include "apps/appcenter/standin/AppCntrDownloadWin.h"

#include "strings/StrTable.h"
#include "widget/BorvMsgWidget.h"

bool AppCntrDownloadWin::HasDownload(APPLICATION app)
{
    return app >= APPLICATION_SEAL_CHECK && app <= APPLICATION_VIDEO_CONVERTOR;
}

void AppCntrDownloadWin::Open(QWidget *window, APPLICATION app)
{
    if (!HasDownload(app)) {
        return;
    }
    BorvMsgWidget::ShowMsgBox(window, StrTable::LoadStr(StrTable::appcenter_action_coming), ICON_TYPE_EXCLAMATION,
                              MSG_BTNS_OK);
}
