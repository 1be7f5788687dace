// The apps gallery's e-map app: the map list filled (a row of each image format, one without
// image, a long name), sorted by creation and filtered; the list empty for a user who may add
// maps and for one who may not; the settings tab; the editor empty and with a map and items.

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/emap/EmapAdvWidget.h"
#include "apps/emap/EmapEditorWidget.h"
#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListReader.h"
#include "apps/emap/EmapListWidget.h"
#include "apps/emap/EmapSortProxyModel.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvIconType.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/window/BorvMsgWidget.h"

namespace EmapAppSectionFile {

// Fills a grid with the app's real widgets and no server: entries and items are made by hand and
// passed to the same callbacks and setters that take loaded data. List and Editor create the
// widgets, and Cell embeds each one under a label. Whether maps may be added comes from a flag in
// the global session, so Page sets it before building the lists that depend on it and sets it back
// afterwards. The store has to be initialized before any of this.
QImage Plan(QColor floor)
{
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(floor);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x5b, 0x67, 0x70), 6));
    painter.drawRect(10, 10, 300, 180);
    painter.drawLine(160, 10, 160, 190);
    return image;
}

// The format is derived from the file name's extension, so an empty file name tests that path too.
// An entry has either a thumbnail or imageFailed set, never both.
EmapListEntry Entry(int id, const char *name, const char *file, int width, int height, int bytes, bool image)
{
    EmapListEntry entry;
    entry.id = id;
    entry.name = QString::fromUtf8(name);
    entry.fileName = QString::fromLatin1(file);
    entry.format = EmapListReader::ImageFormat(entry.fileName);
    entry.width = width;
    entry.height = height;
    entry.fileSize = bytes;
    entry.privilege = 1;
    if (image) {
        // Spreads the hues by id so that the thumbnails differ: id 3 gives 141, and id 9 gives 423
        // % 360 = 63. The modulo keeps the hue within the 0 to 359 that fromHsv accepts.
        entry.thumb = Plan(QColor::fromHsv((id * 47) % 360, 30, 240));
    } else {
        entry.imageFailed = true;
    }
    return entry;
}

// The flag works in reverse: '1' at kAddDelete denies adding and '0' allows it. The string
// replaces the session's whole value, so all other operations become '0' as well. The session is
// shared by the whole process, so the last call stays in force after the page is built.
void SetOperations(bool addDelete)
{
    QString flags(32, QLatin1Char('0'));
    flags[EmapOper::kAddDelete] = addDelete ? QLatin1Char('0') : QLatin1Char('1');
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
}

EmapListWidget *List(QWidget *parent, const QVector<EmapListEntry> &entries)
{
    auto *list = new EmapListWidget(parent);
    // Calls the load callback directly with success and the entries, as if an answer had arrived;
    // an empty vector gives the list without maps.
    list->LoadListCallback(true, entries, Json::Value(), QSharedPointer<Destructible>());
    list->setFixedSize(620, 360);
    return list;
}

QWidget *Cell(QWidget *page, QGridLayout *grid, int row, int column, const QString &label, QWidget *content)
{
    auto *cell = new QWidget(page);
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new QLabel(label, cell));
    // Passing Qt::Widget removes the window type, so an editor made as a top-level window becomes
    // an ordinary child. Changing the parent hides a widget, hence the show() that follows.
    content->setParent(cell, Qt::Widget);
    content->show();
    layout->addWidget(content);
    layout->addStretch();
    grid->addWidget(cell, row, column);
    return cell;
}

EmapEditorWidget *Editor(QWidget *page, EMAP_EDITOR_MODE mode)
{
    auto *editor = new EmapEditorWidget(mode, nullptr);
    // The page keeps the editor in its layout, so closing it must not delete it. It has no parent
    // yet; Cell or the refused block supplies one.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->setFixedSize(editor->minimumSize());
    return editor;
}

Json::Value Item(int type, int id, const char *name, int x, int y)
{
    Json::Value item(Json::objectValue);
    item["type"] = type;
    item["crvId"] = 0;
    item["id"] = id;
    item["uniqueId"] = id;
    item["name"] = name;
    item["x"] = x;
    item["y"] = y;
    item["iconCenterX"] = x;
    item["iconCenterY"] = y;
    return item;
}

QWidget *Page(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    SetOperations(true);
    // The sizes cover several magnitudes: 511 bytes is under one KiB, 1536 is 1.5 KiB and 2400000
    // is over two MiB. The bitmap's 192054 is 320 x 200 x 3 bytes plus a 54-byte header.
    const QVector<EmapListEntry> maps{
        Entry(3, "Ground floor", "ground.png", 1920, 1080, 1536, true),
        Entry(9, "Warehouse and loading bays, north wing, second level", "north.jpg", 4000, 3000, 2400000, true),
        Entry(5, "Parking", "parking.svg", 800, 600, 511, true),
        Entry(7, "Annex", "annex.gif", 640, 480, 20480, true),
        Entry(1, "Roof", "roof.bmp", 320, 200, 192054, true),
        Entry(12, "Cellar", "", 0, 0, 0, false),
    };
    Cell(page, grid, 0, 0, QStringLiteral("Maps by name: each image format, one without image"), List(page, maps));
    EmapListWidget *byCreation = List(page, maps);
    byCreation->SlotSortKey(EMAP_SORT_KEY_CREATION);
    byCreation->SlotSortOrder(1);
    Cell(page, grid, 0, 1, QStringLiteral("By creation, descending"), byCreation);
    EmapListWidget *filtered = List(page, maps);
    // Three of the names contain "ar": Warehouse, Parking and Cellar. The "pool" used below occurs
    // in none of them.
    filtered->GetFilterBar()->setText(QStringLiteral("ar"));
    Cell(page, grid, 1, 0, QStringLiteral("Filtered by \"ar\""), filtered);
    EmapListWidget *noMatch = List(page, maps);
    noMatch->GetFilterBar()->setText(QStringLiteral("pool"));
    Cell(page, grid, 1, 1, QStringLiteral("No map matches"), noMatch);
    Cell(page, grid, 2, 0, QStringLiteral("No maps, the user may add"), List(page, {}));
    // Set before the list is created, so it is built and loaded under the denied flag; the call
    // after it allows adding again.
    SetOperations(false);
    Cell(page, grid, 2, 1, QStringLiteral("No maps, the user may not add"), List(page, {}));
    SetOperations(true);

    auto *empty = Editor(page, EMAP_EDITOR_MODE_ADD);
    Cell(page, grid, 4, 0, QStringLiteral("Editor, a new map: no image chosen"), empty);
    auto *filled = Editor(page, EMAP_EDITOR_MODE_EDIT);
    filled->SetEmapTitle(QStringLiteral("Ground floor"));
    // The map comes in as its "Load" answer does: once the editor is shown (showing starts its
    // loading).
    QTimer::singleShot(0, filled, [filled] {
        filled->SetEmapImage(Plan(QColor(0xee, 0xf2, 0xf4)));
        filled->SetEmapItemsAndAttr({Item(0, 1, "Lobby", 90, 70), Item(1, 9, "Warehouse", 230, 120)}, false, false);
    });
    Cell(page, grid, 4, 1, QStringLiteral("Editor, a map with a camera and a sub-map"), filled);

    // A chosen file refused: the editor unchanged under the refusal's message, as it shows over
    // the window.
    auto *refused = new QWidget(page);
    auto *refusedEditor = Editor(refused, EMAP_EDITOR_MODE_ADD);
    refusedEditor->setParent(refused, Qt::Widget);
    // This container has no layout, so it must be given the editor's size; the message is also
    // centred by hand from it.
    refused->setFixedSize(refusedEditor->size());
    auto *box = new BorvMsgWidget(nullptr);
    box->SetParam(ICON_TYPE_NONE, MSG_BTNS_OK,
                  EmapEditorWidget::ImageRefusalText(EmapEditorWidget::IMAGE_FILE_TOO_LARGE),
                  SCREEN_MASK_PRIORITY_NONE);
    box->setParent(refused, Qt::Widget);
    // The final size has to be known before the position is worked out from it, and raise() keeps
    // the message above its sibling, the editor.
    box->adjustSize();
    box->move((refused->width() - box->width()) / 2, (refused->height() - box->height()) / 2);
    box->raise();
    Cell(page, grid, 5, 0, QStringLiteral("Editor, a chosen image refused as too large"), refused);

    auto *settings = new EmapAdvWidget(page);
    settings->setFixedSize(620, 300);
    // Added last, yet it appears above the editors: the grid places it in row 3, and they are in
    // rows 4 and 5.
    Cell(page, grid, 3, 0, QStringLiteral("The settings tab"), settings);
    return page;
}

}  // namespace EmapAppSectionFile

static const GallerySection kEmapApp(QStringLiteral("E-map app"), &EmapAppSectionFile::Page);
