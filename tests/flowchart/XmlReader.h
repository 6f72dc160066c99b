/*
 * Parses a whole text by recursive descent into a tree in which each element owns its children.
 * Read builds a reader for one call and runs Document, which passes the declaration and hands the
 * root to Element; Element calls itself for nested elements and CharacterData for attribute values
 * and text. All of them move one shared position, m_At, forward through the text. A problem is
 * recorded through Fail and unwinds as false or a null pointer, so the caller gets either a tree
 * or a message.
 */
#pragma once

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kindra::test {

// Just enough XML to read a written SVG back and to reject one that is not well-formed:
// an optional declaration, elements with quoted attributes, character data, the five
// named entities and character references. No DTD, no CDATA, no namespaces beyond
// taking "xmlns" as an attribute.
struct TXmlElement {
    std::string Name;
    std::map<std::string, std::string> Attributes;
    // The pieces before, between and after the children are joined, so where a child stood among
    // them is not kept.
    std::string Text; // the character data directly inside, entities resolved
    std::vector<std::unique_ptr<TXmlElement>> Children;

    // A missing attribute and one with an empty value both give an empty string; look in
    // Attributes to tell them apart.
    std::string Attribute(const std::string& name) const
    {
        const auto found = Attributes.find(name);
        return found == Attributes.end() ? std::string {} : found->second;
    }

    // Every element below this one, in document order, this one first.
    template <typename TVisit>
    void Walk(TVisit visit) const
    {
        // The visitor is passed on by value, so each child gets a copy; a visitor that counts or
        // collects must hold its result by reference.
        visit(*this);
        for (const auto& child : Children)
            child->Walk(visit);
    }
};

struct TXmlResult {
    std::unique_ptr<TXmlElement> Root;
    std::string Error; // empty when the document is well-formed
};

class TXmlReader {
public:
    static TXmlResult Read(std::string_view text)
    {
        TXmlReader reader(text);
        TXmlResult result;
        result.Root = reader.Document();
        result.Error = reader.m_Error;
        // Text after the root is found when a complete tree already exists, so the tree is dropped
        // here to keep Root null whenever Error is set.
        if (!result.Error.empty())
            result.Root.reset();
        return result;
    }

private:
    explicit TXmlReader(std::string_view text)
        : m_Text(text)
    {
    }

    std::string_view m_Text;
    // Never passes the end of the text: each step forward follows a check that the characters are
    // there. StartsWith relies on this, because substr throws for a start beyond the end.
    std::size_t m_At = 0;
    std::string m_Error;

    // Keeps the first message only, so callers further up may report again while unwinding without
    // hiding the cause. The result is false in every case, which lets a bool method fail in one
    // return statement.
    bool Fail(const std::string& message)
    {
        if (m_Error.empty())
            m_Error = message + " at byte " + std::to_string(m_At);
        return false;
    }
    bool AtEnd() const { return m_At >= m_Text.size(); }
    bool StartsWith(std::string_view prefix) const { return m_Text.substr(m_At).starts_with(prefix); }
    void SkipSpace()
    {
        while (!AtEnd() && (m_Text[m_At] == ' ' || m_Text[m_At] == '\n' || m_Text[m_At] == '\r' || m_Text[m_At] == '\t'))
            ++m_At;
    }
    static bool NameCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == ':' || c == '.';
    }
    // Gives an empty string and leaves m_At alone when no name character stands here; callers that
    // need a name test for that.
    std::string Name()
    {
        const std::size_t from = m_At;
        while (!AtEnd() && NameCharacter(m_Text[m_At]))
            ++m_At;
        return std::string(m_Text.substr(from, m_At - from));
    }

    // Splits the code into groups of six bits behind a lead byte. For example, 0xE9 takes the
    // second branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9.
    static void AppendUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // Character data up to `stop` (not included), entities resolved. XML 1.0 allows no
    // control characters but tab, line feed and carriage return, and no raw '<'.
    bool CharacterData(std::string& out, char stop)
    {
        while (!AtEnd() && m_Text[m_At] != stop) {
            const char c = m_Text[m_At];
            // Reached only for attribute values, since element text is read with '<' as its stop.
            if (c == '<')
                return Fail("raw '<' in character data");
            // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and
            // would pass for control characters without this cast.
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return Fail("control character in character data");
            if (c != '&') {
                out.push_back(c);
                ++m_At;
                continue;
            }
            // The semicolon may lie beyond `stop`; the entity then contains the stop character,
            // matches no name and no run of digits, and is rejected below.
            const std::size_t semicolon = m_Text.find(';', m_At);
            if (semicolon == std::string_view::npos)
                return Fail("unterminated entity");
            const std::string_view entity = m_Text.substr(m_At + 1, semicolon - m_At - 1);
            static const std::map<std::string_view, char> Named {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            if (const auto named = Named.find(entity); named != Named.end()) {
                out.push_back(named->second);
            } else if (entity.starts_with("#")) {
                const bool hex = entity.starts_with("#x");
                const std::string digits(entity.substr(hex ? 2 : 1));
                // The length limit and the digit check together keep std::stoul from throwing: six
                // hex digits give at most 16777215, which also fits in 32 bits.
                if (digits.empty() || digits.size() > 6)
                    return Fail("bad character reference");
                for (const char d : digits) {
                    if (!(hex ? std::isxdigit(static_cast<unsigned char>(d)) : std::isdigit(static_cast<unsigned char>(d))))
                        return Fail("bad character reference");
                }
                AppendUtf8(out, static_cast<uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10)));
            } else {
                return Fail("unknown entity &" + std::string(entity) + ";");
            }
            m_At = semicolon + 1;
        }
        // Running out of text counts as success too, so callers check AtEnd to learn whether
        // `stop` was found.
        return true;
    }

    std::unique_ptr<TXmlElement> Document()
    {
        // Tested before any blanks are skipped: a declaration after a blank is read as an element
        // and fails for want of a name.
        if (StartsWith("<?xml")) {
            const std::size_t end = m_Text.find("?>", m_At);
            if (end == std::string_view::npos) {
                Fail("unterminated declaration");
                return nullptr;
            }
            m_At = end + 2;
        }
        SkipSpace();
        auto root = Element();
        SkipSpace();
        if (root && !AtEnd())
            Fail("text after the root element");
        return root;
    }

    std::unique_ptr<TXmlElement> Element()
    {
        if (!StartsWith("<")) {
            Fail("expected an element");
            return nullptr;
        }
        ++m_At;
        auto element = std::make_unique<TXmlElement>();
        element->Name = Name();
        if (element->Name.empty()) {
            Fail("element without a name");
            return nullptr;
        }
        while (true) {
            // Blanks go first, so that the end of the tag is recognised both directly after the
            // last value and after a gap.
            SkipSpace();
            if (AtEnd()) {
                Fail("unterminated start tag");
                return nullptr;
            }
            if (StartsWith("/>")) {
                m_At += 2;
                return element;
            }
            if (m_Text[m_At] == '>') {
                ++m_At;
                break;
            }
            const std::string name = Name();
            SkipSpace();
            if (name.empty() || AtEnd() || m_Text[m_At] != '=') {
                Fail("bad attribute");
                return nullptr;
            }
            ++m_At;
            SkipSpace();
            if (AtEnd() || (m_Text[m_At] != '"' && m_Text[m_At] != '\'')) {
                Fail("unquoted attribute value");
                return nullptr;
            }
            // The opening quote becomes the stop character, so the other kind of quote may stand
            // inside the value.
            const char quote = m_Text[m_At++];
            std::string value;
            // When CharacterData has failed, its own message stays; this one is recorded only if
            // the text ended before the closing quote.
            if (!CharacterData(value, quote) || AtEnd())
                return Fail("unterminated attribute value"), nullptr;
            ++m_At;
            // emplace leaves an existing entry alone and says so in `second`, which is how a
            // repeated name is noticed.
            if (!element->Attributes.emplace(name, value).second) {
                Fail("attribute " + name + " given twice");
                return nullptr;
            }
        }
        while (true) {
            std::string text;
            if (!CharacterData(text, '<'))
                return nullptr;
            element->Text += text;
            if (AtEnd()) {
                Fail("element " + element->Name + " not closed");
                return nullptr;
            }
            // Must be tested before the recursive call, which would take the end tag for a child
            // without a name.
            if (StartsWith("</")) {
                m_At += 2;
                const std::string name = Name();
                SkipSpace();
                if (name != element->Name || AtEnd() || m_Text[m_At] != '>') {
                    Fail("end tag " + name + " does not close " + element->Name);
                    return nullptr;
                }
                ++m_At;
                return element;
            }
            auto child = Element();
            if (!child)
                return nullptr;
            element->Children.push_back(std::move(child));
        }
    }
};

} // namespace kindra::test
