// The apps gallery's notification Push Service tab ("Notification push"), each in a window of its
// own: the recording server's own settings with an unverified recipient (the note and the
// verification button shown), and the CRVM's settings with both recipients verified (the Findlet
// row shown, no note).

#include <QGridLayout>
#include <QLabel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/notification/NotifyPushWidget.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/window/BorvBaseWindow.h"

namespace NotificationPushSectionFile {

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

const char kVnt[] = R"({"borvMailEnable":true,"primaryEmail":"night.desk@example.com",
  "secondaryEmail":"security.office.with.a.long.name@example.com","mobileEnable":true,
  "unverifiedMails":"security.office.with.a.long.name@example.com","attachSnapshot":true,
  "enableInterval":true,"msgInterval":15})";
const char kCrvmMail[] = R"({"enable_mail":true,"mail":["storage.admin@example.com","backup.admin@example.com"]})";
const char kCrvmConf[] = R"({"mobile_enable":true})";
const char kCrvmStatus[] = R"({"verified_mail":["storage.admin@example.com","backup.admin@example.com"]})";

void PushWindow(QWidget *parent, QGridLayout *grid, int column, bool crvm, const QString &label)
{
    grid->addWidget(new QLabel(label, parent), 0, column, Qt::AlignBottom);
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    window->setParent(parent);
    window->SetTitle(QStringLiteral("Notification"));
    window->setFixedSize(880, 560);
    grid->addWidget(window, 1, column, Qt::AlignTop);
    window->setVisible(true);
    auto *panel = new NotifyPushWidget(window->GetContent());
    window->AddContent(panel);
    panel->VntGetCallBack(true, Parse(kVnt), Json::Value(), nullptr);
    panel->CrvmMailGetCallBack(true, Parse(kCrvmMail), Json::Value(), nullptr);
    panel->CrvmConfGetCallBack(true, Parse(kCrvmConf), Json::Value(), nullptr);
    // Shown without a server: the poll the record asks for is answered here.
    panel->SlotUpdateSyncCrvm(crvm);
    panel->PollCallBack(true, crvm ? Parse(kCrvmStatus) : Parse(kVnt), Json::Value(), nullptr);
    panel->GetPollTimer()->stop();
}

QWidget *PushPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    PushWindow(page, grid, 0, false, QStringLiteral("Own settings, a recipient not verified"));
    PushWindow(page, grid, 1, true, QStringLiteral("CRVM settings, both recipients verified"));
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace NotificationPushSectionFile

const GallerySection kNotificationPush(QStringLiteral("Notification push"), &NotificationPushSectionFile::PushPage);
