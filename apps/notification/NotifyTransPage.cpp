#include "apps/notification/NotifyTransPage.h"

#include <QPixmap>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvWizard.h"

namespace NotifyTransPageFile {

constexpr int kMaxRecords = 20000;

}  // namespace NotifyTransPageFile

NotifyTransPage::NotifyTransPage(int serverId, QWidget *parent)
    : NotifyBatchSourcePage(StrTable::notification_batch_page_trans, StrTable::transactions_transactions_device, 14, {13},
                            parent),
      m_serverId(serverId)
{
}

void NotifyTransPage::InitializePage()
{
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    if (GetWizard()) {
        GetWizard()->MaskWithStatus(STATUS_LOADING);
    }
    if (m_reqId != 0) {
        AbortReq(m_reqId);
    }
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.Transactions.Device"), QStringLiteral("Enum"), 1, m_serverId,
                         Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<NotifyTransPage>(this, &NotifyTransPage::LoadTransDataBack)));
}

void NotifyTransPage::LoadTransDataBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    m_reqId = 0;
    if (GetWizard()) {
        GetWizard()->UnmaskWithClear();
    }
    if (!success) {
        m_loaded = false;
        ShowConnectionFailure();
        return;
    }
    QMultiMap<int, NotifyBatchEditInfo> map;
    const Json::Value *list = VTRYJson::FindMember(data, "data");
    if (list && list->isArray()) {
        const int count = qMin(int(list->size()), NotifyTransPageFile::kMaxRecords);
        for (int i = count - 1; i >= 0; --i) {
            const Json::Value &entry = (*list)[Json::ArrayIndex(i)];
            NotifyBatchEditInfo record;
            record.type = 13;
            record.id = JsonIn(entry, "id", 0);
            record.status = JsonIn(entry, "status", 0);
            record.groupingId = JsonIn(entry, "crv_id", 0);
            const std::string name = JsonIn(entry, "name", "");
            record.name = QString::fromUtf8(name.data(), int(name.size()));
            map.insert(record.groupingId, record);
        }
    }
    AddAllRows(map, 14, StrTable::LoadStr(StrTable::notification_all_trans_devices));
    SetRecords(map.values());
    InitGridItem();
}

WIZARD_VALIDATE_RESULT NotifyTransPage::ValidatePage()
{
    return ValidateSelection(!GetSelectedTransIdString().isEmpty(), StrTable::notification_batch_no_device,
                             VALIDATE_ERROR_SHOWN);
}

QPixmap NotifyTransPage::Icon(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetPosIcon(record.type, record.status);
}

QString NotifyTransPage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetPosIconToolTip(record.type, record.status);
}

QString NotifyTransPage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::PosStatusToString(record.status);
}
