/*
 * Paints the rows of the network interface list and works out their height, taking the content
 * from the model's roles and nearly all measures from the skin. A closed row shows an icon, the
 * name and the status; an open one adds a table of the bond's members, if there are any, and below
 * it five lines of label and value. DrawExpListInterface returns the height DrawExpList has to
 * skip before those lines. sizeHint adds up the same measures on its own, so a change to the
 * layout has to be made in both places.
 */
#include "apps/system/NetworkListDelegate.h"

#include <QHash>
#include <QPainter>

#include "apps/system/NetInterfaceInfo.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"

namespace NetworkListDelegateFile {

int ListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, key);
}

int TableInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_TABLE, key);
}

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

int FontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// Has to match the number of entries in DetailLabels and DetailValues: sizeHint reserves this many
// text lines, and DrawExpList draws one per label.
constexpr int kDetailLines = 5;

// A skin image, loaded once per path; null when it does not load.
QPixmap Image(const QString &path)
{
    // Shared by all delegates and never emptied here; the path is the key, so a skin with other
    // paths gets entries of its own.
    static QHash<QString, QPixmap> cache;
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    // A failed load is not stored, so the next paint tries the file again.
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

// Compares the raw status word exactly, for the icon as well as for the colour of the status line.
// A port that is "enabled", or has no status at all, counts as not connected.
bool Connected(const QModelIndex &index)
{
    return index.data(NET_ROLE_STATUS).toString() == QLatin1String("connected");
}

}  // namespace NetworkListDelegateFile

NetworkListDelegate::NetworkListDelegate(QObject *parent) : BorvListDelegate(parent, LIST_STYLE_NO_RIGHT_COLUMN)
{
    // The icon stands on the row itself, without the framed icon box.
    SetIconBorderVisible(false);
}

QString NetworkListDelegate::GetStatusString(const QString &status)
{
    // Holds string IDs and not texts, so the text is looked up at each call. A lost connection
    // reads the same as a disconnected one, and a word not listed, the empty one included, gets
    // the unknown text.
    static const QHash<QString, StrTable::StringID> table{
        {QStringLiteral("connected"), StrTable::system_network_status_connected},
        {QStringLiteral("disconnected"), StrTable::vtry_common_status_disconnected},
        {QStringLiteral("connection_lost"), StrTable::vtry_common_status_disconnected},
        {QStringLiteral("connecting"), StrTable::camera_conn_status_connecting},
        {QStringLiteral("nonetwork"), StrTable::system_network_status_nonetwork},
        {QStringLiteral("scanning"), StrTable::system_network_status_scanning},
        {QStringLiteral("enabled"), StrTable::vtry_common_common_enabled},
        {QStringLiteral("disabled"), StrTable::vtry_common_common_disabled},
    };
    return StrTable::LoadStr(table.value(status, StrTable::vtry_common_status_unknown));
}

int NetworkListDelegate::GetInterfaceWithinBond(const QModelIndex &index)
{
    return index.data(NET_ROLE_SLAVES).toList().size();
}

// The rows, the header and one top padding. With 30 for row and header and 8 for the padding, two
// members need 2 * 30 + 30 + 8 = 98; without members the padding drops out too.
int NetworkListDelegate::InterfaceTabeSizeHint(const QModelIndex &index)
{
    using namespace NetworkListDelegateFile;
    const int members = GetInterfaceWithinBond(index);
    if (members == 0) {
        return 0;
    }
    return TableInt(SKIN_BORV_TABLE::TABLE_ROW_HEIGHT) * members + TableInt(SKIN_BORV_TABLE::TABLE_HEADER_HEIGHT) +
           ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
}

// Tied to DetailValues by position: a line added or moved here has to change there as well, and a
// new one also needs a higher kDetailLines.
QStringList NetworkListDelegate::DetailLabels(const QModelIndex &index)
{
    const bool ha = index.data(NET_ROLE_HA_IP_MODE).toBool();
    QStringList labels;
    labels << StrTable::LoadStr(ha ? StrTable::system_network_ha_ip_enabled : StrTable::system_network_use_dhcp)
           << StrTable::LoadStr(ha ? StrTable::system_ha_ip : StrTable::vtry_common_ip_address)
           << StrTable::LoadStr(ha ? StrTable::system_ha_ip_mask : StrTable::system_network_subnet_mask)
           << StrTable::LoadStr(StrTable::system_status_ipv6addr) << StrTable::LoadStr(StrTable::system_network_status);
    return labels;
}

QStringList NetworkListDelegate::DetailValues(const QModelIndex &index)
{
    const bool ha = index.data(NET_ROLE_HA_IP_MODE).toBool();
    // Follows the same mode flag as the first label, so the yes or no answers the question shown
    // beside it: cluster address enabled, or DHCP used.
    const bool yes = index.data(ha ? NET_ROLE_ENABLE_HA_IP : NET_ROLE_USE_DHCP).toBool();
    const QStringList ipv6 = index.data(NET_ROLE_IPV6).toStringList();
    // A port without an address (a lost link) reads "--" where the address would stand.
    const auto shown = [](const QString &text) { return text.trimmed().isEmpty() ? QStringLiteral("--") : text; };
    QStringList values;
    values << StrTable::LoadStr(yes ? StrTable::vtry_common_common_yes : StrTable::vtry_common_common_no)
           << shown(index.data(NET_ROLE_IP).toString()) << shown(index.data(NET_ROLE_MASK).toString())
           // An "ipv6" list without any address reads as one without the member.
           << (ipv6.isEmpty() ? QStringLiteral("--") : ipv6.constFirst())
           << index.data(NET_ROLE_LINK_TEXT).toString();
    return values;
}

// A type other than LAN or bond gives -1, which DrawIcon turns into an empty path; it then logs
// the failure and draws nothing.
int NetworkListDelegate::IconKey(const QModelIndex &index)
{
    const bool connected = NetworkListDelegateFile::Connected(index);
    switch (index.data(NET_ROLE_TYPE).toInt()) {
    case NET_IF_LAN:
        return connected ? SKIN_SYSTEM::LAN_CONNECT : SKIN_SYSTEM::LAN_DISCONNECT;
    case NET_IF_BOND:
        return connected ? SKIN_SYSTEM::BOND_CONNECT : SKIN_SYSTEM::BOND_DISCONNECT;
    default:
        return -1;
    }
}

QSize NetworkListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace NetworkListDelegateFile;
    // The height comes from skin measures alone, whatever the style would suggest.
    int height = ListInt(SKIN_BORV_LIST::ITEM_HEIGHT);
    // Mirrors DrawExpList: top padding, the member table with a padding of its own, the text
    // lines, then the bottom padding.
    if (IsShowExpList(index)) {
        height += ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + kDetailLines * ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT) +
                  ListInt(SKIN_BORV_LIST::EXPLIST_BOTTOM_PADDING) + InterfaceTabeSizeHint(index);
    }
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), height);
}

bool NetworkListDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return true;
}

bool NetworkListDelegate::IsShowExpList(const QModelIndex &index) const
{
    return index.data(NET_ROLE_EXPANDED).toBool();
}

void NetworkListDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int key = IconKey(index);
    const QString path = key >= 0 ? GetSkinInstance()->GetPath(SKIN_MODULE::SYSTEM, key) : QString();
    const QPixmap icon = path.isEmpty() ? QPixmap() : NetworkListDelegateFile::Image(path);
    if (icon.isNull()) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Failed to load default icon from file.");
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "strImgPath %s", path.toUtf8().constData());
        return;
    }
    // A pixmap for a dense screen holds more pixels than its drawn size: 48 pixels at ratio 2 are
    // drawn 24 wide.
    const qreal ratio = icon.devicePixelRatio() > 0 ? icon.devicePixelRatio() : 1.0;
    const QSize size(qRound(icon.width() / ratio), qRound(icon.height() / ratio));
    // QRect::center rounds down, and the - 1 makes up for it: in a rect from 0 with width 48 the
    // center is 23, so an icon 24 wide starts at 23 - 11 = 12 and leaves 12 on both sides.
    const QRect target(rect.center().x() - (size.width() - 1) / 2, rect.center().y() - (size.height() - 1) / 2,
                       size.width(), size.height());
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, icon);
}

void NetworkListDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, NetworkListDelegateFile::FontSize());
    painter->setPen(NetworkListDelegateFile::General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = index.data(NET_ROLE_DISPLAY_NAME).toString();
    // The elision measures with the painter's current font, so the font has to be set before this.
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

void NetworkListDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace NetworkListDelegateFile;
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(Connected(index) ? General(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)
                                     : General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = GetStatusString(index.data(NET_ROLE_STATUS).toString());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

// The constructor picks the style without a right column, so this override and the next one paint
// nothing.
void NetworkListDelegate::DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const
{
}

void NetworkListDelegate::DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const
{
}

int NetworkListDelegate::DrawExpListInterface(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace NetworkListDelegateFile;
    const QVariantList slaves = index.data(NET_ROLE_SLAVES).toList();
    const int n = slaves.size();
    if (n == 0) {
        return 0;
    }
    PainterSaver saver(painter);
    const int iconPad = ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    // The table begins right of the icon and its padding on both sides, and ends
    // ITEM_PADDING_RIGHT before the row's right edge.
    const int left = rect.left() + iconPad + ListInt(SKIN_BORV_LIST::ICON_WIDTH) + iconPad;
    const int top = rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING);
    const int width = rect.width() - 2 * iconPad - ListInt(SKIN_BORV_LIST::ICON_WIDTH) -
                      ListInt(SKIN_BORV_LIST::ITEM_PADDING_RIGHT);
    // The name column is a third of the table less 20: at a width of 300 it gets 80, and the
    // status column the other 220.
    const int first = width / 3 - 20;
    const int inset = TableInt(SKIN_BORV_TABLE::TABLE_TEXT_MARGING) / 2;
    const int rowHeight = TableInt(SKIN_BORV_TABLE::TABLE_ROW_HEIGHT);
    const int headerHeight = TableInt(SKIN_BORV_TABLE::TABLE_HEADER_HEIGHT);
    const int border = TableInt(SKIN_BORV_TABLE::TABLE_BORDER_WIDTH);
    // This fill covers the whole table in the header colour; the next one leaves it showing as the
    // header and as a border on the left, right and bottom.
    painter->fillRect(QRect(left, top, width, rowHeight * (n + 1)),
                      GetSkinInstance()->GetColor(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_SLAVES_TABLE_HEADER));
    painter->fillRect(QRect(left + border, top + rowHeight, width - 2 * border, rowHeight * n - border),
                      General(SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    SetPainterFont(painter, QFont::Bold, FontSize());
    painter->setPen(General(SKIN_GENERAL::BORV_BACKGROUND_COLOR));
    painter->drawText(QRect(left + inset, top, first - 2 * inset, headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      StrTable::LoadStr(StrTable::system_network_interface));
    painter->drawText(QRect(left + first + inset, top, width - first - 2 * inset, headerHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, StrTable::LoadStr(StrTable::system_network_status));
    SetPainterFont(painter, QFont::Normal, FontSize());
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    for (int i = 0; i < n; ++i) {
        const BondSlave slave = slaves.at(i).value<BondSlave>();
        const int y = top + rowHeight + i * headerHeight;
        const QRect name(left + inset, y, first - 2 * inset, headerHeight);
        const QRect link(left + first + inset, y, width - first - 2 * inset, headerHeight);
        painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(slave.strName, Qt::ElideRight, name.width()));
        painter->drawText(link, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(slave.strLinkStatus, Qt::ElideRight, link.width()));
    }
    // The value already contains one top padding, and DrawExpList adds another itself, which makes
    // one gap above the table and one below it. sizeHint counts both.
    return InterfaceTabeSizeHint(index);
}

void NetworkListDelegate::DrawExpList(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    using namespace NetworkListDelegateFile;
    const int table = DrawExpListInterface(painter, rect, index);
    PainterSaver saver(painter);
    const int iconPad = ListInt(SKIN_BORV_LIST::ICON_PADDING_LEFT);
    const int left = rect.left() + iconPad + ListInt(SKIN_BORV_LIST::ICON_WIDTH) + iconPad;
    const int top =
        rect.top() + ListInt(SKIN_BORV_LIST::ITEM_HEIGHT) + ListInt(SKIN_BORV_LIST::EXPLIST_TOP_PADDING) + table;
    // Labels get one third of the space and values two; the division rounds down, so up to 2
    // pixels stay unused at the right.
    const int unit = (rect.width() - 2 * iconPad - ListInt(SKIN_BORV_LIST::ICON_WIDTH)) / 3;
    const int line = ListInt(SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    const QStringList labels = DetailLabels(index);
    const QStringList values = DetailValues(index);
    painter->setPen(General(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    // Counts over the labels but reads both lists, so they need the same length: QList::at must
    // not be given an index past the end.
    for (int i = 0; i < labels.size(); ++i) {
        const QRect label(left, top + i * line, unit, line);
        const QRect value(left + unit, top + i * line, 2 * unit, line);
        SetPainterFont(painter, QFont::Bold, FontSize());
        painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(labels.at(i), Qt::ElideRight, label.width()));
        SetPainterFont(painter, QFont::Normal, FontSize());
        painter->drawText(value, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(values.at(i), Qt::ElideRight, value.width()));
    }
}
