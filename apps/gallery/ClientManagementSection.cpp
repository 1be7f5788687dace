// The apps gallery's client management: the connected-clients list with a row of every client type
// (this client's own, a dual-authorisation session, an unknown type), the empty list, the
// Advanced tab while it loads, the remote edit window of a decoder device (two monitors, a name)
// and of a web client (one monitor, no name, no full-screen row), and the firmware wizard's two
// pages. No server: the lists are filled as their store hands a reply over, the windows as their
// replies would fill them.

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/client/ClientAdvWidget.h"
#include "apps/client/ClientListWidget.h"
#include "apps/client/FirmwareUpdatePage.h"
#include "apps/client/FirmwareUpdateWizard.h"
#include "apps/client/FirmwareUploadPage.h"
#include "apps/client/RemoteEditWin.h"
#include "webapi/BorvWebApiStore.h"
#include "widget/progress/BorvCircularProgressWidget.h"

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

// A window of its own shown inside the page, at its own size.
void Embed(QWidget *page, QGridLayout *grid, int row, int column, const QString &label, QWidget *window)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    const QSize size = window->size().expandedTo(window->minimumSize());
    window->setParent(cell, Qt::Widget);
    window->setFixedSize(size);
    window->show();
    layout->addWidget(window);
    layout->addStretch(1);
    grid->addWidget(cell, row, column);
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

    QList<QPair<QString, int>> layouts;
    for (int id = 1; id <= 5; ++id) {
        layouts.append({QStringLiteral("Lobby grid %1").arg(id), id});
    }
    Json::Value decoder = Record(9, 3, "decoder", "Wall right", false, false);
    auto *edit = new RemoteEditWin(3, 9, decoder, 0);
    edit->UpdateLayoutContent(layouts);
    Embed(page, grid, 0, 1, QStringLiteral("Edit of a decoder device"), edit);
    auto *web = new RemoteEditWin(0, 2, Record(2, 0, "operator", "", false, false), 0);
    web->UpdateLayoutContent(layouts);
    Embed(page, grid, 1, 1, QStringLiteral("Edit of a web client"), web);
    decoder["client_version"] = "2.1.0-1500";
    auto *wizard = new FirmwareUpdateWizard(decoder, 9, 0);
    FirmwareUploadPage *upload = wizard->GetUploadPage();
    upload->SlotFileSelected(QStringLiteral("/home/operator/LMX200_1600.pat"));
    Embed(page, grid, 2, 1, QStringLiteral("Firmware wizard, upload page"), wizard);
    auto *progress = new FirmwareUpdateWizard(decoder, 9, 0);
    progress->GetUpdatePage()->GetProgressWidget()->UpdatePercentage(40);
    Embed(page, grid, 3, 1, QStringLiteral("Firmware wizard, progress page at 40 %"),
          progress->GetUpdatePage());
    progress->setParent(page, Qt::Widget);
    progress->hide();
    return page;
}

}  // namespace ClientManagementSectionFile

static const GallerySection kClientManagement(QStringLiteral("Client management"),
                                              &ClientManagementSectionFile::ClientManagementPage);
