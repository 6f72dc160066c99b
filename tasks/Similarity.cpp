#include "tasks/Similarity.h"

#include "files/Normalizer.h"
#include "interpreter/Letters.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace kindra {
namespace {

uint64_t HashText(std::string_view text, uint64_t seed)
{
    uint64_t hash = 14695981039346656037ull ^ seed; // FNV-1a
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A 64-bit mixer (splitmix64's finaliser), so that k-grams whose token hashes differ
// in a few bits get hashes that differ in all of them.
uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Cuts one normalizer token into words, numbers, ":=" and single characters, handing
// each to `take` with whether it is a variable (a word of one letter).
template <typename TTake>
void ForEachLexeme(std::string_view token, TTake&& take)
{
    std::size_t i = 0;
    while (i < token.size()) {
        const std::size_t start = i;
        if (IsLetter(token[i])) {
            while (i < token.size() && IsLetter(token[i]))
                ++i;
        } else if (IsDigit(token[i])) {
            while (i < token.size() && IsDigit(token[i]))
                ++i;
        } else if (token.compare(i, 2, ":=") == 0) {
            i += 2;
        } else {
            ++i;
        }
        take(token.substr(start, i - start));
    }
}

uint64_t KGramHash(std::span<const uint64_t> tokens)
{
    uint64_t hash = 0;
    for (const uint64_t token : tokens)
        hash = Mix(hash ^ token);
    return hash;
}

} // namespace

TProgramPrint Fingerprint(std::span<const std::string> lines)
{
    TProgramPrint print;
    std::vector<uint64_t> tokens;
    std::array<int, LetterCount> variable {}; // 0: not met yet, else its order from 1
    int variables = 0;
    bool declaring = false; // between "var" and "begin"
    for (std::size_t n = 0; n < lines.size(); ++n) {
        ForEachToken(lines[n], [&](std::string_view token) {
            ForEachLexeme(token, [&](std::string_view lexeme) {
                if (lexeme.size() == 1 && IsLetter(lexeme[0])) {
                    if (declaring) {
                        tokens.push_back(Mix(0));
                    } else {
                        int& order = variable[LetterIndex(lexeme[0])];
                        if (order == 0)
                            order = ++variables;
                        tokens.push_back(Mix(static_cast<uint64_t>(order)));
                    }
                } else {
                    if (lexeme == "var")
                        declaring = true;
                    else if (lexeme == "begin")
                        declaring = false;
                    tokens.push_back(HashText(lexeme, 0));
                }
                print.TokenLines.push_back(static_cast<int32_t>(n));
            });
        });
    }
    if (tokens.empty())
        return print;
    if (tokens.size() < FingerprintTokens) {
        print.Grams.push_back(KGramHash(tokens));
        print.Prints.push_back({print.Grams.front(), 0});
    } else {
        std::vector<uint64_t>& grams = print.Grams;
        grams.resize(tokens.size() - FingerprintTokens + 1);
        for (std::size_t i = 0; i < grams.size(); ++i)
            grams[i] = KGramHash(std::span(tokens).subspan(i, FingerprintTokens));
        const std::size_t window = std::min(FingerprintWindow, grams.size());
        std::size_t last = grams.size(); // no place kept yet
        for (std::size_t start = 0; start + window <= grams.size(); ++start) {
            std::size_t smallest = start;
            for (std::size_t i = start + 1; i < start + window; ++i) {
                if (grams[i] <= grams[smallest])
                    smallest = i;
            }
            if (smallest != last) {
                print.Prints.push_back({grams[smallest], static_cast<uint32_t>(smallest)});
                last = smallest;
            }
        }
    }
    for (const TFingerprint& fingerprint : print.Prints)
        print.Distinct.push_back(fingerprint.Hash);
    std::sort(print.Distinct.begin(), print.Distinct.end());
    print.Distinct.erase(std::unique(print.Distinct.begin(), print.Distinct.end()), print.Distinct.end());
    return print;
}

namespace {

double Percent(std::size_t shared, const TProgramPrint& a, const TProgramPrint& b)
{
    const std::size_t larger = std::max(a.Distinct.size(), b.Distinct.size());
    return larger == 0 ? 0.0 : 100.0 * static_cast<double>(shared) / static_cast<double>(larger);
}

// The lines of the k-gram that begins at `token`.
int32_t FirstLine(const TProgramPrint& print, uint32_t token) { return print.TokenLines[token]; }
int32_t LastLine(const TProgramPrint& print, uint32_t token)
{
    const std::size_t last = std::min<std::size_t>(token + FingerprintTokens - 1, print.TokenLines.size() - 1);
    return print.TokenLines[last];
}

// The stretches both programs share, from all their k-grams (not only the kept ones,
// so that a stretch begins and ends where the shared tokens do): A's k-grams in order,
// each matched with the place in B that goes on the stretch so far (one token further
// in both), else B's first place of the same hash; a stretch goes on while both move
// one token at a time. Stretches whose lines meet are joined.
std::vector<TSharedLines> SharedLines(const TProgramPrint& a, const TProgramPrint& b)
{
    std::unordered_map<uint64_t, std::vector<uint32_t>> placesInB;
    for (uint32_t place = 0; place < b.Grams.size(); ++place)
        placesInB[b.Grams[place]].push_back(place);

    std::vector<TSharedLines> shared;
    bool open = false;
    uint32_t firstA = 0, lastA = 0, firstB = 0, lastB = 0;
    const auto close = [&] {
        if (!open)
            return;
        open = false;
        const TSharedLines lines {FirstLine(a, firstA), LastLine(a, lastA), FirstLine(b, firstB), LastLine(b, lastB)};
        if (!shared.empty() && lines.FirstA <= shared.back().LastA + 1 && lines.FirstB <= shared.back().LastB + 1 &&
            lines.FirstB >= shared.back().FirstB) {
            shared.back().LastA = std::max(shared.back().LastA, lines.LastA);
            shared.back().LastB = std::max(shared.back().LastB, lines.LastB);
        } else {
            shared.push_back(lines);
        }
    };
    for (uint32_t inA = 0; inA < a.Grams.size(); ++inA) {
        const auto found = placesInB.find(a.Grams[inA]);
        if (found == placesInB.end()) {
            close();
            continue;
        }
        const std::vector<uint32_t>& places = found->second;
        if (open && inA == lastA + 1 && std::binary_search(places.begin(), places.end(), lastB + 1)) {
            lastA = inA;
            ++lastB;
            continue;
        }
        close();
        open = true;
        firstA = lastA = inA;
        firstB = lastB = places.front();
    }
    close();
    return shared;
}

std::size_t SharedCount(const TProgramPrint& a, const TProgramPrint& b)
{
    std::size_t shared = 0;
    auto i = a.Distinct.begin();
    auto j = b.Distinct.begin();
    while (i != a.Distinct.end() && j != b.Distinct.end()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++shared;
            ++i;
            ++j;
        }
    }
    return shared;
}

} // namespace

double SharedPercent(const TProgramPrint& a, const TProgramPrint& b) { return Percent(SharedCount(a, b), a, b); }

std::vector<TSimilarPair> FindSimilar(std::span<const TProgramPrint> programs, double thresholdPercent)
{
    // Each fingerprint's programs, in increasing order, each once.
    std::unordered_map<uint64_t, std::vector<uint32_t>> holders;
    for (std::size_t p = 0; p < programs.size(); ++p) {
        for (const uint64_t hash : programs[p].Distinct)
            holders[hash].push_back(static_cast<uint32_t>(p));
    }

    std::vector<TSimilarPair> pairs;
    std::vector<uint32_t> counts(programs.size(), 0);
    std::vector<uint32_t> met;
    for (std::size_t a = 0; a < programs.size(); ++a) {
        for (const uint64_t hash : programs[a].Distinct) {
            const std::vector<uint32_t>& list = holders[hash];
            for (auto b = std::upper_bound(list.begin(), list.end(), static_cast<uint32_t>(a)); b != list.end(); ++b) {
                if (counts[*b]++ == 0)
                    met.push_back(*b);
            }
        }
        std::sort(met.begin(), met.end());
        for (const uint32_t b : met) {
            const double percent = Percent(counts[b], programs[a], programs[b]);
            counts[b] = 0;
            if (percent > thresholdPercent)
                pairs.push_back({a, b, percent, SharedLines(programs[a], programs[b])});
        }
        met.clear();
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const TSimilarPair& x, const TSimilarPair& y) { return x.Percent > y.Percent; });
    return pairs;
}

} // namespace kindra
