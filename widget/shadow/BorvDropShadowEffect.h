#pragma once
// A drop-shadow graphics effect with the kit's defaults and three presets. Graphics effects are
// used only at a whole-number device pixel ratio; otherwise a preset falls back to a painted
// shadow when the caller allows it.
//
// It draws as QGraphicsDropShadowEffect does, pixel for pixel, but keeps the blurred shadows for
// the whole program: a shadow depends only on the outline (the alpha) of what it is cast by, and
// windows open again and again with fields, buttons and icons of the same shapes, each blurred
// anew otherwise. At most a few megabytes are kept; past that the store starts again.
//
// A widget whose picture is known to be a filled rounded rectangle of its size can have its
// shadow made ahead (ApplyRoundedEffect): a pool thread blurs that outline as soon as the effect
// is applied, and the first draw whose picture has that outline takes the result into the store
// (waiting for it if the blur has begun, else making it itself) instead of blurring on the GUI
// thread in the middle of a frame. The outline a draw finds is still compared whole, so a
// picture of another outline is blurred as before.
//
// A widget whose picture is known to be such a rectangle in every state (SetOutline: the kit's
// line edits) is not rendered into a pixmap at each paint: its outline's shadow is drawn, then
// the widget paints itself. Another widget known to the effect (SetOutline with no radius) is
// rendered once and its picture and shadow drawn again at later paints of the window, until the
// widget or a child of it repaints, or it changes size, is shown again, or moves in the window.
// GUI thread only.

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTransform>

class BorvDropShadowEffect : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    struct EffectArguments
    {
        int blurRadius;
        int xOffset;
        int yOffset;
        QColor color;
    };

    enum EFFECT_PRESET : int
    {
        EFFECT_PRESET_SOFT = 0,    // shortcut icons, drag labels, hint panels
        EFFECT_PRESET_BUTTON = 1,  // available to callers
        EFFECT_PRESET_LINE_EDIT = 2,
    };

    // Blur, colour and offset of the skin's window shadow.
    explicit BorvDropShadowEffect(QObject *parent = nullptr);
    explicit BorvDropShadowEffect(const EffectArguments &arguments);

    static void ApplyEffect(QWidget *widget, const EffectArguments &arguments);
    // As ApplyEffect, for a widget of a fixed size whose picture is an opaque fill of its
    // rectangle with corners of that radius (a style sheet's background with "border-radius"),
    // drawn at that pixel ratio: the shadow of that outline is made ahead.
    static void ApplyRoundedEffect(QWidget *widget, const EffectArguments &arguments, qreal cornerRadius,
                                   qreal pixelRatio);
    static void ApplyEffect(QWidget *widget, EFFECT_PRESET preset, bool allowFallback);
    static void RemoveEffect(QWidget *widget);
    // The arguments of a preset; false for an unknown preset.
    static bool PresetArguments(int preset, EffectArguments &arguments);
    // How many shadows are kept now.
    static int KeptShadows();
    // The shadow alone that an effect of these arguments casts under a widget of this size whose
    // picture is an opaque rounded rectangle of it (corners of that radius), drawn at that pixel
    // ratio: an image of the effect's bounding rectangle around the widget, which starts at
    // topLeft in the widget's coordinates. For a widget that paints that shadow itself (or has
    // it painted under it) instead of carrying the effect, which renders the whole widget anew
    // at every paint.
    static QImage RoundedShadow(const QSize &size, qreal cornerRadius, const EffectArguments &arguments,
                                qreal pixelRatio, QPoint *topLeft);

    // For widget (the one carrying the effect), whose picture is an opaque fill of its rectangle
    // with corners of that radius in every state (the kit's line edits); a radius below 0: not
    // known. A paint onto the window's backing store takes the shadow of that outline, made once
    // per size and pixel ratio for the whole program, and lets the widget paint itself there,
    // rendering it into no pixmap. A painter that scales or turns, or a render of the widget into
    // another device, draws as before. With a radius below 0 the picture of a paint onto the
    // window's backing store is kept for the next such paint. Called again at every show of the
    // widget (the widget's changes while hidden leave no trace the effect sees): drops the kept
    // picture.
    void SetOutline(QWidget *widget, qreal cornerRadius);
    // How many draws have rendered their widget into a pixmap so far.
    static int RenderedSources();

protected:
    void draw(QPainter *painter) override;

private:
    // The corner radius of the widget's known outline; below 0 while it is not known.
    QPointer<QWidget> m_outlineWidget;
    qreal m_outlineCorner = -1;
    // The last picture rendered onto the backing store and its shadow, with what they were drawn
    // for. Qt puts the source pixmap it renders into its pixmap cache and takes it out there when
    // the widget or a child of it repaints (or the cache makes room): while the kept one is still
    // shared with the cache, the widget has not repainted since.
    struct KeptSource
    {
        QPixmap pixmap;
        QImage shadow;
        QPoint at;
        QTransform world;
        qreal ratio = 0;
        QSize size;
        QPointF offset;
        qreal radius = 0;
        QRgb color = 0;
    };
    KeptSource m_kept;
};
