#include "Platform/ImageCore/KernelRegistry.h"

#include "Platform/ImageCore/detail/Nodes.h"
#include "TuCommon/Logger.h"

#include <mutex>

namespace velisto {

namespace {

constexpr const char* kDomain = "ImageCore.Kernel";

std::unexpected<Error> kernelError(int code, std::string detail) {
    return makeError(kDomain, code, "The image could not be processed.", std::move(detail));
}

} // namespace

FloatArray makeFloatArray(std::vector<float> values) {
    return std::make_shared<const std::vector<float>>(std::move(values));
}

ByteBlock makeByteBlock(std::vector<std::byte> bytes) {
    return std::make_shared<const std::vector<std::byte>>(std::move(bytes));
}

ByteBlock makeByteBlock(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::byte*>(data);
    return makeByteBlock(std::vector<std::byte>(p, p + size));
}

std::string_view kernelArgTypeName(KernelArgType type) {
    switch (type) {
    case KernelArgType::Float:
        return "float";
    case KernelArgType::Int:
        return "int";
    case KernelArgType::Bool:
        return "bool";
    case KernelArgType::Vec2:
        return "vec2";
    case KernelArgType::Vec3:
        return "vec3";
    case KernelArgType::Vec4:
        return "vec4";
    case KernelArgType::FloatArray:
        return "float array";
    case KernelArgType::ByteBlock:
        return "byte block";
    case KernelArgType::Image:
        return "image";
    }
    return "unknown";
}

KernelArgType kernelArgType(const KernelArg& arg) {
    return static_cast<KernelArgType>(arg.index());
}

std::size_t KernelArgs::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_signature->size(); ++i)
        if ((*m_signature)[i].name == name)
            return i;
    // Names are checked when a kernel is applied; a kernel body asking for a
    // name outside its own signature is a programming error.
    std::abort();
}

struct KernelRegistry::Entry {
    KernelKind kind = KernelKind::Color;
    KernelSignature signature;
    ColorKernelBinder color;
    WarpKernelBinder warp;
    GeneralKernelBinder general;
    RegionOfInterest roi;
};

KernelRegistry::KernelRegistry() = default;
KernelRegistry::~KernelRegistry() = default;

KernelRegistry& KernelRegistry::shared() {
    static KernelRegistry registry;
    return registry;
}

Expected<void> KernelRegistry::add(std::string name, std::shared_ptr<const Entry> entry) {
    if (name.empty())
        return kernelError(1, "kernel registered without a name");
    std::unique_lock lock(m_mutex);
    if (m_entries.contains(name))
        return kernelError(2, "kernel \"" + name + "\" is already registered");
    m_entries.emplace(std::move(name), std::move(entry));
    return {};
}

Expected<void> KernelRegistry::noted(const std::string& name, Expected<void> result) {
    if (!result) {
        VELISTO_LOG_ERROR("The image kernel \"", name, "\" could not be registered: ", result.error().detail);
        std::unique_lock lock(m_mutex);
        m_failures.push_back(name + ": " + result.error().detail);
    }
    return result;
}

std::vector<std::string> KernelRegistry::failedRegistrations() const {
    std::shared_lock lock(m_mutex);
    return m_failures;
}

Expected<void> KernelRegistry::registerColorKernel(std::string name, KernelSignature signature,
                                                   ColorKernelBinder binder) {
    auto entry = std::make_shared<Entry>();
    entry->kind = KernelKind::Color;
    entry->signature = std::move(signature);
    entry->color = std::move(binder);
    return noted(name, add(name, std::move(entry)));
}

Expected<void> KernelRegistry::registerWarpKernel(std::string name, KernelSignature signature,
                                                  WarpKernelBinder binder, RegionOfInterest roi) {
    int images = 0;
    for (const KernelParam& p : signature)
        images += p.type == KernelArgType::Image;
    if (images != 1 || !roi)
        return noted(name, kernelError(3, "warp kernel \"" + name +
                                              "\" needs exactly one image and a region of interest"));
    auto entry = std::make_shared<Entry>();
    entry->kind = KernelKind::Warp;
    entry->signature = std::move(signature);
    entry->warp = std::move(binder);
    entry->roi = std::move(roi);
    return noted(name, add(name, std::move(entry)));
}

Expected<void> KernelRegistry::registerGeneralKernel(std::string name, KernelSignature signature,
                                                     GeneralKernelBinder binder, RegionOfInterest roi) {
    auto entry = std::make_shared<Entry>();
    entry->kind = KernelKind::General;
    entry->signature = std::move(signature);
    entry->general = std::move(binder);
    entry->roi = std::move(roi);
    return noted(name, add(name, std::move(entry)));
}

std::shared_ptr<const KernelRegistry::Entry> KernelRegistry::find(std::string_view name) const {
    std::shared_lock lock(m_mutex);
    auto it = m_entries.find(std::string(name));
    return it == m_entries.end() ? nullptr : it->second;
}

std::optional<KernelSignature> KernelRegistry::signature(std::string_view name) const {
    auto entry = find(name);
    return entry ? std::optional(entry->signature) : std::nullopt;
}

Expected<ImagePtr> KernelRegistry::apply(std::string_view name, std::vector<KernelArg> args,
                                         std::optional<Rect> extent) const {
    auto entry = find(name);
    const std::string kernel(name);
    if (!entry)
        return kernelError(4, "unknown kernel \"" + kernel + "\"");
    const KernelSignature& sig = entry->signature;
    if (args.size() != sig.size())
        return kernelError(5, "kernel \"" + kernel + "\" takes " + std::to_string(sig.size()) +
                                  " arguments, given " + std::to_string(args.size()));
    std::vector<ImagePtr> images;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const KernelArgType given = kernelArgType(args[i]);
        if (given != sig[i].type)
            return kernelError(6, "kernel \"" + kernel + "\" argument " + std::to_string(i) + " (" +
                                      sig[i].name + ") must be " +
                                      std::string(kernelArgTypeName(sig[i].type)) + ", given " +
                                      std::string(kernelArgTypeName(given)));
        if (given == KernelArgType::Image) {
            const ImagePtr& image = std::get<ImagePtr>(args[i]);
            if (!image)
                return kernelError(7, "kernel \"" + kernel + "\" argument " + sig[i].name + " has no image");
            images.push_back(image);
        }
    }
    const Rect outExtent = extent ? *extent : (images.empty() ? Rect::infinite() : images[0]->extent());
    if (outExtent.isEmpty())
        return Image::empty();
    auto bound = std::make_shared<const KernelArgs>(&entry->signature, std::move(args));
    // The node keeps the entry (and so the signature) alive with the arguments.
    auto roi = [entry, bound](std::size_t index, const Rect& rect) {
        return entry->roi ? entry->roi(index, rect, *bound) : rect;
    };
    switch (entry->kind) {
    case KernelKind::Color: {
        auto fn = entry->color(*bound);
        if (!fn)
            return std::unexpected(fn.error());
        ColorRowFunction keep = [bound, f = std::move(*fn)](const ColorRow& row) { f(row); };
        return std::make_shared<detail::ColorKernelImage>(kernel, std::move(images), std::move(keep),
                                                          outExtent);
    }
    case KernelKind::Warp: {
        auto fn = entry->warp(*bound);
        if (!fn)
            return std::unexpected(fn.error());
        WarpRowFunction keep = [bound, f = std::move(*fn)](const WarpRow& row) { f(row); };
        return std::make_shared<detail::WarpKernelImage>(kernel, images[0], std::move(keep), roi, outExtent);
    }
    case KernelKind::General: {
        auto fn = entry->general(*bound);
        if (!fn)
            return std::unexpected(fn.error());
        if (!outExtent.isFinite() && !images.empty() && !entry->roi)
            return kernelError(8, "kernel \"" + kernel +
                                      "\" over an infinite extent needs a region of interest");
        GeneralRowFunction keep = [bound, f = std::move(*fn)](const GeneralRow& row) { f(row); };
        return std::make_shared<detail::GeneralKernelImage>(kernel, std::move(images), std::move(keep), roi,
                                                            outExtent);
    }
    }
    return kernelError(4, "unknown kernel kind");
}

Expected<ImagePtr>
KernelRegistry::applyNamed(std::string_view name, std::vector<ImagePtr> images,
                           const std::vector<std::pair<std::string, KernelArg>>& parameters,
                           std::optional<Rect> extent) const {
    auto sig = signature(name);
    const std::string kernel(name);
    if (!sig)
        return kernelError(4, "unknown kernel \"" + kernel + "\"");
    std::vector<KernelArg> args;
    std::size_t nextImage = 0;
    std::size_t used = 0;
    for (const KernelParam& p : *sig) {
        if (p.type == KernelArgType::Image) {
            if (nextImage >= images.size())
                return kernelError(5, "kernel \"" + kernel + "\" needs an image for " + p.name);
            args.emplace_back(images[nextImage++]);
            continue;
        }
        auto it = std::find_if(parameters.begin(), parameters.end(),
                               [&](const auto& kv) { return kv.first == p.name; });
        if (it == parameters.end())
            return kernelError(9, "kernel \"" + kernel + "\" is missing the argument \"" + p.name + "\"");
        args.push_back(it->second);
        ++used;
    }
    if (nextImage != images.size())
        return kernelError(5, "kernel \"" + kernel + "\" takes " + std::to_string(nextImage) +
                                  " images, given " + std::to_string(images.size()));
    if (used != parameters.size()) {
        for (const auto& [key, value] : parameters)
            if (std::none_of(sig->begin(), sig->end(), [&](const KernelParam& p) { return p.name == key; }))
                return kernelError(10, "kernel \"" + kernel + "\" has no argument \"" + key + "\"");
        return kernelError(10, "kernel \"" + kernel + "\" was given an argument twice");
    }
    return apply(name, std::move(args), extent);
}

} // namespace velisto
