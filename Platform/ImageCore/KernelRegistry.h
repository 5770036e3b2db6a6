#pragma once

// The process-wide table of kernels by function name (see Kernel.h for the
// kinds and a usage example). Registration and application are thread-safe;
// kernels are registered once (typically at first use behind std::call_once)
// and never removed. The built-in filters make their nodes directly and
// register nothing here, so every name is free for the app's kernels.

#include "Platform/ImageCore/Kernel.h"

#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace velisto {

enum class KernelKind { Color, Warp, General };

class KernelRegistry {
public:
    static KernelRegistry& shared();

    // Fails when the name is empty or already taken, or the signature is
    // unfit for the kind (a warp kernel takes exactly one image). A failure
    // is also logged and kept for failedRegistrations(), so a registration
    // whose result is not looked at is still caught by the start-up check.
    Expected<void> registerColorKernel(std::string name, KernelSignature signature, ColorKernelBinder binder);
    Expected<void> registerWarpKernel(std::string name, KernelSignature signature, WarpKernelBinder binder,
                                      RegionOfInterest roi);
    // `roi` may be empty: each input is then read at the output rectangle only.
    Expected<void> registerGeneralKernel(std::string name, KernelSignature signature,
                                         GeneralKernelBinder binder, RegionOfInterest roi = {});

    // "name: reason" of every registration that failed, in order.
    std::vector<std::string> failedRegistrations() const;
    std::optional<KernelSignature> signature(std::string_view name) const;

    // Applies a kernel to positional arguments. The output extent is `extent`
    // when given, else the first image argument's extent (infinite for a
    // kernel without images). A null image argument, an unknown name, a
    // wrong count or type of argument is an Error.
    Expected<ImagePtr> apply(std::string_view name, std::vector<KernelArg> args,
                             std::optional<Rect> extent = std::nullopt) const;
    // Images bind to the image parameters in signature order, the other
    // values by parameter name; a missing or unknown name is an Error.
    Expected<ImagePtr> applyNamed(std::string_view name, std::vector<ImagePtr> images,
                                  const std::vector<std::pair<std::string, KernelArg>>& parameters,
                                  std::optional<Rect> extent = std::nullopt) const;

    KernelRegistry();
    ~KernelRegistry();
    KernelRegistry(const KernelRegistry&) = delete;
    KernelRegistry& operator=(const KernelRegistry&) = delete;

    struct Entry;

private:
    Expected<void> add(std::string name, std::shared_ptr<const Entry> entry);
    Expected<void> noted(const std::string& name, Expected<void> result);
    std::shared_ptr<const Entry> find(std::string_view name) const;

    mutable std::shared_mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<const Entry>> m_entries;
    std::vector<std::string> m_failures;
};

} // namespace velisto
