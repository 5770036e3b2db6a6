#pragma once

#include <QUrl>

#include <string_view>

namespace velisto {

// The file URL of a generated interface animation ("<name>.json" in the
// resource folder's "Interface"), searched in $VELISTO_RESOURCES_DIR, then
// beside the program ("Resources"), then in the build tree. Empty when
// none holds it: the view shows nothing in its place.
QUrl interfacePictureUrl(std::string_view name);
// The same search for a file of any kind ("tut_sRGB.png") in "Interface".
QUrl interfaceFileUrl(std::string_view fileName);

} // namespace velisto
