#pragma once

// Each mode's option controls as data: the sheet lays out one list of rows
// per mode, and the rows read and write the configuration through their
// binding, so no mode has a hand-written form.

#include "Features/DebugViews/AutoEdit/AutoEditConfiguration.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velisto {

enum class OptionControl {
    stepper,
    toggle,
    picker,
    caption,
    textField,
    firstTextField,
    cornerTextField,
    backgroundColorRow,
    toolsSection,
};

enum class StepperFormat { seconds1, seconds2, percent, count };

using Configuration = AutoEditConfiguration;

// A segmented picker over one field: its titles (which may depend on the
// configuration) and the index of its current choice.
struct PickerBinding {
    std::vector<std::string_view> (*titles)(const Configuration&);
    int (*get)(const Configuration&);
    void (*set)(Configuration&, int);
};

using OptionField = std::variant<std::monostate, double Configuration::*, int Configuration::*,
                                 bool Configuration::*, std::string Configuration::*, PickerBinding>;

struct OptionRow {
    OptionControl control;
    // The label, stepper prefix, placeholder or caption text.
    std::string_view label;
    OptionField field{};
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    StepperFormat format = StepperFormat::seconds1;
    // A caption whose text follows the configuration.
    std::string_view (*dynamicLabel)(const Configuration&) = nullptr;
    // Shown only while this holds (rows hidden keep their values).
    bool (*visible)(const Configuration&) = nullptr;
    // Automatic capitalisation of a text field.
    bool capitalises = false;
};

std::span<const OptionRow> optionRows(AutoEditMode mode);

bool isVisible(const OptionRow& row, const Configuration& configuration);
std::string rowLabel(const OptionRow& row, const Configuration& configuration);

// Stepper values: read, and written kept to the row's range (the sheet
// steps from the current value, so a value set under another mode's range
// is not snapped).
double stepperValue(const OptionRow& row, const Configuration& configuration);
void setStepperValue(const OptionRow& row, Configuration& configuration, double value);

// The pairing rule of the carousel's Layout and Readout pickers.
void applyReadoutRule(Configuration& configuration);

} // namespace velisto
