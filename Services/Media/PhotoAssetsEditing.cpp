// The in-place half of the photo library service: graded photos and Live
// Photos written back into their original assets with adjustment data.

#include "Services/Media/PhotoAssetsService.h"

#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/MediaTypes.h"
#include "Platform/Photos/PhotoAuthorization.h"
#include "TuCommon/FileUtils.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace velisto {

namespace fs = std::filesystem;

namespace {

// Pairs an asset with its already written output, held until the whole batch is ready to be
// committed together.
struct PreparedPhotoEdit {
    PhotoAsset asset;
    std::shared_ptr<const ContentEditingOutput> output;
};

// Finds the encoder format by comparing identifiers, since a content type arrives as text. A type
// outside these four gives none, which writeRenderedPhoto reports as an output that cannot be
// created.
std::optional<ImageFileFormat> writableFormat(std::string_view typeIdentifier) {
    for (ImageFileFormat format :
         {ImageFileFormat::JPEG, ImageFileFormat::HEIC, ImageFileFormat::PNG, ImageFileFormat::TIFF})
        if (typeIdentifier == velisto::typeIdentifier(format))
            return format;
    return std::nullopt;
}

// The destination has to go first because a plain copy_file fails when the target exists. Removing
// a path that is not there is no error, so a first write passes too.
Expected<void> replaceWithCopy(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    fs::remove(destination, ec);
    if (ec)
        return makeError("Velisto.FileSystem", ec.value(), "The edited photo could not be replaced.",
                         destination.string() + ": " + ec.message());
    fs::copy_file(source, destination, ec);
    if (ec)
        return makeError("Velisto.FileSystem", ec.value(), "The edited photo could not be copied.",
                         source.string() + ": " + ec.message());
    return {};
}

// Compares shapes, not sizes: 4000x3000 against 3000x4000 gives |1.333 - 0.75| = 0.583, while
// 400x300 against 4000x3000 gives 0. An empty or NaN side yields the largest double, so such a
// candidate never wins the strict comparison in loadStillImage.
double aspectDifference(const Rect& candidate, const Rect& target) {
    if (!(candidate.width > 0) || !(candidate.height > 0) || !(target.width > 0) || !(target.height > 0))
        return std::numeric_limits<double>::max();
    return std::abs(candidate.width / candidate.height - target.width / target.height);
}

// Loads the exported still at the size of the context's full-size image, installs it as the frame
// processor, then saves. The processor must be set before saveLivePhoto, which is what renders
// through it.
Expected<void> writeRenderedLivePhoto(LivePhotoEditingContext& context, const ContentEditingOutput& output,
                                      const fs::path& file) {
    auto still =
        PhotoAssetsService::loadStillImage(file, context.orientation(), context.fullSizeImage()->extent());
    if (!still)
        return std::unexpected(still.error());
    // Every frame becomes the graded still: the original stays revertible.
    context.setFrameProcessor([chosen = *still](const LivePhotoFrame& frame) {
        // The still is fitted again for each frame because a frame's extent can differ from the
        // still's. The lambda holds its own copy of the image pointer, so it does not depend on
        // this function's locals.
        return PhotoAssetsService::fitImage(chosen, frame.image->extent());
    });
    auto saved = context.saveLivePhoto(output);
    if (!saved)
        return saved;
    // A save that reports success but leaves no file at the output's address still counts as a
    // failed write.
    if (!fileExists(output.renderedContentURL()))
        return unexpected(PhotoAssetsServiceError::unableToWriteRenderedOutput);
    return {};
}

} // namespace

// This identifier is both written into new adjustment data and compared in editOriginals to
// recognise earlier edits. Changing it would make edits already stored under the old text go
// unrecognised.
const std::string& PhotoAssetsService::adjustmentFormatIdentifier() {
    static const std::string identifier = "app.velisto.Velisto.edit-original";
    return identifier;
}

AdjustmentData PhotoAssetsService::makeAdjustmentData() {
    std::string data;
    // A JSON failure costs just the payload: the adjustment data is still returned with its
    // identifier and version, and an empty data string.
    try {
        data =
            nlohmann::json{{"app", "Velisto"}, {"editedAt", formatIso8601(std::chrono::system_clock::now())}}
                .dump();
    } catch (const nlohmann::json::exception&) {
        data.clear();
    }
    return AdjustmentData{adjustmentFormatIdentifier(), "1.0", std::move(data)};
}

// Maps an image's extent onto the target rectangle, and returns it unchanged when it is null or
// either side is empty, which also keeps the divisions from meeting zero. An image at (0, 0) of
// 4000x3000 fitted to 2000x1000 at (10, 20) gets sx 0.5, sy 0.333, tx 10 and ty 20. The offsets
// are computed for scaling first and moving second, so that order has to stay. The final crop
// trims whatever spills over the target's edges.
ImagePtr PhotoAssetsService::fitImage(const ImagePtr& image, const Rect& target) {
    if (!image || image->isEmpty() || target.isEmpty())
        return image;
    // Each axis is scaled on its own, so the whole picture lands on the
    // target even where the aspect differs; its corner goes on the target's.
    const Rect extent = image->extent();
    const double sx = target.width / extent.width;
    const double sy = target.height / extent.height;
    const double tx = target.x - extent.x * sx;
    const double ty = target.y - extent.y * sy;
    return image
        ->transformed(AffineTransform::scale(sx, sy).concatenating(AffineTransform::translation(tx, ty)))
        ->cropped(target);
}

// Turns or mirrors an image as its EXIF orientation asks, by deriving one affine transform from
// three mapped points. Orientation 1 and values outside 2 to 8 return the image as it is. The
// result's corner lies at (0, 0), wherever the input's extent began.
ImagePtr PhotoAssetsService::orientedImage(const ImagePtr& image, int orientation) {
    if (!image || orientation < 2 || orientation > 8)
        return image;
    const Rect extent = image->extent();
    const double w = extent.width;
    const double h = extent.height;
    const bool swaps = orientation >= 5;
    // Height of the shown picture. Orientations 5 to 8 swap the sides, so a stored 4000x3000 is
    // shown 4000 high.
    const double dh = swaps ? w : h;
    // EXIF orientations are stated top-left, y down: a stored point (u, v)
    // shows at the returned point. The engine is y up, so map through that.
    auto shown = [&](double u, double v) -> Point {
        switch (orientation) {
        case 2:
            return {w - u, v};
        case 3:
            return {w - u, h - v};
        case 4:
            return {u, h - v};
        case 5:
            return {v, u};
        case 6:
            return {h - v, u};
        case 7:
            return {h - v, w - u};
        default:
            return {v, w - u}; // 8
        }
    };
    // Flips y on the way in with the stored height and on the way out with the shown height. Using
    // the same height for both would shift the picture whenever the sides swap.
    auto engine = [&](double x, double y) -> Point {
        const Point p = shown(x - extent.x, h - (y - extent.y));
        return {p.x, dh - p.y};
    };
    // An affine map is fixed by where the corner and one unit step along each axis land. For
    // 4000x3000 at the origin with orientation 6, the corner goes to (0, 4000), the x step to (0,
    // 3999) and the y step to (1, 4000). That gives a 0, b -1, c 1, d 0.
    const Point o = engine(extent.x, extent.y);
    const Point ex = engine(extent.x + 1, extent.y);
    const Point ey = engine(extent.x, extent.y + 1);
    AffineTransform transform{ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, 0, 0};
    // The linear part also moves the extent's corner, so that movement is subtracted to make the
    // corner land exactly on o. In the example above, tx is 0 and ty is 4000.
    transform.tx = o.x - (transform.a * extent.x + transform.c * extent.y);
    transform.ty = o.y - (transform.b * extent.x + transform.d * extent.y);
    return image->transformed(transform);
}

// Reads a still and fits it to the extent, first choosing between the pixels as read and the
// pixels turned by the given orientation, whichever is nearer in aspect. For a 3000x4000 extent, a
// file read as 4000x3000 with orientation 6 differs by 0.583 as read and by 0 once turned, so the
// turned one is used. On a tie, as with a square, the image stays as read.
Expected<ImagePtr> PhotoAssetsService::loadStillImage(const fs::path& file, int orientation,
                                                      const Rect& extent) {
    auto source = ImageSource::open(file);
    if (!source)
        return unexpected(PhotoAssetsServiceError::unableToReadExportedPhoto);
    auto pixels = source->decode();
    if (!pixels)
        return unexpected(PhotoAssetsServiceError::unableToReadExportedPhoto);
    const ImagePtr asRead = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)),
                                              BufferImageOptions{.alphaPremultiplied = false});
    const ImagePtr oriented = orientedImage(asRead, orientation);
    const bool useOriented =
        aspectDifference(oriented->extent(), extent) < aspectDifference(asRead->extent(), extent);
    return fitImage(useOriented ? oriented : asRead, extent);
}

// Takes one of two routes. When the output accepts the export's own type, the file is copied byte
// for byte and nothing is encoded again; otherwise it is decoded and written in a type the output
// names. The type is judged by the file's extension.
Expected<void> PhotoAssetsService::writeRenderedPhoto(const fs::path& file,
                                                      const ContentEditingOutput& output) {
    const auto sourceType = typeIdentifierForExtension(fileExtension(file));
    const auto& supported = output.supportedRenderedContentTypes();
    if (sourceType && std::ranges::find(supported, *sourceType) != supported.end())
        if (auto url = output.renderedContentURL(*sourceType))
            return replaceWithCopy(file, *url);

    // An empty default means no preference: the first supported type is taken, or the export's own
    // type when the list is empty. That last one may be none, for an unknown extension, which is
    // why the check follows.
    std::optional<std::string> target = output.defaultRenderedContentType();
    if (target->empty())
        target = supported.empty() ? sourceType : std::optional(supported.front());
    if (!target)
        return unexpected(PhotoAssetsServiceError::unsupportedRenderedContentType);
    const fs::path destination = output.renderedContentURL(*target).value_or(output.renderedContentURL());

    // The export is opened and decoded before the destination is touched, so an unreadable export
    // leaves whatever stood there in place.
    auto source = ImageSource::open(file);
    if (!source)
        return unexpected(PhotoAssetsServiceError::unableToReadExportedPhoto);
    auto pixels = source->decode();
    if (!pixels)
        return unexpected(PhotoAssetsServiceError::unableToReadExportedPhoto);
    std::error_code ec;
    fs::remove(destination, ec);
    if (ec)
        return makeError("Velisto.FileSystem", ec.value(), "The edited photo could not be replaced.",
                         destination.string() + ": " + ec.message());
    const auto format = writableFormat(*target);
    if (!format)
        return unexpected(PhotoAssetsServiceError::unableToCreateRenderedOutput);
    ImageMetadata metadata = source->info().metadata;
    // Left as read, the tag would make viewers turn the picture a second time.
    metadata.orientation = 1; // the decoded pixels are upright
    if (!writeImage(*pixels, destination, {.format = *format, .metadata = metadata}))
        return unexpected(PhotoAssetsServiceError::unableToWriteRenderedOutput);
    return {};
}

// Works in two phases: it writes an output for each asset, then commits them in one change
// request. Any failure in the first phase returns before performChanges, so no original is altered
// by a batch that is partly prepared. Identifiers and exports are matched by index, hence the size
// check. It can block on the permission prompt.
Expected<void> PhotoAssetsService::editOriginals(const std::vector<std::string>& assetIdentifiers,
                                                 const std::vector<fs::path>& exportedURLs) const {
    const PhotoAuthorizationStatus status = PhotoAuthorization::requestBlocking(PhotoAccessLevel::readWrite);
    if (status != PhotoAuthorizationStatus::authorized && status != PhotoAuthorizationStatus::limited)
        return unexpected(PhotoAssetsServiceError::photoLibraryReadWriteAccessDenied);
    if (assetIdentifiers.size() != exportedURLs.size())
        return unexpected(PhotoAssetsServiceError::assetMappingMismatch);

    std::vector<PreparedPhotoEdit> prepared;
    for (std::size_t i = 0; i < assetIdentifiers.size(); ++i) {
        auto asset = m_library->fetchAsset(assetIdentifiers[i]);
        // Two different outcomes are told apart: a failed fetch passes its own error on, while a
        // fetch that succeeds without an asset becomes assetNotFound.
        if (!asset)
            return std::unexpected(asset.error());
        if (!*asset)
            return unexpected(PhotoAssetsServiceError::assetNotFound);
        if (!(*asset)->canEditContent)
            return unexpected(PhotoAssetsServiceError::assetDoesNotAllowContentEditing);
        ContentEditingInputRequestOptions options;
        options.isNetworkAccessAllowed = true;
        options.canHandleAdjustmentData = [](const AdjustmentData& data) {
            return data.formatIdentifier == adjustmentFormatIdentifier();
        };
        auto input = requestContentEditingInput(*m_library, **asset, options);
        if (!input)
            return unexpected(PhotoAssetsServiceError::contentEditingInputUnavailable);
        auto output = std::make_shared<ContentEditingOutput>(*input);
        output->adjustmentData = makeAdjustmentData();
        // The context doubles as the test for a Live Photo: without one, the asset is handled as a
        // plain photo.
        if (auto context = LivePhotoEditingContext::make(*input)) {
            if (auto written = writeRenderedLivePhoto(*context, *output, exportedURLs[i]); !written)
                return written;
        } else if (auto written = writeRenderedPhoto(exportedURLs[i], *output); !written) {
            return written;
        }
        // The list shares ownership of the output, keeping it alive until the change block below
        // has handed it over.
        prepared.push_back({**asset, std::move(output)});
    }

    auto committed = m_library->performChanges([&](PhotoLibraryChanges& changes) {
        for (const PreparedPhotoEdit& edit : prepared)
            changes.changeRequestForAsset(edit.asset).contentEditingOutput = edit.output;
    });
    if (!committed)
        return std::unexpected(committed.error());
    return {};
}

} // namespace velisto
