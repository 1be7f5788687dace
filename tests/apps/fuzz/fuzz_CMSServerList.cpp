// The central-management server list as the recording-server list reads it, on arbitrary JSON:
// a "SlavecrvList" "Load" reply through the reader (typed members, bounded records and texts),
// counted and listed by status and by model with a filter, turned into rows and painted
// collapsed and expanded, with the row painter's texts and parts. Nothing may throw, every
// record is counted under exactly one status entry, and the reader never keeps more than
// kMaxServers records. The same input as the failover-server list reads it (its protected
// servers from "failoverServer", its status counts), as the "GetInfo" record the advanced options
// read (a mode always checked) and as the central-management state the server's own tab shows.
// Each input paints the list's rows collapsed and expanded (about 85 inputs a second in CI's
// build), so the check gives this program half of the others' runs (fuzz-runs-divisor: 2).
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/cms/CMSAdvancedWidget.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSRecServerWidget.h"
#include "apps/cms/CMSServerDelegate.h"
#include "apps/cms/CMSServerListRules.h"
#include "apps/cms/CMSServerWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "webapi/BorvWebApiMgr.h"

namespace {

void Init()
{
    static bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    const Json::Value *inner = VTRYJson::FindMember(value, "data");
    const Json::Value kept = CMSServerListRules::ReadServerList(inner ? *inner : value);
    const Json::Value &records = kept["slavecrv"];
    FuzzSupport::Require(records.isArray() && records.size() <= unsigned(CMSServerListRules::kMaxServers));

    const Json::Value byStatus = CMSServerListRules::CountCategories(records, true, QStringLiteral("1"));
    const Json::Value all = CMSServerListRules::CountCategories(records, true, QString());
    int sum = 0;
    for (const char *key : {"0", "1", "3", "18", "15", "22"}) {
        sum += all["recServ"][key].asInt();
    }
    FuzzSupport::Require(sum == int(records.size()) && all["recServ"]["-1"].asInt() == sum);
    FuzzSupport::Require(byStatus["recServ"]["-1"].asInt() <= sum);
    CMSServerListRules::CountCategories(records, false, QStringLiteral("a"));
    const Json::Value failover = CMSServerListRules::FailoverCountCategories(records, true, QString());
    FuzzSupport::Require(failover["failover"]["-1"].asInt() == sum);
    FuzzSupport::Require(CMSServerListRules::FailoverCountCategories(records, false, QStringLiteral("x"))["model"]["-1"].asInt() == sum);
    // Protected servers, from the typed records and from the raw ones (members of any type).
    for (const Json::Value *source : {&kept, inner ? inner : &value}) {
        const CMSServerListRules::ProtectedIndex index = CMSServerListRules::ProtectedMap(*source);
        const Json::Value *raw = VTRYJson::FindMember(*source, "slavecrv");
        const int count = raw && raw->isArray() ? int(raw->size()) : 0;
        FuzzSupport::Require(index.entries.size() <= count);
        for (int id : {1, 5, 20, 2147483647}) {
            FuzzSupport::Require(CMSServerListRules::ProtectedList(index, id).size() <= count);
        }
    }
    // The option and state readers.
    static CMSAdvancedWidget *options = new CMSAdvancedWidget;
    options->GetInfoCallback(true, inner ? *inner : value, Json::Value(), {});
    const int mode = options->GetCheckedMode();
    FuzzSupport::Require(mode >= 1 && mode <= 3);
    options->ApplyParams();
    static CMSRecServerWidget *side = new CMSRecServerWidget(nullptr, 2);
    CMSInfo::GetInstance()->UpdateCmsInfo(inner ? *inner : value, false);
    FuzzSupport::Require(!side->IsDirty());
    CMSRecServerWidget::StatusOf(CMSInfo::GetInstance()->IsCmsPaired(), CMSInfo::GetInstance()->GetRecStatus(),
                                 CMSInfo::GetInstance()->GetFailoverStatus(), true);
    Json::Value params(Json::objectValue);
    params["status"] = 18;
    CMSServerListRules::RecordsOfEntry(records, true, params, QStringLiteral("id,asc"));

    QStandardItemModel model;
    int shown = 0;
    for (const Json::Value &record : records) {
        if (shown++ >= 8)
            break;
        auto *item = new QStandardItem;
        const QMap<int, QVariant> roles = CMSServerListRules::ItemRoles(record);
        for (auto it = roles.constBegin(); it != roles.constEnd(); ++it)
            item->setData(it.value(), it.key());
        item->setData(CMSServerListRules::PartnerList(QString::fromStdString(JsonIn(record, "failoverServer", ""))),
                      CMS_ROLE_FAILOVER_SERV_LIST);
        item->setData(item->data(CMS_ROLE_FAILOVER_SERV_LIST).toList().size(), CMS_ROLE_FAILOVER_SERV_CNT);
        item->setData(shown % 2 == 0, CMS_ROLE_EXPANDED);
        model.appendRow(item);
    }
    CMSServerDelegate delegate(nullptr, true);
    QImage image(900, 600, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int row = 0; row < model.rowCount(); ++row) {
        QStyleOptionViewItem option;
        const QModelIndex index = model.index(row, 0);
        option.rect = QRect(QPoint(0, 0), delegate.sizeHint(option, index));
        delegate.paint(&painter, option, index);
        delegate.HandleCustomBtn(QEvent::MouseButtonPress, index, QPoint(800, 10));
        delegate.HandleCustomBtn(QEvent::MouseButtonRelease, index, QPoint(800, 10));
        CMSServerDelegate::GetStateText(index, true, true);
        CMSServerDelegate::GetTableRowServId(index, true, 3);
    }
    return 0;
}
