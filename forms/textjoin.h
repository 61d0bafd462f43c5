// Captions put together at compile time from several texts (a fixed text
// and values from the tables of addresses), kept in static storage so that
// a description's string_view can point at them.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace forms {

constexpr std::size_t joinedSize(std::span<const std::string_view> parts)
{
    std::size_t n = 0;
    for (std::string_view p : parts)
        n += p.size();
    return n;
}

template <std::size_t N> struct JoinedText {
    std::array<char, N> chars{};
    constexpr std::string_view view() const { return {chars.data(), N}; }
};

// constexpr auto kText = join<joinedSize(kParts)>(kParts);
template <std::size_t N> constexpr JoinedText<N> join(std::span<const std::string_view> parts)
{
    JoinedText<N> out;
    std::size_t i = 0;
    for (std::string_view p : parts)
        for (char c : p)
            out.chars[i++] = c;
    return out;
}

}  // namespace forms
