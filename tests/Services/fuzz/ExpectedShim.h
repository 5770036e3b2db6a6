#pragma once

// The fuzz build uses clang 14, whose libstdc++ 12 <expected> stays empty
// (it needs a newer concepts level than clang 14 reports). This small
// stand-in gives the part of std::expected that the fuzzed readers use; it
// is force-included (-include) into the fuzz build only, and steps aside
// whenever the library provides the real one.

#include <expected>

#ifndef __cpp_lib_expected

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace std {

template <class E>
class unexpected {
public:
    explicit unexpected(E error) : m_error(std::move(error)) {}
    const E& error() const& { return m_error; }
    E& error() & { return m_error; }
    E&& error() && { return std::move(m_error); }

private:
    E m_error;
};
template <class E>
unexpected(E) -> unexpected<E>;

template <class T, class E>
class expected {
public:
    using value_type = T;
    using error_type = E;

    expected() requires std::is_default_constructible_v<T> : m_value(T()) {}
    template <class U = T>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, expected>)
        expected(U&& value)
        : m_value(std::forward<U>(value)) {}
    template <class G>
    expected(const unexpected<G>& error) : m_error(error.error()) {}
    template <class G>
    expected(unexpected<G>&& error) : m_error(std::move(error).error()) {}

    bool has_value() const { return m_value.has_value(); }
    explicit operator bool() const { return has_value(); }
    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T&& operator*() && { return std::move(*m_value); }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    T& value() & { return check(), *m_value; }
    const T& value() const& { return check(), *m_value; }
    E& error() & { return *m_error; }
    const E& error() const& { return *m_error; }
    template <class U>
    T value_or(U&& fallback) const& {
        return has_value() ? *m_value : static_cast<T>(std::forward<U>(fallback));
    }

private:
    void check() const {
        if (!has_value())
            throw std::logic_error("bad expected access");
    }
    std::optional<T> m_value;
    std::optional<E> m_error;
};

template <class E>
class expected<void, E> {
public:
    using value_type = void;
    using error_type = E;

    expected() = default;
    template <class G>
    expected(const unexpected<G>& error) : m_error(error.error()) {}
    template <class G>
    expected(unexpected<G>&& error) : m_error(std::move(error).error()) {}

    bool has_value() const { return !m_error.has_value(); }
    explicit operator bool() const { return has_value(); }
    E& error() & { return *m_error; }
    const E& error() const& { return *m_error; }

private:
    std::optional<E> m_error;
};

} // namespace std

#endif
