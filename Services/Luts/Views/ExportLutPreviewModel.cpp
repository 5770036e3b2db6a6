#include "Services/Luts/Views/ExportLutPreviewModel.h"

#include "CoreFolder/Core/RenderContextManager.h"
#include "Platform/ImageCore/Image.h"
#include "Platform/ImageCore/RenderContext.h"
#include "Platform/Media/ImageGenerator.h"
#include "Services/Luts/LUTExporter.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/FileUtils.h"
#include "TuCommon/Localization.h"
#include "TuCommon/MainDispatcher.h"
#include "TuCommon/SerialExecutor.h"
#include "TuCommon/Uuid.h"

namespace velisto {
namespace {

struct LutSize {
    const char* raw;
    int points;
    const char* label;
    const char* description;
};
constexpr LutSize kLutSizes[] = {
    {"cube33", 33, "Cube 33",
     "Cube 33 \u2013 A 3D LUT with 33\u00d733\u00d733 resolution. Offers a good balance of color precision "
     "and "
     "performance. Suitable for most general use cases."},
    {"cube64", 64, "Cube 64",
     "Cube 64 \u2013 A higher-resolution 3D LUT (64\u00d764\u00d764). Delivers finer color gradation and "
     "better "
     "precision, especially useful for professional color grading. Larger file size and slower to process."},
};

const LutSize& lutSize(const QString& raw) {
    for (const auto& size : kLutSizes)
        if (raw == size.raw)
            return size;
    return kLutSizes[0];
}

// The written cube stored in the library under its title; the written file
// is removed once stored (and kept when storing fails).
Expected<std::filesystem::path> storeExportedLUT(LutLoader& loader, const std::filesystem::path& written) {
    auto bytes = readWholeFile(written);
    if (!bytes)
        return std::unexpected(bytes.error());
    auto stored = loader.store(*bytes, written.stem().string(), LUTType::cube);
    if (!stored)
        return stored;
    std::error_code ignored;
    std::filesystem::remove(written, ignored);
    return stored;
}

} // namespace

ExportLutPreviewModel::ExportLutPreviewModel(InputSource input, const EditorFilters& filters,
                                             Dependencies dependencies, QObject* parent)
    : QObject(parent), m_input(std::move(input)), m_filters(filters), m_deps(std::move(dependencies)),
      m_exporter(std::make_unique<LUTExporter>(m_deps.lutsStore)),
      m_worker(std::make_unique<SerialExecutor>("lut-export")) {}

ExportLutPreviewModel::~ExportLutPreviewModel() {
    *m_alive = false;
    m_worker.reset(); // work under way finishes before the exporter goes
}

void ExportLutPreviewModel::setSelectedSize(const QString& size) {
    const QString raw = lutSize(size).raw;
    if (raw == m_selectedSize)
        return;
    m_selectedSize = raw;
    emit selectedSizeChanged();
}

QString ExportLutPreviewModel::sizeLabel() const {
    return QString::fromStdString(localized(lutSize(m_selectedSize).label));
}

QString ExportLutPreviewModel::sizeDescription() const {
    return QString::fromStdString(localized(lutSize(m_selectedSize).description));
}

QString ExportLutPreviewModel::exportedFileName() const {
    return m_exportedURL ? QString::fromStdString(m_exportedURL->filename().string()) : QString();
}

QUrl ExportLutPreviewModel::cubeIcon() const {
    return m_deps.cubeIcon ? QUrl::fromLocalFile(QString::fromStdString(m_deps.cubeIcon->string())) : QUrl();
}

void ExportLutPreviewModel::fail(const QString& message, ViewState state) {
    m_errorMessage = message;
    if (state == ViewState::Exported)
        m_reloadError = message;
    m_viewState = state;
    emit stateChanged();
}

void ExportLutPreviewModel::loadPreview() {
    const auto snapshot = m_filters.snapshot();
    m_worker->submit([this, alive = m_alive, snapshot, input = m_input] {
        std::shared_ptr<const PixelBuffer> image;
        std::optional<QString> captureError;
        if (const auto* video = std::get_if<VideoFrame>(&input)) {
            auto frame = copyStillFrame(video->url, video->seconds);
            if (frame)
                image = std::make_shared<const PixelBuffer>(std::move(frame->image));
            else
                captureError =
                    QString::fromStdString("Failed to capture video frame: " + frame.error().description);
        } else {
            image = std::get<std::shared_ptr<const PixelBuffer>>(input);
        }
        std::shared_ptr<const PixelBuffer> rendered;
        if (image && !image->empty()) {
            // The bake's own path: export filters through the exporter's pipeline.
            const auto exportFilters = m_exporter->makeExportFilters(*snapshot);
            const ImagePtr graded =
                m_exporter->pipeline().render(exportFilters, ImageModel::make(Image::fromBuffer(image)));
            if (auto context = RenderContextManager::createOptimizedContext(); context && graded) {
                if (auto pixels =
                        context->render(graded, graded->extent(), PixelFormat::RGBA8, ColorSpaceId::SRGB))
                    rendered = std::make_shared<const PixelBuffer>(std::move(*pixels));
            }
        }
        mainDispatcher().post([this, alive, image, rendered, captureError] {
            if (!*alive)
                return;
            m_inputImage = image;
            if (captureError)
                m_errorMessage = *captureError;
            m_renderedImage = EngineImageHandle(rendered ? Image::fromBuffer(rendered) : nullptr);
            m_reloadID = QString::fromStdString(makeUUIDString());
            m_previewDone = true;
            emit previewChanged();
            emit stateChanged();
        });
    });
}

void ExportLutPreviewModel::exportLUT() {
    if (m_viewState != ViewState::Export)
        return;
    const LutSize& size = lutSize(m_selectedSize);
    m_deps.telemetry.logEvent("export_lut_start", TelemetryParameters{{"lutSize", std::string(size.raw)}});
    m_viewState = ViewState::Exporting;
    emit stateChanged();

    const auto snapshot = m_filters.snapshot();
    const auto now = m_deps.now ? m_deps.now() : std::chrono::system_clock::now();
    m_worker->submit([this, alive = m_alive, snapshot, points = size.points, now] {
        auto written = m_exporter->exportLUT(*snapshot, points, now);
        auto stored = written ? storeExportedLUT(m_deps.store.loader(), *written)
                              : Expected<std::filesystem::path>(std::unexpected(written.error()));
        mainDispatcher().post([this, alive, stored = std::move(stored)] {
            if (!*alive)
                return;
            if (!stored) {
                fail(QString::fromStdString(stored.error().description), ViewState::Export);
                return;
            }
            m_exportedURL = *stored;
            m_viewState = ViewState::Exported;
            emit stateChanged();
            m_deps.store.reloadLUTs([this, alive](Expected<void> reloaded) {
                if (!*alive)
                    return;
                if (!reloaded) {
                    fail(QString::fromStdString(reloaded.error().description), ViewState::Exported);
                    return;
                }
                m_deps.store.onReload.send();
            });
        });
    });
}

void ExportLutPreviewModel::share() {
    if (m_exportedURL)
        m_deps.store.shareURL.send(*m_exportedURL);
}

} // namespace velisto
