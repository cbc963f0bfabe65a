#include "engine/dds_binding.h"

#include "engine/dds_deal_check.h"
#include "engine/user_port.h"
#include "engine/utilities.h"
#include "resources/texts.h"

#include <dlfcn.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

// GCC names the sanitizers in macros, clang in __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define RQ_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__)
#define RQ_THREAD_SANITIZER 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RQ_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer)
#define RQ_THREAD_SANITIZER 1
#endif
#endif
#if defined(RQ_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <mutex>
#include <system_error>
#include <thread>

namespace rq {

struct DDSBinding::Records {
    ddTableDealsPBN tableDeals;
    ddTablesRes tables;
    allParResults tablePars;
    boardsPBN leadBoards;
    solvedBoards solved;
};

namespace {

// The cores this process may run on: fewer than the machine's where it is
// confined to some (a container's CPU set, taskset), and a solver thread more
// than those only takes memory and time from the others.
unsigned usableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    return std::thread::hardware_concurrency();
}

std::string withLibraryName(TextId id, const std::string& libraryName) {
    return ReplaceAll(Tx(id), "%1", libraryName);
}

// dlsym hands out object pointers; the routines are functions of the given type.
template <typename Fn> void lookUp(void* handle, const char* name, Fn& slot) {
    slot = reinterpret_cast<Fn>(dlsym(handle, name));
}

#if defined(RQ_THREAD_SANITIZER)
// The thread sanitizer's reports so far. Its own exit routine, which turns a
// report into a failing status, is among those skipped below.
int threadSanitizerReports = 0;
#endif

// The release handed over by ReleaseMemory. One for the process, as the
// library is loaded once for every binding.
class PendingRelease {
public:
    void start(const std::function<void()>& work) {
        const std::lock_guard lock(mutex_);
        joinLocked();
        try {
            thread_ = std::thread(work);
        } catch (const std::system_error&) {
            work(); // no thread to be had: the caller waits instead
        }
    }
    void wait() {
        const std::lock_guard lock(mutex_);
        joinLocked();
    }

private:
    void joinLocked() {
        if (thread_.joinable()) thread_.join();
    }

    std::mutex mutex_;
    std::thread thread_;
};

// Never destroyed: the exit handler below still waits on it.
PendingRelease& pendingRelease() {
    static PendingRelease* const release = new PendingRelease;
    return *release;
}

// Runs on the release's own thread with copies of what it needs, so the
// binding may go meanwhile. DDS 2.9 crashes in the next call after FreeMemory
// unless its threads' memory is set up again, which only SetResources or
// SetMaxThreads do; no call reaches the library before that, as every call
// waits for the release.
void releaseLibraryMemory(const DDSRoutines& routines, const DDSResources& resources) {
    routines.FreeMemory();
    if (routines.SetResources)
        routines.SetResources(resources.MaxMemoryMB, resources.Threads);
    else
        routines.SetMaxThreads(resources.Threads);
    // The solver's threads free into arenas of their own, which glibc keeps
    // unless asked.
    malloc_trim(0);
}

// Debian's DDS 2.9 crashes at process exit once it was loaded at run time: the
// library's static objects are destroyed first (their destructors were
// registered after the program's start), then its exit routine frees thread
// memory through them. The process therefore ends before that point, after
// flushing its output, with the status it was given. This handler runs after
// everything registered later than the library's load (the usual case for
// the program's own objects) and skips what was registered earlier, the
// sanitizers' exit checks too: they are made here, so that a report still
// fails the process.
void endBeforeSolverCleanUp(int status, void*) {
    // A release still running would otherwise be cut off inside the library.
    pendingRelease().wait();
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
#if defined(RQ_ADDRESS_SANITIZER)
    __lsan_do_leak_check(); // ends the process when it finds a leak
#endif
#if defined(RQ_THREAD_SANITIZER)
    const int reports = __atomic_load_n(&threadSanitizerReports, __ATOMIC_RELAXED);
    if (reports > 0) {
        std::fprintf(stderr, "ThreadSanitizer: reported %d warnings\n", reports);
        // The thread sanitizer's own exit status for a process it reported on.
        if (status == 0) status = 66;
    }
#endif
    std::_Exit(status);
}

void guardProcessExit() {
    // Once per process, as the library is loaded only once per process.
    static std::once_flag registered;
    std::call_once(registered, [] { on_exit(endBeforeSolverCleanUp, nullptr); });
}

// kDDSSuccess when every deal fits the library's card field and is one it can take.
int checkDeals(std::span<const std::string> deals) {
    for (const std::string& deal : deals) {
        if (deal.size() >= static_cast<std::size_t>(kDDSCardFieldSize)) return RETURN_PBN_FAULT;
        if (const int code = CheckDDSDeal(deal); code != kDDSSuccess) return code;
    }
    return kDDSSuccess;
}

} // namespace

#if defined(RQ_THREAD_SANITIZER)
// Called by the thread sanitizer after each report it prints (suppressed ones
// are not reported). Not instrumented: it runs inside the sanitizer.
extern "C" __attribute__((no_sanitize("thread"))) void __tsan_on_report(const void*) {
    __atomic_fetch_add(&threadSanitizerReports, 1, __ATOMIC_RELAXED);
}
#endif

void FillPBNCards(std::string_view text, char (&field)[kDDSCardFieldSize]) {
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(kDDSCardFieldSize - 1));
    std::memcpy(field, text.data(), n);
    std::memset(field + n, ' ', kDDSCardFieldSize - 1 - n);
    field[kDDSCardFieldSize - 1] = '\0';
}

DDSResources SolverResources(std::uint64_t physicalBytes, unsigned cores) {
    constexpr std::uint64_t MB = 1024 * 1024;
    const std::uint64_t quarter = physicalBytes / 4 / MB;
    return {static_cast<int>(std::min<std::uint64_t>(quarter, INT32_MAX)),
            static_cast<int>(std::min<unsigned>(cores, 1024))};
}

DDSResources MachineSolverResources() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    const std::uint64_t bytes = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) *
                                                                static_cast<std::uint64_t>(pageSize)
                                                          : 0;
    return SolverResources(bytes, usableCores());
}

DDSBinding::DDSBinding(std::string libraryName)
    : libraryName_(std::move(libraryName)), records_(std::make_unique<Records>()) {}

// The library stays loaded: it cannot be unloaded anyway (its own dependencies
// bind to it), and it is needed until the program ends.
DDSBinding::~DDSBinding() {
    WaitForRelease();
}

void DDSBinding::WaitForRelease() {
    pendingRelease().wait();
}

const DDSRoutines& DDSBinding::Routines() const {
    WaitForRelease();
    return routines_;
}

int DDSBinding::LoadDDS(UserPort& port) {
    if (loaded_) return 0;
    WaitForRelease(); // another binding's: the resources are set below
    trumpFilter_.fill(0);
    if (libraryName_.find('/') == std::string::npos && !libraryName_.empty())
        handle_ = dlopen(libraryName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        port.ShowMessage(withLibraryName(TextId::dds_notloaded, libraryName_));
        return -1;
    }
    guardProcessExit();
    DDSRoutines found;
    lookUp(handle_, "SolveBoard", found.SolveBoard);
    lookUp(handle_, "SolveBoardPBN", found.SolveBoardPBN);
    lookUp(handle_, "CalcDDtable", found.CalcDDtable);
    lookUp(handle_, "CalcDDtablePBN", found.CalcDDtablePBN);
    lookUp(handle_, "CalcAllTablesPBN", found.CalcAllTablesPBN);
    lookUp(handle_, "Par", found.Par);
    lookUp(handle_, "SolveAllChunksBin", found.SolveAllChunksBin);
    lookUp(handle_, "SolveAllChunksPBN", found.SolveAllChunksPBN);
    lookUp(handle_, "FreeMemory", found.FreeMemory);
    lookUp(handle_, "SetMaxThreads", found.SetMaxThreads);
    lookUp(handle_, "SetResources", found.SetResources);
    lookUp(handle_, "DealerPar", found.DealerPar);
    lookUp(handle_, "SolveBoardBin", found.SolveBoardBin);
    if (!found.CalcDDtablePBN || !found.DealerPar || !found.CalcAllTablesPBN) {
        port.ShowMessage(withLibraryName(TextId::dds_functionsmissing, libraryName_));
        return -1;
    }
    routines_ = found;
    loaded_ = true;
    applyResources(MachineSolverResources());
    return 0;
}

// Left alone, the library sizes itself by the memory free at load and keeps
// what it took until the process ends.
void DDSBinding::applyResources(const DDSResources& wanted) {
    if (routines_.SetResources) {
        resources_ = wanted;
        routines_.SetResources(resources_.MaxMemoryMB, resources_.Threads);
    } else if (routines_.SetMaxThreads) {
        resources_ = {0, wanted.Threads};
        routines_.SetMaxThreads(resources_.Threads);
    }
}

void DDSBinding::ReleaseMemory() {
    if (!routines_.FreeMemory || (!routines_.SetResources && !routines_.SetMaxThreads)) return;
    pendingRelease().start([routines = routines_, resources = resources_] {
        releaseLibraryMemory(routines, resources);
    });
}

int DDSBinding::CalcTablesWithPar(std::span<const std::string> deals, int vulnerability,
                                  std::vector<DDTableResult>& results) {
    WaitForRelease();
    results.clear();
    if (!routines_.CalcAllTablesPBN) return kDDSRoutineMissing;
    if (deals.size() > static_cast<std::size_t>(kMaxBoardsPerDDSCall))
        return RETURN_TOO_MANY_TABLES;
    if (const int code = checkDeals(deals); code != kDDSSuccess) return code;
    if (deals.empty()) return kDDSSuccess;

    Records& r = *records_;
    r.tableDeals = {};
    r.tables = {};
    r.tablePars = {};
    r.tableDeals.noOfTables = static_cast<int>(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i)
        FillPBNCards(deals[i], r.tableDeals.deals[i].cards);
    // The library takes the filter by non-const pointer but only reads it.
    std::array<int, kDDSStrains> filter = trumpFilter_;
    const int code = routines_.CalcAllTablesPBN(&r.tableDeals, vulnerability, filter.data(),
                                                &r.tables, &r.tablePars);
    if (code != kDDSSuccess) return code;
    results.resize(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i) {
        results[i].table = r.tables.results[i];
        results[i].par = r.tablePars.presults[i];
    }
    return code;
}

int DDSBinding::SolveLeads(std::span<const std::string> deals, int trump, int first,
                           std::vector<futureTricks>& results) {
    WaitForRelease();
    results.clear();
    if (!routines_.SolveAllChunksPBN) return kDDSRoutineMissing;
    if (deals.size() > static_cast<std::size_t>(kMaxBoardsPerDDSCall))
        return RETURN_TOO_MANY_BOARDS;
    if (const int code = checkDeals(deals); code != kDDSSuccess) return code;
    if (deals.empty()) return kDDSSuccess;

    Records& r = *records_;
    r.leadBoards = {};
    r.solved = {};
    r.leadBoards.noOfBoards = static_cast<int>(deals.size());
    for (std::size_t i = 0; i < deals.size(); ++i) {
        dealPBN& d = r.leadBoards.deals[i];
        d.trump = trump;
        d.first = first;
        FillPBNCards(deals[i], d.remainCards);
        r.leadBoards.target[i] = -1; // every card, with its trick count
        r.leadBoards.solutions[i] = 3;
        r.leadBoards.mode[i] = 1;
    }
    const int code =
        routines_.SolveAllChunksPBN(&r.leadBoards, &r.solved, static_cast<int>(deals.size()));
    if (code != kDDSSuccess) return code;
    results.assign(r.solved.solvedBoard, r.solved.solvedBoard + deals.size());
    return code;
}

int DDSBinding::SolvePosition(const deal& position, int target, int solutions, int mode,
                              futureTricks& result) {
    WaitForRelease();
    result = {};
    if (!routines_.SolveBoard) return kDDSRoutineMissing;
    futureTricks solved{};
    const int code = routines_.SolveBoard(position, target, solutions, mode, &solved, 0);
    if (code == kDDSSuccess) result = solved;
    return code;
}

int DDSBinding::CalcPar(const ddTableResults& table, int vulnerability, parResults& result) {
    WaitForRelease();
    result = {};
    if (!routines_.Par) return kDDSRoutineMissing;
    ddTableResults input = table;
    parResults par{};
    const int code = routines_.Par(&input, &par, vulnerability);
    if (code == kDDSSuccess) result = par;
    return code;
}

} // namespace rq
