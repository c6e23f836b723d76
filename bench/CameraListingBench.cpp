// The search path's own cost per fleet size, without network, window or waiting: two
// rounds of replies from every camera reach a search store a tenth at a time, after each
// the collector lists what waits within the search's budget, and the search page's table
// follows behind a sorting proxy as the list view has it; then a new search clears the
// full list. The time per fleet should grow as the fleet does.
#include "app/controller/SearchSession.h"
#include "app/models/CameraListModel.h"
#include "base/TextLookup.h"
#include "discovery/CameraCollector.h"
#include "SyntheticSearch.h"

#include <benchmark/benchmark.h>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>

namespace {

constexpr int kRounds = 2;
constexpr int kSteps = 10;

// The collector, camera list, table model and sorting proxy of one search.
struct SearchPath
{
    SearchPath()
    {
        collector.setMulticastSearch(&search);
        cameras.setChangeHandler([this](discovery::CameraList::Change change, const QString& mac) {
            model.apply(change, mac);
        });
        sorted.setSourceModel(&model);
        sorted.setSortRole(app::CameraListModel::SortRole);
    }

    void listFleet(int count)
    {
        const int perStep = std::max(1, count / kSteps);
        for (int sent = 0; sent < kRounds * count || sorted.rowCount() < count;) {
            for (int i = 0; i < perStep && sent < kRounds * count; ++i, ++sent)
                search.receive(bench::syntheticCamera(sent % count));
            QElapsedTimer tick;
            tick.start();
            collector.collectWhile(
                [&tick] { return !tick.hasExpired(app::SearchSession::kCollectionBudgetMs); });
        }
    }

    base::TextLookup texts; // the built-in texts
    discovery::CameraList cameras;
    app::CameraListModel model{cameras, texts};
    QSortFilterProxyModel sorted;
    bench::SyntheticSearch search;
    discovery::CameraCollector collector{cameras};
};

void BM_ListSyntheticFleet(benchmark::State& state)
{
    for (auto _ : state) {
        SearchPath path;
        path.listFleet(int(state.range(0)));
        benchmark::DoNotOptimize(path.sorted.rowCount());
    }
}
BENCHMARK(BM_ListSyntheticFleet)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ClearFullList(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        SearchPath path;
        path.listFleet(int(state.range(0)));
        state.ResumeTiming();
        path.cameras.clear();
        benchmark::DoNotOptimize(path.sorted.rowCount());
    }
}
BENCHMARK(BM_ClearFullList)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
