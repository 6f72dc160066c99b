#include "interpreter/Program.h"

#include "interpreter/ProgramText.h"

#include "interpreter/ErrorCell.h"
#include "interpreter/Host.h"

#include <array>
#include <deque>
#include <string>

namespace kindra {
namespace {

// The operand's half of a form: its value field and whether it is a constant.
bool SetOperand(int32_t& field, std::string_view text)
{
    const TOperand operand = DecodeOperand(text);
    if (operand.Variable >= 0) {
        field = operand.Variable;
        return false;
    }
    field = operand.Constant;
    return true;
}

// The line below, read as the condition of an "if" or "until" on this line.
void DecodeCondition(TLineCode& code, TStatement statement, std::string_view nextLine)
{
    const TStatementViews parts = SplitStatementViews(nextLine, 0);
    const bool leftConstant = SetOperand(code.Left, parts.Left);
    const bool rightConstant = SetOperand(code.Right, parts.Right);
    code.Form = FormOf(statement, ComparisonIndex(parts.Op), leftConstant, rightConstant);
}

TLineCode DecodeForm(std::string_view line, std::string_view nextLine)
{
    TLineCode code;
    switch (KeywordOf(line)) {
    case TKeyword::Else: code.Form = TForm::Else; return code;
    case TKeyword::Repeat: code.Form = TForm::Repeat; return code;
    case TKeyword::Until: DecodeCondition(code, TStatement::Until, nextLine); return code;
    case TKeyword::If: DecodeCondition(code, TStatement::If, nextLine); return code;
    case TKeyword::None:
    case TKeyword::Var:
    case TKeyword::Begin:
    case TKeyword::End:
    case TKeyword::Then: break;
    }
    const LineKind kind = ClassifyLine(line);
    if (kind != LineKind::NoAct && kind != LineKind::YesAct)
        return code;
    const TStatementViews parts = SplitStatementViews(line, 3);
    code.Target = static_cast<int8_t>(LetterIndex(line.front()));
    const bool leftConstant = SetOperand(code.Left, parts.Left);
    if (kind == LineKind::NoAct) {
        code.Form = FormOf(TStatement::Plain, 0, leftConstant, false);
        return code;
    }
    const int op = OperatorIndex(parts.Op);
    const bool rightConstant = SetOperand(code.Right, parts.Right);
    if (op < 0) {
        // A "YesAct" line always splits at one of the four operators; were it not so,
        // the operation would give 0 without an error, which a plain 0 gives too.
        code.Left = 0;
        code.Form = TForm::CopyConstant;
        return code;
    }
    const bool divides = OperatorAt[op] == '/';
    if (leftConstant && rightConstant && !(divides && code.Right == 0)) {
        TError unused;
        code.Left = ApplyValues(code.Left, code.Right, OperatorAt[op], unused);
        code.Right = 0;
        code.Form = TForm::CopyConstant;
        return code;
    }
    if (divides && !leftConstant && rightConstant && code.Right == 1) {
        code.Right = 0;
        code.Form = TForm::CopyVariable;
        return code;
    }
    // -1 and 0 stay operations: the negation that does not fit, and the error.
    if (divides && !leftConstant && rightConstant && code.Right != 0 && code.Right != -1) {
        const TDivisor divisor = MakeDivisor(code.Right);
        code.Dividend = static_cast<int8_t>(code.Left);
        code.Left = static_cast<int32_t>(static_cast<uint32_t>(divisor.Multiplier));
        code.Right = static_cast<int32_t>(static_cast<uint32_t>(divisor.Multiplier >> 32));
        code.Form = divisor.Negative ? TForm::DivideByNegativeConstant : TForm::DivideByConstant;
        return code;
    }
    code.Form = FormOf(TStatement::Operation, op, leftConstant, rightConstant);
    return code;
}

} // namespace

TLineCode DecodeLine(std::string_view line, std::string_view nextLine)
{
    TLineCode code = DecodeForm(line, nextLine);
    code.BodyForm = code.Form;
    return code;
}

void TProgram::Load(TTextHost& host, TLineTexts* texts)
{
    Clear();
    // Each line is asked for once and decoded when the line below it is known; only
    // the texts that may be declaration lines are kept. Two scratch texts, one a line in
    // turn, so that the view of a line outlives the look-up of the line below it.
    std::array<std::string, 2> scratch;
    std::string_view line = host.ProgramLineView(0, scratch[0]);
    TBeginEnd sections;
    // The program is never held in an array's grown copy of itself: a host that holds
    // its lines is asked for their number first, and the array has its size at once;
    // from any other host the decoded lines grow in blocks and move into the array at
    // the end.
    const bool held = host.ProgramLinesHeld();
    if (held) {
        std::string unused;
        m_Lines.reserve(static_cast<std::size_t>(ScannedLineCount([&](int64_t n) {
            return EndsScan(host.ProgramLineView(static_cast<int32_t>(n), unused));
        })) + 1);
    }
    std::deque<TLineCode> decoded;
    for (int32_t n = 0; !EndsScan(line); ++n) {
        const std::string_view next = host.ProgramLineView(n + 1, scratch[static_cast<std::size_t>(n + 1) % 2]);
        if (held)
            m_Lines.push_back(DecodeLine(line, next));
        else
            decoded.push_back(DecodeLine(line, next));
        if (texts != nullptr)
            texts->push_back(line);
        sections.See(n, line);
        if (sections.Begin < 0)
            m_Declarations.push_back(line);
        line = next;
    }
    if (!held) {
        m_Lines.reserve(decoded.size() + 1);
        while (!decoded.empty()) {
            m_Lines.push_back(decoded.front());
            decoded.pop_front();
        }
    }
    m_BeginLine = sections.Begin;
    m_EndLine = sections.End;
    // A second "begin" makes the lines between the two declaration lines too; they are
    // asked for again, which only such a program pays for.
    if (m_BeginLine < 0)
        m_Declarations.clear();
    for (int32_t n = static_cast<int32_t>(m_Declarations.size()); n < m_BeginLine; ++n)
        m_Declarations.push_back(host.ProgramLineView(n, scratch[0]));
    m_Count = static_cast<int32_t>(m_Lines.size());
    m_Lines.emplace_back(); // the line behind the program
    // A new body line at "end." or below it (EndsBody), or behind the program, ends the
    // body's work; without "end." there is no body.
    for (std::size_t n = m_EndLine < 0 ? 0 : static_cast<std::size_t>(m_EndLine); n < m_Lines.size(); ++n)
        m_Lines[n].BodyForm = TForm::BodyEnd;
    // An assignment above a body line's "until" or "else" runs as the pair (Forms.h,
    // KINDRA_FUSED_FORMS). The line below must be above "end.", where its body form is
    // its form.
    for (int32_t n = 0; n + 1 < m_EndLine; ++n) {
        TLineCode& code = m_Lines[static_cast<std::size_t>(n)];
        const TForm fused = FusedFormOf(code.Form, m_Lines[static_cast<std::size_t>(n) + 1].BodyForm);
        if (fused != TForm::None)
            code.Form = code.BodyForm = fused;
    }
}

void TProgram::Clear()
{
    std::vector<TLineCode>().swap(m_Lines);
    m_Count = 0;
    m_Declarations.clear();
    m_BeginLine = -1;
    m_EndLine = -1;
}

} // namespace kindra
