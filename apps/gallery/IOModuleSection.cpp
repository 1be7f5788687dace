// The apps gallery's I/O module list: a row in every status a module shows (normal, disconnected,
// disabled, unrecognized, activating, server disconnected, migrating, others, stopping, and one
// without a name), the first two expanded with their port tables (active and inactive inputs and
// outputs, a port of an unknown type) and one expanded without ports; the same list by brand; and
// the empty list with the add link (operation 22) and without it.

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleListWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace IOModuleSectionFile {

const char *kModules = R"({"modules": [
  {"id": 1, "enabled": true, "name": "Lobby IO", "vendor": "Korvix", "model": "IO-8", "hostname": "10.2.0.21",
   "port": 502, "owner_crv_id": 0, "status": 1, "io_list": [
     {"name": "Door contact", "io_type": 3, "current_state": 1}, {"name": "Window", "io_type": 3, "current_state": 0},
     {"name": "Siren", "io_type": 1, "trigger_state": true}, {"name": "Lamp", "io_type": 1}]},
  {"id": 2, "enabled": true, "name": "Dock IO", "vendor": "Korvix", "model": "IO-4", "hostname": "10.2.0.22",
   "port": 502, "owner_crv_id": 3, "status": 3, "io_list": [{"name": "Gate", "io_type": 3}, {"name": "Spare", "io_type": 5}]},
  {"id": 3, "enabled": false, "name": "Yard IO", "vendor": "Zentro", "model": "ZX-2", "hostname": "10.2.0.10", "port": 80,
   "status": 7, "io_list": []},
  {"id": 4, "enabled": true, "name": "Old IO", "vendor": "unrecognized", "model": "", "hostname": "0.0.0.0", "port": 0,
   "status": 8},
  {"id": 5, "enabled": true, "name": "Roof IO", "vendor": "Acme", "model": "A-1", "hostname": "ioroof.local", "port": 80,
   "status": 9, "io_list": [{"name": "Out", "io_type": 1}]},
  {"id": 6, "enabled": true, "name": "Branch IO", "vendor": "Acme", "model": "A-1", "hostname": "10.4.0.6", "port": 80,
   "owner_crv_id": 5, "status": 10},
  {"id": 7, "enabled": true, "name": "Lift IO", "vendor": "Acme", "model": "A-1", "hostname": "10.2.0.29", "port": 80,
   "status": 11},
  {"id": 8, "enabled": true, "name": "Hall IO", "vendor": "Acme", "model": "A-2", "hostname": "10.2.0.30", "port": 80,
   "status": 12},
  {"id": 9, "enabled": true, "name": "Stair IO", "vendor": "Zentro", "model": "Z-0", "hostname": "10.2.0.28", "port": 80,
   "status": 14},
  {"id": 10, "enabled": true, "name": "", "vendor": "Acme", "model": "A-1", "hostname": "10.2.0.31", "port": 80,
   "status": 1}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

void SetUser(bool addDel)
{
    QString operations(40, QLatin1Char('0'));
    operations[22] = addDel ? QLatin1Char('0') : QLatin1Char('1');
    GlobalStore::GetGlobalInfo()->SetUserPriv(addDel ? 1 : 2);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}

QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    content->setFixedSize(size);
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// A list shown with the reply as it stands: no server answers in the gallery.
IOModuleListWidget *List(const Json::Value &reply, bool addDel)
{
    SetUser(addDel);
    auto *list = new IOModuleListWidget(nullptr);
    list->RetranslateUi();
    list->ApplyEnumReply(true, reply);
    return list;
}

void Expand(IOModuleListWidget *list, int id)
{
    const QModelIndex index = list->IndexOfId(id);
    if (index.isValid()) {
        list->SlotToggleExpList(index);
    }
}

QWidget *IOModulePage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    IOModuleListWidget *byStatus = List(Parse(kModules), true);
    row->addWidget(Titled(QStringLiteral("All statuses (two rows open with their ports, one without ports)"), byStatus,
                          QSize(820, 1040)));
    for (int id : {1, 2, 3}) {
        Expand(byStatus, id);
    }
    auto *column = new QVBoxLayout;
    IOModuleListWidget *byBrand = List(Parse(kModules), true);
    byBrand->SlotViewBrand();
    column->addWidget(Titled(QStringLiteral("By brand"), byBrand, QSize(660, 520)));
    const Json::Value none = Parse(R"({"modules": []})");
    column->addWidget(Titled(QStringLiteral("No module, may add"), List(none, true), QSize(660, 220)));
    column->addWidget(Titled(QStringLiteral("No module, may not add"), List(none, false), QSize(660, 220)));
    SetUser(true);
    column->addStretch(1);
    row->addLayout(column);
    return page;
}

}  // namespace IOModuleSectionFile

static const GallerySection kIOModules(QStringLiteral("I/O modules"), &IOModuleSectionFile::IOModulePage);
