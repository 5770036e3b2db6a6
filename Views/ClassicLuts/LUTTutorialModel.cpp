/*
 * Resolves a tutorial picture's name to the URL of its PNG.
 */
#include "Views/ClassicLuts/LUTTutorialModel.h"

#include "TuCommon/Views/InterfacePictures.h"

namespace velisto {

QUrl LUTTutorialModel::picture(const QString& name) const {
    return interfacePictureUrl(name.toStdString(), "png");
}

} // namespace velisto
