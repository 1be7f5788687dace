// The apps gallery's client management: the connected-clients list with a row of every client type
// (this client's own, a dual-authorisation session, an unknown type), the empty list, and the
// Advanced tab while it loads. No server: the lists are filled as their store hands a reply over.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/client/ClientAdvWidget.h"
#include "apps/client/ClientListWidget.h"
#include "webapi/BorvWebApiStore.h"

namespace ClientManagementSectionFile {

Json::Value Record(int id, int type, const char *user, const char *name, bool me, bool dualAuth)
{
    Json::Value record(Json::objectValue);
    record["id"] = id;
    record["user"] = user;
    record["ip"] = "192.0.2." + std::to_string(10 + id);
    record["me"] = me;
    record["client_name"] = name;
    record["client_type"] = type;
    record["client_version"] = "1.2.8-0981";
    record["client_login_time"] = Json::Int64(1700000000) * 1000000 + id;
    record["dual_auth_session"] = dualAuth;
    return record;
}

ClientListWidget *List(QWidget *page, QGridLayout *grid, int row, const QString &label,
                       const Json::Value &records)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    auto *list = new ClientListWidget(0, cell);
    list->setMinimumSize(760, row == 0 ? 360 : 160);
    Json::Value reply(Json::objectValue);
    reply["loginList"] = records;
    if (auto *store = list->findChild<BorvWebApiStore *>()) {
        store->LoadData(reply, nullptr);
    }
    layout->addWidget(list);
    grid->addWidget(cell, row, 0);
    return list;
}

QWidget *ClientManagementPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    Json::Value records(Json::arrayValue);
    records.append(Record(1, 7, "admin", "Front desk", true, false));
    const char *const names[] = {"",       "Old desk", "Lobby wall", "Gate wall", "", "", "",
                                 "Office", "Mac desk", "",           "",          "", ""};
    for (int type = 0; type <= 12; ++type) {
        records.append(
            Record(2 + type, type, type == 3 ? "supervisor" : "operator", names[type], false, type == 0));
    }
    List(page, grid, 0, QStringLiteral("Every client type (type 12 is unknown)"), records);
    List(page, grid, 1, QStringLiteral("No connected clients"), Json::Value(Json::arrayValue));
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(QStringLiteral("Advanced, while it loads"), cell));
    auto *advanced = new ClientAdvWidget(0, cell);
    advanced->setMinimumSize(760, 200);
    layout->addWidget(advanced);
    grid->addWidget(cell, 2, 0);
    return page;
}

}  // namespace ClientManagementSectionFile

static const GallerySection kClientManagement(QStringLiteral("Client management"),
                                              &ClientManagementSectionFile::ClientManagementPage);
