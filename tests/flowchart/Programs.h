/*
 * Builds a program line by line from one seeded generator, whose state runs on from call to call,
 * so a later program depends on those made before it. Make picks the top-level elements, and the
 * private helpers draw their letters, numbers and operators from the same sequence.
 */
#pragma once

#include <random>
#include <string>
#include <vector>

namespace kindra::test {

// Random programs the Syntax check accepts: declarations of a few letters, then a body
// of assignments, if constructions and repeat loops (holding assignments and if
// constructions, or nothing), every letter used declared.
class TProgramMaker {
public:
    explicit TProgramMaker(unsigned seed)
        : m_Random(seed)
    {
    }

    std::vector<std::string> Make(int elements)
    {
        // These declarations must cover the letters Letter can return.
        std::vector<std::string> program {"var", "a,b:dint", "c:dint", "begin"};
        for (int n = 0; n < elements; ++n) {
            // Half the picks give an assignment, a quarter an if construction, a quarter a loop.
            // An element may take several lines: one if construction makes a program of 4 + 6 + 1
            // = 11.
            switch (Pick(4)) {
            case 0:
            case 1: program.push_back(Assignment()); break;
            case 2: AddIf(program); break;
            case 3: {
                program.push_back("repeat");
                const int inner = Pick(4); // 0: an empty body
                for (int k = 0; k < inner; ++k) {
                    if (Pick(3) == 0)
                        AddIf(program);
                    else
                        program.push_back(Assignment());
                }
                program.push_back("until");
                program.push_back(Condition());
                break;
            }
            }
        }
        program.push_back("end.");
        return program;
    }

private:
    std::mt19937 m_Random;

    // Both bounds are inclusive, so count must be at least 1; Pick(4) gives 0 to 3.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_Random); }
    std::string Letter() { return std::string(1, "abc"[Pick(3)]); }
    std::string Operand() { return Pick(2) == 0 ? Letter() : std::to_string(Pick(20)); }
    std::string Assignment()
    {
        std::string line = Letter() + ":=" + Operand();
        if (Pick(2) == 0)
            line += std::string(1, "+-*/"[Pick(4)]) + Operand();
        return line;
    }
    std::string Condition() { return Operand() + std::string(1, "<>="[Pick(3)]) + Operand(); }
    void AddIf(std::vector<std::string>& program)
    {
        // Braced elements are evaluated left to right, which fixes the order of the draws.
        program.insert(program.end(), {"if", Condition(), "then", Assignment(), "else", Assignment()});
    }
};

} // namespace kindra::test
