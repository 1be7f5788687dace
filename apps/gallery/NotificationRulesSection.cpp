// The apps gallery's notification Rules tab, each in a window of its own: the recording
// server's events with their groups collapsed but System and Camera; one group filtered;
// the CRVM's events of a centrally managed storage server (CMS column) with the threshold links
// of storage-full events, one whole and one cut to the room behind its title; and the empty
// table. Group rows of the camera, I/O module, external device and clients groups show their
// information icons.

#include <QGridLayout>
#include <QLabel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/notification/NotifySettingsWidget.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvTable.h"
#include "widget/window/BorvBaseWindow.h"

namespace NotificationRulesSectionFile {

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

const char kVnt[] = R"({"list":[
  {"eventGroupType":1,"eventType":54,"filter":1},{"eventGroupType":1,"eventType":22,"filter":3},
  {"eventGroupType":2,"eventType":3,"filter":5},{"eventGroupType":2,"eventType":4,"filter":1},
  {"eventGroupType":2,"eventType":5,"filter":0},{"eventGroupType":3,"eventType":57,"filter":2},
  {"eventGroupType":8,"eventType":35,"filter":4},{"eventGroupType":10,"eventType":67,"filter":2},
  {"eventGroupType":12,"eventType":82,"filter":1}]})";
const char kCrvm[] = R"({"All":[
  {"group":"System","title":"Fan failed","name":"FanFail","mail":true,"mobile":true,"cms":true},
  {"group":"Storage","title":"Volume is full","name":"RaidVolumeFull","mail":true,"sms":true,"warnPercent":20},
  {"group":"Storage","title":"The inodes of the volume are used up and no file fits","name":"VolumeInodeFull","warnPercent":15},
  {"group":"External Storage","title":"USB disk is full","name":"USBDiskFull","mobile":true,"warnPercent":10}]})";

NotifySettingsWidget *RulesWindow(QWidget *parent, QGridLayout *grid, int row, const QString &label, int width)
{
    grid->addWidget(new QLabel(label, parent), row, 0, Qt::AlignTop);
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    window->setParent(parent);
    window->SetTitle(QStringLiteral("Notification"));
    window->setFixedSize(width, 330);
    auto *panel = new NotifySettingsWidget(window->GetContent());
    window->AddContent(panel);
    panel->SlotUpdateSyncCrvm(true);
    grid->addWidget(window, row, 1);
    window->setVisible(true);
    return panel;
}

QWidget *RulesPage(QWidget *parent)
{
    using namespace NotificationRulesSectionFile;
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    NotifySettingsWidget *vnt = RulesWindow(page, grid, 0, QStringLiteral("Recording server,\nSystem and Camera open"), 900);
    vnt->LoadVntBack(true, Parse(kVnt), Json::Value(), nullptr);
    NotifySettingsWidget *filtered = RulesWindow(page, grid, 1, QStringLiteral("One group filtered"), 900);
    filtered->LoadVntBack(true, Parse(kVnt), Json::Value(), nullptr);
    filtered->GetFilter()->setCurrentIndex(3);
    NotifySettingsWidget *crvm =
        RulesWindow(page, grid, 2, QStringLiteral("CRVM, centrally managed,\nlinks whole and cut"), 900);
    crvm->SlotUpdateCrvmJoinCms(true);
    crvm->LoadCrvmBack(true, Parse(kCrvm), Json::Value(), nullptr);
    crvm->SelectCategory(2);
    RulesWindow(page, grid, 3, QStringLiteral("Empty table"), 900);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

const GallerySection kRules(QStringLiteral("Notification rules"), &RulesPage);

}  // namespace NotificationRulesSectionFile
