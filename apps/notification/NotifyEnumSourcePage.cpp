#include "apps/notification/NotifyEnumSourcePage.h"

#include <json/json.h>

#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvWizard.h"

NotifyEnumSourcePage::NotifyEnumSourcePage(int titleId, int headerId, const Family &family, int serverId,
                                           QWidget *parent)
    : NotifyBatchSourcePage(titleId, headerId, family.allType, {family.memberType}, parent),
      m_family(family),
      m_serverId(serverId)
{
}

void NotifyEnumSourcePage::InitializePage()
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
    m_reqId = SendWebApi(QString::fromLatin1(m_family.api), QStringLiteral("Enum"), 1, m_serverId, Json::Value(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<NotifyEnumSourcePage>(
                             this, &NotifyEnumSourcePage::ListBack)));
}

void NotifyEnumSourcePage::ListBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    LoadListBack(success, data);
}

void NotifyEnumSourcePage::LoadListBack(bool success, const Json::Value &data)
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
        const int count = qMin(int(list->size()), kMaxRecords);
        for (int i = count - 1; i >= 0; --i) {
            const Json::Value &entry = (*list)[Json::ArrayIndex(i)];
            NotifyBatchEditInfo record;
            record.type = m_family.memberType;
            record.id = JsonIn(entry, "id", 0);
            record.status = JsonIn(entry, "status", 0);
            record.groupingId = JsonIn(entry, m_family.groupingKey, 0);
            const std::string name = JsonIn(entry, "name", "");
            record.name = QString::fromUtf8(name.data(), int(name.size()));
            map.insert(record.groupingId, record);
        }
    }
    AddAllRows(map, m_family.allType, StrTable::LoadStr(StrTable::StringID(m_family.allNameId)));
    SetRecords(map.values());
    InitGridItem();
}
