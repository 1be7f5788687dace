// The apps gallery's help panels: the contents panel expanded over a small index (a category
// open, a page selected), collapsed to its button and at its narrowest; the search hit panel
// with hits of two apps, with none, and while a search runs; the tutorial list folded and with a
// category unfolded (a link text long enough to wrap).

#include <QStandardItemModel>
#include <QGridLayout>
#include <QLabel>
#include <QTimeLine>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpReplies.h"
#include "apps/help/HelpSearchPanel.h"
#include "apps/help/HelpTutorialWidget.h"
#include "core/VTRYJson.h"

namespace HelpPanelsSectionFile {

// Nested deep enough to show an open branch: GetStarted holds the Liveview entry, which holds the
// layout page that IndexPanel selects. Some texts are "section:key" string references and others
// plain titles; the last title is too long for the panel.
const char kIndex[] = R"({"tree": [
  {"id": "GetStarted", "text": "helpbrowser:vnt_get_started", "children": [
    {"id": "BORV.VTRY.App.Liveview.Instance", "text": "vtry_common:common_liveview", "children": [
      {"id": "BORV.VTRY.App.Liveview.Instance:liveview_layout.html", "text": "liveview:liveview_layout"}]},
    {"id": "BORV.VTRY.App.Timeline.Instance", "text": "event:event_timeline"},
    {"id": "BORV.VTRY.App.Camera.Instance", "text": "camera:ip_camera", "children": [
      {"id": "EdgeRecording", "text": "helptoc:camera_preset"}]}]},
  {"id": "Notify", "text": "helpbrowser:vnt_app_center", "children": [
    {"id": "BORV.VTRY.App.Notification.Instance", "text": "helptoc:email_notification"},
    {"id": "SomeNote", "text": "A page with a title far too long for the panel's width"}]}]})";

// Three hits with two different owners: the first two belong to the camera app and the third to
// the notification app. The last title tests a text wider than its column.
const char kHits[] = R"({"items": [
  {"id": "BORV.VTRY.App.Camera.Instance", "owner": "BORV.VTRY.App.Camera.Instance", "title": "camera:ip_camera"},
  {"id": "EdgeRecording", "owner": "BORV.VTRY.App.Camera.Instance", "title": "helptoc:camera_preset"},
  {"id": "BORV.VTRY.App.Notification.Instance", "owner": "BORV.VTRY.App.Notification.Instance",
   "title": "A hit whose title is much longer than its column"}]})";

// One root with three categories: two tutorials, one tutorial, and an empty child list for a
// category that has only a description. The long "Archive" text is in the first category, the one
// TutorialList unfolds.
const char kTutorials[] = R"({"tree": [{"id": "Tutorial", "children": [
  {"id": "Start", "text": "helpbrowser:vnt_get_started", "desc": "helpbrowser:vnt_get_started_desc", "children": [
    {"id": "AddCamera", "text": "Add a camera", "topic": "Tutorial/add_ipcamera.html"},
    {"id": "Archive", "text": "Set up a recording server with several storage volumes, archive its recordings to a second server every night and keep the copies for a whole year", "topic": "x"}]},
  {"id": "Apps", "text": "helpbrowser:vnt_app_center", "desc": "helpbrowser:vnt_app_center_desc", "children": [
    {"id": "Home", "text": "Switch home mode by a schedule", "topic": "Tutorial/homemode_schedule.html"}]},
  {"id": "More", "text": "More tutorials soon", "desc": "New tutorials are published here as they are written.", "children": []}]}]})";

// Parses the sample afresh for each list, so the folded and the unfolded copy share no model or
// state.
HelpTutorialWidget *TutorialList(QWidget *parent, bool unfolded)
{
    Json::Value data;
    VTRYJson::Parse(kTutorials, data);
    auto *list = new HelpTutorialWidget(parent);
    list->UpdateList(HelpReplies::ReadIndex(data));
    if (unfolded) {
        // Uses the same slot that toggles a category in the list. A new list starts folded, so one
        // call unfolds the first top-level row.
        list->SlotToggleExpList(list->GetModel()->index(0, 0));
    }
    list->setFixedSize(620, 420);
    return list;
}

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #8A939A;"));
    return label;
}

HelpIndexPanel *IndexPanel(QWidget *parent)
{
    Json::Value data;
    VTRYJson::Parse(kIndex, data);
    auto *panel = new HelpIndexPanel(parent);
    // Unlike the tutorial list, which takes the whole result of ReadIndex, the panel wants just
    // the list stored under "tree".
    panel->SetupIndexTree(HelpReplies::ReadIndex(data).value(QStringLiteral("tree")).toList());
    // The id must match an entry of kIndex exactly, and the tree has to be set up before anything
    // in it can be selected.
    panel->SetSelectedById(QStringLiteral("BORV.VTRY.App.Liveview.Instance:liveview_layout.html"));
    panel->setFixedHeight(250);
    return panel;
}

// Makes the panel without a parent and then moves it into the page. It is shown after setParent(),
// because reparenting hides a widget.
HelpSearchPanel *SearchPanel(QWidget *parent, bool compact)
{
    auto *panel = new HelpSearchPanel(nullptr, compact);
    // Embedded in the page rather than floating over the main dialog.
    panel->SetFollowAnchorWindow(false);
    panel->setParent(parent);
    panel->setVisible(true);
    return panel;
}

// Fills two independent halves of one grid: columns 0 and 1 hold the captions and panels for
// contents and tutorials, columns 2 and 3 those for search. Each half counts its rows from 0.
QWidget *HelpPanelsPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    int row = 0;

    grid->addWidget(Caption(QStringLiteral("contents, expanded"), page), row, 0, Qt::AlignTop);
    // The row counter advances with the panel, not with its caption, so both land in the same row.
    grid->addWidget(IndexPanel(page), row++, 1, Qt::AlignLeft);
    auto *collapsed = IndexPanel(page);
    collapsed->SlotCollapsePanel(true);
    // Collapsing is animated by a time line. It is stopped here and the two slots below are called
    // by hand, so the panel has its final look at once instead of after the event loop has run the
    // animation.
    if (auto *animation = collapsed->findChild<QTimeLine *>()) {
        animation->stop();
    }
    collapsed->SlotSetWidth(1.0);
    collapsed->SlotUpdateVisible();
    grid->addWidget(Caption(QStringLiteral("contents, collapsed"), page), row, 0, Qt::AlignTop);
    grid->addWidget(collapsed, row++, 1, Qt::AlignLeft);
    auto *narrow = IndexPanel(page);
    // Asks for a width of 100 and keeps the height of 250 that IndexPanel has fixed.
    narrow->SlotSetGeometry(QRect(0, 0, 100, 250));
    grid->addWidget(Caption(QStringLiteral("contents, narrowest"), page), row, 0, Qt::AlignTop);
    grid->addWidget(narrow, row++, 1, Qt::AlignLeft);

    grid->addWidget(Caption(QStringLiteral("tutorials, folded"), page), row, 0, Qt::AlignTop);
    grid->addWidget(TutorialList(page, false), row++, 1, Qt::AlignLeft);
    grid->addWidget(Caption(QStringLiteral("tutorials, a category unfolded"), page), row, 0, Qt::AlignTop);
    grid->addWidget(TutorialList(page, true), row++, 1, Qt::AlignLeft);

    // Remembers where the left half ended, here 5, before the counter restarts for the search
    // half.
    const int panelRows = row;
    row = 0;
    Json::Value hits;
    VTRYJson::Parse(kHits, hits);
    auto *results = SearchPanel(page, true);
    // Hands the parsed hits straight to the search callback as a successful reply. The wide panel
    // below gets the same hits, so the two layouts can be compared.
    results->SearchCallback(true, hits);
    grid->addWidget(Caption(QStringLiteral("search, hits"), page), row, 2, Qt::AlignTop);
    grid->addWidget(results, row++, 3, Qt::AlignLeft);
    auto *wide = SearchPanel(page, false);
    wide->SearchCallback(true, hits);
    grid->addWidget(Caption(QStringLiteral("search, hits (the portal's wide panel)"), page), row, 2, Qt::AlignTop);
    grid->addWidget(wide, row++, 3, Qt::AlignLeft);
    auto *none = SearchPanel(page, true);
    // A successful reply without "items" gives the no-hit look; passing false would report a
    // failed search instead.
    none->SearchCallback(true, Json::Value(Json::objectValue));
    grid->addWidget(Caption(QStringLiteral("search, no hit"), page), row, 2, Qt::AlignTop);
    grid->addWidget(none, row++, 3, Qt::AlignLeft);
    auto *searching = SearchPanel(page, true);
    // No reply is delivered to this panel, so it stays in the searching look.
    searching->ShowStyle(HelpSearchPanel::STYLE_SEARCHING);
    grid->addWidget(Caption(QStringLiteral("search, searching"), page), row, 2, Qt::AlignTop);
    grid->addWidget(searching, row++, 3, Qt::AlignLeft);
    // The left half ends at row 5 and the search half at row 4, so row 5 is the first one empty in
    // both. Stretching it takes up the spare height and keeps the panels together at the top.
    grid->setRowStretch(qMax(row, panelRows), 1);
    // Column 4 is empty too and takes the spare width, which keeps the panels from being spread
    // across a wide page.
    grid->setColumnStretch(4, 1);
    return page;
}

}  // namespace HelpPanelsSectionFile

static const GallerySection kHelpPanels(QStringLiteral("Help panels"), &HelpPanelsSectionFile::HelpPanelsPage);
