#pragma once
// The order the tables' exchange sort leaves (for k = 1 to n - 1, for l = k + 1 to n, exchange
// entries k and l when l comes first), in O(n log n) instead of its n^2 comparisons.
//
// The result is sorted by key; only where equal keys end is particular to the exchange sort.
// The entries of one key move the same whatever the other keys are, as long as the same places
// hold smaller and greater keys, so each key's run is worked out alone:
// - exchanging equal keys too ("<="): the run ends in reverse table order;
// - exchanging only smaller keys ("<"): the run's entries go round like a queue as the smaller
//   keys behind them are met (exchange_sort.cpp).
#include <cstddef>
#include <cstdint>
#include <vector>

// keys: one comparable whole number per entry, in table order (equal entries equal numbers).
// exchange_equal: entries of equal keys are exchanged too (the comparison is "<=").
// Returns, for each final position, the index (0-based) of the entry that ends there.
std::vector<int32_t> Exchange_Sort_Order(const std::vector<int64_t>& keys, bool exchange_equal);

// Dense ranks 0.. of `values` by `less` (equal values share a rank), for Exchange_Sort_Order.
template <class T, class Less>
std::vector<int64_t> Exchange_Sort_Ranks(const std::vector<T>& values, Less less);

// The same ranks where the values are few and `hash` gives equal values equal numbers: each
// distinct value is found once in a hashed table and only those are sorted, where a sort of
// every entry compared them all through their entries.
template <class T, class Hash, class Less>
std::vector<int64_t> Exchange_Sort_Few_Ranks(const std::vector<T>& values, Hash hash, Less less);

// The entries (0-based) of `ranks`, each in low .. low + span - 1, counted into runs: `Order`
// by rank, equal ranks in table order, and the run of rank r at Order[Start[r - low]] up to
// Order[Start[r - low + 1]]. A sort in one pass, for ranks within a span about as long as the table.
struct Counted_Runs {
    std::vector<int32_t> Order, Start;
};
Counted_Runs Count_Into_Runs(const std::vector<int64_t>& ranks, int64_t low, size_t span);

// Puts the n = order.size() entries at(0) .. at(n - 1) of a table in `order` (as
// Exchange_Sort_Order gives it), cycle by cycle in the table itself: a sorted copy of a large
// table would be as big again.
template <class Entry_At>
void Exchange_Sort_Apply(std::vector<int32_t> order, Entry_At at);

// `values` put in the exchange sort's order by `less`.
template <class T, class Less>
void Exchange_Sort_Vector(std::vector<T>& values, Less less, bool exchange_equal);

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

template <class T, class Less>
std::vector<int64_t> Exchange_Sort_Ranks(const std::vector<T>& values, Less less) {
    std::vector<int32_t> idx(values.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::sort(idx.begin(), idx.end(), [&](int32_t a, int32_t b) { return less(values[a], values[b]); });
    std::vector<int64_t> ranks(values.size(), 0);
    int64_t rank = 0;
    for (size_t i = 0; i < idx.size(); ++i) {
        if (i > 0 && less(values[idx[i - 1]], values[idx[i]])) ++rank;
        ranks[static_cast<size_t>(idx[i])] = rank;
    }
    return ranks;
}

template <class T, class Hash, class Less>
std::vector<int64_t> Exchange_Sort_Few_Ranks(const std::vector<T>& values, Hash hash, Less less) {
    const auto same = [&](const T& a, const T& b) { return !less(a, b) && !less(b, a); };
    std::vector<int32_t> distinct;            // the first entry of each value
    std::vector<int32_t> slots(16, -1);       // by hash: an index into `distinct`, at most half full
    std::vector<int64_t> ranks(values.size(), 0);  // the index into `distinct` until the end
    const auto place_of = [&](const T& v) {
        size_t at = static_cast<size_t>((uint64_t{hash(v)} * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots.size())));
        while (slots[at] >= 0 && !same(values[static_cast<size_t>(distinct[static_cast<size_t>(slots[at])])], v))
            at = (at + 1) & (slots.size() - 1);
        return at;
    };
    for (size_t i = 0; i < values.size(); ++i) {
        size_t at = place_of(values[i]);
        if (slots[at] < 0) {
            if (2 * (distinct.size() + 1) > slots.size()) {
                slots.assign(2 * slots.size(), -1);
                for (size_t d = 0; d < distinct.size(); ++d)
                    slots[place_of(values[static_cast<size_t>(distinct[d])])] = static_cast<int32_t>(d);
                at = place_of(values[i]);
            }
            slots[at] = static_cast<int32_t>(distinct.size());
            distinct.push_back(static_cast<int32_t>(i));
        }
        ranks[i] = slots[at];
    }
    std::vector<int32_t> by_value(distinct.size());
    std::iota(by_value.begin(), by_value.end(), 0);
    std::sort(by_value.begin(), by_value.end(), [&](int32_t a, int32_t b) {
        return less(values[static_cast<size_t>(distinct[static_cast<size_t>(a)])], values[static_cast<size_t>(distinct[static_cast<size_t>(b)])]);
    });
    std::vector<int64_t> rank_of(distinct.size(), 0);
    for (size_t r = 0; r < by_value.size(); ++r) rank_of[static_cast<size_t>(by_value[r])] = static_cast<int64_t>(r);
    for (int64_t& r : ranks) r = rank_of[static_cast<size_t>(r)];
    return ranks;
}

template <class Entry_At>
void Exchange_Sort_Apply(std::vector<int32_t> order, Entry_At at) {
    const int32_t n = static_cast<int32_t>(order.size());
    for (int32_t start = 0; start < n; ++start) {
        if (order[static_cast<size_t>(start)] == start) continue;
        auto held = std::move(at(start));
        int32_t here = start;
        for (int32_t step = 0; step < n; ++step) {
            const int32_t from = order[static_cast<size_t>(here)];
            order[static_cast<size_t>(here)] = here;
            if (from == start) break;
            at(here) = std::move(at(from));
            here = from;
        }
        at(here) = std::move(held);
    }
}

template <class T, class Less>
void Exchange_Sort_Vector(std::vector<T>& values, Less less, bool exchange_equal) {
    Exchange_Sort_Apply(Exchange_Sort_Order(Exchange_Sort_Ranks(values, less), exchange_equal),
                        [&](int32_t i) -> T& { return values[static_cast<size_t>(i)]; });
}
