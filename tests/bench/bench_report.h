#pragma once
// Writes one scenario's figures as one line of JSON, for the script that prints the table.
#include <string>

#include "tests/bench/bench_stats.h"

namespace bench {

struct ScenarioReport {
    std::string scenario;
    bool available = true;
    std::string reason;  // why the scenario could not run
    bool threadCounting = false;
    int peakThreads = 0;
    DeliveryFigures moves;
    DeliveryFigures keys;
    bool hasOffMaster = false;
    DeliveryFigures offMaster;
    Spread subscriberAlone;  // microseconds per direct call of the mouse subscriber
};

bool WriteReport(const std::string& path, const ScenarioReport& report);

}  // namespace bench
