#include "apps/smartsearch/CamTreeComboBox.h"

#include <QEvent>
#include <QListWidgetItem>

#include <algorithm>

#include "apps/smartsearch/CamTreeComboBoxDelgate.h"
#include "store/BorvCamExtraCfg.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "widget/MainDialogBase.h"
#include "widget/selector/TreeComboBoxListWidget.h"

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
    List()->setItemDelegate(new CamTreeComboBoxDelgate(List()));
    QAbstractItemModel *model = List()->model();
    auto bump = [this] { ++m_rowsVersion; };
    connect(model, &QAbstractItemModel::rowsInserted, this, bump);
    connect(model, &QAbstractItemModel::rowsRemoved, this, bump);
    connect(model, &QAbstractItemModel::rowsMoved, this, bump);
    connect(model, &QAbstractItemModel::layoutChanged, this, bump);
    connect(model, &QAbstractItemModel::modelReset, this, bump);
}

CamTreeComboBox::~CamTreeComboBox() = default;

// ---- Filling -------------------------------------------------------------------------------

QListWidgetItem *CamTreeComboBox::AppendRow(const QString &name, const QString &tooltip, const BorvDevInfo &cam)
{
    auto *item = new QListWidgetItem(kIndentLeaf + name);
    item->setData(Qt::ToolTipRole, tooltip);
    item->setData(ROLE_KEY, QVariant::fromValue(cam));
    item->setData(ROLE_CHILD, false);
    return item;
}

void CamTreeComboBox::AddCamItem(const BorvDevInfo &cam, bool leaf, bool enabled)
{
    const int row = List()->count();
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
    QListWidgetItem *item = AppendRow(cam.name, tooltip, cam);
    const bool fisheye = cam.stmFisheyeType != 0;
    if (fisheye) {
        item->setData(ROLE_FISHEYE_PARENT, !regions.isEmpty());
        item->setData(ROLE_REGION_TYPE, -1);
        leaf = regions.isEmpty();
    }
    List()->addItem(item);
    m_appending = item;
    UpdateTreeStyle(row, cam.name, leaf);
    UpdateItem(row, enabled);
    NoteAppended(item);
    if (fisheye) {
        for (const FisheyeRegionInfo &region : regions) {
            const int regionRow = List()->count();
            QListWidgetItem *regionItem = AppendRow(region.name, region.name, cam);
            regionItem->setData(ROLE_CHILD, true);
            regionItem->setData(ROLE_REGION_ID, region.id);
            regionItem->setData(ROLE_REGION_TYPE, region.type);
            List()->addItem(regionItem);
            m_appending = regionItem;
            UpdateTreeStyle(regionRow, region.name, true);
            UpdateItem(regionRow, enabled);
            NoteAppended(regionItem);
        }
    }
    m_appending = nullptr;
    m_lastAdded = item;
    m_lastAddedVersion = m_rowsVersion;
    RefreshLayoutAfterAdd();
}

void CamTreeComboBox::RefreshLayoutAfterAdd()
{
    // The pop-up's height grows with the rows up to its display unit, then stays.
    if (List()->count() <= m_displayUnit + 1) {
        UpdateLayout();
    }
}

void CamTreeComboBox::SetItemCollapse(const BorvDevInfo &cam)
{
    // The window collapses a fisheye camera or a folder right after adding it: that row needs
    // no walk through the list (nothing was added or removed since).
    if (m_lastAdded && m_lastAddedVersion == m_rowsVersion && KeyMatches(m_lastAdded, cam)) {
        // Only the row's own children go: it is the last row then, and the nearest parent mark
        // (and group mark, for a group) for the rows added next, as a walk would find.
        QListWidgetItem *item = m_lastAdded;
        const bool marksHeld = m_marksVersion == m_rowsVersion && !Flag(item, ROLE_UNDER_HEADER);
        CollapseItem(item);
        if (marksHeld && List()->count() > 0 && List()->item(List()->count() - 1) == item) {
            const bool group = Flag(item, ROLE_GROUP);
            if (group || Flag(item, ROLE_FISHEYE_PARENT)) {
                m_lastParent = item;
            }
            if (group) {
                m_lastGroup = item;
            }
            m_marksVersion = m_rowsVersion;
        }
        return;
    }
    CollapseItem(List()->item(GetItemIdxByKey(QVariant::fromValue(cam))));
}

void CamTreeComboBox::ClearItem()
{
    BorvTreeComboBox::ClearItem();
    SetCustmDefIdx(-1);
    m_defaultSet = false;
    m_lastGroup = nullptr;
    m_lastParent = nullptr;
    m_lastAdded = nullptr;
    m_marksVersion = m_rowsVersion;
}

void CamTreeComboBox::EnsureMarks()
{
    if (m_marksVersion == m_rowsVersion) {
        return;
    }
    m_lastGroup = nullptr;
    m_lastParent = nullptr;
    for (int row = List()->count() - 1; row >= 0 && !m_lastGroup; --row) {
        QListWidgetItem *item = List()->item(row);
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
    m_marksVersion = m_rowsVersion;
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
    m_marksVersion = m_rowsVersion;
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
    QListWidgetItem *item = List()->item(row);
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
    QFont font = List()->font();
    font.setWeight(75);
    item->setData(Qt::FontRole, font);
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
    for (int up = List()->row(item); up >= 0; --up) {
        QListWidgetItem *candidate = List()->item(up);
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
    const int row = List()->row(item);
    while (row + 1 < List()->count()) {
        QListWidgetItem *next = List()->item(row + 1);
        if (!Flag(next, ROLE_CHILD) || (fisheye && !IsRegionRow(next))) {
            break;
        }
        hidden.append(List()->takeItem(row + 1));
    }
    item->setData(ROLE_COLLAPSED, true);
}

void CamTreeComboBox::ExpandItem(QListWidgetItem *item)
{
    if (!item) {
        return;
    }
    const int row = List()->row(item);
    const QList<QListWidgetItem *> hidden = CollapsedChildren().take(item);
    for (int i = 0; i < hidden.size(); ++i) {
        List()->insertItem(row + 1 + i, hidden.at(i));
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
    List()->blockSignals(false);
}

// ---- Keys and selection --------------------------------------------------------------------

int CamTreeComboBox::GetItemIdxByKey(QVariant key)
{
    if (!key.canConvert<BorvDevInfo>()) {
        return -1;
    }
    const BorvDevInfo wanted = key.value<BorvDevInfo>();
    const int count = List()->count();
    for (int row = 0; row < count; ++row) {
        if (KeyMatches(List()->item(row), wanted)) {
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
    const int count = List()->count();
    for (int row = 0; row < count; ++row) {
        QListWidgetItem *item = List()->item(row);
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
    const QListWidgetItem *item = List()->currentItem();
    m_stored = CamOf(item);
    m_stored.auxId = item ? item->data(ROLE_REGION_ID).toInt() : 0;
}

void CamTreeComboBox::RevertSelection()
{
    SetCurIdxByKey(QVariant::fromValue(m_stored), true);
}

QString CamTreeComboBox::GetEntryName() const
{
    const QListWidgetItem *item = GetListWidget()->currentItem();
    return item ? item->text().trimmed() : QString();
}

FisheyeRegionInfo CamTreeComboBox::GetCurRegionInfo() const
{
    const QListWidgetItem *item = GetListWidget()->currentItem();
    const BorvDevInfo cam = CamOf(item);
    const int region = item ? item->data(ROLE_REGION_ID).toInt() : 0;
    return GlobalStore::GetCamExtraCfg()->GetRegionInfo(cam.crvId, cam.idOnRec, region);
}

BorvDevInfo CamTreeComboBox::GetItemCam(int row) const
{
    return CamOf(GetListWidget()->item(row));
}

void CamTreeComboBox::SortListWidget(Qt::SortOrder order)
{
    if (HasList()) {
        List()->sortItems(order);
    }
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
