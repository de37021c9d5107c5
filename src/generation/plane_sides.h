#pragma once
// Closed sides of the plane between points of one kind with members X and Y, whole places or
// fine ones: whether two sides meet, and how far a point lies from a side. Whole places turn in
// 64 bits, exactly.
#include <algorithm>
#include <cstdint>
#include <type_traits>

// The sign of the turn a -> b -> c: positive, negative, or 0 on one line.
template <class P>
int Side_Turn_Sign(const P& a, const P& b, const P& c) {
    using T = std::conditional_t<std::is_integral_v<decltype(a.X)>, int64_t, double>;
    const T t = (T(b.X) - T(a.X)) * (T(c.Y) - T(a.Y)) - (T(b.Y) - T(a.Y)) * (T(c.X) - T(a.X));
    return (t > 0) - (t < 0);
}

// Whether the closed sides a-b and c-d have a point in common.
template <class P>
bool Sides_Meet(const P& a, const P& b, const P& c, const P& d) {
    const int d1 = Side_Turn_Sign(c, d, a), d2 = Side_Turn_Sign(c, d, b), d3 = Side_Turn_Sign(a, b, c),
              d4 = Side_Turn_Sign(a, b, d);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    const auto on = [](const P& p, const P& q, const P& r) {  // r on p-q, knowing the three on a line
        return std::min(p.X, q.X) <= r.X && r.X <= std::max(p.X, q.X) && std::min(p.Y, q.Y) <= r.Y &&
               r.Y <= std::max(p.Y, q.Y);
    };
    return (d1 == 0 && on(c, d, a)) || (d2 == 0 && on(c, d, b)) || (d3 == 0 && on(a, b, c)) ||
           (d4 == 0 && on(a, b, d));
}

// The square of the distance from p to the closed side a-b.
template <class P>
double Side_Distance_Squared(const P& p, const P& a, const P& b) {
    const double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
    const double wx = p.X - a.X, wy = p.Y - a.Y;
    const double t = len2 > 0 ? std::clamp((wx * dx + wy * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = wx - t * dx, ey = wy - t * dy;
    return ex * ex + ey * ey;
}
