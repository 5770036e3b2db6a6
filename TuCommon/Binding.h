#pragma once

#include <functional>
#include <utility>

namespace velisto {

// A two-way accessor of a value held elsewhere (a record in a store, a
// mask's data in the layer stack, a slider's value): a read and a write
// function. A binding keeps no copy: every read asks the owner, every write
// goes to it. readOnly() gives one whose read always returns the given
// value and whose writes are ignored.
template <class T>
struct Binding {
    std::function<T()> get;
    std::function<void(const T&)> set;

    static Binding readOnly(T value) {
        return Binding{[value] { return value; }, [](const T&) {}};
    }
};

// A binding to one field of the value behind `whole`: a read takes the
// field of the current whole, a write reads the whole, replaces the field
// and writes the whole back (so the owner's own write rules apply).
template <class Whole, class Field>
Binding<Field> lens(Binding<Whole> whole, Field Whole::*member) {
    return Binding<Field>{
        [whole, member] { return whole.get().*member; },
        [whole, member](const Field& value) {
            Whole edited = whole.get();
            edited.*member = value;
            whole.set(edited);
        },
    };
}

// A binding through a read and a write rule of the caller: `read` maps the
// whole to the part, `write` puts a part into a copy of the whole.
template <class Whole, class Read, class Write>
auto lens(Binding<Whole> whole, Read read, Write write) {
    using Part = std::decay_t<decltype(read(std::declval<const Whole&>()))>;
    return Binding<Part>{
        [whole, read] { return read(whole.get()); },
        [whole, write](const Part& part) {
            Whole edited = whole.get();
            write(edited, part);
            whole.set(edited);
        },
    };
}

} // namespace velisto
