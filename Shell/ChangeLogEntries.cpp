/*
 * Holds the release notes as a constant table and turns one entry's notes into Qt styled text.
 * changelogEntries() gives a view of that table, which lives as long as the program, so a caller
 * may keep the span and its string views. changelogStyledText() walks the notes from one "**" to
 * the next, sends the text between markers through appendEscaped() and writes the bold tags
 * itself, past the escaping, so that they still work as tags.
 */
#include "Shell/ChangeLogEntries.h"

#include <array>

namespace velisto {

namespace {

// Nothing sorts this table, so the order here is the order callers see: a new release goes on top,
// and the array size grows with it. Too large a size would leave blank entries at the end; too
// small a size does not compile. Titles are labels rather than comparable numbers, as "iOS 26"
// between 2.5.0 and 2.4.0 shows.
constexpr std::array<ChangelogEntry, 39> kEntries{{
    {"2.26.0",
     "• **Color Wheels**: Shape shadows, midtones, highlights, and overall color balance with Lift, Gamma, "
     "Gain, "
     "and Offset wheels.\n"
     "• **Color Mixer**: Mix red, green, and blue channels, swap colors, or create custom black-and-white "
     "looks.\n"
     "• **DJI and Insta360 CST Profiles**: Convert DJI D-Log and Insta360 I-Log footage to Rec.709 with new "
     "Color Space Transform profiles.\n"
     "• **Color Slice Preview Masks**: Hold Show Mask to see which areas the selected color slice affects."},
    {"2.25.0",
     "• **Color Separation**: Keep a chosen color anchored while the rest of the palette moves apart.\n"
     "• **Faster previews**: Large photos open and grade more quickly."},
    {"2.24.0", "• **Projects**: Save an edit as a project and pick it up again later.\n"
               "• **Fixes**: Steadier video export on long clips."},
    {"2.23.0", "• **Masks**: Draw, radial and linear masks can now be combined on one layer."},
    {"2.22.0", "• **Halation and Bloom**: Soft film glow around bright highlights."},
    {"2.21.0", "• **Export**: Choose HEVC, H.264 or ProRes and the bit rate for videos."},
    {"2.20.0", "• **Curves**: A new curves editor with separate red, green and blue curves."},
    {"2.19.0", "• **Film Grain**: Grain sizes and looks modelled on classic film stocks."},
    {"2.18.0", "• **Batch Export**: Export several photos and videos with the same look at once."},
    {"2.17.0", "• **Before and After**: Drag the split line to compare your edit with the original."},
    {"2.16.0", "• **Presets**: Save your own looks and apply them with one tap."},
    {"2.15.0", "• **LUT Folders**: Link a folder of LUTs and keep it in sync."},
    {"2.14.0", "• **HSL**: Adjust hue, saturation and lightness of each color range."},
    {"2.13.0", "• **Crop and Straighten**: Crop with common ratios and straighten the horizon."},
    {"2.12.0", "• **Textures**: Dust, scratches and light leaks as overlays."},
    {"2.11.0", "• **HDR Video**: Grade HDR footage and keep it HDR on export."},
    {"2.10.0", "• **Favorites**: Mark the LUTs you use most."},
    {"2.9.0", "• **Image LUTs**: Import LUTs stored as PNG images."},
    {"2.8.0", "• **Compact Editor**: Tools at the bottom of the screen, the photo larger."},
    {"2.6.0", "• **White Balance**: Temperature and tint in Kelvin."},
    {"2.5.0", "• **Vignette**: Darken or lighten the edges with adjustable feathering."},
    {"iOS 26", "• **New look**: Glass controls and refreshed sheets."},
    {"2.4.0", "• **LUT Export**: Bake your edit into a cube file."},
    {"2.3", "• **Sharpening**: Crisper detail without halos."},
    {"2.2", "• **Video Trimming**: Export only the part of a clip you need."},
    {"2.0", "• **A new editor**: Every adjustment rebuilt for speed and precision."},
    {"1.30", "• **Live Photos**: Edit both the photo and its motion."},
    {"1.20", "• **ProRes**: Export videos in ProRes 422 and 4444."},
    {"1.10", "• **Intensity**: Blend any LUT with the original."},
    {"1.9", "• **Split Toning**: Tint shadows and highlights separately."},
    {"1.8", "• **Fixes**: Smaller memory use on large photos."},
    {"1.7", "• **Histogram**: See the levels of your photo while you edit."},
    {"1.6", "• **Video**: Apply LUTs to videos."},
    {"1.5", "• **Undo**: Step back and forth through your changes."},
    {"1.4", "• **Sharing**: Share edits straight from the editor."},
    {"1.3", "• **Cube files**: Import your own .cube LUTs."},
    {"1.2", "• **Fixes**: Faster start and smoother scrolling."},
    {"1.1", "• **Exposure and Contrast**: The first basic adjustments."},
    {"1.0", "• **Velisto**: Color grading with LUTs for photos."},
}};

// Escapes in a single pass, so the ampersand of an entity just written is not escaped again. Going
// byte by byte is fine for UTF-8: no byte of a multi-byte character, such as the bullet, equals
// one of the four handled here.
void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\n':
            out += "<br>";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

std::span<const ChangelogEntry> changelogEntries() {
    return kEntries;
}

std::string changelogStyledText(std::string_view subtitle) {
    std::string out;
    bool bold = false;
    while (!subtitle.empty()) {
        const auto marker = subtitle.find("**");
        // With no marker left, `marker` is npos and substr takes the whole rest.
        appendEscaped(out, subtitle.substr(0, marker));
        // Must leave before remove_prefix below, where npos + 2 would wrap round to 1 and the loop
        // would go over the same text again.
        if (marker == std::string_view::npos)
            break;
        // Markers alternate between opening and closing: in "**HSL**: Adjust" the first, at 0,
        // opens bold, the second, after "HSL", closes it, and ": Adjust" goes out plain.
        out += bold ? "</b>" : "<b>";
        bold = !bold;
        subtitle.remove_prefix(marker + 2);
    }
    // An odd number of markers leaves bold open, so "a**b" still ends with its closing tag.
    if (bold)
        out += "</b>";
    return out;
}

} // namespace velisto
