#include "widget/folder/BorvDirView.h"

#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>

#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "webapi/BorvServerInfo.h"
#include "widget/folder/BorvDirLister.h"
#include "widget/window/BorvMsgWidget.h"

BorvDirView::BorvDirView(QWidget *parent, int serverId, DIR_LIST_MODE mode)
    : BorvTreeView(parent, false), m_serverId(serverId), m_mode(mode)
{
    setAnimated(true);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    InitModel();
    const Skin *skin = GetSkinInstance();
    m_arrows[0] = QPixmap(skin->GetPath(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_BTN_ICON_COLLAPSE));
    m_arrows[1] = QPixmap(skin->GetPath(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_BTN_ICON_EXPAND));
    m_lister = new BorvDirLister(this, serverId, mode);
    connect(m_lister, &BorvDirLister::SigBeforeList, this, &BorvDirView::SigBeforeList);
    connect(m_lister, &BorvDirLister::SigListed, this, &BorvDirView::SigListed);
    connect(m_lister, &BorvDirLister::SigBeforeFileList, this, &BorvDirView::SigBeforeFileList);
    connect(m_lister, &BorvDirLister::SigListFileBack, this, &BorvDirView::SigListFileBack);
    connect(m_lister, &BorvDirLister::SigShareDirListed, this, &BorvDirView::SlotUpdateShareDirList);
    connect(m_lister, &BorvDirLister::SigDirListed, this, &BorvDirView::SlotUpdateDirList);
    connect(m_lister, &BorvDirLister::SigShareDirListFailed, this, &BorvDirView::SlotListFailed);
    connect(m_lister, &BorvDirLister::SigDirListFailed, this, &BorvDirView::SlotListFailed);
    connect(m_lister, &BorvDirLister::SigFileListFailed, this, &BorvDirView::SlotListFailed);
    m_pendingFileList = (mode == DIR_LIST_MP4);
}

BorvDirView::~BorvDirView() = default;

void BorvDirView::InitModel()
{
    m_model = new QStandardItemModel(this);
    m_model->setColumnCount(1);
    setModel(m_model);
    InsertModelName();
}

void BorvDirView::InsertModelName()
{
    QString name;
    if (m_mode == DIR_LIST_FOLDER || m_serverId != 0) {
        if (BorvServerList *servers = GlobalStore::GetServerList()) {
            name = servers->GetServerInfo(m_serverId).GetName();
        }
    } else if (BorvSessionData *session = GlobalStore::GetSession()) {
        name = session->GetStrData(QStringLiteral("hostname"), QString());
    }
    m_model->insertRow(0);
    const QModelIndex root = m_model->index(0, 0);
    m_model->setData(root, name, Qt::EditRole);
    m_model->insertColumns(0, 1, root);
    DisableSelect(root);
}

void BorvDirView::DisableSelect(QModelIndex index)
{
    if (QStandardItem *item = m_model->itemFromIndex(index)) {
        item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
    }
}

void BorvDirView::SetPaddingLeft(int padding)
{
    m_paddingLeft = padding;
    header()->setOffset(-padding);
}

void BorvDirView::SetPattern(const QString &pattern)
{
    m_lister->SetPattern(pattern);
}

void BorvDirView::SelectIndex(QModelIndex index)
{
    setCurrentIndex(index);
}

void BorvDirView::Reset()
{
    const QModelIndex root = m_model->index(0, 0);
    collapse(root);
    m_model->removeRows(0, m_model->rowCount(root), root);
    clearSelection();
}

void BorvDirView::RefreshDir(QString path)
{
    m_lister->ListDir(path, QString());
}

void BorvDirView::RefreshParentDir(QString path)
{
    m_lister->ListDir(GetParentPath(path), path);
}

void BorvDirView::RefreshFile(QString path)
{
    m_lister->ListFile(path);
}

QString BorvDirView::SelectedRole(int role) const
{
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty()) {
        return QString();
    }
    if (selected.size() >= 2) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Selected index number '%d' mismatch", int(selected.size()));
    }
    return selected.first().data(role).toString();
}

QString BorvDirView::GetSelectedDirPath() const
{
    return SelectedRole(ROLE_PATH);
}

QString BorvDirView::GetSelectedDirRealPath() const
{
    return SelectedRole(ROLE_REAL_PATH);
}

void BorvDirView::SlotRefresh()
{
    Reset();
    m_lister->ListShare();
}

QModelIndex BorvDirView::AppendChildDir(QModelIndex parent, const DirData &dir)
{
    m_model->setData(parent, true, ROLE_LISTED);
    const int row = m_model->rowCount(parent);
    m_model->insertRow(row, parent);
    const QModelIndex index = m_model->index(row, 0, parent);
    m_model->setData(index, dir.name, Qt::EditRole);
    m_model->setData(index, dir.path, ROLE_PATH);
    m_model->setData(index, false, ROLE_LISTED);
    m_model->setData(index, dir.realPath, ROLE_REAL_PATH);
    m_model->insertColumns(0, 1, index);
    return index;
}

void BorvDirView::SlotUpdateShareDirList(QList<DirData> ShareDirList)
{
    const QModelIndex root = m_model->index(0, 0);
    if (!root.isValid()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Name index not valid, update share dir list abort");
        return;
    }
    m_model->removeRows(0, m_model->rowCount(root), root);
    for (const DirData &share : ShareDirList) {
        AddShareDir(share);
    }
    expand(root);
}

void BorvDirView::AddShareDir(const DirData &share)
{
    const QModelIndex root = m_model->index(0, 0);
    AppendChildDir(root, share);
    const QModelIndex first = m_model->index(0, 0, root);
    if (!selectionModel()->selectedIndexes().isEmpty() || !first.isValid()) {
        return;
    }
    if (m_mode == DIR_LIST_FOLDER) {
        setCurrentIndex(first);
    } else if (m_pendingFileList) {
        m_pendingFileList = false;
        setCurrentIndex(first);
        RefreshFile(first.data(ROLE_PATH).toString());
    }
}

void BorvDirView::SlotUpdateDirList(QString strParentPath, QList<DirData> DirList, QString strChildPath)
{
    const QPersistentModelIndex parent = FindIndex(strParentPath);
    if (!parent.isValid()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Index of refresh dir '%s' not found, update dir list abort",
                 qUtf8Printable(strParentPath));
        return;
    }
    m_model->removeRows(0, m_model->rowCount(parent), parent);
    // A listing holds the children of one folder: each parent is searched for once, not once per
    // entry, and the child to select is found among the rows just added.
    QHash<QString, QPersistentModelIndex> parents;
    parents.insert(strParentPath, parent);
    QPersistentModelIndex child;
    for (const DirData &dir : DirList) {
        const QString parentPath = GetParentPath(dir.path);
        auto found = parents.constFind(parentPath);
        if (found == parents.constEnd()) {
            found = parents.insert(parentPath, FindIndex(parentPath));
        }
        if (!found.value().isValid()) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Parent index with path '%s' not valid",
                     qUtf8Printable(parentPath));
            continue;
        }
        const QModelIndex added = AppendChildDir(found.value(), dir);
        if (!child.isValid() && !strChildPath.isEmpty() && dir.path == strChildPath) {
            child = added;
        }
    }
    if (!strChildPath.isEmpty() && m_mode == DIR_LIST_FOLDER) {
        if (!child.isValid()) {
            child = FindIndex(strChildPath);
        }
        if (child.isValid()) {
            setCurrentIndex(child);
            scrollTo(child, QAbstractItemView::EnsureVisible);
        }
    }
    expand(parent);
}

QString BorvDirView::GetParentPath(QString path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Parent path not found, returning path = '%s'",
                 qUtf8Printable(path));
        return path;
    }
    return path.left(slash);
}

QModelIndex BorvDirView::FindIndex(QString path) const
{
    const QModelIndexList hits =
        m_model->match(m_model->index(0, 0), ROLE_PATH, path, 1,
                       Qt::MatchFixedString | Qt::MatchCaseSensitive | Qt::MatchRecursive);
    if (hits.isEmpty()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Index of path '%s' not found in model", qUtf8Printable(path));
        return QModelIndex();
    }
    return hits.first();
}

int BorvDirView::GetIndentLevel(const QModelIndex &index) const
{
    int level = 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        ++level;
    }
    return level;
}

bool BorvDirView::InIconRect(const QModelIndex &index, const QPoint &point) const
{
    const int level = GetIndentLevel(index);
    const int left = level * indentation() + m_paddingLeft;
    return left < point.x() && point.x() < left + indentation();
}

void BorvDirView::SlotListFailed(QString strErrorMsg)
{
    BorvMsgWidget::ShowMsgBox(this, strErrorMsg, ICON_TYPE_EXCLAMATION, MSG_BTNS_OK);
}

void BorvDirView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStandardItem *item = m_model->itemFromIndex(index);
    if (!item) {
        return;
    }
    painter->save();
    const Skin *skin = GetSkinInstance();
    const QRect r = option.rect;
    QColor background;
    if (selectionModel() && selectionModel()->selectedIndexes().contains(index)) {
        background = skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_SELECT_COLOR);
    } else if (visualRect(index).contains(viewport()->mapFromGlobal(QCursor::pos()))) {
        background = skin->GetColor(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_MOUSE_OVER_COLOR);
    } else {
        background = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR);
    }
    painter->fillRect(r, background);
    QFont font = painter->font();
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    painter->setFont(font);
    const int level = GetIndentLevel(index);
    const qreal dpr = m_arrows[0].devicePixelRatio() > 0 ? m_arrows[0].devicePixelRatio() : 1.0;
    QRect textRect = r;
    textRect.setLeft(r.left() + int(m_arrows[0].width() / dpr + level * indentation() + m_paddingLeft));
    const QString full = item->text();
    const QString shown = QFontMetrics(font).elidedText(full, Qt::ElideRight, textRect.right() - textRect.left() + 1);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    // Written while painting: the tool tip shows the full name only while it is cut.
    const QString tip = shown == full ? QString() : full;
    if (item->toolTip() != tip) {
        item->setToolTip(tip);
    }
    const bool expanded = isExpanded(index);
    if (!(expanded && !m_model->hasChildren(index))) {
        const QPixmap &arrow = m_arrows[expanded ? 1 : 0];
        const qreal adpr = arrow.devicePixelRatio() > 0 ? arrow.devicePixelRatio() : 1.0;
        const QRectF target(level * indentation() + m_paddingLeft + r.left(),
                            r.top() + int((r.height() - arrow.height() / adpr) * 0.5),
                            qRound(arrow.width() / adpr), qRound(arrow.height() / adpr));
        painter->drawPixmap(target, arrow, QRectF(arrow.rect()));
    }
    painter->restore();
}

bool BorvDirView::HandleMousePress(const QModelIndex &index, bool inIcon)
{
    if (!index.isValid()) {
        return false;
    }
    if (inIcon) {
        if (index.data(ROLE_LISTED).toBool()) {
            return false;
        }
        RefreshDir(index.data(ROLE_PATH).toString());
        return true;
    }
    if (index != currentIndex() && (index.flags() & Qt::ItemIsSelectable) &&
        (m_mode == DIR_LIST_IMAGE || m_mode == DIR_LIST_MP4)) {
        RefreshFile(index.data(ROLE_PATH).toString());
    }
    return false;
}

void BorvDirView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndexList remembered = selectionModel()->selectedIndexes();
    const QModelIndex index = indexAt(event->pos());
    if (!HandleMousePress(index, InIconRect(index, event->pos()))) {
        BorvTreeView::mousePressEvent(event);
    }
    if (selectionModel()->selectedIndexes().isEmpty()) {
        for (const QModelIndex &kept : remembered) {
            setCurrentIndex(kept);
        }
    }
    viewport()->update();
}

void BorvDirView::mouseDoubleClickEvent(QMouseEvent *event)
{
    BorvTreeView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && !index.data(ROLE_LISTED).toBool()) {
        const QString path = index.data(ROLE_PATH).toString();
        if (!path.isEmpty()) {
            RefreshDir(path);
        }
    }
}
