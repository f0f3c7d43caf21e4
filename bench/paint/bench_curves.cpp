// 5,000 open curves of 50 points each: the canvas curve's cubic segments flattened into 11
// points each. Peer: the same segments evaluated at the same 11 parameters in floating point
// and rounded, so the same points at the same tolerance (points further apart than a pixel
// each way are counted).
// A QPainterPath flattening the same segments by its own adaptive rule is timed beside them.
// Besides the times: the largest distance of our points from the exact curve at the same
// parameter, and the largest and 99th-percentile distance from the path's own flattening.
#include "canvas/draw_primitives.h"

#include <QPainterPath>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr int kCurves = 5000;
constexpr int kPoints = 50;

const std::vector<std::vector<QPoint>> &curves() {
    static const std::vector<std::vector<QPoint>> all = [] {
        std::mt19937 random(50);
        std::uniform_int_distribution<int> x(0, 1599), y(0, 1199);
        std::vector<std::vector<QPoint>> out(kCurves);
        for (auto &curve : out) {
            for (int i = 0; i < kPoints; ++i)
                curve.emplace_back(x(random), y(random));
            curve.back() = curve.front() + QPoint(40, 40); // open
        }
        return out;
    }();
    return all;
}

QPainterPath path_of(const std::vector<CubicSegment> &segments) {
    QPainterPath path;
    path.moveTo(segments.front().p0);
    for (const CubicSegment &s : segments)
        path.cubicTo(s.p1, s.p2, s.p3);
    return path;
}

QPointF exact(const CubicSegment &s, double t) {
    const double u = 1 - t;
    return u * u * u * QPointF(s.p0) + 3 * u * u * t * QPointF(s.p1) +
           3 * u * t * t * QPointF(s.p2) + t * t * t * QPointF(s.p3);
}

double distance_to_polyline(QPointF p, const QPolygonF &line) {
    double best = 1e300;
    for (int i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], d = line[i] - a;
        const double len = QPointF::dotProduct(d, d);
        const double t = len > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len, 0.0, 1.0) : 0;
        const QPointF q = a + t * d - p;
        best = std::min(best, std::hypot(q.x(), q.y()));
    }
    return best;
}

void BM_FlattenCurves(benchmark::State &state) {
    std::size_t points = 0;
    for (auto _ : state) {
        points = 0;
        for (const auto &curve : curves()) {
            const std::vector<QPoint> flat = FlattenCurve(curve.data(), kPoints, false);
            points += flat.size();
            benchmark::DoNotOptimize(flat.data());
        }
    }
    state.counters["points"] = double(points);
    // Deviations on the first 300 curves, outside the timing.
    double from_exact = 0;
    std::vector<double> from_path;
    for (int c = 0; c < 300; ++c) {
        const auto &curve = curves()[std::size_t(c)];
        const std::vector<CubicSegment> segments = CurveSegments(curve.data(), kPoints, false);
        const std::vector<QPoint> flat = FlattenCurve(curve.data(), kPoints, false);
        const QPolygonF theirs = path_of(segments).toSubpathPolygons().front();
        for (std::size_t s = 0; s < segments.size(); ++s)
            for (int i = 0; i < 11; ++i) {
                const QPointF ours(flat[s * 11 + std::size_t(i)]);
                const QPointF d = ours - exact(segments[s], i * 0.1);
                from_exact = std::max(from_exact, std::hypot(d.x(), d.y()));
                from_path.push_back(distance_to_polyline(ours, theirs));
            }
    }
    state.counters["max_dev_exact_px"] = from_exact;
    // The path flattens a segment whose control points lie near its chord as that chord, even
    // where the curve turns back beyond an end: the largest distances come from there.
    std::sort(from_path.begin(), from_path.end());
    state.counters["max_dev_path_px"] = from_path.back();
    state.counters["p99_dev_path_px"] = from_path[from_path.size() * 99 / 100];
}

void BM_QPainterPathCurves(benchmark::State &state) {
    std::size_t points = 0;
    for (auto _ : state) {
        points = 0;
        for (const auto &curve : curves()) {
            const QPainterPath path = path_of(CurveSegments(curve.data(), kPoints, false));
            const QList<QPolygonF> flat = path.toSubpathPolygons();
            points += std::size_t(flat.front().size());
            benchmark::DoNotOptimize(flat.front().constData());
        }
    }
    state.counters["points"] = double(points);
}

void BM_FixedStepCurves(benchmark::State &state) {
    std::size_t points = 0;
    std::vector<QPoint> flat;
    for (auto _ : state) {
        points = 0;
        for (const auto &curve : curves()) {
            const std::vector<CubicSegment> segments = CurveSegments(curve.data(), kPoints, false);
            flat.clear();
            for (const CubicSegment &segment : segments)
                for (int i = 0; i < 11; ++i)
                    flat.push_back(exact(segment, i * 0.1).toPoint());
            points += flat.size();
            benchmark::DoNotOptimize(flat.data());
        }
    }
    state.counters["points"] = double(points);
    std::size_t differing = 0;
    for (const auto &curve : curves()) {
        const std::vector<CubicSegment> segments = CurveSegments(curve.data(), kPoints, false);
        const std::vector<QPoint> ours = FlattenCurve(curve.data(), kPoints, false);
        for (std::size_t s = 0; s < segments.size(); ++s)
            for (int i = 0; i < 11; ++i) {
                const QPoint theirs = exact(segments[s], i * 0.1).toPoint();
                const std::size_t at = s * 11 + std::size_t(i);
                const QPoint d = at < ours.size() ? ours[at] - theirs : QPoint(9, 9);
                // Rounding apart by a pixel each way is the same point at this tolerance.
                if (std::abs(d.x()) > 1 || std::abs(d.y()) > 1) ++differing;
            }
    }
    state.counters["points_apart"] = double(differing);
}

BENCHMARK(BM_FlattenCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedStepCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPathCurves)->Unit(benchmark::kMillisecond);

} // namespace
