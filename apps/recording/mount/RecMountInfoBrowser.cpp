/*
 * Fills a drop-down with the archives found both in the caller's id list and in the global source
 * list, and shows the cameras of the chosen one in a table below. Every entry carries its whole
 * source record, so changing the choice and pressing OK read the entry and do not go back to the
 * source list. OK hands that record to the controller, which filters the recording list by it.
 */
#include "apps/recording/mount/RecMountInfoBrowser.h"

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>

#include "apps/recording/mount/RecMountController.h"
#include "skin/Skin.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/label/BorvWordWrapLabel.h"

RecMountInfoBrowser::RecMountInfoBrowser(RecMountController *controller, QList<int> ids, int preselect)
    : m_controller(controller)
{
    auto skin = [](int key) { return GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, key); };
    setAttribute(Qt::WA_DeleteOnClose);
    SetTitle(StrTable::LoadStr(StrTable::rec_mount_browse));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING, SKIN_RECORDING::MOUNT_BROWSER_SIZE));
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(12, 4, 12, 4);
    grid->setSpacing(skin(SKIN_RECORDING::MOUNT_BROWSER_GRID_SPACING));
    grid->setColumnStretch(0, skin(SKIN_RECORDING::MOUNT_BROWSER_LABEL_STRETCH));
    grid->setColumnStretch(1, skin(SKIN_RECORDING::MOUNT_BROWSER_EDIT_STRETCH));
    auto *text = new BorvWordWrapLabel(content);
    text->SetText(StrTable::LoadStr(StrTable::rec_mount_browse_desc));
    grid->addWidget(text, 0, 0, 1, 2);
    grid->addWidget(new QLabel(LoadStrColon(StrTable::event_achieving_event_mount), content), 1, 0);
    m_combo = new BorvComboBox(content);
    grid->addWidget(m_combo, 1, 1);
    m_model = new QStandardItemModel(0, 1, this);
    m_model->setHorizontalHeaderLabels({StrTable::LoadStr(StrTable::camera_group_camera_group_cameras)});
    m_model->horizontalHeaderItem(0)->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_table = new BorvMultiSelectTable(content);
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->SetSortingEnabled(true);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->SetColumnStretch(0, 1);
    grid->addWidget(m_table, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &RecMountInfoBrowser::SlotOk);
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RecMountInfoBrowser::SlotMountCmbChanged);
    // Has to come last: it fills m_combo and, through SlotMountCmbChanged, writes rows into
    // m_model.
    FillMountCmb(ids, preselect);
}

// Keeps the order of ids and skips those without a source. With ids 7, 3, 12 and sources for 3 and
// 12, the entries are 3 and 12; preselect 3 gives index 0, while preselect -1 matches nothing and
// leaves the start value 1, the last entry.
void RecMountInfoBrowser::FillMountCmb(const QList<int> &ids, int preselect)
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    const QMap<int, BorvSrcInfo> mounts = sources ? sources->GetMountSrcMap() : QMap<int, BorvSrcInfo>();
    int current = mounts.size() - 1;
    {
        // Adding the first item to an empty combo box changes its current index, which would
        // refill the camera table in mid-loop. The enclosing braces end the blocking before the
        // one explicit refresh below.
        const QSignalBlocker blocker(m_combo);
        m_combo->clear();
        for (int id : ids) {
            const auto it = mounts.constFind(id);
            if (it == mounts.constEnd())
                continue;
            // The count before addItem is the index this entry is about to get.
            if (id == preselect)
                current = m_combo->count();
            m_combo->addItem(it.value().name, QVariant::fromValue(it.value()));
        }
        // The start value counts all sources, so it can lie beyond the entries added. With no
        // entries this yields -1, no selection.
        m_combo->setCurrentIndex(qMin(current, m_combo->count() - 1));
    }
    SlotMountCmbChanged();
}

void RecMountInfoBrowser::SlotMountCmbChanged()
{
    const QVariant data = m_combo->GetCurrentData();
    const BorvSrcInfo mount = data.canConvert<BorvSrcInfo>() ? data.value<BorvSrcInfo>() : BorvSrcInfo();
    // Removing the rows keeps the header label and its alignment, which clear() would drop as
    // well.
    m_model->removeRows(0, m_model->rowCount());
    for (const BorvDevInfo &camera : mount.cameras) {
        auto *item = new QStandardItem(camera.name);
        item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
}

void RecMountInfoBrowser::SlotOk()
{
    // Both values are copied to locals first because closing deletes the window, so no member is
    // touched after close(). The guarded pointer turns null if the controller is destroyed in the
    // meantime.
    const QVariant data = m_combo->GetCurrentData();
    QPointer<RecMountController> controller = m_controller;
    close();
    if (controller && data.canConvert<BorvSrcInfo>())
        controller->SetRecListFilter(data);
}
