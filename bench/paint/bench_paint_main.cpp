// The painting benchmarks, with our time against each peer's printed at the end.
#include "gui_bench.h"

#include <benchmark/benchmark.h>

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_PaintPage/100", "BM_QPainterPage/100"},
                             {"BM_PaintPage/100", "BM_CairoPage/100"},
                             {"BM_PaintPage/150", "BM_QPainterPage/150"},
                             {"BM_PaintPage/150", "BM_CairoPage/150"},
                             {"BM_FlattenCurves", "BM_FixedStepCurves"},
                             {"BM_FlattenCurves", "BM_QPainterPathCurves"}});
}
