// Gallery sections of the smart-search app.
// "Smart search": the window with its result list open over rows of every kind, then its
// timeline at each of the six timespans over a day of recordings and coverage.
// "Smart search parts": the camera box's pop-up with the folded rows (fisheye cameras and the
// mounted folder collapsed), with everything expanded and a row hovered, and with rows that
// cannot be chosen; the result list empty and with rows (locked, still recording, each search
// type, one selected); the advanced settings window as it opens and with every option on.

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>

#include "GallerySection.h"
#include "apps/smartsearch/CamTreeComboBox.h"
#include "apps/smartsearch/SmartSearchAdvSettingsWin.h"
#include "apps/smartsearch/SmartSearchResultsListView.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/smartsearch/SmartSearchViewController.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/testsupport/SSFixtures.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/selector/TreeComboBoxListWidget.h"

namespace SmartSearchSectionFile {

// Builds two gallery pages out of real smart-search widgets, filled by hand with fixture rows and
// a made-up day. WindowPage shows one whole window and then photographs its timeline while
// clicking through the zoom steps; PartsPage lays the camera box, result list and settings window
// side by side in fixed states. FillResults serves both pages, and it and FillDay count from this
// constant, which is a multiple of 86400, so rows and recordings fall on one day that starts at
// midnight UTC. State has to be set before a picture is taken, since a picture is a copy and does
// not follow its widget.
constexpr qint64 kDayStart = 1704067200;

QLabel *Caption(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setStyleSheet(QStringLiteral("QLabel{color: #575D61; font-weight: bold;}"));
    return label;
}

void FillResults(SmartSearchResultsPanel *panel)
{
    // Counting down puts the latest hit in first: type 6 starts 3600 s into the day and lasts 21
    // s, type 1 goes in last, at 600 s for 16 s.
    for (int type = 6; type >= 1; --type) {
        SSFixtures::Hit hit;
        hit.recordingId = 3000 + type;
        hit.type = type;
        hit.start = kDayStart + type * 600;
        hit.end = hit.start + 15 + type;
        hit.locked = type == 2;
        hit.recording = type == 4;
        hit.camera = type == 5 ? QStringLiteral("A camera whose name runs past the card") : QStringLiteral("Lobby");
        panel->InsertItem(SSFixtures::ResultRow(hit));
    }
    panel->GetListView()->setCurrentIndex(panel->GetModel()->index(1, 0));
    panel->SlotSelected();
}

// A day of three recordings and a coverage span.
void FillDay(SmartSearchWidget *window)
{
    window->SetDayRange(kDayStart, kDayStart + 86400);
    SmartSearchViewController *controller = window->GetViewController();
    SmartSearchViewController::EventList &events = controller->GetEventInfoList();
    events.clear();
    // Seconds from the start of the day, ascending and without overlap: 3600 to 9000 is 01:00 to
    // 02:30.
    const qint64 spans[][2] = {{3600, 9000}, {25000, 43000}, {50000, 80000}};
    int id = 1;
    for (const auto &span : spans) {
        SSEventInfo event;
        event.recordingId = id++;
        event.start = kDayStart + span[0];
        event.stop = kDayStart + span[1];
        events.push_back(event);
    }
    // Clearing and refilling the list can invalidate iterators held from before, so both are
    // reset, and only after the last push_back; at end() they refer to no event.
    controller->GetCurEventInfoIter() = events.end();
    controller->GetNextEventInfoIter() = events.end();
    // These offsets do not include kDayStart, unlike the events above. Both spans lie inside a
    // recording: 27000 to 31000 in the second, 60000 to 61800 in the third.
    controller->GetEventMapList() = {RecordingMap{27000, 31000, 1}, RecordingMap{60000, 61800, 1}};
    controller->SetSliderTime(kDayStart + 30000);
}

QWidget *WindowPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    auto *window = new SmartSearchWidget(0, nullptr);
    // Qt::Widget drops the window flag, so the window is embedded in the page. Reparenting also
    // hides it, hence the show() below.
    window->setParent(page, Qt::Widget);
    window->resize(SmartSearchWidget::kMinWidth + SmartSearchWidget::kResultsWidth, 720);
    window->GetResultsButton()->setChecked(true);
    FillResults(window->GetResultsPanel());
    window->show();
    // Work queued by show() is handled before the fixture day goes in, not after it.
    QApplication::processEvents();
    FillDay(window);
    window->Activate();
    grid->addWidget(Caption("The window with its result list", page), 0, 0, 1, 6);
    grid->addWidget(window, 1, 0, 1, 6);
    // The timeline at each timespan, zoomed in step by step, then back to the whole day.
    for (int index = 0; index < 6; ++index) {
        // The first picture needs no click, so six pictures take five zoom-ins, which the loop of
        // five zoom-outs below undoes.
        if (index > 0) {
            window->GetZoomInButton()->click();
        }
        QApplication::processEvents();
        grid->addWidget(Caption(QStringLiteral("Timespan %1").arg(index).toLatin1().constData(), page), 2, index);
        auto *picture = new QLabel(page);
        picture->setPixmap(window->GetTimelinePanel()->grab());
        grid->addWidget(picture, 3, index, Qt::AlignTop);
    }
    for (int index = 0; index < 5; ++index) {
        window->GetZoomOutButton()->click();
    }
    grid->setRowStretch(4, 1);
    return page;
}

QLabel *PopupPicture(CamTreeComboBox *box, QWidget *parent)
{
    QListWidget *list = box->GetListWidget();
    // The height grows with the row count, 32 px a row plus 10: 8 rows give 266. A list left at
    // its own size could cut rows off in the picture.
    list->setFixedSize(260, list->count() * 32 + 10);
    auto *picture = new QLabel(parent);
    picture->setPixmap(list->grab());
    return picture;
}

QWidget *PartsPage(QWidget *parent)
{
    SSFixtures::InstallRegions();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(16);

    auto *folded = new CamTreeComboBox(page);
    folded->SetUsedTree(true, true);
    SSFixtures::FillCameraBox(folded);
    folded->SetCurrentIndex(0, true);
    folded->setFixedWidth(SmartSearchWidget::kFieldWidth);
    grid->addWidget(Caption("Camera box, folded", page), 0, 0);
    grid->addWidget(folded, 1, 0, Qt::AlignTop);
    grid->addWidget(PopupPicture(folded, page), 2, 0, Qt::AlignTop);

    auto *open = new CamTreeComboBox(page);
    // Only the picture of its pop-up goes into the grid; left visible, the box itself would sit
    // unplaced in the page's corner.
    open->hide();
    open->SetUsedTree(true, true);
    SSFixtures::FillCameraBox(open);
    for (const BorvDevInfo &camera : SSFixtures::FisheyeCameras()) {
        // The parent row is named by a copy of the camera with auxId 1, so the fixture's own entry
        // stays as it is.
        open->ExpandParent(QVariant::fromValue([&] {
            BorvDevInfo region = camera;
            region.auxId = 1;
            return region;
        }()));
    }
    BorvDevInfo mounted = SSFixtures::MountedCameras().first();
    open->ExpandParent(QVariant::fromValue(mounted));
    open->SetCurrentIndex(7, true);
    // The mark is set as item data because no pointer is over a list being grabbed. currentItem()
    // is used unchecked, so row 7 must exist; it is chosen after the expanding, which changes the
    // rows.
    open->GetListWidget()->currentItem()->setData(CamTreeComboBox::ROLE_HOVER_MARK, true);
    grid->addWidget(Caption("Camera box, expanded, a row hovered", page), 0, 1);
    grid->addWidget(PopupPicture(open, page), 2, 1, Qt::AlignTop);

    auto *disabled = new CamTreeComboBox(page);
    disabled->hide();
    disabled->SetUsedTree(true, true);
    for (const BorvDevInfo &camera : SSFixtures::Cameras()) {
        disabled->AddCamItem(camera, true, false);
    }
    disabled->AddCamItem(SSFixtures::FisheyeCameras().first(), true, false);
    grid->addWidget(Caption("Camera box, rows that cannot be chosen", page), 0, 2);
    grid->addWidget(PopupPicture(disabled, page), 2, 2, Qt::AlignTop);

    auto *empty = new SmartSearchResultsPanel(page);
    empty->setFixedSize(200, 560);
    empty->SetGeometry(QRect(0, 0, 200, 560));
    grid->addWidget(Caption("Result list, empty", page), 3, 0);
    grid->addWidget(empty, 4, 0, Qt::AlignTop);
    auto *rows = new SmartSearchResultsPanel(page);
    rows->setFixedSize(200, 560);
    rows->SetGeometry(QRect(0, 0, 200, 560));
    FillResults(rows);
    grid->addWidget(Caption("Result list, a row selected", page), 3, 1);
    grid->addWidget(rows, 4, 1, Qt::AlignTop);

    auto *settings = new SmartSearchAdvSettingsWin(SSAdvSettings());
    settings->setParent(page, Qt::Widget);
    settings->setAttribute(Qt::WA_DeleteOnClose, false);
    settings->show();
    grid->addWidget(Caption("Advanced settings, as it opens", page), 5, 0);
    grid->addWidget(settings, 6, 0, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    SSAdvSettings on;
    on.specifyEndTime = true;
    on.specifyInterval = true;
    on.specifyRecModes = true;
    // Seconds since midnight: 54000 + 1800 = 55800, which is 15:30.
    on.endTime = 15 * 3600 + 30 * 60;
    on.interval = 5;
    on.recModes = {2, 9};
    for (int slot = 0; slot < 16; ++slot) {
        on.schedule[0][slot] = 0;
        on.schedule[6][slot] = 0;
    }
    auto *changed = new SmartSearchAdvSettingsWin(on);
    changed->setParent(page, Qt::Widget);
    changed->setAttribute(Qt::WA_DeleteOnClose, false);
    changed->show();
    grid->addWidget(Caption("Advanced settings, every option on", page), 5, 2);
    grid->addWidget(changed, 6, 2, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

}  // namespace SmartSearchSectionFile

// Runs during static initialisation, before a QApplication exists, so it passes the builder's
// address and creates no widget here.
static const GallerySection kSmartSearch(QStringLiteral("Smart search"), &SmartSearchSectionFile::WindowPage);
static const GallerySection kSmartSearchParts(QStringLiteral("Smart search parts"), &SmartSearchSectionFile::PartsPage);
