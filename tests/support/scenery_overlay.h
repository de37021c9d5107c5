#pragma once
// Boost.Geometry's overlays as the check calls them, each the library's own call adding its
// result to `out`. They are compiled apart, a pair of geometry types to a file: with the
// sanitizers on and optimised, one pair's overlays take most of a minute to compile, and all of
// them in the check's own file held up the whole test build; apart they compile side by side.
#include "support/scenery_drawn.h"

namespace scenery {

void Intersection(const Multi& a, const Multi& b, Multi& out);
void Union(const Multi& a, const Multi& b, Multi& out);
void Difference(const Multi& a, const Multi& b, Multi& out);

void Intersection(const Multi& a, const Poly& b, Multi& out);
void Union(const Multi& a, const Poly& b, Multi& out);
void Difference(const Multi& a, const Poly& b, Multi& out);

void Intersection(const Poly& a, const Multi& b, Multi& out);
void Difference(const Poly& a, const Multi& b, Multi& out);

void Intersection(const Poly& a, const Poly& b, Multi& out);
void Difference(const Poly& a, const Poly& b, Multi& out);
void Intersection(const Poly& a, const Box& b, Multi& out);

}  // namespace scenery
