#include "player/osd/BorvOsdButton.h"

#include <QHash>
#include <QPainter>
#include <QStyleOptionButton>

#include "player/osd/BorvOsdUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"

namespace BorvOsdButtonFile {
constexpr int kSizes = 2;

// Filled one (size, type) at a time, when a button of that size and type first paints: a
// window shows a few of the types, and loading every file of both sizes costs as much as
// building the window.
struct ImageTable
{
    QImage images[kSizes][OSD_BTN_TYPE_TOTAL][BorvOsdButton::PAINT_STATE_TOTAL];
    bool loaded[kSizes][OSD_BTN_TYPE_TOTAL] = {};
};

ImageTable *&Table()
{
    static ImageTable *table = nullptr;  // lives until the process ends
    return table;
}
} // namespace BorvOsdButtonFile

BorvOsdButton::BorvOsdButton(OSD_BUTTON_TYPE type, QWidget *parent)
    : QPushButton(parent), m_type(type), m_imgType(type)
{
    SetItemSize(OSD_ITEM_SIZE_B);
    setAttribute(Qt::WA_Hover, true);
    setCursor(GetCursor(CURSOR_POINTING_HAND));
}

void BorvOsdButton::SetItemSize(OSD_ITEM_SIZE size)
{
    if (size == m_itemSize) {
        return;
    }
    m_itemSize = size;
    if (m_imgType == OSD_BTN_SPLIT || m_imgType == OSD_BTN_PAGE_SPLIT) {
        setFixedSize(BorvOsdUtils::GetSplitSize(size));
    } else if (m_imgType == OSD_BTN_ZOOM_RESET) {
        setFixedSize(BorvOsdUtils::GetResetZoomBtnSize(size));
    } else {
        setFixedSize(BorvOsdUtils::GetBtnSize(size));
    }
}

void BorvOsdButton::SetBtnImgType(OSD_BUTTON_TYPE type)
{
    m_imgType = type;
    update();
}

BorvOsdButton::PAINT_STATE BorvOsdButton::GetPaintState(bool checked, bool pressed, bool hover)
{
    if (checked) {
        return pressed ? PAINT_CHECKED_PRESSED : (hover ? PAINT_CHECKED_HOVER : PAINT_CHECKED);
    }
    return pressed ? PAINT_PRESSED : (hover ? PAINT_HOVER : PAINT_NORMAL);
}

QString BorvOsdButton::GetImgSuffix(OSD_BUTTON_TYPE type, PAINT_STATE state)
{
    if (type == OSD_BTN_SPLIT || type == OSD_BTN_PAGE_SPLIT) {
        return QString();
    }
    // A checked button looks like its hover image, except the volume and pause buttons, which
    // have their own three images for the muted and the paused state.
    static const char *const kVolume[PAINT_STATE_TOTAL] = {"_1", "_2", "_3", "_4", "_5", "_6"};
    static const char *const kOthers[PAINT_STATE_TOTAL] = {"_1", "_2", "_3", "_2", "_2", "_3"};
    if (state < 0 || state >= PAINT_STATE_TOTAL) {
        return QString();
    }
    return QLatin1String(type == OSD_BTN_VOLUME || type == OSD_BTN_PAUSE ? kVolume[state] : kOthers[state]);
}

QImage BorvOsdButton::GetImage(OSD_ITEM_SIZE size, OSD_BUTTON_TYPE type, PAINT_STATE state)
{
    if (size < 0 || size >= BorvOsdButtonFile::kSizes || type < 0 || type >= OSD_BTN_TYPE_TOTAL ||
        state < 0 || state >= PAINT_STATE_TOTAL) {
        return QImage();
    }
    LoadImages(size, type);
    return BorvOsdButtonFile::Table()->images[size][type][state];
}

void BorvOsdButton::LoadImages(OSD_ITEM_SIZE size, OSD_BUTTON_TYPE type)
{
    using namespace BorvOsdButtonFile;
    if (!Table()) {
        Table() = new ImageTable;
    }
    ImageTable *table = Table();
    if (table->loaded[size][type]) {
        return;
    }
    table->loaded[size][type] = true;
    const QString folder = GetSkinInstance()->GetPath(SKIN_MODULE::BORV_OSD_BUTTON, SKIN_BORV_OSD_BUTTON::BTN_FOLDER);
    const QString pattern = folder + BorvOsdUtils::GetImgFolderName(size) + QLatin1Char('/') +
                            BorvOsdUtils::GetBtnImgPrefix(type) + QStringLiteral("%1.png");
    // The entries of one type with the same suffix share one loaded image.
    QHash<QString, QImage> loaded;
    for (int p = 0; p < PAINT_STATE_TOTAL; ++p) {
        const QString suffix = GetImgSuffix(type, static_cast<PAINT_STATE>(p));
        auto it = loaded.find(suffix);
        if (it == loaded.end()) {
            it = loaded.insert(suffix, QImage(pattern.arg(suffix)));
        }
        table->images[size][type][p] = it.value();
    }
}

void BorvOsdButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool hover = option.state & QStyle::State_MouseOver;
    const QImage image = GetImage(m_itemSize, m_imgType, GetPaintState(isChecked(), pressed, hover));
    if (image.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect(), image);
}
