// The land/water mask source: per area its fills, coast pieces and polygon pieces, grouped by
// cell, written and compiled; then the wide lines.
#include "generation/mask_writer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/project.h"
#include "core/syst.h"
#include "generation/coast_stage.h"
#include "generation/exchange_sort.h"
#include "generation/grid_cut.h"
#include "generation/line_prep.h"
#include "generation/lwm_source.h"
#include "generation/prepare_polygons.h"
#include "generation/work_tables.h"
#include "generation/world_clip.h"
#include "generation/writer_base.h"
#include "platform/files.h"
#include "platform/host.h"

namespace {

// Attribute value for "no fill": Sub_Area writes no fill square for it, and Default_Area and
// Cell_List give it to areas and cells that have no attribute of their own.
constexpr uint8_t No_Fill = 3;
// Altitude marker for "none": Pieces does not convert it from feet, and Gen_Altitude_Pair writes
// it as whole -9999 with fraction 0.
constexpr double No_Altitude = -9999;
// Polygon altitudes whose Meter_Feet is 1 are divided by this before they are written; coast
// altitudes never are.
constexpr double Feet_Per_Metre = 3.28084;
// Each LOD8 cell is written as a 32 by 32 grid of LOD13 areas, so Mask_Body::Cell visits 1024
// sub-areas per cell.
constexpr int Areas_Per_Side = 32;
// Polygons of more points take the extended forms; the older engine has no such form.
constexpr int32_t Max_Poly2_Points = 62;

// One LOD13 area and its runs of pieces; First/Last are 1-based inclusive indexes into the piece
// tables and are read only while the matching Has_ flag is set.
struct Area_Entry {
    Lwm_Cell_Rec Cell;
    bool Has_Polys = false;
    int32_t First_Poly = 0;
    int32_t Last_Poly = 0;
    bool Has_Coasts = false;
    int32_t First_Coast = 0;
    int32_t Last_Coast = 0;

    // Areas without content are left out of both Cell_List and the Mask_Body index.
    bool Has_Content() const { return Has_Polys || Has_Coasts || Cell.Fill1x1 == 1; }
};

// One LOD8 cell to write; its Attrib is the fill for sub-areas that have no area entry.
struct Mask_Cell {
    int16_t Col = 0;
    int16_t Row = 0;
    uint8_t Attrib = No_Fill;
};

using Area_Key = std::tuple<int16_t, int16_t, int16_t, int16_t>;

// Both overloads build the same key (LOD8 column, row, then LOD13 column, row), so a piece finds
// the table area it falls in.
Area_Key Key_Of(const Lwm_Cell_Rec& c) { return {c.Lod8_Col, c.Lod8_Row, c.Lod13_Col, c.Lod13_Row}; }
Area_Key Key_Of(const Cut_Piece_Record& p) { return {p.Lod8_Col, p.Lod8_Row, p.Lod13_Col, p.Lod13_Row}; }

// The area record for a piece whose area is not in the table: no whole-area fill, no altitude, and
// no mask inversion, so Mask_Of gives it 3.
Lwm_Cell_Rec Default_Area(const Cut_Piece_Record& p) {
    Lwm_Cell_Rec c;
    c.Lod8_Col = p.Lod8_Col;
    c.Lod8_Row = p.Lod8_Row;
    c.Lod13_Col = p.Lod13_Col;
    c.Lod13_Row = p.Lod13_Row;
    c.Fill1x1 = 0;
    c.Attrib = No_Fill;
    c.Alti = No_Altitude;
    c.InvertMask = 0;
    c.InvertMaskValue = 0;
    c.Custom = 0;
    c.Texture_Source = 0;
    c.LC_Code = 253;
    c.Layer = 7;
    return c;
}

// Marks the areas holding pieces of `pieces` (appending the missing ones) and gives each marked
// area its run of pieces.
void Attach_Pieces(std::vector<Area_Entry>& areas, const Vb_Array<Cut_Piece_Record>& pieces, int32_t count,
                   bool coast) {
    // Key to area position; try_emplace keeps the first area when the table holds a key twice.
    std::map<Area_Key, size_t> index;
    for (size_t a = 0; a < areas.size(); ++a) index.try_emplace(Key_Of(areas[a].Cell), a);
    // Returns the flag of the kind being attached, so one loop serves both polygons and coasts.
    auto mark = [coast](Area_Entry& e) -> bool& { return coast ? e.Has_Coasts : e.Has_Polys; };

    // Key to its run of pieces as (first, last) indexes.
    std::map<Area_Key, std::pair<int32_t, int32_t>> runs;
    for (int32_t p = 1; p <= count; ++p) {
        // A piece that names no area of the world's grid is not written.
        const Cut_Piece_Record& piece = pieces(p);
        if (!World_Has_Area(piece.Lod8_Col, piece.Lod8_Row, piece.Lod13_Col, piece.Lod13_Row)) continue;
        const Area_Key key = Key_Of(piece);
        auto it = index.find(key);
        if (it == index.end()) {
            // The index holds positions rather than pointers, so appending here leaves the earlier
            // entries valid.
            areas.push_back({Default_Area(pieces(p))});
            it = index.emplace(key, areas.size() - 1).first;
        }
        mark(areas[it->second]) = true;
        // The first run of the key counts: the pieces of one area stand together.
        auto [run, fresh] = runs.try_emplace(key, p, p);
        // The run grows only when a piece directly follows its last one; pieces 3, 4 and 5 of one
        // key give the run 3..5.
        if (!fresh && run->second.second == p - 1) run->second.second = p;
    }
    // A marked area with no run is unmarked and reported, so Sub_Area never reads an unset run.
    for (Area_Entry& e : areas) {
        if (!mark(e)) continue;
        auto run = runs.find(Key_Of(e.Cell));
        if (run == runs.end()) {
            mark(e) = false;
            Gen_Show_Failure(coast ? "Ground Coast err" : "Ground Poly err");
            continue;
        }
        (coast ? e.First_Coast : e.First_Poly) = run->second.first;
        (coast ? e.Last_Coast : e.Last_Poly) = run->second.second;
    }
}

// The LOD8 cells to write: those in the cell table inside the world, plus the cell of each area
// with content that the table lacks, added with No_Fill.
std::vector<Mask_Cell> Cell_List(const std::vector<Area_Entry>& areas) {
    std::vector<Mask_Cell> cells;
    for (int32_t i = 1; i <= Lod8_Cell_Count; ++i) {
        const Lod8_Cell_Rec& c = Lod8_Cell_Table(i);
        if (!World_Has_Area(c.Lod8_Col, c.Lod8_Row)) continue;
        cells.push_back({c.Lod8_Col, c.Lod8_Row, c.Attrib});
    }
    // Each cell is added once: emplace reports false for a cell already listed.
    std::set<std::pair<int16_t, int16_t>> known;
    for (const Mask_Cell& c : cells) known.emplace(c.Col, c.Row);
    for (const Area_Entry& e : areas) {
        if (!e.Has_Content() || !World_Has_Area(e.Cell.Lod8_Col, e.Cell.Lod8_Row, e.Cell.Lod13_Col, e.Cell.Lod13_Row))
            continue;
        if (known.emplace(e.Cell.Lod8_Col, e.Cell.Lod8_Row).second) cells.push_back({e.Cell.Lod8_Col, e.Cell.Lod8_Row, No_Fill});
    }
    // A list of zero or one cells needs no sorting.
    if (cells.size() < 2) return cells;
    // Orders by row and then by column, so (row 3, column 9) comes before (row 4, column 0).
    Exchange_Sort_Vector(
        cells, [](const Mask_Cell& a, const Mask_Cell& b) { return std::pair(a.Row, a.Col) < std::pair(b.Row, b.Col); },
        false);
    return cells;
}

// Writes the areas of one LOD8 cell per Cell call and counts the area lines, so Wrote_Data tells
// whether anything needs compiling; it keeps a reference to the area list, which must outlive it.
class Mask_Body {
public:
    // The areas with content, by LOD8 cell and in their table order within one.
    Mask_Body(Gen_Source& src, const std::vector<Area_Entry>& areas) : src_(src), areas_(areas) {
        // stable_sort keeps the table order within one cell, and Cell relies on the sort to find a
        // cell's run with lower_bound.
        for (size_t a = 0; a < areas_.size(); ++a)
            if (areas_[a].Has_Content()) by_cell_.push_back(static_cast<int32_t>(a));
        std::stable_sort(by_cell_.begin(), by_cell_.end(),
                         [this](int32_t a, int32_t b) { return Lod8_Of(a) < Lod8_Of(b); });
    }

    bool Wrote_Data() const { return data_lines_ > 0; }

    void Cell(const Mask_Cell& cell) {
        // For each of the 1024 sub-areas, the index of its area entry or -1.
        std::array<int32_t, Areas_Per_Side * Areas_Per_Side> at;
        at.fill(-1);
        const std::pair<int16_t, int16_t> key(cell.Col, cell.Row);
        auto first = std::lower_bound(by_cell_.begin(), by_cell_.end(), key,
                                      [this](int32_t a, const std::pair<int16_t, int16_t>& k) { return Lod8_Of(a) < k; });
        for (auto it = first; it != by_cell_.end() && Lod8_Of(*it) == key; ++it) {
            const Lwm_Cell_Rec& c = areas_[static_cast<size_t>(*it)].Cell;
            // Areas whose LOD13 position lies outside 0..31 are not written; when two entries
            // share a position, the later one in by_cell_ takes it.
            if (c.Lod13_Col < 0 || c.Lod13_Col >= Areas_Per_Side || c.Lod13_Row < 0 || c.Lod13_Row >= Areas_Per_Side)
                continue;
            at[static_cast<size_t>(c.Lod13_Row * Areas_Per_Side + c.Lod13_Col)] = *it;
        }
        // Sub-areas are written row by row, columns within a row.
        for (int row = 0; row < Areas_Per_Side; ++row) {
            for (int col = 0; col < Areas_Per_Side; ++col) {
                const int32_t a = at[static_cast<size_t>(row * Areas_Per_Side + col)];
                const Area_Entry* entry = a >= 0 ? &areas_[static_cast<size_t>(a)] : nullptr;
                // An area entry supplies its own Attrib only when Fill1x1 is 1, otherwise no fill;
                // a position with no entry takes the cell's attribute.
                const uint8_t fill = entry ? (entry->Cell.Fill1x1 == 1 ? entry->Cell.Attrib : No_Fill) : cell.Attrib;
                Sub_Area(col, row, entry, fill);
            }
        }
    }

private:
    std::pair<int16_t, int16_t> Lod8_Of(int32_t a) const {
        const Lwm_Cell_Rec& c = areas_[static_cast<size_t>(a)].Cell;
        return {c.Lod8_Col, c.Lod8_Row};
    }

    // The mask value is InvertMaskValue when InvertMask is 1, otherwise 3.
    static int16_t Mask_Of(const Area_Entry& e) { return e.Cell.InvertMask == 1 ? e.Cell.InvertMaskValue : 3; }

    // Writes, in this order, a whole-area fill square (one polygon over corners 0 and 255), the
    // coast pieces and then the polygon pieces of one sub-area.
    void Sub_Area(int col, int row, const Area_Entry* entry, uint8_t fill) {
        const std::string place = Gen_Num(col) + "," + Gen_Num(row);
        if (fill != No_Fill) {
            const int16_t mask = entry ? Mask_Of(*entry) : 3;
            int32_t w = 0, f = 0;
            Gen_Altitude_Pair(entry ? entry->Cell.Alti : No_Altitude, w, f);
            Data_Line(Lwm_Area_Line(1, mask, place));
            src_.Line("          LWMPoly2   4,0," + Gen_Num(fill) + "," + Gen_Num(w) + "," + Gen_Num(f));
            src_.Line("            LWMPoint 0,0");
            src_.Line("            LWMPoint 255,0");
            src_.Line("            LWMPoint 255,255");
            src_.Line("            LWMPoint 0,255");
        }
        if (entry && entry->Has_Coasts)
            Pieces(Coast_Piece_Table, Coast_Piece_Points, entry->First_Coast, entry->Last_Coast, 3, place, true);
        if (entry && entry->Has_Polys)
            Pieces(Cut_Piece_Table, Cut_Piece_Points, entry->First_Poly, entry->Last_Poly, Mask_Of(*entry), place,
                   false);
    }

    void Pieces(const Vb_Array<Cut_Piece_Record>& pieces, const Vb_Array<Cut_Piece_Point>& points, int32_t first,
                int32_t last, int16_t mask, const std::string& place, bool coast) {
        // The area line counts the pieces that follow; first 4 and last 6 give 3.
        Data_Line(Lwm_Area_Line(static_cast<size_t>(last - first + 1), mask, place));
        for (int32_t p = first; p <= last; ++p) {
            const Cut_Piece_Record& piece = pieces(p);
            const Route_Attrib& attr = *piece.Attr;
            src_.Line("; ");
            src_.Line("; ", Gen_Free_Text(attr.Text_Rt));
            src_.Line("; ");
            const int32_t c = piece.Last_Point - piece.First_Point + 1;
            // Coast pieces are written with type 0 and their own Alt_Coast altitude.
            const int16_t type = coast ? 0 : attr.Attrib;
            double altitude = coast ? attr.Alt_Coast : attr.Alti;
            if (!coast && altitude != No_Altitude && attr.Meter_Feet == 1) altitude /= Feet_Per_Metre;
            int32_t w = 0, f = 0;
            Gen_Altitude_Pair(altitude, w, f);
            // In CFS mode every piece becomes an LWMPoly1 without altitude; a piece of more than
            // 62 points is reported and still written with all its points.
            if (Cfs_Mode == 1) {
                if (c > Max_Poly2_Points) Gen_Show_Failure("LWM poly/CFS : more than 62 points");
                src_.Line("          LWMPoly1 ", c, ",0,", type);
            } else if (c <= Max_Poly2_Points) {
                src_.Line("          LWMPoly2   ", c, ",0,", type, ",", w, ",", f);
            } else {
                // The extended form gives 63 and then the points beyond it: a piece of 100 points
                // is written as 63 and 37.
                src_.Line("          LWMPoly2Ex 63,0,", type, ",", w, ",", f, ",", c - 63);
            }
            for (int32_t i = piece.First_Point; i <= piece.Last_Point; ++i)
                src_.Line("            LWMPoint ", points(i).Local_X, ",", points(i).Local_Y);
        }
    }

    // Only area lines are counted, so Wrote_Data becomes true with the first area written.
    void Data_Line(const std::string& text) {
        src_.Line(text);
        ++data_lines_;
    }

    Gen_Source& src_;
    const std::vector<Area_Entry>& areas_;
    std::vector<int32_t> by_cell_;
    int32_t data_lines_ = 0;
};

// Clears both kinds of pieces and the coast count once the source is written, before the wide-line
// stage.
void Release_Pieces() {
    Piece_Tables_Erase();
    Coast_Piece_Table.Erase();
    Coast_Piece_Points.Erase();
    Coast_Count = 0;
}

}  // namespace

// Example: 12.75 gives whole 12 and fraction 0.75 × 128 = 96.
void Gen_Altitude_Pair(double altitude, int32_t& whole, int32_t& fraction) {
    // The whole part is a 32-bit field and the fraction counts 128ths: an altitude beyond that
    // reach is written at its end (0 for one that is no number), with the fraction still 0..127.
    constexpr double reach = INT32_MAX;
    const double a = std::isnan(altitude) ? 0.0 : std::clamp(altitude, -reach, reach);
    whole = SYST_Truncate(a);
    fraction = std::clamp(SYST_Truncate(std::fabs(a - whole) * 128), 0, 127);
}

// Runs the coastline stage first so that its pieces are in Coast_Piece_Table when the source is
// written.
void API_Write_Lwm_Asm() {
    Gen_Set_Compile_Name(Gen_Output_Path("_3"));
    API_Make_Coastlines();
    Lwm_Write_Source();
}

void Lwm_Write_Source() {
    const std::string output = Gen_Output_Path("_3");
    Gen_Set_Compile_Name(output);
    // The coastline stage leaves its pieces in Coast_Piece_Table; a count beyond the table
    // (a stage that stopped half-way) is not trusted.
    const int32_t coasts = std::clamp(Coast_Count, 0, Coast_Piece_Table.UBound());
    Gen_Set_Compile_Step("LWM Polygons : BGLC.exe");
    Gen_Repaint();

    bool has_polygons = false;
    // Polygon pieces are prepared only when some line from index 2 on has SurfShore below 2; the
    // loop stops at the first such line.
    for (int32_t i = 2; i <= Line_Count && !has_polygons; ++i) has_polygons = Line_Table(i).Attr.SurfShore < 2;

    plat::CurrentHost().SetMousePointer(plat::Pointer_Hourglass);
    std::vector<Area_Entry> areas;
    // Reserves room for the table's areas and a few appended ones; further appends grow the
    // vector.
    areas.reserve(static_cast<size_t>(std::max(Lwm_Cell_Count, 0)) + 10);
    for (int32_t i = 1; i <= Lwm_Cell_Count; ++i) areas.push_back({Lwm_Cell_Table(i)});

    // Reset so that, when no polygon stage runs, Attach_Pieces finds no polygon pieces.
    Cut_Piece_Count = 0;
    if (has_polygons) API_Prepare_Pieces(0);
    Attach_Pieces(areas, Cut_Piece_Table, Cut_Piece_Count, false);
    Attach_Pieces(areas, Coast_Piece_Table, coasts, true);
    // Built after both attaches, so areas appended for pieces also bring their cells.
    const std::vector<Mask_Cell> cells = Cell_List(areas);

    std::string source_path;
    bool written = false, compile = false;
    {
        // The source goes before the wide-line stage starts.
        Gen_Source src("\\Tessaline$_Poly_LWM.asm");
        source_path = src.Path();
        src.Head(Gen_Title_Lwm, Lwm_Map_Bounds(), Gen_Tail_Lwm);
        // The value passed depends on Cfs_Mode alone.
        Lwm_Write_Start(src, Cfs_Mode == 1 ? 256 : 513);
        Mask_Body body(src, areas);
        // Each cell is closed with its position k in the sorted list.
        for (size_t k = 0; k < cells.size(); ++k) {
            body.Cell(cells[k]);
            Lwm_Write_Area_End(src, k);
        }
        Lwm_Write_Tail(src, Gen_Cell_Ids(cells));
        written = src.Close();
        compile = body.Wrote_Data();
    }
    Release_Pieces();

    // A source that could not be written is reported and not compiled, but the wide lines are
    // still prepared.
    if (!written) {
        Gen_Show_Failure(Gen_Cannot_Write_Text(source_path));
    } else if (compile) {
        // Any earlier output is removed before the tool runs.
        plat::DeleteFile(output);
        const Gen_Run_Result result = Gen_Run_Tool(Gen_Bglc_Command(source_path, output, 2), output);
        if (result != Gen_Run_Result::Done) Gen_Show_Failure("pb Ground generation 2");
        // Only a tool that did not start ends the stage here, skipping the wide lines; other
        // failures are reported and the lines still follow.
        if (result == Gen_Run_Result::Not_Started) {
            plat::CurrentHost().SetMousePointer(plat::Pointer_Default);
            return;
        }
    }
    // Runs after the pieces are released, whether or not anything was compiled.
    API_Prepare_Lines();
    plat::CurrentHost().SetMousePointer(plat::Pointer_Default);
}
