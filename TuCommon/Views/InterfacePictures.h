#pragma once

#include <QUrl>

#include <string_view>

namespace velisto {

// The file URL of a generated interface animation or picture
// ("<name>.<extension>" in the resource folder's "Interface": "json" for an
// animation, "png" for a picture), searched in $VELISTO_RESOURCES_DIR, then
// beside the program ("Resources"), then in the build tree. Empty when
// none holds it: the view shows nothing in its place.
QUrl interfacePictureUrl(std::string_view name, std::string_view extension = "json");

} // namespace velisto
