#include "win32/crash/crash_handler.hpp"

#include <windows.h>
#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>

#include "core/procutil/crash_report.hpp"
#include "win32/base/program_paths.hpp"
#include "win32/base/unique_handle.hpp"
#include "win32/base/wide_text.hpp"
#include "win32/crash/stack_walk.hpp"

namespace tolvane::win32 {
namespace {

#if defined(__x86_64__)
constexpr char kArchitecture[] = "x86_64";
#elif defined(__i386__)
constexpr char kArchitecture[] = "i686";
#else
constexpr char kArchitecture[] = "unknown";
#endif

// How long a crashing thread waits for its report; the writer may block on the loader lock the crash holds.
constexpr DWORD kReportWait = 10'000;

// What the writer needs from the crashing thread.
struct Crash {
    EXCEPTION_POINTERS* pointers = nullptr;
    StackBounds stack;
};

// Set once at installation and read while dying, so plain values: the handles are kept open as long as the
// process lives, since a crash may come until its very end.
wchar_t gProgramName[64] = {};
HANDLE gCrashed = nullptr;  // auto-reset: gCrash is filled in
HANDLE gWritten = nullptr;  // manual-reset: the report is on disk (or given up)
HANDLE gWriter = nullptr;   // the writer thread
DWORD gWriterThread = 0;
LONG gClaimed = 0;
Crash gCrash;
const char* gTerminateType = nullptr;  // mangled name of the exception std::terminate saw

std::u16string demangled(const char* mangled) {
    if (*mangled == '*') ++mangled;  // GCC marks types local to one unit so
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = readable ? readable : mangled;
    std::free(readable);
    return std::u16string(name.begin(), name.end());  // type names are ASCII
}

procutil::CrashTime localTime() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

procutil::CrashFacts factsOf(const Crash& crash) {
    const EXCEPTION_RECORD& record = *crash.pointers->ExceptionRecord;
    procutil::CrashFacts facts{
        .program = fromWide(gProgramName),
        .version = TOLVANE_VERSION,
        .architecture = kArchitecture,
        .pointerBytes = sizeof(void*),
        .programPath = executablePath(),
        .time = localTime(),
        .code = record.ExceptionCode,
        .address = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress),
        .module = std::nullopt,
        .access = std::nullopt,
        .cxxExceptionType = {},
        .frames = {},
    };
    facts.module = moduleAt(facts.address);
    std::array<std::uint64_t, EXCEPTION_MAXIMUM_PARAMETERS> parameters{};
    const std::size_t parameterCount = std::min<std::size_t>(record.NumberParameters, parameters.size());
    std::copy_n(record.ExceptionInformation, parameterCount, parameters.begin());
    facts.access = procutil::memoryAccessOf(facts.code, std::span(parameters.data(), parameterCount));
    if (facts.code == procutil::kTerminateExceptionCode && gTerminateType) {
        facts.cxxExceptionType = demangled(gTerminateType);
    }
    procutil::StackSample sample;
    walkStack(*crash.pointers->ContextRecord, crash.stack, [&sample](std::uint64_t address) { sample.add(address); });
    facts.frames = sample.frames();
    for (procutil::CrashFrame& frame : facts.frames) frame.module = moduleAt(frame.address);
    return facts;
}

// Writes the report as a new file; a report of the same second is kept and this one gets the next number.
void writeReport(const Crash& crash) {
    const procutil::CrashFacts facts = factsOf(crash);
    const std::string text = procutil::crashReportText(facts);
    const std::u16string directory = programDirectory();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::u16string path = directory + u"\\" + procutil::crashReportFileName(facts.time, attempt);
        FileHandle file(
            ::CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            if (::GetLastError() == ERROR_FILE_EXISTS) continue;
            return;  // no place to write: the process ends as it would without a report
        }
        DWORD written = 0;
        (void)::WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
}

// The writer: a thread of its own, made at installation, so that a crash that used up its thread's stack
// still gets a stack to write with.
DWORD WINAPI writeOnCrash(void*) {
    if (::WaitForSingleObject(gCrashed, INFINITE) == WAIT_OBJECT_0) {
        writeReport(gCrash);
        ::SetEvent(gWritten);
    }
    return 0;
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    // GCC's unwinder throws C++ exceptions as system exceptions. One that no frame catches is let go on, as
    // the C runtime's own filter does: the unwinder then calls std::terminate, which reports it by its type.
    constexpr DWORD kGccThrowMask = 0x20FFFFFF;
    constexpr DWORD kGccThrow = 0x20474343;
    if ((record.ExceptionCode & kGccThrowMask) == kGccThrow && !(record.ExceptionFlags & EXCEPTION_NONCONTINUABLE)) {
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    if (::GetCurrentThreadId() == gWriterThread) return EXCEPTION_EXECUTE_HANDLER;  // writing the report failed
    if (::InterlockedExchange(&gClaimed, 1) != 0) {
        // Another thread crashed first; its report is being written and its end ends this thread too.
        if (gWritten) ::WaitForSingleObject(gWritten, kReportWait);
        return EXCEPTION_EXECUTE_HANDLER;
    }
    gCrash = {pointers, currentStackBounds()};
    // Once the process is ending the writer may be gone already (a crash in a DLL's detach): then write here.
    const HANDLE written[] = {gWritten, gWriter};
    if (!gWriter || !::SetEvent(gCrashed) ||
        ::WaitForMultipleObjects(2, written, FALSE, kReportWait) == WAIT_OBJECT_0 + 1) {
        writeReport(gCrash);
    }
    // The process ends with the exception's code. Handing it on would bring up the system's error dialog
    // (Wine's debugger), which the report makes redundant and which would keep a dead bar on screen.
    return EXCEPTION_EXECUTE_HANDLER;
}

// A stack overflow is handed to the writer as soon as it is raised: searching the frames for a handler takes
// more stack than is left (Wine hangs in the search).
LONG WINAPI onStackOverflow(EXCEPTION_POINTERS* pointers) {
    if (pointers->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW || ::IsDebuggerPresent()) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    onUnhandledException(pointers);
    ::TerminateProcess(::GetCurrentProcess(), EXCEPTION_STACK_OVERFLOW);
    return EXCEPTION_CONTINUE_SEARCH;
}

[[noreturn]] void onTerminate() {
    if (const std::type_info* type = abi::__cxa_current_exception_type()) gTerminateType = type->name();
    ::RaiseException(procutil::kTerminateExceptionCode, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    std::abort();  // only when a debugger let the exception go
}

void onAbort(int) { ::RaiseException(procutil::kAbortExceptionCode, EXCEPTION_NONCONTINUABLE, 0, nullptr); }

}  // namespace

void installCrashHandler(std::u16string_view programName) {
    if (gCrashed) return;
    const std::size_t length = std::min(programName.size(), std::size(gProgramName) - 1);
    std::copy_n(programName.data(), length, gProgramName);
    gCrashed = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    gWritten = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (gCrashed && gWritten) {
        // A small stack is plenty for the report; without a writer a crash writes on its own thread.
        gWriter = ::CreateThread(nullptr, 256 * 1024, writeOnCrash, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                 &gWriterThread);
    }
    std::set_terminate(onTerminate);
    std::signal(SIGABRT, onAbort);
    // abort() in a windowed program would first say so in the C runtime's message box, which holds the dying
    // process open until someone answers it; the report says it instead.
    ::_set_error_mode(_OUT_TO_STDERR);
    ::SetUnhandledExceptionFilter(onUnhandledException);
    ::AddVectoredExceptionHandler(0, onStackOverflow);
}

}  // namespace tolvane::win32
