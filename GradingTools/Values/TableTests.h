#pragma once

#include "GradingTools/Values/FieldTable.h"

namespace velisto::payload {

// The modified and needs-render tests of a record whose rules are its field
// table alone: any slider with the role not at its default. Records with
// further rules (flags, presets, thresholds) write their own.
template <class T>
struct TableTests {
    bool isModified() const { return anySliderMoved(static_cast<const T&>(*this), countsForModified); }
    bool needsRender() const { return anySliderMoved(static_cast<const T&>(*this), countsForRender); }

    bool operator==(const TableTests&) const = default;
};

} // namespace velisto::payload
