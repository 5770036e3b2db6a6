#include "Platform/Photos/ContentEditing.h"

#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageFileType.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Platform/Media/VideoFrameReader.h"
#include "Platform/Media/VideoWriter.h"
#include "Platform/Photos/PhotoLibrary.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Uuid.h"

#include <cmath>

namespace velisto {

namespace fs = std::filesystem;

namespace {

std::unexpected<Error> editingError(PhotosErrorCode code, std::string description, std::string detail = {}) {
    return makeError(kPhotosErrorDomain, static_cast<int>(code), std::move(description), std::move(detail));
}

const std::vector<std::string>& renderedTypes() {
    static const std::vector<std::string> types{std::string(UTType::jpeg), std::string(UTType::heic)};
    return types;
}

ImagePtr processed(const LivePhotoEditingContext::FrameProcessor& processor, const LivePhotoFrame& frame) {
    if (!processor)
        return frame.image;
    ImagePtr result = processor(frame);
    return result ? result : frame.image;
}

Expected<PixelBuffer> renderFrame(RenderContext& context, const ImagePtr& image, const Rect& region,
                                  ColorSpaceId space) {
    return context.render(image, region, PixelFormat::RGBA8, space);
}

} // namespace

Expected<ContentEditingInput> requestContentEditingInput(PhotoLibrary& library, const PhotoAsset& asset,
                                                         const ContentEditingInputRequestOptions& options) {
    const bool reopen = asset.adjustmentData && options.canHandleAdjustmentData &&
                        options.canHandleAdjustmentData(*asset.adjustmentData);
    ContentEditingInput input;
    input.assetIdentifier = asset.localIdentifier;
    input.mediaType = asset.mediaType;
    auto still = reopen ? library.originalURL(asset) : library.displayedURL(asset);
    if (!still)
        return std::unexpected(still.error());
    if (!fileExists(*still))
        return editingError(PhotosErrorCode::fileMissing, "The photo's file is missing.", still->string());
    input.fullSizeImageURL = *still;
    if (reopen)
        input.adjustmentData = asset.adjustmentData;
    if (asset.mediaType == PhotoMediaType::image)
        if (auto source = ImageSource::open(*still))
            input.fullSizeImageOrientation = source->info().metadata.orientation;
    auto motion = reopen ? library.pairedVideoURL(asset) : library.displayedVideoURL(asset);
    if (!motion)
        return std::unexpected(motion.error());
    input.livePhotoVideoURL = *motion;
    return input;
}

// ---- Output -----------------------------------------------------------------

ContentEditingOutput::ContentEditingOutput(const ContentEditingInput& input)
    : m_assetIdentifier(input.assetIdentifier), m_isLivePhoto(input.livePhotoVideoURL.has_value()) {
    const fs::path temporary = appDirectory(AppDirectory::Temporary).value_or(fs::temp_directory_path());
    m_folder = temporary / "photo-edits" / makeUUIDString();
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    // A folder that cannot be made is reported by the paths an edit asks for.
    if (ec)
        m_folderFailure = makeError(kPhotosErrorDomain, static_cast<int>(PhotosErrorCode::invalidRequest),
                                    "The folder for the edited photo could not be made.",
                                    m_folder.string() + ": " + ec.message())
                              .error();
}

const std::vector<std::string>& ContentEditingOutput::supportedRenderedContentTypes() const {
    return renderedTypes();
}

std::string ContentEditingOutput::defaultRenderedContentType() const {
    return std::string(UTType::jpeg);
}

Expected<fs::path> ContentEditingOutput::renderedContentURL(std::string_view typeIdentifier) const {
    if (m_folderFailure)
        return std::unexpected(*m_folderFailure);
    if (typeIdentifier == UTType::jpeg)
        return m_folder / "rendered.jpg";
    if (typeIdentifier == UTType::heic)
        return m_folder / "rendered.heic";
    return editingError(PhotosErrorCode::invalidRequest, "The photo library does not store this type.",
                        std::string(typeIdentifier));
}

fs::path ContentEditingOutput::renderedContentURL() const {
    return m_folder / "rendered.jpg";
}

fs::path ContentEditingOutput::renderedVideoURL() const {
    return m_folder / "rendered.mov";
}

std::optional<fs::path> ContentEditingOutput::writtenRenderedContent() const {
    std::optional<fs::path> newest;
    fs::file_time_type newestTime{};
    for (const std::string& type : renderedTypes()) {
        const auto file = renderedContentURL(type);
        if (!file)
            continue;
        std::error_code ec;
        const auto time = fs::last_write_time(*file, ec);
        if (!ec && (!newest || time > newestTime)) {
            newest = *file;
            newestTime = time;
        }
    }
    return newest;
}

// ---- Live Photos ------------------------------------------------------------

std::optional<LivePhotoEditingContext> LivePhotoEditingContext::make(const ContentEditingInput& input) {
    if (!input.livePhotoVideoURL || input.mediaType != PhotoMediaType::image)
        return std::nullopt;
    auto source = ImageSource::open(input.fullSizeImageURL);
    if (!source)
        return std::nullopt;
    auto pixels = source->decode();
    if (!pixels)
        return std::nullopt;
    LivePhotoEditingContext context;
    context.m_input = input;
    context.m_orientation = source->info().metadata.orientation;
    context.m_fullSizeImage = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)),
                                                BufferImageOptions{.alphaPremultiplied = false});
    return context;
}

Expected<void> LivePhotoEditingContext::saveLivePhoto(const ContentEditingOutput& output) const {
    RenderContext context;
    const Rect stillExtent = m_fullSizeImage->extent();
    const ImagePtr still = processed(m_frameProcessor, {LivePhotoFrame::Type::photo, m_fullSizeImage, 0});
    auto stillPixels = renderFrame(context, still, stillExtent, ColorSpaceId::SRGB);
    if (!stillPixels)
        return std::unexpected(stillPixels.error());
    if (auto written =
            writeImage(*stillPixels, output.renderedContentURL(), {.format = ImageFileFormat::JPEG});
        !written)
        return written;

    auto reader =
        VideoFrameReader::open(*m_input.livePhotoVideoURL, {.orientation = FrameOrientation::Upright});
    if (!reader)
        return std::unexpected(reader.error());
    const VideoTrackInfo& track = reader->track();
    VideoWriterSettings settings;
    settings.container = ContainerFormat::MOV;
    settings.codec = VideoCodec::H264;
    settings.width = reader->outputWidth() / 2 * 2;
    settings.height = reader->outputHeight() / 2 * 2;
    settings.frameRateNumerator =
        static_cast<int>(std::lround((track.frameRate > 0 ? track.frameRate : 30) * 1000));
    settings.frameRateDenominator = 1000;
    settings.encoderPreset = "veryfast";
    auto writer = VideoWriter::create(output.renderedVideoURL(), settings);
    if (!writer)
        return std::unexpected(writer.error());
    for (;;) {
        auto frame = reader->readFrame();
        if (!frame)
            return std::unexpected(frame.error());
        if (!*frame)
            break;
        const ColorSpaceId space = (*frame)->buffer.colorSpace();
        ImagePtr image = Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move((*frame)->buffer)),
                                           BufferImageOptions{.opaque = true});
        const Rect extent = image->extent();
        image = processed(m_frameProcessor, {LivePhotoFrame::Type::video, image, (*frame)->time});
        auto pixels = renderFrame(context, image, extent, space);
        if (!pixels)
            return std::unexpected(pixels.error());
        if (auto appended = writer->appendFrame(*pixels); !appended)
            return appended;
    }
    return writer->finish();
}

} // namespace velisto
