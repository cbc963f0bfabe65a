#pragma once
// What the Practice Hands tab shows and enables, as plain rules.

#include <optional>
#include <string>
#include <string_view>

namespace rq {

// "Board 7 (1/16)": the stored number, then the position among the boards.
std::string BoardNumberingText(std::string_view boardWord, int boardNumber, int position,
                               int count);

// The statistics grid's column of a seat: North 1, South 2, East 3, West 4.
int StatisticsColumn(int seat);
// The strain (0 clubs .. 4 no trump) of the trick rows 1 to 5: no trump first.
int StatisticsStrain(int row);

// The boards of a practice set: the number of deals to create, 16 when that
// field is empty (an unreadable number counts as 0).
int PracticeSetSize(std::string_view dealNumberText);

struct TPracticeButtonInputs {
    bool Editing = false;
    // Every action button is set afresh (else only those that depend on the
    // position).
    bool RefreshActions = false;
    bool HasBoards = false;
    bool HasPrior = false;
    bool HasNext = false;
    bool AnyWithoutDD = false;
};

struct TPracticeButtonStates {
    // Delete and the action buttons but "Copy deals" and "Create settings";
    // none: they stay as they are.
    std::optional<bool> Actions;
    bool First = false, Prior = false, Next = false, Last = false;
    bool CopyDeals = false, CreateSettings = false;
    // OK and Cancel of a deal being edited, shown and enabled; the edits
    // writable.
    bool Editing = false;
    bool PreviewDeals = false;
    bool AnalyzeBtn = false;
};

TPracticeButtonStates PracticeButtonStates(const TPracticeButtonInputs& in);

} // namespace rq
