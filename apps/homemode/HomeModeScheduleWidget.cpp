/*
 * Builds two schedule tabs on demand and keeps them in step with the home-mode store. Data comes
 * in from the store's SigInfoUpdated through SlotUpdateUi and UpdateUi to FillFromStore, which
 * loads both tabs and commits them as the unchanged state. It goes out through Save, whose reply
 * in SaveCallback asks for a reload and leaves the tabs alone. m_saving links the two paths: it
 * lets the update that follows a save be reported as that save's success. A non-null m_tabs stands
 * for "the tabs exist", so methods test it before they touch either tab.
 */
#include "apps/homemode/HomeModeScheduleWidget.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/homemode/OneTimeTabWidget.h"
#include "apps/homemode/ScheduleTabWidget.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeScheduleWidgetFile {
const char kApi[] = "BORV.Vantory.HomeMode";
// How long a warning stays in the bottom bar.
constexpr int kWarningMs = 5000;
}  // namespace HomeModeScheduleWidgetFile

// Only the empty layout and the store connection are made here. An update that arrives before the
// tabs exist is harmless: FillFromStore returns early, and EnsureBuilt fills from the store later.
HomeModeScheduleWidget::HomeModeScheduleWidget(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeScheduleWidget::SlotUpdateUi);
    }
}

void HomeModeScheduleWidget::EnsureBuilt()
{
    // Makes repeated calls free, so each getter and every show can call this without a second pair
    // of tabs or a refill over the user's edits.
    if (m_tabs) {
        return;
    }
    m_tabs = new BorvTabWidget(this);
    m_schedule = new ScheduleTabWidget(m_tabs->GetPageParent());
    m_oneTime = new OneTimeTabWidget(m_tabs->GetPageParent());
    m_tabs->AddTab(m_schedule, StrTable::LoadStr(StrTable::axis_access_controller_recurrence));
    m_tabs->AddTab(m_oneTime, StrTable::LoadStr(StrTable::axis_access_controller_one_time));
    // Both tabs may hold changes at once.
    m_tabs->EnableDirtyCheck(false);
    layout()->addWidget(m_tabs);
    // Made at the first show: a child added to a shown widget is shown by hand.
    if (isVisible()) {
        m_tabs->show();
    }
    // Made after the store's load: both tabs show what it holds now.
    FillFromStore();
}

void HomeModeScheduleWidget::showEvent(QShowEvent *event)
{
    EnsureBuilt();
    QWidget::showEvent(event);
}

BorvTabWidget *HomeModeScheduleWidget::GetTabWidget()
{
    EnsureBuilt();
    return m_tabs;
}

ScheduleTabWidget *HomeModeScheduleWidget::GetScheduleTab()
{
    EnsureBuilt();
    return m_schedule;
}

OneTimeTabWidget *HomeModeScheduleWidget::GetOneTimeTab()
{
    EnsureBuilt();
    return m_oneTime;
}

bool HomeModeScheduleWidget::IsValid()
{
    // Tabs that were never made hold nothing to refuse. Otherwise the one-time tab's check
    // decides, and it also marks or clears its two fields as it runs.
    return !m_oneTime || m_oneTime->IsValid();
}

void HomeModeScheduleWidget::Save()
{
    using namespace HomeModeScheduleWidgetFile;
    // This must come before the tabs are used: IsDirty is false while they are not made, so past
    // this point m_schedule and m_oneTime are set.
    if (!IsDirty()) {
        if (m_bar) {
            m_bar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kWarningMs);
        }
        return;
    }
    if (!IsValid()) {
        if (m_bar) {
            m_bar->SlotShowWarning(BorvInvalidField::GoTo(this), kWarningMs);
        }
        return;
    }
    // Set before the request goes out and left set on success, until UpdateUi sees the reloaded
    // record. Only a failure clears it in the callback.
    m_saving = true;
    if (m_bar) {
        m_bar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    }
    Json::Value params(Json::objectValue);
    QString method;
    if (m_schedule->IsDirty()) {
        m_schedule->Export(params);
        method = QStringLiteral("SaveSchedule");
    } else {
        m_oneTime->Export(params);
        method = QStringLiteral("SaveOneTimeSwitch");
    }
    SendWebApi(QString::fromLatin1(kApi), method, 1, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeScheduleWidget>(
                   this, &HomeModeScheduleWidget::SaveCallback)));
}

void HomeModeScheduleWidget::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                          QSharedPointer<Destructible>)
{
    // Success is not shown here. The reload makes the store announce its record, and UpdateUi then
    // shows the message together with the server's values.
    if (ok) {
        if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
            home->Load(GetAppCrvId(this));
        }
        return;
    }
    // The user's values stay, still unsaved; the next update of the record is not this save's.
    const QString message = GetErrorMsg(data);
    VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to save, errmsg: %s", message.toUtf8().constData());
    m_saving = false;
    if (m_bar) {
        m_bar->SlotShowWarning(message);
    }
}

void HomeModeScheduleWidget::SlotUpdateUi(int CrvId)
{
    // The signal names the server whose record changed; updates of servers other than this
    // window's are ignored.
    if (CrvId == GetAppCrvId(this)) {
        UpdateUi();
    }
}

void HomeModeScheduleWidget::UpdateUi()
{
    using namespace HomeModeScheduleWidgetFile;
    // Cleared at the first update, so a later one, for instance after a change made elsewhere,
    // refills the tabs without repeating the success message.
    if (m_saving) {
        m_saving = false;
        if (m_bar) {
            m_bar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kWarningMs);
        }
    }
    FillFromStore();
}

void HomeModeScheduleWidget::FillFromStore()
{
    if (!m_tabs) {
        return;
    }
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    const Json::Value info = home ? home->GetJson(GetAppCrvId(this)) : Json::Value();
    // With no record to show, the tabs keep their present values and their changed state.
    if (!info.isObject() || info.empty()) {
        return;
    }
    m_schedule->UpdateUi(info);
    m_oneTime->UpdateUi(info);
    // Committed after both are filled, so that IsDirty compares with the server's values. Without
    // this, the fill itself could count as a user's change.
    m_schedule->CommitChange();
    m_oneTime->CommitChange();
}

void HomeModeScheduleWidget::Reset()
{
    EnsureBuilt();
    m_schedule->Reset();
    m_oneTime->Reset();
}

void HomeModeScheduleWidget::Revert()
{
    // Tabs not yet made have nothing to take back, so this does not build them. Reset and
    // IsDefault do, because they need the actual fields.
    if (m_tabs) {
        m_schedule->Revert();
        m_oneTime->Revert();
    }
}

bool HomeModeScheduleWidget::IsDirty()
{
    return m_tabs && (m_schedule->IsDirty() || m_oneTime->IsDirty());
}

bool HomeModeScheduleWidget::IsDefault()
{
    EnsureBuilt();
    return m_schedule->IsDefault() && m_oneTime->IsDefault();
}

void HomeModeScheduleWidget::CommitChange()
{
    if (m_tabs) {
        m_schedule->CommitChange();
        m_oneTime->CommitChange();
    }
}
