/*
 * Builds a gallery page of captioned list, thumbnail, tree and group-table samples, set up to show
 * particular states such as expanded, selected, loading or hovered. The model builders store the
 * state of a row as item data, and the card and thumbnail delegates read it back while painting,
 * so a different state is mostly a matter of different data. Expanded rows draw a paged table
 * through a helper that both delegates set up in their constructors. A view gets its model and
 * delegate before its size, selection and scroll position, which depend on them.
 */
#include "ItemViewsSection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>

#include "GalleryBoxes.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvEmptyWidget.h"
#include "widget/itemview/BorvGroupProxyModel.h"
#include "widget/itemview/BorvGroupTable.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListEmptyPanel.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvThumbnailDelegate.h"
#include "widget/itemview/BorvThumbnailView.h"
#include "widget/itemview/BorvTreeView.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/itemview/ItemViewUtils.h"

namespace ItemViewsSectionImpl {

// Roles under which the model builders keep the state of a row and the delegates look it up. The
// same items also carry the expanded role of the list or thumbnail classes, so a number added here
// must differ from that one too.
constexpr int STATUS_ROLE = Qt::UserRole + 1;
constexpr int RIGHT_ROLE = Qt::UserRole + 2;
constexpr int LOADING_ROLE = Qt::UserRole + 3;
constexpr int PLAYABLE_ROLE = Qt::UserRole + 4;
// The bookmark count and the current page are meant for the table helpers, which are told these
// two role numbers in the delegates' constructors.
constexpr int TOTAL_ROLE = Qt::UserRole + 72;
constexpr int PAGE_ROLE = Qt::UserRole + 76;

// Status 0 is green, 1 is red and any other value is amber. An item without status data counts as
// 0, since toInt() on an empty variant gives 0. CardRows::DrawTitleRight picks its wording by the
// same three-way split, so a new status has to be added in both places.
QColor StatusColor(int status)
{
    return status == 0   ? QColor(0x4C, 0xAF, 0x50)
           : status == 1 ? QColor(0xFA, 0x4B, 0x4B)
                         : QColor(0xF5, 0xA6, 0x23);
}

// Makes up bookmark texts for the entries the helper reports as displayed. Both ends of the range
// are included, and a range whose second value is below the first gives empty columns. Entry 3,
// for example, becomes 08:13:00, Delivery 4 and an empty note; entry 4 becomes 08:14:00, Delivery
// 5 and Gate opened.
BorvDelegateTableHelper::TableInfo Bookmarks(const BorvDelegateTableHelper &helper, const QModelIndex &index)
{
    BorvDelegateTableHelper::TableInfo info;
    const QPair<int, int> range = helper.GetDisplayItemIdxRange(index);
    BorvDelegateTableHelper::TableCol time{QStringLiteral("Time"), {}, false};
    BorvDelegateTableHelper::TableCol name{QStringLiteral("Bookmark"), {}, true};
    BorvDelegateTableHelper::TableCol note{QStringLiteral("Note"), {}, false};
    for (int i = range.first; i <= range.second; ++i) {
        time.texts << QStringLiteral("08:%1:00").arg(10 + i);
        name.texts << QStringLiteral("Delivery %1").arg(i + 1);
        // Odd entries still add an empty text, so the three columns stay equally long and their
        // rows line up.
        note.texts << (i % 2 ? QString() : QStringLiteral("Gate opened"));
    }
    info.columns = {time, name, note};
    return info;
}

// Camera recordings as card rows; an expanded row lists its bookmarks in a paged table.
class CardRows : public BorvListDelegate
{
public:
    // Ties the table helper to the item roles and shapes its table before a row is measured or
    // painted. The column count matches the three columns Bookmarks returns. The offset of 68 is
    // the height ItemViewsSection counts for a closed row, so the table starts below the card
    // part.
    CardRows(QObject *parent, int flags) : BorvListDelegate(parent, flags)
    {
        GetTableHelper().SetTotalCntIndexRole(TOTAL_ROLE);
        GetTableHelper().SetCurPageIndexRole(PAGE_ROLE);
        GetTableHelper().SetMaxRow(3);
        GetTableHelper().SetColumn(3);
        GetTableHelper().SetTabelPadding({84, 48});
        GetTableHelper().SetTopOffsetFun([](const QModelIndex &) { return 68; });
    }
    // An expanded row is the base height plus the table plus 8 pixels: a base of 68 with a table
    // of 128 would make 204. ItemViewsSection uses the same sum to size the list, so the two have
    // to change together.
    int GetItemHeight(const QModelIndex &index) const override
    {
        const int base = BorvListDelegate::GetItemHeight(index);
        return IsShowExpList(index) ? base + GetTableHelper().GetTableHeight(index) + 8 : base;
    }
    bool IsShowPlayBtn(const QModelIndex &index) const override { return index.data(PLAYABLE_ROLE).toBool(); }
    // The table helper decides whether a row has an expand button, while the expanded state comes
    // from the item itself.
    bool IsShowExpListBtn(const QModelIndex &index) const override
    {
        return GetTableHelper().IsShowTable(index);
    }
    // An item whose expanded role was never set reads as false and stays closed. GetItemHeight
    // asks this method too, so the flag changes the measured height as well as the drawing.
    bool IsShowExpList(const QModelIndex &index) const override { return index.data(kExpandedRole).toBool(); }
    bool IsShowLoadingIcon(const QModelIndex &index) const override
    {
        return index.data(LOADING_ROLE).toBool();
    }

protected:
    void DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
        sky.setColorAt(0, QColor(0x6E, 0x8C, 0xA8));
        sky.setColorAt(1, QColor(0x3B, 0x4A, 0x57));
        painter->fillRect(rect, sky);
        // QRect::bottom() is the last pixel row inside the rectangle, so a band that starts 12
        // above it and is 13 high ends exactly on the edge. With top 0 and height 40, bottom is 39
        // and the band covers 27 to 39.
        painter->fillRect(QRect(rect.left(), rect.bottom() - 12, rect.width(), 13), QColor(0x55, 0x62, 0x4D));
        Q_UNUSED(index);
    }
    void DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        PainterSaver saver(painter);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::white);
        painter->setBrush(StatusColor(index.data(STATUS_ROLE).toInt()));
        // Pulling each side in by two pixels leaves room for the white outline; a 16 pixel square
        // shrinks to 12.
        painter->drawEllipse(GetIconStatusRect(rect, index, false).adjusted(2, 2, -2, -2));
    }
    void DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        SetPainterFont(painter, QFont::Bold, 14);
        const QString text = index.data().toString();
        // The title is drawn while the arguments are being evaluated, because the second half of
        // DrawText's result is what the tooltip call needs. Splitting the line means keeping that
        // value.
        SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, text, DrawText(painter, rect, text).second);
    }
    // Recordings stores the description under Qt::ToolTipRole, not under one of the custom roles.
    void DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        SetPainterFont(painter, QFont::Normal, 12);
        DrawText(painter, rect, index.data(Qt::ToolTipRole).toString());
    }
    void DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        PainterSaver saver(painter);
        painter->setPen(StatusColor(index.data(STATUS_ROLE).toInt()));
        const int status = index.data(STATUS_ROLE).toInt();
        DrawText(painter, rect,
                 status == 0   ? QStringLiteral("Recording")
                 : status == 1 ? QStringLiteral("Disconnected")
                               : QStringLiteral("Paused"),
                 Qt::AlignRight);
    }
    void DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        // The first line is shown; the tooltip lists every line.
        const QString text = index.data(RIGHT_ROLE).toString();
        DrawText(painter, rect, text.section(QLatin1Char('\n'), 1), Qt::AlignRight);
        SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, QString(), true);
    }
    void DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        BorvDelegateTableHelper::TableInfo info = Bookmarks(GetTableHelper(), index);
        // The states of the page bar buttons depend on the row as well as the element, and they
        // must be in info before DrawTable receives it.
        for (PAGE_BAR_ELEMENT element : GetTableHelper().GetPageBarBtnElementList()) {
            info.btnStates.insert(element, GetPageBarStatus(element, index));
        }
        GetTableHelper().DrawTable(painter, rect, index, info);
    }
};

// Paints one row of a delegate in a fixed state (a row under the pointer, for the screenshot).
class CardPreview : public QWidget
{
public:
    // The height is asked for once, here, so expanding the row later does not resize the widget.
    // The delegate is held as a plain pointer and belongs to the list, so it has to exist whenever
    // this widget paints.
    CardPreview(CardRows *delegate, QModelIndex index, QWidget *parent)
        : QWidget(parent), m_delegate(delegate), m_index(index)
    {
        setFixedSize(600, m_delegate->GetItemHeight(index));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // No view is painting here, so the option is filled by hand: the row takes the whole
        // widget and is marked as enabled and under the pointer.
        QStyleOptionViewItem option;
        option.rect = rect();
        option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
        // The list paints with this same delegate, so the hover state is set just for this call
        // and cleared right after it. Left in place, it would carry over into the list's own
        // painting.
        m_delegate->SetMouseIn(true);
        m_delegate->SetHoverIconRow(m_index.row());
        m_delegate->paint(&painter, option, m_index);
        m_delegate->SetHoverIconRow(-1);
        m_delegate->SetMouseIn(false);
    }

private:
    CardRows *m_delegate;
    // A persistent index follows its row when others are inserted or removed above it, and becomes
    // invalid when the row itself is removed.
    QPersistentModelIndex m_index;
};

// Camera thumbnails; the expanded strip lists the camera's bookmarks with a page bar.
class CameraCells : public BorvThumbnailDelegate
{
public:
    // The table starts 36 pixels down the strip, clear of the heading that DrawExpListBasic puts
    // at 6 to 30. ItemViewsSection counts the same 36 in the height of the strip.
    explicit CameraCells(QObject *parent) : BorvThumbnailDelegate(parent)
    {
        GetTableHelper().SetTotalCntIndexRole(TOTAL_ROLE);
        GetTableHelper().SetCurPageIndexRole(PAGE_ROLE);
        GetTableHelper().SetMaxRow(2);
        GetTableHelper().SetColumn(3);
        GetTableHelper().SetTabelPadding({16, 16});
        GetTableHelper().SetTopOffsetFun([](const QModelIndex &) { return 36; });
        EnableLoadingAnimation(false);
    }
    bool IsShowPlayBtn(const QModelIndex &) const override { return true; }
    bool IsShowLoadingIcon(const QModelIndex &index) const override
    {
        return index.data(LOADING_ROLE).toBool();
    }

protected:
    void DrawThumbnail(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        QLinearGradient sky(rect.topLeft(), rect.bottomLeft());
        // A factor of 100 leaves the colour as it is, and each row adds 12, so the pictures can be
        // told apart. The sixth camera gets 160, which divides its brightness by 1.6.
        sky.setColorAt(0, QColor(0x7F, 0x9C, 0xB5).darker(100 + 12 * index.row()));
        sky.setColorAt(1, QColor(0x34, 0x40, 0x4A));
        painter->fillRect(rect, sky);
        painter->fillRect(QRect(rect.left(), rect.bottom() - 30, rect.width(), 31), QColor(0x58, 0x66, 0x4F));
    }
    void DrawIconStatus(QPainter *painter, const QRect &cell, const QModelIndex &index) const override
    {
        // A loading cell draws its loading frame in the play button's place and leaves out the
        // status circle. The fifth camera has status 1, yet because of this early return it gets
        // no red circle.
        if (IsShowLoadingIcon(index)) {
            DrawLoadingFrame(painter, GetPlayBtnRect(cell), index);
            return;
        }
        PainterSaver saver(painter);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::white);
        painter->setBrush(StatusColor(index.data(STATUS_ROLE).toInt()));
        painter->drawEllipse(GetIconStatusRect(cell, false).adjusted(2, 2, -2, -2));
    }
    void DrawTitle(QPainter *painter, const QRect &cell, const QModelIndex &index,
                   const QColor &color) const override
    {
        // The last 26 pixels of the title area are kept free of text.
        DrawText(painter, GetTitleHoverRect(cell).adjusted(0, 0, -26, 0), index.data().toString(),
                 Qt::AlignLeft, color, 12, true, true);
    }
    void DrawSubTitle(QPainter *painter, const QRect &cell, const QModelIndex &index) const override
    {
        DrawText(painter, GetSubTitleRect(cell), index.data(RIGHT_ROLE).toString(), Qt::AlignLeft,
                 GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR), 12,
                 false, true);
    }
    void DrawExpListBasic(QPainter *painter, const QRect &panel, const QModelIndex &index) const override
    {
        // The heading starts 16 pixels in and stops 48 short of the right edge: in a panel 600
        // wide it runs from 16 to 552.
        DrawText(painter, QRect(panel.left() + 16, panel.top() + 6, panel.width() - 64, 24),
                 index.data().toString() + QStringLiteral(": bookmarks"), Qt::AlignLeft,
                 GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR), 12,
                 true, true);
        // This method is const but needs a helper reference that is not, hence the cast. The
        // delegate object itself is created non-const in ItemViewsSection.
        BorvDelegateTableHelper &helper = const_cast<CameraCells *>(this)->GetTableHelper();
        BorvDelegateTableHelper::TableInfo info = Bookmarks(helper, index);
        helper.DrawTable(painter, panel, index, info);
    }
};

// The rows cover the different states: statuses 0, 2, 1 and 0, with 7, 2, 0 and 0 bookmarks, and
// the third one loading. The model owns its items. Two lists and the hover preview use it, so a
// change to an item reaches all three.
QStandardItemModel *Recordings(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    struct Row
    {
        const char *name;
        const char *desc;
        const char *right;
        int status;
        int bookmarks;
        bool loading;
    };
    const Row rows[] = {
        {"Lobby entrance", "Axis P3245, 1920 x 1080, H.264", "Today 08:10 - 08:42\n32 minutes", 0, 7, false},
        {"Parking level 2, ramp towards the north exit and the loading docks", "Camera 2, 2560 x 1440",
         "Today 07:55 - 08:20\n25 minutes", 2, 2, false},
        {"Garden", "Camera 3, 1280 x 720", "Yesterday 22:10\n1 hour", 1, 0, true},
        {"Server room", "Camera 4, 1920 x 1080", "Yesterday 18:00\n3 hours", 0, 0, false},
    };
    for (const Row &row : rows) {
        auto *item = new QStandardItem(QString::fromUtf8(row.name));
        item->setData(QString::fromUtf8(row.desc), Qt::ToolTipRole);
        item->setData(QString::fromUtf8(row.right), RIGHT_ROLE);
        item->setData(row.status, STATUS_ROLE);
        item->setData(row.bookmarks, TOTAL_ROLE);
        item->setData(1, PAGE_ROLE);
        item->setData(row.loading, LOADING_ROLE);
        // Playable is the opposite of loading, so a row does not ask for the play button and the
        // loading icon at once.
        item->setData(!row.loading, PLAYABLE_ROLE);
        model->appendRow(item);
    }
    model->item(0)->setData(true, BorvListDelegate::kExpandedRole);
    // Replaces the page number 1 set in the loop. Seven bookmarks at three a page take three pages
    // (3, 3 and 1), so there is a page 2; with a much smaller count it could be left without
    // entries.
    model->item(0)->setData(2, PAGE_ROLE);
    return model;
}

// Statuses run 0, 1, 2 and repeat. The second camera is the one with bookmarks, five of them, and
// also the one marked expanded, so these two settings should move together.
QStandardItemModel *Cameras(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    const char *names[] = {
        "Lobby entrance", "Parking level 2, north ramp", "Garden", "Server room", "Loading dock", "Roof"};
    // The bound is the length of names and has to change with it.
    for (int i = 0; i < 6; ++i) {
        auto *item = new QStandardItem(QString::fromUtf8(names[i]));
        item->setData(QStringLiteral("192.168.1.%1").arg(20 + i), RIGHT_ROLE);
        item->setData(i % 3, STATUS_ROLE);
        item->setData(i == 1 ? 5 : 0, TOTAL_ROLE);
        item->setData(1, PAGE_ROLE);
        item->setData(i == 4, LOADING_ROLE);
        model->appendRow(item);
    }
    model->item(1)->setData(true, BorvThumbnailView::kExpandedRole);
    return model;
}

// Cameras to record, by site: a check column with the check-box images and a check-all header.
class CameraSelection : public BorvGroupTable
{
public:
    // Virtual calls made inside the base constructor cannot reach the overrides of this class, and
    // m_model is still unset at that point. So the model is created first in the body, before
    // groups are added, and UpdateMode is called explicitly once the check icon is ready.
    explicit CameraSelection(QWidget *parent) : BorvGroupTable(parent, MODE_EDIT)
    {
        m_model = new QStandardItemModel(0, 2, this);
        m_model->setHorizontalHeaderLabels({QStringLiteral("Camera"), QString()});
        SetSortingEnabled(false, Qt::UserRole, {1});
        const char *sites[][4] = {{"Headquarters", "Lobby entrance", "Parking level 2", "Server room"},
                                  {"Warehouse", "Loading dock", "Roof", "Gate"}};
        for (int g = 0; g < 2; ++g) {
            // The index from AddGroup has to belong to m_model, since itemFromIndex returns null
            // for an index of another model.
            QStandardItem *group = m_model->itemFromIndex(AddGroup(QString::fromUtf8(sites[g][0])));
            for (int c = 1; c < 4; ++c) {
                auto *check = new QStandardItem;
                check->setCheckable(true);
                // All three Headquarters cameras start checked, but at Warehouse just Roof does,
                // which gives one full and one mixed group.
                const int state = (g == 0 || c == 2) ? Qt::Checked : Qt::Unchecked;
                check->setData(state, Qt::CheckStateRole);
                check->setData(state, Qt::UserRole);
                group->appendRow({new QStandardItem(QString::fromUtf8(sites[g][c])), check});
            }
        }
        // One icon holds both pictures, told apart by its Off and On states. Both must be added
        // before the header and UpdateMode use the icon, because they pass on copies that later
        // additions would not reach.
        m_check.addPixmap(LoadSkinPixmap(CheckBoxSkinPath(SKIN_BORV_CHECK_BOX::CHECKBOX_NORMAL)),
                          QIcon::Normal, QIcon::Off);
        m_check.addPixmap(LoadSkinPixmap(CheckBoxSkinPath(SKIN_BORV_CHECK_BOX::CHECKBOX_CHECKED)),
                          QIcon::Normal, QIcon::On);
        GetHeaderView()->SetColumnHeaderCheckable(1);
        model()->setHeaderData(1, Qt::Horizontal, m_check, Qt::DecorationRole);
        UpdateMode();
        GetHeaderView()->UpdateHeaderChecks(QModelIndex(), QModelIndex());
    }

    QStandardItemModel *GetSourceModel() override { return m_model; }

protected:
    // Edit mode puts the check images in column 1 and turns the checked filter off; preview mode
    // clears the images and turns the filter on. The empty style is refreshed last, since
    // filtering can change whether rows remain.
    void UpdateMode() override
    {
        UpdateCheckIcon(1, m_Mode == MODE_EDIT ? m_check : QIcon());
        // Nothing verifies this cast at run time, so the proxy of this table must really be a
        // BorvGroupProxyModel.
        static_cast<BorvGroupProxyModel *>(GetProxyModel())->SetFilterChecked(m_Mode == MODE_PREVIEW, 1);
        UpdateEmptyStyle();
    }

private:
    QStandardItemModel *m_model = nullptr;
    QIcon m_check;
};

}  // namespace ItemViewsSectionImpl

using namespace ItemViewsSectionImpl;

// Captions go in column 0 and samples in column 1. The caption is added with row and its sample
// with row++, so the pair shares a line and the next one starts below it; a new sample has to keep
// that order.
QWidget *ItemViewsSection(QWidget *parent)
{
    QGroupBox *box = GalleryBox(QStringLiteral("Card lists, thumbnails and empty states"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    int row = 0;

    QStandardItemModel *recordings = Recordings(box);
    auto *list = new BorvListView(box);
    list->setModel(recordings);
    auto *cards = new CardRows(list, 0);
    list->SetItemDelegate(cards);
    // Four closed rows of 68 plus what row 0 gains by being expanded. The table height can be
    // asked for at this point because the delegate's constructor has already set up the helper.
    list->setFixedSize(600, 68 * 4 + cards->GetTableHelper().GetTableHeight(recordings->index(0, 0)) + 8);
    list->setCurrentIndex(recordings->index(3, 0));
    grid->addWidget(
        GalleryCaption(QStringLiteral("list: expanded row with a paged table, loading, selected"), box), row,
        0, Qt::AlignTop);
    grid->addWidget(list, row++, 1);

    grid->addWidget(GalleryCaption(QStringLiteral("hover: play button"), box), row, 0, Qt::AlignTop);
    // Row 1 is playable and closed, so the preview is as high as a closed row and can show the
    // play button.
    grid->addWidget(new CardPreview(cards, recordings->index(1, 0), box), row++, 1);

    // A second view of the same model. It has its own selection, so the current row of the first
    // list is not selected here, but the expanded flag lives in the items and applies to both.
    auto *deletable = new BorvListView(box);
    deletable->setModel(recordings);
    auto *plain = new CardRows(deletable, LIST_STYLE_NO_RIGHT_COLUMN);
    plain->SetDeleteItemEnable(true);
    deletable->SetItemDelegate(plain);
    deletable->setFixedSize(600, 68 * 2);
    // Scrolls past row 0, which is expanded here too. Rows 2 and 3 are closed, so they fit the two
    // heights of 68.
    deletable->scrollTo(recordings->index(2, 0), QAbstractItemView::PositionAtTop);
    grid->addWidget(GalleryCaption(QStringLiteral("delete buttons, no right column"), box), row, 0,
                    Qt::AlignTop);
    grid->addWidget(deletable, row++, 1);

    QStandardItemModel *cameras = Cameras(box);
    auto *thumbnails = new BorvThumbnailView(box);
    thumbnails->SetModel(cameras);
    auto *cells = new CameraCells(thumbnails);
    thumbnails->SetItemDelegate(cells);
    cells->SetThumbnailView(thumbnails);
    // The strip adds up to 12 + 36 + 128 + 8 = 184. The fixed height below adds the same 184 to
    // two rows of 180, so both have to change together.
    thumbnails->SetExpListBaseHeight(12 + 36 + 4 * 32 + 8);
    thumbnails->setFixedSize(600, 2 * 180 + 184);
    // Going through the selection model selects the cell without making it the current one.
    thumbnails->selectionModel()->select(cameras->index(3, 0), QItemSelectionModel::Select);
    grid->addWidget(GalleryCaption(QStringLiteral("thumbnails: expanded strip, selected, loading"), box), row,
                    0, Qt::AlignTop);
    grid->addWidget(thumbnails, row++, 1);

    auto *sites = new QStandardItemModel(0, 2, box);
    sites->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Address")});
    const char *groups[][4] = {{"Headquarters", "Lobby entrance", "Parking level 2", "Server room"},
                               {"Warehouse", "Loading dock", "Roof", "Gate"}};
    for (int g = 0; g < 2; ++g) {
        auto *group = new QStandardItem(QString::fromUtf8(groups[g][0]));
        for (int c = 1; c < 4; ++c) {
            group->appendRow({new QStandardItem(QString::fromUtf8(groups[g][c])),
                              new QStandardItem(QStringLiteral("192.168.%1.%2").arg(g + 1).arg(20 + c))});
        }
        // The empty second item gives the group's row both columns, like the camera rows.
        sites->appendRow({group, new QStandardItem()});
    }
    auto *tree = new BorvTreeView(box, true);
    tree->setModel(sites);
    tree->expand(sites->index(0, 0));
    // The width has to be set after the model, because the header has no columns before that.
    tree->setColumnWidth(0, 300);
    tree->setCurrentIndex(sites->index(1, 0, sites->index(0, 0)));
    // Allows 28 pixels for the header and six rows of 34. The open group with its three cameras
    // and the closed group take five, leaving one spare.
    tree->setFixedSize(600, 28 + 6 * 34);
    grid->addWidget(GalleryCaption(QStringLiteral("tree view: one group open, a row selected"), box), row, 0,
                    Qt::AlignTop);
    grid->addWidget(tree, row++, 1);

    auto *selection = new CameraSelection(box);
    auto *search = new BorvFilterTextBar(box);
    selection->SetFilterTextBar(search, QStringLiteral("No camera matches the search."));
    selection->SlotExpandAll();
    selection->setColumnWidth(0, 500);
    // The index is taken from the table's own model and not from the source model, because a view
    // works with indexes of the model it shows, here the proxy.
    selection->setCurrentIndex(selection->model()->index(1, 0, selection->model()->index(0, 0)));
    // With both groups open there are two group rows and six cameras, the eight rows counted here.
    selection->setFixedSize(600, 28 + 8 * 34);
    auto *selectionBox = new QWidget(box);
    auto *selectionLayout = new QVBoxLayout(selectionBox);
    selectionLayout->setContentsMargins(0, 0, 0, 0);
    // Adding the two widgets to this layout makes selectionBox their parent in place of box.
    selectionLayout->addWidget(search);
    selectionLayout->addWidget(selection);
    grid->addWidget(
        GalleryCaption(QStringLiteral("group table: search, check column, check-all header"), box), row, 0,
        Qt::AlignTop);
    grid->addWidget(selectionBox, row++, 1);

    auto *empties = new QWidget(box);
    auto *emptyRow = new QHBoxLayout(empties);
    emptyRow->setContentsMargins(0, 0, 0, 0);
    auto *panel = new BorvListEmptyPanel(empties);
    panel->SetText(QStringLiteral("No cameras match the filter. Clear the filter text to see every camera."));
    // Two placeholders of 292 take 584 of the 600 pixels the other samples are wide, which leaves
    // 16 for the gap.
    panel->setFixedSize(292, 220);
    panel->setStyleSheet(QStringLiteral("background: white;"));
    // The page is not visible yet, so the panel appears together with its parents.
    panel->show();
    auto *widget = new BorvEmptyWidget(empties, StrTable::vtry_client_history_empty);
    widget->setFixedSize(292, 220);
    emptyRow->addWidget(panel);
    emptyRow->addWidget(widget);
    grid->addWidget(GalleryCaption(QStringLiteral("empty list panel, empty widget"), box), row, 0,
                    Qt::AlignTop);
    grid->addWidget(empties, row++, 1);
    return box;
}
