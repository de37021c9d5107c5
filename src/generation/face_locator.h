#pragma once
// Whether points lie within one polygon, many points against the same polygon: the answer of
// Boost.Geometry's within() for a point and a polygon, from the polygon's edges that reach the
// point's x rather than from all of them. within() counts the edges that span the point's x
// (ends within its rounding of it) on the same cartesian winding strategy; an edge that does not
// leaves the count as it is, so leaving it out changes no answer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <boost/geometry.hpp>

template <class Polygon>
class Face_Locator {
public:
    using Point = typename boost::geometry::point_type<Polygon>::type;

    explicit Face_Locator(const Polygon& face) {
        rings_.emplace_back(boost::geometry::exterior_ring(face));
        for (const auto& hole : boost::geometry::interior_rings(face)) rings_.emplace_back(hole);
    }

    // The same as boost::geometry::within(p, face).
    bool Within(const Point& p) const {
        const int outer = rings_.front().Code(p);
        if (outer != 1) return false;
        for (size_t h = 1; h < rings_.size(); ++h)
            if (rings_[h].Code(p) != -1) return false;
        return true;
    }

private:
    using Ring = typename boost::geometry::ring_type<Polygon>::type;
    using Strategy = typename boost::geometry::strategy::within::services::default_strategy<Point, Polygon>::type;

    // The edges of one ring bucketed by x, each in every bucket its x-range (widened beyond any
    // rounding the strategy allows) reaches.
    class Ring_Index {
    public:
        explicit Ring_Index(const Ring& ring) : ring_(ring) {
            namespace bg = boost::geometry;
            static_assert(bg::closure<Ring>::value == bg::closed, "edges are taken between consecutive points");
            if (ring.size() < bg::core_detail::closure::minimum_ring_size<bg::closure<Ring>::value>::value) {
                empty_ = true;
                return;
            }
            double lo = bg::get<0>(ring[0]), hi = lo, reach = 1;
            for (const Point& q : ring) {
                lo = std::min(lo, bg::get<0>(q));
                hi = std::max(hi, bg::get<0>(q));
                reach = std::max(reach, std::fabs(bg::get<0>(q)));
            }
            margin_ = reach * 1e-9;
            lo_ = lo - margin_;
            const size_t edges = ring.size() - 1;
            buckets_ = std::max<int32_t>(1, static_cast<int32_t>(std::min<size_t>(edges * 2, 1 << 21)));
            width_ = (hi + margin_ - lo_) / buckets_;
            if (!(width_ > 0) || !std::isfinite(width_)) {
                width_ = 1;
                buckets_ = 1;
            }
            std::vector<int32_t> count(static_cast<size_t>(buckets_) + 1, 0);
            auto span = [&](size_t e, int32_t& b0, int32_t& b1) {
                const double x1 = bg::get<0>(ring[e]), x2 = bg::get<0>(ring[e + 1]);
                b0 = Bucket(std::min(x1, x2) - margin_);
                b1 = Bucket(std::max(x1, x2) + margin_);
            };
            for (size_t e = 0; e < edges; ++e) {
                int32_t b0 = 0, b1 = 0;
                span(e, b0, b1);
                for (int32_t b = b0; b <= b1; ++b) ++count[static_cast<size_t>(b) + 1];
            }
            for (size_t b = 1; b < count.size(); ++b) count[b] += count[b - 1];
            first_ = count;
            edge_.resize(static_cast<size_t>(count.back()));
            for (size_t e = 0; e < edges; ++e) {
                int32_t b0 = 0, b1 = 0;
                span(e, b0, b1);
                for (int32_t b = b0; b <= b1; ++b) edge_[static_cast<size_t>(count[static_cast<size_t>(b)]++)] = static_cast<int32_t>(e);
            }
        }

        // 1 inside, 0 on the ring, -1 outside, as the strategy counts.
        int Code(const Point& p) const {
            if (empty_) return -1;
            typename Strategy::state_type state;
            const double x = boost::geometry::get<0>(p);
            if (x >= lo_ && x <= lo_ + width_ * buckets_ + margin_) {
                const size_t b = static_cast<size_t>(Bucket(x));
                for (int32_t k = first_[b]; k < first_[b + 1]; ++k) {
                    const size_t e = static_cast<size_t>(edge_[static_cast<size_t>(k)]);
                    const double x1 = boost::geometry::get<0>(ring_[e]), x2 = boost::geometry::get<0>(ring_[e + 1]);
                    if (x < std::min(x1, x2) - margin_ || x > std::max(x1, x2) + margin_) continue;
                    if (!Strategy::apply(p, ring_[e], ring_[e + 1], state)) break;
                }
            }
            return Strategy::result(state);
        }

    private:
        int32_t Bucket(double x) const {
            const double b = std::floor((x - lo_) / width_);
            if (!(b >= 0)) return 0;
            return b >= buckets_ ? buckets_ - 1 : static_cast<int32_t>(b);
        }

        const Ring& ring_;
        bool empty_ = false;
        double lo_ = 0, width_ = 1, margin_ = 0;
        int32_t buckets_ = 1;
        std::vector<int32_t> first_;  // per bucket, its first entry in edge_; one more at the end
        std::vector<int32_t> edge_;
    };

    std::vector<Ring_Index> rings_;
};
