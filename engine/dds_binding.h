#pragma once
// The double-dummy solver library, loaded at run time. The main window owns one
// binding, calls LoadDDS when it is first shown and hands the binding to the
// double-dummy runs as their DDSolver.

#include "engine/dd_solver.h"
#include "engine/dds_records.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rq {

class UserPort;

// Found by the system's library search only (the soname, never a path), so a
// library left in the program's folder or the working folder is not picked up.
inline constexpr std::string_view kDDSLibraryName = "libdds.so.0";

// The library's routines; an entry stays empty when the library lacks it.
struct DDSRoutines {
    decltype(&::SolveBoard) SolveBoard = nullptr;
    decltype(&::SolveBoardPBN) SolveBoardPBN = nullptr;
    decltype(&::CalcDDtable) CalcDDtable = nullptr;
    decltype(&::CalcDDtablePBN) CalcDDtablePBN = nullptr;
    decltype(&::CalcAllTablesPBN) CalcAllTablesPBN = nullptr;
    decltype(&::Par) Par = nullptr;
    decltype(&::SolveAllChunksBin) SolveAllChunksBin = nullptr;
    decltype(&::SolveAllChunksPBN) SolveAllChunksPBN = nullptr;
    decltype(&::FreeMemory) FreeMemory = nullptr;
    decltype(&::SetMaxThreads) SetMaxThreads = nullptr;
    decltype(&::SetResources) SetResources = nullptr;
    decltype(&::DealerPar) DealerPar = nullptr;
    // Older builds export it with SolveBoard's signature; the header no longer declares it.
    decltype(&::SolveBoard) SolveBoardBin = nullptr;
};

// Copies a PBN deal text into a library card field: the text, blanks up to the
// field's end and a closing zero (a longer text is cut).
void FillPBNCards(std::string_view text, char (&field)[kDDSCardFieldSize]);

// What the solver may take: a quarter of the machine's memory and every core
// the program may run on.
struct DDSResources {
    int MaxMemoryMB = 0; // 0: the library's own choice
    int Threads = 0;     // 0: the library's own choice
};
DDSResources SolverResources(std::uint64_t physicalBytes, unsigned cores);
// The same for this machine.
DDSResources MachineSolverResources();

class DDSBinding final : public DDSolver {
public:
    // `libraryName` is a soname such as kDDSLibraryName; a name holding "/" is
    // refused, so the library always comes from the system's library path.
    explicit DDSBinding(std::string libraryName = std::string(kDDSLibraryName));
    ~DDSBinding() override;
    DDSBinding(const DDSBinding&) = delete;
    DDSBinding& operator=(const DDSBinding&) = delete;

    // Loads the library and looks up its routines. 0 when it loaded and the
    // required CalcDDtablePBN, CalcAllTablesPBN and DealerPar were found;
    // otherwise -1 after a message through `port`. Loading again is a no-op.
    int LoadDDS(UserPort& port);

    bool IsLoaded() const { return loaded_; }
    const std::string& LibraryName() const { return libraryName_; }
    // Waits for a release in progress first, so that routines called
    // straight through it find the library ready.
    const DDSRoutines& Routines() const;
    // Every strain is computed.
    const std::array<int, kDDSStrains>& TrumpFilter() const { return trumpFilter_; }

    int CalcTablesWithPar(std::span<const std::string> deals, int vulnerability,
                          std::vector<DDTableResult>& results) override;
    int SolveLeads(std::span<const std::string> deals, int trump, int first,
                   std::vector<futureTricks>& results) override;
    int SolvePosition(const deal& position, int target, int solutions, int mode,
                      futureTricks& result) override;
    int CalcPar(const ddTableResults& table, int vulnerability, parResults& result) override;
    // Hands the release to a thread of its own and returns at once: the
    // library's FreeMemory when it has one, its resources set again, then the
    // C library gives the freed pages back to the system. Every call into the
    // library (through any binding, from any thread) and the binding's
    // destructor wait for a release in progress; so does the process's exit.
    void ReleaseMemory() override;
    // Returns once no release is in progress.
    static void WaitForRelease();

    // The bounds given to the library at load (SetResources, else SetMaxThreads
    // with the threads only); empty when it has neither.
    const DDSResources& Resources() const { return resources_; }

private:
    struct Records;
    void applyResources(const DDSResources& wanted);

    std::string libraryName_;
    void* handle_ = nullptr;
    bool loaded_ = false;
    DDSRoutines routines_;
    std::array<int, kDDSStrains> trumpFilter_{};
    DDSResources resources_;
    // The library's buffers take about 110 KB: kept off the stack.
    std::unique_ptr<Records> records_;
};

} // namespace rq
