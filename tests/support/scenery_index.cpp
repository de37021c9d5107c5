// The R-trees of the check's searches, in a file of their own: the tree's templates take long to
// build, and here they build beside the rest of the check.
#include "support/scenery_index.h"

#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <limits>

namespace scenery {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using Segment = bg::model::segment<Pt>;

struct Line_Index::Tree {
    bgi::rtree<Segment, bgi::rstar<16>> Segments;
};

Line_Index::Line_Index() : tree_(std::make_unique<Tree>()) {}

Line_Index::Line_Index(const std::vector<Line>& lines) {
    std::vector<Segment> segments;
    for (const Line& l : lines) {
        if (l.size() == 1) segments.push_back({l.front(), l.front()});
        for (size_t i = 0; i + 1 < l.size(); ++i) segments.push_back({l[i], l[i + 1]});
    }
    tree_ = std::make_unique<Tree>(Tree{{segments.begin(), segments.end()}});
}

Line_Index::Line_Index(Line_Index&&) noexcept = default;
Line_Index& Line_Index::operator=(Line_Index&&) noexcept = default;
Line_Index::~Line_Index() = default;

double Line_Index::Within(const Pt& p, double reach) const {
    // A hair wider than `reach`, so that no segment the rounding puts within it is missed.
    const double r = reach * (1 + 1e-9) + 1e-9;
    const Box around{{p.x() - r, p.y() - r}, {p.x() + r, p.y() + r}};
    double least = std::numeric_limits<double>::infinity();
    for (auto it = tree_->Segments.qbegin(bgi::intersects(around)); it != tree_->Segments.qend(); ++it)
        least = std::min(least, bg::distance(p, *it));
    return least;
}

double Line_Index::Nearest(const Pt& p) const {
    const auto it = tree_->Segments.qbegin(bgi::nearest(p, 1));
    if (it == tree_->Segments.qend()) return std::numeric_limits<double>::infinity();
    // Every segment as near as the one found, in case its rounding put it a hair behind.
    return Within(p, bg::distance(p, *it));
}

std::vector<std::pair<size_t, size_t>> Meeting_Pairs(const std::vector<Box>& boxes) {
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
