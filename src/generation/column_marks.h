#pragma once
// Places of an area (0..255 on each axis) marked by column, a bit for each row: a run of a
// column's rows is read a word at a time, where a table by place puts them a row's width apart.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/grid.h"

class Column_Marks {
public:
    void Mark(int32_t x, int32_t y) { Word(x, y) |= uint64_t{1} << (y & 63); }
    void Unmark(int32_t x, int32_t y) { Word(x, y) &= ~(uint64_t{1} << (y & 63)); }
    bool Marked(int32_t x, int32_t y) const { return (words_[Slot(x, y)] >> (y & 63) & 1) != 0; }
    // The marks of rows from..to of column x, from bit 0; both rows lie in one word.
    uint64_t Bits(int32_t x, int32_t from, int32_t to) const {
        const uint64_t held = words_[Slot(x, from)] >> (from & 63);
        return to - from < 63 ? held & ((uint64_t{2} << (to - from)) - 1) : held;
    }

private:
    static constexpr size_t Words_Per_Column = (Lod13_Local_Max + 64) / 64;
    static size_t Slot(int32_t x, int32_t y) { return static_cast<size_t>(x) * Words_Per_Column + static_cast<size_t>(y) / 64; }
    uint64_t& Word(int32_t x, int32_t y) { return words_[Slot(x, y)]; }
    std::array<uint64_t, (Lod13_Local_Max + 1) * Words_Per_Column> words_{};
};
