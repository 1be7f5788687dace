/*
 * Joins the settings form and the analytics overlay into one editable page. Import gives both the
 * same task, Export merges what both return, and both are registered in the page's revertable
 * group so that they are handled together. IsSavable relies on the task id that Import stored.
 */
#include "apps/videoanalytics/standin/VAParamPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "apps/videoanalytics/standin/VAStandInWindow.h"
#include "core/JournalDefs.h"
#include "core/VTRYJson.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VASettingForm.h"
#include "strings/StrTable.h"
#include "widget/BorvAppWindow.h"
#include "widget/BorvMsgWidget.h"
#include "widget/VATaskData.h"
#include "widget/VAUtils.h"
#include "widget/WindowLookups.h"

VAParamPage::VAParamPage(QWidget *parent, bool wizard) : QWidget(parent), m_wizard(wizard)
{
    // The form scrolls in its column; the overlay lies on a dark surface where the video would be.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    m_form = new VASettingForm(scroll, false);
    scroll->setWidget(m_form);
    // The horizontal scroll bar is off, so the column must fit the form and the vertical bar side
    // by side: a form 300 wide with a bar of 14 gives 314. Otherwise the bar would take its room
    // from the form.
    scroll->setFixedWidth(m_form->width() + scroll->verticalScrollBar()->sizeHint().width());
    auto *surface = new QFrame(this);
    surface->setObjectName(QStringLiteral("PlayerWidget"));
    // The selector names this one frame, so the background and border are not inherited by the
    // overlay inside it. The layout margins of 1 below leave the border visible.
    surface->setStyleSheet(QStringLiteral("QFrame#PlayerWidget{background-color: #1b1f24; border: 1px solid #5a6068;}"));
    surface->setMinimumSize(320, 180);
    surface->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *surfaceLayout = new QVBoxLayout(surface);
    surfaceLayout->setContentsMargins(1, 1, 1, 1);
    m_overlay = new BorvOsdVideoAnalysisPanel(nullptr);
    m_overlay->setParent(surface);
    surfaceLayout->addWidget(m_overlay);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(scroll);
    layout->addWidget(surface, 1);
    m_overlay->BindSettingForm(m_form);
    connect(m_form, &VASettingForm::SigObjectSizeEditClicked, this,
            [this](int) { OpenNotAvailable(StrTable::LoadStr(StrTable::video_analytics_object_size_limit)); });
    connect(m_form, &VASettingForm::SigOpenSimulator, this,
            [this]() { OpenNotAvailable(StrTable::LoadStr(StrTable::video_analytics_video_simulator)); });
    // Both parts must be registered, or a change in one of them would escape the group's handling.
    AddRevertable(m_form);
    AddRevertable(&m_overlay->GetRevertableGroup());
}

void VAParamPage::OpenNotAvailable(const QString &title)
{
    auto *window = new VAStandInWindow(this, title);
    window->Show(GetAppWindow(this));
}

void VAParamPage::Import(const Json::Value &task, bool commit)
{
    // A task without an id counts as task 0.
    m_taskId = JsonIn(task, "id", 0);
    m_form->Import(task);
    m_overlay->Import(task, true, -1);
    m_overlay->SetCrvId(GetAppCrvId(this));
    // Committing comes last, when form and overlay both hold the new task's values.
    if (commit) {
        CommitChange();
    }
}

Json::Value VAParamPage::Export()
{
    Json::Value out = m_form->Export();
    VTRYJson::ApplyTo(out, m_overlay->Export(), false);
    return out;
}

bool VAParamPage::IsValid()
{
    return m_form->IsValid();
}

bool VAParamPage::IsSavable()
{
    // A missing store and a deleted task end in the same message box, but only the missing store
    // is logged. The id tested is the one from the last Import, so Import has to come first.
    const VATaskData *tasks = VAUtils::GetAppStore(this);
    if (tasks && !tasks->GetTaskDeletedValue(m_taskId)) {
        return true;
    }
    if (!tasks) {
        VTRY_LOG(LOG_CATEG_VIDEO_ANALYTICS, LOG_LEVEL_ERROR, "Failed to get QVA app store");
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::common_error_system), ICON_TYPE_NONE, MSG_BTNS_OK);
    return false;
}
