#pragma once

namespace velisto::fuzz {

// Keeps a parser's result alive, so the call is not optimised away: the
// targets look only for crashes and sanitizer reports.
template <class T>
void keep(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

} // namespace velisto::fuzz
