#include "widget/category/QvaTaskCmsGetter.h"

#include <QTimer>

#include "core/VTRYJson.h"
#include "webapi/BorvServerInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

namespace QvaTaskCmsGetterFile {

constexpr int kMaxServers = 64;
constexpr int kMaxTasks = 4096;

}  // namespace QvaTaskCmsGetterFile

QvaTaskCmsGetter::QvaTaskCmsGetter(QObject *parent) : QObject(parent)
{
    using namespace QvaTaskCmsGetterFile;
    QList<int> servers;
    if (StoreLinks::IsCrvHasQva(0)) {
        servers.append(0);
    }
    if (const BorvServerList *list = GlobalStore::GetServerList()) {
        const QMap<int, BorvServerInfo> map = list->GetRecServMap();
        for (auto it = map.cbegin(); it != map.cend() && servers.size() < kMaxServers; ++it) {
            if (it.key() != 0 && StoreLinks::IsCrvHasQva(it.key())) {
                servers.append(it.key());
            }
        }
    }
    if (servers.isEmpty()) {
        QTimer::singleShot(0, this, [this] { SlotFinished(false); });
        return;
    }
    auto callback = QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<QvaTaskCmsGetter>(this, &QvaTaskCmsGetter::ListTaskBack));
    for (int server : servers) {
        m_map.insert(server, TaskList());
        const int id = SendWebApi(QStringLiteral("BORV.Vantory.IVA"), QStringLiteral("ListTask"), 1, server,
                                  Json::Value(Json::objectValue), QSharedPointer<Destructible>(new IdHolder(server)),
                                  callback, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
        if (id > 0) {
            m_reqIds.append(id);
        }
    }
    if (m_reqIds.isEmpty()) {
        QTimer::singleShot(0, this, [this] { SlotFinished(false); });
        return;
    }
    BorvWebApiCompounder *group = BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotFinished(bool)), true);
    group->AddReq(m_reqIds);
}

QvaTaskCmsGetter::~QvaTaskCmsGetter()
{
    if (!m_done) {
        for (int id : qAsConst(m_reqIds)) {
            AbortReq(id);
        }
    }
}

QvaTaskCmsGetter::TaskList QvaTaskCmsGetter::ReadTasks(const Json::Value &data)
{
    TaskList tasks;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "task");
    if (!list.isArray()) {
        return tasks;
    }
    for (Json::ArrayIndex i = 0; i < list.size() && tasks.size() < QvaTaskCmsGetterFile::kMaxTasks; ++i) {
        const Json::Value &task = list[i];
        if (!task.isObject()) {
            continue;
        }
        const int id = JsonIn(task, "id", -1);
        if (id < 0) {
            continue;
        }
        tasks.append({QString::fromStdString(JsonIn(task, "name", "")), id});
    }
    return tasks;
}

void QvaTaskCmsGetter::ListTaskBack(bool ok, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible> owner)
{
    const auto holder = owner.dynamicCast<IdHolder>();
    if (!holder || !m_map.contains(holder->GetId())) {
        return;
    }
    m_map[holder->GetId()] = ok ? ReadTasks(data) : TaskList();
}

void QvaTaskCmsGetter::SlotFinished(bool)
{
    if (m_done) {
        return;
    }
    m_done = true;
    emit SigDone();
}
