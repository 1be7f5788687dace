/*
 * Builds a group box of sample category widgets filled with fixed data, so they can be looked at
 * without a server. Two EventsApp windows are embedded as child widgets; each is its own frame's
 * delegate and answers a load with counts parsed from a JSON literal. Category, texts and page are
 * set first and Load is called last. Selection and hover are applied from a zero timer, because
 * they need rows that exist and have positions. Page bars and tab panels follow below and need no
 * load.
 */
#include "CategorySection.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include <json/json.h>

#include "GalleryBoxes.h"
#include "widget/category/BorvCategory.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/category/BorvCategoryTabPanel.h"
#include "widget/category/BorvCategoryTreeWidget.h"
#include "widget/window/BorvAppWindow.h"

namespace CategorySectionFile {

const BORV_APP kEventsApp = static_cast<BORV_APP>(2);

Json::Value ParseJson(const char *text)
{
    Json::Value value;
    Json::Reader().parse(text, value);
    return value;
}

// An events list whose counts come from the app itself (no server in the gallery).
class EventsApp : public BorvAppWindow, public BorvCategoryDelegate
{
public:
    // Parses the counts once and wires frame, delegate and page, but loads nothing: the caller can
    // still set entry texts or fill the page and then calls frame->Load. The category given here
    // names the top-level key of the counts, "date" or "server".
    EventsApp(const QString &title, CATEG_MULTI_LAYER_MODE mode, const char *counts, const QString &categ)
        : BorvAppWindow(kEventsApp, 0, nullptr, WINDOW_MARGIN_NORMAL), m_counts(ParseJson(counts))
    {
        SetTitle(title);
        frame = new BorvCategory(GetContent(), mode);
        frame->SetWebApiStore(QSharedPointer<BorvWebApiStore>(new BorvWebApiStore));
        frame->SetDelegate(this);
        frame->SetCountMethod(QStringLiteral("CountByCategory"));
        frame->SetCurrentCateg(categ);
        page = new BorvCategoryPage(frame, false, false, true);
        frame->SetContentWidget(page);
        AddContent(frame);
    }

    // There is no callback to give, since IsFromLocalData answers true and the counts come through
    // LoadLocalDataCategory.
    BorvWebApiStoreCallback *CreateLoadCallback() override { return nullptr; }
    Json::Value GetFilterParams(const Json::Value &) override { return Json::Value(Json::objectValue); }
    Json::Value GetJsonCategRule() override { return ParseJson(R"({"type":"object"})"); }
    Json::Value CreateEmptyCateg() override { return Json::Value(Json::objectValue); }
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &) override
    {
        // Hands over a new copy of the counts, so m_counts stays intact and a further load gives
        // the same result. The second argument is a valid pointer to a null JSON value, not a null
        // pointer.
        frame->SlotLocalDataCategoryReady(JsonValuePtr(new Json::Value(m_counts)),
                                          JsonValuePtr(new Json::Value));
    }

    BorvCategory *frame;
    BorvCategoryPage *page;

private:
    Json::Value m_counts;
};

// The app window as a plain child of the gallery box, not a window of a screen.
EventsApp *Place(EventsApp *app, QWidget *parent, const QSize &size)
{
    // QWidget::setParent resets the window flags, which makes the app an embedded child, and also
    // hides it. For that reason show() has to come after it.
    app->setParent(parent);
    app->setFixedSize(size);
    app->show();
    return app;
}

// Imitates the pointer resting at a spot without moving the real one. The position is in viewport
// coordinates, as visualItemRect gives them. sendEvent delivers before it returns, so the event
// can live on the stack.
void Hover(QWidget *viewport, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// Pages count from 0. With 50 items a page, 120 items make three pages: 0 and 1 are full and page
// 2 holds the last 20, which is why the calls below pass 0, 1 and 2.
BorvCategoryPageBar *Bar(QWidget *parent, int total, int page)
{
    auto *bar = new BorvCategoryPageBar(parent);
    bar->SetPageSize(50);
    bar->SetCurrentPage(page);
    bar->UpdatePageCount(total);
    bar->setFixedWidth(560);
    return bar;
}

}  // namespace CategorySectionFile

QWidget *CategorySection(QWidget *parent)
{
    using namespace CategorySectionFile;
    QGroupBox *box = GalleryBox(QStringLiteral("Category lists: tree, page, page bar, tab panel"), parent);
    auto *column = new QVBoxLayout(box);

    column->addWidget(
        GalleryCaption(QStringLiteral("Dates with half days (selected \"00 - 12\", hovered "
                                      "\"2026/03/09\"), a list with its page bar; servers of a "
                                      "central host (the total disabled, a count under the pointer) "
                                      "beside the empty hint"),
                       box));
    auto *apps = new QHBoxLayout();
    // In the counts "-1" holds the sum of its level: 22 + 38 = 60, 40 + 1 = 41, and 60 + 41 + 27 =
    // 128. A date with a plain number, such as 27, has no half days under it. Keep the sums right
    // when changing a number.
    auto *dates = new EventsApp(QStringLiteral("Event Logs"), CATEG_ONE_LAYER,
                                R"({"date":{"-1":128,"2026/03/10":{"-1":60,"am":22,"pm":38},
                                    "2026/03/09":{"-1":41,"am":40,"pm":1},"2026/03/08":27},"total":128})",
                                QStringLiteral("date"));
    Place(dates, box, QSize(560, 330));
    auto *list = new QListView(dates->page);
    auto *rows = new QStringListModel(list);
    rows->setStringList({QStringLiteral("09:12:40  Lobby  Motion detected"),
                         QStringLiteral("08:55:02  Dock  Connection lost"),
                         QStringLiteral("07:30:19  Gate  Motion detected"),
                         QStringLiteral("06:02:11  Lobby  Recording started")});
    list->setModel(rows);
    dates->page->SetGridWidget(list);
    dates->page->ShowEmptyStyle(false);
    dates->page->SetPageSize(50);
    dates->page->SetCurrentPage(0);
    // 22 items at 50 a page fit on one page. The number is given by hand and is not taken from the
    // four sample rows.
    dates->page->UpdatePageCount(22);
    dates->frame->Load(false, false);
    apps->addWidget(dates);

    auto *servers =
        new EventsApp(QStringLiteral("Recording Servers"), CATEG_SERVER_LAYER,
                      R"({"server":{"-1":35,"0":20,"3":15},"total":35})", QStringLiteral("server"));
    // The inner keys must be those of the counts, "0" and "3", for the names to reach their rows.
    // Their counts add up to the total, 20 + 15 = 35.
    servers->frame->SetEntryTextMap({{QStringLiteral("server"),
                                      {{QStringLiteral("0"), QStringLiteral("Host")},
                                       {QStringLiteral("3"), QStringLiteral("Branch NVR")}}}});
    Place(servers, box, QSize(520, 330));
    servers->page->ShowEmptyStyle(true);
    servers->page->UpdatePageCount(0);
    servers->frame->Load(false, false);
    apps->addWidget(servers);
    apps->addStretch();
    column->addLayout(apps);

    // Open a half day, hover a date, and put the pointer on a server's count once laid out.
    QTimer::singleShot(0, box, [dates, servers]() {
        // The timer has the box as its context, so it does not fire once the box is gone. Both
        // apps were made children of the box by Place, so the captured pointers are valid whenever
        // it runs.
        BorvCategoryTreeWidget *tree = dates->frame->GetTreeWidget();
        // Rows 1 and 2 are used below, so at least three must exist. Row 0 is the total, row 1 is
        // 2026/03/10 and row 2 is 2026/03/09.
        if (tree && tree->topLevelItemCount() > 2) {
            // No expand animation: the picture is taken at once.
            tree->setAnimated(false);
            // Expanding comes before the hover because the opened half days push row 2 down, and
            // its rectangle must be read at the new place.
            tree->topLevelItem(1)->setExpanded(true);
            tree->setCurrentItem(tree->topLevelItem(1)->child(0));
            Hover(tree->viewport(), tree->visualItemRect(tree->topLevelItem(2)).center());
        }
        BorvCategoryTreeWidget *serverTree = servers->frame->GetTreeWidget();
        if (serverTree && serverTree->topLevelItemCount() > 2) {
            Hover(serverTree->viewport(),
                  serverTree->GetEntryCountRect(serverTree->topLevelItem(2)).center());
        }
    });

    column->addWidget(
        GalleryCaption(QStringLiteral("Page bar: 120 items on the first page, on the middle page, on "
                                      "the last page; no items; navigation hidden (endless list)"),
                       box));
    column->addWidget(Bar(box, 120, 0));
    column->addWidget(Bar(box, 120, 1));
    column->addWidget(Bar(box, 120, 2));
    column->addWidget(Bar(box, 0, 0));
    BorvCategoryPageBar *endless = Bar(box, 75, 0);
    endless->SetLeftPartVisible(false);
    column->addWidget(endless);

    column->addWidget(
        GalleryCaption(QStringLiteral("Tab panel open (content of the first tab) and collapsed"), box));
    auto *tabs = new QHBoxLayout();
    // Two copies of the same page, first open, then collapsed.
    for (bool collapsed : {false, true}) {
        auto *page = new BorvCategoryPage(box, true, false, false);
        page->setFixedSize(420, 200);
        page->CreateTab(StrTable::vtry_common_category);
        page->CreateTab(StrTable::vtry_common_items);
        auto *details = new QLabel(QStringLiteral("Camera: Lobby\nEvent: Motion detected\nTime: 09:12:40"));
        details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        details->setStyleSheet(QStringLiteral("padding: 8px;"));
        // A tab is addressed by its title's string id, so this must be an id already given to
        // CreateTab. The second tab stays without content.
        page->AddContentToTab(details, StrTable::vtry_common_category);
        page->SetTabHeight(110);
        page->SetTabCollapse(collapsed);
        auto *holder = new QWidget(box);
        auto *holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        auto *list = new QLabel(QStringLiteral("List"), page);
        list->setAlignment(Qt::AlignCenter);
        page->SetGridWidget(list);
        page->ShowEmptyStyle(false);
        // Adding the page to this layout moves it from the box to the holder, which then owns it.
        holderLayout->addWidget(page);
        tabs->addWidget(holder);
    }
    tabs->addStretch();
    column->addLayout(tabs);
    return box;
}
