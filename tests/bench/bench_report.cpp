/*
 * Writes a scenario report as one JSON object on one line, built in a string stream and then
 * written in a single call. Quoted, SpreadJson and FiguresJson each return a fragment that
 * WriteReport nests. The figures appear only when the scenario was available, and the off-master
 * figures only when that phase ran.
 */
#include "tests/bench/bench_report.h"

#include <cstdio>
#include <sstream>

namespace bench {

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        // Quotes and backslashes are escaped and line breaks become spaces, so the report stays on
        // one line; other characters pass through unchanged.
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return quoted + "\"";
}

std::string SpreadJson(const Spread& spread) {
    std::ostringstream out;
    out << "{\"count\":" << spread.count << ",\"p50\":" << spread.p50 << ",\"p99\":" << spread.p99
        << ",\"max\":" << spread.max << "}";
    return out.str();
}

std::string FiguresJson(const DeliveryFigures& f) {
    std::ostringstream out;
    out << "{\"events_sent\":" << f.eventsSent << ",\"events_hooked\":" << f.eventsHooked
        << ",\"hook_us\":" << SpreadJson(f.hookMicroseconds)
        << ",\"hook_delay_us\":" << SpreadJson(f.hookDelayMicroseconds)
        << ",\"expected\":" << f.expected << ",\"received\":" << f.received
        << ",\"delivered\":" << f.delivered << ",\"lost\":" << f.lost
        << ",\"duplicates\":" << f.duplicates << ",\"unmatched\":" << f.unmatched
        << ",\"out_of_order\":" << f.outOfOrder
        << ",\"targets_at_last_position\":" << f.targetsAtLastPosition
        << ",\"latency_ms\":" << SpreadJson(f.latencyMilliseconds)
        << ",\"order_latency_ms\":" << SpreadJson(f.orderLatencyMilliseconds) << "}";
    return out.str();
}

}  // namespace

bool WriteReport(const std::string& path, const ScenarioReport& report) {
    std::ostringstream out;
    out << "{\"scenario\":" << Quoted(report.scenario)
        << ",\"available\":" << (report.available ? "true" : "false")
        << ",\"reason\":" << Quoted(report.reason);
    if (report.available) {
        out << ",\"thread_counting\":" << (report.threadCounting ? "true" : "false")
            << ",\"peak_threads\":" << report.peakThreads
            << ",\"moves\":" << FiguresJson(report.moves)
            << ",\"keys\":" << FiguresJson(report.keys);
        if (report.hasOffMaster)
            out << ",\"off_master\":" << FiguresJson(report.offMaster)
                << ",\"subscriber_alone_us\":" << SpreadJson(report.subscriberAlone);
    }
    out << "}\n";
    // Binary mode keeps the trailing newline as a single byte instead of a CR LF pair.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const std::string text = out.str();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Success needs both a complete write and a clean close, because buffered data can still fail
    // on fclose; the file is closed even when the write fell short.
    return std::fclose(file) == 0 && written;
}

}  // namespace bench
