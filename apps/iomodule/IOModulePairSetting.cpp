#include "apps/iomodule/IOModulePairSetting.h"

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
    column->addStretch(1);
    setWidget(m_container);
}

IOModulePairSetting::~IOModulePairSetting()
{
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void IOModulePairSetting::SetDataByRecord(const QPersistentModelIndex &row)
{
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
    for (IoModulePairFieldSet *set : m_sets) {
        RemoveRevertable(set);
        m_container->layout()->removeWidget(set);
        delete set;
    }
    m_sets.clear();
}

void IOModulePairSetting::SendRequest(const Json::Value &params)
{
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
    m_reqId = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_IOMODULE, LOG_LEVEL_ERROR, "Operation fail");
        emit SigPairInfoLoaded(false);
        return;
    }
    auto *column = static_cast<QVBoxLayout *>(m_container->layout());
    const Json::ArrayIndex count =
        data.isArray() ? std::min(data.size(), IOModuleEditorRules::kMaxPairings) : Json::ArrayIndex(0);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        auto *set = new IoModulePairFieldSet(m_container);
        set->SetData(int(i), m_crvId, data[i]);
        if (i > 0) {
            set->SetCollapse(true, false);
        }
        column->insertWidget(int(i), set);
        AddRevertable(set);
        m_sets.append(set);
        connect(set, &BorvPanel::SigSizeChanged, m_container, &QWidget::adjustSize);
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
