#include "Services/Media/PreviewImage.h"

#include "GradingTools/Values/ModuleResources.h"
#include "Platform/ImageCore/Filter.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/ImageIO/ImageSource.h"
#include "Platform/ImageIO/ImageWriter.h"
#include "Services/Media/MediaFileChecks.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/PathComponent.h"

#include <cmath>

namespace velisto {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "UserThumbnails";
constexpr const char* kFileName = "uploaded.jpg";

std::shared_ptr<const PixelBuffer> decodeFile(const fs::path& file) {
    auto source = ImageSource::open(file);
    if (!source)
        return nullptr;
    auto decoded = source->decode();
    if (!decoded)
        return nullptr;
    return std::make_shared<const PixelBuffer>(std::move(*decoded));
}

Expected<PixelBuffer> scaled(const PixelBuffer& picture, PreviewPixelSize size) {
    auto source = std::make_shared<const PixelBuffer>(picture.clone());
    const double scaleY = static_cast<double>(size.height) / picture.height();
    const double scaleX = static_cast<double>(size.width) / picture.width();
    ImagePtr image = Image::fromBuffer(source);
    const FilterInputs inputs(
        {{"inputScale", FilterValue(scaleY)}, {"inputAspectRatio", FilterValue(scaleX / scaleY)}});
    auto filtered = image->applyingFilter("CILanczosScaleTransform", inputs);
    ImagePtr result =
        filtered && *filtered ? *filtered : image->transformed(AffineTransform::scale(scaleX, scaleY));
    RenderContext context;
    return context.render(result,
                          Rect{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)},
                          PixelFormat::RGBA8, picture.colorSpace());
}

} // namespace

PreviewPixelSize uploadedPreviewSize(int width, int height) {
    const double ratio = height == 0 ? 1.0 : static_cast<double>(width) / height;
    const auto candidate = static_cast<int>(std::lround(ratio * kUploadedPreviewBox));
    if (candidate > kUploadedPreviewBox)
        return {kUploadedPreviewBox, static_cast<int>(std::lround(kUploadedPreviewBox / ratio))};
    return {candidate, kUploadedPreviewBox};
}

DashboardImageMode storedDashboardImageMode() {
    return AppSettings::dashboardImageMode().value() == rawValue(DashboardImageMode::UserUploaded)
               ? DashboardImageMode::UserUploaded
               : DashboardImageMode::DefaultDemo;
}

Expected<void> storeDashboardImageMode(DashboardImageMode mode) {
    return AppSettings::dashboardImageMode().setValue(std::string(rawValue(mode)));
}

std::optional<fs::path> demoPreviewImageURL() {
    for (const fs::path& folder : moduleBundleCandidates()) {
        std::error_code error;
        const fs::path candidate = folder / "Interface" / "demo.jpg";
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::shared_ptr<const PixelBuffer> readUploadedPreviewImage() {
    const auto file = uploadedPreviewImageURL();
    return file ? decodeFile(*file) : nullptr;
}

std::shared_ptr<const PixelBuffer> currentPreviewImage() {
    if (storedDashboardImageMode() == DashboardImageMode::UserUploaded)
        if (auto photo = readUploadedPreviewImage())
            return photo;
    if (const auto demo = demoPreviewImageURL())
        if (auto picture = decodeFile(*demo))
            return picture;
    return std::make_shared<const PixelBuffer>();
}

Expected<void> saveUploadedPreviewImage(const PixelBuffer& picture) {
    if (picture.empty())
        return makeError("Velisto.PreviewImage", 1, "The photo could not be saved.", "empty picture");
    auto resized = scaled(picture, uploadedPreviewSize(picture.width(), picture.height()));
    if (!resized)
        return std::unexpected(resized.error());
    auto folder = ensureContainerDirectory(kFolderName, AppDirectory::Documents);
    if (!folder)
        return std::unexpected(folder.error());
    ImageWriteOptions options;
    options.format = ImageFileFormat::JPEG;
    options.quality = 1.0;
    return writeImage(*resized, *folder / kFileName, options);
}

Expected<void> removeUploadedPreviewImage() {
    const auto file = uploadedPreviewImageURL();
    std::error_code error;
    if (!file || !fs::exists(*file, error))
        return {};
    return removeItemInside(*file, file->parent_path());
}

} // namespace velisto
