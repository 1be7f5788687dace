/*
 * QPainter asks the device for its engine and its metrics, and passes its drawing to the engine,
 * which stores the strings of text items and drops the rest. Texts() returns a copy of what has
 * gathered so far, and begin() does not empty the list, so several paintings add up.
 */
#pragma once
// A paint device that keeps the texts drawn on it, in order, and draws nothing: what a widget
// paints in words (render it onto one). Tests only.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>
#include <QStringList>

#include <climits>

class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList Texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Ratio 1 in Qt's fixed-point form, to agree with PdmDevicePixelRatio.
                return int(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            default:
                return 96;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        // One entry for each text item, not for each drawText(): a wrapped text can give several.
        void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        Type type() const override { return User; }
        QStringList texts;
    };
    QSize m_size;
    // Mutable because paintEngine() is const but must return a pointer to a non-const engine.
    mutable Engine m_engine;
};

