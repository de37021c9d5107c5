#pragma once
// The coastline stage's end: each area's water, split into convex pieces in area order. The
// rings keep their 0..255 places to the end, so a piece's places are those of its water.
#include <vector>

#include "generation/coast_faces.h"
#include "generation/work_tables.h"

struct Coast_Piece {
    Cut_Piece_Record Rec;  // its area, line and attributes; the point range is the caller's
    std::vector<Cut_Piece_Point> Points;
};

// The pieces of the areas' water in area order, those of an area they fill together left out.
std::vector<Coast_Piece> Coast_Area_Pieces(const std::vector<Coast_Water>& water);
