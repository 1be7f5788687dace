/*
 * Waits for two independent answers, the port list and the module's capability, and builds one row
 * per port once both are there. Building and the removal of old rows share SlotBuildRows, which a
 * zero-interval timer repeats until nothing is left. The first finished build of an existing
 * module starts the input poll, and each poll answer schedules the next poll. m_rows lists the
 * rows of the current build only; validation, saving and polling all go through it.
 */
#include "apps/iomodule/IOModulePortSetting.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModulePortPanel.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/window/BorvMsgWidget.h"

namespace IOModulePortSettingFile {

const char *const kApi = "BORV.Vantory.IOModule";
// At most this many ports are made rows (a module has up to 64).
constexpr Json::ArrayIndex kMaxPorts = 256;
// The time one turn of the event loop builds rows for.
constexpr qint64 kBuildTurnMs = 8;

qint64 Monotonic()
{
    // The static clock starts on the first call and gives milliseconds from then on. Poll spacing
    // needs differences only, and an elapsed timer is meant for those, where the time of day can
    // be set back.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

}  // namespace IOModulePortSettingFile

IOModulePortSetting::IOModulePortSetting(QWidget *parent, IOModuleGlobalInfo *info, int ownerCrvId, int moduleId,
                                         int idOnRecServer)
    : BorvScrollArea(parent, true), m_info(info), m_ownerCrvId(ownerCrvId), m_moduleId(moduleId),
      m_clock(&IOModulePortSettingFile::Monotonic)
{
    // For a module owned by another server, requests go to that server, so the id it knows the
    // module by replaces the local one. Without such an id the local one stays.
    if (ownerCrvId != 0 && idOnRecServer != 0) {
        m_moduleId = idOnRecServer;
    }
    setWidgetResizable(true);
    // One holder for the page's life: a build's rows come and go inside it, never reparented
    // (taking a 64-row tree out of the scroll area cost many frames).
    m_holder = new QWidget;
    auto *holderColumn = new QVBoxLayout(m_holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(0);
    setWidget(m_holder);
    m_pollTimer = new QTimer(this);
    m_pollTimer->setSingleShot(true);
    connect(m_pollTimer, &QTimer::timeout, this, &IOModulePortSetting::SlotPollingDI);
    m_buildTimer = new QTimer(this);
    m_buildTimer->setSingleShot(true);
    // An interval of 0 fires when the event loop has handled what is pending, so input and
    // painting get their chance between two turns.
    m_buildTimer->setInterval(0);
    connect(m_buildTimer, &QTimer::timeout, this, &IOModulePortSetting::SlotBuildRows);
    // The queued connection runs the slot from the event loop, not inside the call that emits the
    // signal.
    if (info) {
        connect(info, &IOModuleGlobalInfo::SigCapRefreshed, this, &IOModulePortSetting::SlotCapRefreshed,
                Qt::QueuedConnection);
    }
}

IOModulePortSetting::~IOModulePortSetting()
{
    // Both requests have this page as their callback's target, so neither is left running after
    // it.
    if (m_enumReqId > 0) {
        AbortReq(m_enumReqId);
    }
    if (m_pollReqId > 0) {
        AbortReq(m_pollReqId);
    }
}

void IOModulePortSetting::SetDataByRecord(const QPersistentModelIndex &row)
{
    // Has to be set before rows are built: each row asks for the module status in its constructor
    // to choose an output's first state text.
    m_status = row.data(IOMOD_ROLE_STATUS).toInt();
    ClearIOListUi();
    SendEnumPort(IOModuleEditorRules::EnumPortParamsOfRecord(
        row.data(IOMOD_ROLE_ID).toInt(), row.data(IOMOD_ROLE_OWNER_CRV_ID).toInt(),
        row.data(IOMOD_ROLE_ID_ON_REC_SERVER).toInt(), row.data(IOMOD_ROLE_HOSTNAME).toString(),
        row.data(IOMOD_ROLE_PORT).toInt(), row.data(IOMOD_ROLE_VENDOR).toString(), row.data(IOMOD_ROLE_MODEL).toString()));
}

void IOModulePortSetting::LoadPortSetting(const Json::Value &params)
{
    ClearIOListUi();
    SendEnumPort(params);
}

void IOModulePortSetting::SendEnumPort(const Json::Value &params)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Send enum port web api, params = '%s'",
                 IOModuleEditorRules::LogText(params).c_str());
    }
    // Only the newest request may fill the page, so one still running is given up first.
    if (m_enumReqId > 0) {
        AbortReq(m_enumReqId);
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModulePortSetting>(this, &IOModulePortSetting::EnumPortCallBack));
    QList<std::string> encNames;
    if (params.isMember("Pass")) {
        encNames.append("Pass");
    }
    m_enumReqId = SendWebApi(QString::fromLatin1(IOModulePortSettingFile::kApi), QStringLiteral("EnumPort"), 2,
                             m_ownerCrvId, params, QSharedPointer<Destructible>(), callback, encNames, nullptr,
                             BorvWebApi::REDIRECT_NONE, false, false);
}

void IOModulePortSetting::EnumPortCallBack(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_enumReqId = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG)) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_DEBUG, "Enum port callback, success = '%d', response = '%s'",
                 int(success), VTRYJson::Write(data).c_str());
    }
    // Set on failure as well: the wait is for an answer, not for a good one.
    m_portReady = true;
    if (success && data.isArray()) {
        m_ports = data;
    } else {
        // A null list counts as zero ports further on, so a failed load ends as an empty build. An
        // answer that succeeds without being an array is treated the same way.
        m_ports = Json::Value();
        if (m_container) {
            m_container->hide();
        }
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
    }
    UpdateIOListUi();
    // Tells that the answer came, not that the rows exist: the call above builds for one turn at
    // most and does nothing while the capability is awaited. SigRowsBuilt is the signal for
    // finished rows.
    emit SigLoadPortSettingFinished();
}

void IOModulePortSetting::SlotCapRefreshed(bool blSuccess)
{
    if (!blSuccess) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_cam_cap_error), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
    }
    // A failed refresh also ends the wait; the rows are then built with whatever capability the
    // module info holds.
    m_capReady = true;
    UpdateIOListUi();
}

void IOModulePortSetting::ResetWaitFlags()
{
    // After this call the next build needs both answers anew. Without it the flags of the previous
    // load stay set and either answer alone can start a build.
    m_portReady = false;
    m_capReady = false;
}

void IOModulePortSetting::ClearIOListUi()
{
    m_building = false;
    // The rows leave the list and the revertable group at once, although their widgets are deleted
    // later. No loop over m_rows can then meet a row that is being taken apart.
    m_rows.clear();
    ClearRevertable();
    if (m_container) {
        // Taken apart over turns, a few rows a turn (64 rows at once are many frames' work).
        m_holder->layout()->removeWidget(m_container);
        m_container->hide();
        m_oldContainers.append(m_container);
        m_container = nullptr;
        m_buildTimer->start();
    }
    m_builtPorts = Json::Value();
    m_builtCap = Json::Value();
}

void IOModulePortSetting::UpdateIOListUi()
{
    // Whichever answer arrives first ends here; the second one builds.
    if (!m_portReady || !m_capReady) {
        return;
    }
    const Json::Value cap = m_info ? m_info->GetCap() : Json::Value();
    // The same ports under the same capability: the rows stand, with what the user changed.
    if (m_container && m_ports == m_builtPorts && cap == m_builtCap) {
        return;
    }
    ClearIOListUi();
    m_builtPorts = m_ports;
    m_builtCap = cap;
    ++m_builds;
    m_container = new QWidget(m_holder);
    auto *column = new QVBoxLayout(m_container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch stays the last item and takes up spare height, which keeps the rows at the top.
    // New rows are inserted in front of it.
    column->addStretch(1);
    m_holder->layout()->addWidget(m_container);
    m_buildNext = 0;
    m_building = true;
    // The first turn runs directly, so a start of the page is there without a pass through the
    // timer.
    SlotBuildRows();
}

void IOModulePortSetting::SlotBuildRows()
{
    QElapsedTimer turn;
    turn.start();
    while (!m_oldContainers.isEmpty() && turn.elapsed() < IOModulePortSettingFile::kBuildTurnMs) {
        QWidget *old = m_oldContainers.first();
        // Looks at direct children only, which are the field sets of the rows and not anything
        // nested in them. They are deleted from the last to the first, and the container follows
        // when none is left.
        const QList<BorvFieldSet *> sets = old->findChildren<BorvFieldSet *>(QString(), Qt::FindDirectChildrenOnly);
        if (sets.isEmpty()) {
            delete m_oldContainers.takeFirst();
        } else {
            delete sets.last();
        }
    }
    // With no build under way the turn only clears old containers, and the timer goes on until
    // they are gone.
    if (!m_building || !m_container) {
        if (!m_oldContainers.isEmpty()) {
            m_buildTimer->start();
        }
        return;
    }
    // A failed load has a null list and gives 0, so the build passes straight to its end.
    const int count = m_ports.isArray() ? int(std::min(m_ports.size(), IOModulePortSettingFile::kMaxPorts)) : 0;
    auto *column = static_cast<QVBoxLayout *>(m_container->layout());
    // Rows go in while the turn has time left (a 64-port module takes many turns), one at least.
    while (m_buildNext < count && (turn.elapsed() < IOModulePortSettingFile::kBuildTurnMs || turn.elapsed() == 0)) {
        // i is the position in the answer and becomes the row's port index; the title shows i + 1,
        // so index 0 reads as 1.
        const int i = m_buildNext++;
        auto *set = new BorvFieldSet(m_container);
        set->SetAnimationEnabled(false);
        auto *row = new IOModulePortPanel(set->GetBodyWidget(), this, i, m_ports[Json::ArrayIndex(i)]);
        set->SetTitle(StrTable::LoadStr(StrTable::camera_camera_attr_port) + QLatin1Char(' ') + QString::number(i + 1));
        InitFldset(set, row, false);
        if (i > 0) {
            set->SetCollapse(true, false);
        }
        // The count includes the stretch: with three rows in place it is 4, and the new set goes
        // in at 3, right before the stretch.
        column->insertWidget(column->count() - 1, set);
        AddRevertable(row);
        m_rows.append(row);
        // m_container as the receiver ends the connection together with the container.
        connect(set, &BorvPanel::SigSizeChanged, m_container, &QWidget::adjustSize);
        connect(row, &IOModulePortPanel::SigSavePortSettingStarted, this,
                &IOModulePortSetting::SigSavePortSettingStarted);
        connect(row, &IOModulePortPanel::SigSavePortSettingFinished, this,
                &IOModulePortSetting::SigSavePortSettingFinished);
    }
    // Old containers keep the timer running but do not hold back the end of the build. Since
    // m_building is false by then, later clearing turns leave at the test above and SigRowsBuilt
    // goes out once per build.
    if (m_buildNext < count || !m_oldContainers.isEmpty()) {
        m_buildTimer->start();
        if (m_buildNext < count) {
            return;
        }
    }
    m_building = false;
    emit SigRowsBuilt();
    // A module still being added has id 0 and is not polled. m_pollLoop keeps a rebuild from
    // starting a second loop beside the one that already runs.
    if (m_moduleId != 0 && !m_pollLoop) {
        m_pollLoop = true;
        SlotPollingDI();
    }
}

bool IOModulePortSetting::IsLegal()
{
    for (IOModulePortPanel *row : m_rows) {
        // Stops at the first row that is not legal, so the rows after it are not validated in this
        // call. A page without rows is legal.
        if (!row->IsLegal()) {
            return false;
        }
    }
    return true;
}

Json::Value IOModulePortSetting::MakePortData() const
{
    QList<IOModuleEditorRules::Port> ports;
    // m_rows grows turn by turn, so the data covers all ports only after SigRowsBuilt.
    for (const IOModulePortPanel *row : m_rows) {
        ports.append(row->GetPort());
    }
    return IOModuleEditorRules::PortData(ports, m_moduleId != 0, m_info ? m_info->GetCap() : Json::Value());
}

void IOModulePortSetting::UpdateDOState()
{
    for (IOModulePortPanel *row : m_rows) {
        row->UpdateDOState();
    }
}

void IOModulePortSetting::SlotPollingDI()
{
    // One poll at a time: the answer resets the id and starts the timer, so returning here does
    // not end the loop.
    if (m_pollReqId != 0) {
        return;
    }
    // The inputs only: an output has no trigger to wait on.
    QList<QPair<int, int>> triggers;
    for (const IOModulePortPanel *row : m_rows) {
        if (row->GetType() == IOMOD_PORT_DI) {
            // Reports what the label shows now. Unknown is sent as 0, the same as inactive.
            triggers.append({row->GetIndex(), row->GetLabelTrigState() ? 1 : 0});
        }
    }
    m_lastPollStart = m_clock();
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModulePortSetting>(this, &IOModulePortSetting::PollingDICallBack));
    m_pollReqId = SendWebApi(QString::fromLatin1(IOModulePortSettingFile::kApi), QStringLiteral("PollingDI"), 1,
                             m_ownerCrvId, IOModuleEditorRules::PollingDIParams(m_moduleId, triggers), callback);
}

void IOModulePortSetting::PollingDICallBack(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    // Reset first, or the next SlotPollingDI would take this poll for one still running and
    // return.
    m_pollReqId = 0;
    const Json::Value *list = success ? VTRYJson::FindMember(data, "list") : nullptr;
    // A failed request, an answer without "list" and a "list" that is not an array all count as
    // failed.
    const bool failed = !list || !list->isArray();
    if (failed) {
        for (IOModulePortPanel *row : m_rows) {
            // Inputs only: an output's label holds its circuit, which this poll says nothing
            // about.
            if (row->GetType() == IOMOD_PORT_DI) {
                row->SetLabelTrigState(-1);
            }
        }
    } else {
        QMap<int, int> types;
        for (const IOModulePortPanel *row : m_rows) {
            types.insert(row->GetIndex(), row->GetType());
        }
        // The types go along because the answer is read against each port's current type. A port
        // missing from the result keeps the state it shows.
        const QMap<int, int> triggers = IOModuleEditorRules::PollTriggers(data, types);
        for (IOModulePortPanel *row : m_rows) {
            const auto found = triggers.constFind(row->GetIndex());
            if (found != triggers.constEnd()) {
                row->SetLabelTrigState(found.value());
            }
        }
    }
    // Started after success and failure alike, since a single-shot timer that is not started again
    // would end the polling for good. The delay is worked out from when this poll began, the time
    // now and whether it failed.
    m_pollTimer->start(int(IOModuleEditorRules::NextPollDelay(m_lastPollStart, m_clock(), failed)));
}
