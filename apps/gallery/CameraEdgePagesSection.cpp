// Gallery sections "Camera edge menus", "Camera edge pages" and "Camera edge retrieve pages". The menus: the
// edge recording mode menu with "Same as camera", continuous recording and a list of events; the day menu
// with its three groups (daily, weekend, weekdays) and a list of days. The pages: the Camera Storage page's
// card panel idle, checking, with a card ready and without a card; and (section "Camera edge
// retrieve pages") the Retrieve Videos page with its grid enabled (retrieval on schedule) and
// disabled.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include "GallerySection.h"
#include "apps/camera/editor/CamBaseEditWindow.h"
#include "apps/camera/editor/edge/EdgeDayMenu.h"
#include "apps/camera/editor/edge/EdgeModeMenu.h"
#include "apps/camera/editor/edge/EdgeRetrieveEdit.h"
#include "apps/camera/editor/edge/EdgeStorageEdit.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/datetime/BorvPairTimeField.h"
#include "widget/input/BorvComboBox.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace CameraEdgePagesSectionFile {

// The pages' editor: no fields of its own, no commands (the gallery sets the pages' states).
class GalleryEdgeHost : public CamBaseEditWindow
{
public:
    // The getters of this host answer null and its setter does nothing. Whatever a page would get
    // through its editor, the functions below must therefore set on the page itself.
    QWidget *GetEditor(CAMERA_EDITOR_IDX, QList<QVariant>) override { return nullptr; }
    void SetEditorVisible(CAMERA_EDITOR_IDX, bool, QList<QVariant>) override {}
    CamEditCmdExecutor *GetCmdExecutor() override { return nullptr; }
    CameraVendorInfo *GetVendorInfo() override { return nullptr; }
    CameraCapInfo *GetCapInfo() override { return nullptr; }
};

// Puts a title and a button into the grid and returns the button for a menu to attach to. Each
// logical row takes two grid rows: row 3 puts its title in grid row 6 and its button in 7.
BorvTriggerButton *Trigger(QWidget *parent, QGridLayout *grid, int row, int column, const QString &title)
{
    grid->addWidget(new QLabel(title, parent), row * 2, column);
    auto *button = new BorvTriggerButton(parent);
    button->setFixedWidth(260);
    grid->addWidget(button, row * 2 + 1, column, Qt::AlignTop);
    return button;
}

// Each menu is built on a trigger button and filled by Import() with a bit mask. For the modes, 0
// is "same as camera", 1 is continuous, and 2 | 8 | 16 = 26 picks three events. For the days, 127
// sets all seven bits, 65 = 64 + 1 the two weekend days and 62 = 2 + 4 + 8 + 16 + 32 the five
// weekdays, so the first and the last bit are the weekend. 2 | 8 | 32 = 42 fits none of these
// groups and shows as a list.
QWidget *MenusPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(6);
    (new EdgeModeMenu(Trigger(page, grid, 0, 0, QStringLiteral("Mode: same as camera"))))->Import(0);
    (new EdgeModeMenu(Trigger(page, grid, 1, 0, QStringLiteral("Mode: continuous"))))->Import(1);
    (new EdgeModeMenu(Trigger(page, grid, 2, 0, QStringLiteral("Mode: events"))))->Import(2 | 8 | 16);
    (new EdgeDayMenu(Trigger(page, grid, 0, 1, QStringLiteral("Days: daily"))))->Import(127);
    (new EdgeDayMenu(Trigger(page, grid, 1, 1, QStringLiteral("Days: weekend"))))->Import(65);
    (new EdgeDayMenu(Trigger(page, grid, 2, 1, QStringLiteral("Days: weekdays"))))->Import(62);
    (new EdgeDayMenu(Trigger(page, grid, 3, 1, QStringLiteral("Days: a list"))))->Import(2 | 8 | 32);
    // The titles and buttons fill grid rows 0 to 7; the empty row 8 takes the spare height.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Builds a storage page with recording switched on and its fields filled by hand, then puts the
// card panel into the given state: 1 checking, 2 card ready, 3 no card, and any other value leaves
// the panel as it is.
EdgeStorageEdit *StoragePage(QWidget *parent, CamBaseEditWindow *host, int state)
{
    auto *edit = new EdgeStorageEdit(host);
    edit->setParent(parent);
    edit->InitUi();
    edit->setFixedSize(620, 520);
    auto *check = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_EDGE_ENABLE));
    // Blocked so that ticking the box runs none of the slots connected to it. The price is that
    // nothing else follows the tick, so the controls are enabled one by one below.
    check->blockSignals(true);
    check->setChecked(true);
    check->blockSignals(false);
    edit->GetModeMenu()->GetTriggerButton()->setEnabled(true);
    edit->GetDayMenu()->GetTriggerButton()->setEnabled(true);
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_EDGE_REC_START, EDITOR_IDX_EDGE_REC_STOP, EDITOR_IDX_EDGE_PROFILE,
          EDITOR_IDX_EDGE_PRERECORD_TIME, EDITOR_IDX_EDGE_POSTRECORD_TIME, EDITOR_IDX_EDGE_RECORD_TIME})
        edit->GetEditor(index)->setEnabled(true);
    // The boxes are given values here, as the gallery has no capability to supply them.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_EDGE_PRERECORD_TIME, EDITOR_IDX_EDGE_POSTRECORD_TIME}) {
        auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(index));
        box->addItem(QStringLiteral("5"));
        box->addItem(QStringLiteral("10"));
    }
    qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_EDGE_RECORD_TIME))->addItem(QStringLiteral("60"));
    // Mode 2 | 8 = 10 is two events, and days 62 are the weekdays, as on the menus page.
    edit->GetModeMenu()->Import(2 | 8);
    edit->GetDayMenu()->Import(62);
    auto *stop = qobject_cast<BorvPairTimeField *>(edit->GetEditor(EDITOR_IDX_EDGE_REC_STOP));
    // The text has to be selected before SlotReplaceMidnight() runs, so that the slot finds 24:00
    // in the field.
    stop->SelectByText(QStringLiteral("24:00"), -1);
    stop->SlotReplaceMidnight();
    Skin *skin = GetSkinInstance();
    switch (state) {
        case 1:
            edit->GetStoragePanel()->SetSyncState(BorvSyncPanel::SYNC_SYNCING);
            break;
        case 2:
            // Goes through the slot that takes a finished check, with the text and the colour as a
            // name such as #rrggbb. Both texts are passed to one arg() call, which replaces %1 and
            // %2 in a single pass, so a percent sign in a translation is not taken for a
            // placeholder.
            edit->SlotEdgeCheckDone(
                QStringLiteral("%1: 16.0 / 32.0 (%2)")
                    .arg(StrTable::LoadStr(StrTable::edge_storage_sd_card_ready),
                         StrTable::LoadStr(StrTable::vtry_common_size_gb)),
                skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR).name());
            break;
        case 3:
            edit->SlotEdgeCheckDone(
                StrTable::LoadStr(StrTable::edge_storage_sd_card_no_card),
                skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR).name());
            break;
        default:
            break;
    }
    return edit;
}

// Builds a retrieve page; scheduled decides the method, the tick and whether the method box and
// the grid are enabled. Both variants get the same schedule, so they differ in state and not in
// content.
EdgeRetrieveEdit *RetrievePage(QWidget *parent, CamBaseEditWindow *host, bool scheduled)
{
    auto *edit = new EdgeRetrieveEdit(host);
    edit->setParent(parent);
    edit->InitUi();
    edit->setFixedSize(760, 520);
    auto *method = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_RETRIEVE_METHOD));
    // Blocked while the items are added too, because adding the first item to an empty combo box
    // already changes its current index.
    method->blockSignals(true);
    method->addItem(StrTable::LoadStr(StrTable::edge_storage_retrieve_lost_rec), 2);
    method->addItem(StrTable::LoadStr(StrTable::edge_storage_retrieve_on_sch), 1);
    // Chosen by position and not by data: item 1 is "on schedule" with data 1, item 0 is the lost
    // recordings method with data 2. Swapping the two addItem() calls would swap the pages.
    method->setCurrentIndex(scheduled ? 1 : 0);
    method->blockSignals(false);
    auto *check = qobject_cast<BorvCheckBox *>(edit->GetEditor(EDITOR_IDX_RETRIEVE_ENABLE));
    check->blockSignals(true);
    check->setChecked(scheduled);
    check->blockSignals(false);
    // Set by hand, since the blocked check box told nobody of its new state.
    method->setEnabled(scheduled);
    auto *grid = qobject_cast<BorvSchedulePicker *>(edit->GetEditor(EDITOR_IDX_RETRIEVE_SCHEDULE));
    QString week;
    // Each day adds 4 + 12 + 32 = 48 characters, so the week has 7 * 48 = 336. Days 1, 3 and 5
    // have ones at positions 4 to 15, and the other days are all zeros.
    for (int day = 0; day < 7; ++day)
        week += QString(4, QLatin1Char('0')) + QString(12, QLatin1Char(day % 2 ? '1' : '0')) +
                QString(32, QLatin1Char('0'));
    grid->ImportSchedule(week);
    grid->setEnabled(scheduled);
    return edit;
}

QWidget *PagesPage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget(scroll);
    // One host serves all four storage pages. It belongs to the same parent as they do, and it is
    // hidden so that it does not show on top of them.
    auto *host = new GalleryEdgeHost;
    host->setParent(page);
    host->hide();
    auto *grid = new QGridLayout(page);
    grid->setSpacing(16);
    const QStringList titles{QStringLiteral("Storage: idle"), QStringLiteral("Storage: checking"),
                             QStringLiteral("Storage: card ready"), QStringLiteral("Storage: no card")};
    // Two pages in a row, each with its title above. The index is also the state passed to
    // StoragePage(), so the order of the titles must match its switch: i = 3, "no card", goes to
    // column 1 with its title in row 2 and the page in row 3.
    for (int i = 0; i < titles.size(); ++i) {
        grid->addWidget(new QLabel(titles[i], page), (i / 2) * 2, i % 2);
        grid->addWidget(StoragePage(page, host, i), (i / 2) * 2 + 1, i % 2, Qt::AlignTop);
    }
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    scroll->setWidget(page);
    // Lets the page grow with the scroll area; the scroll bars appear once the area is smaller
    // than the page's minimum size.
    scroll->setWidgetResizable(true);
    return scroll;
}

// Shows the retrieve page twice, side by side, with a host of its own because this section is
// built apart from the storage pages.
QWidget *RetrievePages(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget(scroll);
    auto *host = new GalleryEdgeHost;
    host->setParent(page);
    host->hide();
    auto *grid = new QGridLayout(page);
    grid->setSpacing(16);
    grid->addWidget(new QLabel(QStringLiteral("Retrieve: on schedule"), page), 0, 0);
    grid->addWidget(RetrievePage(page, host, true), 1, 0, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Retrieve: off"), page), 0, 1);
    grid->addWidget(RetrievePage(page, host, false), 1, 1, Qt::AlignTop);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

}  // namespace CameraEdgePagesSectionFile

// The three sections of this file each have their own builder, so one can be built without the
// others.
static const GallerySection kCameraEdgeMenus(QStringLiteral("Camera edge menus"),
                                             &CameraEdgePagesSectionFile::MenusPage);
static const GallerySection kCameraEdgeRetrieve(QStringLiteral("Camera edge retrieve pages"),
                                                &CameraEdgePagesSectionFile::RetrievePages);
static const GallerySection kCameraEdgePages(QStringLiteral("Camera edge pages"),
                                             &CameraEdgePagesSectionFile::PagesPage);
