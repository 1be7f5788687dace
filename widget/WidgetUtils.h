#pragma once
// Free helpers of the widget kit: painter font and pen changes that restore themselves,
// rectangle arithmetic, keeping a pop-up inside the visible display, widget fonts and layouts,
// and images as Base64 text.

#include <QBoxLayout>
#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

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

// The main dialog registers itself at start-up, with the lookup of the desktop rectangle (in
// main-dialog coordinates, without the taskbar) of the client screen under a global point; a
// null rectangle when no client screen is there. Until then the kit treats a widget's
// top-level window as the main dialog and keeps pop-ups within their parents.
using DesktopRectLookup = std::function<QRect(const QPoint &globalPos)>;
void RegisterMainDialog(QWidget *mainDialog, DesktopRectLookup lookup);
// The registered main dialog, or null.
QWidget *GetRegisteredMainDialog();

// A tooltip that shows the text exactly as written: text that Qt would take for markup is
// escaped and wrapped so that it displays literally.
QString PlainToolTip(const QString &text);
// The wrapping rich-text tooltip of a complete text, "<a>%1</a>", with the text escaped.
QString RichToolTip(const QString &text);
