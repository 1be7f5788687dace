/*
 * Edits the two speed limits of an archiving task and the weekly plan that says when each applies.
 * OpenBandwidthControlApp is the way in: it looks up the task's window in the shared list or
 * creates one, and InitData must give a new window its task before it is shown, because showEvent
 * and saving rely on m_taskId. A save goes to the host and only a successful reply commits the
 * fields, so after a failure the form still counts as changed.
 */
#include "apps/archiving/BandwidthControlApp.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>

#include <climits>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "store/ArchivingUtil.h"
#include "store/BorvArchivingInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/schedule/BorvScheduleDefs.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

// Holds plain pointers and owns nothing: the constructor adds a window and the destructor removes
// it.
QList<BandwidthControlApp *> BandwidthControlApp::m_AppList;

namespace BandwidthControlAppFile {
const int kMaxLimit = 1000000;
}  // namespace BandwidthControlAppFile

// Built at the first call, when the string table is read, and kept for the life of the program, so
// the returned reference stays valid. Legend and picker share it, which gives the same number the
// same colour and meaning in both: 1 unlimited, 2 the first limit, 3 the second.
const QList<ScheduleInfo> &BandwidthControlApp::ScheduleValues()
{
    static const QList<ScheduleInfo> kValues = [] {
        const QString kbs = QLatin1Char(' ') + StrTable::LoadStr(StrTable::archive_kbs);
        return QList<ScheduleInfo>{
            {1, SCHEDULE_COLOR_BLUE, StrTable::LoadStr(StrTable::archive_unlimited)},
            {2, SCHEDULE_COLOR_GREEN, StrTable::LoadStr(StrTable::archive_speed_limit_1) + kbs},
            {3, SCHEDULE_COLOR_ORANGE, StrTable::LoadStr(StrTable::archive_speed_limit_2) + kbs},
        };
    }();
    return kValues;
}

BandwidthControlApp::BandwidthControlApp(int id, ScreenBaseIf *screen)
    : BorvAppWindow(APP_BANDWIDTH_CONTROL, id, screen, WINDOW_MARGIN_NORMAL)
{
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::ARCHIVING, SKIN_ARCHIVING::BANDWIDTH_APP_WIN_SIZE));
    ClearWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE);

    auto *container = new QWidget(GetContent());
    auto *grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 250);
    grid->setColumnMinimumWidth(1, 300);
    m_legend = new BorvScheduleLegend(container, ScheduleValues(), 1);
    m_legend->setFixedHeight(100);
    m_limit1 = new BorvLineEdit(container, VTYPE_NUMBER, false);
    m_limit2 = new BorvLineEdit(container, VTYPE_NUMBER, false);
    for (BorvLineEdit *field : {m_limit1, m_limit2}) {
        // InitData shows 0 for a limit the task does not have, and 0 is below this range. Both
        // limits must therefore be filled in before a save, even if the schedule uses neither.
        field->SetIntRange(1, BandwidthControlAppFile::kMaxLimit, true);
    }
    m_picker = new BorvSchedulePicker(container, ScheduleValues());
    // The legend covers rows 0 to 2, one for each of its entries. The fields stand in rows 1 and
    // 2, beside the entries for the first and second limit, and the row of the unlimited entry has
    // no field. The picker below spans all columns.
    grid->addWidget(m_legend, 0, 0, 3, 1);
    grid->addWidget(m_limit1, 1, 1);
    grid->addWidget(m_limit2, 2, 1);
    grid->addWidget(m_picker, 3, 0, 1, -1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    // Connected before the type is set, so that the picker learns of the starting choice as well.
    connect(m_legend, &BorvScheduleLegend::SigScheduleTypeChanged, m_picker, &BorvSchedulePicker::SlotSelectorChange);
    m_legend->SetScheduleType(1);
    AddContent(container);

    m_bottomBar = new BorvBottomBar(this);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    AddBottom(m_bottomBar);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &BandwidthControlApp::SlotSave);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this,
            &BorvAppWindow::SlotCheckClose);

    m_AppList.append(this);
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigArchivingDeleted, this, &BandwidthControlApp::SlotArchivingDeleted);
    }
}

BandwidthControlApp::~BandwidthControlApp()
{
    // Without this, GetBandwidthControlApp would read a deleted window at the next lookup.
    m_AppList.removeAll(this);
}

int BandwidthControlApp::GetMaxInstance()
{
    // The number of windows is not bounded here; OpenBandwidthControlApp keeps it to one per task.
    return INT_MAX;
}

BandwidthControlApp *BandwidthControlApp::GetBandwidthControlApp(int id)
{
    for (BandwidthControlApp *app : qAsConst(m_AppList)) {
        if (app->m_taskId == id) {
            return app;
        }
    }
    return nullptr;
}

// A window already open for the task is only shown again, without InitData, so edits not yet saved
// in it survive. A new one opens on the screen under the cursor.
void BandwidthControlApp::OpenBandwidthControlApp(QWidget *parent, int id)
{
    BandwidthControlApp *app = GetBandwidthControlApp(id);
    if (!app) {
        WindowMgrIf *windows = WindowMgrIf::GetInstance();
        MainDialogBase *dialog = MainDialogBase::GetInstance();
        if (!windows || !dialog) {
            return;
        }
        app = qobject_cast<BandwidthControlApp *>(
            windows->CreateApp(dialog->GetScreenByGlbPos(QCursor::pos()), APP_BANDWIDTH_CONTROL, 0, parent));
        if (!app) {
            return;
        }
        app->InitData(id);
    }
    app->Show(nullptr);
}

void BandwidthControlApp::InitData(int id)
{
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // Without the task store an empty value is used, and the form falls back to an empty name,
    // limits of 0 and an empty schedule.
    const Json::Value task = arch ? arch->GetTaskJson(id) : Json::Value();
    const QString title = StrTable::LoadStr(StrTable::archive_bandwidth_control) + QStringLiteral(" - ") +
                          QString::fromStdString(JsonIn(task, "name", ""));
    SetTitle(title);
    SetIconTooltip(title);
    m_limit1->setText(QString::number(JsonIn(task, "bandwidthLimit1", 0)));
    m_limit2->setText(QString::number(JsonIn(task, "bandwidthLimit2", 0)));
    m_picker->ImportSchedule(QString::fromStdString(JsonIn(task, "bwSchedule", "")));
    m_taskId = id;
    // Makes the loaded values the baseline, so a freshly opened form is not dirty.
    CommitChange();
}

bool BandwidthControlApp::IsDirty()
{
    const bool schedule = m_picker->IsDirty();
    VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "EditLimit1:[%s %s] m_pEditLimit2:[%s %s] Schedule:[%d]",
             m_limit1->text().left(32).toUtf8().constData(), m_limit1->GetOriText().left(32).toUtf8().constData(),
             m_limit2->text().left(32).toUtf8().constData(), m_limit2->GetOriText().left(32).toUtf8().constData(),
             schedule);
    return schedule || m_limit1->IsDirty() || m_limit2->IsDirty();
}

void BandwidthControlApp::CommitChange()
{
    m_limit1->CommitChange();
    m_limit2->CommitChange();
    m_picker->CommitChange();
}

bool BandwidthControlApp::IsLegal()
{
    // Both results are taken first; calling Validate inside the return would skip the second field
    // when the first is illegal.
    const bool first = m_limit1->Validate() == REASON_NONE;
    const bool second = m_limit2->Validate() == REASON_NONE;
    return first && second;
}

QString BandwidthControlApp::GetHelpIndex()
{
    // The help is looked up under the archiving app, not under this window's own app id.
    return HelpUtils::GetHelpIndex(APP_ARCHIVING, QStringLiteral("Bandwidth"), QStringLiteral("bandwidth_control"));
}

// The limits go out as integers, so "2048" is sent as 2048. toInt gives 0 for text that is no
// number, which is why SlotSave checks IsLegal first.
Json::Value BandwidthControlApp::BuildSaveParams() const
{
    Json::Value params(Json::objectValue);
    params["id"] = m_taskId;
    params["bandwidthLimit1"] = m_limit1->text().toInt();
    params["bandwidthLimit2"] = m_limit2->text().toInt();
    params["bwSchedule"] = m_picker->ExportSchedule().toStdString();
    return params;
}

void BandwidthControlApp::SlotSave()
{
    if (!IsDirty()) {
        m_bottomBar->SlotShowStatus(STATUS_WARN_NO_CHANGE);
        return;
    }
    if (!IsLegal()) {
        // IsLegal has just failed, so if the first limit is legal the second must be the wrong
        // one. With both wrong, the first is shown.
        QWidget *field = m_limit1->IsLegal() ? m_limit2 : m_limit1;
        BorvInvalidField::Reveal(field);
        m_bottomBar->SlotShowWarning(BorvInvalidField::Message(field));
        return;
    }
    // The mask stays until the reply. SaveBack commits whatever the fields hold at that moment, so
    // an edit made in between would pass for saved.
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    SendWebApi(QStringLiteral("BORV.Vantory.Archiving.Pull"), QStringLiteral("SaveTask"), 1, 0, BuildSaveParams(),
               QSharedPointer<Destructible>(),
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<BandwidthControlApp>(this, &BandwidthControlApp::SaveBack)),
               // The save of the archiving app names the password for encryption; this form has none.
               QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void BandwidthControlApp::SaveBack(bool ok, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    SlotUnmask();
    m_bottomBar->SlotClearStatus(0);
    if (ok) {
        VTRY_LOG(LOG_CATEG_ARCHIVING, LOG_LEVEL_DEBUG, "Bandwidth saved: %s", VTRYJson::WriteRedacted(data).c_str());
        CommitChange();
        m_bottomBar->SlotShowStatus(STATUS_SUCCESS_APPLIED);
        return;
    }
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::vtry_common_error_system), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void BandwidthControlApp::SlotArchivingDeleted(int ArchId)
{
    // Other tasks' deletions reach this slot too, as the signal goes to every open window. An id
    // of 0 closes nothing.
    if (ArchId == m_taskId && m_taskId != 0) {
        SlotClose();
    }
}

void BandwidthControlApp::showEvent(QShowEvent *event)
{
    BorvAppWindow::showEvent(event);
    const BorvArchivingInfo *arch = GlobalStore::GetArchInfo();
    // The form is covered when its task is deleted or is a one-time task that has finished. This
    // is checked at each show, and the mask is created at most once.
    const bool locked = arch && (arch->IsDeletedTask(m_taskId) || ArchivingUtil::IsOneTimeCompleted(m_taskId));
    if (locked && !m_mask) {
        m_mask = new BorvLoadingMask(GetContent(), LOADING_MASK_STYLE_DIMMED);
        m_mask->Show(false);
        GetContent()->installEventFilter(this);
    }
}

bool BandwidthControlApp::eventFilter(QObject *watched, QEvent *event)
{
    if (m_mask && watched == GetContent() && event->type() == QEvent::Resize) {
        // The mask is sized by hand to follow the content. The event is still passed to the base
        // class, so the content handles its resize as usual.
        m_mask->resize(GetContent()->size());
    }
    return BorvAppWindow::eventFilter(watched, event);
}
