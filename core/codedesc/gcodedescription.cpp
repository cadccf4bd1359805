/*
 * Describes every code in a G-code line. Find normalises the line and tries it as an O-word
 * control line. Otherwise it parses the line with a CmdParser that reads parameters from a scratch
 * store, then adds entries for the G codes, M codes and axis, spindle or feed words, each filled
 * with the parsed values. GetColour picks a colour from the first letter of an entry's name.
 */
#include "codedesc/gcodedescription.h"

#include <utility>

#include "codedesc/codedefsreader.h"
#include "codedesc/placeholders.h"
#include "interpreter/messages.h"
#include "interpreter/owordline.h"

using namespace Interpreter;

namespace {

const char* const kNoDescription = "There is no any description for this G Cod";

// Style numbers of the G-code lexer whose colours the names take.
constexpr int kGWordStyle = 3;
constexpr int kMWordStyle = 4;

bool AnyGiven(const CmdParser& block)
{
    for (int slot = 0; slot < PARAM_COUNT; ++slot)
        if (block.given(slot))
            return true;
    return false;
}

bool AnyGCode(const CmdParser& block)
{
    for (int group = 0; group < ModalGroup_COUNT; ++group)
        if (block.gcode(group) != -1)
            return true;
    return false;
}

bool AnyAxis(const CmdParser& block)
{
    for (int slot : {PARAM_X, PARAM_Y, PARAM_Z, PARAM_A, PARAM_B, PARAM_C})
        if (block.given(slot))
            return true;
    return false;
}

} // namespace

GCodeDescription::GCodeDescription(const std::string& path, IEnvironment* parameters, StyleColourLookup colours)
    : GCodeDescription(ReadGCodeTemplatesFile(path), parameters, std::move(colours))
{
}

GCodeDescription::GCodeDescription(std::map<int, std::string> templates, IEnvironment* parameters,
                                   StyleColourLookup colours)
    : m_templates(std::move(templates)), m_parameters(parameters), m_parser(&m_parameters),
      m_colours(std::move(colours))
{
}

bool GCodeDescription::Find(const std::string& line, const std::string&)
{
    Clear();
    if (!NormaliseDescribedLine(line, m_line))
        return false;

    // An O-word control line (o100 while [...], o<name> call [...]).
    OWordLine word;
    // An O-word line gets one entry named from its name and keyword, with the template left
    // unfilled.
    if (read_oword_line(m_line.text.c_str(), word) && word.kind != OWORD_NONE) {
        auto it = m_templates.find(GCODE_KEY_OWORD_BASE + word.kind);
        Add("o" + word.name + " " + oword_keyword(word.kind),
            it != m_templates.end() ? it->second : std::string(kNoDescription));
        return true;
    }

    m_parameters.Reset();
    // Named parameters are known only while a program runs: here they read
    // as 0 and their assignments are forgotten with the line.
    NamedParameterSandbox named(nullptr);
    m_parser.set_named_parameters(&named);
    const bool parsed = m_parser.parse(m_line.text.c_str());
    // The parser is detached again because named lives only in this call.
    m_parser.set_named_parameters(nullptr);
    const CmdParser& block = m_parser;
    // A line with no words and no comment shows nothing. A comment alone passes this test but adds
    // no entry, so Find still ends false unless parsing failed.
    if (block.mcodes.empty() && !m_line.hasComment && !AnyGiven(block) && !AnyGCode(block))
        return false;

    for (int group = 0; group < ModalGroup_COUNT; ++group)
        if (block.gcode(group) != -1)
            AddGCode(block.gcode(group));
    for (int m : block.mcodes)
        AddMCode(m);
    // Axis words are described only when no G or M code was. S and F give one entry at most, and S
    // wins.
    if (IsEmpty() && AnyAxis(block))
        AddWord(GCODE_KEY_AXIS_WORDS);
    if (block.given(PARAM_S))
        AddWord(GCODE_KEY_SPINDLE_WORD);
    else if (block.given(PARAM_F))
        AddWord(GCODE_KEY_FEED_WORD);
    if (!parsed)
        Add(tr("ERROR"), block.error().message);
    return !IsEmpty();
}

std::string GCodeDescription::GetColour(const std::string& name) const
{
    if (name.empty() || !m_colours)
        return kDefaultDescriptionColour;
    int style = -1;
    // G and M names take their styles' colour; names starting with any other letter, such as
    // O-word names, stay red.
    if (name[0] == 'G' || name[0] == 'g')
        style = kGWordStyle;
    else if (name[0] == 'M' || name[0] == 'm')
        style = kMWordStyle;
    if (style < 0)
        return kDefaultDescriptionColour;
    std::string colour = m_colours(style);
    return colour.empty() ? std::string(kDefaultDescriptionColour) : colour;
}

void GCodeDescription::AddGCode(int key)
{
    // The key is the G number times ten: 382 gives "G38.2" and 10 gives "G1".
    std::string name = "G" + std::to_string(key / 10);
    if (key % 10 != 0)
        name += "." + std::to_string(key % 10);
    auto it = m_templates.find(key);
    Add(std::move(name),
        it != m_templates.end() ? FillPlaceholders(it->second, m_parser) : std::string(kNoDescription));
}

void GCodeDescription::AddMCode(int number)
{
    auto it = m_templates.find(GCODE_KEY_MCODE_BASE + number);
    Add("M" + std::to_string(number),
        it != m_templates.end() ? FillPlaceholders(it->second, m_parser) : std::string(kNoDescription));
}

void GCodeDescription::AddWord(int key)
{
    auto it = m_templates.find(key);
    // Word entries have no name, and when their template is missing their text is empty rather
    // than the no-description text.
    Add(std::string(), it != m_templates.end() ? FillPlaceholders(it->second, m_parser) : std::string());
}
