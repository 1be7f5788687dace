/*
 * Lets the user put together a patrol from a camera's presets, with all presets in the left list
 * and the included ones in the right list. The buttons between them copy selected presets to the
 * right or drop them from it, and the up and down buttons reorder the included ones. A preset's
 * details travel in the data roles of its list item, and GetIncludedPresetList builds the result
 * back from these roles. Both lists start without selection, so clicks do nothing until
 * SetSelectionMode allows it. Button states follow the two selections, and methods that empty a
 * list or its selection also switch the buttons off themselves.
 */
#include "apps/ptz/PatrolListEditWidget.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMap>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

#include "apps/ptz/PresetListViewDelegate.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/label/BorvElideLabel.h"

namespace PatrolListEditWidgetFile {

QString HeaderStyle()
{
    const Skin *skin = GetSkinInstance();
    return QStringLiteral(
               "QLabel{font-size: %1px; color: %2; padding-left: %3px;}QWidget{background-color: %4;}")
        .arg(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL))
        .arg(skin->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::PATROL_LIST_TEXT_COLOR).name())
        .arg(skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::PATROL_LIST_HEADER_LEFT_PADDING))
        .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::TABLE_HEADER_BG_COLOR).name());
}

QString ButtonStyle(int normal, int hover, int pressed, int disabled)
{
    const Skin *skin = GetSkinInstance();
    auto path = [skin](int key) { return skin->GetPath(SKIN_MODULE::CAMERA, key); };
    // The four paths go in with one arg call, which replaces all markers in a single pass; a
    // percent sign and digit inside a path is then not taken for a marker. The hover rule excludes
    // the pressed state, so the two pictures do not compete.
    return QStringLiteral(
               "QPushButton{background-image: url(%1); background-repeat: no-repeat; background-position: "
               "center;}QPushButton:hover:!pressed{background-image: url(%2);}QPushButton:pressed{"
               "background-image: url(%3);}QPushButton:disabled{background-image: url(%4);}")
        .arg(path(normal), path(hover), path(pressed), path(disabled));
}

// Stacks a header over a list. Adding them to the layout makes both children of the panel,
// whatever parent they were created with. The margin of 1 keeps them off the panel's outermost
// pixels.
QWidget *Panel(QWidget *parent, const char *name, QWidget *header, BorvAddDelListView *list)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    header->setFixedHeight(28);
    header->setStyleSheet(HeaderStyle());
    column->addWidget(header);
    column->addWidget(list);
    return panel;
}

}  // namespace PatrolListEditWidgetFile

PatrolListEditWidget::PatrolListEditWidget(QWidget *parent) : QWidget(parent)
{
    // The labels are created here, so this has to run before RetranslateUi sets their texts.
    InitUi();
    RetranslateUi();
}

PatrolListEditWidget::~PatrolListEditWidget() = default;

void PatrolListEditWidget::InitUi()
{
    setStyleSheet(
        QStringLiteral("PatrolListEditWidget{background-color: %1;}")
            .arg(GetSkinInstance()->GetColor(SKIN_MODULE::CAMERA, SKIN_CAMERA::PATROL_LIST_BG_COLOR).name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    row->addWidget(InitAllPreset(), 1);
    row->addWidget(InitSwitchBtn(), 0);
    row->addWidget(InitIncludedPreset(), 1);

    // Needs both lists, so it comes after the three panels are built.
    SetSelectionMode(QAbstractItemView::NoSelection);
    for (QWidget *button : {static_cast<QWidget *>(m_rightBtn), static_cast<QWidget *>(m_leftBtn),
                            static_cast<QWidget *>(m_upBtn), static_cast<QWidget *>(m_downBtn)}) {
        button->setEnabled(false);
    }

    connect(m_allList, &QAbstractItemView::clicked, this, &PatrolListEditWidget::SlotAllPresetClicked);
    connect(m_includedList, &QAbstractItemView::clicked, this,
            &PatrolListEditWidget::SlotIncludedPresetClicked);
    connect(m_rightBtn, &QAbstractButton::clicked, this, &PatrolListEditWidget::SlotBtnRightClicked);
    connect(m_leftBtn, &QAbstractButton::clicked, this, &PatrolListEditWidget::SlotBtnLeftClicked);
    connect(m_upBtn, &QAbstractButton::clicked, this, &PatrolListEditWidget::SlotBtnUpClicked);
    connect(m_downBtn, &QAbstractButton::clicked, this, &PatrolListEditWidget::SlotBtnDownClicked);
    connect(m_delegate, &PresetListViewDelegate::SigRemove, this, &PatrolListEditWidget::SlotRemovePreset);
    // These connections belong to the selection models the lists have now. A view that is given
    // another model also gets another selection model, and the buttons would then no longer follow
    // it.
    connect(m_allList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PatrolListEditWidget::SlotUpdateBtnStatus);
    connect(m_includedList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PatrolListEditWidget::SlotUpdateBtnStatus);
}

QWidget *PatrolListEditWidget::InitAllPreset()
{
    m_allLabel = new BorvElideLabel(this);
    m_allLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_allList = new BorvAddDelListView(this, false);
    m_allList->setViewMode(QListView::ListMode);
    m_allPanel = PatrolListEditWidgetFile::Panel(this, "AllPreset", m_allLabel, m_allList);
    return m_allPanel;
}

QWidget *PatrolListEditWidget::InitSwitchBtn()
{
    using namespace PatrolListEditWidgetFile;
    m_btnColumn = new QWidget(this);
    m_btnColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(m_btnColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(28);
    m_rightBtn = new BorvButton(m_btnColumn);
    m_leftBtn = new BorvButton(m_btnColumn);
    m_rightBtn->setFixedSize(30, 26);
    m_leftBtn->setFixedSize(30, 26);
    // The normal picture serves for hover and pressed too, so these two buttons change their look
    // only when disabled.
    m_rightBtn->setStyleSheet(ButtonStyle(SKIN_CAMERA::ICON_RIGHT_NORMAL, SKIN_CAMERA::ICON_RIGHT_NORMAL,
                                          SKIN_CAMERA::ICON_RIGHT_NORMAL, SKIN_CAMERA::ICON_RIGHT_DISABLED));
    m_leftBtn->setStyleSheet(ButtonStyle(SKIN_CAMERA::ICON_LEFT_NORMAL, SKIN_CAMERA::ICON_LEFT_NORMAL,
                                         SKIN_CAMERA::ICON_LEFT_NORMAL, SKIN_CAMERA::ICON_LEFT_DISABLED));
    column->addStretch();
    column->addWidget(m_rightBtn);
    column->addWidget(m_leftBtn);
    column->addStretch();
    return m_btnColumn;
}

QWidget *PatrolListEditWidget::InitIncludedPreset()
{
    using namespace PatrolListEditWidgetFile;
    auto *bar = new QWidget(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 2, 0);
    barRow->setSpacing(2);
    m_includedLabel = new BorvElideLabel(bar);
    m_includedLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_downBtn = new BorvFlatButton(bar);
    m_upBtn = new BorvFlatButton(bar);
    m_downBtn->setFixedSize(24, 24);
    m_upBtn->setFixedSize(24, 24);
    m_downBtn->setStyleSheet(ButtonStyle(SKIN_CAMERA::ICON_DOWN_NORMAL, SKIN_CAMERA::ICON_DOWN_HOVER,
                                         SKIN_CAMERA::ICON_DOWN_PRESSED, SKIN_CAMERA::ICON_DOWN_DISABLED));
    m_upBtn->setStyleSheet(ButtonStyle(SKIN_CAMERA::ICON_UP_NORMAL, SKIN_CAMERA::ICON_UP_HOVER,
                                       SKIN_CAMERA::ICON_UP_PRESSED, SKIN_CAMERA::ICON_UP_DISABLED));
    barRow->addWidget(m_includedLabel, 1);
    barRow->addWidget(m_downBtn);
    barRow->addWidget(m_upBtn);
    m_includedList = new BorvAddDelListView(this, false);
    m_includedList->setViewMode(QListView::ListMode);
    m_delegate = new PresetListViewDelegate(m_includedList);
    m_includedList->SetItemDelegate(m_delegate);
    m_includedPanel = Panel(this, "IncludedPreset", bar, m_includedList);
    return m_includedPanel;
}

// A plain QWidget subclass does not draw its style sheet background by itself; without this the
// background colour set in InitUi would not show.
void PatrolListEditWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void PatrolListEditWidget::RetranslateUi()
{
    m_allLabel->setText(StrTable::LoadStr(StrTable::camera_ptz_all_presets));
    m_includedLabel->setText(StrTable::LoadStr(StrTable::camera_ptz_included_presets));
}

// Makes a list item that carries the whole preset. The caller owns it until it is handed to a
// list. The name is stored twice, as the shown text and under its own role, and
// GetIncludedPresetList reads the role.
QStandardItem *PatrolListEditWidget::GenItemFromInfo(const PtzPresetInfo &info)
{
    auto *item = new QStandardItem(info.name);
    item->setToolTip(info.name);
    item->setForeground(GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    item->setSizeHint(QSize(0, 29));
    item->setData(info.position, ROLE_POSITION);
    item->setData(info.name, ROLE_NAME);
    item->setData(info.type, ROLE_TYPE);
    item->setData(info.crvId, ROLE_CRV_ID);
    item->setData(info.camId, ROLE_CAM_ID);
    item->setData(info.speed, ROLE_SPEED);
    return item;
}

void PatrolListEditWidget::UpdateAllPresetList(const QList<PtzPresetInfo> &list)
{
    m_allList->Clear();
    // Set directly, so the button does not depend on the list reporting a selection change when it
    // is cleared.
    m_rightBtn->setEnabled(false);
    QList<QStandardItem *> rows;
    rows.reserve(list.size());
    for (const PtzPresetInfo &info : list) {
        rows << GenItemFromInfo(info);
    }
    m_allList->AppendItems(rows);
}

void PatrolListEditWidget::UpdateIncludedPresetList(const QList<PtzPresetInfo> &list)
{
    // Also drops the selection and switches off the left, up and down buttons, so they stay off
    // until a new row is selected.
    ClearIncludedPreset();
    QList<QStandardItem *> rows;
    rows.reserve(list.size());
    for (const PtzPresetInfo &info : list) {
        rows << GenItemFromInfo(info);
    }
    m_includedList->AppendItems(rows);
}

// Returns the presets in row order, which is the order the user made with the up and down buttons.
// A preset that was added twice comes back twice.
QList<PtzPresetInfo> PatrolListEditWidget::GetIncludedPresetList() const
{
    QList<PtzPresetInfo> out;
    const QStandardItemModel *model = m_includedList->GetSourceModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        PtzPresetInfo info;
        info.name = index.data(ROLE_NAME).toString();
        info.type = index.data(ROLE_TYPE).toInt();
        info.crvId = index.data(ROLE_CRV_ID).toInt();
        info.camId = index.data(ROLE_CAM_ID).toInt();
        info.position = index.data(ROLE_POSITION).toInt();
        info.speed = index.data(ROLE_SPEED).toInt();
        out << info;
    }
    return out;
}

int PatrolListEditWidget::GetIncludedRowCnt() const
{
    return m_includedList->GetSourceModel()->rowCount();
}

void PatrolListEditWidget::ClearAllPreset()
{
    m_allList->Clear();
    m_rightBtn->setEnabled(false);
}

void PatrolListEditWidget::ClearAllPresetSelection()
{
    m_allList->clearSelection();
    m_rightBtn->setEnabled(false);
}

void PatrolListEditWidget::DisableIncludedButtons()
{
    m_leftBtn->setEnabled(false);
    m_upBtn->setEnabled(false);
    m_downBtn->setEnabled(false);
}

void PatrolListEditWidget::ClearIncludedPreset()
{
    m_includedList->clearSelection();
    m_includedList->Clear();
    // Comes last, so it overrides whatever the selection change set on the buttons.
    DisableIncludedButtons();
}

void PatrolListEditWidget::SetSelectionMode(QAbstractItemView::SelectionMode mode)
{
    m_allList->setSelectionMode(mode);
    m_includedList->setSelectionMode(mode);
}

// Keys the indexes by row, which sorts them and merges several indexes of one row: rows 4, 1 and 3
// come back as 1, 3, 4. The remove and move methods rely on the ascending order, and they use
// these view rows directly on the source model, so both have to number their rows alike.
QList<QModelIndex> PatrolListEditWidget::GetSortedSelectedList(QList<QModelIndex> indexes)
{
    QMap<int, QModelIndex> byRow;
    for (const QModelIndex &index : indexes) {
        byRow.insert(index.row(), index);
    }
    return byRow.values();
}

// Runs when the selection of either list changes and sets all four buttons from scratch. Up and
// down are on for any selection, also at the ends of the list, where MoveSelectedBlock copes with
// a block that cannot go further.
void PatrolListEditWidget::SlotUpdateBtnStatus()
{
    const bool included = m_includedList->selectionModel()->hasSelection();
    m_leftBtn->setEnabled(included);
    m_upBtn->setEnabled(included);
    m_downBtn->setEnabled(included);
    m_rightBtn->setEnabled(m_allList->selectionModel()->hasSelection());
}

void PatrolListEditWidget::SlotAllPresetClicked(const QModelIndex &ModelIdx)
{
    if (m_allList->selectionMode() == QAbstractItemView::NoSelection) {
        return;
    }
    // The index must still name a row of the list before the button is switched on.
    if (m_allList->selectionModel()->hasSelection() && ModelIdx.row() >= 0 &&
        ModelIdx.row() < m_allList->model()->rowCount()) {
        m_rightBtn->setEnabled(true);
    }
}

void PatrolListEditWidget::SlotIncludedPresetClicked(const QModelIndex &ModelIdx)
{
    if (m_includedList->selectionMode() == QAbstractItemView::NoSelection) {
        return;
    }
    const bool selected = m_includedList->selectionModel()->hasSelection();
    if (selected && ModelIdx.row() >= 0 && ModelIdx.row() < m_includedList->model()->rowCount()) {
        m_leftBtn->setEnabled(true);
    }
    // Unlike the left button, these two are also switched off here when the click left nothing
    // selected.
    m_upBtn->setEnabled(selected);
    m_downBtn->setEnabled(selected);
}

void PatrolListEditWidget::SlotBtnRightClicked()
{
    const QModelIndexList selected = m_allList->selectionModel()->selectedIndexes();
    if (m_allList->model()->rowCount() == 0 || selected.isEmpty()) {
        return;
    }
    // Taken before the append, so that the former last row can be recognised afterwards.
    const int before = GetIncludedRowCnt();
    QList<QStandardItem *> rows;
    for (const QModelIndex &index : selected) {
        if (QStandardItem *item = m_allList->GetItem(index)) {
            // A copy is added and the original stays in the left list, so the same preset can be
            // included more than once. The clone brings the data roles along.
            rows << item->clone();
        }
    }
    m_includedList->AppendItems(rows);
    ClearAllPresetSelection();
    const QModelIndexList included =
        GetSortedSelectedList(m_includedList->selectionModel()->selectedIndexes());
    // True when the selected row was the last one until now. With three rows and row 2 selected,
    // before is 3; the appended rows now lie below it, so it can move down.
    if (!included.isEmpty() && included.first().row() == before - 1) {
        m_downBtn->setEnabled(true);
    }
}

void PatrolListEditWidget::SlotBtnLeftClicked()
{
    const QModelIndexList selected =
        GetSortedSelectedList(m_includedList->selectionModel()->selectedIndexes());
    if (GetIncludedRowCnt() == 0 || selected.isEmpty()) {
        return;
    }
    // The sorted copy above already holds the rows, so the selection can go before any row does
    // and does not shift to other rows during the removal.
    m_includedList->clearSelection();
    QStandardItemModel *model = m_includedList->GetSourceModel();
    // Goes from the bottom up, because a removal shifts only the rows below it. For rows 1 and 3,
    // removing 1 first would leave the old row 3 at 2.
    for (int i = selected.size() - 1; i >= 0; --i) {
        model->removeRow(selected.at(i).row());
    }
    DisableIncludedButtons();
}

// Removes a single row on the delegate's signal, whether it is selected or not. A row number
// outside the list is ignored, and a selection on other rows is dropped as well.
void PatrolListEditWidget::SlotRemovePreset(int RowIdx)
{
    QStandardItemModel *model = m_includedList->GetSourceModel();
    if (RowIdx < 0 || RowIdx >= model->rowCount()) {
        return;
    }
    model->removeRow(RowIdx);
    m_includedList->clearSelection();
    DisableIncludedButtons();
}

// Treats a row as if it had been clicked. The row is added to the selection without clearing it,
// and the slot is called directly because selecting from code does not emit clicked.
void PatrolListEditWidget::IncludedPresetItemClicked(QStandardItemModel *model, int row)
{
    (void)model;
    const QModelIndex index = m_includedList->model()->index(row, 0);
    m_includedList->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    SlotIncludedPresetClicked(index);
}

// Moves the selected included rows one step and selects them again in their new place, so that
// repeated clicks carry the same block on.
void PatrolListEditWidget::MoveSelectedBlock(bool up)
{
    const QModelIndexList selected =
        GetSortedSelectedList(m_includedList->selectionModel()->selectedIndexes());
    QStandardItemModel *model = m_includedList->GetSourceModel();
    if (model->rowCount() == 0 || selected.isEmpty()) {
        return;
    }
    // Plain row numbers are kept, since model indexes are not valid any more once rows are taken
    // out and inserted.
    QList<int> rows;
    for (const QModelIndex &index : selected) {
        rows << index.row();
    }
    m_includedList->clearSelection();
    // The selected rows end as one block in their order: one row above the first (or at the top)
    // for Up, one row below the last (or at the bottom) for Down. Only the rows that are not
    // selected inside that range move, to its other end, so a contiguous block costs one move.
    const int count = rows.size();
    // With rows 2 and 4 of six selected, Up works on the range 1 to 4 and Down on 2 to 5. The
    // limits keep the range inside the list.
    const int first = up ? std::max(rows.first() - 1, 0) : rows.first();
    const int last = up ? rows.last() : std::min(rows.last() + 1, model->rowCount() - 1);
    QList<int> others;
    // Walks the range and the sorted selection side by side. For the example, Up finds the others
    // 1 and 3, Down finds 3 and 5.
    for (int row = first, next = 0; row <= last; ++row) {
        if (next < count && rows.at(next) == row) {
            ++next;
        } else {
            others << row;
        }
    }
    if (up) {
        // Each row put at the end of the range moves the remaining ones up by one, hence the minus
        // j. For A to F with C and E selected, B is taken from 1 and D from 3 - 1 = 2, which gives
        // A C E B D F.
        for (int j = 0; j < others.size(); ++j) {
            model->insertRow(last, model->takeRow(others.at(j) - j));
        }
    } else {
        // Runs backwards so that the others keep their order at the front of the range. Each
        // insertion there pushes the remaining ones down by one, hence the plus moved: F is taken
        // from 5 and D from 3 + 1 = 4, which gives A B D F C E.
        for (int j = others.size() - 1, moved = 0; j >= 0; --j, ++moved) {
            model->insertRow(first, model->takeRow(others.at(j) + moved));
        }
    }
    // In the example the block starts at 1 after Up and at 5 - 2 + 1 = 4 after Down.
    const int blockTop = up ? first : last - count + 1;
    const QAbstractItemModel *view = m_includedList->model();
    m_includedList->selectionModel()->select(
        QItemSelection(view->index(blockTop, 0), view->index(blockTop + count - 1, 0)),
        QItemSelectionModel::Select);
    // This row already belongs to the block, so the selection stays as it is and the call brings
    // the buttons up to date.
    IncludedPresetItemClicked(model, up ? blockTop + count - 1 : blockTop);
}

// A contiguous block that is already at the top has no other rows in its range, so nothing moves;
// rows 0 and 2 still close up to 0 and 1.
void PatrolListEditWidget::SlotBtnUpClicked()
{
    MoveSelectedBlock(true);
}

// At the bottom it is the same the other way round: the last two of six rows stay where they are.
void PatrolListEditWidget::SlotBtnDownClicked()
{
    MoveSelectedBlock(false);
}
