#pragma once

namespace velisto {

// The three display switches of a run that every tool step receives.
struct AutoEditWalkOptions {
    bool showSliders = false;
    bool showColorGradeSliders = false;
    bool showTextOverlays = false;

    bool operator==(const AutoEditWalkOptions&) const = default;
};

} // namespace velisto
