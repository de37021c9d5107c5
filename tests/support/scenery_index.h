#pragma once
// The check's searches in R-trees rather than through every segment or every pair: the
// distance from a point to a set of lines, and the pairs of shapes that can overlap. The answers
// are those of the search through all: Boost's own measure, over all that can reach.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "support/scenery_drawn.h"

namespace scenery {

class Line_Index {
public:
    Line_Index();
    // A line of one point counts as that point, an empty line as nothing, as Boost measures them.
    explicit Line_Index(const std::vector<Line>& lines);
    Line_Index(Line_Index&&) noexcept;
    Line_Index& operator=(Line_Index&&) noexcept;
    ~Line_Index();

    // The distance to the nearest segment where it is at most `reach`; beyond, a value above it.
    double Within(const Pt& p, double reach) const;
    // The distance to the nearest segment; infinite when there is none.
    double Nearest(const Pt& p) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};

// The pairs i < j of the boxes that meet (touching counts), in the order of i, then of j; the
// shapes of any other pair share no area.
std::vector<std::pair<size_t, size_t>> Meeting_Pairs(const std::vector<Box>& boxes);

}  // namespace scenery
