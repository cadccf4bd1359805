/*
 * Turns the UTF-8 XML text of a macro file into Macro values and decides which of them may be
 * offered. ParseMacrosText first refuses empty, oversized or too deeply nested text, measuring
 * depth with XmlElementDepth without parsing. It then parses the text in place and reads every
 * "macros" element through ReadMacro, ReadArgument, ReadListEntry and ReadRange. Wide raises the
 * thread-local t_invalidText flag on bytes that are not UTF-8, and MacroProblem gives the first
 * reason to leave the macro out.
 */
#include "macros/macrofile.h"

#include <algorithm>
#include <cstring>

#include <rapidxml/rapidxml.hpp>
#include <wx/translation.h>

#include "macros/macrorange.h"
#include "macros/macrovalue.h"

namespace {

using Node = rapidxml::xml_node<char>;

// Set when a text of the macro being read is not UTF-8 (it then reads as
// empty); the macro is left out.
thread_local bool t_invalidText = false;

// wxString::FromUTF8 returns an empty string for invalid UTF-8, so an empty result from a
// non-empty input is the only sign of bad bytes; an empty input never raises the flag.
wxString Wide(const char* text, std::size_t size)
{
    wxString wide = wxString::FromUTF8(text, size);
    if (wide.empty() && size > 0)
        t_invalidText = true;
    return wide;
}

wxString ValueOf(const Node* node)
{
    return Wide(node->value(), node->value_size());
}

// Keeps the attribute's bytes as they are, without the UTF-8 check of Wide, so these values never
// set t_invalidText.
std::string NarrowValueOf(const rapidxml::xml_attribute<char>* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

// Compares the length first, so "list" matches only a name of exactly four bytes, not "listing".
bool Named(const Node* node, const char* name)
{
    return node->name_size() == std::strlen(name) && std::memcmp(node->name(), name, node->name_size()) == 0;
}

// An element or attribute name that fills the field base: base itself, or
// base "_" language when a language is set.
class FieldNames {
public:
    explicit FieldNames(const wxString& language) : m_language(language.utf8_string()) {}

    // With language "ru" and base "name", a name of size 4 must be "name", one of size 7 (4 + 1 +
    // 2) must be "name_ru", and any other size fails; with an empty language only the bare base
    // matches.
    bool Is(const char* name, std::size_t size, const char* base) const
    {
        const std::size_t length = std::strlen(base);
        if (size == length)
            return std::memcmp(name, base, length) == 0;
        return !m_language.empty() && size == length + 1 + m_language.size() && std::memcmp(name, base, length) == 0 &&
               name[length] == '_' && std::memcmp(name + length + 1, m_language.data(), m_language.size()) == 0;
    }
    bool Is(const Node* node, const char* base) const { return Is(node->name(), node->name_size(), base); }

private:
    std::string m_language;
};

// When an attribute repeats, or both "name" and "name_<language>" are present, the later one
// overwrites the earlier.
MacroListEntry ReadListEntry(const Node* node, const FieldNames& names)
{
    MacroListEntry entry;
    for (auto* a = node->first_attribute(); a; a = a->next_attribute()) {
        if (a->name_size() == 5 && std::memcmp(a->name(), "value", 5) == 0)
            entry.value = NarrowValueOf(a);
        else if (names.Is(a->name(), a->name_size(), "name"))
            entry.name = Wide(a->value(), a->value_size());
    }
    return entry;
}

// A "yes" or "no" attribute; anything else marks the range malformed.
void ReadFlag(const Node* node, const char* name, bool& flag, MacroRange& range)
{
    auto* a = node->first_attribute(name);
    if (!a)
        return;
    const std::string text = NarrowValueOf(a);
    if (text == "yes" || text == "no")
        flag = text == "yes";
    else
        range.malformed = true;
}

MacroRange ReadRange(const Node* node)
{
    MacroRange range;
    // A bound that is present but empty marks the range malformed; an absent bound stays empty and
    // sets no limit.
    if (auto* a = node->first_attribute("min"))
        range.malformed |= (range.min = NarrowValueOf(a)).empty();
    if (auto* a = node->first_attribute("max"))
        range.malformed |= (range.max = NarrowValueOf(a)).empty();
    ReadFlag(node, "min_open", range.minOpen, range);
    ReadFlag(node, "max_open", range.maxOpen, range);
    ReadFlag(node, "integer", range.integer, range);
    return range;
}

MacroArgument ReadArgument(const Node* node, const FieldNames& names)
{
    MacroArgument argument;
    argument.range = ReadRange(node);
    if (auto* a = node->first_attribute("ref"))
        argument.ref = NarrowValueOf(a);
    if (auto* a = node->first_attribute("type"))
        argument.type = NarrowValueOf(a);
    if (auto* a = node->first_attribute("defvalue"))
        argument.defvalue = NarrowValueOf(a);
    // Only element children count; a repeated "name" or "desc", bare or suffixed, keeps the last,
    // and each "list" child adds one entry in document order.
    for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        if (names.Is(child, "name"))
            argument.name = ValueOf(child);
        else if (names.Is(child, "desc"))
            argument.desc = ValueOf(child);
        else if (Named(child, "list"))
            argument.list.push_back(ReadListEntry(child, names));
    }
    return argument;
}

Macro ReadMacro(const Node* node, const FieldNames& names)
{
    Macro macro;
    for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        if (names.Is(child, "name"))
            macro.name = ValueOf(child);
        else if (names.Is(child, "desc"))
            macro.desc = ValueOf(child);
        else if (Named(child, "gcmc"))
            macro.gcmc = ValueOf(child);
        else if (Named(child, "image"))
            macro.image = ValueOf(child);
        else if (Named(child, "include"))
            macro.include = ValueOf(child);
        else if (Named(child, "function"))
            macro.function = ValueOf(child);
        else if (Named(child, "arguments")) {
            // Every "arguments" element adds its "argument" children, so two such elements give
            // one list in document order.
            for (const Node* a = child->first_node("argument"); a; a = a->next_sibling("argument"))
                macro.arguments.push_back(ReadArgument(a, names));
        }
    }
    return macro;
}

// Also true for a backslash and for every character below 0x20, not only for quotes and line
// breaks.
bool HasLineBreakOrQuote(const wxString& text)
{
    for (const wxUniChar c : text)
        if (c == '"' || c == '\\' || c < 0x20)
            return true;
    return false;
}

// Why the macro cannot be offered, or empty when it can.
wxString MacroProblem(const Macro& macro)
{
    // The checks run in this order and the first failing one gives the message; the flag must
    // still hold what ReadMacro left, so ParseMacrosText clears it only after this call.
    if (t_invalidText)
        return _("a text is not UTF-8");
    if (macro.name.empty())
        return _("the macro has no name");
    if (HasLineBreakOrQuote(macro.include))
        return _("its include file name has a quote or a line break");
    for (const MacroArgument& argument : macro.arguments) {
        const wxString ref = wxString::FromUTF8(argument.ref);
        if (!IsGcmcName(argument.ref))
            return wxString::Format(_("the argument \"%s\" is no GCMC name"), ref);
        const MacroRange& range = argument.range;
        // malformed counts as a range too, so a bad flag value is reported even when no bound is
        // given.
        const bool hasRange = range.IsSet() || range.minOpen || range.maxOpen || range.malformed;
        if (hasRange && !argument.IsScalar())
            return wxString::Format(_("the range of \"%s\" is wrong: %s"), ref, _("only a number has a range"));
        if (hasRange) {
            const wxString problem = RangeProblem(range);
            if (!problem.empty())
                return wxString::Format(_("the range of \"%s\" is wrong: %s"), ref, problem);
        }
        std::string value;
        // The default is compared with the range only when it reads as a number; one that does not
        // is caught by the next check.
        if (hasRange && !argument.defvalue.empty() && ScalarValue(argument.defvalue, value) &&
            !CheckScalarArgument(argument, argument.defvalue, value).empty())
            return wxString::Format(_("the default value of \"%s\" is outside its range"), ref);
        // List arguments skip this test because their values are checked entry by entry below; a
        // scalar default must be a number, any other default one plain value.
        if (!argument.defvalue.empty() && !argument.IsList() &&
            !(argument.IsScalar() ? ScalarValue(argument.defvalue, value) : PlainValue(argument.defvalue, value)))
            return wxString::Format(_("the default value of \"%s\" can not go into the code"), ref);
        for (const MacroListEntry& entry : argument.list)
            if (!PlainValue(entry.value, value))
                return wxString::Format(_("a list value of \"%s\" can not go into the code"), ref);
    }
    return wxString();
}

} // namespace

// Example: "<a><b/></a>" gives 2: "<a>" sets depth and deepest to 1, the self-closing "<b/>" sets
// deepest to 2 without changing depth, and "</a>" brings depth back to 0.
int XmlElementDepth(const std::string& text, int limit)
{
    int depth = 0, deepest = 0;
    const std::size_t size = text.size();
    const auto skipPast = [&](std::size_t from, const char* end) {
        const std::size_t at = text.find(end, from);
        return at == std::string::npos ? size : at + std::strlen(end);
    };
    // The loop stops as soon as deepest exceeds limit, so a deeply nested text is not scanned to
    // its end.
    for (std::size_t i = text.find('<'); i < size && deepest <= limit; i = text.find('<', i)) {
        if (text.compare(i, 4, "<!--") == 0) {
            i = skipPast(i + 4, "-->");
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(i + 9, "]]>");
        } else if (i + 1 < size && (text[i + 1] == '?' || text[i + 1] == '!')) {
            i = skipPast(i + 2, ">");
        } else if (i + 1 < size && text[i + 1] == '/') {
            // A closing tag without a matching opening one never pushes depth below zero.
            depth = depth > 0 ? depth - 1 : 0;
            i = skipPast(i + 2, ">");
        } else {
            // An opening tag: up to its ">", past quoted attribute values.
            std::size_t j = i + 1;
            char quote = 0;
            for (; j < size; ++j) {
                if (quote) {
                    if (text[j] == quote)
                        quote = 0;
                } else if (text[j] == '"' || text[j] == '\'') {
                    quote = text[j];
                } else if (text[j] == '>') {
                    break;
                }
            }
            // A tag is self-closing when "/" stands right before its ">"; an unterminated tag
            // still counts as an opening one, and the scan then ends.
            const bool empty = j < size && text[j - 1] == '/';
            deepest = std::max(deepest, depth + 1);
            if (!empty)
                ++depth;
            i = j < size ? j + 1 : size;
        }
    }
    return deepest;
}

// The three checks come before parsing because the XML reader recurses once per element level.
void ParseMacrosText(std::string text, const wxString& language, std::vector<Macro>& macros,
                     std::vector<wxString>* skipped)
{
    if (text.empty())
        throw MacroFileError(wxGetTranslation("Empty macros file").utf8_string());
    if (text.size() > kMaxMacroFileBytes)
        throw MacroFileError(
            wxString::Format(_("The file is larger than %d MB"), int(kMaxMacroFileBytes >> 20)).utf8_string());
    if (XmlElementDepth(text, kMaxMacroElementDepth) > kMaxMacroElementDepth)
        throw MacroFileError(
            wxString::Format(_("Elements are nested deeper than %d levels"), kMaxMacroElementDepth).utf8_string());
    text.push_back('\0'); // the reader parses in place, up to a NUL
    rapidxml::xml_document<char> document;
    try {
        // The nodes point into text, which lives until the return; every field is copied out into
        // Macro before then.
        document.parse<0>(&text[0]);
    } catch (const rapidxml::parse_error& error) {
        throw MacroFileError(error.what());
    }
    const FieldNames names(language);
    // Without a "macroses" root the call adds nothing and reports nothing.
    const Node* root = document.first_node("macroses");
    if (!root)
        return;
    // number counts every "macros" element, skipped ones included, so "#3" names the third macro
    // element of the file.
    int number = 0;
    for (const Node* node = root->first_node("macros"); node; node = node->next_sibling("macros")) {
        ++number;
        // Cleared before reading so a bad text of an earlier macro does not leave this one out,
        // and again after the check so the flag is left clear.
        t_invalidText = false;
        Macro macro = ReadMacro(node, names);
        const wxString problem = MacroProblem(macro);
        t_invalidText = false;
        if (problem.empty()) {
            macros.push_back(std::move(macro));
        } else if (skipped) {
            const wxString which = macro.name.empty() ? wxString::Format("#%d", number) : "\"" + macro.name + "\"";
            skipped->push_back(wxString::Format(_("Macro %s left out: %s"), which, problem));
        }
    }
}
