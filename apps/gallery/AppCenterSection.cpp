// The apps gallery's application centre: the detail row and the tile of an add-on in each state
// (running with Open, stopped with Run, offering an update, downloading, a tool to download, no
// operation offered), and the category page with its groups in several columns and in one, for
// the "Running" tab, filtered by a keyword, and with nothing left to show; and the add-on's page
// in each state with its status button (a split menu button or a plain one, the Update button
// while a new version is offered) and the "Updating..." progress of a restore; the screenshot
// preview with its points, each client-tool download window and the edition choice, and both
// pages of the manual installation wizard (Next refused without a file, the package confirmed).

#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QLabel>
#include <QWidget>

#include "GallerySection.h"
#include "apps/appcenter/AppCntrCategPage.h"
#include "apps/appcenter/AppCntrDownloadWin.h"
#include "apps/appcenter/ClientDownloadMsgBox.h"
#include "apps/appcenter/ConfirmPage.h"
#include "apps/appcenter/ImagePreviewWidget.h"
#include "apps/appcenter/ManualInstWizard.h"
#include "apps/appcenter/AppCntrContentWidget.h"
#include "apps/appcenter/AppCntrItemDetailWidget.h"
#include "apps/appcenter/AppCntrItemLiteWidget.h"
#include "apps/appcenter/AppCntrItemStatus.h"
#include "strings/StrTable.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/progress/BorvProgressWidget.h"

namespace AppCenterSectionFile {

// Builds three gallery pages for the application centre from fixed add-on records, without a
// server. Made fills one record, States() keeps the basic set, and FlowStates() keeps a changed
// copy for the pages that show an add-on in full. The widgets are handed these maps or records by
// reference, so both live in function-local statics. Each builder stacks captioned samples in a
// grid and counts rows as it goes; captions pin their own width so that wide samples cannot
// squeeze them. Windows that would open on their own are turned into child widgets of the page.
QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(label->sizeHint().width());
    return label;
}

// name and desc are keys of the string table, not text to show: the record stores the ids looked
// up for them, so a new add-on needs both keys in the table. Fields without a parameter here, such
// as the download progress, keep their defaults until the caller sets them.
AppCntrItemStatus Made(APPLICATION app, const char *name, const char *desc, int cls, bool enabled,
                       QList<APPLICATION_OPERATION> ops, QList<APPLICATION_TAG> tags)
{
    AppCntrItemStatus record;
    record.m_application = app;
    record.m_key = AppCntrItemStatus::KeyOf(app);
    record.m_nameStrId = StrTable::LookupStrID(QString::fromLatin1(name));
    record.m_descStrId = StrTable::LookupStrID(QString::fromLatin1(desc));
    record.m_class = cls;
    record.m_enabled = enabled;
    record.m_ops = ops;
    record.m_tags = tags;
    return record;
}

// The records outlive the widgets that refer to them, as the window's do.
QMap<APPLICATION, AppCntrItemStatus> &States()
{
    // The lambda runs once, on the first call, so the string lookups wait until a page is built.
    // Later calls return the same map, and a change made through the reference is seen by the
    // other users of it.
    static QMap<APPLICATION, AppCntrItemStatus> map = [] {
        using Ops = QList<APPLICATION_OPERATION>;
        QMap<APPLICATION, AppCntrItemStatus> out;
        out.insert(APPLICATION_TIME_LAPSE, Made(APPLICATION_TIME_LAPSE, "time_lapse_time_lapse", "appcenter_desc_time_lapse",
                                                0, true, Ops{APPLICATION_OPERATION_OPEN, APPLICATION_OPERATION_STOP},
                                                {APPLICATION_TAG_VIDEO_ANALYSIS}));
        out.insert(APPLICATION_FAILOVER, Made(APPLICATION_FAILOVER, "appcenter_name_failover", "appcenter_desc_failover", 0,
                                              false, Ops{APPLICATION_OPERATION_RUN}, {APPLICATION_TAG_LARGE_SCALE}));
        out.insert(APPLICATION_DEVICE_PACK, Made(APPLICATION_DEVICE_PACK, "cms_lensmod", "appcenter_desc_device_pack", 0,
                                                 true, Ops{APPLICATION_OPERATION_UPDATE, APPLICATION_OPERATION_RESTORE},
                                                 {APPLICATION_TAG_DEVICE_INTEGRATION}));
        AppCntrItemStatus display = Made(APPLICATION_LOCAL_DISPLAY, "localdisplay_local_display",
                                         "appcenter_desc_local_display", 0, true, Ops{APPLICATION_OPERATION_STOP},
                                         {APPLICATION_TAG_LIVE_VIEW});
        // The progress is set on a named copy before the insert, since the map stores its own copy
        // and would not see later changes to display.
        display.m_downloading = true;
        display.m_downloadPercent = 40;
        out.insert(APPLICATION_LOCAL_DISPLAY, display);
        out.insert(APPLICATION_VTRYC, Made(APPLICATION_VTRYC, "appcenter_name_vtryc", "appcenter_desc_vtryc", 1, false,
                                           Ops{APPLICATION_OPERATION_DOWNLOAD}, {APPLICATION_TAG_UTILITIES}));
        out.insert(APPLICATION_SEAL_CHECK, Made(APPLICATION_SEAL_CHECK, "appcenter_name_seal_check", "appcenter_desc_seal_check",
                                                1, false, Ops{APPLICATION_OPERATION_DOWNLOAD}, {APPLICATION_TAG_UTILITIES}));
        out.insert(APPLICATION_GLANCER, Made(APPLICATION_GLANCER, "appcenter_name_glancer", "appcenter_desc_glancer", 2,
                                             false, Ops{APPLICATION_OPERATION_DOWNLOAD}, {APPLICATION_TAG_MOBILE}));
        // The empty list is deliberate: this is the sample for an add-on that offers no operation.
        out.insert(APPLICATION_DUAL_AUTH, Made(APPLICATION_DUAL_AUTH, "appcenter_name_dual_auth", "appcenter_desc_dual_auth",
                                               0, true, Ops{}, {APPLICATION_TAG_CLIENT}));
        return out;
    }();
    return map;
}


QWidget *ItemsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    // Set on the page, the style sheet reaches the detail rows and tiles below it, so it need not
    // be given to them one by one.
    page->setStyleSheet(AppCntrItemWidgetBase::ItemStyleSheet());
    auto *grid = new QGridLayout(page);
    int row = 0;
    const struct
    {
        APPLICATION app;
        const char *caption;
    } states[] = {{APPLICATION_TIME_LAPSE, "running: Open"},
                  {APPLICATION_FAILOVER, "stopped: Run"},
                  {APPLICATION_DEVICE_PACK, "update offered"},
                  {APPLICATION_LOCAL_DISPLAY, "downloading"},
                  {APPLICATION_VTRYC, "tool to download"},
                  {APPLICATION_DUAL_AUTH, "no operation offered"}};
    for (const auto &state : states) {
        // A reference and not a copy, because the widgets keep referring to the record after this
        // loop has ended. operator[] would quietly insert a default record for an absent key, so
        // an add-on listed above must also be in States().
        AppCntrItemStatus &record = States()[state.app];
        grid->addWidget(Caption(QString::fromLatin1(state.caption), page), row, 0, Qt::AlignTop);
        auto *detail = AppCntrItemDetailWidget::CreateItem(page, record);
        detail->setFixedWidth(640);
        grid->addWidget(detail, row, 1, Qt::AlignTop);
        grid->addWidget(AppCntrItemLiteWidget::CreateItem(page, record), row++, 2, Qt::AlignTop);
    }
    // row has moved one past the last sample, so the stretch goes to an empty row and the samples
    // stay packed at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget *PagesPage(QWidget *parent)
{
    // Static like the records, so that it outlives this function and the pages it is handed to.
    // Nothing here fills it.
    static QMap<APPLICATION_TAG, AppCntrTag> tags;
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const struct
    {
        const char *caption;
        int width;
        APPLICATION_TAG tag;
        const char *keyword;
    } views[] = {{"all, several columns", 780, APPLICATION_TAG_ALL, ""},
                 {"all, one column", 300, APPLICATION_TAG_ALL, ""},
                 {"Running tab", 780, APPLICATION_TAG_ENABLED, ""},
                 {"keyword \"phone\"", 780, APPLICATION_TAG_ALL, "phone"}};
    int row = 0;
    for (const auto &view : views) {
        auto *categ = new AppCntrCategPage(page, tags, States());
        // The first two views differ in width alone, 780 against 300, which is what gives several
        // columns or one. The size is therefore fixed before the status and the filter are
        // applied.
        categ->setFixedSize(view.width, 420);
        categ->SlotUpdateStatus();
        categ->SlotFilterTag(view.tag, QString::fromLatin1(view.keyword));
        grid->addWidget(Caption(QString::fromLatin1(view.caption), page), row, 0, Qt::AlignTop);
        grid->addWidget(categ, row++, 1, Qt::AlignTop | Qt::AlignLeft);
    }
    // Nothing left: the window shows its hint page in place of the groups.
    auto *none = new BorvHintPanel(page);
    none->SetText(StrTable::LoadStr(StrTable::vtry_common_no_search_result));
    none->SetIcon(ICON_TYPE_EXCLAMATION);
    none->setFixedSize(780, 200);
    grid->addWidget(Caption(QStringLiteral("keyword without hits"), page), row, 0, Qt::AlignTop);
    grid->addWidget(none, row++, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QMap<APPLICATION, AppCntrItemStatus> &FlowStates()
{
    static QMap<APPLICATION, AppCntrItemStatus> map = [] {
        // QMap shares its data until one side writes, so the first operator[] below detaches this
        // copy and States() keeps its values. ItemsPage and PagesPage are thus not affected by the
        // changes made here.
        QMap<APPLICATION, AppCntrItemStatus> out = States();
        AppCntrItemStatus &lapse = out[APPLICATION_TIME_LAPSE];
        // Added to the Open and Stop already in the record, which makes three operations. The one
        // on offer switches auto-update off because m_autoUpdate is set to true next.
        lapse.m_ops << APPLICATION_OPERATION_AUTO_UPDATE_OFF;
        lapse.m_autoUpdate = true;
        out[APPLICATION_DEVICE_PACK].m_newVersion = QStringLiteral("2.5.0");
        out[APPLICATION_DEVICE_PACK].m_updateStatus = 1;
        return out;
    }();
    return map;
}

QWidget *FlowsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const struct
    {
        APPLICATION app;
        const char *caption;
    } states[] = {{APPLICATION_TIME_LAPSE, "running: Open, Stop and Auto-update in the menu"},
                  {APPLICATION_FAILOVER, "stopped: Run"},
                  {APPLICATION_DEVICE_PACK, "update offered: Update and Restore"},
                  {APPLICATION_LOCAL_DISPLAY, "downloading"},
                  {APPLICATION_VTRYC, "tool to download"}};
    int row = 0;
    for (const auto &state : states) {
        auto *content = new AppCntrContentWidget(page, FlowStates());
        content->setFixedSize(760, 330);
        // Picks the record by its key in FlowStates(), so the add-ons listed above have to be
        // present in that map.
        content->SetItemStatus(state.app);
        grid->addWidget(Caption(QString::fromLatin1(state.caption), page), row, 0, Qt::AlignTop);
        grid->addWidget(content, row++, 1, Qt::AlignTop | Qt::AlignLeft);
    }
    // Over a stand-in for the main dialog; fed by hand so that it holds still.
    auto *holder = new QWidget(page);
    holder->setFixedSize(760, 240);
    auto *progress = BorvProgressWidget::Create(holder, StrTable::LoadStr(StrTable::addons_updating),
                                                BorvProgressWidget::MANUAL_UPDATE);
    progress->show();
    grid->addWidget(Caption(QStringLiteral("restore: the update progress"), page), row, 0, Qt::AlignTop);
    grid->addWidget(holder, row++, 1, Qt::AlignTop | Qt::AlignLeft);

    // Three screenshots arrived (the third failed), the second shown.
    auto *preview = new ImagePreviewWidget(page);
    preview->setFixedWidth(700);
    // The names just reserve three places, as the pictures are painted below and no file is read
    // here. SlotImageReady then reports them by ids that start at 1.
    preview->AddImage(QStringList{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")});
    for (int id = 1; id <= 3; ++id) {
        // Stays a null image for id 3, which is how the failed screenshot is reported. For ids 1
        // and 2 the painter goes out of scope with the inner block, so painting has ended before
        // the image is passed on.
        QImage shot;
        if (id < 3) {
            shot = QImage(534, 310, QImage::Format_RGB32);
            shot.fill(id == 1 ? QColor(0xF4, 0xF5, 0xF6) : QColor(0xDC, 0xE0, 0xE4));
            QPainter painter(&shot);
            painter.fillRect(0, 0, 534, 28, id == 1 ? QColor(0x60, 0x80, 0xA0) : QColor(0x70, 0x7C, 0x58));
            painter.fillRect(136, 40, 380, 200, Qt::white);
        }
        preview->SlotImageReady(id, shot);
    }
    // The list counts from 0 while the ids above count from 1, so value(1) is the second point.
    // value() yields null when the list is too short, and the click is then skipped.
    if (QAbstractButton *second = preview->GetButtonGroup()->buttons().value(1)) {
        second->click();
    }
    grid->addWidget(Caption(QStringLiteral("screenshots: three points, the second shown"), page), row, 0, Qt::AlignTop);
    grid->addWidget(preview, row++, 1, Qt::AlignTop | Qt::AlignLeft);

    // The download windows, as the application centre opens them.
    const struct
    {
        APPLICATION app;
        const char *caption;
    } downloads[] = {{APPLICATION_SEAL_CHECK, "download: a tool's installer"},
                     {APPLICATION_VTRYC, "download: this client, installer and portable"},
                     {APPLICATION_TILL_PROBE, "download: a portable tool"},
                     {APPLICATION_GLANCER, "download: a mobile app"},
                     {APPLICATION_AXIS_BARCODE_READER_TOOLS, "download: the barcode reader per platform"}};
    for (const auto &download : downloads) {
        // The window is chosen by the application value alone, without a record, so this list may
        // name add-ons that States() does not hold.
        BorvBaseWindow *window = AppCntrDownloadWin::Create(download.app, 0);
        // Without this, closing the sample would delete it out of the page; now it is merely
        // hidden and the page still owns it. The Qt::Widget flag below turns the window into a
        // plain child, and as a change of parent hides it, show() has to come afterwards.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setParent(page, Qt::Widget);
        window->setFixedSize(window->minimumSize());
        window->show();
        grid->addWidget(Caption(QString::fromLatin1(download.caption), page), row, 0, Qt::AlignTop);
        grid->addWidget(window, row++, 1, Qt::AlignTop | Qt::AlignLeft);
    }
    auto *bits = new ClientDownloadMsgBox();
    bits->setAttribute(Qt::WA_DeleteOnClose, false);
    bits->setParent(page, Qt::Widget);
    bits->show();
    grid->addWidget(Caption(QStringLiteral("download: the edition of this client"), page), row, 0, Qt::AlignTop);
    grid->addWidget(bits, row++, 1, Qt::AlignTop | Qt::AlignLeft);

    // The wizard: Next without a file refuses the file field and names it.
    auto *wizard = new ManualInstWizard(0);
    wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    wizard->setParent(page, Qt::Widget);
    wizard->show();
    // As a user's Next: the file field is revealed with its reason, the status line refuses.
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    grid->addWidget(Caption(QStringLiteral("manual install: Next without a file"), page), row, 0, Qt::AlignTop);
    grid->addWidget(wizard, row++, 1, Qt::AlignTop | Qt::AlignLeft);
    auto *confirmWizard = new ManualInstWizard(0);
    confirmWizard->setAttribute(Qt::WA_DeleteOnClose, false);
    // The fields are filled in by hand, in place of a package the wizard would have read. This
    // comes before InitializePage, which is called directly below because nobody steps through
    // this wizard with Next.
    confirmWizard->OnFieldChanged(QStringLiteral("service"), 1);
    confirmWizard->OnFieldChanged(QStringLiteral("version"), QStringLiteral("2.6.0"));
    confirmWizard->OnFieldChanged(QStringLiteral("maintainer"), QStringLiteral("Vantory"));
    // The cast gives null if page 1 is not a ConfirmPage; the sample and its caption are then left
    // out together, and row does not advance.
    if (auto *confirm = qobject_cast<ConfirmPage *>(confirmWizard->GetPage(1))) {
        confirm->InitializePage();
        // Lifts the confirm page out of its wizard, so the gallery page becomes its parent and it
        // can be shown while the wizard itself stays hidden.
        confirm->setParent(page, Qt::Widget);
        confirm->setFixedSize(600, 240);
        confirm->show();
        grid->addWidget(Caption(QStringLiteral("manual install: the package confirmed"), page), row, 0,
                        Qt::AlignTop);
        grid->addWidget(confirm, row++, 1, Qt::AlignTop | Qt::AlignLeft);
    }
    // The wizard is kept alive beside the page taken from it and is deleted with the gallery page.
    // The explicit hide() matters: Qt shows child widgets along with their parent unless they were
    // hidden on purpose.
    confirmWizard->setParent(page, Qt::Widget);
    confirmWizard->hide();
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace AppCenterSectionFile

// Static objects within one file are constructed in the order they are written, so these three are
// set up as items, category page, flows. Against sections in other files the order is not fixed.
static const GallerySection kAppCenterItems(QStringLiteral("Application centre: add-ons"),
                                            &AppCenterSectionFile::ItemsPage);
static const GallerySection kAppCenterPages(QStringLiteral("Application centre: category page"),
                                            &AppCenterSectionFile::PagesPage);
static const GallerySection kAppCenterFlows(QStringLiteral("Application centre flows"), &AppCenterSectionFile::FlowsPage);
