/*
 * Logs each preview request and keeps it in one list shared by the whole process, which callers
 * read as a copy and can empty.
 */
#include "widget/standin/PreviewPlayerWidget.h"

#include "core/JournalSender.h"

namespace PreviewPlayerWidgetImpl {
QList<PreviewPlayerParam> &Store()
{
    // Constructed on first use, so a request made during static initialisation still finds a ready
    // list.
    static QList<PreviewPlayerParam> requests;
    return requests;
}
}  // namespace PreviewPlayerWidgetImpl

void PreviewPlayerWidget::OpenPreviewerWin(QWidget *, PreviewPlayerParam param)
{
    VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_INFO, "Preview requested: kind %d, camera %d, name [%s]",
             int(param.type), param.camId, qUtf8Printable(param.name));
    PreviewPlayerWidgetImpl::Store().append(param);
}

QList<PreviewPlayerParam> PreviewPlayerWidget::Requests()
{
    return PreviewPlayerWidgetImpl::Store();
}

void PreviewPlayerWidget::ClearRequests()
{
    PreviewPlayerWidgetImpl::Store().clear();
}
