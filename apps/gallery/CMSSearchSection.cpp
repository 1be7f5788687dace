// The apps gallery's central-management search: the result table in its single form (every row
// kind, sorted by the check column) and its batch form (filtered, with pending, verified and
// failed cells, the check-all box checked; and one with a row unticked, the box unchecked); the
// enable window in both slave modes; the count-down window locked, counting and unlocked; the
// search window with rows and with its hint; the batch-add window after a search; the account
// and naming form single (the edit window) and in the batch wizard; the wizard's check list.

#include <QGridLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/cms/AddBatchEditPage.h"
#include "apps/cms/AddBatchEditWin.h"
#include "apps/cms/AddBatchEditWizardPage.h"
#include "apps/cms/AddBatchListWizardPage.h"
#include "apps/cms/CMSAddBatchWin.h"
#include "apps/cms/CMSAppUtil.h"
#include "apps/cms/CMSHeaderView.h"
#include "apps/cms/CMSPageMgr.h"
#include "apps/cms/CMSSearchTable.h"
#include "apps/cms/CMSSearchWin.h"
#include "apps/cms/DoubleConfirmWin.h"
#include "apps/cms/EnableCMSWin.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"

namespace CMSSearchSectionFile {

// The one server already on the list. Its name and address are the same as those of the Lobby NVR
// row in AddKinds(), so the tables have a found server that is already known.
const char kList[] = R"({"slavecrv":[{"id":3,"name":"Lobby NVR","ip":"192.168.10.31","port":5000}]})";
// Serves both as the version of the gallery's own host and as the default version of a found
// server, so only a row that names another version differs from the host.
const char kVersion[] = "9.0.0-1000";

// The content may come in as a child of the page, as windows do; adding it to the layout moves it
// into the box.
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

// Makes a search result from the fields in which the rows differ; the ports are the same for all.
// Check state, host name and authentication state are left alone here and set by the callers that
// need them.
CrvRecord Found(const char *name, const char *ip, int cmsMode, const char *version = kVersion,
                const char *model = "CRV-920")
{
    CrvRecord record;
    record.name = QString::fromUtf8(name);
    record.ip = QString::fromUtf8(ip);
    record.cmsMode = cmsMode;
    record.version = QString::fromUtf8(version);
    record.crvModel = QString::fromUtf8(model);
    record.port = 5000;
    record.httpsPort = 5001;
    return record;
}

// Adds eight rows in a fixed order, and the page relies on it: it addresses Lab NVR as row 0,
// Quiet NVR as row 2 and Mystery NVR as row 7. Add new kinds at the end or adjust those numbers.
void AddKinds(CMSSearchTable *table)
{
    table->SlotAddRow(Found("Lab NVR", "10.0.8.11", 1));
    table->SlotAddRow(Found("Old NVR", "10.0.8.12", 1, "8.2.9-900", "CRV-420"));
    table->SlotAddRow(Found("Quiet NVR", "10.0.8.13", 3));
    table->SlotAddRow(Found("Locked NVR", "10.0.8.14", 4, kVersion, "CRV-1600"));
    table->SlotAddRow(Found("Standby A", "10.0.8.15", 5, kVersion, "CRV-1600"));
    table->SlotAddRow(Found("Standby B", "10.0.8.16", 6, kVersion, "CRV-1600"));
    table->SlotAddRow(Found("Lobby NVR", "192.168.10.31", 1));
    table->SlotAddRow(Found("Mystery NVR", "10.0.8.17", -1));
}

// Turns a top-level window into an ordinary child that survives being closed. It is shown last
// because changing parent or flags hides it.
QWidget *Window(BorvWindow *window, QWidget *parent)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(parent);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

// Fills the grid from fixed records only. Each table gets its own copy of the rows, so sorting,
// filtering or ticking one leaves the others alone, while the managers and the server list are
// shared.
QWidget *SearchPage(QWidget *parent)
{
    // Set before any table or window is created, so that found versions such as 8.2.9-900 can be
    // told from the host's own.
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString::fromLatin1(kVersion));
    Json::Value list;
    VTRYJson::Parse(kList, list);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    auto *holder = new QWidget(page);
    // The managers only back the tables and are not meant to be seen. A child of a hidden widget
    // stays invisible, and the holder goes away with the page.
    holder->hide();
    auto *mgr = new CMSPageMgr(holder, 0, list, 0, QString());
    // The second argument is the slave mode, 0 for a recording server and 1 for a failover server,
    // as with the enable windows below.
    auto *failoverMgr = new CMSPageMgr(holder, 1, list, 0, QString());

    auto *single = new CMSSearchTable(page, CMS_SEARCH_SINGLE, mgr);
    AddKinds(single);
    // Sorted only after all the rows are in. The tables below are not sorted here, and they are
    // the ones whose rows are addressed by number.
    single->sortByColumn(CMSSearchTable::COL_CHECK, Qt::AscendingOrder);
    grid->addWidget(Titled(QStringLiteral("Single form, every row kind, sorted by the check column"), single,
                           QSize(900, 260)),
                    0, 0, 1, 2);

    auto *batch = new CMSSearchTable(page, CMS_SEARCH_BATCH, mgr);
    AddKinds(batch);
    // The filter is in place before check-all is toggled, so the ticking happens on the filtered
    // table.
    batch->SlotUpdateFilter(QStringLiteral("nvr"));
    batch->GetHeader()->ToggleCheckAll(CMSSearchTable::COL_CHECK);
    CrvRecord verified = batch->GetRowCrvRecord(0);
    verified.authState = 1;
    verified.name = QStringLiteral("Lab NVR 001");
    batch->SlotApplyVerifyData(verified);
    CrvRecord failed = batch->GetRowCrvRecord(7);
    failed.authState = -4;
    batch->SlotApplyVerifyData(failed);
    grid->addWidget(Titled(QStringLiteral("Batch form filtered by \"nvr\": verified, pending and failed cells, all "
                                          "ticked"),
                           batch, QSize(900, 260)),
                    1, 0, 1, 2);

    auto *partly = new CMSSearchTable(page, CMS_SEARCH_BATCH, failoverMgr);
    AddKinds(partly);
    // Gives row 2, Quiet NVR, back as a server that was just enabled, before anything is ticked.
    partly->SlotUpdateServData(partly->GetRowCrvRecord(2));
    partly->GetHeader()->ToggleCheckAll(CMSSearchTable::COL_CHECK);
    // Has to follow check-all. Toggled earlier, row 0 would have been ticked and check-all would
    // not leave it as the single unticked row that clears the header's box.
    partly->ToggleCheck(partly->model()->index(0, CMSSearchTable::COL_CHECK));
    grid->addWidget(Titled(QStringLiteral("Batch form, failover mode: one row unticked, \"Quiet NVR\" enabled"),
                           partly, QSize(900, 260)),
                    2, 0, 1, 2);

    // One record serves both windows, so what differs between them comes from the mode alone.
    CrvRecord office = Found("Office", "10.0.8.13", 3, kVersion, "X100");
    grid->addWidget(Titled(QStringLiteral("Enable, recording server"), Window(new EnableCMSWin(office, 0), page),
                           QSize(729, 475)),
                    0, 2, 2, 1);
    grid->addWidget(Titled(QStringLiteral("Enable, failover server (advanced hidden)"),
                           Window(new EnableCMSWin(office, 1), page), QSize(729, 475)),
                    2, 2, 2, 1);

    auto *locked = new DoubleConfirmWin;
    auto *counting = new DoubleConfirmWin;
    // Ticking the box starts the count-down; the real timer is then stopped so that the picture
    // stays at one number.
    counting->GetCheckBox()->setChecked(true);
    counting->GetTimer()->stop();
    // QTimer::timeout is a private signal and cannot be emitted from here, so it is invoked by
    // name. Two ticks bring the button to the OK (3) of the title.
    QMetaObject::invokeMethod(counting->GetTimer(), "timeout");
    QMetaObject::invokeMethod(counting->GetTimer(), "timeout");
    auto *unlocked = new DoubleConfirmWin;
    unlocked->GetCheckBox()->setChecked(true);
    // Bound to the window's own constant, so the window ends unlocked even if the length changes.
    // The event loop does not run in between, so no real tick gets into the count.
    for (int i = 0; i < DoubleConfirmWin::kCountDown; ++i) {
        QMetaObject::invokeMethod(unlocked->GetTimer(), "timeout");
    }
    grid->addWidget(Titled(QStringLiteral("Count-down: locked"), Window(locked, page), QSize(644, 269)), 3, 0);
    grid->addWidget(Titled(QStringLiteral("Count-down: counting, OK (3)"), Window(counting, page), QSize(644, 269)),
                    3, 1);
    grid->addWidget(Titled(QStringLiteral("Count-down: unlocked"), Window(unlocked, page), QSize(644, 269)), 4, 0);

    auto *withRows = new CMSSearchWin(mgr);
    // Ends the search that came with the window before the fixed rows go in, so nothing found on
    // the network mixes with them.
    withRows->GetTable()->AbortSearch();
    AddKinds(withRows->GetTable());
    grid->addWidget(Titled(QStringLiteral("Search window with its found servers"), Window(withRows, page),
                           QSize(1000, 650)),
                    5, 0, 1, 2);
    auto *hint = new CMSSearchWin(mgr);
    hint->GetTable()->AbortSearch();
    AddKinds(hint->GetTable());
    // Set after the rows are added: the table is not empty, but no row passes the filter, which is
    // the case the hint is for.
    hint->GetFilterBar()->setText(QStringLiteral("no such server"));
    grid->addWidget(Titled(QStringLiteral("Search window, a filter matching nothing: the hint"), Window(hint, page),
                           QSize(1000, 650)),
                    5, 2);

    auto *batchWin = new CMSAddBatchWin(0, list);
    batchWin->GetTable()->AbortSearch();
    AddKinds(batchWin->GetTable());
    // The rows were put in directly and not by a finished search, so the state of the edit button
    // is brought up to date by hand.
    batchWin->SlotUpdateEditBtnStatus();
    grid->addWidget(Titled(QStringLiteral("Batch add window after a search"), Window(batchWin, page), QSize(1000, 650)),
                    6, 0, 1, 2);
    QList<CrvRecord> batchRecords{Found("Lab NVR", "10.0.8.11", 1), Found("Hall", "10.0.8.21", 1, kVersion, "X10+"),
                                  Found("Yard", "10.0.8.22", 1, kVersion, "X10+")};
    // Loops by reference, since a copy would leave the host names in the list unset.
    for (CrvRecord &record : batchRecords) {
        record.hostName = record.name;
    }
    // Only the first record is ticked, so the check list shows both states. Set before the windows
    // are built, as they receive the records in their constructors.
    batchRecords[0].checked = true;
    auto *editWin = new AddBatchEditWin(0, batchRecords.at(0), list);
    grid->addWidget(Titled(QStringLiteral("Edit: one server, rule or custom name"), Window(editWin, page),
                           QSize(729, 475)),
                    6, 2);
    auto *wizardForm = new AddBatchEditWizardPage(page, batchRecords, CMSAppUtil::GetNameList(list));
    // Index 1 is the rule named in the title; the example name then has models such as X10+ to
    // work with.
    wizardForm->GetEditPage()->GetRuleBox()->setCurrentIndex(1);
    grid->addWidget(Titled(QStringLiteral("Edit Batch: the form, rule Model-No."), wizardForm, QSize(729, 360)), 7, 0);
    auto *listPage = new AddBatchListWizardPage(page, batchRecords);
    grid->addWidget(Titled(QStringLiteral("Edit Batch: the check list"), listPage, QSize(729, 360)), 7, 1);
    // Row 8 and column 3 lie just past the last used cells and take all spare space, so the
    // content keeps to the top left. Move them if the grid grows.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

}  // namespace CMSSearchSectionFile

// Only the function's address is passed here; the version and the tables are set up when
// SearchPage() is called.
static const GallerySection kCmsSearch(QStringLiteral("Central management search"),
                                       &CMSSearchSectionFile::SearchPage);
