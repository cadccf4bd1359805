#include "macros/macrofile.h"

#include <cstring>

#include <rapidxml/rapidxml.hpp>
#include <wx/translation.h>

namespace {

using Node = rapidxml::xml_node<char>;

wxString Wide(const char* text, std::size_t size)
{
    return wxString::FromUTF8(text, size);
}

wxString ValueOf(const Node* node)
{
    return Wide(node->value(), node->value_size());
}

std::string NarrowValueOf(const rapidxml::xml_attribute<char>* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

bool Named(const Node* node, const char* name)
{
    return node->name_size() == std::strlen(name)
           && std::memcmp(node->name(), name, node->name_size()) == 0;
}

// An element or attribute name that fills the field base: base itself, or
// base "_" language when a language is set.
class FieldNames {
public:
    explicit FieldNames(const wxString& language) : m_language(language.utf8_string()) {}

    bool Is(const char* name, std::size_t size, const char* base) const
    {
        const std::size_t length = std::strlen(base);
        if (size == length)
            return std::memcmp(name, base, length) == 0;
        return !m_language.empty() && size == length + 1 + m_language.size()
               && std::memcmp(name, base, length) == 0 && name[length] == '_'
               && std::memcmp(name + length + 1, m_language.data(), m_language.size()) == 0;
    }
    bool Is(const Node* node, const char* base) const
    {
        return Is(node->name(), node->name_size(), base);
    }

private:
    std::string m_language;
};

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

MacroArgument ReadArgument(const Node* node, const FieldNames& names)
{
    MacroArgument argument;
    if (auto* a = node->first_attribute("ref"))
        argument.ref = NarrowValueOf(a);
    if (auto* a = node->first_attribute("type"))
        argument.type = NarrowValueOf(a);
    if (auto* a = node->first_attribute("defvalue"))
        argument.defvalue = NarrowValueOf(a);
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
            for (const Node* a = child->first_node("argument"); a; a = a->next_sibling("argument"))
                macro.arguments.push_back(ReadArgument(a, names));
        }
    }
    return macro;
}

} // namespace

void ParseMacrosText(std::string text, const wxString& language, std::vector<Macro>& macros)
{
    if (text.empty())
        throw MacroFileError(wxGetTranslation("Empty macros file").utf8_string());
    text.push_back('\0'); // the reader parses in place, up to a NUL
    rapidxml::xml_document<char> document;
    try {
        document.parse<0>(&text[0]);
    } catch (const rapidxml::parse_error& error) {
        throw MacroFileError(error.what());
    }
    const FieldNames names(language);
    const Node* root = document.first_node("macroses");
    if (!root)
        return;
    for (const Node* node = root->first_node("macros"); node; node = node->next_sibling("macros"))
        macros.push_back(ReadMacro(node, names));
}
