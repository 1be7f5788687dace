// The readers of the action-rule app's server data on arbitrary JSON: a "List" page's rule
// records turned into rows (display status, the event, action and action-type sentences with
// their names escaped, the height of the expanded texts, the action ids), a "ListHistory" page
// into the history table, a "LoadAdvanced" reply into the rotation form (and out again), and the
// add-on "list" of a recording server into its service map.
#include <QStandardItem>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/actionrule/ActRuleDesc.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "apps/actionrule/RecServiceMap.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvListView.h"

namespace {

struct Env
{
    ActRuleHistWidget *history = nullptr;
    LogArchiveFieldSet *form = nullptr;
};

Env &Init()
{
    static Env env = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        Env made;
        made.history = new ActRuleHistWidget;
        made.form = new LogArchiveFieldSet(nullptr, QStringLiteral("History Rotation"));
        return made;
    }();
    return env;
}

// A name escaped into rich text never brings a tag of its own: every "<" of a sentence opens one
// of the builders' spans or breaks.
void RequireOwnTags(const QString &html)
{
    int from = 0;
    while ((from = html.indexOf(QLatin1Char('<'), from)) >= 0) {
        const QStringRef rest = html.midRef(from);
        FuzzSupport::Require(rest.startsWith(QLatin1String("<span")) ||
                             rest.startsWith(QLatin1String("</span>")));
        ++from;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Env &env = Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    const Json::Value &rules = VTRYJson::MemberOrNull(value, "actRule");
    if (rules.isArray()) {
        for (Json::ArrayIndex i = 0; i < rules.size() && i < 16; ++i) {
            const Json::Value &rule = rules[i];
            const int status = ActRuleUtils::GetDispStatus(rule, (i % 2) != 0);
            FuzzSupport::Require(status >= 0 && status <= 3);
            std::unique_ptr<QStandardItem> item(
                ActRuleListWidget::NewRuleItem(int(i % 4), rule, 120 + int(i) * 40));
            RequireOwnTags(item->data(ACTRULE_ROLE_EVT_DESC).toString());
            RequireOwnTags(item->data(ACTRULE_ROLE_ACT_DESC).toString());
            FuzzSupport::Require(item->data(ACTRULE_ROLE_TEXT_HEIGHT).toInt() >= 0);
            const QString ids = item->data(ACTRULE_ROLE_ID_LIST).toString();
            for (const QChar c : ids) {
                FuzzSupport::Require(c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-'));
            }
            // The scheduled and the other rule types read the same record.
            ActRuleDesc::GetActDesc(ACTRULE_RULE_TYPE_SCHEDULED, ACTRULE_DISP_STATUS_DISABLED, rule);
            ActRuleDesc::GetEvtDesc(3, ACTRULE_RULE_TYPE_TRIGGERED, ACTRULE_DISP_STATUS_INVALID, rule);
        }
    }
    env.history->ApplyListReply(true, value);
    FuzzSupport::Require(env.history->GetModel()->rowCount() == env.history->GetEntryCount() ||
                         !VTRYJson::MemberOrNull(value, "history").isArray());
    env.form->Import(VTRYJson::MemberOrNull(value, "log_archive_cfg"));
    const Json::Value out = env.form->Export();
    FuzzSupport::Require(out["log_archive_cfg"]["kept_days"].isInt());
    FuzzSupport::Require(!env.form->IsDirty());
    RecServiceMap map;
    map.Fill(VTRYJson::MemberOrNull(value, "list"));
    return 0;
}
