/*
 * Fills a two-column table from the camera list once, in the constructor, and then only shows it.
 * The window keeps its own copy of the list, so later changes to the caller's list do not reach
 * it. Both ways of closing lead to close(), which also ends the object's life.
 */
#include "player/ManualRecDevicesWin.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"

ManualRecDevicesWin::ManualRecDevicesWin(const QList<BorvDevInfo> &cameras) : m_cameras(cameras)
{
    // Closing deletes the window, so it must be created with new and not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    if (Skin *skin = GetSkinInstance()) {
        const QSize size = skin->GetSize(SKIN_MODULE::PREVIEW_PLAYER, SKIN_PREVIEW_PLAYER::MANUAL_RECORD_TABLE_WIN_SIZE);
        // Without a skin, or with no valid size in it, the window keeps the size it has.
        if (size.isValid()) {
            setFixedSize(size);
        }
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetTitle(StrTable::LoadStr(StrTable::event_view_cameras));
    m_content = GetContent();
    m_table = new BorvMultiSelectTable(m_content);
    // Owned by the table and so freed with it; it starts with no rows and two columns.
    m_model = new QStandardItemModel(0, 2, m_table);
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::vtry_common_cameras), StrTable::LoadStr(StrTable::vtry_common_ip_address)});
    for (const BorvDevInfo &camera : m_cameras) {
        QList<QStandardItem *> row;
        for (const QString &text : {camera.name, camera.host}) {
            auto *item = new QStandardItem(text);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Items are editable by default in a QStandardItemModel, so each cell has to be
            // locked.
            item->setEditable(false);
            row.append(item);
        }
        m_model->appendRow(row);
    }
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    // The name and address columns are given stretch factors 3 and 2.
    m_table->SetColumnStretch(0, 3);
    m_table->SetColumnStretch(1, 2);
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->SetUnsetCursorOnEmpty(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AddContent(m_table);
    AddStretch();
    AddRightBtn(BOTTOM_BTN_OK);
    // The button is looked up by its id, so this follows AddRightBtn.
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
}
