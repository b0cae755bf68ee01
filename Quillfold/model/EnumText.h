#pragma once

#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace kestrelay {

// The case whose raw value (its stored text) is exactly `text`, case-sensitive; nothing for any
// other text. Works for every enumeration with a rawValue() overload and a table of its cases.
template<typename E, std::size_t N>
std::optional<E> enumFromRawValue(QStringView text, const std::array<E, N> &allCases)
{
    for (E value : allCases) {
        if (rawValue(value) == text)
            return value;
    }
    return std::nullopt;
}

} // namespace kestrelay
