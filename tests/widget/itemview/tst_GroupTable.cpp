// Group table: presses open groups or toggle check cells by mode, groups stay open or closed
// across filtering and mode switches, an empty result shows the hint below the header, the
// checkable header follows and sets its column over the tree, and the delegate places icon and
// text as one block and answers tooltips by where they were painted.

#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include "skin/Skin.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/WidgetUtils.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvGroupProxyModel.h"
#include "widget/itemview/BorvGroupTable.h"
#include "widget/itemview/BorvGroupTableDelegate.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/panel/BorvHintPanel.h"

namespace {

// Drives a grouped camera table through mouse presses, filter bars, mode switches and its
// checkable header, then reads back the model, the selection, the expanded state and the painted
// pixels. CameraTable supplies the source model and reacts to mode changes. Tests look rows up by
// name, through the proxy with Find or in the source with SourceCell, since sorting and filtering
// move or hide rows. Where a test needs painted rectangles, it shows the table, expands it and
// repaints before it asks the delegate or the header for them.
QIcon CheckIcon()
{
    QPixmap off(22, 22);
    off.fill(Qt::white);
    QPixmap on(22, 22);
    on.fill(Qt::blue);
    QIcon icon;
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    return icon;
}

// Two groups of cameras; column 1 holds each camera's check cell.
class CameraTable : public BorvGroupTable
{
public:
    // The base class is built first, while m_model is still unset, so whatever goes through
    // GetSourceModel has to wait for this body. The order here is model, sorting, rows, then the
    // look for the mode.
    explicit CameraTable(TABLE_MODE mode = MODE_EDIT) : BorvGroupTable(nullptr, mode)
    {
        m_model = new QStandardItemModel(0, 2, this);
        m_model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Record")});
        SetSortingEnabled(true, Qt::UserRole, {1});
        // Headquarters becomes source row 0 and Warehouse row 1, which nothingChecked relies on.
        // The cameras cover the three check states, so a press can start from any of them.
        AddCameras(AddGroup(QStringLiteral("Headquarters")),
                   {{"Lobby", Qt::Checked}, {"Gate", Qt::Unchecked}, {"Roof", Qt::PartiallyChecked}});
        AddCameras(AddGroup(QStringLiteral("Warehouse")), {{"Dock", Qt::Unchecked}, {"Yard", Qt::Checked}});
        UpdateMode();
        m_updates = 0;
    }

    QStandardItemModel *GetSourceModel() override { return m_model; }
    // The prefix tells a test which part answered. Name reads column 0, so the tip for a check
    // cell still carries the camera's name, whatever text that cell has itself.
    QString GetIconToolTip(const QModelIndex &index) override { return "icon:" + Name(index); }
    QString GetTextToolTip(const QModelIndex &index) override { return "text:" + Name(index); }

    // The view's index of a camera or group by name, in column.
    QModelIndex Find(const QString &name, int column = 0) const
    {
        // The search starts at the first top-level row, goes down into the groups and stops at one
        // hit, comparing names in column 0. A row that the filter hides yields an invalid index,
        // which the tests use to see that it is gone.
        const QModelIndexList hits = model()->match(model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
        return hits.isEmpty() ? QModelIndex() : hits.first().sibling(hits.first().row(), column);
    }
    // Looks the camera up in the source model, so it works while the filter hides the row. The
    // name has to exist: there is no empty result here as in Find.
    QModelIndex SourceCell(const QString &name) const
    {
        const QModelIndexList hits = m_model->match(m_model->index(0, 0), Qt::DisplayRole, name, 1,
                                                    Qt::MatchExactly | Qt::MatchRecursive);
        return hits.first().sibling(hits.first().row(), 1);
    }

    int m_updates = 0;
    using BorvGroupTable::IsNothingCheckedRecursive;

protected:
    // Sets the look of column 1 for the mode. Edit gives the cells a check icon and lifts the
    // filter; preview takes the icon away and filters on the check state, so Gate disappears while
    // the partly checked Roof stays.
    void UpdateMode() override
    {
        ++m_updates;
        UpdateCheckIcon(1, m_Mode == MODE_EDIT ? CheckIcon() : QIcon());
        static_cast<BorvGroupProxyModel *>(GetProxyModel())->SetFilterChecked(m_Mode == MODE_PREVIEW, 1);
        UpdateEmptyStyle();
    }

private:
    static QString Name(const QModelIndex &index) { return index.sibling(index.row(), 0).data().toString(); }
    void AddCameras(const QModelIndex &group, const QList<QPair<const char *, Qt::CheckState>> &cameras)
    {
        // The group index has to belong to m_model and not to the proxy: itemFromIndex returns
        // null for an index of another model.
        QStandardItem *parent = m_model->itemFromIndex(group);
        for (const auto &camera : cameras) {
            auto *check = new QStandardItem;
            check->setCheckable(true);
            check->setData(camera.second, Qt::CheckStateRole);
            // The state goes in twice, once for the box and once under the sort role. Gate, for
            // example, starts with 0 under both roles, and a press in edit mode has to bring both
            // to 2.
            check->setData(camera.second, Qt::UserRole);
            parent->appendRow({new QStandardItem(QString::fromLatin1(camera.first)), check});
        }
    }

    QStandardItemModel *m_model = nullptr;
};

BorvGroupTableDelegate *Cells(BorvGroupTable &table)
{
    return static_cast<BorvGroupTableDelegate *>(table.itemDelegate());
}

void ShowTable(CameraTable &table)
{
    table.resize(400, 320);
    table.setColumnWidth(0, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
}

// The sub-image where the delegate paints a group's branch image, on a transparent cell.
QImage PaintGroupCell(BorvGroupTable &table, const QModelIndex &group, int height, QRect *branch)
{
    // The image starts transparent, so that pixels the delegate leaves alone can be told from
    // painted ones; branchImage compares with blank pixels when nothing should be drawn.
    QImage image(200, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.decorationSize = table.iconSize();
    {
        QPainter painter(&image);
        table.itemDelegate()->paint(&painter, option, group);
    }
    // The grid line takes the bottom pixel row; the image is centred in what is left.
    *branch = QRect(4, (height - 1 - 32) / 2 + 4, 24, 24);
    return image;
}

}  // namespace

class tst_GroupTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv()); }

    void pressByRowAndMode_data()
    {
        // Modes are passed as the enum's numbers, 0 for edit and 1 for preview. States are those
        // of Qt::CheckState: 0 unchecked, 1 partly checked, 2 checked.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");  // empty: below the last row
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("state");  // the check state of the camera afterwards, -1 none
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("groupOpen");  // Headquarters afterwards (it starts open)
        QTest::newRow("group row closes, not selected") << 0 << "Headquarters" << 0 << -1 << false << false;
        QTest::newRow("edit: unchecked becomes checked") << 0 << "Gate" << 1 << 2 << true << true;
        QTest::newRow("edit: checked becomes unchecked") << 0 << "Lobby" << 1 << 0 << true << true;
        QTest::newRow("edit: partly checked becomes checked") << 0 << "Roof" << 1 << 2 << true << true;
        QTest::newRow("edit: name cell does not toggle") << 0 << "Gate" << 0 << 0 << true << true;
        QTest::newRow("preview: selects, never toggles") << 1 << "Lobby" << 1 << 2 << true << true;
        QTest::newRow("below the last row: nothing") << 0 << "" << 0 << -1 << false << true;
        // Where a standard check indicator would sit: still one toggle, not two.
        QTest::newRow("edit: left edge of the check cell") << 0 << "Gate@" << 1 << 2 << true << true;
    }
    void pressByRowAndMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(int, column);
        QFETCH(int, state);
        CameraTable table(BorvGroupTable::MODE_EDIT);
        ShowTable(table);
        // The table is created in edit mode and switched once it is on screen, so the preview case
        // goes through SwitchMode. Expanding comes last, which leaves Headquarters open for the
        // press in both modes.
        table.SwitchMode(BorvGroupTable::TABLE_MODE(mode));
        table.setExpanded(table.Find("Headquarters"), true);
        // Start point for the case with an empty name: three pixels above the bottom of the
        // viewport, below the rows. The other cases replace it.
        QPoint pos(10, table.viewport()->height() - 3);
        // A trailing @ marks a press 4 pixels from the cell's left edge instead of at its centre.
        // It is removed before the lookup, as no camera name contains it.
        const bool atLeft = name.endsWith('@');
        name.remove('@');
        if (!name.isEmpty()) {
            const QRect cell = table.visualRect(table.Find(name, column));
            pos = atLeft ? QPoint(cell.left() + 4, cell.center().y()) : cell.center();
        }
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, pos);

        QTEST(table.isExpanded(table.Find("Headquarters")), "groupOpen");
        QTEST(table.selectionModel()->hasSelection(), "selected");
        // State -1 marks the cases without a camera cell. With an empty name SourceCell would have
        // no hit to return, so it is not called.
        if (state >= 0) {
            const QModelIndex cell = table.SourceCell(name);
            QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), state);
            // The copy follows the check state.
            QCOMPARE(cell.data(Qt::UserRole).toInt(), state);
        }
    }

    void filterKeepsGroupsOpenOrClosed()
    {
        CameraTable table;
        BorvFilterTextBar bar;
        table.SetFilterTextBar(&bar, QStringLiteral("No camera matches"));
        ShowTable(table);
        table.setExpanded(table.Find("Headquarters"), true);
        table.setExpanded(table.Find("Warehouse"), false);

        bar.setText(QStringLiteral("dock"));  // the filter ignores case
        QVERIFY(!table.Find("Headquarters").isValid());
        QVERIFY(table.Find("Dock").isValid());
        QVERIFY(!table.GetEmptyWidget()->isVisible());

        bar.setText(QStringLiteral("zzz"));
        BorvHintPanel *hint = table.GetEmptyWidget();
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->GetText(), QStringLiteral("No camera matches"));
        // The header keeps its 26 pixels and the panel fills the rest: with the 400 by 320 table
        // from ShowTable that is (0, 26, 400, 294).
        QCOMPARE(hint->geometry(), QRect(0, 26, table.width(), table.height() - 26));

        bar.clear();
        QVERIFY(!hint->isVisible());
        // The group the filter hid comes back open, the other stays closed.
        QVERIFY(table.isExpanded(table.Find("Headquarters")));
        QVERIFY(!table.isExpanded(table.Find("Warehouse")));

        // A new bar replaces the old one.
        BorvFilterTextBar other;
        // After the swap, text in the first bar must not filter any more, so the hint stays away
        // until the second bar gets the same text. The hint's wording changes with the bar.
        table.SetFilterTextBar(&other, QStringLiteral("Nothing"));
        bar.setText(QStringLiteral("zzz"));
        QVERIFY(!hint->isVisible());
        other.setText(QStringLiteral("zzz"));
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->GetText(), QStringLiteral("Nothing"));
    }

    void switchModeShowsCheckedOnly()
    {
        CameraTable table;
        ShowTable(table);
        // Headquarters closed and Warehouse open: the switch below has to bring back both states,
        // not one state for the whole tree.
        table.setExpanded(table.Find("Headquarters"), false);
        table.setExpanded(table.Find("Warehouse"), true);
        // The table is already in edit mode, so this switch must end without a call to UpdateMode.
        table.SwitchMode(BorvGroupTable::MODE_EDIT);
        QCOMPARE(table.m_updates, 0);

        table.SwitchMode(BorvGroupTable::MODE_PREVIEW);
        QCOMPARE(table.m_updates, 1);
        QVERIFY(!table.Find("Gate").isValid());
        QVERIFY(table.Find("Lobby").isValid());
        QVERIFY(table.Find("Roof").isValid());  // partly checked is not unchecked
        QVERIFY(table.SourceCell("Lobby").data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!table.isExpanded(table.Find("Headquarters")));
        QVERIFY(table.isExpanded(table.Find("Warehouse")));

        table.SwitchMode(BorvGroupTable::MODE_PREVIEW);
        QCOMPARE(table.m_updates, 1);
        table.SwitchMode(BorvGroupTable::MODE_EDIT);
        QVERIFY(table.Find("Gate").isValid());
        QVERIFY(!table.SourceCell("Gate").data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void sortingSetup_data()
    {
        QTest::addColumn<bool>("enable");
        QTest::addColumn<int>("expectedRole");
        // UserRole + 7 differs from the role the constructor sets, so the enabled case shows a
        // change and the disabled one shows that the earlier role stays.
        QTest::newRow("enabled") << true << int(Qt::UserRole + 7);
        QTest::newRow("disabled") << false << int(Qt::UserRole);
    }
    void sortingSetup()
    {
        QFETCH(bool, enable);
        CameraTable table;
        QStandardItemModel *source = table.GetSourceModel();
        table.SetSortingEnabled(enable, Qt::UserRole + 7, {0});
        QTEST(table.GetProxyModel()->sortRole(), "expectedRole");
        QCOMPARE(table.model(), table.GetProxyModel());
        QCOMPARE(table.GetProxyModel()->sourceModel(), source);
        // The table never takes the subclass's model over.
        QCOMPARE(source->parent(), &table);
        QCOMPARE(source->headerData(0, Qt::Horizontal, BORV_ROLE_UNSORTABLE).toInt(), 2000);
    }

    void nothingChecked()
    {
        CameraTable table;
        QStandardItemModel *source = table.GetSourceModel();
        QVERIFY(!table.IsNothingCheckedRecursive(QModelIndex(), 1));
        // Warehouse as a source index. Its cameras are Dock, unchecked, and Yard, checked; once
        // Yard is cleared nothing in the group is checked, although Headquarters still has a
        // checked camera.
        const QModelIndex warehouse = source->index(1, 0);
        QVERIFY(!table.IsNothingCheckedRecursive(warehouse, 1));
        source->setData(table.SourceCell("Yard"), Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(table.IsNothingCheckedRecursive(warehouse, 1));
    }

    void headerChecksTheTree()
    {
        CameraTable table;
        auto *header = table.GetHeaderView();
        header->SetColumnHeaderCheckable(1);
        table.model()->setHeaderData(1, Qt::Horizontal, CheckIcon(), Qt::DecorationRole);
        ShowTable(table);
        table.SlotExpandAll();
        QStandardItemModel *source = table.GetSourceModel();
        const auto headerState = [&] {
            return table.model()->headerData(1, Qt::Horizontal, Qt::CheckStateRole).toInt();
        };

        header->ToggleCheckAll(1);
        QCOMPARE(headerState(), int(Qt::Checked));
        for (const char *name : {"Lobby", "Gate", "Roof", "Dock", "Yard"}) {
            QCOMPARE(table.SourceCell(name).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            // Written under the proxy's sort role too, so the column sorts by check state.
            QCOMPARE(table.SourceCell(name).data(Qt::UserRole).toInt(), int(Qt::Checked));
        }

        // One row unchecked: the box follows.
        source->setData(table.SourceCell("Dock"), Qt::Unchecked, Qt::CheckStateRole);
        // One unchecked camera out of five is enough to clear the box, and checking that one sets
        // it again.
        QCOMPARE(headerState(), int(Qt::Unchecked));
        source->setData(table.SourceCell("Dock"), Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(headerState(), int(Qt::Checked));

        // A press on the painted box unchecks the column; a press on the text does not.
        header->viewport()->repaint();
        const QRect box = header->GetIconRect(1);
        QVERIFY(!box.isNull());
        // The press on the text comes first, while the column is fully checked: had it toggled,
        // the state read next would be unchecked.
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          header->GetTextRect(1).center());
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                            header->GetTextRect(1).center());
        QCOMPARE(headerState(), int(Qt::Checked));
        QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        QCOMPARE(headerState(), int(Qt::Unchecked));
        QCOMPARE(table.SourceCell("Lobby").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // Over a flat model the header checks every row of its column and follows them; a proxy
    // sorting by text keeps its text, one sorting by a role of its own gets the state copied.
    void headerOverFlatModel_data()
    {
        QTest::addColumn<int>("sortRole");
        QTest::addColumn<bool>("copied");
        QTest::newRow("sort by text") << int(Qt::DisplayRole) << false;
        QTest::newRow("sort by a role") << int(Qt::UserRole + 5) << true;
    }
    void headerOverFlatModel()
    {
        QFETCH(int, sortRole);
        QFETCH(bool, copied);
        // Source, proxy and header are locals in this order, so the header is destroyed first and
        // each of them goes before the model it reads.
        QStandardItemModel source(3, 1);
        for (int row = 0; row < 3; ++row) {
            source.setData(source.index(row, 0), QStringLiteral("camera %1").arg(row));
            source.setData(source.index(row, 0), Qt::Unchecked, Qt::CheckStateRole);
        }
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        proxy.setSortRole(sortRole);
        CamBatchSearchHeaderView header(Qt::Horizontal, nullptr,
                                        CamBatchSearchHeaderView::HEADER_MODEL_TABLE);
        header.setModel(&proxy);
        header.SetColumnHeaderCheckable(0);
        const auto state = [&] { return proxy.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); };

        header.ToggleCheckAll(0);
        QCOMPARE(state(), int(Qt::Checked));
        for (int row = 0; row < 3; ++row) {
            const QModelIndex cell = source.index(row, 0);
            QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QCOMPARE(cell.data(Qt::DisplayRole).toString(), QStringLiteral("camera %1").arg(row));
            // For the proxy sorting by text the state must not be copied: under the display role
            // it would replace the names checked above. Under UserRole + 5 the copy is wanted, and
            // that role stays empty in the other case.
            QCOMPARE(cell.data(Qt::UserRole + 5).isValid(), copied);
        }
        source.setData(source.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(state(), int(Qt::Unchecked));
        // Partly checked counts as checked for the box.
        source.setData(source.index(1, 0), Qt::PartiallyChecked, Qt::CheckStateRole);
        QCOMPARE(state(), int(Qt::Checked));
        header.ToggleCheckAll(0);
        QCOMPARE(source.index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(state(), int(Qt::Unchecked));
    }

    void contentBlockByAlignment_data()
    {
        QTest::addColumn<int>("alignment");  // -1: no alignment data
        QTest::addColumn<int>("pixmapSide");
        QTest::newRow("no alignment: centred") << -1 << 22;
        QTest::newRow("right: touches the right edge") << int(Qt::AlignRight) << 22;
        QTest::newRow("left") << int(Qt::AlignLeft) << 22;
        QTest::newRow("small pixmap keeps the icon room") << int(Qt::AlignLeft) << 16;
    }
    void contentBlockByAlignment()
    {
        QFETCH(int, alignment);
        QFETCH(int, pixmapSide);
        CameraTable table;
        ShowTable(table);
        table.SlotExpandAll();
        QStandardItemModel *source = table.GetSourceModel();
        const QModelIndex cell = table.SourceCell("Gate");
        QPixmap pixmap(pixmapSide, pixmapSide);
        pixmap.fill(Qt::red);
        source->setData(cell, pixmap, Qt::DecorationRole);
        source->setData(cell, QStringLiteral("Gate camera"), Qt::DisplayRole);
        if (alignment >= 0) {
            source->setData(cell, alignment, Qt::TextAlignmentRole);
        }
        table.viewport()->repaint();
        const QModelIndex view = table.Find("Gate", 1);
        const QRect rect = table.visualRect(view);
        const QRect icon = Cells(table)->GetPaintedIconRect(view);
        const QRect text = Cells(table)->GetPaintedTextRect(view);
        // The icon keeps its own size, but the text starts 22 + 5 pixels after its left edge. With
        // a 16 pixel pixmap the gap is therefore 11 instead of 5, and left-aligned texts line up
        // whatever the pixmap size.
        QCOMPARE(icon.size(), QSize(pixmapSide, pixmapSide));
        QCOMPARE(text.left(), icon.left() + 22 + 5);
        if (alignment == -1) {
            QVERIFY(qAbs((icon.left() - rect.left()) - (rect.right() - text.right())) <= 1);
        } else if (alignment == Qt::AlignRight) {
            QCOMPARE(text.right(), rect.right());
        } else {
            QCOMPARE(icon.left(), rect.left());
        }

        // Tooltips by where the parts were painted.
        QStyleOptionViewItem option;
        // Sends a tooltip event straight to the delegate and reads the tip it leaves on the table,
        // so no hover time is needed.
        const auto toolTipAt = [&](const QPoint &pos) {
            QHelpEvent event(QEvent::ToolTip, pos, table.viewport()->mapToGlobal(pos));
            table.itemDelegate()->helpEvent(&event, &table, option, view);
            return table.toolTip();
        };
        QCOMPARE(toolTipAt(icon.center()), QStringLiteral("icon:Gate"));
        QCOMPARE(toolTipAt(text.center()), QStringLiteral("text:Gate"));
        // A point outside the block has to clear the tip. A left-aligned block ends before the
        // cell does, so the probe sits near the right edge; for the other alignments it sits 1
        // pixel from the left edge.
        QCOMPARE(toolTipAt(QPoint(rect.left() + (alignment == Qt::AlignLeft ? rect.width() - 2 : 1),
                                  rect.center().y())),
                 QString());
    }

    // Painting never writes into the model: a write would announce changed data, which re-runs
    // the proxy's filter and paints again, on every scroll.
    void paintingLeavesTheModelAlone()
    {
        CameraTable table;
        ShowTable(table);
        table.SlotExpandAll();
        QSignalSpy changed(table.GetSourceModel(), &QAbstractItemModel::dataChanged);
        QSignalSpy proxyChanged(table.model(), &QAbstractItemModel::dataChanged);
        table.viewport()->repaint();
        table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
        table.viewport()->repaint();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(proxyChanged.count(), 0);
        // What was painted is still known for the tooltips.
        QVERIFY(!Cells(table)->GetPaintedTextRect(table.Find("Gate")).isNull());
    }

    void itemRowsIndentedLikeGroups()
    {
        CameraTable table;
        ShowTable(table);
        table.SlotExpandAll();
        table.viewport()->repaint();
        const QModelIndex item = table.Find("Gate");
        const QRect text = Cells(table)->GetPaintedTextRect(item);
        // Names in column 0 carry no alignment: centred in what the indentation leaves.
        const QRect rect = table.visualRect(item).adjusted(32, 0, 0, 0);
        // The first 32 pixels are the indentation, as wide as the square around a group's branch
        // image. In a 200 pixel column 168 remain and the name is centred there, with a pixel of
        // tolerance for an odd rest.
        QVERIFY(qAbs((text.left() - rect.left()) - (rect.right() - text.right())) <= 1);
        const QRect group = Cells(table)->GetPaintedTextRect(table.Find("Headquarters"));
        QCOMPARE(group.left(), table.visualRect(table.Find("Headquarters")).left() + 32);
    }

    void branchImage_data()
    {
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("image");  // empty: none painted, a warning logged
        // With a height of 34 the grid line leaves 33 pixels, enough for the 32 pixel square, and
        // the image starts (34 - 1 - 32) / 2 + 4 = 4 pixels from the top. A height of 31 leaves
        // 30, so nothing is painted.
        QTest::newRow("open group") << true << 34 << "fieldset_expand_down_normal";
        QTest::newRow("closed group") << false << 34 << "fieldset_expand_up_normal";
        QTest::newRow("cell too low") << true << 31 << "";
    }
    void branchImage()
    {
        QFETCH(bool, expanded);
        QFETCH(int, height);
        QFETCH(QString, image);
        // The capture starts before the cell is painted, since the warning is logged during the
        // paint.
        JournalCapture journal;
        CameraTable table;
        ShowTable(table);
        const QModelIndex group = table.Find("Headquarters");
        table.setExpanded(group, expanded);
        QRect branch;
        const QImage painted = PaintGroupCell(table, group, height, &branch);
        const QImage part = painted.copy(branch);
        const QString warning =
            QStringLiteral("Remainder rect does not contain enough size for branch pixmap");
        if (image.isEmpty()) {
            QVERIFY(journal.Contains(warning));
            QImage blank(part.size(), part.format());
            blank.fill(Qt::transparent);
            QCOMPARE(part, blank);
            return;
        }
        QVERIFY(!journal.Contains(warning));
        // An open group shows the collapse image and a closed one the expand image; the file name
        // from the data row guards that pairing.
        const QString path = GetSkinInstance()->GetPath(
            SKIN_MODULE::BORV_TABLE,
            expanded ? SKIN_BORV_TABLE::GROUP_ICON_COLLAPSE_PATH : SKIN_BORV_TABLE::GROUP_ICON_EXPAND_PATH);
        QVERIFY(path.contains(image));
        // Same format and same transparent start as the image in PaintGroupCell, because the
        // comparison goes pixel by pixel, alpha included.
        QImage expected(24, 24, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            // The pixmap is drawn into 24 by 24 pixels; where that scales it, the hint has to
            // match the delegate's drawing, or blended pixels would differ.
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(expected.rect(), LoadSkinPixmap(path));
        }
        QCOMPARE(part, expected);
    }
};

QTEST_MAIN(tst_GroupTable)
#include "tst_GroupTable.moc"
