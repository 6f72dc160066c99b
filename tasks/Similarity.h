#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kindra {

// Programs copied from one another, found by their fingerprints.
//
// A program's tokens are the normalizer's (cut at blanks and ";"), each cut further
// into words (runs of letters a to z), numbers (runs of digits), ":=" and single other
// characters: "a:=a-1" gives a, :=, a, -, 1. A word of one letter is a variable and is
// replaced by its order of first use behind "begin" (the first letter met there is
// variable 1, the next new one variable 2), so a copy whose letters were renamed has
// the same tokens. Between "var" and "begin" every letter is one and the same token,
// so that a declaration's order counts for nothing either ("n,f,i:dint" and
// "k,n,f:dint" give the same tokens), and a blank line gives no token, so moving blank
// lines changes nothing.
//
// The fingerprints are winnowed k-grams: every run of FingerprintTokens tokens is
// hashed, and of each window of FingerprintWindow such hashes in a row the smallest is
// kept (the rightmost of equal ones), each kept place once. So a run of at least
// FingerprintTokens + FingerprintWindow - 1 tokens two programs share is always found,
// and one shorter than FingerprintTokens never is. A program with fewer tokens than
// that has one fingerprint of all of them.
inline constexpr std::size_t FingerprintTokens = 5;
inline constexpr std::size_t FingerprintWindow = 4;

// kindra-cli similar's threshold when none is given: more than this share of each
// program's fingerprints (TSimilarPair::Percent).
inline constexpr double DefaultSimilarThreshold = 60;

struct TFingerprint {
    uint64_t Hash = 0;
    uint32_t Token = 0; // where its k-gram begins among the program's tokens
};

struct TProgramPrint {
    std::vector<uint64_t> Grams;      // the hash of every k-gram, in order
    std::vector<TFingerprint> Prints; // the kept ones, in the order of their tokens
    std::vector<int32_t> TokenLines;  // the program line (from 0) of each token
    std::vector<uint64_t> Distinct;   // the fingerprints' hashes, sorted, each once
};

// The fingerprints of a program's lines (every line, those behind an empty one too).
TProgramPrint Fingerprint(std::span<const std::string> lines);

// Lines (from 0, as the log numbers them) that two programs share: FirstA to LastA of
// the one match FirstB to LastB of the other.
struct TSharedLines {
    int32_t FirstA = 0;
    int32_t LastA = 0;
    int32_t FirstB = 0;
    int32_t LastB = 0;

    friend bool operator==(const TSharedLines&, const TSharedLines&) = default;
};

struct TSimilarPair {
    std::size_t A = 0; // the index of the one program, A < B
    std::size_t B = 0;
    // The fingerprints both hold, as a percentage of the larger set of the two: so
    // more than P % means more than P % of each program's fingerprints.
    double Percent = 0;
    std::vector<TSharedLines> Shared; // in the order of A's lines
};

// The share of two programs' fingerprints, as TSimilarPair::Percent has it.
double SharedPercent(const TProgramPrint& a, const TProgramPrint& b);

// Every pair whose share is more than `thresholdPercent`, most similar first (then by
// A, then by B). Pairs are counted through an index from each fingerprint to the
// programs that hold it, so that only programs sharing a fingerprint are looked at.
std::vector<TSimilarPair> FindSimilar(std::span<const TProgramPrint> programs, double thresholdPercent);

} // namespace kindra
