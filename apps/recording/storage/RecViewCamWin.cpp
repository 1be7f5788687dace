#include "apps/recording/storage/RecViewCamWin.h"

#include <QStackedWidget>
#include <QStandardItemModel>

#include "apps/recording/storage/RecStorageController.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/panel/BorvHintPanel.h"

namespace RecViewCamWinFile {

QStandardItem *Cell(const QString &text, const QVariant &key)
{
    auto *item = new QStandardItem(text);
    item->setData(key, Qt::UserRole);
    item->setData(int(Qt::AlignCenter), Qt::TextAlignmentRole);
    return item;
}

}  // namespace RecViewCamWinFile

RecViewCamWin::RecViewCamWin(int folderId, RecStorageController *controller)
    : m_folderId(folderId), m_controller(controller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::RECORDING, SKIN_RECORDING::VIEW_CAM_WIN_SIZE));
    SetTitle(StrTable::LoadStr(StrTable::event_view_cameras));
    m_stack = new QStackedWidget(GetContent());
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stack->setContentsMargins(8, 15, 8, 0);
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::vtry_common_common_name),
         StrTable::LoadStr(StrTable::vtry_common_ip_address_header),
         QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::vtry_common_occupied),
                                       StrTable::LoadStr(StrTable::vtry_common_size_gb))});
    m_table = new BorvMultiSelectTable(m_stack);
    m_table->setModel(m_model);
    m_table->SetItemDelegate(new BorvTableDelegate(m_table));
    m_table->setShowGrid(false);
    m_table->setMouseTracking(true);
    m_table->SetUnsetCursorOnEmpty(true);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->SetSortingEnabled(true, Qt::UserRole);
    m_table->SetMouseResizable(true);
    for (int column = 0; column < 3; ++column)
        m_table->SetColumnStretch(column, 1);
    m_hint = new BorvHintPanel(m_stack);
    m_hint->SetText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    m_hint->SetIcon(ICON_TYPE_EXCLAMATION);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_hint);
    m_stack->hide();
    AddContent(m_stack);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &QWidget::close);
    if (m_controller)
        connect(m_controller, &RecStorageController::SigGetCamList, this, &RecViewCamWin::SlotInitTable);
}

void RecViewCamWin::showEvent(QShowEvent *event)
{
    BorvWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    if (m_controller)
        m_controller->GetCamInfo(m_folderId);
}

void RecViewCamWin::SlotInitTable(QList<CamStorageInfo> CamList)
{
    using namespace RecViewCamWinFile;
    SlotUnmask();
    SlotClearStatus();
    m_model->removeRows(0, m_model->rowCount());
    if (CamList.isEmpty()) {
        m_stack->setCurrentWidget(m_hint);
    } else {
        for (const CamStorageInfo &camera : qAsConst(CamList)) {
            m_model->appendRow({Cell(camera.name, camera.name.toCaseFolded()),
                                Cell(camera.ip, GetIpWithoutDots(camera.ip)),
                                Cell(QString::number(double(camera.sizeGB), 'f', 1), double(camera.sizeGB))});
        }
        m_stack->setCurrentWidget(m_table);
    }
    m_stack->show();
}
