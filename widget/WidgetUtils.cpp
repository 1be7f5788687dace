/*
 * Changes the fonts and pens of painters and widgets, places rectangles and windows, loads skin
 * images, prepares text for rich display and opens or masks windows. PainterStyleModifier builds
 * on the painter setters, and KeepInDisplay on AvailableDisplayForWidget, which in turn asks the
 * main dialog for its client screens. The one state kept between calls is the pixmap cache of
 * LoadSkinPixmap. A null painter, widget or layout as the target is accepted: the call then does
 * nothing or returns an empty value.
 */
#include "widget/WidgetUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDesktopWidget>
#include <QFile>
#include <QHash>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QWidget>

#include "core/BoundedImage.h"
#include "core/DpiUtils.h"
#include "core/ImageFileRead.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/MainDialogBase.h"
#include "widget/window/WindowLookups.h"

namespace WidgetUtilsImpl {

int NormalFontSize()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL);
}

// The desktop rectangle (main-dialog coordinates, without the taskbar) of the client screen
// under a global point; null when no client screen is there.
QRect DesktopUnder(MainDialogBase *main, const QPoint &globalPos)
{
    ScreenBaseIf *screen = main->GetScreenByGlbPos(globalPos);
    return screen ? screen->GetDesktopRect() : QRect();
}

}  // namespace WidgetUtilsImpl

PainterSaver::PainterSaver(QPainter *painter) : m_painter(painter)
{
    // The destructor tests the same pointer, so saves and restores stay paired. Nested savers must
    // end in reverse order, as QPainter keeps a stack.
    if (m_painter) {
        m_painter->save();
    }
}

PainterSaver::~PainterSaver()
{
    if (m_painter) {
        m_painter->restore();
    }
}

PainterStyleModifier::PainterStyleModifier(QPainter *painter, int weight, int pixelSize, QColor color)
    : m_painter(painter)
{
    if (!m_painter) {
        return;
    }
    if (pixelSize == -1) {
        pixelSize = WidgetUtilsImpl::NormalFontSize();
    }
    // Saved before the first change, so that the destructor brings back both the font and the pen.
    m_painter->save();
    SetPainterFont(m_painter, weight, pixelSize, QString());
    if (color.isValid()) {
        SetPainterPenColor(m_painter, color);
    }
}

PainterStyleModifier::~PainterStyleModifier()
{
    if (m_painter) {
        m_painter->restore();
    }
}

void SetPainterFont(QPainter *painter, int weight, int pixelSize, const QString &family)
{
    if (!painter) {
        return;
    }
    if (pixelSize == -1) {
        pixelSize = WidgetUtilsImpl::NormalFontSize();
    }
    QFont font = painter->font();
    font.setWeight(weight);
    // Apart from -1, resolved above, a size of 0 or below keeps the current size: QFont takes
    // pixel sizes above 0 only.
    if (pixelSize > 0) {
        font.setPixelSize(pixelSize);
    }
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    painter->setFont(font);
}

void SetPainterFontUnderline(QPainter *painter, bool underline)
{
    if (!painter) {
        return;
    }
    QFont font = painter->font();
    font.setUnderline(underline);
    painter->setFont(font);
}

void SetPainterPenColor(QPainter *painter, QColor color)
{
    if (!painter) {
        return;
    }
    // Recolours a copy of the current pen: passing the colour straight to setPen would replace it
    // by a solid pen of width 1.
    QPen pen = painter->pen();
    pen.setColor(color);
    painter->setPen(pen);
}

QRect GetRectCenterAlign(const QRect &rect, const QSize &size)
{
    // A width of 120 in a rectangle that starts at 10 and is 100 wide gives 10 + (-20) / 2 = 0, so
    // 10 pixels stick out on either side.
    return QRect(rect.left() + (rect.width() - size.width()) / 2,
                 rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height());
}

QPixmap LoadSkinPixmap(const QString &path)
{
    // Cells and buttons paint their images on every repaint: keep each image once, with its
    // ratio set.
    static QHash<QString, QPixmap> cache;
    const int ratio = DpiUtils::GetImageDpr();
    const QString key = path + QLatin1Char('@') + QString::number(ratio);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return found.value();
    }
    QPixmap pixmap = QPixmap::fromImage(ImageFileRead::Read(path));
    if (!pixmap.isNull()) {
        pixmap.setDevicePixelRatio(ratio);
    }
    // A failed read is stored too: a missing image costs one file access, not one per repaint, and
    // a file added later is not noticed under this key.
    cache.insert(key, pixmap);
    return pixmap;
}

QSize LogicalSize(const QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        return QSize(0, 0);
    }
    const qreal ratio = pixmap.devicePixelRatio();
    return QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
}

QString SkinPathWithRatio(const QString &path)
{
    if (DpiUtils::GetImageDpr() < 2 || !path.contains(QLatin1String("/2x/"))) {
        return path;
    }
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= path.lastIndexOf(QLatin1Char('/'))) {
        return path;
    }
    const QString named = path.left(dot) + QLatin1String("@2x") + path.mid(dot);
    return QFile::exists(named) ? named : path;
}

void MoveCenter(QWidget *widget, QRect rect)
{
    if (!widget) {
        return;
    }
    // The rectangle must be in the coordinates move expects: the parent's, or the screen's for a
    // window. Halving each length by itself can differ by a pixel from GetRectCenterAlign: 51 in
    // 100 starts at 50 - 25 = 25 here, at 49 / 2 = 24 there.
    widget->move(rect.left() + rect.width() / 2 - widget->width() / 2,
                 rect.top() + rect.height() / 2 - widget->height() / 2);
}

QPoint TargetGlobalPoint(QObject *object, QPoint point)
{
    if (!object || !object->isWidgetType()) {
        return QPoint(0, 0);
    }
    return static_cast<QWidget *>(object)->mapToGlobal(point);
}

int GetTextHeight(int lineHeight, int textHeight, int fontHeight, int leading)
{
    const int divisor = fontHeight + leading;
    if (divisor <= 0) {
        return 0;
    }
    // n lines are n font heights and n - 1 leadings tall, so adding one leading makes the height a
    // multiple of the divisor. With font height 14, leading 2 and text height 46, (46 + 2) / 16 =
    // 3 lines, and a lineHeight of 20 gives 60.
    return lineHeight * ((textHeight + leading) / divisor);
}

QRect AvailableDisplayForWidget(QWidget *widget, int margin)
{
    if (!widget) {
        return QRect();
    }
    QRect area = QApplication::desktop()->availableGeometry(widget);
    QWidget *parent = widget->parentWidget();
    MainDialogBase *mainDialog = GetMainDialog();
    bool fromDesktop = false;
    if (parent && mainDialog && parent == mainDialog) {
        const QRect desktop = WidgetUtilsImpl::DesktopUnder(mainDialog, QCursor::pos());
        // With no client screen under the cursor the area stays the work area, and the next block
        // cuts it to the main dialog.
        if (!desktop.isNull()) {
            area = QRect(mainDialog->mapToGlobal(desktop.topLeft()),
                         mainDialog->mapToGlobal(desktop.bottomRight()));
            fromDesktop = true;
        }
    }
    if (!fromDesktop && parent) {
        // The right and bottom of a QRect are the last pixels inside it, hence width - 1 and
        // height - 1.
        const QPoint topLeft = parent->mapToGlobal(QPoint(0, 0));
        const QPoint bottomRight = parent->mapToGlobal(QPoint(parent->width() - 1, parent->height() - 1));
        area.setLeft(qMax(area.left(), topLeft.x()));
        area.setTop(qMax(area.top(), topLeft.y()));
        area.setRight(qMin(area.right(), bottomRight.x()));
        area.setBottom(qMin(area.bottom(), bottomRight.y()));
    }
    area.setLeft(area.left() + margin);
    area.setTop(area.top() + margin);
    area.setRight(area.right() - margin);
    area.setBottom(area.bottom() - margin);
    return area;
}

void KeepInDisplay(QWidget *widget, int margin)
{
    if (!widget) {
        return;
    }
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = widget->mapToGlobal(QPoint(widget->width() - 1, widget->height() - 1));
    const QRect area = AvailableDisplayForWidget(widget, margin);
    // The overhang is measured in global coordinates but applied to pos(), since a shift is the
    // same in both. A right edge at 1930 in an area ending at 1909 gives dx = -21.
    int dx = 0;
    int dy = 0;
    if (topLeft.x() < area.left()) {
        dx += area.left() - topLeft.x();
    }
    if (area.right() < bottomRight.x()) {
        dx += area.right() - bottomRight.x();
    }
    if (topLeft.y() < area.top()) {
        dy += area.top() - topLeft.y();
    }
    if (area.bottom() < bottomRight.y()) {
        dy += area.bottom() - bottomRight.y();
    }
    widget->move(widget->pos() + QPoint(dx, dy));
}

void SetFont(QWidget *widget, int pixelSize, int weight)
{
    if (!widget) {
        return;
    }
    QFont font = widget->font();
    if (pixelSize >= 0) {
        font.setPixelSize(pixelSize);
    }
    if (weight >= 0) {
        font.setWeight(weight);
    }
    widget->setFont(font);
}

QBoxLayout *GetLayoutWithMargins(QWidget *widget, QWidget *parent, QMargins margins, int spacing)
{
    // With a parent that has no layout yet, the new layout is installed there and owned by it;
    // with null the caller takes ownership.
    auto *layout = new QBoxLayout(QBoxLayout::LeftToRight, parent);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    if (widget) {
        layout->addWidget(widget);
    }
    return layout;
}

void RemoveLayoutMarginSpacing(QLayout *layout)
{
    if (!layout) {
        return;
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

bool IsWideUi(unsigned int, const QWidget *)
{
    return false;
}

QImage ImageFromBase64(const std::string &text, const char *format)
{
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(text));
    QImage image;
    BoundedImage::Decode(bytes, BoundedImage::kDefaultMaxPixels, image, format);
    return image;
}

QString ImageToBase64(const QImage &image, const char *format)
{
    if (image.isNull()) {
        return QString();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality -1 is the default of the format. An image that cannot be encoded gives the same
    // empty string as a null one.
    if (!image.save(&buffer, format, -1)) {
        return QString();
    }
    return QString::fromLatin1(bytes.toBase64());
}

QString PlainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    // The pre style keeps line breaks and runs of spaces, which rich text would otherwise
    // collapse.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

QString RichToolTip(const QString &text)
{
    return QStringLiteral("<a>%1</a>").arg(text.toHtmlEscaped());
}

// Appended values are not scanned again, so a value holding "%2" stays literal. Up to two digits
// are taken: "%12" means value 12, not value 1 followed by a 2, and with three values it is copied
// unchanged. "%1 of %2" with "a&b" and "9" gives "a&amp;b of 9".
QString EscapedArgs(const QString &text, const QStringList &values)
{
    QString result;
    result.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit()) {
            int digits = 1;
            if (i + 2 < text.size() && text.at(i + 2).isDigit()) {
                digits = 2;
            }
            const int index = text.midRef(i + 1, digits).toInt();
            if (index >= 1 && index <= values.size()) {
                result += values.at(index - 1).toHtmlEscaped();
                i += 1 + digits;
                continue;
            }
        }
        result += c;
        ++i;
    }
    return result;
}

void MaskBaseWindow(QWidget *widget, bool showLoading)
{
    if (BorvBaseWindow *window = GetBaseWindow(widget)) {
        window->SlotMask(showLoading);
    }
}

void UnmaskBaseWindow(QWidget *widget)
{
    if (BorvBaseWindow *window = GetBaseWindow(widget)) {
        window->SlotUnmask();
    }
}

BorvBaseWindow *LaunchApp(BORV_APP app, int serverId, QWidget *anchor)
{
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    // An app already open for this server is reused, and anchor and cursor then play no part. For
    // a new one, the screen passed on is null without a main dialog or a client screen under the
    // cursor.
    const QList<BorvAppWindow *> open = windows->RetrieveAppListByType(app, serverId);
    BorvBaseWindow *window = nullptr;
    if (open.isEmpty()) {
        MainDialogBase *main = GetMainDialog();
        ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
        window = windows->CreateApp(screen, app, serverId, anchor);
    } else {
        window = open.first();
    }
    if (window) {
        window->Show(nullptr);
    }
    return window;
}
