// Analytics tasks as the server stores them, imported by the overlay of a player: every element
// reads its keys ("det_region", "region_type", "det_region_cnt", "fence_line",
// "fence_dir_flag", "people_*") in the editing and the viewing mode of the task's analyze type,
// the shapes are drawn and exported, and a few presses, drags and releases run over the
// region, fence and object-size shapes.
// Checks that a zone keeps at least three vertices, that a fence keeps 2 to 18, that the zone
// count stays 1 to 3 and that an export reads back as the same zones.
#include <json/json.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>

#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementIntrusionDetection.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAElementObjSize.h"

namespace {

using FuzzSupport::Require;

void CheckShapes(BorvOsdVideoAnalysisPanel &panel)
{
    VAElementMuitiRegion *regions = panel.GetMultiRegionElement();
    for (int z = 0; z < VAElementMuitiRegion::kZones; ++z) {
        Require(regions->GetZone(z).size() >= 3);
        Require(regions->GetZone(z).size() == regions->GetPixelZone(z).size());
    }
    const int count = regions->GetRegionCount();
    Require(count >= 0 && count <= 3);
    const int fence = panel.GetIntrusionElement()->GetVertices().size();
    Require(fence >= 2 && fence <= 18);
    Require(panel.GetIntrusionElement()->GetHintPoints().size() == fence - 1);
}

void Play(BorvOsdVideoAnalysisPanel &panel)
{
    const QPointF points[] = {{100, 100}, {320, 180}, {1, 1}, {638, 358}, {200, 300}};
    const VAElementBase *shapes[] = {panel.GetMultiRegionElement(), panel.GetIntrusionElement(),
                                     panel.GetObjSizeElement()};
    for (VAElementBase *element : panel.GetElements()) {
        if (!element->IsVisible() || std::find(std::begin(shapes), std::end(shapes), element) == std::end(shapes)) {
            continue;
        }
        for (const QPointF &p : points) {
            bool handled = false;
            CURSOR_TYPE cursor = CURSOR_ARROW;
            element->MousePress(handled, cursor, p, false);
            element->MouseMove(handled, cursor, p + QPointF(17, -9));
            element->KeyPress(handled, Qt::Key_Delete);
            element->MouseRelease();
            element->MousePress(handled, cursor, p, true);
            element->MouseRelease();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::GuiApp();
    Json::Value task;
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 64;
    const char *begin = reinterpret_cast<const char *>(data);
    if (VTRYJson::ParseWith(builder, begin, begin + size, task) != 0 || !task.isObject()) {
        return 0;
    }
    for (bool edit : {true, false}) {
        BorvOsdVideoAnalysisPanel panel(nullptr);
        panel.resize(640, 360);
        panel.Import(task, edit, -1);
        CheckShapes(panel);
        Play(panel);
        CheckShapes(panel);
        QImage image(640, 360, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        for (VAElementBase *element : panel.GetElements()) {
            if (element->IsVisible()) {
                element->Paint(painter);
            }
        }
        painter.end();
        // What is exported reads back as the same zones.
        const Json::Value out = panel.Export();
        BorvOsdVideoAnalysisPanel again(nullptr);
        again.resize(640, 360);
        again.Import(out, edit, 0);
        Require(again.GetMultiRegionElement()->GetRegions() == panel.GetMultiRegionElement()->GetRegions());
    }
    return 0;
}
