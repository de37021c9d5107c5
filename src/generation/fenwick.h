#pragma once
// Which of the positions 0..n-1 are counted, each at most once: add, prefix sums, the k-th
// counted position and the next counted one going round. A bit per position, in words of 64,
// and a Fenwick tree over the words' counts: a large table's tree is a sixty-fourth of one over
// positions, and stays in the cache where that one's lower levels missed it at every step.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The ones of a word, as std::popcount counts them. The build assumes no instruction for it, so
// the library's count is a call, and the tree counts words at every step: a few shifts and one
// multiplication count them in place.
inline int32_t Ones_In(uint64_t v) {
    v -= (v >> 1) & 0x5555555555555555ull;
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int32_t>((v * 0x0101010101010101ull) >> 56);
}

class Fenwick {
public:
    explicit Fenwick(size_t n) : n_(n), words_(n / 64 + 1, 0), tree_(words_.size() + 1, 0) {
        while (top_ * 2 < tree_.size()) top_ *= 2;
    }
    static Fenwick Ones(size_t n) {
        Fenwick f(n);
        for (size_t w = 0; w < f.words_.size(); ++w) {
            const size_t left = n - std::min(n, w * 64);
            f.words_[w] = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
        }
        f.Build();
        return f;
    }
    // Each position counted that has a count other than 0.
    explicit Fenwick(const std::vector<int32_t>& counts) : Fenwick(counts.size()) {
        for (size_t i = 0; i < counts.size(); ++i)
            if (counts[i] != 0) words_[i / 64] |= uint64_t{1} << (i % 64);
        Build();
    }
    // delta 1 counts a position not counted, -1 drops one counted.
    void Add(size_t pos, int32_t delta) {
        words_[pos / 64] ^= uint64_t{1} << (pos % 64);
        total_ += delta;
        for (size_t i = pos / 64 + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
    }
    // Sum over positions 0..end-1.
    int32_t Prefix(size_t end) const {
        int32_t sum = Ones_In(words_[end / 64] & ((uint64_t{1} << (end % 64)) - 1));
        for (size_t i = end / 64; i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }
    int32_t Total() const { return total_; }
    // The position holding the k-th count (k >= 1, at most the total).
    size_t Kth(int32_t k) const {
        size_t word = 0;
        for (size_t step = top_; step > 0; step /= 2) {
            if (word + step < tree_.size() && tree_[word + step] < k) {
                word += step;
                k -= tree_[word];
            }
        }
        // The k-th bit of the word, found by halves.
        uint64_t bits = words_[word];
        size_t at = 0;
        for (int width = 32; width > 0; width /= 2) {
            const uint64_t low = bits & ((uint64_t{1} << width) - 1);
            const int32_t count = Ones_In(low);
            if (count < k) {
                k -= count;
                bits >>= width;
                at += static_cast<size_t>(width);
            } else {
                bits = low;
            }
        }
        return word * 64 + at;
    }
    // The first counted position after `pos`, or n when none is: the (k + 1)-th after the k-th
    // without a walk down the tree, as the words are read in turn.
    size_t Next_After(size_t pos) const {
        size_t word = (pos + 1) / 64;
        uint64_t bits = (pos + 1) % 64 == 0 ? words_[word] : words_[word] & (~uint64_t{0} << ((pos + 1) % 64));
        while (bits == 0 && ++word < words_.size()) bits = words_[word];
        return bits == 0 ? n_ : std::min(n_, word * 64 + static_cast<size_t>(std::countr_zero(bits)));
    }
    // The first counted position at or after `from`, going round; none when nothing is counted.
    std::optional<size_t> Next_From(size_t from) const {
        if (total_ == 0) return std::nullopt;
        if (from < n_) {
            const uint64_t here = words_[from / 64] >> (from % 64);
            if (here != 0) return from + static_cast<size_t>(std::countr_zero(here));
        }
        const int32_t before = Prefix(std::min(from, n_));
        return Kth(before < total_ ? before + 1 : 1);
    }

private:
    // The tree and the total from the words, each entry passed up to the one above it: O(n).
    void Build() {
        for (size_t i = 1; i < tree_.size(); ++i) {
            const int32_t count = Ones_In(words_[i - 1]);
            tree_[i] += count;
            total_ += count;
            if (const size_t up = i + (i & (~i + 1)); up < tree_.size()) tree_[up] += tree_[i];
        }
    }
    size_t n_ = 0;
    std::vector<uint64_t> words_;
    std::vector<int32_t> tree_;  // over the words: entry i covers words i - (i & -i) .. i - 1
    size_t top_ = 1;
    int32_t total_ = 0;
};
