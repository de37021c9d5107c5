// The grid's lines from their degrees, and the line writers' cut at them.
#include "generation/grid_lines.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "core/grid.h"
#include "core/project.h"
#include "generation/grid_cut.h"
#include "generation/work_tables.h"

bool Map_Lines(int64_t first, double until, Line_Run& run) {
    const double count = until - static_cast<double>(first) + 1;
    if (!(count < 1e7)) return false;
    run = {first, first + std::max<int64_t>(static_cast<int64_t>(std::ceil(count)) - 1, 0)};
    return true;
}

double Latitude_Line_Y(double row, double step) {
    double x = 0, y = 0;
    Com_LatLon_To_Pixel(90 - row * step, 0, x, y);
    return y;
}

double Longitude_Line_X(double column, double step) {
    double x = 0, y = 0;
    Com_LatLon_To_Pixel(0, column * step - 180, x, y);
    return x;
}

void Cut_Lines_At_Grid(double height, double width, int64_t first_row, int64_t first_column, double divisor,
                       const std::function<bool(int32_t record)>& whole_at_rows) {
    // Rows run south and columns east in pixels too: the calibration's points lie that way.
    const double h = Latitude_Line_Y(1, height) - Latitude_Line_Y(0, height);
    const double w = Longitude_Line_X(1, width) - Longitude_Line_X(0, width);
    Line_Run rows, columns;
    if (!(h > 0) || !(w > 0) || !std::isfinite(h) || !std::isfinite(w) ||
        !Map_Lines(first_row, (90 - Map_Lat_South) / height, rows) ||
        !Map_Lines(first_column, (Map_Lon_East + 180) / width, columns))
        return;
    struct Grid_Line {
        bool Horizontal;
        double At, Tolerance;
    };
    std::vector<Grid_Line> lines;
    for (int64_t r = rows.First; r <= rows.Last; ++r)
        lines.push_back({true, Latitude_Line_Y(static_cast<double>(r), height), h / divisor});
    for (int64_t c = columns.First; c <= columns.Last; ++c)
        lines.push_back({false, Longitude_Line_X(static_cast<double>(c), width), w / divisor});
    // Each record is cut at every line in turn, latitude lines first, its pieces staying in their
    // order along it and the records in theirs, as a pass of the whole table per line would leave
    // them.
    Cut_Tables_Size(Work_Poly_Count, Work_Point_Count + Work_Point_Count / 8 + 64);
    std::vector<Work_Point_Rec> pieces, cut;
    std::vector<size_t> ends, cut_ends;
    for (int32_t r = 1; r <= Work_Poly_Count; ++r) {
        const Work_Poly_Rec& rec = Work_Poly_Table(r);
        if (rec.Nb_Points < 1) continue;
        pieces.clear();
        for (int32_t i = rec.First_Point; i <= rec.Last_Point; ++i) pieces.push_back(Work_Point_Table(i));
        ends.assign(1, pieces.size());
        const bool whole_at_row = whole_at_rows && whole_at_rows(r);
        for (const Grid_Line& line : lines) {
            if (line.Horizontal && whole_at_row) continue;
            cut.clear();
            cut_ends.clear();
            for (size_t k = 0, from = 0; k < ends.size(); from = ends[k++])
                Cut_Points_At(std::span(pieces.data() + from, ends[k] - from), line.Horizontal, line.At, line.Tolerance, cut,
                              cut_ends);
            std::swap(pieces, cut);
            std::swap(ends, cut_ends);
        }
        for (size_t k = 0, from = 0; k < ends.size(); from = ends[k++]) {
            const int32_t n = static_cast<int32_t>(ends[k] - from);
            Cut_Tables_Append(rec, n, n + 1, [&](int32_t i) { return pieces[from + static_cast<size_t>(i)]; });
        }
    }
    API_Commit_Cut_Tables();
}
