#pragma once
// The check's searches in R-trees rather than through every segment or every pair: the
// distance from a point to a set of lines, and the pairs of shapes that can overlap. The answers
// are those of the search through all: Boost's own measure, over all that can reach.
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace scenery {

class Line_Index {
public:
    using Pt = boost::geometry::model::d2::point_xy<double>;
    using Line = boost::geometry::model::linestring<Pt>;

    Line_Index() = default;
    // A line of one point counts as that point, an empty line as nothing, as Boost measures them.
    template <class Lines>
    explicit Line_Index(const Lines& lines) {
        std::vector<Segment> segments;
        for (const Line& l : lines) {
            if (l.size() == 1) segments.push_back({l.front(), l.front()});
            for (size_t i = 0; i + 1 < l.size(); ++i) segments.push_back({l[i], l[i + 1]});
        }
        tree_ = Tree(segments.begin(), segments.end());
    }

    bool Empty() const { return tree_.empty(); }

    // The distance to the nearest segment where it is at most `reach`; beyond, a value above it.
    double Within(const Pt& p, double reach) const {
        // A hair wider than `reach`, so that no segment the rounding puts within it is missed.
        const double r = reach * (1 + 1e-9) + 1e-9;
        const Box around{{p.x() - r, p.y() - r}, {p.x() + r, p.y() + r}};
        double least = std::numeric_limits<double>::infinity();
        for (auto it = tree_.qbegin(boost::geometry::index::intersects(around)); it != tree_.qend(); ++it)
            least = std::min(least, boost::geometry::distance(p, *it));
        return least;
    }

    // The distance to the nearest segment; infinite when there is none.
    double Nearest(const Pt& p) const {
        const auto it = tree_.qbegin(boost::geometry::index::nearest(p, 1));
        if (it == tree_.qend()) return std::numeric_limits<double>::infinity();
        // Every segment as near as the one found, in case its rounding put it a hair behind.
        return Within(p, boost::geometry::distance(p, *it));
    }

private:
    using Segment = boost::geometry::model::segment<Pt>;
    using Box = boost::geometry::model::box<Pt>;
    using Tree = boost::geometry::index::rtree<Segment, boost::geometry::index::rstar<16>>;
    Tree tree_;
};

// The pairs i < j of the boxes that meet (touching counts), in the order of i, then of j; the
// shapes of any other pair share no area.
template <class Box>
std::vector<std::pair<size_t, size_t>> Meeting_Pairs(const std::vector<Box>& boxes) {
    namespace bgi = boost::geometry::index;
    std::vector<std::pair<Box, size_t>> values;
    for (size_t i = 0; i < boxes.size(); ++i) values.push_back({boxes[i], i});
    const bgi::rtree<std::pair<Box, size_t>, bgi::rstar<16>> tree(values.begin(), values.end());
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const size_t first = pairs.size();
        for (auto it = tree.qbegin(bgi::intersects(boxes[i])); it != tree.qend(); ++it)
            if (it->second > i) pairs.push_back({i, it->second});
        std::sort(pairs.begin() + static_cast<std::ptrdiff_t>(first), pairs.end());
    }
    return pairs;
}

}  // namespace scenery
