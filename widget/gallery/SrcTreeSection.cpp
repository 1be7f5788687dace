#include "SrcTreeSection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>

#include "GalleryBoxes.h"
#include "store/GlobalStore.h"
#include "store/StoreLinks.h"
#include "widget/button/BorvTickButton.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvRightMenu.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/srctree/BorvSrcHeaderWidget.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace SrcTreeSectionFile {
constexpr int kPanelWidth = 250;
constexpr int kPanelHeight = 380;

BorvSrcListWidget *Panel(const QString &caption, SRC_LIST_MODE mode, QWidget *parent, QGridLayout *grid, int cell)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GalleryCaption(caption, holder));
    auto *panel = new BorvSrcListWidget(holder, mode);
    panel->setFixedSize(kPanelWidth, kPanelHeight);
    layout->addWidget(panel);
    layout->addStretch();
    grid->addWidget(holder, cell / 4, cell % 4);
    panel->LoadSrcList();
    return panel;
}

// A floating menu shown in place inside area (the page is grabbed, floating windows are not).
void ShowInPlace(QWidget *menu, QWidget *area, const QPoint &pos)
{
    if (!menu) {
        return;
    }
    // Showing re-places a menu beside its button: it is shown and put in place once the page is.
    QTimer::singleShot(100, menu, [menu, area, pos]() {
        menu->setParent(area);
        menu->setVisible(true);
        if (auto *column = qobject_cast<BorvMenu *>(menu)) {
            column->ResizeMenu();
        }
        menu->move(pos);
        menu->raise();
    });
}
}  // namespace SrcTreeSectionFile

QWidget *SrcTreeSection(QWidget *parent)
{
    using namespace SrcTreeSectionFile;
    GlobalStore::InitGlobalStore();
    StoreLinks::isCrvHasQva = [](int serverId) { return serverId == 0; };
    SrcTreeFixture::FillSmall(true);

    QGroupBox *box = GalleryBox(QStringLiteral("Source tree (fixture stores)"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    Panel(QStringLiteral("Live view: all servers, source selector"), SRC_LIST_MODE_LIVEVIEW, box, grid, 0);
    BorvSrcListWidget *emap = Panel(QStringLiteral("E-map editor: the host's categories"), SRC_LIST_MODE_EMAP, box, grid, 1);
    // The header's "Local Host" entry, clicked.
    emap->GetHeader()->GetModeEntries().at(1)->click();
    BorvSrcListWidget *timeline = Panel(QStringLiteral("Timeline: host, selected cameras"), SRC_LIST_MODE_TIMELINE, box, grid, 2);
    timeline->GetHeader()->GetModeEntries().at(1)->click();
    timeline->SetSelectEnable(true);
    if (QTreeWidgetItem *gate = SrcTreeFixture::FindRow(timeline->GetTree(), QStringLiteral("Gate"))) {
        gate->setSelected(true);
    }
    BorvSrcListWidget *server = Panel(QStringLiteral("One recording server (Lobby NVR)"), SRC_LIST_MODE_SEQUENCE, box, grid, 3);
    // The second "Lobby NVR" (server 6): entries carry their server's id.
    server->GetHeader()->GetModeEntries().at(4)->click();

    BorvSrcListWidget *groups = Panel(QStringLiteral("Camera groups"), SRC_LIST_MODE_TIMELINE, box, grid, 4);
    groups->SetCategByLayoutType(-2);
    BorvSrcListWidget *layouts = Panel(QStringLiteral("Layouts"), SRC_LIST_MODE_LIVEVIEW, box, grid, 5);
    layouts->SetCategByLayoutType(0);
    BorvSrcListWidget *nothing = Panel(QStringLiteral("A filter with no match"), SRC_LIST_MODE_LIVEVIEW, box, grid, 6);
    nothing->GetTree()->SetFilterText(QStringLiteral("no such camera"));
    nothing->SetListFilter(QList<BorvSrcItem>());
    BorvSrcListWidget *veiled = Panel(QStringLiteral("Disabled: the loading veil"), SRC_LIST_MODE_EMAP, box, grid, 7);
    veiled->setEnabled(false);

    // The header's menus of a menu-look panel, laid out in place.
    auto *menus = new QWidget(box);
    auto *menusLayout = new QVBoxLayout(menus);
    menusLayout->setContentsMargins(0, 0, 0, 0);
    menusLayout->addWidget(GalleryCaption(QStringLiteral("Header menu: server and sort choices"), menus));
    auto *area = new QWidget(menus);
    area->setFixedSize(kPanelWidth * 2, 260);
    menusLayout->addWidget(area);
    auto *owner = new BorvSrcListWidget(area, SRC_LIST_MODE_TIMELINE);
    owner->setFixedSize(kPanelWidth, 70);
    owner->LoadSrcList();
    BorvSrcHeaderWidget *header = owner->GetHeader();
    ShowInPlace(header->GetMenuButton()->GetMenu(), area, QPoint(0, 80));
    if (BorvRightMenuButton *servers = header->GetServerSubEntry()) {
        ShowInPlace(servers->GetMenu(), area, QPoint(140, 80));
    }
    if (BorvRightMenuButton *sort = header->GetSortSubEntry()) {
        ShowInPlace(sort->GetMenu(), area, QPoint(300, 80));
    }
    grid->addWidget(menus, 2, 0, 1, 2);

    // What a drag of three selected rows, pressed on the intercom's door lock, carries.
    auto *target = new QWidget(box);
    auto *targetLayout = new QVBoxLayout(target);
    targetLayout->setContentsMargins(0, 0, 0, 0);
    targetLayout->addWidget(GalleryCaption(QStringLiteral("Drop target: what a drag carried"), target));
    auto *carried = new QLabel(target);
    carried->setStyleSheet(QStringLiteral("QLabel { background: #FFFFFF; border: 1px dashed #19A1FF; padding: 6px; }"));
    QStringList lines;
    if (QTreeWidgetItem *lock = SrcTreeFixture::FindRow(emap->GetTree(), QStringLiteral("Door lock"))) {
        QScopedPointer<QMimeData> mime(emap->GetTree()->CreateDragMimeData(lock, 3));
        lines << QStringLiteral("text: %1").arg(mime->text());
        for (const QString &format : mime->formats()) {
            if (format != QLatin1String("text/plain")) {
                lines << QStringLiteral("%1: %2").arg(format, QString::fromLatin1(mime->data(format)));
            }
        }
    }
    carried->setText(lines.join(QLatin1Char('\n')));
    targetLayout->addWidget(carried);
    targetLayout->addStretch();
    grid->addWidget(target, 2, 2, 1, 2);

    // The whole page at scale 2 outgrows the largest picture Qt grabs: this section alone can be
    // saved, VANTORY_GALLERY_SRCTREE_SHOT naming the file.
    const QString shot = qEnvironmentVariable("VANTORY_GALLERY_SRCTREE_SHOT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(250, box, [box, shot]() { box->grab().save(shot); });
    }
    return box;
}
