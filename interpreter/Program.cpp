#include "interpreter/Program.h"

#include "interpreter/Host.h"
#include "interpreter/ProgramText.h"

namespace kindra {

TDecodedLine DecodeLine(std::string_view line, std::string_view nextLine)
{
    TDecodedLine decoded;
    decoded.Keyword = KeywordOf(line);
    decoded.Kind = ClassifyLine(line);
    if (decoded.Kind == LineKind::NoAct || decoded.Kind == LineKind::YesAct) {
        const TStatementParts parts = SplitStatement(line);
        decoded.Target = static_cast<int8_t>(LetterIndex(line.front()));
        decoded.Op = parts.Op;
        decoded.SetOperand(LeftOperand, DecodeOperand(parts.Left));
        decoded.SetOperand(RightOperand, DecodeOperand(parts.Right));
    }
    switch (decoded.Keyword) {
    case TKeyword::Else: decoded.Action = TLineAction::Else; break;
    case TKeyword::Repeat: decoded.Action = TLineAction::Repeat; break;
    case TKeyword::Until: decoded.Action = TLineAction::Until; break;
    case TKeyword::If: decoded.Action = TLineAction::If; break;
    case TKeyword::None:
    case TKeyword::Var:
    case TKeyword::Begin:
    case TKeyword::End:
    case TKeyword::Then:
        if (decoded.Kind == LineKind::NoAct)
            decoded.Action = TLineAction::AssignPlain;
        if (decoded.Kind == LineKind::YesAct)
            decoded.Action = TLineAction::AssignOperation;
        break;
    }
    std::string condition = "   ";
    condition.append(nextLine);
    const TStatementParts parts = SplitStatement(condition);
    decoded.ConditionOp = parts.Op;
    decoded.SetOperand(ConditionLeftOperand, DecodeOperand(parts.Left));
    decoded.SetOperand(ConditionRightOperand, DecodeOperand(parts.Right));
    return decoded;
}

void TProgram::Load(TTextHost& host)
{
    m_Text.clear();
    // Each line is asked for once: the scan keeps what it reads, and the empty line
    // that ends it is dropped again.
    ScannedLineCount([&](int64_t n) {
        m_Text.push_back(host.ProgramLine(static_cast<int32_t>(n)));
        return m_Text.back().empty();
    });
    m_Text.pop_back();
    Decode();
}

void TProgram::Clear()
{
    m_Text.clear();
    Decode();
}

void TProgram::Decode()
{
    m_Lines.clear();
    m_Lines.reserve(m_Text.size());
    for (std::size_t i = 0; i < m_Text.size(); ++i)
        m_Lines.push_back(DecodeLine(m_Text[i], i + 1 < m_Text.size() ? std::string_view(m_Text[i + 1]) : std::string_view{}));
    Bind();
}

namespace {

void BindLine(TDecodedLine& line, std::array<int32_t, LetterCount>& values)
{
    for (int index = 0; index < OperandCount; ++index) {
        const int8_t variable = line.Variable[index];
        line.Value[index] = variable >= 0 ? &values[variable] : &line.Constant[index];
    }
}

} // namespace

void TProgram::Bind()
{
    for (TDecodedLine& line : m_Lines)
        BindLine(line, m_Values);
    BindLine(m_Empty, m_Values);
    m_Data = m_Lines.data();
    m_Size = m_Lines.size();
}

} // namespace kindra
