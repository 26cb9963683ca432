/*
 * Records painted text instead of rendering it: a painter opened on the device draws through its
 * engine, which keeps each text item with its position and ignores pixmaps, polygons and paths.
 * The runs pile up over successive painters, as nothing clears them.
 */
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <vector>

// The texts drawn on it (a page, a widget rendered on it), each run where it begins, in the
// measures of the image it stands for.
class TextsDrawn final : public QPaintDevice
{
public:
    explicit TextsDrawn(const QImage &like) : m_like(like) {}
    struct Run
    {
        QPointF at;
        QString text;
    };
    const std::vector<Run> &runs() const { return m_engine.runs; }

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // Font sizes in points turn into pixels by these resolutions, so text is laid out here as on
    // the image.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_like.width();
        case PdmHeight: return m_like.height();
        case PdmWidthMM: return m_like.widthMM();
        case PdmHeightMM: return m_like.heightMM();
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX: case PdmPhysicalDpiX: return m_like.logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return m_like.logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        // Qt reads the ratio as a scaled integer to keep fractions; it must agree with the plain
        // ratio of 1 above.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    struct Engine final : QPaintEngine
    {
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // Mapped to device coordinates at once, since the painter's transform may change
            // afterwards: under a translation of (10, 20), text at (5, 5) is kept at (15, 25).
            runs.push_back({painter()->combinedTransform().map(p), item.text()});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<Run> runs;
    };
    QImage m_like;
    // Mutable because paintEngine() is const yet must return a pointer that can be drawn through.
    mutable Engine m_engine;
};
