#include "core/procutil/crash_report.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/procutil/path_names.hpp"
#include "core/text/encoding.hpp"

namespace tolvane::procutil {
namespace {

struct NamedCode {
    std::uint32_t code;
    std::string_view name;
};

constexpr std::array kNamedCodes{
    NamedCode{0x80000002, "datatype misalignment"},
    NamedCode{0x80000003, "breakpoint"},
    NamedCode{0x80000004, "single step"},
    NamedCode{0xC0000005, "access violation"},
    NamedCode{0xC0000006, "in-page error"},
    NamedCode{0xC0000008, "invalid handle"},
    NamedCode{0xC000001D, "illegal instruction"},
    NamedCode{0xC0000025, "noncontinuable exception"},
    NamedCode{0xC0000026, "invalid disposition"},
    NamedCode{0xC000008C, "array bounds exceeded"},
    NamedCode{0xC000008D, "floating-point denormal operand"},
    NamedCode{0xC000008E, "floating-point division by zero"},
    NamedCode{0xC000008F, "floating-point inexact result"},
    NamedCode{0xC0000090, "floating-point invalid operation"},
    NamedCode{0xC0000091, "floating-point overflow"},
    NamedCode{0xC0000092, "floating-point stack check"},
    NamedCode{0xC0000093, "floating-point underflow"},
    NamedCode{0xC0000094, "integer division by zero"},
    NamedCode{0xC0000095, "integer overflow"},
    NamedCode{0xC0000096, "privileged instruction"},
    NamedCode{0xC00000FD, "stack overflow"},
    NamedCode{0xC0000374, "heap corruption"},
    NamedCode{0xC0000409, "stack buffer overrun"},
    NamedCode{0xE06D7363, "Visual C++ exception"},
    NamedCode{0x20474343, "uncaught GCC C++ exception"},
    NamedCode{kTerminateExceptionCode, "std::terminate"},
    NamedCode{kAbortExceptionCode, "abort()"},
};

// Lowercase hex of `value`, left-padded with zeros to `digits`.
std::string hex(std::uint64_t value, int digits = 0) {
    std::array<char, 16> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16).ptr;
    std::string text(buffer.data(), end);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

std::string twoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

std::string moduleFileName(const LoadedModule& module) { return text::utf16ToUtf8(fileNameOfPath(module.path, true)); }

// "Module.dll+0x1a2b" for an address inside a module.
std::string placeInModule(std::uint64_t address, const LoadedModule& module) {
    return moduleFileName(module) + "+0x" + hex(address - module.base);
}

std::string_view accessWord(AccessKind kind) {
    switch (kind) {
        case AccessKind::Read:
            return "read";
        case AccessKind::Write:
            return "write";
        case AccessKind::Execute:
            return "execute";
        case AccessKind::Other:
            break;
    }
    return "access";
}

}  // namespace

std::string_view exceptionName(std::uint32_t code) {
    const auto found = std::find_if(kNamedCodes.begin(), kNamedCodes.end(),
                                    [code](const NamedCode& named) { return named.code == code; });
    return found == kNamedCodes.end() ? std::string_view{} : found->name;
}

std::optional<MemoryAccess> memoryAccessOf(std::uint32_t code, std::span<const std::uint64_t> parameters) {
    if ((code != 0xC0000005 && code != 0xC0000006) || parameters.size() < 2) return std::nullopt;
    MemoryAccess access{.kindValue = parameters[0], .address = parameters[1]};
    switch (parameters[0]) {
        case 0:
            access.kind = AccessKind::Read;
            break;
        case 1:
            access.kind = AccessKind::Write;
            break;
        case 8:
            access.kind = AccessKind::Execute;
            break;  // data execution prevention
        default:
            access.kind = AccessKind::Other;
            break;
    }
    return access;
}

std::string crashReportText(const CrashFacts& facts) {
    const int digits = facts.pointerBytes * 2;
    const auto address = [digits](std::uint64_t value) { return "0x" + hex(value, digits); };
    const CrashTime& t = facts.time;

    std::string out = "\xEF\xBB\xBF";
    const auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line(text::utf16ToUtf8(facts.program) + " " + facts.version + " (" + facts.architecture + ") crash report");
    line("Time: " + std::to_string(t.year) + "-" + twoDigits(t.month) + "-" + twoDigits(t.day) + " " +
         twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second));
    line("Program: " + text::utf16ToUtf8(facts.programPath));

    std::string exception = "Exception: " + hex(facts.code, 8);
    if (const std::string_view name = exceptionName(facts.code); !name.empty()) {
        exception += " (" + std::string(name) + ")";
    }
    line(exception);
    if (!facts.cxxExceptionType.empty()) line("C++ exception: " + text::utf16ToUtf8(facts.cxxExceptionType));
    if (facts.access) {
        std::string kind(accessWord(facts.access->kind));
        if (facts.access->kind == AccessKind::Other) kind += " " + std::to_string(facts.access->kindValue);
        line("Access: " + kind + " at " + address(facts.access->address));
    }
    if (facts.module) {
        line("Address: " + address(facts.address) + "  " + placeInModule(facts.address, *facts.module));
        line("Module: " + moduleFileName(*facts.module) + " at " + address(facts.module->base));
    } else {
        line("Address: " + address(facts.address) + "  (in no module)");
    }

    line("");
    line("Stack:");
    std::vector<const LoadedModule*> modules;
    const auto remember = [&modules](const LoadedModule& module) {
        const bool known = std::any_of(modules.begin(), modules.end(),
                                       [&module](const LoadedModule* seen) { return *seen == module; });
        if (!known) modules.push_back(&module);
    };
    if (facts.module) remember(*facts.module);
    const auto& frames = facts.frames;
    for (std::size_t i = 0; i < frames.size();) {
        const CrashFrame& frame = frames[i];
        if (i > 0 && frame.index > frames[i - 1].index + 1) {
            line("    ... #" + std::to_string(frames[i - 1].index + 1) + " to #" + std::to_string(frame.index - 1) +
                 " left out");
        }
        std::string index = "#" + std::to_string(frame.index);
        index.resize(std::max<std::size_t>(index.size(), 3), ' ');
        std::string text = index + "  " + address(frame.address);
        if (frame.module) {
            text += "  " + placeInModule(frame.address, *frame.module);
            remember(*frame.module);
        }
        line(text);
        // A recursion repeats one return address: its run is written once.
        std::size_t end = i + 1;
        while (end < frames.size() && frames[end].address == frame.address &&
               frames[end].index == frames[end - 1].index + 1) {
            ++end;
        }
        if (end - i >= 3) {
            line("    ... #" + std::to_string(frame.index + 1) + " to #" + std::to_string(frames[end - 1].index) +
                 " as #" + std::to_string(frame.index));
            i = end;
        } else {
            ++i;
        }
    }
    if (frames.empty()) line("(none)");

    line("");
    line("Modules:");
    for (const LoadedModule* module : modules) line(address(module->base) + "  " + text::utf16ToUtf8(module->path));
    if (modules.empty()) line("(none)");
    return out;
}

StackSample::StackSample(std::size_t innermost, std::size_t outermost) : innermost_(innermost), outer_(outermost) {}

void StackSample::add(std::uint64_t address) {
    if (inner_.size() < innermost_) {
        inner_.push_back(address);
    } else if (!outer_.empty()) {
        outer_[(count_ - innermost_) % outer_.size()] = address;
    }
    ++count_;
}

std::vector<CrashFrame> StackSample::frames() const {
    std::vector<CrashFrame> frames;
    for (std::size_t i = 0; i < inner_.size(); ++i) frames.push_back({i, inner_[i], std::nullopt});
    const std::size_t outerCount = std::min(count_ - inner_.size(), outer_.size());
    for (std::size_t i = count_ - outerCount; i < count_; ++i) {
        frames.push_back({i, outer_[(i - innermost_) % outer_.size()], std::nullopt});
    }
    return frames;
}

std::u16string crashReportFileName(const CrashTime& time, int attempt) {
    std::string name = "crash-" + std::to_string(time.year) + twoDigits(time.month) + twoDigits(time.day) + "-" +
                       twoDigits(time.hour) + twoDigits(time.minute) + twoDigits(time.second);
    if (attempt > 0) name += "-" + std::to_string(attempt + 1);
    name += ".txt";
    return std::u16string(name.begin(), name.end());
}

}  // namespace tolvane::procutil
