#include "Platform/UI/IconMap.h"

#include <algorithm>
#include <array>

namespace velisto {

namespace {

// Sorted by symbol name (iconCodePoint() searches it by halves). The comment
// names the font's own icon.
constexpr auto kEntries = std::to_array<IconMapEntry>({
    {"arrow.circlepath", 0xF4E6},                 // sync
    {"arrow.counterclockwise", 0xF465},           // rotate-left
    {"arrow.down", 0xF045},                       // arrow-down
    {"arrow.down.circle.dotted", 0xF04B},         // arrow-down-drop-circle-outline
    {"arrow.left.arrow.right", 0xF4E1},           // swap-horizontal
    {"arrow.triangle.2.circlepath", 0xF06A},      // autorenew
    {"arrow.up", 0xF05D},                         // arrow-up
    {"arrow.up.arrow.down", 0xF4E2},              // swap-vertical
    {"arrow.uturn.backward", 0xF54D},             // undo-variant
    {"arrow.uturn.backward.circle.fill", 0xF54C}, // undo
    {"arrow.uturn.forward", 0xF44F},              // redo-variant
    {"arrow.uturn.forward.circle.fill", 0xF44E},  // redo
    {"aspectratio", 0xF1A0},                      // crop-landscape
    {"bolt", 0xF241},                             // flash
    {"bubbles.and.sparkles.fill", 0xF068},        // auto-fix
    {"chart.bar", 0xF128},                        // chart-bar
    {"checkmark", 0xF12C},                        // check
    {"checkmark.circle.fill", 0xF5E0},            // check-circle
    {"chevron.backward", 0xF141},                 // chevron-left
    {"chevron.down", 0xF140},                     // chevron-down
    {"chevron.left", 0xF141},                     // chevron-left
    {"chevron.right", 0xF142},                    // chevron-right
    {"chevron.up.chevron.down", 0xF54F},          // unfold-more
    {"cine-camera", 0xF567},                      // video
    {"circle", 0xF130},                           // checkbox-blank-circle-outline
    {"circle.fill", 0xF12F},                      // checkbox-blank-circle
    {"circle.lefthalf.filled", 0xF197},           // contrast-circle
    {"circle.slash", 0xF0AD},                     // block-helper
    {"crop", 0xF19E},                             // crop
    {"crop.rotate", 0xF467},                      // rotate-right
    {"cube", 0xF1A6},                             // cube
    {"cube.transparent", 0xF1A7},                 // cube-outline
    {"cube.transparent.fill", 0xF1A7},            // cube-outline
    {"doc", 0xF224},                              // file-outline
    {"drop.fill", 0xF58C},                        // water
    {"drop.halffull", 0xF58E},                    // water-percent
    {"ellipsis", 0xF1D8},                         // dots-horizontal
    {"ellipsis.circle", 0xF1D8},                  // dots-horizontal
    {"eraser.fill", 0xF1FE},                      // eraser
    {"exclamationmark.triangle.fill", 0xF026},    // alert
    {"externaldrive.badge.plus", 0xF1BA},         // database-plus
    {"eye", 0xF208},                              // eye
    {"eye.slash", 0xF209},                        // eye-off
    {"eyedropper.halffull", 0xF20B},              // eyedropper-variant
    {"film", 0xF22F},                             // film
    {"film.stack", 0xF230},                       // filmstrip
    {"folder", 0xF24B},                           // folder
    {"gearshape.fill", 0xF493},                   // settings
    {"gobackward", 0xF2DA},                       // history
    {"info", 0xF64E},                             // information-variant
    {"info.circle", 0xF2FD},                      // information-outline
    {"ladybug", 0xF0E4},                          // bug
    {"line.diagonal", 0xF55E},                    // vector-line
    {"mail.fill", 0xF1EE},                        // email
    {"minus", 0xF374},                            // minus
    {"minus.circle", 0xF377},                     // minus-circle-outline
    {"minus.circle.fill", 0xF376},                // minus-circle
    {"moon", 0xF0DE},                             // brightness-3
    {"moon.fill", 0xF594},                        // weather-night
    {"multiply", 0xF156},                         // close
    {"paintbrush.fill", 0xF0E3},                  // brush
    {"pause.fill", 0xF3E4},                       // pause
    {"pencil", 0xF3EB},                           // pencil
    {"person", 0xF013},                           // account-outline
    {"person.fill", 0xF004},                      // account
    {"photo", 0xF2E9},                            // image
    {"photo.artframe", 0xF2EB},                   // image-area
    {"photo.on.rectangle.angled", 0xF2F9},        // image-multiple
    {"play.fill", 0xF40A},                        // play
    {"play.tv.fill", 0xF40B},                     // play-box-outline
    {"plus", 0xF415},                             // plus
    {"plus.circle", 0xF419},                      // plus-circle-outline
    {"point.bottomleft.filled.forward.to.point.topright.scurvepath", 0xF559}, // vector-curve
    {"rectangle.compress.vertical", 0xF615},                                  // arrow-compress
    {"rectangle.expand.vertical", 0xF616},                                    // arrow-expand
    {"rectangle.grid.1x2", 0xF56A},                                           // view-agenda
    {"rectangle.grid.1x2.fill", 0xF56A},                                      // view-agenda
    {"rectangle.split.2x1", 0xF18A},                                          // compare
    {"rectangle.stack", 0xF328},                                              // layers
    {"rectangle.stack.badge.plus", 0xF334},                                   // library-plus
    {"rectangle.stack.fill.badge.plus", 0xF334},                              // library-plus
    {"rotate.left", 0xF465},                                                  // rotate-left
    {"rotate.right", 0xF467},                                                 // rotate-right
    {"scope", 0xF1A4},                                                        // crosshairs-gps
    {"scribble.variable", 0xF561},                                            // vector-polyline
    {"slider.horizontal.2.square.on.square", 0xF66A},                         // tune-vertical
    {"slider.horizontal.3", 0xF62E},                                          // tune
    {"slider.horizontal.below.square.filled.and.square", 0xF66A},             // tune-vertical
    {"snowflake", 0xF598},                                                    // weather-snowy
    {"sparkles.tv", 0xF502},                                                  // television
    {"speaker.2.fill", 0xF57E},                                               // volume-high
    {"speaker.slash.fill", 0xF581},                                           // volume-off
    {"square", 0xF131},                                                       // checkbox-blank-outline
    {"square.and.arrow.down", 0xF1DA},                                        // download
    {"square.and.arrow.up", 0xF207},                                          // export
    {"square.and.line.vertical.and.square", 0xF18A},                          // compare
    {"square.and.line.vertical.and.square.filled", 0xF18A},                   // compare
    {"square.and.pencil", 0xF3ED},                                            // pencil-box-outline
    {"square.dashed", 0xF19F},                                                // crop-free
    {"square.dashed.inset.filled", 0xF2F2},                    // image-filter-center-focus-weak
    {"square.fill", 0xF12E},                                   // checkbox-blank
    {"square.fill.and.line.vertical.and.square.fill", 0xF18A}, // compare
    {"square.grid.2x2", 0xF570},                               // view-grid
    {"square.grid.2x2.fill", 0xF570},                          // view-grid
    {"square.stack.3d.up", 0xF328},                            // layers
    {"square.stack.3d.up.fill", 0xF328},                       // layers
    {"square.stack.3d.up.slash", 0xF329},                      // layers-off
    {"squareshape.split.3x3", 0xF2C1},                         // grid
    {"star", 0xF4D2},                                          // star-outline
    {"star.fill", 0xF4CE},                                     // star
    {"sun.haze", 0xF591},                                      // weather-fog
    {"sun.max", 0xF5A8},                                       // white-balance-sunny
    {"sun.max.fill", 0xF599},                                  // weather-sunny
    {"textformat", 0xF284},                                    // format-text
    {"theatermask.and.paintbrush.fill", 0xF27C},               // format-paint
    {"theatermasks", 0xF50D},                                  // theater
    {"theatermasks.fill", 0xF50D},                             // theater
    {"trapezoid.and.line.horizontal.fill", 0xF4E2},            // swap-vertical
    {"trapezoid.and.line.vertical.fill", 0xF4E1},              // swap-horizontal
    {"trash", 0xF1C0},                                         // delete
    {"tv", 0xF502},                                            // television
    {"video", 0xF567},                                         // video
    {"video.badge.plus", 0xF567},                              // video
    {"wand.and.stars", 0xF068},                                // auto-fix
    {"waveform.path", 0xF430},                                 // pulse
    {"xmark", 0xF156},                                         // close
    {"xmark.circle", 0xF15A},                                  // close-circle-outline
});

} // namespace

std::span<const IconMapEntry> iconMapEntries() {
    return kEntries;
}

std::optional<char32_t> iconCodePoint(std::string_view symbolName) {
    const auto it =
        std::lower_bound(kEntries.begin(), kEntries.end(), symbolName,
                         [](const IconMapEntry& e, std::string_view n) { return e.symbolName < n; });
    if (it == kEntries.end() || it->symbolName != symbolName)
        return std::nullopt;
    return it->codePoint;
}

} // namespace velisto
