/*
 * Parses the update server's XML reply with rapidxml into an UpdateResult and compares its version
 * with the running program's. ReplyDocument keeps a UTF-8 copy of the text and refuses nesting
 * deeper than kMaxReplyDepth before parsing. It parses in place, so its nodes point into its own
 * buffer and live only as long as it does. Find walks the elements depth-first, ContentOf turns a
 * found element back into text, and ParseVersionNumber with LeadingNumber turns the version text
 * into three numbers for the comparison.
 */
#include "update/updatereply.h"

#include <climits>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include "macros/macrofile.h"
#include "update/appversion.h"

namespace {

using Node = rapidxml::xml_node<char>;

// The reader recurses once per level of elements: a deeper reply is refused
// before it is parsed (a reply has two or three levels).
constexpr int kMaxReplyDepth = 64;

// A reply parsed in place; no root when it is not well-formed XML.
class ReplyDocument {
public:
    explicit ReplyDocument(const wxString& text) : m_text(text.utf8_string())
    {
        if (XmlElementDepth(m_text, kMaxReplyDepth) > kMaxReplyDepth)
            return;
        m_text.push_back('\0'); // the reader parses up to a NUL
        auto document = std::make_unique<rapidxml::xml_document<char>>();
        try {
            // parse_validate_closing_tags makes a closing tag with the wrong name a parse error,
            // so such a reply ends up with no root.
            document->parse<rapidxml::parse_validate_closing_tags>(&m_text[0]);
        } catch (const rapidxml::parse_error&) {
            return;
        }
        // m_document is set only after a successful parse, so Find gives nullptr for a refused or
        // malformed reply.
        m_document = std::move(document);
    }

    // The first element of that name in document order, or nullptr.
    const Node* Find(const std::string& name) const { return m_document ? FindBelow(m_document.get(), name) : nullptr; }

private:
    static const Node* FindBelow(const Node* parent, const std::string& name)
    {
        for (const Node* child = parent->first_node(); child; child = child->next_sibling()) {
            if (child->type() != rapidxml::node_element)
                continue;
            // The comparison uses both lengths, so "description" matches neither "descriptionfr"
            // nor "descr".
            if (name.compare(0, name.size(), child->name(), child->name_size()) == 0)
                return child;
            // The search is depth-first: a match inside an earlier element wins over a later
            // sibling, which gives document order.
            if (const Node* inner = FindBelow(child, name))
                return inner;
        }
        return nullptr;
    }

    std::string m_text;
    std::unique_ptr<rapidxml::xml_document<char>> m_document;
};

// An element's content: text and CDATA as read, elements written back.
wxString ContentOf(const Node* element)
{
    if (!element)
        return wxString();
    std::string content;
    for (const Node* child = element->first_node(); child; child = child->next_sibling()) {
        // Child elements are printed back as unindented markup, so an HTML description keeps its
        // tags.
        if (child->type() == rapidxml::node_element)
            rapidxml::print(std::back_inserter(content), *child, rapidxml::print_no_indenting);
        else if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata)
            content.append(child->value(), child->value_size());
    }
    return wxString::FromUTF8(content.data(), content.size());
}

long LeadingNumber(const wxString& part)
{
    size_t i = 0;
    // Leading blanks are skipped and reading stops at the first non-digit, so " 7" is 7, "3rc1" is
    // 3 and "rc" is 0.
    while (i < part.length() && (part[i] == ' ' || part[i] == '\t'))
        ++i;
    long value = 0;
    for (; i < part.length() && part[i] >= '0' && part[i] <= '9'; ++i) {
        const int digit = int(part[i].GetValue() - '0');
        // The value saturates at LONG_MAX instead of overflowing: with integer division,
        // value*10+digit exceeds LONG_MAX exactly when value > (LONG_MAX-digit)/10.
        if (value > (LONG_MAX - digit) / 10)
            return LONG_MAX;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

VersionNumber ParseVersionNumber(const wxString& text)
{
    long parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3 && start <= text.length(); ++i) {
        size_t dot = text.find('.', start);
        if (dot == wxString::npos)
            dot = text.length();
        parts[i] = LeadingNumber(text.substr(start, dot - start));
        start = dot + 1;
    }
    return VersionNumber{parts[0], parts[1], parts[2]};
}

bool IsNewerThanRunning(const wxString& version)
{
    const VersionNumber v = ParseVersionNumber(version);
    // Tuples compare part by part, so 2.10.0 is newer than 2.9.5.
    return std::make_tuple(v.major, v.minor, v.build) >
           std::make_tuple(long(AppVersion::kMajor), long(AppVersion::kMinor), long(AppVersion::kBuild));
}

wxString TagValue(const wxString& text, const wxString& tag)
{
    return ContentOf(ReplyDocument(text).Find(tag.utf8_string()));
}

UpdateResult ParseUpdateReply(const wxString& body, const wxString& languageCode)
{
    const ReplyDocument reply(body);
    UpdateResult result;
    result.version = ContentOf(reply.Find("version"));
    result.version.Trim(true).Trim(false);

    // A language description made only of blanks counts as missing. The test trims a copy, so the
    // chosen text keeps its blanks.
    wxString description = ContentOf(reply.Find(("description" + languageCode).utf8_string()));
    if (wxString(description).Trim(true).Trim(false).empty())
        description = ContentOf(reply.Find("description"));
    result.description = description;

    // The description is filled in before this check, so a reply with no version still carries it.
    if (result.version.empty()) {
        result.error = UpdateResult::NO_VERSION;
        return result;
    }
    result.newer = IsNewerThanRunning(result.version);
    return result;
}
