/*
 * Gathers the notifying actions of the server's rules into the rows of a wizard page.
 * InitializePage seeds m_loading with the row for all rules and asks for the first page. Each
 * reply appends its rows and either requests the next page or hands the finished list to the base
 * class and builds the grid. The overrides at the end draw a row from its record's type and
 * status.
 */
#include "apps/notification/NotifyActRulePage.h"

#include <QPixmap>
#include <QStandardItem>

#include <json/json.h>

#include "apps/actionrule/ActRuleUtils.h"
#include "apps/notification/NotifySettingsRoles.h"
#include "core/VTRYJson.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/WindowLookups.h"

namespace NotifyActRulePageFile {

constexpr int kPage = 100;
// Bounds the paging, so that a server that keeps sending full pages cannot keep it going for ever:
// it ends once the next start reaches 20000.
constexpr int kMaxPages = 200;

}  // namespace NotifyActRulePageFile

NotifyActRulePage::NotifyActRulePage(QWidget *parent)
    : NotifyBatchSourcePage(StrTable::notification_batch_page_rules, StrTable::action_rule_action_rule, 19, {18},
                            parent)
{
}

void NotifyActRulePage::InitializePage()
{
    if (m_loaded) {
        return;
    }
    // Set when the request goes out, not when it is answered, so entering the page again while
    // replies are pending does not start a second chain.
    m_loaded = true;
    NotifyBatchEditInfo all;
    all.type = 19;
    all.name = StrTable::LoadStr(StrTable::notification_all_action_rules);
    m_loading = {all};
    RequestRules(0);
}

void NotifyActRulePage::RequestRules(int start)
{
    Json::Value params(Json::objectValue);
    params["start"] = start;
    params["limit"] = NotifyActRulePageFile::kPage;
    SendWebApi(QStringLiteral("BORV.Vantory.ActionRule"), QStringLiteral("List"), 3, GetAppCrvId(this), params,
               QSharedPointer<BorvWebApiCallback>(
                   new BorvWebApiCallbackAdapter<NotifyActRulePage>(this, &NotifyActRulePage::LoadActRuleCallBack)));
}

void NotifyActRulePage::LoadActRuleCallBack(bool success, const Json::Value &data, const Json::Value &params,
                                            QSharedPointer<Destructible>)
{
    using namespace NotifyActRulePageFile;
    if (!success) {
        return;
    }
    const Json::Value *rules = VTRYJson::FindMember(data, "actRule");
    int received = 0;
    if (rules && rules->isArray()) {
        // Counts rules, not rows, because the next start is an offset in rules: those without a
        // notifying action must count too.
        received = int(rules->size());
        for (const Json::Value &rule : *rules) {
            const Json::Value *actions = VTRYJson::FindMember(rule, "actions");
            if (!actions || !actions->isArray()) {
                continue;
            }
            const std::string name = JsonIn(rule, "name", "");
            for (const Json::Value &action : *actions) {
                if (!NotifyUtils::IsRuleSendNotify(JsonIn(action, "actId", 0))) {
                    continue;
                }
                NotifyBatchEditInfo record;
                record.type = 18;
                record.id = JsonIn(action, "id", 0);
                record.name = QString::fromUtf8(name.data(), int(name.size()));
                record.status = ActRuleUtils::GetDispStatus(rule, true);
                m_loading << record;
            }
        }
    }
    const int next = JsonIn(params, "start", 0) + received;
    const int total = JsonIn(data, "total", -1);
    // Start 100 with 100 received and a total of 250 asks for 200; the 50 rules that follow are a
    // short page and end it. Without a total, only a short page or the page limit ends it.
    if (received >= kPage && (total < 0 || next < total) && next / kPage < kMaxPages) {
        RequestRules(next);
        return;
    }
    SetRecords(m_loading);
    m_loading.clear();
    InitGridItem();
}

WIZARD_VALIDATE_RESULT NotifyActRulePage::ValidatePage()
{
    return ValidateSelection(!GetSelectedActIdString().isEmpty(), StrTable::notification_batch_no_device,
                             VALIDATE_ERROR_SHOWN);
}

QPixmap NotifyActRulePage::Icon(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetActIcon(record.type, record.status);
}

QString NotifyActRulePage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetActIconToolTip(record.type, record.status);
}

QString NotifyActRulePage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::ActRuleStatusToString(record.status);
}

void NotifyActRulePage::SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const
{
    item->setData(record.status, NOTIFY_ROLE_STATUS);
}
