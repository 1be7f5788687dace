/*
 * Asks several servers for their task lists at once and signals a single end. The constructor
 * sends the requests, ListTaskBack files each successful reply under its server's id, and
 * SlotFinished emits SigDone. m_done keeps that signal single and tells the destructor whether
 * requests may still need aborting.
 */
#include "widget/category/QvaTaskCmsGetter.h"

#include <QTimer>

#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/Destructible.h"

QvaTaskCmsGetter::QvaTaskCmsGetter(QObject *parent) : QObject(parent)
{
    QList<int> servers;
    if (const BorvServerList *list = GlobalStore::GetServerList()) {
        servers = list->GetQvaServIdList().mid(0, kMaxServers);
    }
    if (servers.isEmpty()) {
        // Deferred to the event loop, because nobody can connect to SigDone while the constructor
        // still runs.
        QTimer::singleShot(0, this, [this] { SlotFinished(false); });
        return;
    }
    auto callback = QSharedPointer<BorvWebApiCallback>(
        new BorvWebApiCallbackAdapter<QvaTaskCmsGetter>(this, &QvaTaskCmsGetter::ListTaskBack));
    for (int server : servers) {
        // All requests share one callback, so the IdHolder carries the server id to the reply.
        const int id =
            SendWebApi(QStringLiteral("BORV.Vantory.IVA"), QStringLiteral("ListTask"), 1, server,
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
    BorvWebApiCompounder *group =
        BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotFinished(bool)), true);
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
    // The limit counts tasks kept, not entries read: skipped entries use up none of it. An id of 0
    // is accepted, a missing one reads as -1 and is dropped.
    for (Json::ArrayIndex i = 0; i < list.size() && tasks.size() < kMaxTasks; ++i) {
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
    if (ok) {
        // A failed request inserts nothing, so its server stays absent, unlike one that answered
        // with an empty list.
        m_map.insert(holder ? holder->GetId() : 0, ReadTasks(data));
    }
}

void QvaTaskCmsGetter::SlotFinished(bool)
{
    // The group's result is ignored: SigDone says that the requests ended, not that they
    // succeeded.
    if (m_done) {
        return;
    }
    m_done = true;
    emit SigDone();
}
