// SPDX-License-Identifier: GPL-3.0-or-later
// The remote link's byte stream, split into reads at arbitrary points, through
// the line cutter, the line parser and the repeat filter. Checks that the
// lines do not depend on how the stream was split, that no line and no
// buffer outgrows the limit, and that a key only comes with a count.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/LircLineParser.h"
#include "input/RemoteLineCutter.h"

namespace {

constexpr std::size_t LongestRead = 4096;

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The lines of the whole stream at once: every LF-terminated piece whose
// text fits the limit.
std::vector<std::string> LinesOf(const std::string& stream) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = stream.find('\n'); end != std::string::npos;
         end = stream.find('\n', start)) {
        if (end - start <= RemoteLineCutter::MaxLineLength) {
            lines.push_back(stream.substr(start, end - start + 1));
        }
        start = end + 1;
    }
    return lines;
}

void CheckLine(const std::string& line) {
    Check(!line.empty() && line.back() == '\n');
    Check(line.size() <= RemoteLineCutter::MaxLineLength + 1);
    Check(line.find('\n') == line.size() - 1);
    std::optional<std::uint16_t> count;
    const char key = ParseRemoteLine(line, count);
    Check(key == 0 || count.has_value());
    if (count && PassesRepeatFilter(key, *count)) {
        Check(*count == 0 || key == '/' || key == '-');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    RemoteLineCutter cutter;
    std::string stream;
    std::vector<std::string> lines;
    while (input.remaining_bytes() > 0) {
        const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, LongestRead);
        const std::string read = input.ConsumeBytesAsString(length);
        stream += read;
        for (std::string& line : cutter.Feed(read)) {
            CheckLine(line);
            lines.push_back(std::move(line));
        }
        Check(cutter.Pending() <= RemoteLineCutter::MaxLineLength);
    }
    Check(lines == LinesOf(stream));
    return 0;
}
