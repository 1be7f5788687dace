// The apps gallery's help window: the portal with and without a search typed, the how-to page
// with the contents and a page, and the Options menu with each of its sub-menus open. The pages
// are shown by a plain page view of the gallery's own (the engine's would start a browser).

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/help/HelpAppWidget.h"
#include "apps/help/HelpHowToWidget.h"
#include "apps/help/HelpIndexPanel.h"
#include "apps/help/HelpPortalWidget.h"
#include "apps/help/HelpReplies.h"
#include "apps/help/HelpSearchPanel.h"
#include "apps/help/HelpWebView.h"
#include "core/VTRYJson.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"

namespace HelpWindowSectionFile {

const char kIndex[] = R"({"tree": [
  {"id": "GetStarted", "text": "helpbrowser:vnt_get_started", "children": [
    {"id": "BORV.VTRY.App.Liveview.Instance", "text": "vtry_common:common_liveview"},
    {"id": "BORV.VTRY.App.Camera.Instance", "text": "camera:ip_camera", "children": [
      {"id": "EdgeRecording", "text": "helptoc:camera_preset"}]}]},
  {"id": "Notify", "text": "helpbrowser:vnt_app_center", "children": [
    {"id": "BORV.VTRY.App.Notification.Instance", "text": "helptoc:email_notification"}]}]})";

const char kHits[] = R"({"items": [
  {"id": "BORV.VTRY.App.Camera.Instance", "owner": "BORV.VTRY.App.Camera.Instance", "title": "camera:ip_camera"},
  {"id": "EdgeRecording", "owner": "BORV.VTRY.App.Camera.Instance", "title": "helptoc:camera_preset"}]})";

// A page view that shows every page it is asked for as a white sheet with a heading.
class SheetView : public HelpWebView
{
public:
    explicit SheetView(QWidget *parent) : HelpWebView(parent) {}

    void ClearHistory() override {}
    void Back() override {}
    void Forward() override {}
    bool CanGoBack() const override { return false; }
    bool CanGoForward() const override { return false; }
    QUrl CurrentUrl() const override { return m_url; }

protected:
    void Load(const QUrl &url) override
    {
        m_url = url;
        LoadFinished(true);
    }
    void ApplyZoom(double) override {}
    void paintEvent(QPaintEvent *event) override
    {
        HelpWebView::paintEvent(event);
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font = painter.font();
        font.setPixelSize(20);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x36, 0x43, 0x4D));
        painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("IP Camera"));
    }

private:
    QUrl m_url;
};

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #8A939A;"));
    return label;
}

HelpAppWidget *Window(QWidget *parent)
{
    HelpWebView::SetMaker([](QWidget *owner) -> HelpWebView * { return new SheetView(owner); });
    auto *window = new HelpAppWidget(0, nullptr);
    // The how-to page makes its view when first shown: here, while the sheet's view is the one made.
    window->GetHowToPage()->MakeWebView();
    HelpWebView::SetMaker(nullptr);
    window->setParent(parent);
    window->setFixedSize(940, 515);
    window->setVisible(true);
    return window;
}

// A floating menu shown in the page at the given place instead.
void Embed(BorvFloatMenu *menu, QWidget *parent, const QPoint &at)
{
    menu->SetFollowAnchorWindow(false);
    menu->setParent(parent);
    menu->setVisible(true);
    // Once shown (a menu places itself by its button then).
    QMetaObject::invokeMethod(
        menu, [menu, at] { menu->move(at); menu->raise(); }, Qt::QueuedConnection);
}

QWidget *HelpWindowPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    int row = 0;

    grid->addWidget(Caption(QStringLiteral("portal"), page), row, 0, Qt::AlignTop);
    grid->addWidget(Window(page), row++, 1, Qt::AlignLeft);

    // A search typed in the portal: its wide panel with two hits under the box.
    HelpAppWidget *searched = Window(page);
    HelpPortalWidget *portal = searched->GetPortal();
    BorvFilterTextBar *box = portal->GetSearchBox();
    const bool blocked = box->blockSignals(true);
    box->setText(QStringLiteral("camera"));
    box->blockSignals(blocked);
    Json::Value hits;
    VTRYJson::Parse(kHits, hits);
    HelpSearchPanel *panel = portal->GetSearchPanel();
    panel->SearchCallback(true, hits);
    grid->addWidget(Caption(QStringLiteral("portal, a search typed"), page), row, 0, Qt::AlignTop);
    grid->addWidget(searched, row++, 1, Qt::AlignLeft);
    searched->ensurePolished();
    searched->adjustSize();
    panel->SetFollowAnchorWindow(false);
    panel->setParent(portal);
    panel->setVisible(true);
    // Placed once the portal is laid out: 1 px left of the box and 4 px below it.
    QMetaObject::invokeMethod(
        panel, [panel, box, portal] { panel->move(box->mapTo(portal, QPoint(-1, box->height() + 4))); panel->raise(); },
        Qt::QueuedConnection);

    // The how-to page with its contents and a page shown.
    HelpAppWidget *howTo = Window(page);
    Json::Value index;
    VTRYJson::Parse(kIndex, index);
    HelpHowToWidget *pages = howTo->GetHowToPage();
    pages->GetIndexPanel()->SetupIndexTree(HelpReplies::ReadIndex(index).value(QStringLiteral("tree")).toList());
    pages->GetIndexPanel()->SetSelectedById(QStringLiteral("BORV.VTRY.App.Camera.Instance"));
    howTo->GotoPage(pages, true);
    pages->GetWebView()->LoadUrl(QUrl(QStringLiteral("http://127.0.0.1/webman/3rdparty/Vantory/help/enu/Camera/camera.html")), true);
    howTo->SlotUpdateWindowTitle(QStringLiteral("IP Camera"));
    grid->addWidget(Caption(QStringLiteral("how-to page"), page), row, 0, Qt::AlignTop);
    grid->addWidget(howTo, row++, 1, Qt::AlignLeft);

    // The Options menu and each sub-menu beside it.
    HelpAppWidget *options = Window(page);
    auto *menus = new QWidget(page);
    menus->setFixedSize(940, 200);
    BorvMenu *menu = options->GetOptionsButton()->GetMenu();
    Embed(menu, menus, QPoint(0, 0));
    int x = menu->sizeHint().width() + 24;
    for (QPushButton *row : menu->GetButtons()) {
        if (auto *sub = qobject_cast<BorvRightMenuButton *>(row)) {
            BorvRightMenu *open = sub->GetMenu();
            Embed(open, menus, QPoint(x, 0));
            x += open->sizeHint().width() + 24;
        }
    }
    // The window stays, hidden: its buttons own the menus' rows.
    options->hide();
    grid->addWidget(Caption(QStringLiteral("options: Source, Font size, Auto launch"), page), row, 0, Qt::AlignTop);
    grid->addWidget(menus, row++, 1, Qt::AlignLeft);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace HelpWindowSectionFile

static const GallerySection kHelpWindow(QStringLiteral("Help window"), &HelpWindowSectionFile::HelpWindowPage);
