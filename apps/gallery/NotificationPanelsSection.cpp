// The apps gallery's notification Advanced and Email tabs ("Notification tabs") and the Rules
// tab's editors ("Notification editors"), each in a window of its own: the Advanced tab while
// muted (the countdown in bold); the Email tab with a preset provider (Yahoo!), a custom server
// and a signed-in Gmail sender; the message template editor of the action-rule event (its rule
// list) and of a CRVM event; and the free-space threshold dialog refusing a value out of range.

#include <QGridLayout>
#include <QLabel>
#include <QTimer>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/notification/NotifyAdvancedWidget.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "apps/notification/NotifySettingsEditMessage.h"
#include "apps/notification/NotifySettingsWarnPercent.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvBaseWindow.h"

namespace NotificationPanelsSectionFile {

// Gives back null if nothing was parsed, as the outcome is not checked; the replies must therefore
// be well-formed.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The two times agree: 1440 minutes times 60 is 86400 seconds, the full day named in the window's
// label. A change to one needs the other changed too.
const char kAdvanced[] = R"({"blSyncCRVMNotify":true,"blCompactMsg":true,"CompactMsgInterval":300,
  "vtry_pkg_name":"Vantory","company_name":"Example Works","muteTime":1440,"snapshotType":2,
  "snapshotPostEvtTime":3,"non_admin_setting":1,"isMuteOn":true,"remainMuteTime":86400})";
const char kYahoo[] =
    R"({"mailEnable":true,"primaryEmail":"ops@example.com","secondaryEmail":"desk@example.com",
  "subjectPrefix":"[NVR]","smtpServer":"smtp.mail.yahoo.com","smtpServerPort":587,"authUserName":"me@yahoo.com",
  "authPassword":"########","attachSnapshot":true,"enableInterval":true,"msgInterval":5})";
// The only email reply with an ssl flag and a sender's own name and address; the other two leave
// those keys out.
const char kCustom[] = R"({"mailEnable":true,"primaryEmail":"ops@example.com","smtpServer":"mail.example.com",
  "smtpServerPort":2525,"ssl":false,"authUserName":"sender","authPassword":"########","senderName":"Front desk",
  "senderMail":"desk@example.com","attachSnapshot":false})";
// The signed-in state comes from oauthApply, which neither of the other replies has.
const char kGmail[] = R"({"mailEnable":true,"primaryEmail":"ops@example.com","smtpServer":"smtp.gmail.com",
  "smtpServerPort":465,"authUserName":"me@gmail.com","authPassword":"########","oauthApply":true})";

// Each logical row takes two grid rows, the label in row * 2 and the window below it in row * 2 +
// 1. Logical row 1 thus fills grid rows 2 and 3. Callers must count this way when they give
// stretch to a row.
BorvBaseWindow *Frame(QWidget *parent, QGridLayout *grid, int row, int column, const QString &label,
                      const QSize &size)
{
    grid->addWidget(new QLabel(label, parent), row * 2, column, Qt::AlignBottom);
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    // The window is built without a parent and then placed in the page, which makes it an embedded
    // widget; as this also hides it, it is made visible at the end.
    window->setParent(parent);
    window->SetTitle(QStringLiteral("Notification"));
    window->setFixedSize(size);
    grid->addWidget(window, row * 2 + 1, column, Qt::AlignTop);
    window->setVisible(true);
    return window;
}

// Puts an email panel into a frame and then feeds it: first the reply with the settings, then the
// signal that loading is done. The second call has to follow the first, so that it finds the
// settings in place.
NotifyEmailWidget *EmailWindow(QWidget *parent, QGridLayout *grid, int row, int column, const QString &label,
                               const char *reply, const QSize &size)
{
    BorvBaseWindow *window = Frame(parent, grid, row, column, label, size);
    auto *panel = new NotifyEmailWidget(window->GetContent());
    window->AddContent(panel);
    panel->LoadVntBack(true, Parse(reply), Json::Value(), nullptr);
    panel->SlotLoadDone();
    return panel;
}

QWidget *TabsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const QSize size(720, 470);
    // The advanced tab as wide as the app's least window gives it (its snapshot choice is long).
    BorvBaseWindow *advancedFrame =
        Frame(page, grid, 0, 0, QStringLiteral("Advanced, muted for a day"), QSize(980, 470));
    // Built on the frame's content widget and added to the frame before its reply is loaded, in
    // the same order as the email panels.
    auto *advanced = new NotifyAdvancedWidget(advancedFrame->GetContent());
    advancedFrame->AddContent(advanced);
    advanced->LoadBack(true, Parse(kAdvanced), Json::Value(), nullptr);
    EmailWindow(page, grid, 0, 1, QStringLiteral("Email, preset provider"), kYahoo, size);
    EmailWindow(page, grid, 1, 0, QStringLiteral("Email, custom server"), kCustom, size);
    EmailWindow(page, grid, 1, 1, QStringLiteral("Email, Gmail signed in"), kGmail, size);
    // Grid rows 0 to 3 and columns 0 and 1 are taken, so the first free row and column get the
    // stretch and the windows stay together at the top left.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *EditorsPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // These editors are windows themselves, so they are set into the grid directly, without Frame;
    // the label and window rows are counted by hand below.
    auto *message = new NotifySettingsEditMessage(
        NotifySettingsEvent(NS_CATEGORY_VNT, QStringLiteral("90"), true, false, false, false));
    message->setParent(page);
    // The editor asks the server once shown; the gallery answers after that.
    QTimer::singleShot(0, message, [message] {
        // Runs only when control returns to the event loop, so after setVisible() below although
        // it is written above it. The editor is also the timer's context object: if it is
        // destroyed first, the lambda is not called and its captured pointer is not used.
        message->LoadActRuleCallBack(
            true, Parse(R"({"actRule":[{"ruleId":1,"name":"Lobby motion snapshot","actId":22},
            {"ruleId":6,"name":"IFTTT on external event","actId":22}],"total":2})"),
            Parse(R"({"start":0})"), nullptr);
        // In a raw literal \n stays a backslash and an n; the JSON parser turns it into a line
        // break. The empty message object means there is no saved text beside the default one.
        message->LoadCallBack(true, Parse(R"({"defaultMessage":{"subject":"%EVENT% on %VTRY_PKG_NAME%",
            "content":"Dear user,\n%EVENT% happened at %DATE% %TIME%.\n%COMPANY_NAME%"},"message":{}})"),
                              Json::Value(), nullptr);
    });
    grid->addWidget(new QLabel(QStringLiteral("Template, action-rule event"), page), 0, 0, Qt::AlignBottom);
    grid->addWidget(message, 1, 0, Qt::AlignTop);
    message->setVisible(true);
    NotifySettingsEvent volumeFull(NS_CATEGORY_CRVM, QStringLiteral("RaidVolumeFull"), true, false, false,
                                   false);
    // The title is set before the event is handed to the editor's constructor, so the editor is
    // built with it.
    volumeFull.title = QStringLiteral("Volume is full");
    auto *crvmMessage = new NotifySettingsEditMessage(volumeFull);
    crvmMessage->setParent(page);
    QTimer::singleShot(0, crvmMessage, [crvmMessage] {
        // This reply has a flat form, with default_subject and default_content beside an empty
        // subject and content, where the action-rule event nests them in objects. No rule list is
        // given to this editor.
        crvmMessage->LoadCallBack(true, Parse(R"({"default_subject":"Volume %VOLUME% is full",
            "default_content":"Free space on %VOLUME% fell below %PERCENT%%.","subject":"","content":""})"),
                                  Json::Value(), nullptr);
    });
    grid->addWidget(new QLabel(QStringLiteral("Template, CRVM event"), page), 0, 1, Qt::AlignBottom);
    grid->addWidget(crvmMessage, 1, 1, Qt::AlignTop);
    crvmMessage->setVisible(true);
    auto *percent = new NotifySettingsWarnPercent(QStringLiteral("RaidVolumeFull"), 20);
    percent->setParent(page);
    // The dialog opens with 20 and the text is then replaced by 120, more than a whole volume. The
    // validation is called directly, since setting the text by code is not an edit by the user.
    percent->GetPercentField()->setText(QStringLiteral("120"));
    percent->SlotValidateEditPercent();
    grid->addWidget(new QLabel(QStringLiteral("Threshold out of range"), page), 2, 0, Qt::AlignBottom);
    grid->addWidget(percent, 3, 0, Qt::AlignTop);
    percent->setVisible(true);
    // Row 4 is the first one free after two pairs of label and window, so it takes the spare
    // height.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace NotificationPanelsSectionFile

// The two sections are separate objects with separate page functions, so either page can be built
// without the other; each function sets up the global store for itself.
const GallerySection kNotificationTabs(QStringLiteral("Notification tabs"),
                                       &NotificationPanelsSectionFile::TabsPage);
// Objects in one source file are initialised in the order of their definitions, so this section is
// constructed after the tabs section.
const GallerySection kNotificationEditors(QStringLiteral("Notification editors"),
                                          &NotificationPanelsSectionFile::EditorsPage);
