#include "apps/notification/NotifyDoorPage.h"

#include <QPixmap>
#include <QStandardItem>

#include <json/json.h>

#include "apps/notification/NotifySettingsRoles.h"
#include "core/VTRYJson.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvWizard.h"

namespace NotifyDoorPageFile {

constexpr int kMaxRecords = 20000;

}  // namespace NotifyDoorPageFile

NotifyDoorPage::NotifyDoorPage(int serverId, QWidget *parent)
    : NotifyBatchSourcePage(StrTable::notification_batch_page_doors, StrTable::notification_controller, 12, {11},
                            parent),
      m_serverId(serverId)
{
}

void NotifyDoorPage::InitializePage()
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
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.AxisAcsCtrler"), QStringLiteral("Enum"), 1, m_serverId,
                         Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(
                             new BorvWebApiCallbackAdapter<NotifyDoorPage>(this, &NotifyDoorPage::LoadDoorDataBack)));
}

void NotifyDoorPage::LoadDoorDataBack(bool success, const Json::Value &data, const Json::Value &,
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
        const int count = qMin(int(list->size()), NotifyDoorPageFile::kMaxRecords);
        for (int i = count - 1; i >= 0; --i) {
            const Json::Value &entry = (*list)[Json::ArrayIndex(i)];
            NotifyBatchEditInfo record;
            record.type = 11;
            record.id = JsonIn(entry, "id", 0);
            record.status = JsonIn(entry, "status", 0);
            record.groupingId = JsonIn(entry, "grp_id", 0);
            const std::string name = JsonIn(entry, "name", "");
            record.name = QString::fromUtf8(name.data(), int(name.size()));
            map.insert(record.groupingId, record);
        }
    }
    AddAllRows(map, 12, StrTable::LoadStr(StrTable::notification_all_controllers));
    SetRecords(map.values());
    InitGridItem();
}

WIZARD_VALIDATE_RESULT NotifyDoorPage::ValidatePage()
{
    return ValidateSelection(!GetSelectedDoorIdString().isEmpty(), StrTable::notification_batch_no_device,
                             VALIDATE_INVALID);
}

QPixmap NotifyDoorPage::Icon(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetDoorIcon(record.type, record.status);
}

QString NotifyDoorPage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetDoorIconToolTip(record.type, record.status);
}

QString NotifyDoorPage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::DoorStatusToString(record.status);
}

void NotifyDoorPage::SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const
{
    item->setData(record.status, NOTIFY_ROLE_STATUS);
}
