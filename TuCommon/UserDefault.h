#pragma once

#include "TuCommon/DefaultsStore.h"

#include <string>
#include <utility>

namespace velisto {

// One setting: a key and a default in a defaults store. Reads go to the
// store every time (no cache), so a value written anywhere, also by a view
// bound to the same key, is what the next read returns. A missing or
// wrong-typed stored value reads as the default, and a read never writes.
// A write always stores the value, also when it equals the default.
// T is bool, an integer type, double or std::string.
template <class T>
class UserDefault {
public:
    UserDefault(std::string key, T defaultValue, DefaultsStore& userDefaults = DefaultsStore::standard())
        : m_key(std::move(key)), m_defaultValue(std::move(defaultValue)), m_userDefaults(&userDefaults) {}

    const std::string& key() const { return m_key; }
    const T& defaultValue() const { return m_defaultValue; }
    DefaultsStore& userDefaults() const { return *m_userDefaults; }
    void setUserDefaults(DefaultsStore& userDefaults) { m_userDefaults = &userDefaults; }

    T value() const { return m_userDefaults->value<T>(m_key).value_or(m_defaultValue); }
    // A value that cannot be saved is not kept: the failure names the file
    // and the reason (see DefaultsStore).
    Expected<void> setValue(const T& value) { return m_userDefaults->set(m_key, value); }

    // Reads the value, lets `change` modify it and writes the result back.
    template <class Change>
    Expected<void> modify(Change&& change) {
        T current = value();
        std::forward<Change>(change)(current);
        return setValue(current);
    }

private:
    std::string m_key;
    T m_defaultValue;
    DefaultsStore* m_userDefaults;
};

} // namespace velisto
