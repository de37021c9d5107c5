#pragma once
// Counts over the positions 0..n-1 (a Fenwick tree): add, prefix sums, the k-th counted
// position and the next counted one going round, each in O(log n).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class Fenwick {
public:
    explicit Fenwick(size_t n) : tree_(n + 1, 0) {
        while (top_ * 2 <= n) top_ *= 2;
    }
    // Every position counted once: an entry covers as many positions as its lowest bit says.
    static Fenwick Ones(size_t n) {
        Fenwick f(n);
        for (size_t i = 1; i < f.tree_.size(); ++i) f.tree_[i] = static_cast<int32_t>(i & (~i + 1));
        f.total_ = static_cast<int32_t>(n);
        return f;
    }
    // Counts given for every position at once: each entry is complete when reached and passed up
    // to the one above it, O(n) where adding them one at a time is O(n log n).
    explicit Fenwick(const std::vector<int32_t>& counts) : Fenwick(counts.size()) {
        for (size_t i = 1; i < tree_.size(); ++i) {
            tree_[i] += counts[i - 1];
            total_ += counts[i - 1];
            if (const size_t up = i + (i & (~i + 1)); up < tree_.size()) tree_[up] += tree_[i];
        }
    }
    void Add(size_t pos, int32_t delta) {
        total_ += delta;
        for (size_t i = pos + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
    }
    // Sum over positions 0..end-1.
    int32_t Prefix(size_t end) const {
        int32_t sum = 0;
        for (size_t i = end; i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }
    int32_t Total() const { return total_; }
    // The position holding the k-th count (k >= 1, at most the total).
    size_t Kth(int32_t k) const {
        size_t pos = 0;
        for (size_t step = top_; step > 0; step /= 2) {
            if (pos + step < tree_.size() && tree_[pos + step] < k) {
                pos += step;
                k -= tree_[pos];
            }
        }
        return pos;
    }
    // The first counted position at or after `from`, going round; none when nothing is counted.
    std::optional<size_t> Next_From(size_t from) const {
        const int32_t total = Total();
        if (total == 0) return std::nullopt;
        const int32_t before = Prefix(from);
        return Kth(before < total ? before + 1 : 1);
    }

private:
    std::vector<int32_t> tree_;
    size_t top_ = 1;
    int32_t total_ = 0;
};
