#include "apps/cms/AddBatchEditWizard.h"

#include "apps/cms/AddBatchEditWizardPage.h"
#include "apps/cms/AddBatchListWizardPage.h"
#include "apps/cms/CMSAppUtil.h"
#include "core/VTRYJson.h"
#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace AddBatchEditWizard_ {

QString BareMac(QString mac)
{
    return mac.remove(QLatin1Char(':'));
}

}  // namespace AddBatchEditWizard_

AddBatchEditWizard::AddBatchEditWizard(int slaveMode, QList<CrvRecord> records, const Json::Value &listData)
    : m_slaveMode(slaveMode), m_records(std::move(records)), m_listData(listData)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(729, 475);
    SetWizardTitle(StrTable::LoadStr(StrTable::vtry_common_batch_edit));
    InitPage();
}

void AddBatchEditWizard::InitPage()
{
    m_listPage = new AddBatchListWizardPage(this, m_records);
    m_editPage = new AddBatchEditWizardPage(this, m_records, CMSAppUtil::GetNameList(m_listData));
    SetPage(0, m_listPage);
    SetPage(1, m_editPage);
}

void AddBatchEditWizard::DoFinish()
{
    const QList<CrvRecord> checked = m_listPage->GetCheckedCrv();
    // The first page refuses Next with nothing ticked; an empty group would hold the mask until
    // some unrelated request of the client ends.
    if (checked.isEmpty()) {
        return;
    }
    MaskWithStatus(STATUS_SAVING);
    const std::string account = m_editPage->GetAccount().toStdString();
    const std::string password = m_editPage->GetPasswd().toStdString();
    BorvWebApiCompounder *group =
        BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotBatchVerifyDone()), false);
    m_error = false;
    for (const CrvRecord &record : checked) {
        Json::Value params(Json::objectValue);
        params["slavecrvName"] = m_editPage->GetNewCrvName(record.hostName, record.crvModel, true).toStdString();
        params["slavecrvIP"] = record.ip.toStdString();
        params["slavecrvPort"] = record.port;
        params["adminUsername"] = account;
        params["adminPasswd"] = password;
        params["slaveMode"] = m_slaveMode;
        params["mac"] = record.mac.toStdString();
        params["slavecrvVersion"] = record.version.toStdString();
        params["slavecrvModel"] = record.crvModel.toStdString();
        params["camCnt"] = record.camCnt;
        QSharedPointer<BorvWebApiCallback> callback(
            new BorvWebApiCallbackAdapter<AddBatchEditWizard>(this, &AddBatchEditWizard::SlotVerifyOneDone));
        group->AddReq(SendWebApi(QStringLiteral("BORV.Vantory.CMS.SlavecrvWizard"), QStringLiteral("Test"), 1, 0,
                                 params, QSharedPointer<Destructible>(), callback, QList<std::string>{"adminPasswd"},
                                 nullptr, BorvWebApi::REDIRECT_NONE, false, false));
    }
}

void AddBatchEditWizard::SlotVerifyOneDone(bool blSuccess, const Json::Value &jsonResp, const Json::Value &params,
                                           QSharedPointer<Destructible> owner)
{
    Q_UNUSED(params)
    Q_UNUSED(owner)
    if (blSuccess) {
        const QString mac = QString::fromStdString(JsonIn(jsonResp, "mac", "")).left(CrvRecord::kMaxText);
        CrvRecord record = FindRecord(mac);
        if (AddBatchEditWizard_::BareMac(record.mac).isEmpty()) {
            VTRY_LOG(LOG_CATEG_CMS, LOG_LEVEL_WARNING, "A verified server matches no server of the batch");
            return;
        }
        CMSAppUtil::HandleVerifyRecord(record, jsonResp, m_editPage->GetAccount(), m_editPage->GetPasswd());
        emit SigVerifyOne(record);
        return;
    }
    if (m_error) {
        return;
    }
    UnmaskWithClear();
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(GetErrorStrId(GetErrorCode(jsonResp))), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
    m_error = true;
}

void AddBatchEditWizard::SlotBatchVerifyDone()
{
    UnmaskWithClear();
    if (!m_error) {
        SlotClose();
    }
}

CrvRecord AddBatchEditWizard::FindRecord(QString mac) const
{
    const QString wanted = AddBatchEditWizard_::BareMac(mac);
    if (wanted.isEmpty()) {
        return CrvRecord();
    }
    for (const CrvRecord &record : m_records) {
        if (AddBatchEditWizard_::BareMac(record.mac).compare(wanted, Qt::CaseInsensitive) == 0) {
            return record;
        }
    }
    return CrvRecord();
}
