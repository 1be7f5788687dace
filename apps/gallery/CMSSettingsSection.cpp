// The apps gallery's central-management settings: the failover policy with an invalid duration
// and with the trigger off; the failover-server field with all, some and no servers;
// the information page of a managed server by address (with invalid fields, the test running)
// and by Farlink ID (the test passed); the advanced page with and without its failover panel; the
// one-time-code window.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/cms/CMSFailoverSettingWidget.h"
#include "apps/cms/CMSOtpVerifyWin.h"
#include "apps/cms/CMSPageAdv.h"
#include "apps/cms/CMSPageInfo.h"
#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/FailoverServerMultiSelectField.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/progress/BorvSyncingWidget.h"

namespace CMSSettingsSectionFile {

// Builds one gallery page on which the central-management settings widgets stand side by side,
// already in the states to be looked at. Small helpers parse literal records, frame a widget under
// a caption and prepare the policy page and the server field; CMSSettingsPage then sets the rest
// up by hand and places it in a grid. Two things depend on order: the failover add-on's status in
// the shared store must be set before the advanced page that shows it is built, and values are
// filled in before they are validated.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The layout reparents the content into the box, so a widget made without a parent, or under
// another one, ends up owned by the gallery page. The wrapped label keeps a long caption from
// forcing the box wider than the content's fixed width.
QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    auto *label = new QLabel(title);
    label->setWordWrap(true);
    layout->addWidget(label);
    content->setFixedSize(size);
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// Server 61 is here for its name: the page by address enters "Lobby NVR" again, which makes that
// name a used one.
const char kList[] = R"({"slavecrv":[{"id":61,"name":"Lobby NVR","ip":"10.0.6.10","port":5000}]})";

QWidget *PolicyPage(bool off)
{
    auto *page = new CMSFailoverSettingWidget;
    page->ShowRecord(
        Parse(R"({"blEnableAutoFailover":true,"disconTm":300,"checkStorageErr":true,"storageErrCond":0,
        "checkVTRYPkgSts":true,"checkVTRYUninstall":true,"checkVTRYDisable":true,"blEnableAutoRestore":true,
        "camCap":0,"synRecording":true})"));
    // Both variants start from the same record and then change one thing: the trigger is
    // unchecked, or the duration loaded from the record is overwritten with 75 and validated.
    // Doing this before ShowRecord would let the record overwrite it.
    if (off) {
        page->GetAutoFailoverBox()->setChecked(false);
    } else {
        page->GetDurationField()->setText(QStringLiteral("75"));
        page->GetDurationField()->Validate();
    }
    return page;
}

// Fills the menu before Import, so that the chosen ids have entries to match. The id -2 is the
// entry for all servers, set apart by a separator; {80, 82} picks Standby A and C, and an empty
// list picks nothing.
FailoverServerMultiSelectField *ServerField(const QList<int> &chosen)
{
    auto *field = new FailoverServerMultiSelectField;
    field->resize(300, 28);
    field->AddAllServer(-2, StrTable::LoadStr(StrTable::vtry_centralized_all_servers));
    field->MenuAddSeparator();
    field->AddServer(80, QStringLiteral("Standby A"));
    field->AddServer(81, QStringLiteral("Standby B"));
    field->AddServer(82, QStringLiteral("Standby C"));
    field->Setup();
    field->Import(chosen);
    return field;
}

QWidget *CMSSettingsPage(QWidget *parent)
{
    using namespace CMSSettingsSectionFile;
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    auto *policies = new QHBoxLayout;
    policies->addWidget(Titled(QStringLiteral("Failover setting: an invalid duration (75 minutes)"),
                               PolicyPage(false), QSize(880, 400)));
    policies->addWidget(
        Titled(QStringLiteral("Failover setting: the trigger off"), PolicyPage(true), QSize(880, 400)));
    policies->addStretch(1);
    // The policies span columns 0 to 3, so their two 880-pixel boxes don't have to fit the
    // narrower columns of the rows below.
    grid->addLayout(policies, 0, 0, 1, 4);

    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    for (const auto &entry : {qMakePair(QStringLiteral("All servers"), QList<int>{-2}),
                              qMakePair(QStringLiteral("Some"), QList<int>{80, 82}),
                              qMakePair(QStringLiteral("None"), QList<int>{})}) {
        column->addWidget(new QLabel(entry.first));
        FailoverServerMultiSelectField *field = ServerField(entry.second);
        field->setFixedSize(300, 28);
        column->addWidget(field);
    }
    column->addStretch(1);
    grid->addWidget(Titled(QStringLiteral("Failover-server field"), fields, QSize(340, 260)), 2, 0);

    // The page managers get this hidden widget as their parent, while the pages they hand out are
    // moved into visible boxes by Titled.
    auto *holder = new QWidget(page);
    holder->hide();
    auto *byAddress = new CMSPageMgr(holder, 0, Parse(kList), 0, QString());
    CMSPageInfo *address = byAddress->GetInfoPage(nullptr);
    // Three errors at once: the name is already in kList, the address lacks its fourth number, and
    // 70000 is above the highest port, 65535. The running test is only a status set by hand.
    address->GetNameEdit()->setText(QStringLiteral("Lobby NVR"));
    address->GetIpEdit()->setText(QStringLiteral("10.0.6."));
    address->GetPortEdit()->setText(QStringLiteral("70000"));
    address->ValidateLineEdit();
    address->GetTestStatus()->SetStatusSync();
    grid->addWidget(
        Titled(QStringLiteral("Information by address: a used name, a bad address and port, testing"),
               address, QSize(620, 300)),
        2, 1);
    // The second argument is 1 here and 0 for the page by address, in line with the connectType of
    // 1 in the imported record.
    auto *byFarlink = new CMSPageMgr(holder, 1, Parse(kList), 0, QString());
    CMSPageInfo *farlink = byFarlink->GetInfoPage(nullptr);
    farlink->Import(Parse(
        R"({"slavecrvName":"Hub NVR","connectType":1,"farlinkId":"hub-nvr-farlink","adminUsername":"admin"})"));
    farlink->GetTestStatus()->SetStatusSuccess();
    grid->addWidget(
        Titled(QStringLiteral("Information by Farlink ID: the test passed"), farlink, QSize(620, 300)), 2, 2);

    // The add-on's status belongs to a store shared by the whole gallery, so it is switched on for
    // the first advanced page, including its import, and off before the second is built. It stays
    // off afterwards.
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    CMSPageAdv *withFailover = (new CMSPageMgr(holder, 0, Parse(kList), 0, QString()))->GetAdvPage(nullptr);
    withFailover->Import(Parse(R"({"cms_locked":true,"cms_masked":false,"failoverServer":"-2"})"));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, false);
    CMSPageAdv *withoutFailover =
        (new CMSPageMgr(holder, 0, Parse(kList), 0, QString()))->GetAdvPage(nullptr);
    grid->addWidget(Titled(QStringLiteral("Advanced, failover add-on on"), withFailover, QSize(620, 220)), 3,
                    1);
    grid->addWidget(Titled(QStringLiteral("Advanced, failover add-on off"), withoutFailover, QSize(620, 220)),
                    3, 2);

    auto *otp = new CMSOtpVerifyWin;
    // The window becomes an ordinary child of the page: closing it must not delete it, and the
    // flags make it embedded instead of top-level. Changing window flags hides a widget in Qt,
    // hence the show() further down.
    otp->setAttribute(Qt::WA_DeleteOnClose, false);
    otp->setParent(page);
    otp->setWindowFlags(Qt::Widget);
    otp->GetCodeField()->setText(QStringLiteral("1234567"));
    otp->GetCodeField()->Validate();
    otp->show();
    grid->addWidget(Titled(QStringLiteral("One-time code (7 digits: invalid)"), otp, QSize(480, 192)), 3, 0);
    // Row 4 and column 3 hold nothing below the policies and take up the spare space, which keeps
    // the boxes together at the top left.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

}  // namespace CMSSettingsSectionFile

// Runs during static initialization, when no QApplication exists yet, so it passes the page's
// function and not a finished widget.
static const GallerySection kCmsSettings(QStringLiteral("Central management settings"),
                                         &CMSSettingsSectionFile::CMSSettingsPage);
