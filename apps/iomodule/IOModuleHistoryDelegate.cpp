/*
 * Paints the areas of a history row from the data roles of its index, one method for each area.
 * The title takes two steps: its suffix is measured first, the port and module text is drawn in
 * the width that remains, and the width it really took decides where the suffix starts. Fonts and
 * pens are set anew inside a PainterSaver scope in each text method, so no method relies on the
 * state another left. Font size and colors come from the skin at each call.
 */
#include "apps/iomodule/IOModuleHistoryDelegate.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "apps/iomodule/IOModuleUtils.h"
#include "skin/Skin.h"
#include "storeutil/TimeStrUtils.h"
#include "widget/WidgetUtils.h"

namespace IOModuleHistoryDelegateFile {

int HdFontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

QColor HdGeneral(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

QPixmap HdModulePicture()
{
    // Keyed by path, so when the skin names another file that picture is loaded under its own key.
    // The cache lives as long as the process, and copies of a QPixmap share their pixels.
    static QHash<QString, QPixmap> cache;
    const QString path =
        GetSkinInstance()->GetPath(SKIN_MODULE::IOMODULE, SKIN_IOMODULE::ICON_IOMODULE_THUMB_NORMAL);
    const auto found = cache.constFind(path);
    if (found != cache.constEnd()) {
        return found.value();
    }
    const QPixmap pixmap = LoadSkinPixmap(path);
    // A failed load is not cached, so the next paint tries the file again instead of keeping an
    // empty picture for good.
    if (!pixmap.isNull()) {
        cache.insert(path, pixmap);
    }
    return pixmap;
}

}  // namespace IOModuleHistoryDelegateFile

using namespace IOModuleHistoryDelegateFile;

IOModuleHistoryDelegate::IOModuleHistoryDelegate(QObject *parent, int style) : BorvListDelegate(parent, style)
{
}

bool IOModuleHistoryDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return index.data(IOMOD_HIST_ROLE_SNAPSHOT).isValid();
}

QString IOModuleHistoryDelegate::TitleSuffix(const QModelIndex &index)
{
    return QStringLiteral(" - %1").arg(IOModuleUtils::EventText(index.data(IOMOD_HIST_ROLE_EVENT_TYPE).toInt()));
}

QString IOModuleHistoryDelegate::ActiveTimeText(const QModelIndex &index)
{
    const qlonglong seconds = index.data(IOMOD_HIST_ROLE_ACTIVE_TIME).toLongLong();
    // Clamped before the narrowing cast: -5 becomes 0, where a bare cast would wrap to 4294967291,
    // and anything above 4294967295 stays at that limit.
    return GetTimeString(unsigned(qBound<qlonglong>(0, seconds, 0xffffffffLL)), false, false);
}

void IOModuleHistoryDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (rect.isEmpty()) {
        return;
    }
    const QVariant snapshot = index.data(IOMOD_HIST_ROLE_SNAPSHOT);
    // A valid snapshot that holds no picture does not fall back to the module picture; it gives a
    // null pixmap and the icon area stays blank.
    const QPixmap picture = snapshot.isValid() ? snapshot.value<QPixmap>() : HdModulePicture();
    if (picture.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(rect, picture);
}

int IOModuleHistoryDelegate::DrawPortName(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Bold, HdFontSize());
    painter->setPen(HdGeneral(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = IOModuleUtils::PortTitle(index.data(IOMOD_HIST_ROLE_PORT_NAME).toString(),
                                                  index.data(IOMOD_HIST_ROLE_MODULE_NAME).toString());
    // The first value goes back to DrawTitle as the width used; the second is the drawn text,
    // handed on beside the full text for the tooltip.
    const QPair<int, QString> drawn = DrawText(painter, rect, text);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, text, drawn.second, true);
    return drawn.first;
}

void IOModuleHistoryDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const QString suffix = TitleSuffix(index);
    int suffixWidth = 0;
    {
        // Measured with the same font weight and size that the suffix is drawn with below; a
        // different font here would reserve the wrong width.
        PainterSaver saver(painter);
        SetPainterFont(painter, QFont::Normal, HdFontSize());
        suffixWidth = painter->fontMetrics().horizontalAdvance(suffix);
    }
    QRect nameRect = rect;
    // With a rect 300 wide and a suffix of 80, the name may use 220. If it takes only 150, the
    // suffix starts 150 from the left, directly after the name and not at the right edge. A suffix
    // wider than the rect leaves the name a width of 0, not a negative one.
    nameRect.setWidth(qMax(0, rect.width() - suffixWidth));
    const int nameWidth = DrawPortName(painter, nameRect, index);
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, HdFontSize());
    painter->setPen(HdGeneral(SKIN_GENERAL::SECONDARY_TEXT_COLOR));
    DrawText(painter, QRect(rect.left() + nameWidth, rect.top(), qMax(0, rect.width() - nameWidth), rect.height()),
             suffix);
}

void IOModuleHistoryDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, HdFontSize());
    painter->setPen(HdGeneral(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    DrawDateTime(painter, rect, index.data(IOMOD_HIST_ROLE_TIMESTAMP).toLongLong());
}

void IOModuleHistoryDelegate::DrawTitleRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, HdFontSize());
    painter->setPen(HdGeneral(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    DrawText(painter, rect, ActiveTimeText(index), Qt::AlignRight);
}

void IOModuleHistoryDelegate::DrawDescRight(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    SetPainterFont(painter, QFont::Normal, HdFontSize());
    painter->setPen(HdGeneral(SKIN_GENERAL::PRIMARY_TEXT_COLOR));
    const QString text = IOModuleUtils::PortTypeText(index.data(IOMOD_HIST_ROLE_PORT_TYPE).toInt());
    const QPair<int, QString> drawn = DrawText(painter, rect, text, Qt::AlignRight);
    // The key differs from the one in DrawPortName because both tooltips belong to the same index.
    SetElideToolTip(ELIDE_TOOLTIP_DESC_RIGHT, rect, index, text, drawn.second, true);
}
