/*
 * Expands the header's row list into one constant table, which the accessors index by enum value
 * and FindErrorCode searches by text.
 */
#include "interpreter/SystemTexts.h"

#include "interpreter/Letters.h"

#include <array>

namespace kindra {
namespace {

// Enum and rows expand from the same list, so the indexes agree; a row added after RunStopped
// would exceed ErrorCodeCount and not compile.
constexpr std::array<TErrorCodeInfo, ErrorCodeCount> Table{{
#define KINDRA_ERROR_CODE_ROW(name, code, by, line, condition, stops, written) \
    {TErrorCode::name, code, by, line, condition, stops, written},
    KINDRA_ERROR_CODES(KINDRA_ERROR_CODE_ROW)
#undef KINDRA_ERROR_CODE_ROW
}};

} // namespace

std::span<const TErrorCodeInfo> ErrorCodeTable() { return Table; }

const TErrorCodeInfo& ErrorCodeInfo(TErrorCode code) { return Table[static_cast<int>(code)]; }

std::string_view ErrorCodeText(TErrorCode code) { return ErrorCodeInfo(code).Code; }

std::string_view WrittenText(TErrorCode code) { return ErrorCodeInfo(code).Written; }

const TErrorCodeInfo* FindErrorCode(std::string_view code)
{
    // A warning's output code carries its letter: "#33[q]".
    constexpr std::string_view unusedPrefix = "#33[";
    // For "#33[q]" the size is 4 + 2, and this test comes first so that index 4, the letter,
    // exists.
    if (code.size() == unusedPrefix.size() + 2 && code.starts_with(unusedPrefix) && code.back() == ']' &&
        IsLetter(code[unusedPrefix.size()]))
        return &ErrorCodeInfo(TErrorCode::Unused);
    // Compares with Code, not Written: "#X05" is found, "#X05 - process stopped" is not.
    for (const TErrorCodeInfo& row : Table) {
        if (row.Code == code)
            return &row;
    }
    return nullptr;
}

} // namespace kindra
