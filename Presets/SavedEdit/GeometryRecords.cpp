#include "Presets/SavedEdit/GeometryRecords.h"

namespace velisto {

std::optional<FilterValues::Crop> FilterValues::Crop::from(const payload::Crop& live) {
    if (!live.normalizedRect) {
        return std::nullopt;
    }
    const RectF& rect = *live.normalizedRect;
    Crop saved{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, std::nullopt, std::nullopt};
    if (const auto& t = live.transformation) {
        saved.transform = CropTransform{t->offset.x,
                                        t->offset.y,
                                        t->rotation,
                                        t->scale,
                                        t->maskFrame.origin.x,
                                        t->maskFrame.origin.y,
                                        t->maskFrame.size.width,
                                        t->maskFrame.size.height,
                                        t->horizontallyFlipped,
                                        t->verticallyFlipped};
    }
    if (const auto& info = live.cropInfo) {
        CropInfo savedInfo{info->translation.x,
                           info->translation.y,
                           info->rotation,
                           info->scaleX,
                           info->scaleY,
                           info->cropSize.width,
                           info->cropSize.height,
                           info->imageViewSize.width,
                           info->imageViewSize.height,
                           std::nullopt};
        if (const auto& r = info->cropRegion) {
            savedInfo.cropRegion =
                CropRegion{r->topLeft.x,    r->topLeft.y,    r->topRight.x,    r->topRight.y,
                           r->bottomLeft.x, r->bottomLeft.y, r->bottomRight.x, r->bottomRight.y};
        }
        saved.cropInfo = savedInfo;
    }
    return saved;
}

payload::Crop FilterValues::Crop::liveCrop() const {
    payload::Crop live;
    live.normalizedRect = RectF{{x, y}, {width, height}};
    if (transform) {
        const CropTransform& t = *transform;
        live.transformation =
            payload::Crop::TransformPayload{{t.offsetX, t.offsetY},
                                            t.rotation,
                                            t.scale,
                                            RectF{{t.maskX, t.maskY}, {t.maskWidth, t.maskHeight}},
                                            t.horizontallyFlipped,
                                            t.verticallyFlipped};
    }
    if (cropInfo) {
        const CropInfo& i = *cropInfo;
        payload::Crop::InfoPayload info{{i.translationX, i.translationY},
                                        i.rotation,
                                        i.scaleX,
                                        i.scaleY,
                                        {i.cropWidth, i.cropHeight},
                                        {i.imageViewWidth, i.imageViewHeight},
                                        std::nullopt};
        if (const auto& r = i.cropRegion) {
            info.cropRegion = payload::Crop::RegionPayload{{r->topLeftX, r->topLeftY},
                                                           {r->topRightX, r->topRightY},
                                                           {r->bottomLeftX, r->bottomLeftY},
                                                           {r->bottomRightX, r->bottomRightY}};
        }
        live.cropInfo = info;
    }
    return live;
}

} // namespace velisto
