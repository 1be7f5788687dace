/*
 * Shows list rows drawn by a tree of view elements, first frozen in chosen states and then in a
 * live list, followed by an add-and-delete panel, a list to drag from and a drop target. Cameras
 * stores the texts of each row under consecutive roles, CameraRows reads them back, and the
 * delegate builders combine that row source with the element tree. The frozen rows share one
 * delegate, so expansion and a pressed button are kept in its tree and not in the previews. A
 * preview fixes its height when it is created, so a row must be expanded before its preview is
 * added.
 */
#include "RowsSection.h"

#include <QDragEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include "GalleryBoxes.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSortInfo.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvAddDelGridPanel.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvAddDelListViewDelegate.h"
#include "widget/itemview/BorvAddDelListViewModel.h"
#include "widget/itemview/BorvListViewRowSource.h"
#include "widget/itemview/ItemViewHorizontalLayout.h"
#include "widget/itemview/ListPlayButtonDecorator.h"
#include "widget/itemview/ListViewItemExpandButton.h"
#include "widget/itemview/StandardListViewDelegate.h"
#include "widget/itemview/StandardListViewDelegateBuilder.h"
#include "widget/itemview/BorvListView.h"

namespace RowsSectionImpl {

// The values are offsets from Qt::UserRole, so DESC is read at Qt::UserRole + 2. Their order must
// match the list of texts in AddCamera.
enum Column
{
    NAME,
    STATUS,
    DESC,
    RIGHT,
    VALUE,
};

TextElementPtr Run(const QString &text, QColor color = QColor(0x36, 0x43, 0x4D),
                   QFont::Weight weight = QFont::Normal, int size = 12)
{
    // An empty text gives a null pointer instead of an element with nothing in it, so the callers
    // need no check of their own.
    return text.isEmpty() ? TextElementPtr() : TextElementPtr::create(text, size, color, weight, false);
}

QPixmap CameraIcon(const QColor &color)
{
    // The picture is drawn at twice the 64 x 48 pixels that the play button's placement assumes
    // for the icon, with the ring centred at (64, 48).
    QPixmap pixmap(128, 96);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QPoint(64, 48), 26, 26);
    return pixmap;
}

// Rows of cameras read from a model whose row holds the texts at roles Qt::UserRole + column.
class CameraRows : public BorvListViewRowSource
{
public:
    // The name doubles as the row's id, so two cameras with the same name could not be told apart
    // by it.
    QString Id(const QModelIndex &index) const override { return Text(index, NAME); }
    QPixmap Icon(const QModelIndex &index) const override
    {
        // Only the exact text "Online" gives the blue icon; any other status, such as
        // "Disconnected", gives a gray one. TitleStatus makes the same comparison for green and
        // red.
        return CameraIcon(Text(index, STATUS) == QLatin1String("Online") ? QColor(0x4E, 0x9C, 0xC7)
                                                                         : Qt::gray);
    }
    QColor IconBackgroundColor(const QModelIndex &) const override { return QColor(0x26, 0x2B, 0x30); }
    QColor IconBorderColor(const QModelIndex &) const override { return QColor(0xC7, 0xC7, 0xC7); }
    TextElementPtr Title(const QModelIndex &index) const override
    {
        return Run(Text(index, NAME), QColor(0x36, 0x43, 0x4D), QFont::Bold);
    }
    TextElementPtr TitleStatus(const QModelIndex &index) const override
    {
        const QString status = Text(index, STATUS);
        return Run(status,
                   status == QLatin1String("Online") ? QColor(0x2E, 0xA0, 0x43) : QColor(0xFA, 0x4B, 0x4B));
    }
    TextElementPtr Desc(const QModelIndex &index) const override
    {
        return Run(Text(index, DESC), QColor(0x8A, 0x93, 0x9A));
    }
    TextElementPtr RightTitle(const QModelIndex &index) const override { return Run(Text(index, RIGHT)); }
    TextElementPtr RightDesc(const QModelIndex &) const override
    {
        return Run(QStringLiteral("H.264"), QColor(0x8A, 0x93, 0x9A));
    }
    int ExpListTextItemCount() const override { return 2; }
    TextElementPtr ExpListKeyText(const QModelIndex &, int line) const override
    {
        return Run(line == 0 ? QStringLiteral("Recording server") : QStringLiteral("Note"),
                   QColor(0x8A, 0x93, 0x9A));
    }
    TextElementPtr ExpListValueText(const QModelIndex &index, int line) const override
    {
        return Run(line == 0 ? QStringLiteral("Lobby NVR") : Text(index, VALUE));
    }

private:
    static QString Text(const QModelIndex &index, int column)
    {
        return index.data(Qt::UserRole + column).toString();
    }
};

// The standard row with a play button laid over its right-hand side while hovered.
class PlayRowBuilder : public StandardListViewDelegateBuilder
{
public:
    ItemViewElement *CreateBasicArea(ItemViewElement *parent) const override
    {
        // The basic area is built without a parent because the decorator takes its place under the
        // parent and receives the area as the content to wrap.
        ItemViewElement *area = StandardListViewDelegateBuilder::CreateBasicArea(nullptr);
        // The button is 36 pixels square at x = 10 + (64 - 36) / 2 = 24 and is centred vertically,
        // so in a row 68 pixels high its y is 16. The row's width plays no part.
        return new ListPlayButtonDecorator(parent, area, [](const QModelIndex &, const QSize &size) {
            // Over the icon box (10-pixel margins, 64 x 48 at most).
            return QRect(10 + (64 - 36) / 2, (size.height() - 36) / 2, 36, 36);
        });
    }
};

void AddCamera(QStandardItemModel *model, const QString &name, const QString &status, const QString &desc,
               const QString &right, const QString &value)
{
    // One item holds a whole camera: the texts go into roles, not model columns, so index(row, 0)
    // is enough to reach all of them.
    auto *item = new QStandardItem(name);
    const QStringList texts{name, status, desc, right, value};
    for (int column = 0; column < texts.size(); ++column) {
        item->setData(texts[column], Qt::UserRole + column);
    }
    model->appendRow(item);
}

QStandardItemModel *Cameras(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    AddCamera(model, QStringLiteral("Front door"), QStringLiteral("Online"), QStringLiteral("192.168.1.20"),
              QStringLiteral("1920 x 1080"), QStringLiteral("Records on motion."));
    AddCamera(
        model, QStringLiteral("Parking lot north entrance, second floor ramp"),
        QStringLiteral("Disconnected"), QStringLiteral("192.168.1.31"), QStringLiteral("2560 x 1440"),
        QStringLiteral("Moved to the ramp in March; the old mount on the pillar is left in place and the "
                       "cable runs along the ceiling to the switch in the storage room."));
    AddCamera(model, QStringLiteral("Lobby"), QStringLiteral("Online"), QStringLiteral("192.168.1.22"),
              QStringLiteral("1280 x 720"), QStringLiteral("Covers the reception desk."));
    return model;
}

// One row painted in a fixed state, as a list would paint it.
class RowPreview : public QWidget
{
public:
    RowPreview(StandardListViewDelegate *delegate, QModelIndex index, QStyle::State state, QWidget *parent)
        : QWidget(parent), m_delegate(delegate), m_index(index), m_state(state)
    {
        // The height is asked once, for a width of 560 and with the row's expansion at this
        // moment. Expanding the row later does not resize the preview.
        setFixedSize(560, m_delegate->GetViewElement()->HeightForWidth(m_index, 560));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionViewItem option;
        option.rect = rect();
        // The enabled flag is always added, so callers pass only what differs, such as hover or
        // selection.
        option.state = QStyle::State_Enabled | m_state;
        m_delegate->paint(&painter, option, m_index);
    }

private:
    // Shared by all previews and not owned by them; it must stay alive for as long as they can be
    // painted.
    StandardListViewDelegate *m_delegate;
    // A plain QModelIndex is not meant to be kept, while the persistent one follows its row if the
    // model changes between paints.
    QPersistentModelIndex m_index;
    QStyle::State m_state;
};

// A list of presets with a delete cross; its rows can be dragged out.
class CrossDelegate : public BorvAddDelListViewDelegate
{
public:
    explicit CrossDelegate(QObject *parent) : BorvAddDelListViewDelegate(parent)
    {
        m_IconSize = 16;
        // The pictures are appended in the order normal, hover, pressed, and the state name fills
        // the %1, as in icon_btn_delete_hover.png. Changing the order changes which picture stands
        // at which index.
        for (const char *state : {"normal", "hover", "pressed"}) {
            m_IconPixmaps.append(QPixmap(QStringLiteral(":/ux/images/1x/button/icon_btn_delete_%1.png")
                                             .arg(QString::fromLatin1(state))));
        }
    }
};

// Accepts what the list's drag carries and shows how many items arrived.
class DropArea : public QLabel
{
public:
    explicit DropArea(QWidget *parent) : QLabel(QStringLiteral("Drop presets here"), parent)
    {
        setAcceptDrops(true);
        setAlignment(Qt::AlignCenter);
        setFixedSize(180, 120);
        setStyleSheet(QStringLiteral("background: #FFFFFF; border: 1px dashed #C7C7C7; color: #8A939A;"));
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // A drag without this format is not accepted, so its drop never reaches dropEvent. The
        // action is set to move explicitly, and accept keeps it, whereas acceptProposedAction
        // would put the proposed one back.
        if (event->mimeData()->hasFormat(QStringLiteral("DragFromSelectedList"))) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        }
    }
    void dropEvent(QDropEvent *event) override
    {
        // The count arrives as text bytes, not as a binary number, so it goes straight into the
        // message: "2" gives "2 preset(s) dropped".
        setText(QStringLiteral("%1 preset(s) dropped")
                    .arg(QString::fromLatin1(event->mimeData()->data(QStringLiteral("ItemSelectedCount")))));
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
};

}  // namespace RowsSectionImpl

using namespace RowsSectionImpl;

QWidget *RowsSection(QWidget *parent)
{
    QGroupBox *box = GalleryBox(QStringLiteral("Composed list rows and the add-and-delete panel"), parent);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    QStandardItemModel *cameras = Cameras(box);
    // The gallery is no decoder device: the panel's buttons may be enabled (there is no server,
    // so a sort choice is only shown, not saved).
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);

    // Rows in fixed states, painted by one tree.
    auto *hidden = new BorvListView(box);
    // This list is never shown or put in the grid; it only gives the shared delegate a view with
    // the model and the width of 560 that the previews use.
    hidden->hide();
    hidden->setModel(cameras);
    hidden->setFixedWidth(560);
    PlayRowBuilder builder;
    builder.SetRowSource(QSharedPointer<CameraRows>::create());
    StandardListViewDelegate *states = builder.BuildDelegate(hidden);
    // The button is looked up in the element tree, which therefore has to contain one, as the
    // result is used directly. The click is imitated before any preview exists, so the preview of
    // row 1 is created with the expanded height.
    auto *expand = states->GetViewElement()->findChild<ListViewItemExpandButton *>();
    expand->ButtonClicked(cameras->index(1, 0));  // the wrapped row is shown expanded
    int row = 0;
    // The lambda holds the row counter by reference and advances it only after both widgets are
    // placed, so caption and preview share a grid row. The five calls fill rows 0 to 4, the live
    // list gets row 5 and the strip row 6.
    const auto addState = [&](const QString &caption, int camera, QStyle::State state) {
        grid->addWidget(GalleryCaption(caption, box), row, 0, Qt::AlignTop);
        grid->addWidget(new RowPreview(states, cameras->index(camera, 0), state, box), row++, 1);
    };
    addState(QStringLiteral("normal, title with status"), 0, QStyle::State_None);
    addState(QStringLiteral("hover: play button"), 2, QStyle::State_MouseOver);
    addState(QStringLiteral("selected"), 0, QStyle::State_Selected);
    addState(QStringLiteral("expanded, wrapped text, elided title"), 1, QStyle::State_None);
    // A pressed expand button: a press that stays on the row's button.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), QPointF(0, 0), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    const QModelIndex pressed = cameras->index(2, 0);
    const int height = states->GetViewElement()->HeightForWidth(pressed, 560);
    // The press is aimed 24 pixels from the right edge, at x = 536, and halfway down the row. The
    // position is passed separately, which is why the event itself can hold zeros. No release
    // follows, so the button stays pressed.
    states->GetViewElement()->MouseEvent(&press, QSize(560, height), QPoint(560 - 24, height / 2), pressed);
    addState(QStringLiteral("hover, expand button pressed"), 2, QStyle::State_MouseOver);

    // A live list of the same rows.
    grid->addWidget(GalleryCaption(QStringLiteral("live list"), box), row, 0, Qt::AlignTop);
    auto *live = new BorvListView(box);
    live->setModel(cameras);
    live->setFixedSize(560, 240);
    // The live list has its own builder and delegate, so clicks in it do not change the tree that
    // the frozen rows are painted from.
    StandardListViewDelegateBuilder plain;
    plain.SetRowSource(QSharedPointer<CameraRows>::create());
    live->setItemDelegate(plain.BuildDelegate(live));
    grid->addWidget(live, row++, 1);

    // The add-and-delete panel and a list to drag from.
    grid->addWidget(GalleryCaption(QStringLiteral("add-and-delete panel, drag out"), box), row, 0,
                    Qt::AlignTop);
    auto *strip = new QWidget(box);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(16);
    auto *panel = new BorvAddDelGridPanel(strip, true, QStringLiteral("liveview_layout"),
                                          BorvAddDelGridPanel::GetSortMenuConfig(), true);
    const QStringList layouts{QStringLiteral("Ground floor"), QStringLiteral("Parking"),
                              QStringLiteral("All entrances and exits of the building"),
                              QStringLiteral("Lobby")};
    auto *automatic = new QStandardItem(QStringLiteral("Automatic layout"));
    // The pinned role sets the automatic layout apart from the four named ones. It still gets a
    // name and an id, 0, as sort data, while the others have ids 1 to 4.
    automatic->setData(true, BorvAddDelListViewModel::BORV_ROLE_PINNED);
    automatic->setData(automatic->text(), BORV_SORT_ROLE_NAME);
    automatic->setData(0, BORV_SORT_ROLE_ID);
    panel->SetItem(0, automatic);
    for (int i = 0; i < layouts.size(); ++i) {
        auto *item = new QStandardItem(layouts[i]);
        item->setData(layouts[i], BORV_SORT_ROLE_NAME);
        item->setData(i + 1, BORV_SORT_ROLE_ID);
        // Slot 0 is already taken by the automatic layout, so each named layout goes one place
        // further than its index in the list.
        panel->SetItem(i + 1, item);
    }
    panel->SetSortRole(BORV_SORT_ROLE_NAME);
    // By name in descending order the named layouts run Parking, Lobby, Ground floor, All
    // entrances.
    panel->SetSortOrder(Qt::DescendingOrder);
    // The count includes the automatic layout: 4 + 1 = 5.
    panel->UpdateItemCnt(layouts.size() + 1);
    panel->SetBtnEnabled(true, false, true);
    panel->SetSelectItem(2);
    panel->setFixedSize(200, 260);
    stripLayout->addWidget(panel);

    auto *presets = new BorvAddDelListView(strip, true);
    presets->SetItemDelegate(new CrossDelegate(presets));
    // Extended selection lets several presets be picked and dragged together, which is what gives
    // the drop area a count above one.
    presets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    presets->SetDragScopeId(QByteArrayLiteral("gallery"));
    for (const char *name : {"Home position", "Gate", "Loading dock", "Fence"}) {
        // Inserting at the current row count appends, so the source model keeps the order of the
        // names.
        presets->InsertItem(presets->GetSourceModel()->rowCount(),
                            new QStandardItem(QString::fromLatin1(name)));
    }
    // The index comes from the view's own model and not from the source model, because a selection
    // model accepts only indexes of the model it works on.
    presets->selectionModel()->select(presets->model()->index(1, 0), QItemSelectionModel::Select);
    presets->setFixedSize(200, 160);
    // The numbers are used as rows of the source model and removed in the order they arrive. Each
    // removal moves the rows below it up by one, so the order matters: for rows 1 and 3, taking 3
    // first leaves 1 valid.
    QObject::connect(presets, &BorvAddDelListView::SigRemoveItems, presets, [presets](QList<int> rows) {
        for (int source : rows) {
            presets->GetSourceModel()->removeRow(source);
        }
    });
    stripLayout->addWidget(presets, 0, Qt::AlignTop);
    stripLayout->addWidget(new DropArea(strip), 0, Qt::AlignTop);
    stripLayout->addStretch(1);
    grid->addWidget(strip, row++, 1);
    return box;
}
