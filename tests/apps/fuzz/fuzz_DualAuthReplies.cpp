// The readers of the dual-authentication app's "List" reply on arbitrary JSON: the rule order
// and the rule, account and profile maps (also as the window reads them on the parse thread,
// the records swapped out of the reply), each rule record read into a rule and written back as
// save parameters, the defaults of a new rule from the store, and the supervisor tab built over
// the store with its account names escaped into rich text.
#include <QSet>
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "apps/dualauth/DualAuthApp.h"
#include "apps/dualauth/DualAuthRules.h"
#include "apps/dualauth/DualAuthStore.h"
#include "apps/dualauth/DualAuthSupervisorTab.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"

namespace {

void Init()
{
    static const bool done = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        return true;
    }();
    (void)done;
}

// Every "<" of a cell opens or closes one of the status spans: a name brings no tag of its own.
void RequireOwnTags(const QString &html)
{
    int from = 0;
    while ((from = html.indexOf(QLatin1Char('<'), from)) >= 0) {
        const QStringRef rest = html.midRef(from);
        FuzzSupport::Require(rest.startsWith(QLatin1String("<span")) || rest.startsWith(QLatin1String("</span>")));
        ++from;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Init();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0) {
        return 0;
    }
    QList<uint> order;
    DualAuthStore store;
    FillSequenceFromJson(order, value, "id", "rules");
    ParseJsonToMap(store.rules, value, "id", "rules");
    ParseJsonToMap(store.users, value, "uid", "users");
    ParseJsonToMap(store.profiles, value, "id", "profiles");
    FuzzSupport::Require(order.size() <= DualAuthApp::kMaxRecords);
    FuzzSupport::Require(QSet<uint>(order.cbegin(), order.cend()) ==
                         QSet<uint>(store.rules.keyBegin(), store.rules.keyEnd()));
    // The window's own reading, the records swapped out of the reply, reads the same order,
    // rules, accounts and profiles.
    Json::Value reply = value;
    const std::shared_ptr<DualAuthListRead> listRead =
        ReadDualAuthList(reply, true, QStringLiteral("Manager"), QStringLiteral("Spectator"));
    FuzzSupport::Require(listRead->hasOrder || (order.isEmpty() && store.rules.isEmpty()));
    FuzzSupport::Require(listRead->order == order && listRead->rules.keys() == store.rules.keys());
    FuzzSupport::Require(listRead->users == store.users);
    FuzzSupport::Require(listRead->profiles.keys() == store.profiles.keys());

    int read = 0;
    for (auto it = store.rules.cbegin(); it != store.rules.cend() && read < 16; ++it, ++read) {
        DualAuth::RuleInfo rule;
        DualAuth::FillRuleFromJson(rule, it.value());
        const Json::Value params = DualAuth::GetSaveParam(rule);
        FuzzSupport::Require(params.size() == 4 && params["uid"].isUInt() && params["profileId"].isUInt());
        FuzzSupport::Require(DualAuth::ParseUidList(QString::fromStdString(params["supervisorIds"].asString())) ==
                             rule.dualAuthSupervisorUids);
    }

    DualAuth::RuleInfo fresh;
    DualAuth::FillDefaultRule(fresh, &store);
    FuzzSupport::Require(fresh.dualAuthSched.size() == DualAuth::kScheduleLength);
    FuzzSupport::Require(fresh.dualAuthPrivProfileId == 0 || store.profiles.contains(fresh.dualAuthPrivProfileId));

    if (store.users.size() <= 200) {
        DualAuthSupervisorTab tab(nullptr, &store);
        tab.FromData(fresh);
        for (int row = 0; row < tab.GetModel()->rowCount(); ++row) {
            const QString html = tab.GetModel()->item(row, 0)->text();
            const QString plain = tab.GetModel()->item(row, 0)->data(DualAuthSupervisorTab::ROLE_PLAIN_NAME).toString();
            RequireOwnTags(html);
            FuzzSupport::Require(html.startsWith(plain.toHtmlEscaped()));
        }
        FuzzSupport::Require(!tab.CurrentCheckedIds().contains(fresh.uid) || fresh.uid == 0);
    }
    return 0;
}
