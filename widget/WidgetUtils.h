#pragma once
// Free helpers of the widget kit: painter font and pen changes that restore themselves,
// rectangle arithmetic, keeping a pop-up inside the visible display, widget fonts and layouts,
// images as Base64 text, escaped placeholders of rich texts, masking the window of a widget and
// opening an app.

#include <QBoxLayout>
#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <string>

enum BORV_APP : int;

class BorvBaseWindow;
class QLayout;
class QObject;
class QPainter;
class QWidget;

// Saves the painter on construction and restores it on destruction.
class PainterSaver
{
public:
    explicit PainterSaver(QPainter *painter);
    ~PainterSaver();
    PainterSaver(const PainterSaver &) = delete;
    PainterSaver &operator=(const PainterSaver &) = delete;

private:
    QPainter *m_painter;
};

// Saves the painter, then sets its font weight and pixel size (-1: the skin's normal size) and,
// for a valid colour, its pen colour; restores the painter on destruction.
class PainterStyleModifier
{
public:
    PainterStyleModifier(QPainter *painter, int weight, int pixelSize, QColor color = QColor());
    ~PainterStyleModifier();
    PainterStyleModifier(const PainterStyleModifier &) = delete;
    PainterStyleModifier &operator=(const PainterStyleModifier &) = delete;

private:
    QPainter *m_painter;
};

void SetPainterFont(QPainter *painter, int weight, int pixelSize = -1, const QString &family = QString());
void SetPainterFontUnderline(QPainter *painter, bool underline);
void SetPainterPenColor(QPainter *painter, QColor color);

// A rectangle of size centred in rect (a larger size sticks out on both sides).
QRect GetRectCenterAlign(const QRect &rect, const QSize &size);

// A skin image path (already resolved to the 1x or 2x folder) as a pixmap of the kit's image
// pixel ratio, so that it paints at its logical size. Read from its file once per path and
// ratio (a missing image stays null); widgets call it while they paint.
QPixmap LoadSkinPixmap(const QString &path);
// The logical size of a pixmap: each pixel dimension divided by its pixel ratio, rounded.
QSize LogicalSize(const QPixmap &pixmap);
// A skin image path (already resolved to the 1x or 2x folder) under the name whose images carry
// the kit's image pixel ratio: "name@2x.ext" for the 2x folder (an animation read from it has
// frames of ratio 2, which a label shows at their logical size), else the path itself.
QString SkinPathWithRatio(const QString &path);
void MoveCenter(QWidget *widget, QRect rect);
// The point in global coordinates for a widget; (0, 0) for anything else.
QPoint TargetGlobalPoint(QObject *object, QPoint point);
// lineHeight times the number of text lines of a bounding height.
int GetTextHeight(int lineHeight, int textHeight, int fontHeight, int leading);
// The global area a widget may take: its screen's work area, limited to its parent (or, for
// a child of the main dialog, the desktop of the client screen under the cursor), less margin.
QRect AvailableDisplayForWidget(QWidget *widget, int margin);
// Moves the widget back inside AvailableDisplayForWidget on every side where it sticks out.
void KeepInDisplay(QWidget *widget, int margin);

// Pixel size and weight of the widget's font; -1 keeps the current value.
void SetFont(QWidget *widget, int pixelSize, int weight = -1);
QBoxLayout *GetLayoutWithMargins(QWidget *widget, QWidget *parent, QMargins margins, int spacing);
void RemoveLayoutMarginSpacing(QLayout *layout);
// No layout of this client needs the wider variant.
bool IsWideUi(unsigned int kind, const QWidget *widget);

QImage ImageFromBase64(const std::string &text, const char *format = nullptr);
QString ImageToBase64(const QImage &image, const char *format = "PNG");

// A tooltip that shows the text exactly as written: text that Qt would take for markup is
// escaped and wrapped so that it displays literally.
QString PlainToolTip(const QString &text);
// The wrapping rich-text tooltip of a complete text, "<a>%1</a>", with the text escaped.
QString RichToolTip(const QString &text);

// text with its placeholders "%1" ... "%99" replaced, in one pass, by the values HTML-escaped:
// data put into a rich text (a message box, a hint) can carry no markup of its own, while the
// text's own markup stays. A placeholder without a value stays as it is.
QString EscapedArgs(const QString &text, const QStringList &values);

// The loading mask of the base window holding widget (nothing beyond a log line without one).
void MaskBaseWindow(QWidget *widget, bool showLoading = true);
void UnmaskBaseWindow(QWidget *widget);
// Brings up the first open window of the app for the server, or creates one on the screen under
// the cursor (placed next to anchor, which may be null); null when none could be made.
BorvBaseWindow *LaunchApp(BORV_APP app, int serverId, QWidget *anchor = nullptr);
