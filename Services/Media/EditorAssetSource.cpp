/*
 * Ties security-scoped access to an object's lifetime. m_url is declared before m_didStartScope,
 * so the start call reads an initialised path.
 */
#include "Services/Media/EditorAssetSource.h"

#include "TuCommon/SecurityScope.h"

namespace velisto {

EditorAssetSource::EditorAssetSource(std::filesystem::path url)
    : m_url(std::move(url)), m_didStartScope(startAccessingSecurityScopedResource(m_url)) {}

EditorAssetSource::~EditorAssetSource() {
    if (m_didStartScope)
        stopAccessingSecurityScopedResource(m_url);
}

} // namespace velisto
