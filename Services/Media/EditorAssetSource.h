#pragma once

// Holds security-scoped access to a resolved file open for as long as the
// editor uses it: started when made, stopped when the last reference goes,
// if and only if it started. Immutable, so it may be passed between threads.

#include "CoreFolder/Editor/EditorMediaTypes.h"

#include <filesystem>

namespace velisto {

class EditorAssetSource final : public ExternalAssetSource {
public:
    explicit EditorAssetSource(std::filesystem::path url);
    ~EditorAssetSource() override;
    EditorAssetSource(const EditorAssetSource&) = delete;
    EditorAssetSource& operator=(const EditorAssetSource&) = delete;

    const std::filesystem::path& url() const override { return m_url; }
    bool didStartScope() const { return m_didStartScope; }

private:
    const std::filesystem::path m_url;
    const bool m_didStartScope;
};

} // namespace velisto
