/*
 * Edits one task: builds its pages in steps on the first show, imports the task's JSON into them,
 * and on save lays their exports over that JSON and sends it. The window is masked from the
 * constructor until FinishUi, and m_ready tells the handlers that all pages exist. The pages form
 * one revertable group, whose dirty state decides whether a save is needed and whether closing
 * asks first. A save started by the preview button switches to the preview only in SaveBack.
 */
#include "apps/videoanalytics/VAEditWindow.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QTimer>

#include "apps/videoanalytics/VAInfoPage.h"
#include "apps/videoanalytics/VASchedulePage.h"
#include "apps/videoanalytics/VASettingPage.h"
#include "apps/videoanalytics/VAParamPage.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/button/BorvToggleButton.h"
#include "widget/window/WindowLookups.h"

// A task that is not a JSON object becomes an empty one, so the key access here and in Export has
// an object to work on. The two keys are dropped from m_task because Export starts from it and
// would send them back.
VAEditWindow::VAEditWindow(const Json::Value &task) : m_task(task.isObject() ? task : Json::Value(Json::objectValue))
{
    m_task.removeMember("enable");
    m_task.removeMember("deleted");
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::VIDEO_ANLYSIS, SKIN_VIDEO_ANLYSIS::EDIT_WINDOW_SIZE));
    // Stays up until FinishUi has built and filled the last page.
    SlotMask(true);
}

VAEditWindow::~VAEditWindow() = default;

int VAEditWindow::GetTaskId() const
{
    return JsonIn(m_task, "id", 0);
}

// A window can be shown more than once, for instance after being hidden, so the flag keeps the
// pages from being built twice.
void VAEditWindow::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    if (m_built) {
        return;
    }
    m_built = true;
    InitUi();
}

void VAEditWindow::closeEvent(QCloseEvent *event)
{
    // Sent before the base class handles the event, while the window still exists for its
    // listeners; it deletes itself once closed.
    emit SigClose(this);
    BorvWindow::closeEvent(event);
}

// The pages are built one per turn of the event loop, under the window's mask, so that no step
// holds the GUI thread for longer than a frame: the General page with the frame and its buttons,
// the Settings page, the Parameters page's form, its live cell, then the Schedule page and the
// import of the task into every page.
void VAEditWindow::InitUi()
{
    m_tabs = new BorvTabWidget(GetContent());
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_info = new VAInfoPage(m_tabs->GetPageParent(), false);
    m_tabs->AddTab(m_info, StrTable::LoadStr(StrTable::vtry_common_general));
    m_tabs->setContentsMargins(8, 10, 8, 0);
    AddContent(m_tabs);
    AddRightBtn(BOTTOM_BTN_CLOSE);
    AddRightBtn(BOTTOM_BTN_SAVE);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &VAEditWindow::SlotClose);
    connect(GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &VAEditWindow::SlotClose);
    connect(GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, [this]() {
        // The button exists before the other pages do, and CanSave uses the Parameters page
        // without a null test.
        if (m_ready && CanSave(false)) {
            SlotSave(false);
        }
    });
    m_info->InitComponent();
    // Each step queues the next from inside itself, which fixes their order. With the window as
    // context, a pending step is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this]() {
        m_setting = new VASettingPage(m_tabs->GetPageParent());
        m_tabs->AddTab(m_setting, StrTable::LoadStr(StrTable::vtry_common_setting));
        QTimer::singleShot(0, this, [this]() {
            InitParamPage();
            QTimer::singleShot(0, this, [this]() {
                m_param->InitPlayer();
                QTimer::singleShot(0, this, [this]() { FinishUi(); });
            });
        });
    });
}

void VAEditWindow::InitParamPage()
{
    m_param = new VAParamPage(m_tabs->GetPageParent(), false, true);
    m_tabs->AddTab(m_param, StrTable::LoadStr(StrTable::vtry_common_common_parameter));
    // "Save and Preview" follows the tab pressed on the tab bar: shown on Parameters only.
    GetBottomBar()->AddCustRight(m_param->GetBtnPreview());
    m_param->GetBtnPreview()->hide();
    // Compares the page itself, so the button does not depend on the position of the tab.
    connect(m_tabs, &BorvTabWidget::SigClickTabButton, this, [this](int, int tabIndex) {
        m_param->GetBtnPreview()->setVisible(m_tabs->GetPage(tabIndex) == m_param);
        GetBottomBar()->UpdateStatusWidgetWidth();
    });
    connect(m_param, &VAParamPage::SigBtnPreviewClicked, this, &VAEditWindow::SlotBtnPreviewClicked);
    connect(m_param, &VAParamPage::SigMask, this, &BorvBaseWindow::SlotMask);
    connect(m_param, &VAParamPage::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
}

void VAEditWindow::FinishUi()
{
    m_schedule = new VASchedulePage(m_tabs->GetPageParent());
    // With owner_app 1 the schedule gets no tab, but the page is still built because Import,
    // Export and the revertable group use it in either case. It is hidden since no tab controls
    // its visibility.
    if (JsonIn(m_task, "owner_app", 0) != 1) {
        m_tabs->AddTab(m_schedule, StrTable::LoadStr(StrTable::vtry_common_schedule));
    } else {
        m_schedule->hide();
    }
    AddRevertable(m_info);
    AddRevertable(m_param);
    AddRevertable(m_setting);
    AddRevertable(m_schedule);
    // Set before Import, which otherwise stops after the window title and leaves the pages empty.
    m_ready = true;
    Import();
    SlotUnmask();
}

void VAEditWindow::Import()
{
    SetTitle(QStringLiteral("%1 - %2").arg(StrTable::LoadStr(StrTable::video_analytics_edit_video_analytics_task),
                                         QString::fromStdString(JsonIn(m_task, "name", ""))));
    if (!m_ready) {
        return;
    }
    m_info->Import(m_task);
    m_param->Import(m_task, true);
    m_setting->Import(m_task);
    m_schedule->Import(m_task);
}

bool VAEditWindow::IsValid()
{
    return m_info->IsValid() && m_param->IsValid();
}

bool VAEditWindow::CanSave(bool blFromBtnPreview)
{
    // The parameters are checked only once the information page is valid; a refusal goes to the
    // first invalid field on its own tab and names it.
    const bool infoValid = m_info->IsValid();
    if (!infoValid || !m_param->IsValid()) {
        QWidget *field = BorvInvalidField::FirstField(infoValid ? static_cast<QWidget *>(m_param) : m_info);
        BorvInvalidField::Reveal(field);
        SlotShowWarning(BorvInvalidField::Message(field), BorvStatusWidget::kStatusShowMs);
        return false;
    }
    if (!m_param->IsSavable()) {
        return false;
    }
    // The preview button passes even with nothing changed, because the preview is started by the
    // reply to a save and so needs one to be sent.
    if (blFromBtnPreview || IsDirty()) {
        return true;
    }
    SlotShowStatus(STATUS_WARN_NO_CHANGE);
    return false;
}

// Starts from a copy of the loaded task, so keys that no page exports are still sent with the
// save.
Json::Value VAEditWindow::Export()
{
    Json::Value out = m_task;
    out["blEditMode"] = true;
    VTRYJson::ApplyTo(out, m_info->Export(), true);
    VTRYJson::ApplyTo(out, m_param->Export(), true);
    VTRYJson::ApplyTo(out, m_setting->Export(), true);
    VTRYJson::ApplyTo(out, m_schedule->Export(), true);
    return out;
}

void VAEditWindow::SlotBtnPreviewClicked(bool blEditMode)
{
    if (!m_ready) {
        return;
    }
    // Leaving the preview needs no save and no check; only entering it does.
    if (!blEditMode) {
        m_param->ToggleAnlysViewMode();
    } else if (CanSave(true)) {
        // Preview starts only once the save has succeeded (SaveBack): a refused save leaves the
        // page editing the user's values.
        SlotSave(true);
    }
    m_param->UpdateBtnPreview();
}

void VAEditWindow::SlotSave(bool blFromBtnPreview)
{
    // Kept for SaveBack, which has no other sign of which button started the save.
    m_previewAfterSave = blFromBtnPreview;
    SlotMask(blFromBtnPreview);
    SlotShowStatus(STATUS_SAVING);
    Json::Value params = Export();
    params.removeMember("trigger_alert");
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<VAEditWindow>(this, &VAEditWindow::SaveBack));
    SendWebApi(QStringLiteral("BORV.Vantory.IVA"), QStringLiteral("SaveTask"), 1, GetAppCrvId(this), params,
               QSharedPointer<Destructible>(), callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Unmasks and clears the status for either result. The preview flag is read and reset before the
// result is tested, so a failed save does not leave it set.
void VAEditWindow::SaveBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    SlotUnmask();
    SlotClearStatus();
    const bool preview = m_previewAfterSave;
    m_previewAfterSave = false;
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return;
    }
    SlotShowStatus(STATUS_SUCCESS_APPLIED);
    CommitChange();
    // The toggle works in both directions, so the mode is tested again: on a page already in
    // preview it would switch back to editing.
    if (preview && m_param->IsEditMode()) {
        m_param->ToggleAnlysViewMode();
        m_param->UpdateBtnPreview();
    }
}

// Before m_ready there is nothing the user could have edited, so the window closes without asking.
// Otherwise a dirty form closes only on Yes, and any other answer leaves it open with its edits.
void VAEditWindow::SlotClose()
{
    if (!m_ready || !IsDirty()) {
        close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange),
                                                   ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this]() { close(); });
}
