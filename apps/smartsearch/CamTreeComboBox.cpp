#include "apps/smartsearch/CamTreeComboBox.h"

#include <QEvent>
#include <QListWidgetItem>

#include <algorithm>

#include "apps/smartsearch/CamTreeComboBoxDelgate.h"
#include "store/BorvCamExtraCfg.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "widget/selector/TreeComboBoxListWidget.h"
#include "widget/window/MainDialogBase.h"

namespace CamTreeComboBoxFile {

const QString kIndentLeaf = QStringLiteral("     ");        // five blanks
const QString kIndentFlat = QStringLiteral("       ");      // seven
const QString kIndentChild = QStringLiteral("         ");   // nine

bool Flag(const QListWidgetItem *item, int role)
{
    return item && item->data(role).toBool();
}

bool IsRegionRow(const QListWidgetItem *item)
{
    return item && item->data(CamTreeComboBox::ROLE_REGION_ID).isValid();
}

BorvDevInfo CamOf(const QListWidgetItem *item)
{
    return item ? item->data(CamTreeComboBox::ROLE_KEY).value<BorvDevInfo>() : BorvDevInfo(QString());
}

// Whether the row stands for the wanted server, camera, mount and region. The row's record is
// read in place: a copy of it for each row of a long list costs its strings.
bool KeyMatches(const QListWidgetItem *item, const BorvDevInfo &wanted)
{
    static const BorvDevInfo none{QString()};
    const QVariant key = item->data(CamTreeComboBox::ROLE_KEY);
    const BorvDevInfo &cam = key.userType() == qMetaTypeId<BorvDevInfo>()
                                 ? *static_cast<const BorvDevInfo *>(key.constData())
                                 : none;
    return cam.crvId == wanted.crvId && cam.idOnRec == wanted.idOnRec && cam.mountId == wanted.mountId &&
           item->data(CamTreeComboBox::ROLE_REGION_ID).toInt() == wanted.auxId;
}

}  // namespace CamTreeComboBoxFile

using namespace CamTreeComboBoxFile;

CamTreeComboBox::CamTreeComboBox(QWidget *parent) : BorvTreeComboBox(parent), m_stored(QString())
{
    // The pop-up list is made when first opened or asked for; its delegate comes with it
    // (OnListMade). Rows are added, folded and found without it.
}

CamTreeComboBox::~CamTreeComboBox() = default;

void CamTreeComboBox::OnListMade()
{
    List()->setItemDelegate(new CamTreeComboBoxDelgate(List()));
}

// ---- Filling -------------------------------------------------------------------------------

QListWidgetItem *CamTreeComboBox::NewRow(const QString &name, const QString &tooltip, const BorvDevInfo &cam)
{
    auto *item = new QListWidgetItem(kIndentLeaf + name);
    item->setData(Qt::ToolTipRole, tooltip);
    item->setData(ROLE_KEY, QVariant::fromValue(cam));
    item->setData(ROLE_CHILD, false);
    return item;
}

void CamTreeComboBox::AddCamItem(const BorvDevInfo &cam, bool leaf, bool enabled)
{
    const int row = RowCount();
    // A region is found again by its id: one without a positive id (a server's broken entry)
    // could not be told from the camera itself, so it is left out.
    QMap<int, FisheyeRegionInfo> regions =
        GlobalStore::GetCamExtraCfg()->GetRegionMap(cam.crvId, cam.idOnRec);
    while (!regions.isEmpty() && regions.firstKey() <= 0) {
        regions.erase(regions.begin());
    }
    if (!m_defaultSet && leaf) {
        SetCustmDefIdx(row);
        m_defaultSet = true;
    }
    QString tooltip = cam.name;
    const QString status = GetCamStatusStr(cam.camStatus);
    if (!status.isEmpty()) {
        tooltip += QLatin1Char(' ') + status;
    }
    EnsureMarks();
    QListWidgetItem *item = NewRow(cam.name, tooltip, cam);
    const bool fisheye = cam.stmFisheyeType != 0;
    if (fisheye) {
        item->setData(ROLE_FISHEYE_PARENT, !regions.isEmpty());
        item->setData(ROLE_REGION_TYPE, -1);
        leaf = regions.isEmpty();
    }
    AppendRow(item);
    m_appending = item;
    UpdateTreeStyle(row, cam.name, leaf);
    UpdateItem(row, enabled);
    NoteAppended(item);
    if (fisheye) {
        for (const FisheyeRegionInfo &region : regions) {
            const int regionRow = RowCount();
            QListWidgetItem *regionItem = NewRow(region.name, region.name, cam);
            regionItem->setData(ROLE_CHILD, true);
            regionItem->setData(ROLE_REGION_ID, region.id);
            regionItem->setData(ROLE_REGION_TYPE, region.type);
            AppendRow(regionItem);
            m_appending = regionItem;
            UpdateTreeStyle(regionRow, region.name, true);
            UpdateItem(regionRow, enabled);
            NoteAppended(regionItem);
        }
    }
    m_appending = nullptr;
    m_lastAdded = item;
    m_lastAddedVersion = RowsVersion();
    RefreshLayoutAfterAdd();
}

void CamTreeComboBox::RefreshLayoutAfterAdd()
{
    // The pop-up's height grows with the rows up to its display unit, then stays.
    if (RowCount() <= m_displayUnit + 1) {
        UpdateLayout();
    }
}

void CamTreeComboBox::SetItemCollapse(const BorvDevInfo &cam)
{
    // The window collapses a fisheye camera or a folder right after adding it: that row needs
    // no walk through the list (nothing was added or removed since).
    if (m_lastAdded && m_lastAddedVersion == RowsVersion() && KeyMatches(m_lastAdded, cam)) {
        // Only the row's own children go: it is the last row then, and the nearest parent mark
        // (and group mark, for a group) for the rows added next, as a walk would find.
        QListWidgetItem *item = m_lastAdded;
        const bool marksHeld = m_marksVersion == RowsVersion() && !Flag(item, ROLE_UNDER_HEADER);
        CollapseItem(item);
        if (marksHeld && RowCount() > 0 && RowItem(RowCount() - 1) == item) {
            const bool group = Flag(item, ROLE_GROUP);
            if (group || Flag(item, ROLE_FISHEYE_PARENT)) {
                m_lastParent = item;
            }
            if (group) {
                m_lastGroup = item;
            }
            m_marksVersion = RowsVersion();
        }
        return;
    }
    CollapseItem(RowItem(GetItemIdxByKey(QVariant::fromValue(cam))));
}

void CamTreeComboBox::ClearItem()
{
    BorvTreeComboBox::ClearItem();
    SetCustmDefIdx(-1);
    m_defaultSet = false;
    m_lastGroup = nullptr;
    m_lastParent = nullptr;
    m_lastAdded = nullptr;
    m_marksVersion = RowsVersion();
}

void CamTreeComboBox::EnsureMarks()
{
    if (m_marksVersion == RowsVersion()) {
        return;
    }
    m_lastGroup = nullptr;
    m_lastParent = nullptr;
    for (int row = RowCount() - 1; row >= 0 && !m_lastGroup; --row) {
        QListWidgetItem *item = RowItem(row);
        if (Flag(item, ROLE_UNDER_HEADER)) {
            continue;
        }
        const bool group = Flag(item, ROLE_GROUP);
        if (!m_lastParent && (group || Flag(item, ROLE_FISHEYE_PARENT))) {
            m_lastParent = item;
        }
        if (group) {
            m_lastGroup = item;
        }
    }
    m_marksVersion = RowsVersion();
}

void CamTreeComboBox::NoteAppended(QListWidgetItem *item)
{
    const bool group = Flag(item, ROLE_GROUP);
    if (group || Flag(item, ROLE_FISHEYE_PARENT)) {
        m_lastParent = item;
    }
    if (group) {
        m_lastGroup = item;
    }
    m_marksVersion = RowsVersion();
}

// ---- Tree ----------------------------------------------------------------------------------

QListWidgetItem *CamTreeComboBox::FindParent(const QListWidgetItem *item)
{
    if (item && item == m_appending) {
        // The row being appended: its parent is the nearest mark above the end of the list.
        return Flag(item, ROLE_CHILD) ? m_lastParent : m_lastGroup;
    }
    return GetParentNode(item);
}

void CamTreeComboBox::UpdateTreeStyle(int row, const QString &text, bool leaf)
{
    if (!IsTreeMode()) {
        return;
    }
    QListWidgetItem *item = RowItem(row);
    if (!item) {
        return;
    }
    if (leaf) {
        if (!IsCollapsible()) {
            item->setText(kIndentFlat + text);
        } else if (FindParent(item)) {
            item->setText(kIndentChild + text);
            item->setData(ROLE_CHILD, true);
        } else {
            item->setText(kIndentLeaf + text);
        }
        return;
    }
    EmboldenRow(item);
    item->setText(kIndentChild + text);
    if (!Flag(item, ROLE_FISHEYE_PARENT)) {
        item->setData(ROLE_GROUP, true);
    } else if (IsCollapsible() && FindParent(item)) {
        // A fisheye camera inside a group folds away with the group's other rows.
        item->setData(ROLE_CHILD, true);
    }
}

QListWidgetItem *CamTreeComboBox::GetParentNode(const QListWidgetItem *item)
{
    if (!item) {
        return nullptr;
    }
    const bool child = Flag(item, ROLE_CHILD);
    for (int up = RowOf(item); up >= 0; --up) {
        QListWidgetItem *candidate = RowItem(up);
        if (candidate == item || Flag(candidate, ROLE_UNDER_HEADER)) {
            continue;
        }
        if (Flag(candidate, ROLE_FISHEYE_PARENT)) {
            if (child) {
                return candidate;
            }
        } else if (Flag(candidate, ROLE_GROUP)) {
            return candidate;
        }
    }
    return nullptr;
}

void CamTreeComboBox::CollapseItem(QListWidgetItem *item)
{
    // Only a group and a fisheye camera with regions fold: a leaf would take the next rows
    // under a group with it.
    const bool fisheye = Flag(item, ROLE_FISHEYE_PARENT);
    if (!item || Flag(item, ROLE_COLLAPSED) || !(fisheye || Flag(item, ROLE_GROUP))) {
        return;
    }
    // A fisheye camera folds its regions; a group every row under it.
    QList<QListWidgetItem *> &hidden = CollapsedChildren()[item];
    const int row = RowOf(item);
    while (row + 1 < RowCount()) {
        QListWidgetItem *next = RowItem(row + 1);
        if (!Flag(next, ROLE_CHILD) || (fisheye && !IsRegionRow(next))) {
            break;
        }
        hidden.append(TakeRow(row + 1));
    }
    item->setData(ROLE_COLLAPSED, true);
}

void CamTreeComboBox::ExpandItem(QListWidgetItem *item)
{
    if (!item) {
        return;
    }
    const int row = RowOf(item);
    const QList<QListWidgetItem *> hidden = CollapsedChildren().take(item);
    for (int i = 0; i < hidden.size(); ++i) {
        InsertRow(row + 1 + i, hidden.at(i));
    }
    item->setData(ROLE_COLLAPSED, false);
}

void CamTreeComboBox::ToggleCollapse(QPoint posInMainDialog)
{
    List()->blockSignals(false);
    QWidget *root = GetMainDialog();
    if (!root) {
        root = window();
    }
    const QPoint point = List()->viewport()->mapFromGlobal(root->mapToGlobal(posInMainDialog));
    QListWidgetItem *item = List()->itemAt(point);
    if (List()->isHidden() || !item) {
        return;
    }
    const bool group = Flag(item, ROLE_GROUP);
    if (!group && !Flag(item, ROLE_FISHEYE_PARENT)) {
        return;
    }
    if (Flag(item, ROLE_UNDER_HEADER)) {
        return;
    }
    if (!group && point.x() > kArrowWidth) {
        return;  // the camera itself is chosen
    }
    // Keeps the click from choosing the row; let through again at the next toggle.
    List()->blockSignals(true);
    if (Flag(item, ROLE_COLLAPSED)) {
        ExpandItem(item);
    } else {
        CollapseItem(item);
    }
    UpdateLayout();
}

void CamTreeComboBox::SlotUnBlockListWidgetSignal()
{
    if (HasList()) {
        List()->blockSignals(false);
    }
}

// ---- Keys and selection --------------------------------------------------------------------

int CamTreeComboBox::GetItemIdxByKey(QVariant key)
{
    if (!key.canConvert<BorvDevInfo>()) {
        return -1;
    }
    const BorvDevInfo wanted = key.value<BorvDevInfo>();
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        if (KeyMatches(RowItem(row), wanted)) {
            return row;
        }
    }
    return -1;
}

void CamTreeComboBox::ExpandParent(const QVariant &key)
{
    if (!key.canConvert<BorvDevInfo>()) {
        return;
    }
    const BorvDevInfo wanted = key.value<BorvDevInfo>();
    const int count = RowCount();
    for (int row = 0; row < count; ++row) {
        QListWidgetItem *item = RowItem(row);
        const BorvDevInfo cam = CamOf(item);
        if (wanted.mountId > 0) {
            if (cam.mountId == wanted.mountId) {
                ExpandItem(item);
                return;
            }
        } else if (wanted.auxId > 0) {
            if (cam.crvId == wanted.crvId && cam.idOnRec == wanted.idOnRec && cam.auxId == 0 &&
                !IsRegionRow(item)) {
                ExpandItem(item);
                return;
            }
        } else {
            return;
        }
    }
}

void CamTreeComboBox::StoreSelection()
{
    const QListWidgetItem *item = CurrentRowItem();
    m_stored = CamOf(item);
    m_stored.auxId = item ? item->data(ROLE_REGION_ID).toInt() : 0;
}

void CamTreeComboBox::RevertSelection()
{
    SetCurIdxByKey(QVariant::fromValue(m_stored), true);
}

QString CamTreeComboBox::GetEntryName() const
{
    const QListWidgetItem *item = CurrentRowItem();
    return item ? item->text().trimmed() : QString();
}

FisheyeRegionInfo CamTreeComboBox::GetCurRegionInfo() const
{
    const QListWidgetItem *item = CurrentRowItem();
    const BorvDevInfo cam = CamOf(item);
    const int region = item ? item->data(ROLE_REGION_ID).toInt() : 0;
    return GlobalStore::GetCamExtraCfg()->GetRegionInfo(cam.crvId, cam.idOnRec, region);
}

BorvDevInfo CamTreeComboBox::GetItemCam(int row) const
{
    return CamOf(RowItem(row));
}

void CamTreeComboBox::SortListWidget(Qt::SortOrder order)
{
    // The list's own sort (stable, by text, the current row following its item).
    List()->sortItems(order);
}

bool CamTreeComboBox::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = BorvTreeComboBox::eventFilter(watched, event);
    if (HasList() && watched == List()) {
        if (QListWidgetItem *current = List()->currentItem()) {
            if (event->type() == QEvent::Show) {
                current->setData(ROLE_HOVER_MARK, true);
            } else if (event->type() == QEvent::Enter) {
                current->setData(ROLE_HOVER_MARK, false);
            }
        }
    }
    return handled;
}
