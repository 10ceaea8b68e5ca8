#pragma once
// Helpers the builders share for their tables: a list's items, its first row and
// what auto-detect picks are taken from the one table that gives each row's
// values, so none can disagree with it.
#include <QStringList>

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string_view>

// A table's row is either its item's text or a struct that starts with `item`.
constexpr const char* ItemOf(const char* item) { return item; }
template <typename Row>
constexpr const char* ItemOf(const Row& row) { return row.item; }

// The first column of a table.
template <typename Row, std::size_t N>
QStringList ItemsOf(const std::array<Row, N>& table)
{
    QStringList items;
    for (const Row& row : table)
        items << QString::fromUtf8(ItemOf(row));
    return items;
}

inline QStringList ItemsOf(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// The row whose item is `item`; used in constant expressions, so a misspelt name
// stops the build.
template <typename Row, std::size_t N>
constexpr int RowNamed(const std::array<Row, N>& table, std::string_view item)
{
    for (std::size_t i = 0; i < N; ++i)
        if (std::string_view(ItemOf(table[i])) == item)
            return static_cast<int>(i);
    throw std::logic_error("no such item");
}

// A damaged selection must never read past its table.
template <typename Table>
bool InTable(const Table& table, int index)
{
    return index >= 0 && index < static_cast<int>(table.size());
}

// A frame-rate row's bound for auto-detect: detected rates from the previous row's
// bound up to this one, not included, select the row. The last row takes the rest.
constexpr long double kRestOfRates = std::numeric_limits<long double>::infinity();

// The row a detected rate selects (see kRestOfRates); the table's rows carry `below`.
template <typename Row, std::size_t N>
int DetectedRow(const std::array<Row, N>& table, long double rate)
{
    std::size_t row = 0;
    while (row + 1 < N && !(rate < table[row].below))
        ++row;
    return static_cast<int>(row);
}

// The encoders' speed presets, fastest first: x264 and x265 share them.
inline constexpr std::array<const char*, 10> kSpeedPresets = {"ultrafast", "superfast", "veryfast", "faster",
                                                              "fast",      "medium",    "slow",     "slower",
                                                              "veryslow",  "placebo"};
QStringList SpeedPresetItems();
