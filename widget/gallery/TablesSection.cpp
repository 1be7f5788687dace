/*
 * Builds the tables of one gallery page from fixed data held in QStandardItemModel objects, and
 * lays them out under captions. Each helper makes a table, fills its model through small item
 * factories, sets a delegate, and fixes the size so that no scrolling is needed for the rows. The
 * models carry the states to show as item roles, and the delegates turn these roles into boxes,
 * buttons, links or marks. Hovered and selected rows are set by code, since nobody moves a mouse
 * over the page when its picture is taken.
 */
#include "TablesSection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "GalleryBoxes.h"
#include "skin/Skin.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCancelBtnDelegateHelper.h"
#include "widget/itemview/BorvCategoryHighlighter.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGridDelegate.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvPlayBtnDelegateHelper.h"
#include "widget/itemview/BorvTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/itemview/CheckBoxColumnUtils.h"
#include "widget/itemview/CompositeTableDelegate.h"
#include "widget/itemview/DelegateHandlerDelete.h"
#include "widget/itemview/DelegateHandlerLineEdit.h"
#include "widget/itemview/GridTableUtils.h"

namespace TablesSectionImpl {

// Box writes the check state under this role, and GroupedGrid tells both the header and the
// delegate's helper to use it. All three have to name the same role, or the boxes and the
// check-all header would not follow the model.
constexpr int CHECK_ROLE = Qt::UserRole + 40;

// A grid delegate that paints plain text, and check boxes in check-box columns.
class GalleryGridDelegate : public BorvGridDelegate
{
public:
    using BorvGridDelegate::BorvGridDelegate;

    // Check-box columns are left to the helper and return early, so they get neither text nor a
    // tip. For other cells the text area is the cell less 16 pixels at the left and 8 at the
    // right: a cell 200 pixels wide leaves 176, and a longer text is cut with an ellipsis at its
    // end.
    void PaintItem(QPainter *painter, QRect rect, const QModelIndex &index) const override
    {
        // The question goes to the model the view shows, here the group filter, while GroupedGrid
        // marks the column on the source model below it.
        if (m_boxes.IsColumnCheckable(index.model(), index.column())) {
            m_boxes.PaintCheckBox(painter, rect, index);
            return;
        }
        // The view hands the same painter to one cell after another, so the pen has to be
        // restored.
        painter->save();
        painter->setPen(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
        const QRect text = rect.adjusted(16, 0, -8, 0);
        const QString value = index.data().toString();
        const QString shown = painter->fontMetrics().elidedText(value, Qt::ElideRight, text.width());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
        painter->restore();
        SetElideTip(value, shown, index);
    }
    // Gives access to the helper so that its role can be set after construction; the delegate
    // keeps ownership, and the pointer is valid as long as the delegate.
    BorvCheckBoxDelegateHelper *Boxes() { return &m_boxes; }

private:
    BorvCheckBoxDelegateHelper m_boxes;
};

// A table delegate with play buttons in column 3 and cancel buttons where cells ask for one.
class MediaDelegate : public BorvTableDelegate
{
public:
    using BorvTableDelegate::BorvTableDelegate;

    // The base paints the cell first, so that the buttons lie on top of its background and text.
    // Play buttons depend on the column, whereas the cancel helper is called for each cell and
    // gets the index to decide by.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        BorvTableDelegate::paint(painter, option, index);
        if (m_play.IsColumnPlayable(index.model(), index.column())) {
            m_play.PaintPlayBtn(painter, option.rect, index);
        }
        m_cancel.PaintCancelBtn(painter, option, index);
    }
    // Both helpers see the event before the base does. What the view gets back is the base's
    // answer alone, so a helper cannot keep the event from the base.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        m_play.EditorEvent(event, model, option, index);
        m_cancel.EditorEvent(event, model, option, index);
        return BorvTableDelegate::editorEvent(event, model, option, index);
    }

private:
    BorvPlayBtnDelegateHelper m_play;
    BorvCancelBtnDelegateHelper m_cancel;
};

// The item has no owner until appendRow gives it to a model.
QStandardItem *Cell(const QString &text)
{
    return new QStandardItem(text);
}

// The cell has no text. Its state is a bool under CHECK_ROLE, not Qt::CheckStateRole, so the
// standard check indicator does not appear beside the one the delegate paints.
QStandardItem *Box(bool checked, bool disabled = false)
{
    auto *item = new QStandardItem();
    item->setData(checked, CHECK_ROLE);
    item->setData(disabled, BORV_ROLE_CELL_DISABLED);
    return item;
}

// The group is recorded on the item of column 0 alone, and by name: it has to be the same string
// that AddGroup got for the header row.
void AddMember(QStandardItemModel *model, const QString &group, const QString &name, const QString &address,
               bool checked, bool disabled = false)
{
    QStandardItem *first = Cell(name);
    SetGroupInfo(first, group);
    model->appendRow({first, Cell(address), Box(checked, disabled)});
}

// The two empty items give the header row as many cells as a member row has, so that the row can
// be spanned across existing columns.
void AddGroup(QStandardItemModel *model, const QString &group, bool expanded)
{
    QStandardItem *header = MakeGroupItem(group, expanded);
    header->setText(group);
    model->appendRow({header, new QStandardItem(), new QStandardItem()});
}

// Data passes from the source model through the group filter to the table. The source has 8 rows:
// 3 group headers and 5 members. Parking is collapsed, which hides Gate, so the table shows 7:
// Lobby with its three cameras in rows 0 to 3, Parking in 4, Warehouse in 5 and Loading bay in 6.
QWidget *GroupedGrid(QWidget *parent)
{
    BorvTable *table = CreateGridBorvTable(parent, true);
    auto *header = new BorvCheckBoxHeaderView(Qt::Horizontal, table);
    header->SetOperateRole(CHECK_ROLE);
    table->setHorizontalHeader(header);
    auto *source = new QStandardItemModel(0, 3, table);
    source->setHorizontalHeaderLabels({"Name", "Address", "Recording"});
    SetColumnHeaderCheckable(2, source);
    AddGroup(source, "Lobby", true);
    AddMember(source, "Lobby", "Entrance camera", "192.168.4.21", true);
    AddMember(source, "Lobby", "Reception desk with a long name that is elided", "192.168.4.22", true);
    AddMember(source, "Lobby", "Lift hall", "192.168.4.23", false, true);
    AddGroup(source, "Parking", false);
    AddMember(source, "Parking", "Gate", "192.168.5.10", true);
    AddGroup(source, "Warehouse", true);
    AddMember(source, "Warehouse", "Loading bay", "192.168.6.2", true);
    auto *groups = new BorvGroupFilterModel(table);
    groups->setSourceModel(source);
    auto *delegate = new GalleryGridDelegate(table, table);
    delegate->Boxes()->SetOperateRole(CHECK_ROLE);
    // Queued, so that the filter adds or removes rows after the delegate has finished with the
    // click, not while the view is still working with an index that the change could make invalid.
    QObject::connect(delegate, &BorvGridDelegate::SigGroupClicked, groups,
                     &BorvGroupFilterModel::SlotSetGroupExpand, Qt::QueuedConnection);
    table->setItemDelegate(delegate);
    table->setModel(groups);
    table->SetSpanGroupRowEnabled(true);
    // Spans belong to the view and count its rows, so the loop walks the filter and not the
    // source. Here rows 0, 4 and 5 each become one cell across 3 columns.
    for (int row = 0; row < groups->rowCount(); ++row) {
        if (IsGroupItem(groups->index(row, 0))) {
            table->setSpan(row, 0, 1, groups->columnCount());
        }
    }
    // The first two columns share what the fixed 120 pixels of the third leave: of about 340
    // pixels, some 204 and 136.
    table->SetColumnStretch(0, 3);
    table->SetColumnStretch(1, 2);
    table->SetColumnWidth(2, 120);
    // Row 6 is Loading bay as long as Parking stays collapsed; a change to the rows above moves
    // the selection to another row.
    table->selectRow(6);
    // Each visible row adds 29 pixels to a fixed 28, so 7 rows give 231. The height is computed
    // once and does not follow a group that is opened later.
    table->setFixedSize(460, 26 + 29 * groups->rowCount() + 2);
    return table;
}

QWidget *SortedMedia(QWidget *parent)
{
    auto *table = new BorvTable(parent);
    auto *model = new QStandardItemModel(0, 5, table);
    model->setHorizontalHeaderLabels({"Clip", "Camera", "Length", "Play", "Export"});
    const struct
    {
        const char *clip;
        const char *camera;
        const char *length;
        bool playing;
        bool exporting;
    } rows[] = {
        {"Alarm 08:14", "Entrance camera", "00:42", false, true},
        {"Motion 09:02", "Gate", "01:10", true, false},
        {"Motion 11:47", "Loading bay", "00:18", false, true},
        {"Tamper 13:05", "Lift hall", "00:05", false, false},
    };
    for (const auto &row : rows) {
        QStandardItem *camera = Cell(row.camera);
        camera->setData(true, BORV_ROLE_HYPERLINK);
        QStandardItem *play = Cell(QString());
        play->setData(row.playing, BORV_ROLE_PLAYING);
        // A clip being exported has an empty text, which leaves the cell free for the cancel
        // button; the others read Done and get no button.
        QStandardItem *cancel = Cell(row.exporting ? QString() : QStringLiteral("Done"));
        cancel->setData(row.exporting, BORV_ROLE_CANCEL_CELL);
        model->appendRow({Cell(row.clip), camera, Cell(row.length), play, cancel});
    }
    // The column is marked through its header data, which is accepted because the model was
    // created with 5 columns: QStandardItemModel refuses header data for a section it does not
    // have.
    model->setHeaderData(3, Qt::Horizontal, int(BORV_MARKER_PLAY_COLUMN), BORV_ROLE_PLAY_COLUMN);
    table->setModel(model);
    auto *delegate = new MediaDelegate(table);
    table->SetItemDelegate(delegate);
    table->SetSortingEnabled(true, Qt::DisplayRole, {3, 4});
    table->SetMouseResizable(true);
    // The clips compare as text, so descending order gives Tamper 13:05, Motion 11:47, Motion
    // 09:02, Alarm 08:14. The hover set below on row 2 therefore falls on Motion 09:02, the clip
    // that is playing.
    table->sortByColumn(0, Qt::DescendingOrder);
    table->SetColumnStretch(0, 2);
    table->SetColumnStretch(1, 2);
    table->SetColumnWidth(2, 70);
    table->SetColumnWidth(3, 50);
    table->SetColumnWidth(4, 60);
    delegate->SetHoverRow(2);
    // The 4 repeats the number of entries in rows and has to change with it; it gives a height of
    // 144.
    table->setFixedSize(460, 26 + 29 * 4 + 2);
    return table;
}

QWidget *EditableTable(QWidget *parent)
{
    auto *table = new BorvTable(parent);
    auto *model = new QStandardItemModel(0, 3, table);
    model->setHorizontalHeaderLabels({"Channel", "Name", ""});
    const QStringList names{"Front door", "Yard <b>west</b>", "Front door", "Stairs"};
    for (int row = 0; row < names.size(); ++row) {
        QStandardItem *name = Cell(QString());
        // The name is stored under the edit role and the display text stays empty, so the name
        // reaches the screen through the line-edit handler.
        name->setData(names.at(row), BORV_ROLE_EDIT_VALUE);
        model->appendRow({Cell(QStringLiteral("Channel %1").arg(row + 1)), name, Cell(QString())});
    }
    // Nothing here checks the names: the flags and tips are set by hand to agree with them. Row 1
    // holds the angle brackets, and rows 0 and 2 share Front door, so changing names means
    // changing these row numbers too.
    model->item(1, 1)->setData(true, BORV_ROLE_INVALID);
    model->item(1, 1)->setToolTip(QStringLiteral("A name may not contain < or >."));
    for (int row : {0, 2}) {
        model->item(row, 1)->setData(true, BORV_ROLE_CONFLICT);
        model->item(row, 1)->setToolTip(QStringLiteral("Another channel has this name."));
    }
    table->setModel(model);
    auto *delegate = new CompositeTableDelegate(table);
    // A handler's position is its column: none for the channel, the line edit for the name, the
    // delete icon for the untitled last one.
    delegate->SetHandlers(
        {nullptr, new DelegateHandlerLineEdit(table, VTYPE_NAME), new DelegateHandlerDelete(table)});
    table->SetItemDelegate(delegate);
    table->SetColumnWidth(0, 110);
    table->SetColumnStretch(1, 1);
    table->SetColumnWidth(2, 40);
    // Row 3, Stairs, carries neither flag, so the hover is seen without another mark.
    delegate->SetHoverRow(3);
    table->setFixedSize(460, 26 + 29 * names.size() + 2);
    return table;
}

QWidget *EmptyTable(QWidget *parent)
{
    auto *table = new BorvTable(parent);
    auto *model = new QStandardItemModel(0, 2, table);
    model->setHorizontalHeaderLabels({"Event", "Time"});
    table->setModel(model);
    table->setFixedSize(300, 120);
    table->UpdateEmptyStyle(QStringLiteral("No events match the filter."));
    return table;
}

// Everything is placed by hand instead of by a layout, so the labels have their final positions
// before the page is laid out, and the highlighters can be put beside them at once. The list
// starts 6 pixels in, which leaves a strip at the left of the holder.
QWidget *CategoryList(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *list = new QWidget(holder);
    list->setGeometry(6, 0, 180, 4 * 32);
    const QStringList entries{"All cameras", "Lobby", "Parking", "Warehouse"};
    QList<QLabel *> labels;
    for (int i = 0; i < entries.size(); ++i) {
        auto *label = new QLabel(entries.at(i), list);
        label->setGeometry(0, i * 32, 180, 32);
        label->setContentsMargins(12, 0, 0, 0);
        // Entry 1 is tinted because the selected highlighter is put beside the same label below;
        // the two have to name the same entry.
        label->setStyleSheet(i == 1 ? QStringLiteral("background: #E5F3FF;") : QString());
        labels << label;
    }
    auto *selected = new BorvCategoryHighlighter(holder, list, true);
    auto *hovered = new BorvCategoryHighlighter(holder, list, false);
    holder->setFixedSize(190, 4 * 32);
    holder->show();
    selected->ShowBeside(labels.at(1));
    hovered->ShowBeside(labels.at(3));
    return holder;
}

}  // namespace TablesSectionImpl

using namespace TablesSectionImpl;

// Captions take grid rows 0 and 2 and the tables rows 1 and 3, so that the tables of a pair start
// at the same height whatever their sizes.
QWidget *TablesSection(QWidget *parent)
{
    QGroupBox *box =
        GalleryBox(QStringLiteral("Tables (grouped grid, sorted with play and cancel cells, editable, "
                                  "empty, category highlighter)"),
                   parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(6);
    grid->addWidget(GalleryCaption(QStringLiteral("Grouped grid, check-all header, collapsed group, "
                                                  "disabled box, elided name, selected row"),
                                   box),
                    0, 0);
    grid->addWidget(GroupedGrid(box), 1, 0, Qt::AlignTop);
    grid->addWidget(GalleryCaption(QStringLiteral("Sorted descending by clip (play and export do not sort), "
                                                  "hovered row, links, play and cancel cells"),
                                   box),
                    0, 1);
    grid->addWidget(SortedMedia(box), 1, 1, Qt::AlignTop);
    grid->addWidget(
        GalleryCaption(QStringLiteral("In-place names: invalid, conflicting, hovered; delete icons"), box), 2,
        0);
    grid->addWidget(EditableTable(box), 3, 0, Qt::AlignTop);
    auto *right = new QHBoxLayout();
    right->setSpacing(24);
    auto *emptyColumn = new QVBoxLayout();
    emptyColumn->addWidget(GalleryCaption(QStringLiteral("Empty table"), box));
    emptyColumn->addWidget(EmptyTable(box));
    emptyColumn->addStretch();
    right->addLayout(emptyColumn);
    auto *categoryColumn = new QVBoxLayout();
    categoryColumn->addWidget(GalleryCaption(QStringLiteral("Category highlighter: selected, hovered"), box));
    categoryColumn->addWidget(CategoryList(box));
    categoryColumn->addStretch();
    right->addLayout(categoryColumn);
    right->addStretch();
    // The two columns at the right bring their own captions inside row 3, so the caption cell
    // above them gets an empty one.
    grid->addWidget(GalleryCaption(QString(), box), 2, 1);
    grid->addLayout(right, 3, 1);
    return box;
}
