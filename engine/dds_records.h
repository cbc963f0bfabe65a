#pragma once
// The solver library's own record layouts, taken from the header of the
// installed package so that our buffers always match what the library writes.
// Its routines are never linked directly: they are reached through DDSBinding.

#include <dds/dll.h>

namespace rq {

// The library's success code.
inline constexpr int kDDSSuccess = RETURN_NO_FAULT;

// The library's buffers hold more, but every caller sends at most this many
// boards per call.
inline constexpr int kMaxBoardsPerDDSCall = 32;

// The strains and hands of a table: DDS counts strains spades first.
inline constexpr int kDDSStrains = DDS_STRAINS;
inline constexpr int kDDSSuits = DDS_SUITS;
inline constexpr int kDDSHands = DDS_HANDS;

// Size of the library's card fields (ddTableDealPBN::cards, dealPBN::remainCards).
inline constexpr int kDDSCardFieldSize = 80;

static_assert(sizeof(ddTableDealPBN::cards) == kDDSCardFieldSize);
static_assert(sizeof(dealPBN::remainCards) == kDDSCardFieldSize);
static_assert(MAXNOOFTABLES >= kMaxBoardsPerDDSCall);
static_assert(MAXNOOFBOARDS >= kMaxBoardsPerDDSCall);

} // namespace rq
