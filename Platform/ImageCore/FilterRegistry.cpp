#include "Platform/ImageCore/FilterRegistry.h"
#include "TuCommon/Logger.h"

#include "Platform/ImageCore/detail/Builtins.h"

#include <algorithm>
#include <mutex>

namespace velisto {

namespace {
constexpr const char* kDomain = "ImageCore.Filter";
}

FunctionFilter::FunctionFilter(FilterDescription description, Function function)
    : Filter(std::move(description)), m_function(std::move(function)) {}

Expected<ImagePtr> FunctionFilter::output() const {
    return m_function(m_inputs);
}

FilterRegistry::FilterRegistry() = default;
FilterRegistry::~FilterRegistry() = default;

FilterRegistry& FilterRegistry::shared() {
    static FilterRegistry registry;
    static std::once_flag builtins;
    std::call_once(builtins, [] { detail::registerBuiltinFilters(registry); });
    return registry;
}

Expected<void> FilterRegistry::registerFilter(std::string name, FilterFactory factory) {
    std::unique_lock lock(m_mutex);
    std::unexpected<Error> failure =
        name.empty() || !factory
            ? makeError(kDomain, 3, "The filter could not be registered.", "empty filter name or factory")
            : makeError(kDomain, 4, "The filter could not be registered.",
                        "filter \"" + name + "\" is already registered");
    if (!name.empty() && factory && !m_factories.contains(name)) {
        m_factories.emplace(std::move(name), std::move(factory));
        return {};
    }
    m_failures.push_back(name + ": " + failure.error().detail);
    lock.unlock();
    VELISTO_LOG_ERROR("The image filter \"", name, "\" could not be registered: ", failure.error().detail);
    return failure;
}

std::vector<std::string> FilterRegistry::failedRegistrations() const {
    std::shared_lock lock(m_mutex);
    return m_failures;
}

bool FilterRegistry::contains(std::string_view name) const {
    std::shared_lock lock(m_mutex);
    return m_factories.contains(std::string(name));
}

std::vector<std::string> FilterRegistry::names() const {
    std::shared_lock lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [name, factory] : m_factories)
        out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

Expected<FilterPtr> FilterRegistry::make(std::string_view name) const {
    FilterFactory factory;
    {
        std::shared_lock lock(m_mutex);
        auto it = m_factories.find(std::string(name));
        if (it != m_factories.end())
            factory = it->second;
    }
    if (!factory)
        return makeError(kDomain, 5, "The filter is not available.",
                         "unknown filter \"" + std::string(name) + "\"");
    FilterPtr filter = factory();
    if (!filter)
        return makeError(kDomain, 6, "The filter is not available.",
                         "filter \"" + std::string(name) + "\" could not be made");
    return filter;
}

Expected<ImagePtr> FilterRegistry::apply(std::string_view name, const FilterInputs& inputs) const {
    auto filter = make(name);
    if (!filter)
        return std::unexpected(filter.error());
    if (auto ok = (*filter)->setInputs(inputs); !ok)
        return std::unexpected(ok.error());
    return (*filter)->output();
}

Expected<void> checkImageRegistrations(const FilterRegistry& filters, const KernelRegistry& kernels) {
    std::string failed;
    const auto note = [&failed](const std::string& failure) {
        failed += (failed.empty() ? "" : "; ") + failure;
    };
    for (const auto& list : {filters.failedRegistrations(), kernels.failedRegistrations()})
        for (const auto& failure : list)
            note(failure);
    // A name mistyped in a table of factories registers, then makes nothing
    // or another filter: every registered name must make its own filter.
    for (const auto& name : filters.names()) {
        auto made = filters.make(name);
        if (!made)
            note(made.error().detail);
        else if ((*made)->name() != name)
            note("filter \"" + name + "\" makes \"" + (*made)->name() + "\"");
    }
    if (failed.empty())
        return {};
    return makeError(kDomain, 7, "The image engine could not be set up.", "failed registrations: " + failed);
}

} // namespace velisto
