// Gallery sections of the event detection tab's camera application pages: "Event detection
// applications page" (the table of an AXIS camera with each installation state, and the three
// columns of another vendor's camera), "Event detection motion-application page" (VMD4 used, VMD3
// not installed, VMD3 with its area actions, detection disabled) and "Event detection windows"
// (the display-area window for an area, a line and an unknown kind; "Related Events" empty and
// filled).

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "EventDetectionGallery.h"
#include "GallerySection.h"
#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionAcapLvEdit.h"
#include "apps/camera/detection/EventDetectionAcapVmd.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/EventDetectionTriggerWin.h"
#include "core/VTRYJson.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvTable.h"

namespace EventDetectionAppsSectionFile {

// Puts the camera application pages and windows into grids, fed with JSON written in the code
// instead of a camera's answers. AppsTab makes a tab for a vendor and an application list and
// calls the tab's answer handlers itself; the first two page functions vary only that input, the
// third does the same with separate windows. AppsCell labels each result and takes it over as a
// child. The order matters throughout: a tab or window is created, given its answer, and only then
// placed.
Json::Value ParseApps(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

QWidget *AppsCell(QWidget *parent, const QString &title, QWidget *content)
{
    auto *cell = new QWidget(parent);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(title, cell));
    // Qt::Widget turns the content into an embedded child whatever window type it had. The stretch
    // of 1 below gives it all the height the label leaves.
    content->setParent(cell, Qt::Widget);
    layout->addWidget(content, 1);
    return cell;
}

// The tab of a hidden editor with a camera record and an application list, on sub-tab sub.
EventDetectionTab *AppsTab(QWidget *parent, const QString &vendor, const QString &list, EventDetectionTab::TAB sub)
{
    // One arg() call replaces every %1 in the text, so the vendor lands in the camera record and
    // in both AppList entries. An application list for the tab should carry the same vendor.
    EventDetectionTab *tab = EventDetectionGallery::CameraTab(
        parent, sub, QStringLiteral(R"({"id":1,"type":3,"MDCap":4,"vendor":"%1",
        "AppList":[{"vendor":"%1","idx":0},{"vendor":"%1","idx":7}]})").arg(vendor));
    // The list is spliced in as raw JSON, so it must be a complete array, brackets included. Both
    // answers are delivered before the sub-tab is selected again, so the page is opened with its
    // data present.
    tab->RequestAcapInfoDone(true, ParseApps(QStringLiteral("{\"applicationList\":%1}").arg(list)), Json::Value(), {});
    tab->SlotRequestPageDataDone();
    tab->SwitchToTab(sub);
    tab->setMinimumSize(760, 330);
    return tab;
}

// Each entry covers a different state: the first lacks a version and a supported key, the second
// has everything, the third is installed but unsupported with an empty version, and the last is
// not installed although it has triggerMotion. The name with angle brackets shows whether such
// text is displayed as written. The text is read as Latin-1, so keep it to ASCII.
const char kAxisList[] = R"([
    {"vendor":"AXIS","idx":4,"application":"VMD4","installed":"yes","asEvent":true},
    {"vendor":"AXIS","idx":7,"application":"Fence Guard","version":"2.1","installed":"yes","supported":"yes",
     "asEvent":true,"triggerMotion":true,"liveViewEdit":"include_area,detected_area"},
    {"vendor":"AXIS","idx":8,"application":"Loiter <Pro>","version":"","installed":"yes","supported":"no"},
    {"vendor":"AXIS","idx":9,"application":"Counter","version":"1.0","installed":"no","triggerMotion":true}])";

QWidget *ApplicationsPages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    EventDetectionTab *axis = AppsTab(root, QStringLiteral("AXIS"), QLatin1String(kAxisList), EventDetectionTab::TAB_ACAP);
    auto *page = qobject_cast<EventDetectionAcap *>(axis->GetPage(EventDetectionTab::TAB_ACAP));
    // Selects the model's first row and then calls the button's update slot for that same row, so
    // the button's state belongs to the highlighted application.
    page->GetTable()->setCurrentIndex(page->GetModel()->index(0, 0));
    page->SlotUpdateLiveviewEditBtn(page->GetModel()->index(0, 0));
    grid->addWidget(AppsCell(root, QStringLiteral("AXIS camera: installed, not supported, not installed"), axis), 0, 0);
    // The first entry has area actions for a line and counts as an event; the second has neither
    // key, so both a full and a bare row appear.
    const QString other = QStringLiteral(R"([
        {"vendor":"Vista","idx":2,"application":"Crossline","installed":"yes","asEvent":true,
         "liveViewEdit":"monitor_line,detected_line"},
        {"vendor":"Vista","idx":5,"application":"Heatmap","installed":"yes"}])");
    grid->addWidget(AppsCell(root, QStringLiteral("Another vendor: three columns"),
                             AppsTab(root, QStringLiteral("Vista"), other, EventDetectionTab::TAB_ACAP)),
                    1, 0);
    return root;
}

QWidget *MotionApplicationPages(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    struct Case
    {
        const char *title;
        const char *list;
    };
    // In these lists idx 0 is VMD3 and idx 4 is VMD4, and the entry with asEvent is the one in
    // use. The first case marks idx 4. The second marks idx 0 while its installed is "no", which
    // gives the not-installed state. The third marks an installed idx 0 and adds liveViewEdit for
    // the actions. The last marks none, so detection is disabled.
    const Case cases[] = {
        {"VMD4 used, with motion events",
         R"([{"vendor":"AXIS","idx":0,"installed":"yes"},{"vendor":"AXIS","idx":4,"installed":"yes","asEvent":true,"triggerMotion":true}])"},
        {"VMD3 not installed",
         R"([{"vendor":"AXIS","idx":0,"installed":"no","asEvent":true,"liveViewEdit":"include_area,detected_area"},{"vendor":"AXIS","idx":4,"installed":"yes"}])"},
        {"VMD3 with its area actions",
         R"([{"vendor":"AXIS","idx":0,"installed":"yes","asEvent":true,"liveViewEdit":"include_area,detected_area","showAreaFlag":2}])"},
        {"detection disabled", R"([{"vendor":"AXIS","idx":0,"installed":"yes"}])"},
    };
    int index = 0;
    for (const Case &c : cases) {
        // Two cells to a row: indexes 0 to 3 go to (0,0), (0,1), (1,0) and (1,1).
        grid->addWidget(AppsCell(root, QString::fromLatin1(c.title),
                                 AppsTab(root, QStringLiteral("AXIS"), QString::fromLatin1(c.list),
                                         EventDetectionTab::TAB_ACAP_VMD)),
                        index / 2, index % 2);
        ++index;
    }
    return root;
}

QWidget *AppsWindow(QWidget *parent, BorvBaseWindow *window)
{
    // Closing one of these windows, for example with its own button, must not delete a widget that
    // the page still holds.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(parent);
    // Clears the window type so that the window is drawn inside the page. Changing flags hides a
    // widget, so show() has to come after it.
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

QWidget *EventDetectionWindows(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    // Each row pairs an action string, which StrToSelectionType turns into the window's kind, with
    // the showAreaFlag its answer will carry. The third string names neither an area nor a line
    // and so reaches the unknown case.
    const struct
    {
        const char *title;
        const char *kinds;
        int flag;
    } kinds[] = {{"Display area of an area application", "include_area,detected_area", 2},
                 {"Display area of a line application", "monitor_line,detected_line", 3},
                 {"Display area of an unknown kind", "other", 0}};
    int index = 0;
    for (const auto &kind : kinds) {
        auto *win = EventDetectionAcapLvEdit::OpenAcapLvEdit(
            nullptr, nullptr, 2, EventDetectionAcapLvEdit::StrToSelectionType(QString::fromLatin1(kind.kinds)),
            QStringLiteral("Fence Guard - Lobby"), sMediaInfo());
        // Delivers the window's answer by hand. Its idx is 2, the same number given to
        // OpenAcapLvEdit above, so the entry belongs to the application the window was opened for.
        win->GetAppEnumBack(true, ParseApps(QStringLiteral(R"({"AppParam":[{"idx":2,"showAreaFlag":%1}]})").arg(kind.flag)),
                            Json::Value(), {});
        grid->addWidget(AppsCell(root, QString::fromLatin1(kind.title), AppsWindow(root, win)), index / 2, index % 2);
        ++index;
    }
    // The loop's three windows end at (1,0), so this cell is fixed at (1,1) and the next at (2,0).
    // A fourth entry in kinds would land on (1,1) as well, and these two positions would then have
    // to move.
    grid->addWidget(AppsCell(root, QStringLiteral("Related Events, empty"),
                             AppsWindow(root, new EventDetectionTriggerWin({}))),
                    1, 1);
    // Each entry pairs an event's name with a number; the three numbers differ and are not in
    // ascending order.
    grid->addWidget(AppsCell(root, QStringLiteral("Related Events, filled"),
                             AppsWindow(root, new EventDetectionTriggerWin({{QStringLiteral("Tampering Detection"), 4},
                                                                            {QStringLiteral("ACAP - Fence Guard"), 6},
                                                                            {QStringLiteral("PIR Motion Detection"), 5}}))),
                    2, 0);
    return root;
}

}  // namespace EventDetectionAppsSectionFile

// The three sections are separate static objects, constructed in the order they are written here,
// before any page is needed. Each is given only the address of its page function.
static const GallerySection kEventDetectionApplications(QStringLiteral("Event detection applications page"),
                                                        &EventDetectionAppsSectionFile::ApplicationsPages);
static const GallerySection kEventDetectionMotionApplication(QStringLiteral("Event detection motion-application page"),
                                                             &EventDetectionAppsSectionFile::MotionApplicationPages);
static const GallerySection kEventDetectionWindows(QStringLiteral("Event detection windows"),
                                                   &EventDetectionAppsSectionFile::EventDetectionWindows);
