#pragma once

#include "TuCommon/Subject.h"

#include <string>

namespace velisto {

// The process-wide requests that bring a place of the editor's filter lists
// into view. Each carries the raw value of its target: a SliderGroup (a
// panel), an EditorFilterTypes (a filter) or an AdjustmentType (one slider;
// "Shadow", "Highlights", "Midtone" and "Global" for the colour-grade
// wheels). Values are not checked: listeners ignore what they do not know.
// A value goes at once to the subscribers present and is not kept. Each
// subject is made on first use (thread-safe) and lives for the process;
// senders and listeners are on the main thread.
PassthroughSubject<std::string>& scrollToGroupSubject();
PassthroughSubject<std::string>& scrollToFilterTypeSubject();
PassthroughSubject<std::string>& scrollToFilterSubject();

} // namespace velisto
