#include "apps/camera/picker/CamGroupCamSelectWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>

#include "apps/camera/picker/SelectedCamListWidget.h"
#include "apps/camera/picker/SelectedCamRoles.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "webapi/BorvServerInfo.h"
#include "widget/button/BorvButton.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/srctree/BorvSrcListWidget.h"

namespace CamGroupCamSelectWidgetFile {

QString ArrowStyle(int normalKey, int disabledKey)
{
    const Skin *skin = GetSkinInstance();
    const QString normal = skin->GetPath(SKIN_MODULE::CAMERA, normalKey);
    return QStringLiteral("QPushButton{background-image: url(%1); background-repeat: no-repeat; "
                          "background-position: center;}QPushButton:hover:!pressed{background-image: url(%2);}"
                          "QPushButton:pressed{background-image: url(%3);}QPushButton:disabled{background-image: url(%4);}")
        .arg(normal, normal, normal, skin->GetPath(SKIN_MODULE::CAMERA, disabledKey));
}

BorvButton *MakeArrow(QWidget *parent, int normalKey, int disabledKey)
{
    auto *button = new BorvButton(parent);
    button->setFixedSize(32, 28);
    button->setStyleSheet(ArrowStyle(normalKey, disabledKey));
    button->setEnabled(false);
    return button;
}

// The tree's key of a chosen camera ("<item id>_<server id>") from its unique id
// ("<server id>_<item id>"), in one allocation.
QString TreeKey(const QString &uniqueId)
{
    const int cut = uniqueId.indexOf(QLatin1Char('_'));
    if (cut < 0)
        return uniqueId + QLatin1Char('_') + uniqueId;
    QString key(uniqueId.size(), Qt::Uninitialized);
    QChar *out = key.data();
    const QChar *in = uniqueId.constData();
    out = std::copy(in + cut + 1, in + uniqueId.size(), out);
    *out++ = QLatin1Char('_');
    std::copy(in, in + cut, out);
    return key;
}

}  // namespace CamGroupCamSelectWidgetFile

CamGroupCamSelectWidget::CamGroupCamSelectWidget(QWidget *parent, SRC_LIST_MODE mode)
    : QWidget(parent), m_scopeId(QUuid::createUuid().toByteArray()), m_mode(mode)
{
    using namespace CamGroupCamSelectWidgetFile;
    m_srcList = new BorvSrcListWidget(this, mode);
    m_srcList->setMinimumWidth(260);
    m_srcList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_srcList->SetDragScopeId(m_scopeId);
    connect(m_srcList, &BorvSrcListWidget::SigListLoadDone, this, &CamGroupCamSelectWidget::SlotSetCamSrcListFilter);
    connect(m_srcList, &BorvSrcListWidget::SigListModeChanged, this, &CamGroupCamSelectWidget::SlotSetCamSrcListFilter);
    connect(m_srcList, &BorvSrcListWidget::SigRequestReFilter, this, &CamGroupCamSelectWidget::SlotSetCamSrcListFilter);
    connect(m_srcList, &BorvSrcListWidget::SigItemSelectionChanged, this,
            &CamGroupCamSelectWidget::SlotUpdateBtnRightArrow);

    auto *arrows = new QWidget(this);
    arrows->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *arrowLayout = new QVBoxLayout(arrows);
    arrowLayout->setContentsMargins(0, 0, 0, 0);
    arrowLayout->setSpacing(28);
    m_rightArrow = MakeArrow(arrows, SKIN_CAMERA::ICON_RIGHT_NORMAL, SKIN_CAMERA::ICON_RIGHT_DISABLED);
    m_leftArrow = MakeArrow(arrows, SKIN_CAMERA::ICON_LEFT_NORMAL, SKIN_CAMERA::ICON_LEFT_DISABLED);
    arrowLayout->addStretch();
    arrowLayout->addWidget(m_rightArrow);
    arrowLayout->addWidget(m_leftArrow);
    arrowLayout->addStretch();
    connect(m_rightArrow, &QPushButton::clicked, this, &CamGroupCamSelectWidget::SlotBtnRightArrowClicked);
    connect(m_leftArrow, &QPushButton::clicked, this, &CamGroupCamSelectWidget::SlotBtnLeftArrowClicked);

    m_selectedList = new SelectedCamListWidget(this, false);
    m_selectedList->setMinimumWidth(335);
    m_selectedList->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_selectedList->SetDragScopeId(m_scopeId);
    // Every row the picker makes has one size hint (MakeSelectedCamItem): the list lays out its
    // rows by the first one's size instead of asking the delegate for each row's.
    m_selectedList->GetListView()->setUniformItemSizes(true);
    // Only cameras dragged from the tree are added: a drop of the list's own rows must not add
    // whatever the tree happens to have selected.
    connect(m_selectedList, &SelectedCamListWidget::SigItemFromSrcList, this,
            &CamGroupCamSelectWidget::SlotBtnRightArrowClicked);
    connect(m_selectedList, QOverload<const QStringList &>::of(&SelectedCamListWidget::SigRemoveCamItems), this,
            &CamGroupCamSelectWidget::SlotRemoveSelectedCamItem);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(m_srcList, 260);
    layout->addWidget(arrows, 0);
    layout->addWidget(m_selectedList, 335);
}

CamGroupCamSelectWidget::~CamGroupCamSelectWidget() = default;

QString CamGroupCamSelectWidget::GetCrvName(int crvId)
{
    BorvServerList *servers = GlobalStore::GetServerList();
    if (!servers)
        return QString();
    BorvServerInfo info;
    servers->GetServerInfo(crvId, info, true);
    return info.GetName();
}

QList<BorvDevInfo> CamGroupCamSelectWidget::GetSelectedCamList() const
{
    QList<BorvDevInfo> cameras;
    cameras.reserve(GetSelectedCamCount());
    VisitSelectedCams([&cameras](const BorvDevInfo &camera) {
        cameras << camera;
        return true;
    });
    return cameras;
}

int CamGroupCamSelectWidget::GetSelectedCamCount() const
{
    return m_selectedList->GetListView()->GetSourceModel()->rowCount();
}

bool CamGroupCamSelectWidget::VisitSelectedCams(const std::function<bool(const BorvDevInfo &)> &visit) const
{
    // The rows' items are read directly (the list's model is a plain QStandardItemModel).
    const QStandardItemModel *model = m_selectedList->GetListView()->GetSourceModel();
    BorvDevInfo camera{QString()};
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row);
        camera.id = item->data(SELECTED_CAM_ROLE_CAM_ID).toInt();
        camera.idOnRec = item->data(SELECTED_CAM_ROLE_ID_ON_REC).toInt();
        camera.crvId = item->data(SELECTED_CAM_ROLE_CRV_ID).toInt();
        camera.name = item->data(Qt::DisplayRole).toString();
        if (!visit(camera))
            return false;
    }
    return true;
}

void CamGroupCamSelectWidget::UpdateSelectedCamList(const QList<BorvDevInfo> &cameras)
{
    ClearSelectedCamList();
    m_selectedList->SetListEmpty(cameras.isEmpty());
    QList<QStandardItem *> rows;
    rows.reserve(cameras.size());
    QHash<int, QString> crvNames;
    ReserveChosen(cameras.size());
    for (const BorvDevInfo &camera : cameras) {
        rows << MakeSelectedCamItem(camera, QString(), &crvNames);
        AddChosen(camera.GetUniqueId());
    }
    m_selectedList->AppendItems(rows);
    SlotSetCamSrcListFilter();
}

void CamGroupCamSelectWidget::ClearSelectedCamList()
{
    m_selectedList->GetListView()->GetSourceModel()->removeRows(
        0, m_selectedList->GetListView()->GetSourceModel()->rowCount());
    m_chosenIds.clear();
    m_chosenKeys.clear();
    m_selectedList->SetListEmpty(true);
    m_rightArrow->setEnabled(false);
    m_leftArrow->setEnabled(false);
    SlotSetCamSrcListFilter();
}

void CamGroupCamSelectWidget::InsertToSelectedCamList(const BorvDevInfo &camera, const QString &sortValue)
{
    m_selectedList->AppendItems({MakeSelectedCamItem(camera, sortValue)});
    AddChosen(camera.GetUniqueId());
}

QStandardItem *CamGroupCamSelectWidget::MakeSelectedCamItem(const BorvDevInfo &camera, const QString &sortValue,
                                                            QHash<int, QString> *crvNames) const
{
    // A batch (crvNames given) reads the skin's colour at its first row only: the batch is made
    // in one go, the skin does not change within it.
    const bool batchStart = !crvNames || crvNames->isEmpty();
    QString crvName;
    if (!crvNames) {
        crvName = GetCrvName(camera.crvId);
    } else {
        auto known = crvNames->constFind(camera.crvId);
        if (known == crvNames->constEnd())
            known = crvNames->insert(camera.crvId, GetCrvName(camera.crvId));
        crvName = *known;
    }
    // Every row starts as a copy of one that holds each role a row has, so that a row's roles
    // are replaced in place instead of appended one by one; the two every row shares are set
    // once. A value the copy holds already is not set again (QStandardItem would compare it and
    // keep it, after allocating its list of changed roles).
    if (!m_rowPrototype || batchStart) {
        const QColor text =
            GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR);
        if (!m_rowPrototype || m_rowPrototype->data(Qt::ForegroundRole) != QVariant(text)) {
            m_rowPrototype.reset(new QStandardItem(QString()));
            m_rowPrototype->setData(QString(), SELECTED_CAM_ROLE_CRV_NAME);
            m_rowPrototype->setData(0, SELECTED_CAM_ROLE_CAM_ID);
            m_rowPrototype->setData(0, SELECTED_CAM_ROLE_ID_ON_REC);
            m_rowPrototype->setData(0, SELECTED_CAM_ROLE_CRV_ID);
            m_rowPrototype->setData(QSize(0, 29), Qt::SizeHintRole);
            m_rowPrototype->setData(text, Qt::ForegroundRole);
            m_rowPrototype->setData(QString(), SELECTED_CAM_ROLE_SORT_VALUE);
        }
    }
    QStandardItem *item = m_rowPrototype->clone();
    item->setData(camera.name, Qt::DisplayRole);
    item->setData(crvName, SELECTED_CAM_ROLE_CRV_NAME);
    item->setData(camera.id, SELECTED_CAM_ROLE_CAM_ID);
    if (camera.idOnRec != 0)
        item->setData(camera.idOnRec, SELECTED_CAM_ROLE_ID_ON_REC);
    if (camera.crvId != 0)
        item->setData(camera.crvId, SELECTED_CAM_ROLE_CRV_ID);
    if (!sortValue.isEmpty())
        item->setData(sortValue, SELECTED_CAM_ROLE_SORT_VALUE);
    return item;
}

void CamGroupCamSelectWidget::SetEnabled(bool enabled)
{
    if (!m_mask)
        m_mask = new BorvLoadingMask(this, LOADING_MASK_STYLE(0));
    if (enabled)
        m_mask->Hide();
    else
        m_mask->Show(false);
}

bool CamGroupCamSelectWidget::IsMasked() const
{
    return m_mask && !m_mask->isHidden();
}

QString CamGroupCamSelectWidget::GetSortValue(QTreeWidgetItem *)
{
    return QString();
}

void CamGroupCamSelectWidget::AddChosen(const QString &uniqueId)
{
    const int before = m_chosenIds.size();
    m_chosenIds.insert(uniqueId);
    if (m_chosenIds.size() != before)
        m_chosenKeys.insert(CamGroupCamSelectWidgetFile::TreeKey(uniqueId));
}

void CamGroupCamSelectWidget::RemoveChosen(const QString &uniqueId)
{
    if (m_chosenIds.remove(uniqueId))
        m_chosenKeys.remove(CamGroupCamSelectWidgetFile::TreeKey(uniqueId));
}

void CamGroupCamSelectWidget::ReserveChosen(int more)
{
    m_chosenIds.reserve(m_chosenIds.size() + more);
    m_chosenKeys.reserve(m_chosenKeys.size() + more);
}

void CamGroupCamSelectWidget::SlotSetCamSrcListFilter()
{
    // The tree shows the rows whose key ("<item id>_<server id>") is not a chosen camera's. A
    // row of another kind that shares a chosen camera's key hides with it: a camera must never
    // be offered twice. The keys follow the chosen ids as they change, so that a filter after
    // adding a few cameras to many does not write every key again.
    if (m_hiddenKeys.isEmpty()) {
        m_srcList->SetListFilterHiding(m_chosenKeys);
        return;
    }
    QSet<QString> keys = m_chosenKeys;
    keys.unite(m_hiddenKeys);
    m_srcList->SetListFilterHiding(keys);
}

void CamGroupCamSelectWidget::HideDevice(int crvId, int id)
{
    m_hiddenKeys.insert(CamGroupCamSelectWidgetFile::TreeKey(BorvDevInfo::GetUniqueIdString(crvId, id)));
}

void CamGroupCamSelectWidget::SlotRemoveSelectedCamItem(const QStringList &UniqueIdList)
{
    for (const QString &id : UniqueIdList)
        RemoveChosen(id);
    SlotSetCamSrcListFilter();
}

void CamGroupCamSelectWidget::SlotBtnRightArrowClicked()
{
    // All the chosen rows go in as one insertion: the list is sorted and drawn once.
    QList<QStandardItem *> rows;
    QHash<int, QString> crvNames;
    const QList<QTreeWidgetItem *> selected = m_srcList->GetSelectedItems();
    rows.reserve(selected.size());
    ReserveChosen(selected.size());
    for (QTreeWidgetItem *item : selected) {
        if (!item)
            continue;
        BorvDevInfo camera{QString()};
        camera.crvId = item->data(COL_CRV_ID, Qt::EditRole).toInt();
        camera.id = item->data(COL_ITEM_ID, Qt::EditRole).toInt();
        camera.idOnRec = item->data(COL_ID_ON_REC_SERVER, Qt::EditRole).toInt();
        camera.name = item->data(COL_NAME, Qt::EditRole).toString();
        rows << MakeSelectedCamItem(camera, GetSortValue(item), &crvNames);
        AddChosen(camera.GetUniqueId());
    }
    m_selectedList->AppendItems(rows);
    SlotSetCamSrcListFilter();
    m_srcList->ClearSelection();
}

void CamGroupCamSelectWidget::SlotBtnLeftArrowClicked()
{
    BorvAddDelListView *view = m_selectedList->GetListView();
    QList<int> rows;
    for (const QModelIndex &index : view->GetSelectedIndexes()) {
        const QStandardItem *item = view->GetItem(index);
        if (!item)
            continue;
        RemoveChosen(BorvDevInfo::GetUniqueIdString(item->data(SELECTED_CAM_ROLE_CRV_ID).toInt(),
                                                     item->data(SELECTED_CAM_ROLE_CAM_ID).toInt()));
        rows << item->row();
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows)
        m_selectedList->RemoveRow(row);
    SlotSetCamSrcListFilter();
}

void CamGroupCamSelectWidget::SlotUpdateBtnRightArrow()
{
    // Asked on every change of the tree's selection: whether there is one, not the list of it.
    m_rightArrow->setEnabled(m_srcList->GetTree()->selectionModel()->hasSelection());
}

void CamGroupCamSelectWidget::SlotUpdateBtnLeftArrow(const QItemSelection &, const QItemSelection &)
{
    m_leftArrow->setEnabled(!m_selectedList->GetListView()->GetSelectedIndexes().isEmpty());
}

void CamGroupCamSelectWidget::SetTransparentBg(bool transparent)
{
    m_transparentBg = transparent;
    update();
}

void CamGroupCamSelectWidget::paintEvent(QPaintEvent *)
{
    // A plain fill: a sheet of the picker's own would be matched again for every widget in it.
    if (!m_transparentBg) {
        QPainter(this).fillRect(rect(), QColor(0xE3, 0xE6, 0xE8));
    }
}

void CamGroupCamSelectWidget::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        m_srcList->LoadSrcList();
        m_srcList->SetSelectEnable(true);
    }
    QWidget::showEvent(event);
}
