// The grid's lines from their degrees, and the line writers' cut at them.
#include "generation/grid_lines.h"

#include <algorithm>
#include <cmath>

#include "core/grid.h"
#include "core/project.h"
#include "generation/grid_cut.h"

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
    for (int64_t r = rows.First; r <= rows.Last; ++r)
        API_Cut_Lines_At(true, Latitude_Line_Y(static_cast<double>(r), height), h / divisor, whole_at_rows);
    for (int64_t c = columns.First; c <= columns.Last; ++c)
        API_Cut_Lines_At(false, Longitude_Line_X(static_cast<double>(c), width), w / divisor);
}
