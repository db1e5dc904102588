#pragma once
// The names of an enumeration's values, as they appear in logs, the automation state,
// JSON files and options: one table serves both directions.
//
//   inline constexpr auto kColourNames =
//       engine::NameTable<Colour>::Of({{Colour::Red, "red"}, {Colour::Blue, "blue"}}, "red");
//   kColourNames.Name(Colour::Blue) == "blue";  kColourNames.Find("red") == Colour::Red;

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <class E, std::size_t N = 0> class NameTable {
public:
    using Entry = std::pair<E, std::string_view>;

    // `unknown` is the name given to a value the table lacks (a value cast from a number).
    template <std::size_t M>
    static constexpr NameTable<E, M> Of(const Entry (&entries)[M], std::string_view unknown) {
        NameTable<E, M> table;
        for (std::size_t i = 0; i < M; ++i)
            table.entries_[i] = entries[i];
        table.unknown_ = unknown;
        return table;
    }

    // The first entry's name for `value`: a table may list an alias after the main name.
    constexpr std::string_view Name(E value) const {
        for (const auto& [candidate, name] : entries_)
            if (candidate == value)
                return name;
        return unknown_;
    }

    // The value named `name` exactly (case counts); none for an unknown name.
    constexpr std::optional<E> Find(std::string_view name) const {
        for (const auto& [value, candidate] : entries_)
            if (candidate == name)
                return value;
        return std::nullopt;
    }

    constexpr const std::array<Entry, N>& entries() const { return entries_; }
    constexpr std::string_view unknown() const { return unknown_; }

private:
    template <class, std::size_t> friend class NameTable;
    std::array<Entry, N> entries_{};
    std::string_view unknown_;
};

} // namespace engine
