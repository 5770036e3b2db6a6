#pragma once

#include <QImage>

namespace velisto {

// `layer` blurred by the engine's Gaussian blur of standard deviation
// `sigma` pixels, same size (draw layers with room for the spread). The
// layer itself when the engine cannot render it. For cached painted layers;
// main thread.
QImage engineBlurred(const QImage& layer, double sigma);

} // namespace velisto
