// The cut tables as the grid cut, the line stage and the coast stage fill them: one record at a
// time, each a copy of its work record with its own points, and handed over whole as the new
// work tables.
#include "generation/grid_cut_pieces.h"

#include <algorithm>
#include <cmath>

#include "generation/debug_draw.h"

namespace grid_cut {

void Append_Cut_Record(const Work_Poly_Rec& src, const Work_Point_Rec* pts, int32_t n) {
    Cut_Tables_Append(src, n, n, [&](int32_t i) { return pts[i]; });
}

void Draw_Last_Cut() {
    int32_t last = Cut_Poly_Count;
    API_Draw_Debug_Poly(last);
}

}  // namespace grid_cut

void API_Commit_Cut_Tables() { Work_Tables_Take_Cut_Tables(); }

void API_Add_Cut_Line(int32_t record, int32_t first, int32_t last) {
    const int32_t k = last >= first ? last - first + 1 : 0;
    Cut_Tables_Append(Work_Poly_Table(record), k, k + 1, [&](int32_t i) { return Work_Point_Table(first + i); });
}

void Cut_Points_At(std::span<Work_Point_Rec> pts, bool horizontal, double at, double tolerance,
                   std::vector<Work_Point_Rec>& out, std::vector<size_t>& ends) {
    const size_t n = pts.size();
    // pts[from..to), one piece.
    const auto piece = [&](size_t from, size_t to) {
        out.insert(out.end(), pts.begin() + static_cast<long>(from), pts.begin() + static_cast<long>(to));
        ends.push_back(out.size());
    };
    // The grid line cuts only within its tolerance of a point or across a side: a line it passes
    // further than twice that from goes on whole without a look at its sides.
    double lo = INFINITY, hi = -INFINITY;
    for (const Work_Point_Rec& p : pts) {
        lo = std::min(lo, horizontal ? p.Y : p.X);
        hi = std::max(hi, horizontal ? p.Y : p.X);
    }
    if (n < 2 || at < lo - 2 * tolerance || at > hi + 2 * tolerance) {
        piece(0, n);
        return;
    }
    size_t s = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Work_Point_Rec a = pts[i];
        const Work_Point_Rec b = pts[i + 1];
        int16_t code = 0;
        double px = 0, py = 0;
        API_Cross_Grid_Line(horizontal, a.X, a.Y, b.X, b.Y, at, tolerance, code, px, py);
        if (code == 3) {
            const bool at_i = px == a.X && py == a.Y;
            if (!at_i || i != s) {
                piece(s, i + 2);
                s = i + 1;
                if (s == n - 1) {
                    s = n;  // nothing left to append
                    break;
                }
            }
        } else if (code == 2) {
            piece(s, i + 1);
            out.push_back(Work_Point_Rec{px, py, 2});
            ends.back() = out.size();
            pts[i] = Work_Point_Rec{px, py, 2};
            s = i;
        }
    }
    if (s < n) piece(s, n);
}
