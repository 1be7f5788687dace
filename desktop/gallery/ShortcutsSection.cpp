#include "ShortcutsSection.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/DpiUtils.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/desk/DesktopBase.h"
#include "desktop/drag/BorvDragIcon.h"
#include "desktop/drag/BorvDragLabel.h"
#include "desktop/search/SearchBox.h"
#include "desktop/shortcutgroup/ShortcutGroupIcon.h"
#include "desktop/shortcutgroup/ShortcutGroupWidget.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/scroll/BorvScrollArea.h"
#include "webapi/BorvWebApiStore.h"

namespace ShortcutsSectionFile {

QGroupBox *Section(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return box;
}

QWidget *Backdrop(QWidget *parent, const QSize &size)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("Backdrop"));
    strip->setStyleSheet(QStringLiteral("QWidget#Backdrop { background: #0079BC; }"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedSize(size);
    return strip;
}

Json::Value Group(const QString &title, const QList<BORV_APP> &members)
{
    Json::Value group(Json::objectValue);
    group["className"] = "BORV.BQX.VirtualGroup";
    group["title"] = title.toStdString();
    group["subItems"] = Json::Value(Json::arrayValue);
    for (BORV_APP type : members) {
        group["subItems"].append(BorvAppFactory::GetAppClassNameJson(type));
    }
    return group;
}

QWidget *GroupIcons(QWidget *parent)
{
    QGroupBox *box = Section(QStringLiteral("Group icons: one, four, five members; summed badge; warning; hover slice"),
                             parent);
    auto *row = new QHBoxLayout(box);
    QWidget *strip = Backdrop(box, QSize(6 * 146, 130));
    auto *icons = new QHBoxLayout(strip);
    const QList<BORV_APP> five{APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA, APP_EVENT, APP_LOG};
    auto *one = new ShortcutGroupIcon(strip, nullptr, Group(QStringLiteral("One"), {APP_EVENT}));
    auto *four = new ShortcutGroupIcon(strip, nullptr, Group(QStringLiteral("Four"), five.mid(0, 4)));
    auto *fiveIcon = new ShortcutGroupIcon(strip, nullptr, Group(QStringLiteral("Five members"), five));
    auto *badge = new ShortcutGroupIcon(strip, nullptr, Group(QStringLiteral("Badges"), {APP_EVENT, APP_APP_CENTER, APP_EVENT}));
    auto *warning = new ShortcutGroupIcon(strip, nullptr, Group(QStringLiteral("Warning"), {APP_CAMERA, APP_LOG}));
    auto *hover = new ShortcutGroupIcon(strip, nullptr, Group(QStringLiteral("Hovered"), five));
    for (QWidget *icon : QList<QWidget *>{one, four, fiveIcon, badge, warning, hover}) {
        icons->addWidget(icon);
    }
    // 2 + 3 + 2 for the plain members, the warning of a member app.
    badge->SlotSetBadgeNum(APP_EVENT, 2);
    badge->SlotSetBadgeNum(APP_APP_CENTER, 3);
    warning->SlotSetBadgeNum(APP_CAMERA, 4);
    warning->SlotSetBadgeWarning(APP_LOG, true);
    // The pointer over the third of five slices previews that member.
    QMouseEvent move(QEvent::MouseMove, QPointF(hover->width() * 5 / 10, 20), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(hover, &move);
    row->addWidget(strip);
    row->addStretch();
    return box;
}

// A desktop of its own per strip: the strip floats on the page beside the place of its icon.
QWidget *Strips(QWidget *page, QWidget *parent)
{
    QGroupBox *box = Section(QStringLiteral("Group strip: members, renamed, scrolled"), parent);
    box->setMinimumHeight(270);
    struct Sample
    {
        QString name;
        QList<BORV_APP> members;
    };
    const QList<BORV_APP> nine{APP_LIVEVIEW, APP_TIMELINE, APP_CAMERA, APP_EVENT, APP_LOG,
                               APP_SNAPSHOT, APP_HELP_BROWSER, APP_APP_CENTER, APP_EVENT};
    const QList<Sample> samples{{QStringLiteral("Work"), {APP_LIVEVIEW, APP_CAMERA, APP_EVENT}},
                                {QStringLiteral("Work"), {APP_TIMELINE, APP_LOG}},
                                {QStringLiteral("Many"), nine}};
    for (int i = 0; i < samples.size(); ++i) {
        auto *desktop = new DesktopBase(box, nullptr);
        desktop->hide();
        auto *icon = new ShortcutGroupIcon(desktop, nullptr, Group(samples[i].name, samples[i].members));
        emit TaskQueueMgr::GetInstance()->SigSetBadgeNum(APP_EVENT, 2);
        ShortcutGroupWidget *strip = desktop->GetGroupWidget();
        strip->setParent(page);
        strip->UpdateShortcutGroup(icon, icon->GetShortcutJsonParam(), false);
        if (i == 1) {
            strip->GetNameField()->setText(QStringLiteral("Night shift cameras"));
        }
        strip->setVisible(true);
        strip->setProperty("sampleIndex", i);
    }
    return box;
}

QWidget *DragVisuals(QWidget *parent)
{
    QGroupBox *box = Section(QStringLiteral("Drag label valid and invalid; drag icon plain, add, ban"), parent);
    auto *row = new QHBoxLayout(box);
    for (bool valid : {true, false}) {
        auto *label = new BorvDragLabel(box);
        label->SetSelectedCount(valid ? 3 : 12);
        label->SetValid(valid);
        label->setGraphicsEffect(nullptr);
        label->show();
        row->addWidget(label, 0, Qt::AlignTop);
    }
    const QPixmap picture = DpiUtils::GetScaledPixmap(BorvAppFactory::GetAppIconPath(APP_EVENT, 64), QSize(64, 64));
    for (DRAG_STATUS status : {DRAG_STATUS_NORMAL, DRAG_STATUS_ADD, DRAG_STATUS_BAN}) {
        auto *icon = new BorvDragIcon(box, 64);
        icon->SetPixmap(picture);
        icon->SetDragStatus(status);
        icon->show();
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    row->addStretch();
    return box;
}

RecordPtrList Results()
{
    const char *text = R"([
        {"owner":"BORV.VTRY.App.Event.Instance","title":"vtry_common:common_event","desc":"vtry_common:common_event","id":"a","type":"app"},
        {"owner":"BORV.VTRY.App.Event.Instance","title":"event:achieving_event_export","desc":"vtry_common:common_event",
         "id":"a?fn=BORV.VTRY.App.Event.Export","type":"page"},
        {"owner":"BORV.VTRY.App.Event.Instance","title":"event:achieving_event_mount","desc":"vtry_common:common_event",
         "id":"a?fn=BORV.VTRY.App.Event.Mount","type":"page"},
        {"owner":"BORV.VTRY.App.Liveview.Instance","title":"vtry_common:common_liveview","desc":"","id":"l","type":"app"}])";
    Json::Value items;
    VTRYJson::Parse(text, items);
    RecordPtrList records;
    for (const Json::Value &item : items) {
        QSharedPointer<Record> record(new Record);
        record->data = item;
        records << record;
    }
    return records;
}

QWidget *SearchPanels(QWidget *parent, ScreenBase *screen)
{
    QGroupBox *box = Section(QStringLiteral("Search panel: searching, no match, a hovered result"), parent);
    box->setMinimumHeight(230);
    auto *row = new QHBoxLayout(box);
    for (int state = 0; state < 3; ++state) {
        auto *host = new QWidget(box);
        host->setFixedSize(360, 200);
        auto *panel = new SearchBox(nullptr, screen);
        panel->setParent(host);
        panel->move(10, 10);
        if (state == 0) {
            panel->GetSearchField()->setText(QStringLiteral("rec"));
            panel->GetTypingTimer()->stop();
            panel->SlotQuery();
            panel->GetStore()->AbortWebapi();
        } else if (state == 1) {
            panel->GetSearchField()->setText(QStringLiteral("zebra"));
            panel->GetTypingTimer()->stop();
            panel->SlotQueryDone(panel->GetStore(), RecordPtrList());
        } else {
            panel->GetSearchField()->setText(QStringLiteral("rec"));
            panel->GetTypingTimer()->stop();
            panel->SlotQueryDone(panel->GetStore(), Results());
        }
        panel->show();
        if (state == 2) {
            QListView *list = panel->GetListView();
            const QPoint at = list->visualRect(panel->GetModel()->index(2, 0)).center();
            list->viewport()->setAttribute(Qt::WA_Hover);
            QHoverEvent hover(QEvent::HoverMove, at, QPoint(-1, -1));
            QApplication::sendEvent(list->viewport(), &hover);
        }
        row->addWidget(host, 0, Qt::AlignTop);
    }
    row->addStretch();
    return box;
}

}  // namespace ShortcutsSectionFile

namespace DesktopGalleryShortcuts {

QWidget *ShortcutsPage(ScreenBase *screen)
{
    using namespace ShortcutsSectionFile;
    auto *page = new QWidget();
    page->setObjectName(QStringLiteral("ShortcutsPage"));
    page->setStyleSheet(QStringLiteral("QWidget#ShortcutsPage { background: #F2F4F5; }"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 8, 16, 16);
    column->addWidget(GroupIcons(page));
    QWidget *strips = Strips(page, page);
    column->addWidget(strips);
    column->addWidget(DragVisuals(page));
    column->addWidget(SearchPanels(page, screen));
    column->addStretch();
    page->resize(1100, 920);
    page->setWindowTitle(QStringLiteral("Desktop gallery: shortcuts"));
    // The strips float on the page over their section.
    page->ensurePolished();
    column->activate();
    for (ShortcutGroupWidget *strip : page->findChildren<ShortcutGroupWidget *>()) {
        const int i = strip->property("sampleIndex").toInt();
        strip->move(strips->x() + 10 + i * (strip->width() + 14), strips->y() + 20);
        strip->raise();
        if (i == 2) {
            strip->UpdateScrollBar();
            strip->GetScrollArea()->verticalScrollBar()->setValue(60);
        }
    }
    return page;
}

}  // namespace DesktopGalleryShortcuts
