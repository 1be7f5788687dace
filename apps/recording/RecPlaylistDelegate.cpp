#include "apps/recording/RecPlaylistDelegate.h"

#include <QPainter>

#include <cmath>

#include "apps/recording/RecUtils.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"

namespace RecPlaylistDelegateFile {

int SkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::RECORDING, key);
}

}  // namespace RecPlaylistDelegateFile

RecPlaylistDelegate::RecPlaylistDelegate(QObject *parent) : RecPlaylistDelegate(parent, kDefaultMode) {}

RecPlaylistDelegate::RecPlaylistDelegate(QObject *parent, int mode) : RecListDelegate(parent, mode) {}

bool RecPlaylistDelegate::IsShowPlayBtn(const QModelIndex &index) const
{
    return !IsShowLoadingIcon(index);
}

bool RecPlaylistDelegate::IsShowExpListBtn(const QModelIndex &) const
{
    return false;
}

bool RecPlaylistDelegate::IsShowExpList(const QModelIndex &) const
{
    return false;
}

bool RecPlaylistDelegate::IsShowLoadingIcon(const QModelIndex &index) const
{
    return index.data(REC_ROLE_FLUSHING).toBool();
}

bool RecPlaylistDelegate::HasCustomBtn() const
{
    return false;
}

QString RecPlaylistDelegate::ShortDuration(const QString &duration)
{
    const int colon = duration.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return duration;
    }
    bool ok = false;
    const int hours = duration.left(colon).toInt(&ok);
    if (ok && hours == 0) {
        return duration.mid(colon + 1);
    }
    if (ok) {
        return QString::number(hours) + duration.mid(colon);
    }
    return duration;
}

QString RecPlaylistDelegate::ModeIconPath(int mode, bool playing)
{
    int key = -1;
    switch (mode) {
        case 1:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_CONTINUOUS_PLAYING : SKIN_RECORDING::ICON_PLAYLIST_CONTINUOUS_NORMAL;
            break;
        case 2:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_MOTION_DETECTION_PLAYING
                          : SKIN_RECORDING::ICON_PLAYLIST_MOTION_DETECTION_NORMAL;
            break;
        case 3:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_CUSTOM1_PLAYING : SKIN_RECORDING::ICON_PLAYLIST_CUSTOM1_NORMAL;
            break;
        case 4:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_CUSTOM2_PLAYING : SKIN_RECORDING::ICON_PLAYLIST_CUSTOM2_NORMAL;
            break;
        case 5:
        case 6:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_MANUAL_RECORDING_PLAYING
                          : SKIN_RECORDING::ICON_PLAYLIST_MANUAL_RECORDING_NORMAL;
            break;
        case 8:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_EDGE_RECORDING_PLAYING
                          : SKIN_RECORDING::ICON_PLAYLIST_EDGE_RECORDING_NORMAL;
            break;
        case 9:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_BY_ACTION_RULE_PLAYING
                          : SKIN_RECORDING::ICON_PLAYLIST_BY_ACTION_RULE_NORMAL;
            break;
        case 10:
            key = playing ? SKIN_RECORDING::ICON_PLAYLIST_ADVANCE_SCHEDULE_CONTINUOUS_PLAYING
                          : SKIN_RECORDING::ICON_PLAYLIST_ADVANCE_SCHEDULE_CONTINUOUS_NORMAL;
            break;
        case -1:
            // The first frame of the loading animation.
            return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::LOADING_PATH).replace(
                QLatin1String("%d"), QStringLiteral("0"));
        default:
            return QString();
    }
    return GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, key);
}

void RecPlaylistDelegate::DrawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (index.data(REC_ROLE_PLAYING).toBool()) {
        painter->fillRect(option.rect,
                          GetSkinInstance()->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::PLAYING_BG_COLOR));
        return;
    }
    RecListDelegate::DrawBackground(painter, option, index);
}

void RecPlaylistDelegate::DrawIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    RecListDelegate::DrawIcon(painter, rect, index);
    DrawDurationLabel(painter, rect, index);
}

void RecPlaylistDelegate::DrawDurationLabel(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    const QString text = ShortDuration(index.data(REC_ROLE_DURATION_TEXT).toString());
    const int width = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2;
    const int height = RecPlaylistDelegateFile::SkinInt(SKIN_RECORDING::PLAYLIST_DUR_TEXT_HEIGHT);
    const QRect badge(rect.right() + 1 - width, rect.bottom() + 1 - height, width, height);
    Skin *skin = GetSkinInstance();
    painter->fillRect(badge, skin->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_BG_COLOR));
    SetPainterPenColor(painter, skin->GetColor(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_DUR_TEXT_COLOR));
    painter->drawText(badge, Qt::AlignCenter, text);
}

void RecPlaylistDelegate::DrawIconStatus(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (!index.data(REC_ROLE_RECORDING).toBool()) {
        return;
    }
    const QPixmap icon =
        LoadSkinPixmap(GetSkinInstance()->GetPath(SKIN_MODULE::RECORDING, SKIN_RECORDING::ICON_RECORDING_PATH));
    if (icon.isNull()) {
        return;
    }
    PainterSaver saver(painter);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(GetIconStatusRect(rect, index, true), icon);
}

void RecPlaylistDelegate::DrawDetectModeIcon(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int mode = index.data(REC_ROLE_REC_MODE).toInt();
    const QString path = ModeIconPath(mode, index.data(REC_ROLE_PLAYING).toBool());
    if (path.isEmpty()) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_WARNING, "Unhandled record mode [%d] in playlist delegate", mode);
        return;
    }
    const QPixmap icon = LoadSkinPixmap(path);
    if (icon.isNull()) {
        return;
    }
    const QPoint at(rect.left() + RecPlaylistDelegateFile::SkinInt(SKIN_RECORDING::PLAYLIST_ICON_OFFSET_X),
                    rect.top() + RecPlaylistDelegateFile::SkinInt(SKIN_RECORDING::PLAYLIST_ICON_OFFSET_Y));
    painter->drawPixmap(QRect(at, LogicalSize(icon)), icon);
}

void RecPlaylistDelegate::DrawDevName(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    painter->setFont(ListFont(true));
    SetPainterPenColor(painter, GetPenColor(index));
    const QString name = GetItemName(index);
    const QPair<int, QString> drawn = DrawText(painter, rect, name);
    SetElideToolTip(ELIDE_TOOLTIP_TITLE, rect, index, name, drawn.second);
}

void RecPlaylistDelegate::DrawTitle(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    if (GetMode() == 0) {
        DrawDevName(painter, rect, index);
        return;
    }
    DrawDetectModeIcon(painter, rect, index);
    const int indent = RecPlaylistDelegateFile::SkinInt(SKIN_RECORDING::PLAYLIST_ICON_WIDTH) +
                       RecPlaylistDelegateFile::SkinInt(SKIN_RECORDING::PLAYLIST_ICON_TITLE_SPACING);
    DrawDevName(painter, rect.adjusted(indent, 0, 0, 0), index);
}

void RecPlaylistDelegate::DrawDesc(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    PainterSaver saver(painter);
    painter->setFont(ListFont(false));
    SetPainterPenColor(painter, GetPenColor(index));
    DrawText(painter, rect, index.data(REC_ROLE_START_TEXT).toString());
}

void RecPlaylistDelegate::DrawTitleRight(QPainter *, const QRect &, const QModelIndex &) const {}

void RecPlaylistDelegate::DrawDescRight(QPainter *, const QRect &, const QModelIndex &) const {}
