/*
 * Supplies the help texts of the filter panels: a paragraph for each group and a sentence for each
 * slider. The untranslated texts sit in a table that byGroup builds once, on first use, and then
 * shares for reading. paragraph and sliderText fetch a group's entry through content and pass the
 * chosen text to localized on each call, so the table itself holds no translated text. sliderRows
 * combines the slider order of cases with sliderText to give the rows of a help page. Two
 * fallbacks keep lookups from failing: an unlisted group reads as Balance, and an unlisted slider
 * gets a default sentence.
 */
#include "Views/FilterHelp/FilterInfoContent.h"

#include "TuCommon/Localization.h"

#include <cassert>
#include <initializer_list>
#include <utility>

namespace velisto {
namespace {

using K = AutoEditSliderType;
using Pairs = std::initializer_list<std::pair<AutoEditSliderType, const char*>>;

// Stands in for a slider that has no sentence in its group. Like the other texts it goes through
// localized when read, so it is a lookup text as well, and changing its wording changes what is
// looked up.
constexpr const char* kDefaultSliderDescription = "Details coming soon.";

// Builds one group's entry from its paragraph and its slider sentences. The pairs refer to a
// temporary array that lives only until the end of the calling expression, so they are copied into
// the entry here and the list itself must not be kept. An empty list is valid, as for the channel
// mixer: the entry then has a paragraph and no slider sentences.
FilterInfoContent make(const char* description, Pairs pairs) {
    FilterInfoContent content;
    content.description = description;
    // One slot for each pair, so the map does not have to grow while it is filled.
    content.sliderDescriptions.reserve(pairs.size());
    // emplace leaves an existing key alone. If a slider is listed twice in one group, the first
    // sentence stays and the second is dropped without a report; the assert in buildTable covers
    // repeated groups only. The order of the pairs is not kept for display, since sliderRows takes
    // its order from cases.
    for (const auto& [key, text] : pairs)
        content.sliderDescriptions.emplace(key, text);
    // Set on each entry made here, so sliderText can fall back using the entry alone, without
    // knowing which group it came from.
    content.defaultSliderDescription = kDefaultSliderDescription;
    return content;
}

// Balance is also the fallback of content(), so it is a constant of its own.
const FilterInfoContent& balanceContent() {
    // Initialised once, on the first call, and thread-safe by the language rules for local
    // statics. buildTable calls this function while filling the table, so the constant is complete
    // before the table is, and it is destroyed after the table at exit.
    static const FilterInfoContent content =
        make("Set the overall color temperature and tint to neutralize color casts or create a warmer or "
             "cooler feel.",
             {{K::temperature, "Moves the white balance between cooler blue and warmer yellow."},
              {K::tint, "Moves the white balance between green and magenta to remove a color cast."}});
    // A reference to the shared constant. buildTable and content both copy from it, so the listed
    // Balance entry and the fallback have the same texts and cannot drift apart.
    return content;
}

// Assembles the table in two steps: first a local array with one entry for each group, then a map
// filled from that array. The array makes a repeated group detectable, because each insertion
// reports whether it took place; a map built straight from a braced list would drop the repeat
// silently. byGroup calls this once, to initialise its static, so the cost of building and copying
// the entries is paid a single time.
std::unordered_map<SliderGroup, FilterInfoContent> buildTable() {
    using G = SliderGroup;
    // A group left out still compiles and shows the Balance help, so a new SliderGroup needs its
    // entry here. Adjacent string literals join with nothing between them, which is why a piece
    // ends in a space where a sentence continues: "screen. " and "Most users" would otherwise run
    // together. The complete text is what localized receives, so even a changed space or line
    // break gives a different lookup text. The resolveCurves sentence contains line breaks, so a
    // description can span several lines.
    const std::pair<SliderGroup, FilterInfoContent> entries[] = {
        {G::colorSpaceTransform,
         make("Color Space Transform tells Velisto what your footage was shot in and how it should look on "
              "screen. "
              "Most users can leave it on Off. You only need it for footage shot in a flat log profile, such "
              "as "
              "Apple Log, ARRI LogC, Sony S-Log3, Fuji F-Log or RED Log3G10. Pick the matching preset to "
              "turn log "
              "footage back into a normal-looking image, or set it by hand in the Input and Output tabs.",
              {{K::colorSpaceTransformTimelineColorSpace,
                "Sets the color space Velisto grades in. The other tools work on the image in this space."},
               {K::colorSpaceTransformTimelineGamma,
                "Sets the gamma Velisto grades in, which decides how tones are spaced while you edit."},
               {K::colorSpaceTransformInputColorSpace,
                "Tells the transform which color space the footage was recorded in."},
               {K::colorSpaceTransformInputGamma,
                "Tells the transform which gamma or log curve the footage was recorded with."},
               {K::colorSpaceTransformOutputColorSpace,
                "Sets the color space Velisto converts the image to for display and export."},
               {K::colorSpaceTransformOutputGamma, "Sets the gamma curve of the converted image."}})},
        {G::balance, balanceContent()},
        {G::primaries,
         make("Shape the core exposure and contrast of your image with highlight and shadow control.",
              {{K::exposure, "Brightens or darkens the whole image, like opening or closing the aperture."},
               {K::contrast, "Spreads tones apart or pulls them together around the midtones."},
               {K::highlights, "Recovers or brightens the brightest areas without touching the shadows."},
               {K::shadows, "Lifts or deepens the dark areas without touching the highlights."},
               {K::brightness, "Raises or lowers the midtones while keeping black and white in place."},
               {K::blacks, "Sets how deep the darkest tones go."},
               {K::whites, "Sets how bright the lightest tones go."},
               {K::saturation, "Makes every color more or less intense."},
               {K::vibrance, "Boosts muted colors more than colors that are already strong."},
               {K::filmContrast, "Adds contrast with a soft film-style S curve."},
               {K::shadowToe, "Shapes how gently the shadows roll into black."},
               {K::highlightShoulder, "Shapes how gently the highlights roll into white."}})},
        {G::filmDensity,
         make("Add film-like weight and richness by deepening density without crushing detail.",
              {{K::filmDensity, "Controls the amount of film density applied to the image."}})},
        {G::filmSaturation,
         make("Adjust saturation with film-like log compression that prevents clipping in highlights and "
              "shadows.",
              {{K::filmSaturation, "Sets how strongly the film-style saturation is applied."},
               {K::filmSaturationLogOffset, "Blends the log-compressed result with the original image."},
               {K::filmSaturationSoftness,
                "Softens the compression curve — higher values roll colors off more gently."},
               {K::filmSaturationMidpoint,
                "Moves the tone the compression centers on — lower values favor the shadows."}})},
        {G::foliage, make("Fine tune greens and yellow-greens for natural foliage and rich landscapes.",
                          {{K::foliageSat, "Makes foliage colors more or less saturated."},
                           {K::foliageTone, "Shifts foliage toward yellow or toward blue-green."},
                           {K::foliageRange, "Widens or narrows the range of greens the tool affects."}})},
        {G::colorGrade,
         make("Color grade shadows, midtones, highlights, and global tones to define mood and style.",
              {{K::colorGradeShadow, "Tints the shadows with the chosen hue and strength."},
               {K::colorGradeMidtone, "Tints the midtones with the chosen hue and strength."},
               {K::colorGradeHighlight, "Tints the highlights with the chosen hue and strength."},
               {K::colorGradeGlobal, "Tints the whole image with the chosen hue and strength."}})},
        {G::grain,
         make("Add organic texture by layering film-style grain over your footage. Start subtle, then push "
              "intensity and size until the grain blends into the scene.",
              {{K::grainIntensity, "Sets how visible the grain is."},
               {K::grainSize, "Sets how large each grain particle is."},
               {K::grainRoughness, "Makes the grain smoother or more irregular."}})},
        {G::details, make("Enhance or soften fine detail and contrast for punchy or gentle rendering.",
                          {{K::clarity, "Adds or removes midtone contrast for more punch or a softer look."},
                           {K::structure, "Brings out or smooths fine textures."},
                           {K::sharpness, "Sharpens or softens edges."},
                           {K::dehaze, "Cuts through haze or adds an atmospheric veil."},
                           {K::centre, "Brightens or darkens the center of the frame against its edges."},
                           {K::fade, "Lifts the blacks for a washed-out, faded look."}})},
        {G::chromaticAberration,
         make("Simulate lens color fringing by offsetting red and blue channels with radial falloff from "
              "center.",
              {{K::chromaticAberrationIntensity, "Sets how far the color channels separate."},
               {K::chromaticAberrationFalloff, "Sets how quickly the fringing grows toward the edges."},
               {K::chromaticAberrationStart, "Sets how far from the center the fringing begins."},
               {K::chromaticAberrationRedShift, "Moves the red channel outward or inward."},
               {K::chromaticAberrationBlueShift, "Moves the blue channel outward or inward."}})},
        {G::bloom, make("Create a soft glow around bright areas for a dreamy, cinematic highlight rolloff.",
                        {{K::bloomIntensity, "Sets how bright the glow is."},
                         {K::bloomThreshold, "Sets how bright an area must be before it glows."},
                         {K::bloomRadius, "Sets how far the glow spreads."},
                         {K::bloomWarmth, "Makes the glow warmer or cooler."}})},
        {G::diffusion, make("Diffusion softens the image with optical diffusion modeled on Pro-Mist style "
                            "filters. Bright areas "
                            "bloom into a gentle halo while light is redistributed, never added. Pick a "
                            "family such as Black "
                            "Pro-Mist or CineBloom to set the character of the glow.",
                            {{K::diffusionStrength, "Sets how strongly the image is diffused."},
                             {K::diffusionWarmth, "Makes the diffused glow warmer or cooler."}})},
        {G::hsv,
         make("Shift hue, saturation, and value to target color ranges with precision.",
              {{K::hsvColorShift, "Picks a color range and shifts its hue, saturation and brightness."}})},
        {G::colorSeparation,
         make(
             "Build color contrast around a chosen subject color. The target hue and saturation stay "
             "visually "
             "anchored while the rest of the palette expands away from them, or compresses toward them in "
             "Color "
             "Wash mode. It works especially well for keeping skin tones natural while building "
             "complementary "
             "color contrast.",
             {{K::colorSeparationStrength,
               "Controls how strongly the palette expands away from the target color. In Color Wash mode, it "
               "controls how strongly colors compress toward the target."},
              {K::colorSeparationTargetHue,
               "Sets the subject hue that remains anchored. The skin-tone starting point is 18 degrees."},
              {K::colorSeparationTargetSaturation, "Sets the saturation of the anchored subject color."},
              {K::colorSeparationComplementaryHue, "Rotates introduced colors around the target toward "
                                                   "blue-magenta or green-cyan without moving the "
                                                   "target itself."},
              {K::colorSeparationHighSaturationMask, "Smoothly limits the adjustment on already saturated "
                                                     "colors. Higher values allow more saturated "
                                                     "colors through."},
              {K::colorSeparationLuminanceMask,
               "Protects highlights from the adjustment. Lower values begin protecting highlights sooner."},
              {K::colorSeparationPreserveNeutrals,
               "Reduces the adjustment near the neutral axis to keep whites and greys clean."},
              {K::colorSeparationMethod,
               "Blends from the smoother Cone model at 0% to the more graphic RGB model at 100%."}})},
        {G::colorSlice,
         make(
             "Color Slice works on one color family at a time: reds, skin, yellows, greens, cyans, blues and "
             "magentas. Each slice fades into its neighbors, so a change stays smooth instead of banding. It "
             "is "
             "very good at making one color pop by lowering its Density and raising its Saturation, and at "
             "putting "
             "a color back where a LUT moved it by nudging that slice's Hue.",
             {{K::colorSliceCentre, "Moves the center of the selected slice along the hue circle."},
              {K::colorSliceHue, "Shifts the hue of the selected slice."},
              {K::colorSliceDensity,
               "Darkens or lightens the selected slice like denser or thinner film dye."},
              {K::colorSliceSaturation, "Makes the selected slice more or less saturated."},
              {K::colorSliceGlobalDensity, "Darkens or lightens every slice at once."},
              {K::colorSliceGlobalSaturation, "Makes every slice more or less saturated at once."},
              {K::colorSliceGlobalHue, "Shifts the hue of every slice at once."},
              {K::colorSliceDenDepth, "Sets how strongly density changes reach into deeper colors."},
              {K::colorSliceSatDepth, "Sets how strongly saturation changes reach into deeper colors."},
              {K::colorSliceSatBalance, "Balances saturation changes between muted and strong colors."}})},
        {G::primariesWheels,
         make(
             "Color Wheels are the classic colorist's toolset: Lift shapes the shadows, Gamma the midtones, "
             "Gain "
             "the highlights and Offset moves the whole image. Drag a trackball toward a color to tint that "
             "range, "
             "drag the ring or the dial below to change its master level, and scrub a number field to dial "
             "in an "
             "exact value.",
             {{K::primariesLift, "Tints and sets the level of the shadows."},
              {K::primariesGamma, "Tints and sets the level of the midtones."},
              {K::primariesGain, "Tints and sets the level of the highlights."},
              {K::primariesOffset, "Tints and shifts the whole image evenly."},
              {K::primariesLumMix, "Sets how much the wheels' master levels keep the image's brightness."}})},
        {G::rgbMixer,
         make("Channel Mixer builds each output channel out of the red, green and blue the image started "
              "with. "
              "Each row of the mixer is one output color, and its three numbers say how much of each source "
              "channel goes into it. Use it to swap channels, borrow a cleaner channel to fix a noisy or "
              "blown-out "
              "one, or mix your own black and white. Preserve Luminance keeps the overall brightness steady, "
              "and "
              "Monochrome turns the three matching faders into grey-mix weights.",
              {})},
        {G::halation, make("Add a film-inspired glow around highlights for a vintage, optical bloom effect.",
                           {{K::halationIntensity, "Sets how strong the halation glow is."},
                            {K::halationRadius, "Sets how far the glow spreads around highlights."},
                            {K::halationColorIntensity, "Sets how strongly the glow is colored."},
                            {K::halationColorTone, "Moves the glow's color between red and orange."}})},
        {G::printSimulation,
         make("Emulate a photographic print with paper-style tone curves, compressed highlights, and a warm "
              "or cool "
              "paper tint. Choose Matte, Neutral, or Glossy to set the base paper character.",
              {{K::printPaperIntensity, "Sets how strongly the print look is applied."},
               {K::printHighlightRolloff, "Sets how softly the highlights compress toward paper white."},
               {K::printPaperTone, "Tints the paper warmer or cooler."}})},
        {G::luts, make("Apply LUTs to establish a look quickly, then dial intensity to taste.",
                       {{K::lutIntensity, "Blends the LUT's look with the original image."}})},
        {G::textures, make("Layer texture overlays to add character, grit, or film artifacts.",
                           {{K::textureBlending, "Sets how strongly the texture blends into the image."}})},
        {G::toneCurves,
         make(
             "RGB Curves provide smooth Y, R, G, and B channel adjustments for tonally specific contrast and "
             "channel-by-channel color shaping.",
             {{K::toneCurves, "Drag points on the curve to brighten or darken tones. Choose Y for brightness "
                              "or a single channel "
                              "to shift color."}})},
        {G::resolveCurves,
         make(
             "Curves lets you make targeted hue, saturation, and luminance adjustments with six HSL curve "
             "modes. "
             "Unlike RGB Curves, these controls work by hue or saturation range, which makes them useful for "
             "smooth, selective color changes that blend naturally with the rest of the image.",
             {{K::resolveCurves,
               "Available modes:\n"
               "Hue vs Hue: Changes one hue into another hue.\n"
               "Hue vs Sat: Selectively raises or lowers the saturation of a chosen hue.\n"
               "Hue vs Lum: Lightens or darkens elements of a chosen hue.\n"
               "Lum vs Sat: Adjusts saturation by tonal range, such as shadows, midtones, or highlights.\n"
               "Sat vs Sat: Targets low- or high-saturation regions without affecting the rest of the "
               "image.\n"
               "Sat vs Lum: Adjusts luminance based on saturation range."}})},
        {G::technicolor3Strip,
         make("Recreates the saturated, high-contrast look of Technicolor's three-strip dye transfer process "
              "via "
              "per-channel cross mixing.",
              {{K::technicolor3StripR, "Sets how strongly the red record is separated."},
               {K::technicolor3StripG, "Sets how strongly the green record is separated."},
               {K::technicolor3StripB, "Sets how strongly the blue record is separated."}})},
        {G::splitTone2499Log,
         make("Applies Filmic Split presets, including stylized negative, print, monochrome, slide, instant, "
              "chrome, "
              "and city-inspired looks.",
              {{K::splitTone2499LogFilmSaturation, "Sets how saturated the film look is."},
               {K::splitTone2499LogProcess, "Pushes or pulls the development for more or less contrast."},
               {K::splitTone2499LogStrength, "Blends the look with the original image."}})},
        {G::bleachBypass,
         make("Skip the bleach bath and the developed silver stays in the print alongside the dyes. Colors "
              "wash "
              "out, contrast hardens, and blacks go dense.",
              {{K::bleachBypassStrength, "Sets how strongly the bleach bypass look is applied."},
               {K::bleachBypassDesaturation, "Sets how much color the retained silver washes out."},
               {K::bleachBypassContrast, "Sets how hard the contrast becomes."},
               {K::bleachBypassFill, "Lifts the densest shadows to keep some detail."},
               {K::bleachBypassShadowProtection, "Keeps the darkest areas from going fully black."},
               {K::bleachBypassHighlightRecovery, "Holds back the brightest areas from clipping."}})},
        {G::lensDistortion,
         make("Simulate barrel or pincushion lens distortion with optional chromatic aberration.",
              {{K::lensDistortionK1,
                "Bends the image outward or inward — positive values bulge, negative values pinch."},
               {K::lensDistortionK2, "Adds a stronger bend that grows toward the corners."},
               {K::lensDistortionCA, "Adds color fringes that follow the distortion."},
               {K::lensDistortionScale, "Scales the image to hide or show the bent edges."}})},
        {G::crtEmulation,
         make("Recreate a CRT TV look with screen curvature, RGB fringing, scanlines, and 480i-style "
              "interlace "
              "flicker.",
              {{K::crtDistortion, "Curves the image like the glass of a tube screen."},
               {K::crtChromatic, "Offsets the red, green and blue beams for color fringes."},
               {K::crtScanlineIntensity, "Sets how dark the scanlines are."},
               {K::crtScanlineFrequency, "Sets how many scanlines cover the frame."},
               {K::crtBlend, "Blends the CRT look with the original image."},
               {K::crtInterlace, "Adds the flicker of alternating interlaced fields."},
               {K::crtRollBar,
                "Adds a slow band of brightness rolling down the screen — like an old TV out of sync."}})},
        {G::blanking, make("Add letterbox or pillarbox framing with preset aspect ratios, then reframe the "
                           "image inside the "
                           "visible area.",
                           {{K::blankingAspectRatio, "Picks the frame's aspect ratio from the presets."},
                            {K::blankingCustomRatio, "Sets an aspect ratio of your own."},
                            {K::blankingScale, "Scales the image inside the frame."},
                            {K::blankingPanX, "Moves the image left or right inside the frame."},
                            {K::blankingPanY, "Moves the image up or down inside the frame."}})},
        {G::desatch, make("Push or pull saturation in a focused, stylized way.",
                          {{K::desatchGlobal, "Raises or lowers the saturation of every color."},
                           {K::desatchRed, "Raises or lowers the saturation of reds."},
                           {K::desatchGreen, "Raises or lowers the saturation of greens."},
                           {K::desatchBlue, "Raises or lowers the saturation of blues."},
                           {K::desatchCyan, "Raises or lowers the saturation of cyans."},
                           {K::desatchMagenta, "Raises or lowers the saturation of magentas."},
                           {K::desatchYellow, "Raises or lowers the saturation of yellows."}})},
        {G::sixColorValue,
         make("Brighten or darken specific color ranges without shifting their hue or saturation. Useful for "
              "darkening skies, lifting skin tones, or balancing how bright each color feels.",
              {{K::sixColorValueRed, "Brightens or darkens reds."},
               {K::sixColorValueGreen, "Brightens or darkens greens."},
               {K::sixColorValueBlue, "Brightens or darkens blues."},
               {K::sixColorValueCyan, "Brightens or darkens cyans."},
               {K::sixColorValueMagenta, "Brightens or darkens magentas."},
               {K::sixColorValueYellow, "Brightens or darkens yellows."},
               {K::sixColorValueStrength, "Scales all six changes at once."}})},
        {G::tetra,
         make(
             "Fine-tune how red, green, blue, and their mixed colors blend into each other for cleaner color "
             "separation and balance.",
             {{K::tetraRedGreen, "Moves reds toward or away from green."},
              {K::tetraRedBlue, "Moves reds toward or away from blue."},
              {K::tetraGreenRed, "Moves greens toward or away from red."},
              {K::tetraGreenBlue, "Moves greens toward or away from blue."},
              {K::tetraBlueRed, "Moves blues toward or away from red."},
              {K::tetraBlueGreen, "Moves blues toward or away from green."},
              {K::tetraCyanGreen, "Moves cyans toward or away from green."},
              {K::tetraCyanBlue, "Moves cyans toward or away from blue."},
              {K::tetraMagentaRed, "Moves magentas toward or away from red."},
              {K::tetraMagentaBlue, "Moves magentas toward or away from blue."},
              {K::tetraYellowRed, "Moves yellows toward or away from red."},
              {K::tetraYellowGreen, "Moves yellows toward or away from green."}})},
    };
    // Keyed by group for direct lookup. The map has no useful iteration order, so code that lists
    // groups has to bring an order of its own.
    std::unordered_map<SliderGroup, FilterInfoContent> table;
    // Taken from the array, so the size follows when entries are added or removed. With 32 entries
    // there is room for 32 groups before the first insertion, and the loop causes no rehash.
    table.reserve(std::size(entries));
    // Bound by reference, so an entry is copied once, into the map, and not a second time for the
    // loop variable. The array is const and goes away on return; the map keeps its own copies of
    // the entries.
    for (const auto& [group, content] : entries) {
        // The insertion stands outside the assert on purpose of order: it has to run in builds
        // where NDEBUG removes the assert. In those builds nothing reads the flag, and the
        // attribute keeps the compiler from warning about that. second is false when the group was
        // already present, in which case the earlier entry stays in the table.
        [[maybe_unused]] const bool inserted = table.emplace(group, content).second;
        // Stops a debug build the first time the help is used, not when the program is compiled.
        // With asserts disabled, a repeated group passes and its first entry is the one shown.
        assert(inserted && "a group occurs twice in the help table");
    }
    // Handed over without copying the entries again; the result becomes byGroup's static.
    return table;
}

} // namespace

// Gives read access to the whole table, which holds only the listed groups. A caller that searches
// it directly gets no Balance fallback; content adds that. The returned reference stays valid
// until static destruction at exit, and the table does not change after it is built.
const std::unordered_map<SliderGroup, FilterInfoContent>& FilterInfoContent::byGroup() {
    // Built by the first caller. If several threads arrive together, one builds the table and the
    // others wait for it, so later reads need no lock.
    static const std::unordered_map<SliderGroup, FilterInfoContent> table = buildTable();
    return table;
}

// Looks the group up and returns a copy, so the caller owns the result and can change or keep it
// without touching the shared table. The price is that each call copies the paragraph and the
// group's slider sentences; a caller that needs several values from one group can hold on to one
// result. There is no error result: a group without an entry yields the Balance texts.
FilterInfoContent FilterInfoContent::content(SliderGroup group) {
    const auto& table = byGroup();
    // A find rather than the index operator, which would insert an empty entry for an unknown
    // group and is not available on a const map.
    const auto found = table.find(group);
    // For an unlisted group the caller cannot tell the fallback from a real entry. paragraph then
    // returns the Balance paragraph, and sliderText knows only temperature and tint, giving the
    // default sentence for other sliders. Code that must know whether a group has help has to
    // search byGroup itself.
    return found != table.end() ? found->second : balanceContent();
}

// The help paragraph of a group, looked up and localized anew on each call, with nothing cached
// here. An unlisted group gives the localized Balance paragraph rather than an empty text.
std::string paragraph(SliderGroup group) {
    // The copy returned by content is a temporary. It lives until the returned string has been
    // made, so reading its description in the same expression is valid; a reference or view into
    // it must not be kept beyond this statement.
    return localized(FilterInfoContent::content(group).description);
}

// The sentence for one slider as seen from one group. Only that group's sentences are searched:
// temperature is described under balance, so asking for it under grain gives the default sentence,
// although another group has a text for it. The Balance fallback applies only when the group
// itself has no entry.
std::string sliderText(SliderGroup group, AutoEditSliderType key) {
    // Kept in a named local because found points into its map. Searching a temporary copy would
    // leave the iterator dangling on the next line.
    const FilterInfoContent content = FilterInfoContent::content(group);
    const auto found = content.sliderDescriptions.find(key);
    // The choice is made before localizing, so the default sentence is translated the same way as
    // a slider's own. For rgbMixer, whose list is empty, each key ends at the default.
    return localized(found != content.sliderDescriptions.end() ? found->second
                                                               : content.defaultSliderDescription);
}

// Lists the sliders of a group for its help page, each with its key, title and sentence. cases
// decides which sliders appear and in what order; the table only supplies texts. A slider without
// a sentence therefore still gets a row, with the default text, while a sentence whose key cases
// does not return is never shown here. A group for which cases returns nothing gives an empty
// list.
std::vector<SliderDescriptionRow> sliderRows(SliderGroup group) {
    std::vector<SliderDescriptionRow> rows;
    // Each pass goes through sliderText and so through content, which copies the group's entry
    // once for each row. The title is stored as title returns it, with no localized call at this
    // point, whereas the sentence arrives already localized. Rows hold the texts of the moment of
    // the call, so they have to be requested again to pick up a different language.
    for (AutoEditSliderType key : cases(group))
        rows.push_back({key, title(key), sliderText(group, key)});
    return rows;
}

} // namespace velisto
