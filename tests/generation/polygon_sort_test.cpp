// The fast exchange-sort order against the literal exchange sort, on random input with many
// equal keys: the piece table and the vertex tables must come out in exactly the same order.
#include "polygon_fixture.h"

#include <random>

#include "generation/exchange_sort.h"
#include "generation/grid_cut.h"
#include "generation/polygon_checks.h"

using namespace polytest;

namespace {

// The exchange sort as the tables run it, on (key, entry) pairs.
std::vector<int32_t> Literal_Order(const std::vector<int64_t>& keys, bool exchange_equal) {
    // Each key is paired with its entry, so the order of entries can be read off after the
    // exchanges.
    std::vector<std::pair<int64_t, int32_t>> a;
    for (size_t i = 0; i < keys.size(); ++i) a.push_back({keys[i], static_cast<int32_t>(i)});
    // For each slot k, every later entry with a smaller key (or one not larger, when
    // exchange_equal) is swapped in at once, which moves equal keys about: {1, 1, 0} goes
    // (1,0)(1,1)(0,2) -> (0,2)(1,1)(1,0), order 2, 1, 0.
    for (size_t k = 0; k + 1 < a.size(); ++k)
        for (size_t l = k + 1; l < a.size(); ++l)
            if (exchange_equal ? a[l].first <= a[k].first : a[l].first < a[k].first) std::swap(a[k], a[l]);
    std::vector<int32_t> order;
    for (const auto& e : a) order.push_back(e.second);
    return order;
}

}  // namespace

TEST(PolygonExchangeSort, SameOrderAsTheLiteralSort) {
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        const int n = 1 + static_cast<int>(rng() % 400);
        const int distinct = 1 + static_cast<int>(rng() % 8);  // few keys: many equal entries
        std::vector<int64_t> keys(static_cast<size_t>(n));
        // Keys lie in 0..distinct-1.
        for (auto& k : keys) k = static_cast<int64_t>(rng() % static_cast<unsigned>(distinct));
        if (round % 5 == 0) std::sort(keys.rbegin(), keys.rend());  // falling input: long chains
        // Both modes are checked, since they order equal keys differently.
        for (bool equal : {false, true})
            ASSERT_EQ(Exchange_Sort_Order(keys, equal), Literal_Order(keys, equal)) << "round " << round;
    }
}

TEST(PolygonExchangeSort, EqualKeysEndWhereTheExchangesLeaveThem) {
    // Without equal exchanges a run's entries go round as smaller keys pass them.
    EXPECT_EQ(Exchange_Sort_Order({1, 1, 0}, false), (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(Exchange_Sort_Order({1, 0, 1, 0}, false), (std::vector<int32_t>{1, 3, 2, 0}));
    EXPECT_EQ(Exchange_Sort_Order({1, 1, 0, 0, 0}, false), (std::vector<int32_t>{2, 3, 4, 1, 0}));
    EXPECT_EQ(Exchange_Sort_Order({5, 5, 5}, false), (std::vector<int32_t>{0, 1, 2}));
    // Exchanging equal keys too reverses every run.
    EXPECT_EQ(Exchange_Sort_Order({5, 5, 5}, true), (std::vector<int32_t>{2, 1, 0}));
    // k = 0 swaps in entry 1 and then entry 3, leaving 3, 0, 2, 1; k = 1 swaps with entry 2 and
    // then entry 1, giving 3, 1, 0, 2; k = 2 exchanges the two equal keys: 3, 1, 2, 0.
    EXPECT_EQ(Exchange_Sort_Order({1, 0, 1, 0}, true), (std::vector<int32_t>{3, 1, 2, 0}));
    // Empty and single-entry input come back unchanged.
    EXPECT_TRUE(Exchange_Sort_Order({}, false).empty());
    EXPECT_EQ(Exchange_Sort_Order({7}, true), (std::vector<int32_t>{0}));
}

// Ranks found through a hashed table of the distinct values are the sorted ranks, however the
// hash spreads them: well, not at all (every value in one chain), or into a table grown many times.
TEST(PolygonExchangeSort, RanksOfFewValuesAreTheSortedRanks) {
    std::mt19937 rng(7);
    const auto less = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a < b; };
    const auto spread = [](const std::pair<int, int>& v) { return uint64_t(v.first) * 1000003u + uint64_t(v.second); };
    // spread mixes both parts of the pair; one_chain gives every value the same hash, putting all
    // of them in one chain.
    const auto one_chain = [](const std::pair<int, int>&) { return uint64_t{5}; };
    for (const int distinct : {1, 3, 40, 900}) {
        std::vector<std::pair<int, int>> values(2000);
        // 2000 values drawn from at most 2 * distinct different pairs, so most of them repeat.
        for (auto& v : values) v = {static_cast<int>(rng() % distinct), static_cast<int>(rng() % 2)};
        // The reference ranks come from the sorting path; the hashed path must match them entry
        // for entry, under either hash.
        const std::vector<int64_t> sorted = Exchange_Sort_Ranks(values, less);
        EXPECT_EQ(Exchange_Sort_Few_Ranks(values, spread, less), sorted) << distinct;
        EXPECT_EQ(Exchange_Sort_Few_Ranks(values, one_chain, less), sorted) << distinct;
    }
}

TEST(PolygonExchangeSort, LargeTablesKeepTheLiteralOrder) {
    std::mt19937 rng(23);
    for (int round = 0; round < 24; ++round) {
        const int n = 1 + static_cast<int>(rng() % 3000);
        const int distinct = 1 + static_cast<int>(rng() % 50);
        std::vector<int64_t> keys(static_cast<size_t>(n));
        // Keys are spaced 3 apart from -40 up, so negative keys appear too.
        for (auto& k : keys) k = static_cast<int64_t>(rng() % static_cast<unsigned>(distinct)) * 3 - 40;
        switch (round % 6) {
            case 1: std::fill(keys.begin(), keys.end(), 4); break;           // one run
            case 2: std::sort(keys.rbegin(), keys.rend()); break;            // falling
            case 3: std::sort(keys.begin(), keys.end()); break;              // rising
            case 4:                                                          // falling saw teeth
                // (n - i) modulo distinct + 1 falls to 0 and starts again high: n = 10 and
                // distinct = 3 give 2, 1, 0, 3, 2, 1, 0, 3, 2, 1.
                for (int i = 0; i < n; ++i) keys[static_cast<size_t>(i)] = (n - i) % (distinct + 1);
                break;
            default: break;                                                  // random
        }
        for (bool equal : {false, true})
            ASSERT_EQ(Exchange_Sort_Order(keys, equal), Literal_Order(keys, equal))
                << "round " << round << " n " << n << " equal " << equal;
    }
}

class PolygonPieceSort : public PolygonTest {};

TEST_F(PolygonPieceSort, PieceTableOrderMatchesTheLiteralSort) {
    std::mt19937 rng(5);
    const int n = 600;
    Cut_Piece_Table.ReDim(n + 1);
    Cut_Piece_Count = n;
    // Each key field takes only two or three values, so most records tie on several fields;
    // Line_Id = i tags each record so it can be followed through the sort.
    for (int i = 1; i <= n; ++i) {
        Cut_Piece_Record& p = Cut_Piece_Table(i);
        p.Lod8_Row = static_cast<int16_t>(rng() % 2);
        p.Lod8_Col = static_cast<int16_t>(rng() % 2);
        p.Lod13_Row = static_cast<int16_t>(rng() % 2);
        p.Lod13_Col = static_cast<int16_t>(rng() % 3);
        p.Group_Id = static_cast<int32_t>(rng() % 2);
        p.Ring_Number = static_cast<int32_t>(rng() % 3);
        p.Line_Id = i;
    }
    std::vector<Cut_Piece_Record> literal(Cut_Piece_Table.begin(), Cut_Piece_Table.begin() + n);
    // Key order: the grid and group fields rising, then Ring_Number falling through the negation.
    auto first = [](const Cut_Piece_Record& l, const Cut_Piece_Record& k) {
        return std::make_tuple(l.Lod8_Row, l.Lod8_Col, l.Lod13_Row, l.Lod13_Col, l.Group_Id, -l.Ring_Number) <
               std::make_tuple(k.Lod8_Row, k.Lod8_Col, k.Lod13_Row, k.Lod13_Col, k.Group_Id, -k.Ring_Number);
    };
    // The reference is the same exchange sort on a plain vector: a later record with a smaller key
    // is swapped in at once.
    for (size_t k = 0; k + 1 < literal.size(); ++k)
        for (size_t l = k + 1; l < literal.size(); ++l)
            if (first(literal[l], literal[k])) std::swap(literal[k], literal[l]);

    API_Sort_Cut_Pieces();
    // Records are matched by tag, so records with equal keys must land in the same places too.
    for (int i = 1; i <= n; ++i) ASSERT_EQ(Cut_Piece_Table(i).Line_Id, literal[static_cast<size_t>(i - 1)].Line_Id) << i;
}

TEST_F(PolygonPieceSort, VertexTableOrderMatchesTheLiteralSort) {
    std::mt19937 rng(9);
    const int n = 500;
    Vb_Array<Srf_Vertex_Rec> table;
    table.ReDim(n + 1);
    // X in 0..3 and Y in 0..2 make many exact duplicates; Index_Entry carries i.
    for (int i = 1; i <= n; ++i) table(i) = {double(rng() % 4), double(rng() % 3), i};
    std::vector<Srf_Vertex_Rec> literal(table.begin(), table.begin() + n);
    // A record is swapped when its X is larger, or equal with a Y not smaller, so records with
    // equal X and Y are exchanged as well.
    for (size_t k = 0; k + 1 < literal.size(); ++k)
        for (size_t l = k + 1; l < literal.size(); ++l)
            if (literal[k].X > literal[l].X || (literal[k].X == literal[l].X && literal[k].Y >= literal[l].Y))
                std::swap(literal[k], literal[l]);
    // Only the first n entries are sorted.
    Srf_Exchange_Sort(table, n);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(table(i).Index_Entry, literal[static_cast<size_t>(i - 1)].Index_Entry) << i;
    EXPECT_EQ(table(n + 1).Index_Entry, 0);  // the spare entry is left alone
}

TEST_F(PolygonPieceSort, ThreeEqualVerticesAreSeparatedInSortedOrder) {
    Srf_Vertex_Count = 4;
    Srf_Vertex_Table.ReDim(5);
    Srf_Vertex_Table(1) = {10, 1, 1};
    Srf_Vertex_Table(2) = {10, 2, 2};
    Srf_Vertex_Table(3) = {10, 3, 3};
    Srf_Vertex_Table(4) = {12, 3, 4};
    // Equal X values are pushed apart by 0.00001 per step after the first, in table order, while a
    // different X stays as it was.
    Srf_Separate_X();
    EXPECT_EQ(Srf_Vertex_Table(1).X, 10);
    EXPECT_EQ(Srf_Vertex_Table(2).X, 10.00001);
    EXPECT_EQ(Srf_Vertex_Table(3).X, 10 + 2 * 0.00001);
    EXPECT_EQ(Srf_Vertex_Table(4).X, 12);
}

TEST_F(PolygonPieceSort, WholeRecordsMoveWithTheirAttributes) {
    // The sort moves records inside the table; every field must arrive with its key, texts too.
    std::mt19937 rng(11);
    const int n = 300;
    Cut_Piece_Table.ReDim(n + 1);
    Cut_Piece_Count = n;
    for (int i = 1; i <= n; ++i) {
        Cut_Piece_Record& p = Cut_Piece_Table(i);
        p.Lod8_Col = static_cast<int16_t>(rng() % 3);
        p.Lod13_Row = static_cast<int16_t>(rng() % 4);
        p.Ring_Number = static_cast<int32_t>(rng() % 2);
        p.First_Point = i;
        // Random Texture_Entry values and the strings give every record fields outside the key
        // that must travel with it.
        p.Texture_Entry = static_cast<int32_t>(rng());
        Route_Attrib a;
        a.Text_Rt = "a text well past the short-string buffer, record " + std::to_string(i);
        a.Texture_Name[5] = "texture " + std::to_string(i);
        a.Alti = i * 0.25;
        p.Attr = a;
    }
    std::vector<Cut_Piece_Record> literal(Cut_Piece_Table.begin(), Cut_Piece_Table.begin() + n);
    auto first = [](const Cut_Piece_Record& l, const Cut_Piece_Record& k) {
        return std::make_tuple(l.Lod8_Row, l.Lod8_Col, l.Lod13_Row, l.Lod13_Col, l.Group_Id, -l.Ring_Number) <
               std::make_tuple(k.Lod8_Row, k.Lod8_Col, k.Lod13_Row, k.Lod13_Col, k.Group_Id, -k.Ring_Number);
    };
    for (size_t k = 0; k + 1 < literal.size(); ++k)
        for (size_t l = k + 1; l < literal.size(); ++l)
            if (first(literal[l], literal[k])) std::swap(literal[k], literal[l]);

    API_Sort_Cut_Pieces();
    // Whole records are compared here, not just tags.
    for (int i = 1; i <= n; ++i) ASSERT_EQ(Cut_Piece_Table(i), literal[static_cast<size_t>(i - 1)]) << i;
    // Sorting a sorted table changes nothing.
    API_Sort_Cut_Pieces();
    for (int i = 1; i <= n; ++i) ASSERT_EQ(Cut_Piece_Table(i), literal[static_cast<size_t>(i - 1)]) << i;
}
