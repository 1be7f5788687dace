// The apps gallery's decoder devices: the app window over a list with a device in every status
// and model (plain and locked normal, configuring, disconnected on the host and on a recording
// server, unpaired at an unknown address, occupied, disabled, an unknown code, incompatible, one
// without a name, model or version, one with a long name), with its tree by status and by model;
// the window with no device (the hint with the add link); and the layout form of the "Edit Live
// View" window for each model, with the types that model takes.

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "apps/lumenbox/LumenboxController.h"
#include "apps/lumenbox/LumenboxLayoutEditor.h"
#include "apps/lumenbox/LumenboxListWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/category/BorvCategory.h"

namespace LumenboxSectionFile {

const char *kDevices = R"({"LMX": [
  {"id": 1, "name": "Lobby wall", "ip": "127.0.0.41", "platform": "LMX100", "version": "3.0.0-1200", "enable": true,
   "status": 0},
  {"id": 2, "name": "Control room", "ip": "127.0.0.42", "platform": "LMX300", "version": "3.1.0-1300",
   "enable": true, "status": 0, "lock": true},
  {"id": 3, "name": "Loading dock", "ip": "127.0.0.43", "dhcp": true, "platform": "LMX300", "version": "3.1.0-1300",
   "enable": true, "status": 1},
  {"id": 4, "name": "Gate house", "ip": "127.0.0.44", "platform": "LMX100", "version": "3.0.0-1200", "enable": true,
   "status": 2},
  {"id": 5, "name": "North site", "ip": "127.0.0.45", "platform": "LMX100", "version": "3.0.0-1200", "enable": true,
   "status": 2, "ownerCrvId": 3},
  {"id": 6, "name": "Spare unit", "ip": "0.0.0.0", "dhcp": true, "platform": "LMX100", "version": "3.0.0-1200",
   "enable": true, "status": 3},
  {"id": 7, "name": "Borrowed unit", "ip": "127.0.0.47", "platform": "LMX300", "version": "3.1.0-1300",
   "enable": true, "status": 4},
  {"id": 8, "name": "Canteen", "ip": "127.0.0.48", "platform": "LMX100", "version": "3.0.0-1200", "status": 5},
  {"id": 9, "name": "Test bench", "ip": "127.0.0.52", "dhcp": true, "enable": true, "status": 9},
  {"id": 10, "name": "Old reception", "ip": "127.0.0.50", "platform": "LMX200", "version": "2.0.0-0500",
   "enable": true, "status": 11},
  {"id": 11, "ip": "127.0.0.51", "platform": "LMX300", "enable": true, "status": 0},
  {"id": 12, "name": "A decoder device with a name far longer than its row has room for, cut with an ellipsis",
   "ip": "127.0.0.53", "platform": "LMX100", "version": "3.0.0-1200", "enable": true, "status": 0}
]})";

const char *kTime = R"([{"data": {"zonedata": [{"display": "(GMT+01:00) Amsterdam", "value": "Amsterdam"}]}},
  {"data": {"timezone": "Amsterdam"}}])";

const char *kLayouts = R"({"data": [
  {"id": 1, "name": "Entrance", "layoutType": 4, "camGrpId": -1, "isDefault": true, "channelList": [
    {"id": 1, "crvId": 0, "type": 1, "location": 0, "name": "Lobby"},
    {"id": 2, "crvId": 0, "type": 1, "location": 1, "name": "Car park"}]},
  {"id": 2, "name": "All cameras", "layoutType": 16, "camGrpId": -1, "isFixAspectRatio": true}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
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

// The app window with these replies as they stand: no server answers in the gallery.
LumenboxListWidget *List(QWidget *parent, const char *devices, bool byModel)
{
    auto *list = new LumenboxListWidget(0, nullptr);
    list->setParent(parent, Qt::Widget);
    if (byModel) {
        list->SetCategoryType(QStringLiteral("lmx_model"));
    }
    list->GetController()->TakeLmxListReply(true, Parse(devices));
    list->GetController()->TakeTimezoneReply(true, Parse(kTime));
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    list->SelectIds({2});
    return list;
}

QWidget *Editor(QWidget *parent, const QString &model)
{
    auto *editor = new LumenboxLayoutEditor(parent, 0);
    editor->setParent(parent, Qt::Widget);
    editor->hide();
    editor->SetupSupportedLayoutBtnList(model);
    editor->GetLayoutForm()->UpdateEmapList(false);
    editor->GetLayoutForm()->LoadSrcList();
    editor->TakeLayoutListReply(true, Parse(kLayouts));
    // The form alone is shown; the hidden editor stays its editor.
    LayoutForm *form = editor->GetLayoutForm();
    form->setParent(parent);
    return form;
}

QWidget *LumenboxPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetLMXApp100MinVersion(QStringLiteral("1.0.0-0100"));
    info->SetLMX300MinVersion(QStringLiteral("1.0.0-0100"));
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(Titled(QStringLiteral("Every status and model, by status; Control room selected"),
                           List(page, kDevices, false), QSize(940, 900)));
    row->addLayout(left);
    auto *right = new QVBoxLayout;
    right->addWidget(Titled(QStringLiteral("By model"), List(page, kDevices, true), QSize(940, 515)));
    right->addWidget(
        Titled(QStringLiteral("No device"), List(page, R"({"LMX": []})", false), QSize(940, 515)));
    row->addLayout(right);
    auto *editors = new QVBoxLayout;
    editors->addWidget(Titled(QStringLiteral("Edit Live View of an LMX100 (36 channels offered)"),
                              Editor(page, QStringLiteral("LMX100")), QSize(700, 560)));
    editors->addWidget(Titled(QStringLiteral("Edit Live View of an LMX300"),
                              Editor(page, QStringLiteral("LMX300")), QSize(700, 560)));
    row->addLayout(editors);
    return page;
}

}  // namespace LumenboxSectionFile

static const GallerySection kLumenbox(QStringLiteral("Decoder devices"), &LumenboxSectionFile::LumenboxPage);
