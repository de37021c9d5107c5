#pragma once
// The grid's lines in map pixels. Each line's pixel comes from its degrees through the
// calibration, as the areas are named: the frame's edges in pixels that a project file holds can
// be rounded, and lines stepped from them would fall beside the areas' borders.
#include <cstdint>
#include <functional>

// Line numbers of one direction: latitude lines count rows from 90 N, longitude lines columns
// from 180 W.
struct Line_Run {
    int64_t First = 0, Last = 0;  // First <= Last
};

// From line `first` on until one reaches `until` (counted like the line numbers); false when
// there would be too many to be a map's.
bool Map_Lines(int64_t first, double until, Line_Run& run);

// The map y of latitude line `row` and the map x of longitude line `column`, the lines `step`
// degrees apart.
double Latitude_Line_Y(double row, double step);
double Longitude_Line_X(double column, double step);

// The work lines cut at the grid's lines `height` by `width` degrees apart (rows and columns
// numbered in those steps), from `first_row` and `first_column` to the first line at or beyond
// the frame's south and east edges; a cell's size over `divisor` is the cut's tolerance. Latitude
// lines pass by the records `whole_at_rows` keeps. Nothing is cut on a frame whose cells have no
// size or far too many lines.
void Cut_Lines_At_Grid(double height, double width, int64_t first_row, int64_t first_column, double divisor,
                       const std::function<bool(int32_t record)>& whole_at_rows = {});
