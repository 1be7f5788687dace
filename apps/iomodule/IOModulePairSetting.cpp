/*
 * Fetches the camera pairings of one I/O module and shows them as a column of collapsible field
 * sets. A request first clears the old sets; its reply fills m_records, which SlotBuildSets turns
 * into sets over one or more turns of the event loop. SigPairInfoLoaded ends a load, with false
 * for a failed request. Until it comes with true, IsLegal, RevealFirstInvalid and GetParam see
 * only the sets built so far.
 */
#include "apps/iomodule/IOModulePairSetting.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleEditorRules.h"
#include "apps/iomodule/IoModulePairFieldSet.h"
#include "core/JournalSender.h"
#include "core/JsonQtModel.h"
#include "core/VTRYJson.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace IOModulePairSettingFile {

const char *const kApi = "BORV.Vantory.IOModule";

}  // namespace IOModulePairSettingFile

IOModulePairSetting::IOModulePairSetting(QWidget *parent) : BorvScrollArea(parent, true)
{
    setWidgetResizable(true);
    m_container = new QWidget;
    auto *column = new QVBoxLayout(m_container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch stays the last item, since sets are inserted before it, and so keeps a short
    // column at the top.
    column->addStretch(1);
    setWidget(m_container);
    m_buildTimer = new QTimer(this);
    m_buildTimer->setSingleShot(true);
    // A zero interval lets waiting events run between two turns, so a long build doesn't block the
    // window.
    m_buildTimer->setInterval(0);
    connect(m_buildTimer, &QTimer::timeout, this, &IOModulePairSetting::SlotBuildSets);
}

IOModulePairSetting::~IOModulePairSetting()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void IOModulePairSetting::SetDataByRecord(const QPersistentModelIndex &row)
{
    // Kept from the request on, because SlotBuildSets hands it to each set.
    m_crvId = row.data(IOMOD_ROLE_OWNER_CRV_ID).toInt();
    RemoveFieldSets();
    Json::Value params(Json::objectValue);
    params["Id"] = std::to_string(row.data(IOMOD_ROLE_ID).toInt());
    params["Vendor"] = row.data(IOMOD_ROLE_VENDOR).toString().toStdString();
    params["Model"] = row.data(IOMOD_ROLE_MODEL).toString().toStdString();
    SendRequest(params);
}

void IOModulePairSetting::LoadPairInfo(int crvId, const Json::Value &params)
{
    m_crvId = crvId;
    ClearRevertable();
    RemoveFieldSets();
    SendRequest(params);
}

void IOModulePairSetting::RemoveFieldSets()
{
    // A turn still pending would find no records and report a finished load.
    m_buildTimer->stop();
    m_records = Json::Value();
    m_buildNext = 0;
    for (IoModulePairFieldSet *set : m_sets) {
        // Unregistered while it still exists, so that no deleted set stays among the revertables.
        RemoveRevertable(set);
        m_container->layout()->removeWidget(set);
        delete set;
    }
    m_sets.clear();
}

void IOModulePairSetting::SendRequest(const Json::Value &params)
{
    // One request at a time: a newer one replaces the one still out, whose pairings may belong to
    // another module.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
    QSharedPointer<BorvWebApiCallback> callback(
        new BorvWebApiCallbackAdapter<IOModulePairSetting>(this, &IOModulePairSetting::GetCamPairingCallBack));
    m_reqId = SendWebApi(QString::fromLatin1(IOModulePairSettingFile::kApi), QStringLiteral("GetCamPairing"), 1, 0,
                         params, QSharedPointer<Destructible>(), callback, {}, nullptr, BorvWebApi::REDIRECT_NONE,
                         false, false);
}

void IOModulePairSetting::GetCamPairingCallBack(bool success, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    // The request is over, so neither the next one nor the destructor may abort it.
    m_reqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_ERROR, "Operation fail");
        emit SigPairInfoLoaded(false);
        return;
    }
    RemoveFieldSets();
    m_records = Json::Value(Json::arrayValue);
    // A reply that isn't an array counts as no pairings: the load still succeeds, with no set.
    if (data.isArray()) {
        for (Json::ArrayIndex i = 0; i < data.size() && i < IOModuleEditorRules::kMaxPairings; ++i) {
            m_records.append(data[i]);
        }
    }
    SlotBuildSets();
}

// Goes on from m_buildNext. With five records and time for two, the first turn builds 0 and 1 and
// arms the timer, and the next starts at 2.
void IOModulePairSetting::SlotBuildSets()
{
    QElapsedTimer turn;
    turn.start();
    auto *column = static_cast<QVBoxLayout *>(m_container->layout());
    const int count = int(m_records.size());
    // One field set at least a turn, more while the turn has time left.
    for (int built = 0; m_buildNext < count && (built == 0 || turn.elapsed() < kBuildTurnMs); ++built) {
        const int i = m_buildNext++;
        auto *set = new IoModulePairFieldSet(m_container);
        set->SetData(i, m_crvId, m_records[Json::ArrayIndex(i)]);
        // The first pairing keeps its initial state; later ones start collapsed.
        if (i > 0) {
            set->SetCollapse(true, false);
        }
        column->insertWidget(i, set);
        AddRevertable(set);
        m_sets.append(set);
        connect(set, &BorvPanel::SigSizeChanged, m_container, &QWidget::adjustSize);
    }
    if (m_buildNext < count) {
        m_buildTimer->start();
        return;
    }
    emit SigPairInfoLoaded(true);
}

bool IOModulePairSetting::IsLegal() const
{
    for (const IoModulePairFieldSet *set : m_sets) {
        if (!set->IsLegal()) {
            return false;
        }
    }
    return true;
}

void IOModulePairSetting::RevealFirstInvalid()
{
    for (IoModulePairFieldSet *set : m_sets) {
        if (!set->IsLegal()) {
            set->SetCollapse(false, false);
            return;
        }
    }
}

// Without sets the result is null, not an empty array, which MakeSettingQVar turns into an invalid
// QVariant.
Json::Value IOModulePairSetting::GetParam() const
{
    if (m_sets.isEmpty()) {
        return Json::Value();
    }
    Json::Value list(Json::arrayValue);
    for (const IoModulePairFieldSet *set : m_sets) {
        list.append(set->GetParam());
    }
    return list;
}

QVariant IOModulePairSetting::MakeSettingQVar() const
{
    const Json::Value list = GetParam();
    return list.isNull() ? QVariant() : VTRYJson::ToQVariant(list);
}
